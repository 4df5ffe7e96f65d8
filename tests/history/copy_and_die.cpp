// copy_and_die backup|restore PATH: backs the database of $WEXO_HOME up to PATH, or restores it
// from PATH, and kills itself (SIGKILL) halfway through the copy, as a power cut or a "kill -9"
// would stop the program. Exits with 3 should the copy never get halfway.
#include "history/database_copy.h"

#include <QCoreApplication>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: copy_and_die backup|restore PATH\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    const auto dieHalfway = [](int done, int total) {
        if (total > 0 && done * 2 >= total)
            std::raise(SIGKILL);
    };
    QString error;
    if (std::strcmp(argv[1], "backup") == 0)
        wexo::backupDatabase(path, dieHalfway, &error);
    else
        wexo::restoreDatabase(path, dieHalfway, nullptr, &error);
    std::fprintf(stderr, "copy ended: %s\n", qPrintable(error));
    return 3;
}

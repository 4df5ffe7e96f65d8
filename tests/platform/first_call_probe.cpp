// The program's first call into the print system, made as the program makes it at start
// (installSystemPrinters, right after the application object), in a process of its own: prints
// how long it took in milliseconds and whether the printers were read ("read" or "unread"),
// then ends as the program does.
#include "platform/print.h"
#include "platform/system_printers.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QElapsedTimer took;
    took.start();
    wexo::installSystemPrinters();
    const qint64 elapsed = took.elapsed();
    std::printf("%lld %s\n", static_cast<long long>(elapsed), wexo::Printers::instance().current() ? "read" : "unread");
    std::fflush(stdout);
    return 0;
}

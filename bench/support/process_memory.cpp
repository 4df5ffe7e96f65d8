/*
 * Reads one line of the kernel's status text for this process and turns its kilobytes into
 * megabytes, so 2048 kB gives 2.
 */
#include "process_memory.h"

#include <QByteArray>
#include <QFile>

namespace wexo::bench {

double statusMb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

} // namespace wexo::bench

// The customer searches right after the start, on a file holding only the base tables (the
// program makes its name indexes in the background) beside the same customers in a file that
// has its indexes. Each file is measured in a process of its own, started on a fresh copy of
// it, as the program starts once its main window is shown: the copy of the names in memory
// begun (preloadCustomerNames) and the background begun (completeDatabaseInBackground). Then a
// search ("name contains" 华兴) is made every 250 ms as a user would, until the indexes are
// all there and three seconds have passed.
//
// It reports: when the first search answered from the copy, when the copy last went out of
// date and when it was current again for good (from then on every search answers from it), how
// many searches read every row and the longest of them, when the indexes were all made, and the
// process's memory: resident before the start, its peak (VmHWM) and at the end.
//
// Run by hand: <build>/bench/reference/bench_index_background [customers] [folder]
// The files are made in folder (kept, and used again when they are there) or in a temporary one.
#include "customers.h"
#include "on_screen.h"
#include "process_memory.h"
#include "store/customer_search.h"
#include "store/database.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

using namespace wexo;
using bench::statusMb;
using bench::Stopwatch;

namespace {

const char* const nameIndexes[] = {"khb_gsmc", "khb_gsmc_nocase", "dyb_report", "dyb_skrmc"};

// Makes indexed.mdb (as the program makes a new file, the customers stored by its import) and
// base.mdb (the same file without its indexes, vacuumed) in folder.
void makeFiles(const QString& folder, int customers)
{
    test::TestEnv env;
    double storeMs = 0;
    bench::storeNewCustomers(env.db(), 20261217, customers, &storeMs);
    std::printf("%d customers stored in %.0f ms\n", customers, storeMs);
    const QString indexed = folder + QStringLiteral("/indexed.mdb"), base = folder + QStringLiteral("/base.mdb");
    QString error;
    QFile::remove(indexed);
    if (!QFile::copy(databasePath(), indexed))
        qFatal("could not write %s", qPrintable(indexed));
    QFile::remove(base);
    QFile::copy(indexed, base);
    {
        QSqlDatabase db = openFileConnection(QStringLiteral("base"), base, &error);
        QSqlQuery q(db);
        for (const char* index : nameIndexes)
            if (!q.exec(QStringLiteral("DROP INDEX %1").arg(QLatin1StringView(index))))
                qFatal("could not drop %s", index);
        q.exec(QStringLiteral("VACUUM"));
        q.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("base"));
    std::printf("indexed.mdb %.1f MB, base.mdb %.1f MB\n", QFileInfo(indexed).size() / 1e6,
                QFileInfo(base).size() / 1e6);
}

// One start on a fresh copy of source; prints one line of figures.
int measure(const QString& source)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sjk.mdb"));
    if (!QFile::copy(source, path))
        qFatal("could not copy %s", qPrintable(source));
    QString error;
    QSqlDatabase db = openFileConnection(QStringLiteral("window"), path, &error);
    if (!db.isOpen())
        qFatal("%s", qPrintable(error));
    const auto indexesThere = [&] {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'index'"));
        return q.next() ? q.value(0).toInt() : -1;
    };
    const int indexesBefore = indexesThere();
    const double residentBefore = statusMb("VmRSS:");

    Stopwatch start;
    preloadCustomerNames(path);
    completeDatabaseInBackground(path);
    double firstFromCopy = -1, lastStale = -1, currentAgain = -1, indexesMade = indexesBefore == 4 ? 0 : -1;
    int searches = 0, scans = 0;
    double longestScan = 0;
    bool wasCurrent = false;
    while (start.ms() < 120000) {
        const double at = start.ms();
        const CustomerSearch s = customersContaining(db, QStringLiteral("gsmc"), QStringLiteral("华兴"));
        Stopwatch searching;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(customerSearchSql(QStringLiteral("khb.rowid"), s));
        for (const QVariant& v : s.values)
            q.addBindValue(v);
        q.exec();
        while (q.next()) {
        }
        q.finish();
        const double took = searching.ms();
        ++searches;
        if (s.inMemory) {
            if (firstFromCopy < 0)
                firstFromCopy = at;
            if (!wasCurrent)
                currentAgain = at;
        } else {
            ++scans;
            longestScan = qMax(longestScan, took);
            if (wasCurrent)
                lastStale = at;
        }
        wasCurrent = s.inMemory;
        if (indexesMade < 0 && indexesThere() == 4)
            indexesMade = start.ms();
        if (indexesMade >= 0 && wasCurrent && start.ms() > indexesMade + 3000)
            break;
        const double until = at + 250;
        while (start.ms() < until) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
    }
    std::printf("  first search from the copy %6.0f ms; copy out of date last at %6.0f ms, current for good "
                "from %6.0f ms; %d of %d searches read every row (longest %4.0f ms); indexes made by %6.0f ms; "
                "memory %5.0f MB before, peak %5.0f MB, %5.0f MB at the end (copy %.0f MB)\n",
                firstFromCopy, lastStale, currentAgain, scans, searches, longestScan, indexesMade, residentBefore,
                statusMb("VmHWM:"), statusMb("VmRSS:"), customerNamesMemory(db) / 1e6);
    std::fflush(stdout);
    db.close();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    test::prepareEnvironment();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"--measure")
        return measure(args[2]);

    const int customers = args.size() > 1 ? args[1].toInt() : 1000000;
    QTemporaryDir temporary;
    const QString folder = args.size() > 2 ? args[2] : temporary.path();
    QDir().mkpath(folder);
    if (!QFileInfo::exists(folder + QStringLiteral("/base.mdb")) || !QFileInfo::exists(folder + QStringLiteral("/indexed.mdb")))
        makeFiles(folder, customers);
    for (const char* file : {"indexed.mdb", "base.mdb"}) {
        std::printf("%s:\n", file);
        std::fflush(stdout);
        for (int run = 0; run < 3; ++run) {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedChannels);
            p.start(app.applicationFilePath(), {QStringLiteral("--measure"), folder + u'/' + QLatin1StringView(file)});
            p.waitForFinished(-1);
        }
    }
    return 0;
}

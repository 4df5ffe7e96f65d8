// The export of 65,535 history records as a whole process of ours, beside LibreOffice turning
// the same records, written as a CSV file, into an .xls workbook: each timed from process start
// to exit, the two taking turns in one run so that both see the same load on the machine.
//   <build>/bench/history/bench_export_process [runs] [exporter]
// exporter: another build's history_export_run to time in place of this build's (to compare
// builds). Needs soffice (scripts/bench-setup.sh installs it).
#include "history/history_columns.h"
#include "store/database.h"
#include "sample_records.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace wexo;

namespace {

constexpr int Records = 65535;
constexpr double Goal = 10.0;   // our process at least this many times faster

void fail(const QString& what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

void exec(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        fail(q.lastError().text() + QStringLiteral(" in ") + sql);
}

// Records as the voucher forms write them: dates over five years, four voucher types, amounts
// with cents, a few purposes (one in five left empty), 2,000 payees and a dozen payers.
void fillHistory(const QString& path)
{
    QSqlDatabase db = openFileConnection(QStringLiteral("fill"), path);
    if (!db.isOpen())
        fail(QStringLiteral("cannot open ") + path);
    for (const TableDef& t : databaseSchema())
        exec(db, t.createSql);
    exec(db,
         wexo::bench::sampleRecordsSql(),
         {Records});
    exec(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

QString csvField(const QString& s)
{
    QString out = s;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

// The rows the export writes (captions, then each record as the report's grid shows it) as
// a UTF-8 CSV file.
void writeCsv(const QString& databasePath, const QString& path)
{
    QSqlDatabase db = openFileConnection(QStringLiteral("csv"), databasePath);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write ") + path);
    QStringList fields;
    for (const HistoryColumn& c : reportColumns())
        fields << csvField(c.caption);
    out.write(fields.join(u',').toUtf8() + "\n");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(historySelect(reportColumns())))
        fail(q.lastError().text());
    while (q.next()) {
        fields.clear();
        for (int c = 0; c < reportColumns().size(); ++c)
            fields << csvField(displayText(reportColumns()[c].format, q.value(c + 1)));
        out.write(fields.join(u',').toUtf8() + "\n");
    }
}

// Runs a program to its end; milliseconds from start to exit. Its messages are shown unless
// quiet (soffice warns of Java at every start).
double runProcess(const QString& program, const QStringList& args, const QString& output, bool quiet = false)
{
    QFile::remove(output);
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    if (quiet)
        p.setStandardErrorFile(QProcess::nullDevice());
    else
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(QStringLiteral("%1 failed (exit code %2)").arg(program).arg(p.exitCode()));
    const double ms = t.nsecsElapsed() / 1e6;
    if (!QFileInfo(output).isFile())
        fail(QStringLiteral("%1 wrote no %2").arg(program, output));
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

QString list(const std::vector<double>& v)
{
    QStringList out;
    for (double ms : v)
        out << QString::number(ms, 'f', 0);
    return out.join(u' ');
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        fail(QStringLiteral("soffice not found: run scripts/bench-setup.sh first"));
    const QString exporter = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                      : QCoreApplication::applicationDirPath() + QStringLiteral("/history_export_run");

    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("sjk.mdb"));
    const QString csv = dir.filePath(QStringLiteral("rows.csv"));
    fillHistory(database);
    writeCsv(database, csv);
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    QSqlDatabase::removeDatabase(QStringLiteral("csv"));
    std::printf("%d records; CSV of %lld bytes\n", Records, QFileInfo(csv).size());

    const QString ours = dir.filePath(QStringLiteral("ours.xls"));
    const QStringList ourArgs = {database, ours};
    const QString outDir = dir.filePath(QStringLiteral("lo"));
    QDir().mkpath(outDir);
    const QString theirs = outDir + QStringLiteral("/rows.xls");
    // A profile of its own, made by the warm-up run, so that no other LibreOffice interferes.
    const QStringList theirArgs = {
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
        QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"), QStringLiteral("xls"),
        QStringLiteral("--infilter=CSV:44,34,76"), QStringLiteral("--outdir"), outDir, csv};

    // Warm-up: the profile, and both programs' files in the page cache.
    runProcess(exporter, ourArgs, ours);
    runProcess(soffice, theirArgs, theirs, true);

    std::vector<double> ourTimes, theirTimes;
    for (int i = 0; i < runs; ++i) {
        ourTimes.push_back(runProcess(exporter, ourArgs, ours));
        theirTimes.push_back(runProcess(soffice, theirArgs, theirs, true));
    }
    const double a = median(ourTimes);
    const double b = median(theirTimes);
    std::printf("export of %d records, whole process (%s)\n", Records, qPrintable(exporter));
    std::printf("%-62s %8.1f ms  (runs: %s)\n", "  our process", a, qPrintable(list(ourTimes)));
    std::printf("%-62s %8.1f ms  (runs: %s)\n", "  LibreOffice, the same rows from CSV to .xls, whole process", b,
                qPrintable(list(theirTimes)));
    const double ratio = b / a;
    std::printf("ours is %.1f times faster (goal at least %.0f times) %s\n", ratio, Goal, ratio >= Goal ? "ok" : "SLOW");
    std::printf("workbooks: ours %lld bytes, LibreOffice's %lld bytes\n", QFileInfo(ours).size(),
                QFileInfo(theirs).size());
    return 0;
}

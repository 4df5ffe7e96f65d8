// The customer windows and the workbook import on a table of customers with names as companies
// really have them (100,000, or the number given). Goals: khsz2 and xzgsmc open at most 100 ms; an
// import of 10,000 rows (initials included) at most 1 s, into 100,000 customers and into none;
// 9,169 rows into 1,000,000 customers at most 2 s, with memory that does not grow with the
// customers stored.
//
// A window's opening is timed from the open request until the window and its list have been
// painted on screen; the import from pressing the import window's start button until its
// success message. Run by hand:
//   <build>/bench/reference/bench_reference [customers [import rows [folder for screen shots]]]
// e.g. bench_reference 100000 10000, bench_reference 0 10000, bench_reference 1000000 9169.
#include "customers.h"
#include "on_screen.h"
#include "process_memory.h"
#include "platform/messages.h"
#include "platform/window_registry.h"
#include "reference/customer_import.h"
#include "reference/pinyin.h"
#include "reference/reference_windows.h"
#include "reference/xls_sheet.h"
#include "shell/main_window.h"
#include "store/database.h"
#include "store/row_list.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <cstdio>

using namespace wexo;
using bench::statusMb;
using bench::Customer;
using bench::makeCustomers;
using bench::PaintWatch;
using bench::storeCustomers;
using bench::Stopwatch;

namespace {

void report(const char* what, double ms, double goal)
{
    std::printf("%-54s %8.2f ms  (goal %.0f ms) %s\n", what, ms, goal, ms <= goal ? "ok" : "SLOW");
}

// khb.xls with a header row and the given customers on the worksheet "sheet1".
bool writeWorkbook(const QString& path, const QList<Customer>& customers)
{
    QFile rows(path + ".txt");
    if (!rows.open(QIODevice::WriteOnly))
        return false;
    for (const Customer& c : customers)
        rows.write(QStringList{c.name, c.account, c.bank, c.city, c.city}.join(u'\t').toUtf8() + '\n');
    rows.close();
    const char* script = R"(
import sys, xlwt
wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet('sheet1')
for c, h in enumerate(['客户名称', '帐号', '开户行', '省/市', '市/县']):
    ws.write(0, c, h)
with open(sys.argv[2], encoding='utf-8') as rows:
    for r, line in enumerate(rows, start=1):
        for c, v in enumerate(line.rstrip('\n').split('\t')):
            ws.write(r, c, v)
wb.save(sys.argv[1])
)";
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start("/usr/bin/python3", {"-c", script, path, rows.fileName()});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Message boxes that note when each message was asked for, on a stopwatch started by the
// benchmark, and press the default button.
class StampedMessages final : public MessageBoxes {
public:
    MsgResult show(QWidget*, const MessageRequest& request) override
    {
        shown.append({watch ? watch->ms() : 0.0, request.text});
        return request.defaultButton;
    }
    const Stopwatch* watch = nullptr;
    QList<QPair<double, QString>> shown;
};

double residentMb() { return statusMb("VmRSS:"); }
double peakMb() { return statusMb("VmHWM:"); }
// Starts the peak resident memory (VmHWM) afresh from the current one.
void clearPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace

int main(int argc, char** argv)
{
    test::prepareEnvironment();
    QApplication app(argc, argv);
    bench::setUpLikeTheProgram();
    qputenv("WEXO_XLSREAD", WEXO_XLSREAD_PATH);
    test::TestEnv env;
    // With a folder as its argument, the benchmark leaves there what the screen showed of each
    // window when its timed paint had ended.
    const QString shots = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const int customers = argc > 1 ? atoi(argv[1]) : 100000;
    const int importRows = argc > 2 ? atoi(argv[2]) : 10000;
    QRandomGenerator rng(20261216);
    QSet<QString> taken;
    const QList<Customer> stored = makeCustomers(rng, customers, taken);
    if (customers > 0)
        storeCustomers(env.db(), stored);
    if (customers > 0)
        std::printf("%d customers, e.g. %s, %s, %s\n", customers, qPrintable(stored[0].name),
                    qPrintable(stored[1].name), qPrintable(stored[2].name));
    else
        std::printf("no customers stored\n");

    // The customer searches have a benchmark of their own: bench_customer_search.

    // Opening a window: from the open request (load, first activation, show) until the window
    // and its list have been painted. The window is closed (and so destroyed) after each run.
    // As in the program, the main window is on screen before any other window opens.
    registerReferenceWindows();
    WindowRegistry& windows = WindowRegistry::instance();
    PaintWatch paints;
    MainWindow mainWindow;
    paints.showPainted(&mainWindow);
    const auto timeOpening = [&](const char* name, const char* what) {
        double untilShown = 0;
        const bench::Timings t = bench::timeRuns(
            [&] {
                paints.reset();
                Stopwatch w;
                windows.open(QString::fromLatin1(name));
                untilShown = w.ms();
                QWidget* window = windows.loaded(QString::fromLatin1(name));
                if (!paints.waitUntilPainted({window, bench::gridViewport(window)}))
                    qFatal("%s was never painted", name);
                const double ms = w.ms();
                if (!shots.isEmpty())
                    bench::saveScreenOf(window, QStringLiteral("%1/%2.png").arg(shots, QLatin1String(name)));
                windows.unloadAll();
                QCoreApplication::processEvents();
                return ms;
            },
            9);
        report(what, t.median(), 100);
        std::printf("  first opening of the session %.2f ms, worst later one %.2f ms; of the last run %.2f ms went\n"
                    "  to load and show, the rest to the first paint\n",
                    t.first, t.worst(), untilShown);
    };
    timeOpening("khsz2", "khsz2 open (load, first activation, painted)");
    timeOpening("xzgsmc", "xzgsmc open (load, activation, painted)");

    // The import: khxxdr is on screen over the 100,000 customers; the timed span runs from
    // pressing "开始导入" until the success message (reading the workbook, checking the names,
    // the initials, storing, listing again). The imported rows are removed after each run.
    if (!writeWorkbook(customerWorkbookPath(), makeCustomers(rng, importRows, taken)))
        qFatal("could not write the import workbook");
    double peakGrowth = 0;
    StampedMessages messages;
    setMessageBoxes(&messages);
    const QString success = QStringLiteral("恭喜你，信息已成功导入");
    const bench::Timings import = bench::timeRuns(
        [&] {
            paints.reset();
            windows.open(QStringLiteral("khxxdr"));
            QWidget* window = windows.loaded(QStringLiteral("khxxdr"));
            if (!paints.waitUntilPainted({window, bench::gridViewport(window)}))
                qFatal("khxxdr was never painted");
            auto* start = window->findChild<QAbstractButton*>(QStringLiteral("Command4"));
            messages.shown.clear();
            clearPeakMemory();
            const double residentBefore = residentMb();
            Stopwatch w;
            messages.watch = &w;
            start->click();
            // The workbook is read by a process of its own; the window stays free meanwhile.
            while (messages.shown.isEmpty() && w.ms() < 120000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            messages.watch = nullptr;
            if (messages.shown.size() != 1 || messages.shown[0].second != success)
                qFatal("import failed (%d messages): %s", int(messages.shown.size()), qPrintable(messages.shown.value(0).second));
            const double ms = messages.shown[0].first;
            peakGrowth = std::max(peakGrowth, peakMb() - residentBefore);
            const int count = env.scalar("SELECT COUNT(*) FROM khb").toInt();
            if (count != customers + importRows)
                qFatal("import stored %d rows", count - customers);
            windows.unloadAll();
            env.exec("DELETE FROM khb WHERE rowid > ?", {customers});
            QCoreApplication::processEvents();
            return ms;
        },
        3);
    setMessageBoxes(&env.messages);
    std::printf("import of %d rows into %d customers (start button to success message): median %.2f ms, first run "
                "%.2f ms, worst later one %.2f ms; peak memory %.1f MB over the resident memory before the click\n",
                importRows, customers, import.median(), import.first, import.worst(), peakGrowth);
    // Where the time goes, without the window: reading the workbook, then checking and storing
    // its rows on a connection of the benchmark's own.
    XlsSheet sheet;
    const bench::Timings reading = bench::timeRuns(
        [&] {
            Stopwatch w;
            sheet = readXlsSheet(customerWorkbookPath(), customerSheetName());
            return w.ms();
        },
        3);
    std::printf("  of which reading the workbook about %.2f ms\n", reading.median());
    const bench::Timings storing = bench::timeRuns(
        [&] {
            Stopwatch w;
            const CustomerImport r = importCustomers(env.db(), sheet.rows);
            const double ms = w.ms();
            if (!r.ok || r.imported != importRows)
                qFatal("import failed: %s", qPrintable(r.message));
            env.exec("DELETE FROM khb WHERE rowid > ?", {customers});
            return ms;
        },
        3);
    std::printf("  of which checking, initials and storing about %.2f ms\n", storing.median());
    return 0;
}

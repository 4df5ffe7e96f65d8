// Timings of the history windows on a print history of a million records (or the number
// given): opening the query window, a payee search over one month, the report total over a
// year, and the export workbook. Openings and searches are timed from the user's action until
// the window's grid (and the report's total) have been painted.
#include "on_screen.h"
#include "history/history_queries.h"
#include "history/history_query_window.h"
#include "history/history_windows.h"
#include "history/report_window.h"
#include "platform/window_registry.h"
#include "shell/main_window.h"
#include "store/row_list.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace wexo;
using bench::PaintWatch;
using bench::Stopwatch;

namespace {

template <class T = QWidget>
T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromLatin1(name));
}

void fill(test::TestEnv& env, int rows)
{
    QElapsedTimer t;
    t.start();
    env.exec(QStringLiteral(
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                 "INSERT INTO dyb (dyrq, fkrq, pzlx, pzhm, fkje, fkyt, fkrmc, fkrzhh, fkrkhh, skrmc, skrzhh, skrkhh) "
                 "SELECT d, d, CASE i % 4 WHEN 0 THEN '支票' WHEN 1 THEN '进账单' WHEN 2 THEN '电汇凭证' "
                 "ELSE '贷记凭证' END, printf('%08d', i), printf('%d.%02d', abs(random()) % 100000, i % 100), "
                 "'货款', '岑沃软件有限公司', '6222020200001234567', '中国工商银行北京分行', "
                 "'收款公司' || (abs(random()) % 2000), '9558800200001234', '中国建设银行上海分行' "
                 "FROM (SELECT i, date('2022-01-01', '+' || (abs(random()) % 1826) || ' days') AS d FROM n)"),
             {rows});
    env.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    std::printf("filled %d records in %.1f s\n", rows, t.elapsed() / 1000.0);
}

double timed(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A search made right after opening its window (the timed figures), the same search made again
// in that window, and the opening of the window before it: medians in milliseconds.
struct SearchTimings {
    bench::Timings search;
    double again = 0;
    double opening = 0;
};

void report(const char* what, double ms, double limit)
{
    std::printf("%-52s %9.1f ms  (goal %6.0f ms) %s\n", what, ms, limit, ms <= limit ? "ok" : "SLOW");
}

} // namespace

int main(int argc, char** argv)
{
    test::prepareEnvironment();
    QApplication app(argc, argv);
    bench::setUpLikeTheProgram();
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    test::TestEnv env;
    registerHistoryWindows();
    fill(env, rows);
    WindowRegistry& windows = WindowRegistry::instance();

    // As in the program, the main window is on screen before any other window opens.
    PaintWatch paints;
    MainWindow mainWindow;
    paints.showPainted(&mainWindow);

    // Opening a window: from the open request until the window and the first screen of records in
    // its grid have been painted. The history windows hide on exit and stay loaded, so only the
    // first opening in a session loads one; each run here destroys the window to load it afresh.
    const auto openPainted = [&](const char* name) {
        paints.reset();
        Stopwatch w;
        windows.open(QString::fromLatin1(name));
        QWidget* window = windows.loaded(QString::fromLatin1(name));
        if (!paints.waitUntilPainted({window, bench::gridViewport(window)}))
            qFatal("%s was never painted", name);
        return w.ms();
    };
    const auto closeAll = [&] {
        windows.unloadAll();
        QCoreApplication::processEvents();
    };
    const bench::Timings opening = bench::timeRuns(
        [&] {
            const double ms = openPainted("lsjlcx");
            closeAll();
            return ms;
        },
        5);
    report("query window opens (first screen painted)", opening.median(), 100);
    std::printf("  first opening %.1f ms, worst later one %.1f ms\n", opening.first, opening.worst());

    // A search as the user makes it: the window is opened and painted, the criteria entered, and
    // the span runs from the press of "查找" until the result has been painted. Each run opens the
    // window afresh: its own database connection starts with a cold cache, as on the first search
    // after opening. The same search is then made once more in the same window, for the figure
    // with a warm cache.
    const auto searchAfterOpening = [&](const char* name, const std::function<void(QWidget*)>& enter,
                                        const std::function<QList<const QWidget*>(QWidget*)>& result,
                                        const std::function<void(QWidget*)>& look) {
        std::vector<double> again, opened;
        const auto once = [&](QWidget* window) {
            paints.reset();
            Stopwatch w;
            child<QAbstractButton>(window, "Command3")->click();
            if (!paints.waitUntilPainted(result(window)))
                qFatal("%s did not paint its search result", name);
            return w.ms();
        };
        const bench::Timings t = bench::timeRuns(
            [&] {
                opened.push_back(openPainted(name));
                QWidget* window = windows.loaded(QString::fromLatin1(name));
                enter(window);
                QCoreApplication::processEvents();
                env.messages.clear();
                const double first = once(window);
                look(window);
                again.push_back(once(window));
                closeAll();
                return first;
            },
            5);
        return SearchTimings{t, median(again), median(opened)};
    };
    const auto reportSearch = [&](const char* what, const SearchTimings& t, double goal) {
        report(what, t.search.median(), goal);
        std::printf("  first run %.1f ms, worst later one %.1f ms; searched again in the same window %.1f ms\n"
                    "  (before each run the window was opened and painted in %.1f ms, not counted)\n",
                    t.search.first, t.search.worst(), t.again, t.opening);
    };
    const auto oneMonth = [](const QString& payee) {
        return [payee](QWidget* window) {
            child<QDateEdit>(window, "DTPicker1")->setDate(QDate(2025, 3, 1));
            child<QDateEdit>(window, "DTPicker2")->setDate(QDate(2025, 3, 31));
            child<QLineEdit>(window, "Text13")->setText(payee);
        };
    };
    const auto grid = [](QWidget* window) { return QList<const QWidget*>{bench::gridViewport(window)}; };
    int count = 0;
    const auto countFound = [&](QWidget* window) {
        count = qobject_cast<HistoryQueryWindow*>(window)->list()->count();
    };
    reportSearch("payee search, one month (painted)",
                 searchAfterOpening("lsjlcx", oneMonth(QStringLiteral("收款公司123")), grid, countFound), 100);
    std::printf("  found %d records\n", count);
    reportSearch("search of every payee, one month (first screen painted)",
                 searchAfterOpening("lsjlcx", oneMonth(QString()), grid, countFound), 100);

    // The report: the window is on screen before the search; the span ends once the grid and
    // the total have been painted.
    const auto oneYear = [](QWidget* window) {
        child<QDateEdit>(window, "DTPicker1")->setDate(QDate(2025, 1, 1));
        child<QDateEdit>(window, "DTPicker2")->setDate(QDate(2025, 12, 31));
        child<QLineEdit>(window, "Text13")->clear();
    };
    const auto gridAndTotal = [](QWidget* window) {
        return QList<const QWidget*>{bench::gridViewport(window), child<QLineEdit>(window, "Text11")};
    };
    QString total, message;
    reportSearch("report search and total, one year (painted)",
                 searchAfterOpening("bbdy", oneYear, gridAndTotal,
                                    [&](QWidget* window) {
                                        total = child<QLineEdit>(window, "Text11")->text();
                                        message = env.messages.texts().join(u' ');
                                    }),
                 200);
    std::printf("  total %s; %s\n", qPrintable(total), qPrintable(message));
    {
        HistoryFilter year;
        year.from = QDate(2025, 1, 1);
        year.to = QDate(2025, 12, 31);
        report("  of which the total alone", timed([&] { reportTotal(env.db(), year); }), 200);
        windows.open(QStringLiteral("bbdy"));
        auto* reportWindow = qobject_cast<ReportWindow*>(windows.loaded(QStringLiteral("bbdy")));
        const BoundQuery q = historyQuery(reportColumns(), year);
        report("  of which the list's first screen", timed([&] { reportWindow->history()->setQuery(q.sql, q.values); }), 200);
    }
    windows.open(QStringLiteral("lsjlcx"));
    auto* query = qobject_cast<HistoryQueryWindow*>(windows.loaded(QStringLiteral("lsjlcx")));
    auto* reportWindow = qobject_cast<ReportWindow*>(windows.loaded(QStringLiteral("bbdy")));

    // Export: a worksheet holds 65,535 records; a larger list is refused before writing.
    const auto exportOf = [&](int limit, const QString& file) {
        reportWindow->history()->setQuery(QStringLiteral("SELECT rowid, fkrq, pzlx, pzhm, fkje, fkyt, skrmc, fkrmc "
                                                         "FROM dyb LIMIT ?"),
                                          {limit});
        child<QLineEdit>(reportWindow, "Text15")->setText(env.file(file));
        env.messages.clear();
        return timed([&] { child<QAbstractButton>(reportWindow, "Command7")->click(); });
    };
    report("export of 65,535 records (bbdy, 7 columns)", exportOf(65535, "a.xls"), 2000);
    std::printf("  %s, %lld bytes\n", qPrintable(env.messages.texts().join(u' ')),
                QFileInfo(env.file("a.xls")).size());
    report("export of 100,000 records (refused)", exportOf(100000, "b.xls"), 2000);
    std::printf("  %s\n", qPrintable(env.messages.texts().join(u' ')));
    query->list()->setQuery(QStringLiteral("SELECT rowid, dyrq, fkrq, pzlx, pzhm, fkje, fkyt, skrmc, skrzhh, skrkhh, "
                                           "fkrmc, fkrzhh, fkrkhh, sheng, shi FROM dyb LIMIT 65535"));
    child<QLineEdit>(query, "Text15")->setText(env.file("c.xls"));
    env.messages.clear();
    report("export of 65,535 records (lsjlcx, 14 columns)",
           timed([&] { child<QAbstractButton>(query, "Command7")->click(); }), 2000);
    std::printf("  %s, %lld bytes\n", qPrintable(env.messages.texts().join(u' ')),
                QFileInfo(env.file("c.xls")).size());
    return 0;
}

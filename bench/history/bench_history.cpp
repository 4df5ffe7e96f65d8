// Timings of the history windows on a print history of a million records (or the number
// given): opening the query window, a payee search over one month, the report total over a
// year, and the export workbook.
#include "history/history_queries.h"
#include "history/history_query_window.h"
#include "history/history_windows.h"
#include "history/report_window.h"
#include "platform/window_registry.h"
#include "store/row_list.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

using namespace wexo;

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

void report(const char* what, double ms, double limit)
{
    std::printf("%-52s %9.1f ms  (goal %6.0f ms) %s\n", what, ms, limit, ms <= limit ? "ok" : "SLOW");
}

} // namespace

int main(int argc, char** argv)
{
    test::prepareEnvironment();
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    test::TestEnv env;
    registerHistoryWindows();
    fill(env, rows);
    WindowRegistry& windows = WindowRegistry::instance();

    // The query window: load, first screen of records in the grid.
    HistoryQueryWindow* query = nullptr;
    report("query window opens (first screen)", timed([&] {
               windows.open(QStringLiteral("lsjlcx"));
               query = qobject_cast<HistoryQueryWindow*>(windows.loaded(QStringLiteral("lsjlcx")));
               QCoreApplication::processEvents();
           }), 100);
    std::printf("  first screen holds %d records\n", query->list()->rowCount());

    child<QDateEdit>(query, "DTPicker1")->setDate(QDate(2025, 3, 1));
    child<QDateEdit>(query, "DTPicker2")->setDate(QDate(2025, 3, 31));
    child<QLineEdit>(query, "Text13")->setText(QStringLiteral("收款公司123"));
    report("payee search, one month", timed([&] {
               child<QAbstractButton>(query, "Command3")->click();
               QCoreApplication::processEvents();
           }), 100);
    std::printf("  found %d records\n", query->list()->count());
    child<QLineEdit>(query, "Text13")->clear();
    report("search of every payee, one month (first screen)", timed([&] {
               child<QAbstractButton>(query, "Command3")->click();
               QCoreApplication::processEvents();
           }), 100);

    windows.open(QStringLiteral("bbdy"));
    auto* reportWindow = qobject_cast<ReportWindow*>(windows.loaded(QStringLiteral("bbdy")));
    child<QDateEdit>(reportWindow, "DTPicker1")->setDate(QDate(2025, 1, 1));
    child<QDateEdit>(reportWindow, "DTPicker2")->setDate(QDate(2025, 12, 31));
    child<QLineEdit>(reportWindow, "Text13")->clear();
    report("report search and total, one year", timed([&] {
               child<QAbstractButton>(reportWindow, "Command3")->click();
               QCoreApplication::processEvents();
           }), 200);
    std::printf("  total %s\n", qPrintable(child<QLineEdit>(reportWindow, "Text11")->text()));
    {
        HistoryFilter year;
        year.from = QDate(2025, 1, 1);
        year.to = QDate(2025, 12, 31);
        report("  of which the total alone", timed([&] { reportTotal(env.db(), year); }), 200);
        const BoundQuery q = historyQuery(reportColumns(), year);
        report("  of which the list's first screen", timed([&] { reportWindow->history()->setQuery(q.sql, q.values); }), 200);
    }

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

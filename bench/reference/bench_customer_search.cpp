// The customer searches "name contains" and "initials contain" of the voucher forms and the
// report window, over 100,000 and 1,000,000 customers with names as companies really have them:
// the query and its first chunk of rows, as a search shows them. Goals: at most 5 ms over 100,000
// customers and 50 ms over 1,000,000. Yardstick, in the same run: the same search reading every
// row (SQLite's own scan of the LIKE query, as the program searched before it had the index).
// Every search's whole result, rows and order, is compared with the scan's.
//
// Run by hand: <build>/bench/reference/bench_customer_search [customers ...]
#include "customers.h"
#include "on_screen.h"
#include "store/customer_search.h"
#include "store/database.h"
#include "store/row_list.h"
#include "support/test_env.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <cstdio>

using namespace wexo;
using bench::Stopwatch;

namespace {

// The voucher forms' customer list.
const QString Columns =
    QStringLiteral("khb.rowid AS rowid, khb.gsmc AS gsmc, khb.zhh AS zhh, khb.khh AS khh, khb.sheng AS sheng, khb.shi AS shi");

QList<qint64> allRowIds(RowList& list)
{
    QList<qint64> ids;
    const int n = list.count();
    for (int r = 0; r < n; ++r)
        ids << list.text(r, QStringLiteral("rowid")).toLongLong();
    return ids;
}

void measure(int customers)
{
    test::TestEnv env;
    QRandomGenerator rng(20261216);
    QSet<QString> taken;
    const QList<bench::Customer> made = bench::makeCustomers(rng, customers, taken);
    Stopwatch storing;
    bench::storeCustomers(env.db(), made);
    const double storeMs = storing.ms();
    std::printf("\n%d customers, e.g. %s, %s; stored in %.0f ms (index kept by the triggers), database %.1f MB\n",
                customers, qPrintable(made[0].name), qPrintable(made[1].name), storeMs,
                QFileInfo(databasePath()).size() / 1e6);
    const double goal = customers <= 100000 ? 5 : 50;
    const QString name = QStringLiteral("gsmc"), initials = QStringLiteral("gsmczmjc");
    const struct {
        const char* what;
        QString column;
        QString text;
    } searches[] = {
        {"name, two characters, many matches", name, QStringLiteral("科技")},
        {"name, one character, many matches", name, QStringLiteral("北")},
        {"name, two characters, few matches", name, made[123].name.mid(2, 2)},
        {"name, a whole name", name, made[customers * 7 / 9].name},
        {"name, no match", name, QStringLiteral("不存在的名字")},
        {"name, common pieces, no match", name, QStringLiteral("股份有限责任公司")},
        {"name, latin, no match", name, QStringLiteral("QQ")},
        {"initials, two letters, many matches", initials, QStringLiteral("BJ")},
        {"initials, one letter", initials, QStringLiteral("Q")},
        {"initials, no match", initials, QStringLiteral("QQQQQQ")},
    };
    RowList indexed(env.db(), QStringLiteral("khb"));
    RowList scanned(env.db(), QStringLiteral("khb"));
    std::printf("%-40s %10s %10s %8s %9s\n", "search", "index ms", "scan ms", "goal", "matches");
    for (const auto& s : searches) {
        const CustomerSearch scan = customersContainingByScan(s.column, s.text);
        std::vector<double> a, b;
        for (int run = 0; run < 9; ++run) {
            Stopwatch w1;
            listCustomersContaining(indexed, Columns, s.column, s.text);
            a.push_back(w1.ms());
            Stopwatch w2;
            scanned.setQuery(customerSearchSql(Columns, scan), scan.values);
            b.push_back(w2.ms());
        }
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        const bool usedIndex = customersContaining(env.db(), s.column, s.text).indexed;
        const QList<qint64> got = allRowIds(indexed), want = allRowIds(scanned);
        std::printf("%-40s %10.2f %10.2f %8.0f %9lld %s%s%s\n", s.what, a[4], b[4], goal, qlonglong(want.size()),
                    a[4] <= goal ? "ok" : "SLOW", got == want ? "" : " DIFFERENT ROWS", usedIndex ? "" : " (no index)");
    }
}

} // namespace

int main(int argc, char** argv)
{
    test::prepareEnvironment();
    QApplication app(argc, argv);
    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts << atoi(argv[i]);
    if (counts.isEmpty())
        counts = {100000, 1000000};
    for (int n : counts)
        measure(n);
    return 0;
}

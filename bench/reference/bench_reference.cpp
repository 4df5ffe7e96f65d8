// Customer searches, the customer management window and the workbook import on a large
// customer table. Goals: each search at most 20 ms, khsz2 open at most 100 ms with 100,000
// customers; an import of 10,000 rows (initials included) at most 1 s.
#include "platform/window_registry.h"
#include "reference/customer_import.h"
#include "reference/pinyin.h"
#include "reference/reference_windows.h"
#include "reference/xls_sheet.h"
#include "store/database.h"
#include "store/row_list.h"
#include "support/test_env.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

using namespace wexo;

namespace {

const QString pool = QStringLiteral("北京上海广州深圳天津重庆华兴发达永泰恒通利顺昌隆盛鑫淼琦岑沃软件科技贸易建设"
                                    "工程实业投资机械电子化工纺织食品医药物流");

QString randomName(QRandomGenerator& rng)
{
    QString n;
    const int len = 3 + int(rng.bounded(5));
    for (int i = 0; i < len; ++i)
        n += pool.at(int(rng.bounded(pool.size())));
    return n + (rng.bounded(2) ? QStringLiteral("有限公司") : QStringLiteral("公司"));
}

void fillCustomers(QSqlDatabase db, int count)
{
    QRandomGenerator rng(20261216);
    db.transaction();
    QSqlQuery q(db);
    q.prepare("INSERT INTO khb (gsmc, zhh, khh, sheng, shi, gsmczmjc) VALUES (?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < count; ++i) {
        const QString name = randomName(rng) + QString::number(i);
        q.addBindValue(name);
        q.addBindValue(QString::number(6222020000000000LL + i));
        q.addBindValue(QStringLiteral("中国工商银行某某支行"));
        q.addBindValue(QStringLiteral("北京"));
        q.addBindValue(QStringLiteral("海淀"));
        q.addBindValue(companyInitials(name));
        q.exec();
    }
    db.commit();
}

template <class F>
double medianMs(F f, int runs = 9)
{
    f();   // warm up
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer e;
        e.start();
        f();
        t.push_back(e.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void report(const char* what, double ms, double goal)
{
    std::printf("%-46s %8.2f ms  (goal %.0f ms) %s\n", what, ms, goal, ms <= goal ? "ok" : "SLOW");
}

void writeWorkbook(const QString& path, int rows)
{
    const char* script = R"(
import sys, xlwt
wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet('sheet1')
for c, h in enumerate(['客户名称', '帐号', '开户行', '省/市', '市/县']):
    ws.write(0, c, h)
for r in range(1, int(sys.argv[2]) + 1):
    ws.write(r, 0, '岑沃软件导入客户%d有限公司' % r)
    ws.write(r, 1, '62220200%08d' % r)
    ws.write(r, 2, '中国农业银行某某支行')
    ws.write(r, 3, '浙江')
    ws.write(r, 4, '杭州')
wb.save(sys.argv[1])
)";
    QProcess p;
    p.start("/usr/bin/python3", {"-c", script, path, QString::number(rows)});
    p.waitForFinished(120000);
}

} // namespace

int main(int argc, char** argv)
{
    test::prepareEnvironment();
    QApplication app(argc, argv);
    qputenv("WEXO_XLSREAD", WEXO_XLSREAD_PATH);
    test::TestEnv env;
    const int customers = 100000;
    fillCustomers(env.db(), customers);
    std::printf("%d customers\n", customers);

    // The voucher forms' customer searches: a query and its first chunk of rows.
    RowList list(env.db(), "khb");
    const QString select = "SELECT rowid, gsmc, zhh, khh, sheng, shi FROM khb WHERE ";
    const struct {
        const char* what;
        QString where;
        QString value;
    } searches[] = {
        {"name search, many matches", "gsmc LIKE ? ESCAPE '\\'", likeContains("华兴")},
        {"name search, one match", "gsmc LIKE ? ESCAPE '\\'", likeContains("公司99999")},
        {"name search, no match", "gsmc LIKE ? ESCAPE '\\'", likeContains("不存在的名字")},
        {"initials search, many matches", "gsmczmjc LIKE ? ESCAPE '\\'", likeContains("BJ")},
        {"initials search, no match", "gsmczmjc LIKE ? ESCAPE '\\'", likeContains("QQQQQQ")},
        {"prefix filter, many matches", "gsmc LIKE ? ESCAPE '\\'", likePrefix("北京")},
        {"prefix filter, no match", "gsmc LIKE ? ESCAPE '\\'", likePrefix("不存在")},
    };
    for (const auto& s : searches)
        report(s.what, medianMs([&] { list.setQuery(select + s.where + " ORDER BY rowid", {s.value}); }), 20);

    registerReferenceWindows();
    report("khsz2 open (load and first activation)", medianMs([] {
               WindowRegistry::instance().open("khsz2");
               WindowRegistry::instance().unloadAll();
           }), 100);
    report("xzgsmc open", medianMs([] {
               WindowRegistry::instance().open("xzgsmc");
               WindowRegistry::instance().unloadAll();
           }), 100);

    const int importRows = 10000;
    writeWorkbook(env.file("khb.xls"), importRows);
    const double importMs = medianMs([&] {
        const XlsSheet sheet = readXlsSheet(customerWorkbookPath(), customerSheetName());
        const CustomerImport r = importCustomers(env.db(), sheet.rows);
        if (!r.ok || r.imported != importRows)
            std::printf("import failed: %s\n", qPrintable(r.message + sheet.error));
        env.exec("DELETE FROM khb WHERE rowid > ?", {customers});
    }, 3);
    report("import of 10,000 rows (read, check, initials, store)", importMs, 1000);
    return 0;
}

// Customer searches, the customer windows and the workbook import on a table of 100,000
// customers with names as companies really have them. Goals: each search at most 20 ms, khsz2
// and xzgsmc open at most 100 ms; an import of 10,000 rows (initials included) at most 1 s.
//
// A window's opening is timed from the open request until the window and its list have been
// painted on screen; the import from pressing the import window's start button until its
// success message. Run by hand: <build>/bench/reference/bench_reference [folder for screen shots]
#include "on_screen.h"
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
using bench::PaintWatch;
using bench::Stopwatch;

namespace {

struct Weighted {
    const char* text;
    int weight;
};

// Where the customers are: the big cities far more often than the small ones.
const Weighted cities[] = {
    {"北京", 90}, {"上海", 90}, {"深圳", 70}, {"广州", 60}, {"杭州", 45}, {"成都", 40}, {"苏州", 35},
    {"南京", 35}, {"武汉", 35}, {"天津", 35}, {"重庆", 35}, {"西安", 25}, {"长沙", 25}, {"郑州", 25},
    {"青岛", 25}, {"宁波", 25}, {"东莞", 20}, {"佛山", 20}, {"合肥", 20}, {"济南", 20}, {"福州", 18},
    {"厦门", 18}, {"无锡", 18}, {"温州", 15}, {"沈阳", 15}, {"大连", 15}, {"昆明", 15}, {"泉州", 12},
    {"常州", 12}, {"南昌", 12}, {"南宁", 12}, {"石家庄", 12}, {"哈尔滨", 10}, {"长春", 10}, {"太原", 10},
    {"贵阳", 10}, {"烟台", 8}, {"徐州", 8}, {"兰州", 8}, {"乌鲁木齐", 6}, {"呼和浩特", 6}, {"海口", 6},
};

// The characters trade names are made of.
const QString tradeCharacters = QStringLiteral("华兴发达永泰恒通利顺昌隆盛鑫源金信德新宏汇安天正中联创远佳和嘉宇博"
                                               "誉明海瑞东方力锦润诚富祥凯腾星晟泽邦鼎成合美丰益辉荣云光龙峰铭奥欣卓越智");

const Weighted industries[] = {
    {"科技", 20},     {"贸易", 14},     {"商贸", 8},       {"实业", 8},     {"物流", 7},
    {"建筑工程", 6},  {"信息技术", 6},  {"电子", 5},       {"网络科技", 4}, {"文化传媒", 4},
    {"机械设备", 4},  {"投资管理", 4},  {"食品", 4},       {"医药", 3},     {"化工", 3},
    {"纺织", 3},      {"装饰工程", 3},  {"房地产开发", 3}, {"环保科技", 3}, {"供应链管理", 3},
    {"电气", 3},      {"新能源", 2},    {"汽车销售", 2},   {"广告", 2},     {"餐饮管理", 2},
};

const Weighted companyForms[] = {{"有限公司", 70}, {"有限责任公司", 18}, {"股份有限公司", 12}};

const char* const banks[] = {"中国工商银行", "中国农业银行", "中国银行", "中国建设银行", "交通银行", "招商银行"};

template <size_t N>
QString pick(QRandomGenerator& rng, const Weighted (&table)[N])
{
    int total = 0;
    for (const Weighted& w : table)
        total += w.weight;
    int r = int(rng.bounded(total));
    for (const Weighted& w : table) {
        if (r < w.weight)
            return QString::fromUtf8(w.text);
        r -= w.weight;
    }
    return QString::fromUtf8(table[0].text);
}

struct Customer {
    QString name, account, bank, city;
};

// Distinct customers: city, a trade name of two to four characters (two most often), an
// industry and a company form, e.g. 北京华兴科技有限公司. Names already in taken are drawn again.
QList<Customer> makeCustomers(QRandomGenerator& rng, int count, QSet<QString>& taken)
{
    QList<Customer> out;
    out.reserve(count);
    while (out.size() < count) {
        const QString city = pick(rng, cities);
        const int roll = int(rng.bounded(100));
        const int tradeLength = roll < 60 ? 2 : roll < 85 ? 3 : 4;
        QString trade;
        for (int i = 0; i < tradeLength; ++i)
            trade += tradeCharacters.at(int(rng.bounded(tradeCharacters.size())));
        const QString name = city + trade + pick(rng, industries) + pick(rng, companyForms);
        if (taken.contains(name))
            continue;
        taken.insert(name);
        const QString bank = QString::fromUtf8(banks[rng.bounded(int(std::size(banks)))]);
        out.append({name, QStringLiteral("6222%1").arg(rng.bounded(1000000000000000LL), 15, 10, QLatin1Char('0')),
                    bank + city + QStringLiteral("分行营业部"), city});
    }
    return out;
}

void storeCustomers(QSqlDatabase db, const QList<Customer>& customers)
{
    db.transaction();
    QSqlQuery q(db);
    q.prepare("INSERT INTO khb (gsmc, zhh, khh, sheng, shi, gsmczmjc) VALUES (?, ?, ?, ?, ?, ?)");
    for (const Customer& c : customers) {
        q.addBindValue(c.name);
        q.addBindValue(c.account);
        q.addBindValue(c.bank);
        q.addBindValue(c.city);
        q.addBindValue(c.city);
        q.addBindValue(companyInitials(c.name));
        q.exec();
    }
    db.commit();
}

int countWhere(QSqlDatabase db, const QString& where, const QString& value)
{
    QSqlQuery q(db);
    q.prepare("SELECT COUNT(*) FROM khb WHERE " + where);
    q.addBindValue(value);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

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
    const QString shots = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int customers = 100000;
    QRandomGenerator rng(20261216);
    QSet<QString> taken;
    const QList<Customer> stored = makeCustomers(rng, customers, taken);
    storeCustomers(env.db(), stored);
    std::printf("%d customers, e.g. %s, %s, %s\n", customers, qPrintable(stored[0].name), qPrintable(stored[1].name),
                qPrintable(stored[2].name));

    // The voucher forms' customer searches: a query and its first chunk of rows.
    RowList list(env.db(), "khb");
    const QString select = "SELECT rowid, gsmc, zhh, khh, sheng, shi FROM khb WHERE ";
    const QString byName = "gsmc LIKE ? ESCAPE '\\'";
    const QString byInitials = "gsmczmjc LIKE ? ESCAPE '\\'";
    const QString oneName = stored[77777].name;
    const struct {
        const char* what;
        QString where;
        QString value;
    } searches[] = {
        {"name search, many matches", byName, likeContains("科技")},
        {"name search, one match", byName, likeContains(oneName)},
        {"name search, no match", byName, likeContains("不存在的名字")},
        {"initials search, many matches", byInitials, likeContains("BJ")},
        {"initials search, no match", byInitials, likeContains("QQQQQQ")},
        {"prefix filter, many matches", byName, likePrefix("北京")},
        {"prefix filter, no match", byName, likePrefix("不存在")},
    };
    for (const auto& s : searches) {
        const bench::Timings t = bench::timeRuns(
            [&] {
                Stopwatch w;
                list.setQuery(select + s.where + " ORDER BY rowid", {s.value});
                return w.ms();
            },
            9);
        report(s.what, t.median(), 20);
        std::printf("  %s: %d matches\n", qPrintable(s.value), countWhere(env.db(), s.where, s.value));
    }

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
    const int importRows = 10000;
    if (!writeWorkbook(customerWorkbookPath(), makeCustomers(rng, importRows, taken)))
        qFatal("could not write the import workbook");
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
            Stopwatch w;
            messages.watch = &w;
            start->click();
            messages.watch = nullptr;
            if (messages.shown.size() != 1 || messages.shown[0].second != success)
                qFatal("import failed: %s", qPrintable(messages.shown.value(0).second));
            const double ms = messages.shown[0].first;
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
    report("import of 10,000 rows (start button to success message)", import.median(), 1000);
    std::printf("  first run %.2f ms, worst later one %.2f ms\n", import.first, import.worst());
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

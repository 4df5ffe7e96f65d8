/*
 * Draws made-up customers and stores them through the program's importer. makeCustomers builds
 * each name from weighted picks out of the tables, taking all its chance from the caller's
 * generator, so an equally seeded generator and an equal set of taken names give the same list.
 * storeNewCustomers joins the two steps and times the storing alone. The industry and form tables
 * also feed the two public lists, ordered by weight.
 */
#include "customers.h"

#include "on_screen.h"
#include "reference/customer_import.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace wexo::bench {
namespace {

// Weights are relative to their table's sum, which need not be 100: the industries add up to 126,
// so 科技 with 20 comes up in about 16 % of draws.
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
    // Walks the table, taking off each weight until the draw falls inside one: for companyForms
    // (sum 100) a draw of 75 leaves 5 after the first entry, and 5 < 18 picks 有限责任公司. bounded()
    // stays below the total, so the loop finds an entry.
    int r = int(rng.bounded(total));
    for (const Weighted& w : table) {
        if (r < w.weight)
            return QString::fromUtf8(w.text);
        r -= w.weight;
    }
    return QString::fromUtf8(table[0].text);
}

} // namespace

QList<Customer> makeCustomers(QRandomGenerator& rng, int count, QSet<QString>& taken)
{
    QList<Customer> out;
    out.reserve(count);
    while (out.size() < count) {
        const QString city = pick(rng, cities);
        const int roll = int(rng.bounded(100));
        // Rolls 0 to 59 give two characters, 60 to 84 three and 85 to 99 four: 60, 25 and 15 %.
        const int tradeLength = roll < 60 ? 2 : roll < 85 ? 3 : 4;
        QString trade;
        for (int i = 0; i < tradeLength; ++i)
            trade += tradeCharacters.at(int(rng.bounded(tradeCharacters.size())));
        const QString industry = pick(rng, industries), form = pick(rng, companyForms);
        // 12 % carry the city after the trade name, 华兴（北京）科技有限公司; 5 % are branches,
        // 北京华兴科技有限公司上海分公司.
        const int kind = int(rng.bounded(100));
        QString name = kind < 12 ? trade + QStringLiteral("（%1）").arg(city) + industry + form
                                 : city + trade + industry + form;
        // Kinds 12 to 16 are the 5 %, so no branch has its city in brackets. The branch's city is
        // a draw of its own and may equal the head office's.
        if (kind >= 12 && kind < 17)
            name += pick(rng, cities) + QStringLiteral("分公司");
        // A repeated name costs another round but adds no entry, so the list ends with exactly
        // count distinct names.
        if (taken.contains(name))
            continue;
        taken.insert(name);
        const QString bank = QString::fromUtf8(banks[rng.bounded(int(std::size(banks)))]);
        // Padding to 15 digits keeps accounts at 19: a draw of 42 gives 6222000000000000042.
        out.append({name, QStringLiteral("6222%1").arg(rng.bounded(1000000000000000LL), 15, 10, QLatin1Char('0')),
                    bank + city + QStringLiteral("分行营业部"), city});
    }
    return out;
}

void storeCustomers(QSqlDatabase db, const QList<Customer>& customers)
{
    // Through the program's own import: one statement, the initials worked out as it does.
    QList<QStringList> rows{{QStringLiteral("客户名称"), QStringLiteral("帐号"), QStringLiteral("开户行"),
                             QStringLiteral("省/市"), QStringLiteral("市/县")}};
    for (const Customer& c : customers)
        rows.append({c.name, c.account, c.bank, c.city, c.city});
    const CustomerImport r = importCustomers(db, rows);
    if (!r.ok)
        qFatal("could not store the customers: %s", qPrintable(r.message));
}

namespace {
template <size_t N>
QStringList byWeight(const Weighted (&table)[N])
{
    QList<Weighted> sorted(std::begin(table), std::end(table));
    // Stable, so equal weights keep their table order: 商贸 stays ahead of 实业, both 8.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Weighted& a, const Weighted& b) { return a.weight > b.weight; });
    QStringList out;
    for (const Weighted& w : sorted)
        out << QString::fromUtf8(w.text);
    return out;
}
} // namespace

QStringList commonIndustries() { return byWeight(industries); }
QStringList commonCompanyForms() { return byWeight(companyForms); }

QList<Customer> storeNewCustomers(QSqlDatabase db, quint32 seed, int count, double* storeMs)
{
    QRandomGenerator rng(seed);
    // Starts empty, so names are distinct within this call only; a second call may repeat some.
    QSet<QString> taken;
    const QList<Customer> made = makeCustomers(rng, count, taken);
    const Stopwatch storing;
    storeCustomers(db, made);
    QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    *storeMs = storing.ms();
    return made;
}

} // namespace wexo::bench

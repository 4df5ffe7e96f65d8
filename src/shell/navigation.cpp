/*
 * Holds the main window's navigation entries, command buttons and menu commands as fixed tables,
 * each row carrying its texts and the ShellCommand it stands for. Nothing is executed here:
 * callers read the tables through spans and run the command themselves. Navigation entries and
 * buttons are tied together only by group text: a ShowGroup command carries a group name as its
 * target, and groupButtons turns that name into button numbers. Each table is built on the first
 * call of its function and lives until the program ends, so the spans, and the pointers from
 * entryByCaption, stay valid.
 */
#include "shell/navigation.h"

#include "shell/shell_config.h"

#include <vector>

namespace wexo {
namespace {

using Kind = ShellCommand::Kind;

// The name is converted as Latin-1, one character per byte, so these helpers suit plain ASCII
// names and addresses. Chinese text has to come in as a QString, as group() takes it.
ShellCommand window(const char* name) { return {Kind::OpenWindow, QString::fromLatin1(name)}; }
ShellCommand address(const char* url) { return {Kind::OpenAddress, QString::fromLatin1(url)}; }
ShellCommand group(const QString& name) { return {Kind::ShowGroup, name}; }
// The target stays empty because the kind alone says what to do; the same holds for closeMain().
ShellCommand calculator() { return {Kind::Calculator, QString()}; }
ShellCommand closeMain() { return {Kind::CloseMain, QString()}; }

// Each of these names serves as an entry's caption, as that entry's ShowGroup target and as the
// group of its buttons. Sharing the constant keeps the three equal; a separately typed copy that
// differed by one character would leave the group without buttons.
const QString OwnAccounts = QStringLiteral("本司设置");
const QString Customers = QStringLiteral("客户设置");
const QString Vouchers = QStringLiteral("凭证打印");
const QString Data = QStringLiteral("数据操作");
const QString Purposes = QStringLiteral("用途设置");
const QString Tools = QStringLiteral("岑沃应用");

} // namespace

std::span<const NavigationEntry> navigationEntries()
{
    // The highlight's top is stored for each entry because its distance above the label varies:
    // 100 twips for the first (1800 - 1700), 60 for the second (2170 - 2110), 120 for the fourth
    // (3120 - 3000). The blanks inside some captions count when entryByCaption compares them. The
    // table copies the group constants, so it must not be asked for during another file's static
    // initialisation, when they may not exist yet.
    static const std::vector<NavigationEntry> entries{
        {OwnAccounts, 1800, 180, 1700, false, group(OwnAccounts)},
        {Customers, 2170, 180, 2110, false, group(Customers)},
        {Vouchers, 2640, 180, 2530, false, group(Vouchers)},
        {Data, 3120, 255, 3000, false, group(Data)},
        {Purposes, 3520, 180, 3460, false, group(Purposes)},
        {QStringLiteral("帮    助"), 3960, 180, 3860, true, address(HelpPageAddress)},
        {QStringLiteral("关    于"), 4370, 180, 4270, true, window("about")},
        {QStringLiteral("网上岑沃"), 4800, 180, 4700, true, address(HomePageAddress)},
        {Tools, 5640, 255, 5540, false, group(Tools)},
        {QStringLiteral("退出系统"), 6080, 180, 5990, false, closeMain()},
    };
    return entries;
}

std::span<const CommandButtonDef> commandButtons()
{
    // Rows stand in number order without gaps, so number n is at index n - 1; MainWindow::button()
    // looks up its own list by the same rule. Groups can share a row of the window: at top 5160,
    // button 20 of the vouchers runs from 2280 to 3975 (2280 + 1695), and button 18 of the
    // purposes starts at 4080. A wider button must therefore be checked against its neighbours in
    // other groups too.
    static const std::vector<CommandButtonDef> buttons{
        {1, QStringLiteral("打印查询"), 2280, 5880, 1335, Data, window("lsjlcx")},
        {2, QStringLiteral("客户添加"), 5520, 1560, 1455, Customers, window("khsz1")},
        {3, QStringLiteral("客户管理"), 7080, 1560, 1695, Customers, window("khsz2")},
        {4, QStringLiteral("交款单"), 7440, 3000, 1215, Vouchers, window("jkddy")},
        {5, QStringLiteral("外汇划款凭证"), 8880, 4440, 1455, Vouchers, window("whhkpz")},
        {6, QStringLiteral("本司帐户添加"), 2280, 1560, 1455, OwnAccounts, window("bssz")},
        {7, QStringLiteral("数据备份"), 6720, 5880, 1695, Data, window("sjbf")},
        {8, QStringLiteral("农行申请书"), 3600, 3000, 1695, Vouchers, window("nhjsywsqs")},
        {9, QStringLiteral("贷记(一)"), 4920, 2280, 1215, Vouchers, window("djwexo")},
        {10, QStringLiteral("支票(一)"), 2280, 2280, 1215, Vouchers, window("zpdy")},
        {11, QStringLiteral("建行电汇"), 2280, 3000, 1215, Vouchers, window("jhdhpz")},
        {12, QStringLiteral("进账单(一)"), 2280, 3720, 1215, Vouchers, window("jzddy")},
        {13, QStringLiteral("电汇(一)"), 7560, 2280, 1215, Vouchers, window("tydhpz")},
        {14, QStringLiteral("本司帐户修改"), 3840, 1560, 1575, OwnAccounts, window("bssz1")},
        {15, QStringLiteral("通用业务申请书"), 5400, 3000, 1935, Vouchers, window("tyywsqs")},
        {16, QStringLiteral("客户信息导入"), 5040, 5880, 1575, Data, window("khxxdr")},
        {17, QStringLiteral("数据恢复"), 8520, 5880, 1695, Data, window("sjhf")},
        {18, QStringLiteral("用途添加"), 4080, 5160, 1215, Purposes, window("ytsz1")},
        {19, QStringLiteral("用途管理"), 5400, 5160, 1215, Purposes, window("ytsz2")},
        {20, QStringLiteral("普通打印设置"), 2280, 5160, 1695, Vouchers, window("dyjsz")},
        {21, QStringLiteral("进帐单(二)"), 3600, 3720, 1215, Vouchers, window("jzdgs2")},
        {22, QStringLiteral("现金交款(一)"), 8760, 3000, 1455, Vouchers, window("xjjkd")},
        {23, QStringLiteral("计算器"), 2280, 6600, 1455, Tools, calculator()},
        {24, QStringLiteral("岑沃导航"), 3840, 6600, 1335, Tools, address(NavigationPageAddress)},
        {25, QStringLiteral("手机充值"), 5280, 6600, 1335, Tools, address(TopUpPageAddress)},
        {26, QStringLiteral("支票(二)"), 3600, 2280, 1215, Vouchers, window("zpdy2")},
        {27, QStringLiteral("进账单(三)"), 4920, 3720, 1215, Vouchers, window("jzdgs3")},
        {28, QStringLiteral("托收凭证"), 6240, 4440, 1215, Vouchers, window("tspz")},
        {29, QStringLiteral("贷记(二)"), 6240, 2280, 1215, Vouchers, window("djpz02")},
        {30, QStringLiteral("电汇(二)"), 8880, 2280, 1215, Vouchers, window("dhpz02")},
        {31, QStringLiteral("借款凭证"), 2280, 4440, 1215, Vouchers, window("jkpz")},
        {32, QStringLiteral("还款凭证"), 3600, 4440, 1215, Vouchers, window("hkpz")},
        {33, QStringLiteral("利息凭证"), 4920, 4440, 1215, Vouchers, window("lxpz")},
        {34, QStringLiteral("现金缴款单(二)"), 10320, 3000, 1695, Vouchers, window("xjjkdgs2")},
        {35, QStringLiteral("报表打印"), 3720, 5880, 1215, Data, window("bbdy")},
        {36, QStringLiteral("进账单(四)"), 6240, 3720, 1215, Vouchers, window("jzdgs4")},
        {37, QStringLiteral("电汇(三)"), 10200, 2280, 1215, Vouchers, window("dhpz03")},
        {38, QStringLiteral("进帐单(五)"), 7560, 3720, 1215, Vouchers, window("jzdgs5")},
        {39, QStringLiteral("收款收据"), 7560, 4440, 1215, Vouchers, window("sksj")},
        {40, QStringLiteral("财政支付凭证"), 10440, 4440, 1695, Vouchers, window("czzfpz")},
    };
    return buttons;
}

std::span<const MenuCommand> menuCommands()
{
    const QString customers = QStringLiteral("【客户设置】");
    const QString data = QStringLiteral("【数据操作】");
    const QString purposes = QStringLiteral("【用途设置】");
    const QString help = QStringLiteral("【帮助与关于】");
    // Rows of one menu stand together and repeat its bar caption and name; the first and last rows
    // have no item and act from the bar itself. The bracketed captions are separate texts, not the
    // group constants, and do not match a button's group. Window names must agree with the button
    // table: 付款查询 opens lsjlcx, as button 1 does under another caption.
    static const std::vector<MenuCommand> menu{
        {QStringLiteral("【本司设置】"), QStringLiteral("bssz01"), {}, {}, window("bssz")},
        {customers, QStringLiteral("khsz00"), QStringLiteral("客户添加"), QStringLiteral("khszc1"), window("khsz1")},
        {customers, QStringLiteral("khsz00"), QStringLiteral("客户管理"), QStringLiteral("khszc2"), window("khsz2")},
        {data, QStringLiteral("sjcz00"), QStringLiteral("付款查询"), QStringLiteral("sjczc02"), window("lsjlcx")},
        {data, QStringLiteral("sjcz00"), QStringLiteral("客户信息导入"), QStringLiteral("sjczc04"), window("khxxdr")},
        {data, QStringLiteral("sjcz00"), QStringLiteral("数据备份"), QStringLiteral("sjczc1"), window("sjbf")},
        {data, QStringLiteral("sjcz00"), QStringLiteral("数据恢复"), QStringLiteral("sjczc03"), window("sjhf")},
        {purposes, QStringLiteral("ytsz00"), QStringLiteral("用途添加"), QStringLiteral("ytszc01"), window("ytsz1")},
        {purposes, QStringLiteral("ytsz00"), QStringLiteral("用途管理"), QStringLiteral("ytsc02"), window("ytsz2")},
        {help, QStringLiteral("xtbz00"), QStringLiteral("帮助"), QStringLiteral("xtbzc1"), address(HelpPageAddress)},
        {help, QStringLiteral("xtbz00"), QStringLiteral("关于"), QStringLiteral("xtbzc2"), window("about")},
        {QStringLiteral("【退出系统】"), QStringLiteral("tcxt00"), {}, {}, closeMain()},
    };
    return menu;
}

QList<int> groupButtons(const QString& name)
{
    // Nothing is sorted: the ascending order comes from the row order of the button table. The
    // customer group gives 2 and 3, the tools group 23, 24 and 25, and a name that no button
    // carries gives an empty list.
    QList<int> out;
    for (const auto& b : commandButtons())
        if (b.group == name)
            out << b.number;
    return out;
}

const NavigationEntry* entryByCaption(const QString& caption)
{
    // The loop variable must stay a reference, since its address is returned and has to point into
    // the static table, not at a copy. The resting caption "Label2" matches no entry and gives
    // nullptr, so callers must check the result.
    for (const auto& e : navigationEntries())
        if (e.caption == caption)
            return &e;
    return nullptr;
}

} // namespace wexo

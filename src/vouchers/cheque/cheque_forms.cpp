#include "vouchers/cheque/cheque_forms.h"

#include "voucher/definition_parts.h"
#include "voucher/voucher_form.h"

#include <QLineEdit>

namespace wexo {
namespace {

using namespace parts;
using K = ControlKind;
constexpr auto Settings = FormTab::Settings;
const QString StubOption = QStringLiteral("text100");
const QString PayerOption = QStringLiteral("text99");
constexpr int StubPayeeLength = 10;

// The entry tab of the first cheque form.
std::vector<ControlDef> entryControls()
{
    std::vector<ControlDef> c = {
        heading(QStringLiteral("Label62"), QStringLiteral("支票打印(一)"), 240, 240),
        label(QStringLiteral("Label15"), QStringLiteral("请输入收款人公司名称"), 240, 960, true),
        control(QStringLiteral("Text43"), K::Box, 2280, 840, 2235, 315),
        control(QStringLiteral("Command6"), K::Button, 4680, 600, 1095, 375, QStringLiteral("简称查找(&J)")),
        control(QStringLiteral("Command5"), K::Button, 5880, 600, 855, 375, QStringLiteral("查找(&F)")),
        control(QStringLiteral("Command4"), K::Button, 6840, 600, 855, 375, QStringLiteral("刷新(&R)")),
        control(QStringLiteral("Command2"), K::Button, 7800, 600, 855, 375, QStringLiteral("选择(&S)")),
        label(QStringLiteral("Label40"), QString(), 9000, 720),
        control(QStringLiteral("DataGrid1"), K::Grid, 120, 1320, 5295, 1455),
        label(QStringLiteral("Label14"), QStringLiteral("请输入支票号码"), 5520, 1560, true),
        control(QStringLiteral("Text21"), K::Box, 6960, 1440, 1815, 315),
        control(QStringLiteral("DTPicker1"), K::DatePicker, 8880, 1440, 1335, 315),
        control(QStringLiteral("Command1"), K::Button, 10320, 1440, 1335, 375, QStringLiteral("确定日期(&Q)")),
        label(QStringLiteral("Label11"), QStringLiteral("请输入小写金额"), 5520, 2280, true),
        control(QStringLiteral("Text8"), K::Box, 7080, 2160, 1335, 315),
        label(QStringLiteral("Label12"), QStringLiteral("请输入用途"), 8520, 2280, true),
        control(QStringLiteral("Text19"), K::Box, 9480, 2160, 1695, 315),
        control(QStringLiteral("Command3"), K::Button, 11280, 2160, 375, 315, QStringLiteral("…")),

        // The cheque picture: main part on the right.
        {QStringLiteral("Label36"), K::Label, QStringLiteral("出票日期(大写)"), 4200, 2895, 1140, 480},
        control(QStringLiteral("Text33"), K::ReadOnlyBox, 5400, 3000, 840, 285),
        label(QStringLiteral("Label37"), QStringLiteral("年"), 6270, 3030),
        control(QStringLiteral("Text34"), K::ReadOnlyBox, 6480, 3000, 600, 285),
        label(QStringLiteral("Label38"), QStringLiteral("月"), 7110, 3030),
        control(QStringLiteral("Text35"), K::ReadOnlyBox, 7320, 3000, 600, 285),
        label(QStringLiteral("Label39"), QStringLiteral("日"), 7950, 3030),
        label(QStringLiteral("Label17"), QStringLiteral("付款行名称"), 8280, 2910),
        control(QStringLiteral("Text3"), K::ReadOnlyBox, 9240, 2880, 3000, 285),
        label(QStringLiteral("Label16"), QStringLiteral("收款人"), 4200, 3390),
        control(QStringLiteral("Text25"), K::ReadOnlyBox, 4800, 3360, 3240, 285),
        label(QStringLiteral("Label18"), QStringLiteral("出票人帐号"), 8280, 3390),
        control(QStringLiteral("Text22"), K::ReadOnlyBox, 9240, 3360, 3000, 285),
        label(QStringLiteral("Label21"), QStringLiteral("人民币"), 4200, 3945),
        control(QStringLiteral("Text28"), K::Box, 4800, 3915, 4560, 285),
        label(QStringLiteral("Label31"), QStringLiteral("用途"), 4200, 4590),
        control(QStringLiteral("Text20"), K::ReadOnlyBox, 4680, 4560, 3240, 285),
        label(QStringLiteral("Label41"), QStringLiteral("密码"), 8040, 4590),
        control(QStringLiteral("Text37"), K::Box, 8520, 4560, 3240, 285),

        // The stub part on the left.
        label(QStringLiteral("Label32"), QStringLiteral("出票日期"), 240, 4035),
        control(QStringLiteral("Text38"), K::ReadOnlyBox, 1125, 4005, 795, 285),
        label(QStringLiteral("Label33"), QStringLiteral("年"), 1980, 4035),
        control(QStringLiteral("Text39"), K::ReadOnlyBox, 2280, 4005, 495, 285),
        label(QStringLiteral("Label34"), QStringLiteral("月"), 2790, 4035),
        control(QStringLiteral("Text40"), K::ReadOnlyBox, 3000, 4005, 495, 285),
        label(QStringLiteral("Label35"), QStringLiteral("日"), 3510, 4035),
        label(QStringLiteral("Label26"), QStringLiteral("收款人"), 240, 4350),
        control(QStringLiteral("Text5"), K::Box, 960, 4320, 2880, 255),
        {QStringLiteral("Text106"), K::Box, QString(), 960, 4560, 2880, 255, FormTab::Entry, 0, false, false, true},
        label(QStringLiteral("Label25"), QStringLiteral("金 额"), 240, 4830),
        control(QStringLiteral("Text29"), K::ReadOnlyBox, 960, 4800, 2880, 285),
        label(QStringLiteral("Label29"), QStringLiteral("用 途"), 240, 5190),
        control(QStringLiteral("Text27"), K::ReadOnlyBox, 960, 5160, 2880, 285),

        control(QStringLiteral("DataGrid2"), K::Grid, 360, 6360, 5295, 1095),
        control(QStringLiteral("Command9"), K::Button, 8640, 5880, 1215, 495, QStringLiteral("打印(&P)")),
        control(QStringLiteral("Command7"), K::Button, 10080, 5880, 1215, 495, QStringLiteral("退出(&X)")),
        control(QStringLiteral("Command11"), K::Button, 8640, 6480, 2655, 495, QStringLiteral("打印(不打印日期)")),
        control(QStringLiteral("Command12"), K::Button, 8880, 7080, 2175, 495, QStringLiteral("选择打印机")),
    };
    // The digit boxes under their place headings, 千万 on the left to 分 on the right.
    const QStringList heads = {"千", "百", "十", "万", "千", "百", "十", "元", "角", "分"};
    for (int k = 0; k < 10; ++k) {
        const int left = 9480 + 240 * k;
        c.push_back(label(QStringLiteral("Label%1").arg(k + 1), heads[k], left + 45, 3810));
        c.push_back(control(QStringLiteral("Text%1").arg(18 - k), K::ReadOnlyBox, left, 4080, 240, 285));
    }
    for (const char* name : {"Text7", "Text23", "Text41", "Text30", "Text2", "Text4", "Text101", "Text24", "Text26"})
        c.push_back(hiddenBox(QString::fromLatin1(name)));
    return c;
}

std::vector<ControlDef> settingsControls()
{
    return {
        settingsLabel(QStringLiteral("Label50"), QStringLiteral("主\n联"), 240, 2400),
        settingsLabel(QStringLiteral("Label53"), QStringLiteral("设置内容"), 600, 960),
        settingsLabel(QStringLiteral("Label55"), QStringLiteral("左右"), 2400, 960),
        settingsLabel(QStringLiteral("Label54"), QStringLiteral("上下"), 3240, 960),
        settingsLabel(QStringLiteral("Label51"), QStringLiteral("副\n联"), 3960, 2400),
        settingsLabel(QStringLiteral("Label57"), QStringLiteral("设置内容"), 4320, 960),
        settingsLabel(QStringLiteral("Label59"), QStringLiteral("左右"), 5520, 960),
        settingsLabel(QStringLiteral("Label58"), QStringLiteral("上下"), 6240, 960),
        {QStringLiteral("Command10"), K::Button, QStringLiteral("修改"), 7440, 1920, 1095, 495, Settings},
        {QStringLiteral("Command8"), K::Button, QStringLiteral(" 保存"), 7440, 3000, 1095, 495, Settings},
        {QStringLiteral("Label13"), K::Label, QStringLiteral("是否打印付款行名称与帐号:"), 600, 4710, 0, 0, Settings},
        {QStringLiteral("Label60"), K::Label, QStringLiteral("是否打印副联"), 600, 5310, 0, 0, Settings},
        {QStringLiteral("Label30"), K::Label, QStringLiteral("打印方向"), 600, 5910, 0, 0, Settings},
        {QStringLiteral("Label61"), K::Label, QStringLiteral("数字减小为左或上，反之为右或下(数值可为负,单位为毫米)"), 600, 6720,
         0, 0, Settings},
    };
}

// Settings rows: main part at the left (boxes at 2280 and 3120), stub part at the right
// (5400 and 6120), 360 twips apart from 1320.
std::vector<SettingsRowDef> settingsRows()
{
    using Row = SettingsRow;
    const std::vector<Row> main = {{"日期年", "text73", "text74"}, {"日期月", "text75", ""},  {"日期日", "text76", ""},
                        {"收款人", "text77", "text78"}, {"付款人名称", "text79", "text80"},
                        {"出票人账号", "text81", "text82"}, {"人民币大写", "text83", "text84"},
                        {"人民币小写", "text85", "text86"}, {"用途", "text87", "text88"}};
    const std::vector<Row> stub = {{"日期年", "text89", "text90"}, {"日期月", "text91", ""},     {"日期日", "text92", ""},
                        {"收款人", "text93", "text94"}, {"金额", "text95", "text96"},  {"用途", "text97", "text98"},
                        {"整体", "text1", "text31"},   {"密码", "text104", "text105"}};
    std::vector<SettingsRowDef> rows;
    addSettingsColumn(rows, main, 600, 2280, 3120, 1320, 360);
    addSettingsColumn(rows, stub, 4320, 5400, 6120, 1320, 360);
    return rows;
}

// wexo.ini: 33 keys in load order; offsets with their millimetre boxes.
LayoutFileDef layoutFile()
{
    LayoutFileDef f;
    f.fileName = QStringLiteral("wexo.ini");
    f.pendingOptions = true;
    const std::vector<std::pair<int, int>> offsets = {
        {73, 42}, {74, 46}, {75, 44}, {76, 45}, {77, 47}, {78, 48}, {79, 49}, {80, 50}, {81, 51}, {82, 52},
        {83, 53}, {84, 54}, {85, 55}, {86, 56}, {87, 57}, {88, 58}, {89, 59}, {90, 62}, {91, 60}, {92, 61},
        {93, 63}, {94, 64}, {95, 65}, {96, 66}, {97, 67}, {98, 68}};
    addOffsetKeys(f, offsets);
    f.keys.push_back({PayerOption, LayoutKeyKind::Option, {}});
    f.keys.push_back({StubOption, LayoutKeyKind::Option, {}});
    addOffsetKeys(f, {{1, 71}, {31, 72}});
    f.keys.push_back({key(32), LayoutKeyKind::Orientation, {}});
    addOffsetKeys(f, {{104, 102}, {105, 103}});
    f.saveOrder = {key(1), key(31)};
    for (int k = 73; k <= 100; ++k)
        f.saveOrder << key(k);
    f.saveOrder << key(32) << key(104) << key(105);
    return f;
}

PrintLayout printLayout()
{
    PrintLayout p;
    // 17100 twips wide: a name of 40 characters (7200 twips at 9 pt) from the column at 9846
    // prints whole.
    setPage(p, 17100, 5000, key(1), key(31), key(32));
    const char* stub = "text100";
    addPrintRows(p, {
        {.box = "Text38", .x = 1556, .y = 2666, .xKey = "text89", .yKey = "text90", .date = true, .onlyWithOption = stub},
        {.box = "Text39", .x = 2246, .y = 2666, .xKey = "text91", .yKey = "text90", .date = true, .onlyWithOption = stub},
        {.box = "Text40", .x = 2746, .y = 2666, .xKey = "text92", .yKey = "text90", .date = true, .onlyWithOption = stub},
        {.box = "Text33", .x = 5596, .y = 916, .xKey = "text73", .yKey = "text74", .date = true},
        {.box = "Text34", .x = 6776, .y = 916, .xKey = "text75", .yKey = "text74", .date = true},
        {.box = "Text35", .x = 7596, .y = 916, .xKey = "text76", .yKey = "text74", .date = true},
        {.box = "Text5", .x = 1396, .y = 2966, .xKey = "text93", .yKey = "text94", .size = 6, .onlyWithOption = stub},
        {.box = "Text106", .x = 1396, .y = 3116, .xKey = "text93", .yKey = "text94", .size = 6, .onlyWithOption = stub},
        {.box = "Text29", .x = 1396, .y = 3266, .xKey = "text95", .yKey = "text96", .onlyWithOption = stub},
        {.box = "Text27", .x = 1396, .y = 3566, .xKey = "text97", .yKey = "text98", .onlyWithOption = stub},
        {.box = "Text25", .x = 4636, .y = 1216, .xKey = "text77", .yKey = "text78"},
        {.box = "Text3", .x = 9846, .y = 916, .xKey = "text79", .yKey = "text80"},
        {.box = "Text22", .x = 9846, .y = 1216, .xKey = "text81", .yKey = "text82"},
        {.box = "Text28", .x = 4896, .y = 1616, .xKey = "text83", .yKey = "text84", .size = 11},
        {.box = "Text20", .x = 4546, .y = 2216, .xKey = "text87", .yKey = "text88"},
        {.box = "Text37", .x = 8546, .y = 2216, .xKey = "text104", .yKey = "text105", .size = 10},
    });
    // The digit boxes, 千万 to 分; the row moves with "人民币小写" and has no spacing key.
    addDigitRow(p, {"Text18", "Text17", "Text16", "Text15", "Text14", "Text13", "Text12", "Text11", "Text10", "Text9"},
                10046, 220, 1816, "text85", "text86", {});
    return p;
}

std::vector<PrintButtonDef> printButtons()
{
    const PrintCheckDef number = notEmpty(QStringLiteral("Text21"), QStringLiteral("请输入支票号码"), QStringLiteral("Text21"));
    const PrintCheckDef date = notEmpty(QStringLiteral("Text33"), QStringLiteral("请确认日期"), QStringLiteral("Command1"));
    const PrintCheckDef amount = notEmpty(QStringLiteral("Text28"), QStringLiteral("请输入金额"), QStringLiteral("Text8"));
    const PrintCheckDef printable = printableAmount(QStringLiteral("Text8"));
    const PrintCheckDef purpose = notEmpty(QStringLiteral("Text20"), QStringLiteral("请输入用途"), QStringLiteral("Text19"));
    return {{QStringLiteral("Command9"), {number, date, amount, printable, purpose}, false},
            {QStringLiteral("Command11"), {number, amount, printable, purpose}, true}};
}

// The lines of the cheque picture; the second form's stub stands lower by stubShift.
std::vector<LineDef> pictureLines(int stubShift)
{
    const int stubBottom = 5520 + stubShift;
    return {
        {120, 2820, 12480, 2820},          // top edge
        {120, 2820, 120, stubBottom},      // stub left
        {120, stubBottom, 4080, stubBottom},
        {4080, 2820, 4080, stubBottom},    // between stub and main part
        {4080, 5040, 12480, 5040},         // main part bottom
        {12480, 2820, 12480, 5040},
        {4080, 3720, 12480, 3720},         // above the amount row
        {4080, 4440, 12480, 4440},         // under the amount row
        {9360, 3720, 9360, 4440},          // digit box block
    };
}

// The stub shows at most ten characters of the payee on its first line and the rest on a
// second line, shown only while it is in use.
void splitStubPayee(VoucherForm& form)
{
    const SplitName split = SplitLongName(form.text(QStringLiteral("Text5")), StubPayeeLength);
    QWidget* second = form.widget(QStringLiteral("Text106"));
    if (split.isLong) {
        form.setText(QStringLiteral("Text106"), split.line2);
        form.setText(QStringLiteral("Text5"), split.line1);
        second->show();
    } else {
        form.setText(QStringLiteral("Text106"), QString());
        second->hide();
    }
}

} // namespace

FormDefinition firstChequeForm()
{
    FormDefinition d;
    d.name = QStringLiteral("zpdy");
    d.caption = d.entryTabCaption = QStringLiteral("支票打印(一)");
    d.settingsTabCaption = QStringLiteral("支票打印(一)设置");
    d.controls = entryControls();
    for (ControlDef& c : settingsControls())
        d.controls.push_back(c);
    d.lines = pictureLines(0);

    d.layoutFile = layoutFile();
    d.settingsRows = settingsRows();
    d.options = {
        {PayerOption, {QStringLiteral("Option1"), QStringLiteral("Option2"), QStringLiteral("是"), QStringLiteral("否"), 3480, 4440, 4680},
         {{QStringLiteral("Text3"), QStringLiteral("Text2")}, {QStringLiteral("Text22"), QStringLiteral("Text4")}},
         {{QStringLiteral("Text3"), QStringLiteral(" ")}, {QStringLiteral("Text22"), QStringLiteral(" ")}}},
        {StubOption, {QStringLiteral("Option3"), QStringLiteral("Option4"), QStringLiteral("是"), QStringLiteral("否"), 3480, 4440, 5280},
         {{QStringLiteral("Text5"), QStringLiteral("Text101")}},
         {{QStringLiteral("Text5"), {}}, {QStringLiteral("Text38"), {}}, {QStringLiteral("Text39"), {}},
          {QStringLiteral("Text40"), {}}, {QStringLiteral("Text29"), {}}, {QStringLiteral("Text27"), {}}}},
    };
    d.orientation = OrientationDef{QStringLiteral("text32"),
                                   {QStringLiteral("Option5"), QStringLiteral("Option6"), QStringLiteral("横向"),
                                    QStringLiteral("纵向"), 3480, 4440, 5880},
                                   QStringLiteral("Label40")};

    d.print = printLayout();
    d.print.secretBoxes = {QStringLiteral("Text37")};   // the payment password
    d.printButtons = printButtons();
    d.history = {QStringLiteral("支票"), QStringLiteral("Text21"), QStringLiteral("Text8"), QStringLiteral("Text20"),
                 QStringLiteral("Text23"), QStringLiteral("Text41"), QStringLiteral("Text30"),
                 QStringLiteral("Text25"), QStringLiteral("Text24"), QStringLiteral("Text26")};

    d.amount.digitRows = {{"Text18", "Text17", "Text16", "Text15", "Text14", "Text13", "Text12", "Text11", "Text10", "Text9"}};
    d.amount.sideOutputs = {{QStringLiteral("Text29"), AmountSideOutput::Format::Currency, StubOption}};
    d.date.numericBoxes = {"Text38", "Text39", "Text40"};
    d.date.capitalBoxes = {"Text33", "Text34", "Text35"};
    d.date.monthTable = MonthTable::Cheque;
    d.search.focusAfterFound = QStringLiteral("Text21");
    d.search.focusAfterNo = QStringLiteral("Command7");
    d.parties = {
        {QStringLiteral("Text23"), PartySide::Own, QStringLiteral("gsmc")},
        {QStringLiteral("Text2"), PartySide::Own, QStringLiteral("khh")},
        {QStringLiteral("Text4"), PartySide::Own, QStringLiteral("zhh")},
        {QStringLiteral("Text30"), PartySide::Own, QStringLiteral("khh")},
        {QStringLiteral("Text41"), PartySide::Own, QStringLiteral("zhh")},
        {QStringLiteral("Text101"), PartySide::Customer, QStringLiteral("gsmc")},
        {QStringLiteral("Text25"), PartySide::Customer, QStringLiteral("gsmc")},
        {QStringLiteral("Text24"), PartySide::Customer, QStringLiteral("zhh")},
        {QStringLiteral("Text26"), PartySide::Customer, QStringLiteral("khh")},
    };
    d.copies = {{QStringLiteral("Text19"), QStringLiteral("Text20"), {}},
                {QStringLiteral("Text19"), QStringLiteral("Text27"), StubOption}};
    d.enterChain = {{QStringLiteral("Text43"), QStringLiteral("Command6")},
                    {QStringLiteral("Text21"), QStringLiteral("Command1")},
                    {QStringLiteral("Text8"), QStringLiteral("Text19")},
                    {QStringLiteral("Text19"), QStringLiteral("Command9")}};
    d.activation.ownAccounts = ListRefresh::CurrentQuery;
    d.activation.fillParties = true;
    d.pickLists.customerTag = QStringLiteral("支票");
    d.pickLists.purposeTag = QStringLiteral("支票打印");
    d.pickLists.printerButton = QStringLiteral("Command12");
    d.editMode.editButton = QStringLiteral("Command10");
    d.editMode.saveButton = QStringLiteral("Command8");
    d.exit.buttons = {QStringLiteral("Command7")};
    // The stub payee is split after every fill and after every option click.
    d.partyFillSteps.push_back(step::own(splitStubPayee));
    d.steps = {{FormEvent::OptionOn, {step::own(splitStubPayee)}}, {FormEvent::OptionOff, {step::own(splitStubPayee)}}};
    return d;
}

FormDefinition secondChequeForm()
{
    FormDefinition d = firstChequeForm();
    d.name = QStringLiteral("zpdy2");
    d.caption = d.entryTabCaption = d.control(QStringLiteral("Label62"))->caption = QStringLiteral("支票打印(二)");
    d.settingsTabCaption = QStringLiteral("支票打印(二)设置");
    d.minMaxButtons = true;
    d.layoutFile.fileName = QStringLiteral("wexo2.ini");
    d.pickLists.purposeTag = QStringLiteral("支票打印2");
    d.control(QStringLiteral("Text28"))->kind = ControlKind::ReadOnlyBox;

    // No print without date; its button number goes to the printer choice.
    d.removeControl(QStringLiteral("Command11"));
    d.printButtons.pop_back();
    d.control(QStringLiteral("Command12"))->name = QStringLiteral("Command11");
    d.pickLists.printerButton = QStringLiteral("Command11");

    const struct {
        const char* name;
        int left, top;
    } places[] = {{"Label62", 240, 360},   {"Command6", 4560, 840},  {"Command5", 5760, 840},
                  {"Command4", 6720, 840}, {"Command2", 7680, 840},  {"Text28", 4800, 3920},
                  {"Text38", 1125, 4125},  {"Text39", 2280, 4125},  {"Text40", 3000, 4125},
                  {"Text5", 960, 4440},    {"Text106", 960, 4680},  {"Text29", 960, 4920},
                  {"Text27", 960, 5280},   {"DataGrid2", 480, 6480}, {"Command9", 8640, 6360},
                  {"Command7", 10080, 6360}, {"Command11", 8760, 6960}};
    for (const auto& p : places)
        d.moveControl(QString::fromLatin1(p.name), p.left, p.top);
    d.control(QStringLiteral("DataGrid2"))->width = 6015;
    // The stub's labels move down with their boxes.
    for (const char* name : {"Label32", "Label33", "Label34", "Label35", "Label26", "Label25", "Label29"})
        d.control(QString::fromLatin1(name))->top += 120;
    d.lines = pictureLines(120);
    return d;
}


} // namespace wexo

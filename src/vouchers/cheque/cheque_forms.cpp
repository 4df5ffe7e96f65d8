/*
 * Describes two cheque forms as data: controls placed in twips, settings rows, ini keys, print
 * rows and fill steps. firstChequeForm makes a new definition, lets a FormBuilder write the tabs
 * and picture lines into it, then sets the tables for file, printing, amount, date and parties.
 * secondChequeForm takes the finished first definition and edits it, so a change to the first
 * reaches the second unless it is overridden there. The tables find each other by plain strings:
 * Text5 is a box, lower-case text93 a key for a saved offset. splitStubPayee alone works on the
 * live form.
 */
#include "vouchers/cheque/cheque_forms.h"

#include "voucher/definition_parts.h"
#include "voucher/voucher_form.h"

#include <QLineEdit>

namespace wexo {
namespace {

using namespace parts;
using K = ControlKind;
constexpr auto Settings = FormTab::Settings;
// One key in several roles: it is saved in the ini file, chosen by yes or no on the settings tab,
// and decides whether amount and purpose are copied to the stub. printLayout spells it out once
// more to decide whether the stub is printed.
const QString StubOption = QStringLiteral("text100");
// Governs 付款行名称 and 出票人帐号 on the main part. With yes, Text3 and Text22 take their values from the
// hidden Text2 and Text4; with no, both get a single space.
const QString PayerOption = QStringLiteral("text99");
constexpr int StubPayeeLength = 10;

// The digit boxes from the 千万 box to the 分 box.
const QStringList DigitBoxes = {"Text18", "Text17", "Text16", "Text15", "Text14",
                                "Text13", "Text12", "Text11", "Text10", "Text9"};

// The entry tab of the first cheque form.
void entryTab(FormBuilder& b)
{
    // secondChequeForm looks this heading up by name to give it its own caption, so the name
    // Label62 has to stay.
    b.heading(QStringLiteral("Label62"), QStringLiteral("支票打印(一)"), 240, 240);
    // Two of the strip's buttons are named here. Command4 and Command5, which secondChequeForm
    // moves, get their names from the builder.
    b.searchStrip({.boxLeft = 2280, .boxTop = 840, .boxWidth = 2235, .boxHeight = 315, .top = 600, .height = 375,
                   .initials = "Command6", .initialsLeft = 4680, .initialsWidth = 1095, .nameLeft = 5880,
                   .resetLeft = 6840, .pick = "Command2", .pickLeft = 7800, .width = 855,
                   .prompt = "请输入收款人公司名称", .promptName = "Label15", .promptTop = 960});
    // Starts without text; the orientation table in firstChequeForm refers to this label by name.
    b.namedLabel(QStringLiteral("Label40"), QString(), 9000, 720);
    b.add("DataGrid1", K::Grid, 120, 1320, 5295, 1455);
    b.namedLabel(QStringLiteral("Label14"), QStringLiteral("请输入支票号码"), 5520, 1560, true);
    b.add("Text21", K::Box, 6960, 1440, 1815, 315);
    b.add("DTPicker1", K::DatePicker, 8880, 1440, 1335, 315);
    b.add("Command1", K::Button, 10320, 1440, 1335, 375, QStringLiteral("确定日期(&Q)"));
    b.namedLabel(QStringLiteral("Label11"), QStringLiteral("请输入小写金额"), 5520, 2280, true);
    b.add("Text8", K::Box, 7080, 2160, 1335, 315);
    b.namedLabel(QStringLiteral("Label12"), QStringLiteral("请输入用途"), 8520, 2280, true);
    // The purpose is typed here and copied to Text20 on the main part and, while the stub option
    // is on, to Text27 on the stub.
    b.add("Text19", K::Box, 9480, 2160, 1695, 315);
    b.add("Command3", K::Button, 11280, 2160, 375, 315, QStringLiteral("…"));

    // The cheque picture: main part on the right.
    b.add("Label36", K::Label, 4200, 2895, 1140, 480, QStringLiteral("出票日期(大写)"));
    // The main part takes the date in capitals. The same date goes in figures to Text38, Text39
    // and Text40 on the stub, so both sets of boxes are named in d.date.
    b.fields({}, {{.box = "Text33", .left = 5400, .top = 3000, .width = 840, .unit = "年", .unitName = "Label37"},
                  {.box = "Text34", .left = 6480, .top = 3000, .width = 600, .unit = "月", .unitName = "Label38"},
                  {.box = "Text35", .left = 7320, .top = 3000, .width = 600, .unit = "日", .unitName = "Label39"}});
    // Text28 and Text37 are set to K::Box, while the other four take the default kind of fields().
    // secondChequeForm later makes Text28 read-only.
    b.fields({}, {{.box = "Text3", .left = 9240, .top = 2880, .width = 3000, .caption = "付款行名称", .captionLeft = 8280,
                   .captionName = "Label17"},
                  {.box = "Text25", .left = 4800, .top = 3360, .width = 3240, .caption = "收款人", .captionLeft = 4200,
                   .captionName = "Label16"},
                  {.box = "Text22", .left = 9240, .top = 3360, .width = 3000, .caption = "出票人帐号", .captionLeft = 8280,
                   .captionName = "Label18"},
                  {.box = "Text28", .left = 4800, .top = 3915, .width = 4560, .caption = "人民币", .captionLeft = 4200,
                   .captionName = "Label21", .kind = K::Box},
                  {.box = "Text20", .left = 4680, .top = 4560, .width = 3240, .caption = "用途", .captionLeft = 4200,
                   .captionName = "Label31"},
                  {.box = "Text37", .left = 8520, .top = 4560, .width = 3240, .caption = "密码", .captionLeft = 8040,
                   .captionName = "Label41", .kind = K::Box}});

    // The stub part on the left.
    b.namedLabel(QStringLiteral("Label32"), QStringLiteral("出票日期"), 240, 4035);
    b.add("Text38", K::ReadOnlyBox, 1125, 4005, 795, 285);
    b.namedLabel(QStringLiteral("Label33"), QStringLiteral("年"), 1980, 4035);
    b.add("Text39", K::ReadOnlyBox, 2280, 4005, 495, 285);
    b.namedLabel(QStringLiteral("Label34"), QStringLiteral("月"), 2790, 4035);
    b.add("Text40", K::ReadOnlyBox, 3000, 4005, 495, 285);
    b.namedLabel(QStringLiteral("Label35"), QStringLiteral("日"), 3510, 4035);
    b.fields({}, {{.box = "Text5", .left = 960, .top = 4320, .width = 2880, .caption = "收款人", .captionLeft = 240,
                   .captionName = "Label26", .height = 255, .kind = K::Box}});
    // Second line of the stub payee, 240 twips under Text5. It starts hidden because
    // splitStubPayee shows it just for names that do not fit on the first line.
    b.add("Text106", K::Box, 960, 4560, 2880, 255).hidden = true;
    b.fields({}, {{.box = "Text29", .left = 960, .top = 4800, .width = 2880, .caption = "金 额", .captionLeft = 240,
                   .captionName = "Label25"},
                  {.box = "Text27", .left = 960, .top = 5160, .width = 2880, .caption = "用 途", .captionLeft = 240,
                   .captionName = "Label29"}});

    b.add("DataGrid2", K::Grid, 360, 6360, 5295, 1095);
    b.add("Command9", K::Button, 8640, 5880, 1215, 495, QStringLiteral("打印(&P)"));
    b.add("Command7", K::Button, 10080, 5880, 1215, 495, QStringLiteral("退出(&X)"));
    b.add("Command11", K::Button, 8640, 6480, 2655, 495, QStringLiteral("打印(不打印日期)"));
    b.add("Command12", K::Button, 8880, 7080, 2175, 495, QStringLiteral("选择打印机"));
    // The digit boxes under their place headings, 千万 on the left to 分 on the right.
    b.digitBoxes({.boxes = DigitBoxes, .left = 9480, .captionLeft = 45, .captionTop = 3810, .boxTop = 4080,
                  .typed = 0, .captionName = [](int k, const QString&) { return QStringLiteral("Label%1").arg(k + 1); }});
    // Working values that tables fill and read by name. Text23, Text41 and Text30 hold the payer
    // for the history, Text2 and Text4 feed the payer option, Text101 keeps the full payee name
    // for the stub, and Text24 and Text26 hold the payee's account and bank. Removing one breaks
    // the party, option or history entry that names it.
    b.hiddenBoxes({"Text7", "Text23", "Text41", "Text30", "Text2", "Text4", "Text101", "Text24", "Text26"});
}

// Puts down captions and the edit buttons; the offset boxes come from settingsRows, the choice
// buttons from d.options and d.orientation. Those buttons stand at 4680, 5280 and 5880, 30 twips
// above their captions at 4710, 5310 and 5910, so a caption and its buttons have to be moved
// together.
void settingsTab(FormBuilder& b)
{
    b.namedLabel(QStringLiteral("Label50"), QStringLiteral("主\n联"), 240, 2400, false, Settings);
    b.settingsHeads({.left = 600, .xLeft = 2400, .yLeft = 3240, .top = 960, .names = {"Label53", "Label55", "Label54"}});
    b.namedLabel(QStringLiteral("Label51"), QStringLiteral("副\n联"), 3960, 2400, false, Settings);
    b.settingsHeads({.left = 4320, .xLeft = 5520, .yLeft = 6240, .top = 960, .names = {"Label57", "Label59", "Label58"}});
    // The edit button keeps the name the builder gives it, and d.editMode in firstChequeForm has
    // to match that name.
    b.editButtons({.save = "Command8", .editLeft = 7440, .editTop = 1920, .saveLeft = 7440, .saveTop = 3000});
    // The option captions and the note keep the tab's own colour.
    b.add("Label13", K::Label, 600, 4710, 0, 0, QStringLiteral("是否打印付款行名称与帐号:"), Settings);
    b.add("Label60", K::Label, 600, 5310, 0, 0, QStringLiteral("是否打印副联"), Settings);
    b.add("Label30", K::Label, 600, 5910, 0, 0, QStringLiteral("打印方向"), Settings);
    b.add("Label61", K::Label, 600, 6720, 0, 0, QStringLiteral("数字减小为左或上，反之为右或下(数值可为负,单位为毫米)"),
          Settings);
}

// Settings rows: main part at the left (boxes at 2280 and 3120), stub part at the right
// (5400 and 6120), 360 twips apart from 1320.
std::vector<SettingsRowDef> settingsRows()
{
    using Row = SettingsRow;
    // A row is caption, X key, Y key. An empty key means that the offset is shared: 日期月 has its
    // own X in text75 but follows 日期年 in height, because the print rows of Text33 to Text35 use
    // text74 for Y. Nine rows of 360 twips from 1320 put the last at 4200, clear of the option
    // captions from 4710 down.
    const std::vector<Row> main = {{"日期年", "text73", "text74"}, {"日期月", "text75", ""},  {"日期日", "text76", ""},
                        {"收款人", "text77", "text78"}, {"付款人名称", "text79", "text80"},
                        {"出票人账号", "text81", "text82"}, {"人民币大写", "text83", "text84"},
                        {"人民币小写", "text85", "text86"}, {"用途", "text87", "text88"}};
    // The last two rows do not concern the stub: 整体 moves the whole print through setPage, and 密码
    // moves Text37 on the main part.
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
    // Pairs of key number and millimetre box number. One cannot be computed from the other: 73
    // goes with 42 but 74 with 46, and 90 with 62 but 91 with 60.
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
    // The save order differs from the load order but has to name the same 33 keys: two here, 28
    // from the loop and three after it. The loop from 73 to 100 also covers text99 and text100,
    // the two options, so they need no line of their own.
    f.saveOrder = {key(1), key(31)};
    for (int k = 73; k <= 100; ++k)
        f.saveOrder << key(k);
    f.saveOrder << key(32) << key(104) << key(105);
    return f;
}

// Box names here must exist on the entry tab, and the keys must be loaded by layoutFile. The long
// name ends at 9846 + 7200 = 17046, which leaves 54 of the page's 17100 twips. The digit row
// starts at 10046 and steps by 220, so its tenth digit stands at 12026.
PrintLayout printLayout()
{
    PrintLayout p;
    // 17100 twips wide: a name of 40 characters (7200 twips at 9 pt) from the column at 9846
    // prints whole.
    setPage(p, 17100, 5000, key(1), key(31), key(32));
    // Repeats the value of StubOption as a C string for the row table. Change both together, or
    // the stub rows would depend on an option that the settings tab does not set.
    const char* stub = "text100";
    // Rows that belong together share keys, so one setting moves them as a group. Text5 and
    // Text106 both use text93 and text94 and stand 150 twips apart; at 6 pt, which is 120 twips,
    // the second line clears the first. The date flag marks the six rows that the print without
    // date leaves out.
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
    addDigitRow(p, DigitBoxes, 10046, 220, 1816, "text85", "text86", {});
    // The seven boxes named for 副联 are the rows that carry onlyWithOption above. A new stub row
    // needs both entries.
    p.parts = {{QStringLiteral("副联"), {"Text38", "Text39", "Text40", "Text5", "Text106", "Text29", "Text27"}},
               {QStringLiteral("主联")}};
    return p;
}

// Both buttons share one set of checks; the second drops the date check. An empty purpose is
// noticed in Text20 but sends the focus to Text19, since Text20 is a copy of what is typed there.
// The entry without date must stay last, because secondChequeForm removes it with pop_back.
std::vector<PrintButtonDef> printButtons()
{
    // The amount is checked in its capitals.
    const UsualChecks checks{.number = "Text21", .numberMessage = "请输入支票号码", .capitals = "Text28",
                             .purpose = "Text20", .purposeFocus = "Text19"};
    return {{QStringLiteral("Command9"), usualChecks(checks), false},
            {QStringLiteral("Command11"), usualChecks(checks.withoutDate()), true}};
}

// The lines of the cheque picture; the second form's stub stands lower by stubShift.
void pictureLines(FormBuilder& b, int stubShift)
{
    // The shift concerns the stub alone: its bottom lies at 5520 with 0 and at 5640 with 120,
    // while the main part ends at 5040 either way.
    const int stubBottom = 5520 + stubShift;
    b.hline(2820, 120, 12480);          // top edge
    b.vline(120, 2820, stubBottom);     // stub left
    b.hline(stubBottom, 120, 4080);
    b.vline(4080, 2820, stubBottom);    // between stub and main part
    b.hline(5040, 4080, 12480);         // main part bottom
    b.vline(12480, 2820, 5040);
    b.hline(3720, 4080, 12480);         // above the amount row
    b.hline(4440, 4080, 12480);         // under the amount row
    b.vline(9360, 3720, 4440);          // digit box block
}

// The stub shows at most ten characters of the payee on its first line and the rest on a
// second line, shown only while it is in use.
void splitStubPayee(VoucherForm& form)
{
    // Text5 must hold the full name at this point. After a split it holds just the first line, so
    // another call without a refill would take that for a short name and empty Text106. The full
    // name comes back from Text101 through the stub option. A name of 14 characters leaves ten in
    // Text5 and four in Text106.
    const SplitName split = SplitLongName(form.text(QStringLiteral("Text5")), StubPayeeLength);
    QWidget* second = form.widget(QStringLiteral("Text106"));
    if (split.isLong) {
        form.setText(QStringLiteral("Text106"), split.line2);
        form.setText(QStringLiteral("Text5"), split.line1);
        second->show();
    } else {
        // Needed for short and empty names: Text106 has its own print row, so a rest left from the
        // previous payee would be printed with the new one.
        form.setText(QStringLiteral("Text106"), QString());
        second->hide();
    }
}

} // namespace

FormDefinition firstChequeForm()
{
    FormDefinition d = newForm({.name = "zpdy", .caption = "支票打印(一)", .settingsTab = "支票打印(一)设置"});
    FormBuilder b(d);
    entryTab(b);
    settingsTab(b);
    pictureLines(b, 0);

    d.layoutFile = layoutFile();
    d.settingsRows = settingsRows();
    // An entry holds the key, the two buttons with their places, what yes copies and what no
    // writes. For the stub, yes copies just the payee; amount and purpose arrive through
    // sideOutputs and copies tied to the same key. Text106 is missing from the no list because
    // splitStubPayee then finds Text5 empty, clears the second line and hides it.
    d.options = {
        {PayerOption, {QStringLiteral("Option1"), QStringLiteral("Option2"), QStringLiteral("是"), QStringLiteral("否"), 3480, 4440, 4680},
         {{QStringLiteral("Text3"), QStringLiteral("Text2")}, {QStringLiteral("Text22"), QStringLiteral("Text4")}},
         {{QStringLiteral("Text3"), QStringLiteral(" ")}, {QStringLiteral("Text22"), QStringLiteral(" ")}}},
        {StubOption, {QStringLiteral("Option3"), QStringLiteral("Option4"), QStringLiteral("是"), QStringLiteral("否"), 3480, 4440, 5280},
         {{QStringLiteral("Text5"), QStringLiteral("Text101")}},
         {{QStringLiteral("Text5"), {}}, {QStringLiteral("Text38"), {}}, {QStringLiteral("Text39"), {}},
          {QStringLiteral("Text40"), {}}, {QStringLiteral("Text29"), {}}, {QStringLiteral("Text27"), {}}}},
    };
    // text32 has to be the key that setPage receives and that layoutFile marks as Orientation.
    d.orientation = OrientationDef{QStringLiteral("text32"),
                                   {QStringLiteral("Option5"), QStringLiteral("Option6"), QStringLiteral("横向"),
                                    QStringLiteral("纵向"), 3480, 4440, 5880},
                                   QStringLiteral("Label40")};

    d.print = printLayout();
    d.print.secretBoxes = {QStringLiteral("Text37")};   // the payment password
    d.printButtons = printButtons();
    // The order is fixed: type, number, amount, purpose, then name, account and bank of the payer
    // and of the payee. The payer comes from hidden boxes, since Text22 is blanked when the payer
    // option is off.
    d.history = {QStringLiteral("支票"), QStringLiteral("Text21"), QStringLiteral("Text8"), QStringLiteral("Text20"),
                 QStringLiteral("Text23"), QStringLiteral("Text41"), QStringLiteral("Text30"),
                 QStringLiteral("Text25"), QStringLiteral("Text24"), QStringLiteral("Text26")};

    d.amount.digitRows = {DigitBoxes};
    d.amount.sideOutputs = {{QStringLiteral("Text29"), AmountSideOutput::Format::Currency, StubOption}};
    d.date.numericBoxes = {"Text38", "Text39", "Text40"};
    d.date.capitalBoxes = {"Text33", "Text34", "Text35"};
    d.date.monthTable = MonthTable::Cheque;
    d.search.focusAfterFound = QStringLiteral("Text21");
    d.search.focusAfterNo = QStringLiteral("Command7");
    // Some columns go into two boxes on purpose. Text25 shows the payee on the main part while
    // Text101 keeps the whole name for the stub, where Text5 may be cut to ten characters.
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
    // The stub on the left of the picture, 副联 as the settings tab calls it; a long payee's
    // second line shows under the payee box without a caption.
    d.entryParts = {{QStringLiteral("副联"), 120, 2820, 4080, 6000}};
    d.control(QStringLiteral("Text106"))->messageName = QStringLiteral("副联收款人第二行");
    return d;
}

FormDefinition secondChequeForm()
{
    // Whatever is not changed below, such as print rows, keys and options, is the same for both
    // forms. wexo2.ini therefore uses the same 33 keys as wexo.ini.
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
    // Takes out the entry of the control just removed, which relies on its being the last one in
    // printButtons.
    d.printButtons.pop_back();
    // Must follow the removal, otherwise two controls would be called Command11 and a lookup by
    // name could not tell them apart. From here on the name means the printer choice, also in the
    // table of places below.
    d.control(QStringLiteral("Command12"))->name = QStringLiteral("Command11");
    d.pickLists.printerButton = QStringLiteral("Command11");

    // The stub's boxes stand 120 twips lower than on the first form, for example Text38 at 4125
    // instead of 4005. Three places must agree on that distance: these tops, the amount added to
    // the labels, and the shift given to pictureLines.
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
    // The copied lines have to go first, or the stub would show two bottom edges, at 5520 and at
    // 5640.
    d.lines.clear();
    FormBuilder b(d);
    pictureLines(b, 120);
    return d;
}


} // namespace wexo

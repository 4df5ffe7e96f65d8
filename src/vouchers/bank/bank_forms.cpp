/*
 * Builds the form definitions of two bank vouchers, an application with a settings tab and a wire
 * transfer in a single window. Each public function places the controls, has typedDateForm fill in
 * what the two forms share, then adds its own print layout, checks, marks and pick lists. Control
 * names hold it together: a box placed by an entry function is named again in the parties, the
 * copies, the history record and the print rows, so renaming one means following it through all of
 * these. Screen and page positions are separate sets of numbers; moving a box on the form leaves
 * the printed page as it was.
 */
#include "vouchers/bank/bank_forms.h"

#include "voucher/definition_parts.h"


namespace wexo {
namespace {

using namespace parts;
using K = ControlKind;
constexpr auto Entry = FormTab::Entry;
constexpr auto Settings = FormTab::Settings;

// The digit boxes from the 亿 box to the 分 box.
const QStringList DigitBoxes = {"Text29", "Text18", "Text17", "Text16", "Text15", "Text14",
                                "Text13", "Text12", "Text11", "Text10", "Text9"};

// The two party blocks side by side from `top`: name, account and bank rows of three boxes.
struct PartyCaptions {
    // The side captions are written one character to a line, so that they stand upright beside the
    // three rows of their block.
    const char* leftSide;
    const char* rightSide;
    // The bank captions differ by form and side (汇出行名称 against 汇入行名称 on the wire transfer); the
    // name and account captions are fixed in partyRows.
    const char* leftBank;
    const char* rightBank;
};
// Rows stand 360 apart and the boxes are 375 high, so neighbours overlap by 15 and share a border.
// With top 4320 the boxes start at 4320, 4680 and 5040, and the last ends at 5415, just above the
// frame line at 5460. A new top has to keep that fit with the lines of its form.
void partyRows(FormBuilder& p, int top, const PartyCaptions& c)
{
    p.label(QString::fromUtf8(c.leftSide), 840, top + 60);
    p.label(QString::fromUtf8(c.rightSide), 5280, top + 60);
    // First index the side, second the row: name, account, bank. typedDateForm ties the same six
    // names to record columns and to the history record, so a swap here would put a value beside
    // the wrong caption. The boxes are read-only because their text comes from the own account and
    // the customer.
    const char* boxes[2][3] = {{"Text3", "Text22", "Text30"}, {"Text25", "Text2", "Text23"}};
    for (int side = 0; side < 2; ++side) {
        // Built anew for each side, since the third caption depends on it.
        const char* captions[] = {"全  称", "帐号或地址", side ? c.rightBank : c.leftBank};
        for (int row = 0; row < 3; ++row) {
            p.label(QString::fromUtf8(captions[row]), side ? 5520 : 1200, top + 360 * row + 60);
            p.add(boxes[side][row], K::ReadOnlyBox, side ? 6570 : 2250, top + 360 * row, 2930, 375);
        }
    }
}

// The eleven digit boxes under their places, from the 亿 box at `left`; only the 亿 box takes
// typing.
void digitBoxes(FormBuilder& p, int left, int top)
{
    // The place captions go 225 above the boxes. The application passes top 5745, which puts them
    // at 5520, level with the box for the amount in capitals, and ends the boxes at 6015, above
    // the frame line at 6060.
    p.digitBoxes({.boxes = DigitBoxes, .left = left, .captionTop = top - 225, .boxTop = top, .boxWidth = 255,
                  .boxHeight = 270});
}

// What both bank forms share: the typed date and its confirmation, the amount with eleven
// places, the parties (applicant or payer: the first own account; payee: the customer), the
// purpose copy and the Enter chain up to the print button.
void typedDateForm(FormDefinition& d, const QString& initialsButton)
{
    // The date is typed and confirmed here, so no picker is named. Both lists below run year,
    // month, day: Text32, Text36 and Text37 take the typing, while Text33 to Text35 are the
    // read-only boxes that the print layouts use.
    d.date.picker.clear();
    d.date.typedBoxes = {"Text32", "Text36", "Text37"};
    d.date.numericBoxes = {"Text33", "Text34", "Text35"};
    // The number of places has to equal the number of names in DigitBoxes, 亿 down to 分, so the
    // largest amount that fits is 999999999.99. For 1234.56 the 1 belongs in the 千 box, Text14,
    // and the 6 in the 分 box, Text9.
    d.amount.places = ElevenPlaces;
    d.amount.digitRows = {DigitBoxes};
    // A parameter because the forms name this button differently: Command8 on the application,
    // Command9 on the wire transfer.
    d.search.initialsButton = initialsButton;
    d.search.focusAfterNo = QStringLiteral("Command7");
    d.lists.ownGrid.clear();   // the first own account always pays
    const struct {
        const char* box;
        PartySide side;
        const char* column;
    } parties[] = {{"Text3", PartySide::Own, "gsmc"},      {"Text22", PartySide::Own, "zhh"},
                   {"Text30", PartySide::Own, "khh"},      {"Text25", PartySide::Customer, "gsmc"},
                   {"Text2", PartySide::Customer, "zhh"},  {"Text23", PartySide::Customer, "khh"}};
    // Appends to the list, so a second call on the same definition would enter the six party boxes
    // twice.
    for (const auto& p : parties)
        d.parties.push_back({QString::fromLatin1(p.box), p.side, QString::fromLatin1(p.column)});
    d.partyFillSteps = {step::fill()};
    // The purpose is typed in Text19 and copied to the read-only Text20 on the voucher picture.
    // The page and the history record take Text20, so without this copy both would lack the
    // purpose.
    d.copies = {{QStringLiteral("Text19"), QStringLiteral("Text20"), {}}};
    // Each pair leads from the box where Enter is pressed to the control that comes next. Command1
    // (confirm date) and Command3 (print) have the same duty in both forms, which is what lets
    // them share the chain. From the number box Enter goes straight to the confirm button, past
    // the three date boxes.
    d.enterChain = {{QStringLiteral("Text43"), initialsButton},
                    {QStringLiteral("Text39"), QStringLiteral("Command1")},
                    {QStringLiteral("Text8"), QStringLiteral("Text19")},
                    {QStringLiteral("Text19"), QStringLiteral("Command3")}};
    d.activation.ownAccounts = ListRefresh::AllRows;
    d.activation.customers = ListRefresh::AllRows;
    // The payer boxes are those filled from the own account, the payee boxes those filled from the
    // customer. The voucher type and the amount box are left to the form's own function, because
    // the amount is kept in a different hidden box on each.
    d.history.payerName = QStringLiteral("Text3");
    d.history.payerAccount = QStringLiteral("Text22");
    d.history.payerBank = QStringLiteral("Text30");
    d.history.payeeName = QStringLiteral("Text25");
    d.history.payeeAccount = QStringLiteral("Text2");
    d.history.payeeBank = QStringLiteral("Text23");
    d.history.numberBox = QStringLiteral("Text39");
    d.history.purposeBox = QStringLiteral("Text20");
    d.exit.buttons = {QStringLiteral("Command7")};
}

// The checks of a print: the usual ones, the typed date a real calendar date too.
std::vector<PrintCheckDef> printChecks(const QString& numberMessage, const QString& dateName, const QString& purposeBox)
{
    // The purpose check reads the box passed in, but a refusal sends the focus to Text19, since
    // Text20 is read-only and can't be mended by typing. The date name opens the calendar message:
    // 申请日期 gives “申请日期不是有效的日期，…”.
    return usualChecks({.number = QStringLiteral("Text39"), .numberMessage = numberMessage,
                        .calendarMessage = dateName + QStringLiteral("不是有效的日期，请重新输入年月日并按“确定日期”确认"),
                        .purpose = purposeBox, .purposeFocus = QStringLiteral("Text19")});
}

// ---- 农行申请书 ----

void applicationEntry(FormDefinition& d, FormBuilder& p)
{
    p.heading(QStringLiteral("Label1"), QStringLiteral("农行申请书"), 240, 360);
    // Each button starts 15 before the end of its left neighbour, so the strip shows no gaps: the
    // box ends at 2280 + 2295 = 4575 and the initials button starts at 4560, which ends at 5895
    // with the name button at 5880. Changing one width means shifting all that follows.
    p.searchStrip({.boxLeft = 2280, .boxTop = 840, .boxWidth = 2295, .boxHeight = 375, .top = 720, .height = 495,
                   .initialsLeft = 4560, .initialsWidth = 1335, .nameLeft = 5880, .resetLeft = 6840,
                   .pick = "Command2", .pickLeft = 7800, .width = 975, .prompt = "请输入收件人公司名称", .promptTop = 960});
    // The typed boxes and buttons take a larger font; the initials button keeps the form's.
    const double typed = 10.5;
    // The controls are looked up by name, so this has to come after the strip that places them.
    for (const char* name : {"Text43", "Command5", "Command4", "Command2"})
        d.control(QString::fromLatin1(name))->fontSize = typed;
    p.add("DataGrid1", K::Grid, 120, 1320, 5415, 1455);
    // label and add hand back the control just placed, so a font setting chained to the call
    // touches that control alone.
    p.label(QStringLiteral("请输入申请书号码"), 5760, 1440).bold = true;
    p.add("Text39", K::Box, 7440, 1320, 2175, 375).fontSize = typed;
    p.add("Text32", K::Box, 5760, 1800, 735, 375).fontSize = typed;
    p.label(QStringLiteral("年"), 6600, 1920);
    p.add("Text36", K::Box, 6840, 1800, 375, 375).fontSize = typed;
    p.label(QStringLiteral("月"), 7320, 1920);
    p.add("Text37", K::Box, 7560, 1800, 495, 375).fontSize = typed;
    p.label(QStringLiteral("日"), 8160, 1920);
    p.add("Command1", K::Button, 8400, 1800, 1335, 375, QStringLiteral("确定日期(&Q)")).fontSize = typed;
    p.label(QStringLiteral("请输入金额"), 5640, 2400).bold = true;
    p.add("Text8", K::Box, 6720, 2280, 1335, 375).fontSize = typed;
    p.label(QStringLiteral("请输入用途"), 8160, 2400).bold = true;
    p.add("Text19", K::Box, 9240, 2280, 1335, 375).fontSize = typed;
    p.add("Command6", K::Button, 10560, 2280, 495, 375, QStringLiteral("…"));

    // The application as it prints.
    p.label(QStringLiteral("中国农业银行"), 3240, 2880).fontSize = 14.25;
    p.label(QStringLiteral("结算业务申请书"), 5280, 2880).fontSize = 12;
    p.label(QStringLiteral("申请日期"), 360, 3360);
    p.add("Text33", K::ReadOnlyBox, 1320, 3315, 855, 270);
    p.label(QStringLiteral("年"), 2220, 3360);
    p.add("Text34", K::ReadOnlyBox, 2640, 3315, 615, 270);
    p.label(QStringLiteral("月"), 3300, 3360);
    p.add("Text35", K::ReadOnlyBox, 3600, 3315, 615, 270);
    p.label(QStringLiteral("日"), 4260, 3360);
    p.label(QStringLiteral("业务类型"), 960, 3720);
    // The layout prints no check box itself. d.checkSets ties each one to a hidden box, and the
    // text of that box is what goes on the page.
    p.add("Check3", K::CheckBox, 1800, 3720, 855, 255, QStringLiteral("电汇"));
    p.add("Check4", K::CheckBox, 2880, 3720, 855, 255, QStringLiteral("信汇"));
    p.add("Check5", K::CheckBox, 3840, 3720, 735, 255, QStringLiteral("汇票"));
    p.add("Check6", K::CheckBox, 4680, 3720, 735, 255, QStringLiteral("本票"));
    p.add("Check7", K::CheckBox, 1800, 4020, 855, 255, QStringLiteral("其它"));
    p.label(QStringLiteral("汇款方式"), 6720, 3840);
    p.add("Check1", K::CheckBox, 7680, 3840, 735, 255, QStringLiteral("普通"));
    p.add("Check2", K::CheckBox, 8520, 3840, 735, 255, QStringLiteral("加急"));
    p.label(QStringLiteral("客\n户\n填\n写"), 180, 4500);
    partyRows(p, 4320, {"申\n请\n人", "收\n款\n人", "开户行名称", "开户行名称"});
    p.label(QStringLiteral("金额(大写)人民币"), 840, 5580);
    p.add("Text28", K::ReadOnlyBox, 2520, 5520, 4215, 375);
    digitBoxes(p, 6840, 5745);
    p.label(QStringLiteral("付出行签章"), 960, 6120);
    p.label(QStringLiteral("支付密码"), 5040, 6240);
    p.add("Text42", K::Box, 6360, 6120, 3015, 375);
    p.label(QStringLiteral("附加信息及用途"), 4800, 6720);
    p.add("Text20", K::ReadOnlyBox, 6120, 6600, 3375, 375);
    p.add("Command3", K::Button, 9960, 4320, 1215, 495, QStringLiteral("打印(&P)")).fontSize = typed;
    p.add("Command7", K::Button, 9960, 5280, 1215, 495, QStringLiteral("退出(&X)")).fontSize = typed;
    p.add("Command11", K::Button, 9960, 6120, 1215, 495, QStringLiteral("选择打印机"));
    // Text41 holds the amount for the history record; Text4, Text5, Text6, Text21, Text24, Text26
    // and Text27 hold the marks of the check boxes. They have to exist although the user doesn't
    // see them: the print takes its text from boxes by name, and a name that is no box reads as
    // empty.
    addHiddenBoxes(d, {"Text7", "Text41", "Text4", "Text5", "Text6", "Text21", "Text24", "Text26", "Text27"});

    // The frame: date row, type row, the two party blocks, amount, password and purpose.
    d.lines = {{120, 3240, 9720, 3240}, {120, 7080, 9720, 7080}, {120, 3240, 120, 7080}, {9720, 3240, 9720, 7080},
               {120, 3660, 9720, 3660}, {120, 4300, 9720, 4300}, {600, 4300, 600, 5460}, {5220, 4300, 5220, 5460},
               {120, 5460, 9720, 5460}, {120, 6060, 9720, 6060}, {4680, 6060, 4680, 7080}, {4680, 6540, 9720, 6540}};
}

// Lays out the settings tab and names the file that keeps its offsets. A box name such as text71
// has to agree in three places: the number in addOffsetKeys, the settings row that shows it, and
// the xKey or yKey in applicationPrint that uses it.
void applicationSettings(FormDefinition& d, FormBuilder& p)
{
    // The heads have to stand over the columns added below: 480 gives 2160 and 3000, 4320 gives
    // 6000 and 6840, the same positions that are passed to addSettingsColumn.
    for (const int left : {480, 4320})
        p.settingsHeads({.left = left, .xLeft = left + 1680, .yLeft = left + 2520, .top = 600});
    p.settingsNote(1920, 5400);
    p.editButtons({.edit = "Command9", .save = "Command10", .editLeft = 2040, .editTop = 6120, .saveLeft = 4320,
                   .saveTop = 6120, .width = 1215, .editCaption = "修改(&M)", .saveCaption = "保存(&S)"});

    LayoutFileDef& f = d.layoutFile;
    f.fileName = QStringLiteral("nhjsywsqs.ini");
    // The first number of a pair is the one in the box name, so 71 stands for text71. All 29 boxes
    // of the two columns have a pair here; a new settings row needs one as well.
    addOffsetKeys(f, {{71, 44}, {72, 45}, {73, 46}, {74, 47}, {75, 48}, {76, 49}, {79, 50}, {80, 51}, {81, 52}, {82, 53},
                      {83, 54}, {84, 55}, {85, 56}, {86, 57}, {87, 58}, {88, 59}, {89, 60}, {90, 61}, {91, 62}, {92, 63},
                      {93, 64}, {94, 65}, {95, 66}, {96, 67}, {97, 68}, {98, 69}, {99, 70}, {1, 77}, {31, 78}});
    // Caption, x box, y box. An empty name means that the field has no box of its own for that
    // direction and shares one: the month has its own x in text73 but prints with the y of the
    // year, text72. The captions also serve as the field names in print messages.
    const std::vector<SettingsRow> left = {
        {"日期年", "text71", "text72"}, {"日期月", "text73", ""},        {"日期日", "text74", ""},
        {"业务类型电汇", "text75", "text76"}, {"信汇", "text79", ""},    {"汇票", "text80", ""},
        {"本票", "text81", ""},          {"其他", "text82", "text83"},   {"汇款方式普通", "text84", "text85"},
        {"汇款方式加急", "text86", ""}};
    // The payee has a box for x only. Its three rows share text88, text89 and text90 with the
    // applicant, so changing text88 moves both names up or down. The last row shifts the whole
    // page through the two keys given to setPage.
    const std::vector<SettingsRow> right = {
        {"申请人全称", "text87", "text88"}, {"账号", "", "text89"},        {"开户行名称", "", "text90"},
        {"收款人全称", "text91", ""},       {"人民币大写", "text92", "text93"}, {"人民币小写", "text94", "text95"},
        {"支付密码", "text96", "text97"},   {"用途", "text98", "text99"},  {"整体", "text1", "text31"}};
    addSettingsColumn(d.settingsRows, left, 480, 2160, 3000, 1020, 420);
    addSettingsColumn(d.settingsRows, right, 4320, 6000, 6840, 1020, 420);
}

// Gives each printed box a base position and the settings keys that shift it. Fields that share a
// key move together: text72 moves year, month and day vertically, and text87 moves the applicant's
// name, account and bank sideways.
PrintLayout applicationPrint()
{
    PrintLayout p;
    setPage(p, 15000, 9000, key(1), key(31));
    addPrintRows(p, {
        {.box = "Text33", .x = 2136, .y = 640, .xKey = "text71", .yKey = "text72", .date = true},
        {.box = "Text34", .x = 2982, .y = 640, .xKey = "text73", .yKey = "text72", .date = true},
        {.box = "Text35", .x = 3828, .y = 640, .xKey = "text74", .yKey = "text72", .date = true},
        {.box = "Text4", .x = 2136, .y = 992, .xKey = "text75", .yKey = "text76"},
        {.box = "Text5", .x = 2778, .y = 992, .xKey = "text79", .yKey = "text76"},
        {.box = "Text6", .x = 4586, .y = 992, .xKey = "text80", .yKey = "text76"},
        {.box = "Text21", .x = 6336, .y = 992, .xKey = "text81", .yKey = "text76"},
        {.box = "Text24", .x = 2116, .y = 1283, .xKey = "text82", .yKey = "text83"},
        {.box = "Text26", .x = 8670, .y = 1050, .xKey = "text84", .yKey = "text85"},
        {.box = "Text27", .x = 9603, .y = 1050, .xKey = "text86", .yKey = "text85"},
        {.box = "Text3", .x = 2595, .y = 1458, .xKey = "text87", .yKey = "text88"},
        {.box = "Text22", .x = 2595, .y = 1808, .xKey = "text87", .yKey = "text89"},
        {.box = "Text30", .x = 2595, .y = 2158, .xKey = "text87", .yKey = "text90"},
        {.box = "Text28", .x = 2815, .y = 2625, .xKey = "text92", .yKey = "text93"},
        {.box = "Text25", .x = 7320, .y = 1458, .xKey = "text91", .yKey = "text88"},
        {.box = "Text2", .x = 7320, .y = 1808, .xKey = "text91", .yKey = "text89"},
        {.box = "Text23", .x = 7320, .y = 2158, .xKey = "text91", .yKey = "text90"},
        {.box = "Text42", .x = 6933, .y = 3206, .xKey = "text96", .yKey = "text97"},
        {.box = "Text20", .x = 6933, .y = 3678, .xKey = "text98", .yKey = "text99"},
    });
    // Eleven digits from 7850, 220 apart, the last at 7850 + 10 * 220 = 10050. One pair of keys
    // serves them all, so the row moves as a whole and its spacing stays fixed.
    addDigitRow(p, DigitBoxes, 7850, 220, 2800, "text94", "text95", {});
    return p;
}


// ---- 建行电汇 ----

// One window: the entries at the top, the voucher picture below, the buttons at its right.
void wireEntry(FormDefinition& d, FormBuilder& p)
{
    p.heading(QStringLiteral("Label23"), QStringLiteral("建行电汇凭证"), 240, 120);
    p.label(QStringLiteral("请输入收款人公司名称"), 240, 690).bold = true;
    p.add("Text43", K::Box, 2280, 630, 2235, 315);
    // Button names don't carry the same duty across the two forms. Here Command9 searches by
    // initials, Command6 picks a customer, Command8 picks a purpose and Command10 picks the
    // printer; on the application they edit the settings, pick a purpose, search by initials and
    // save the settings.
    p.add("Command9", K::Button, 4620, 600, 1095, 375, QStringLiteral("简称查找(&J)"));
    p.add("Command5", K::Button, 5820, 600, 855, 375, QStringLiteral("查找(&F)"));
    p.add("Command2", K::Button, 6780, 600, 1095, 375, QStringLiteral("点此选择"));
    p.add("Command4", K::Button, 7980, 600, 855, 375, QStringLiteral("刷新(&R)"));
    p.add("Command6", K::Button, 8940, 600, 855, 375, QStringLiteral("选择(&S)"));
    p.add("DataGrid1", K::Grid, 120, 1080, 5415, 1455);
    p.label(QStringLiteral("请输入凭证号码"), 5760, 1140).bold = true;
    p.add("Text39", K::Box, 7320, 1080, 1695, 315);
    p.add("Text32", K::Box, 5760, 1560, 735, 315);
    p.label(QStringLiteral("年"), 6540, 1605);
    p.add("Text36", K::Box, 6780, 1560, 375, 315);
    p.label(QStringLiteral("月"), 7200, 1605);
    p.add("Text37", K::Box, 7440, 1560, 495, 315);
    p.label(QStringLiteral("日"), 7980, 1605);
    p.add("Command1", K::Button, 8280, 1530, 1335, 375, QStringLiteral("确定日期(&Q)"));
    p.label(QStringLiteral("请输入金额"), 5760, 2085).bold = true;
    p.add("Text8", K::Box, 6840, 2040, 1335, 315);
    p.label(QStringLiteral("请输入用途"), 8280, 2085).bold = true;
    p.add("Text19", K::Box, 9240, 2040, 1335, 315);
    p.add("Command8", K::Button, 10620, 2040, 375, 315, QStringLiteral("…"));

    // The voucher as it prints.
    p.label(QStringLiteral("中国建设银行"), 3240, 2760).fontSize = 14.25;
    p.label(QStringLiteral("电汇凭证"), 5280, 2760).fontSize = 12;
    p.label(QStringLiteral("汇款方式"), 360, 3300);
    p.add("Check1", K::CheckBox, 1200, 3300, 735, 255, QStringLiteral("普通"));
    p.add("Check2", K::CheckBox, 2040, 3300, 735, 255, QStringLiteral("加急"));
    p.label(QStringLiteral("委托日期"), 5160, 3300);
    p.add("Text33", K::ReadOnlyBox, 6000, 3255, 855, 270);
    p.label(QStringLiteral("年"), 6900, 3300);
    p.add("Text34", K::ReadOnlyBox, 7200, 3255, 615, 270);
    p.label(QStringLiteral("月"), 7860, 3300);
    p.add("Text35", K::ReadOnlyBox, 8160, 3255, 615, 270);
    p.label(QStringLiteral("日"), 8820, 3300);
    // Rows at 3720, 4080 and 4440; the last box ends at 4815, above the frame line at 4860.
    partyRows(p, 3720, {"汇\n款\n人", "收\n款\n人", "汇出行名称", "汇入行名称"});
    p.label(QStringLiteral("金额 人民币(大写)"), 360, 4980);
    p.add("Text28", K::ReadOnlyBox, 2250, 4920, 4215, 375);
    digitBoxes(p, 6840, 5145);
    p.label(QStringLiteral("付出行签章"), 960, 5640);
    p.label(QStringLiteral("支付密码"), 5040, 5640);
    p.add("Text40", K::Box, 6360, 5520, 3015, 375);
    p.label(QStringLiteral("附加信息及用途"), 4800, 6120);
    p.add("Text20", K::ReadOnlyBox, 6120, 6000, 3375, 375);
    p.add("Command3", K::Button, 9960, 3720, 1215, 495, QStringLiteral("打印(&P)"));
    p.add("Command7", K::Button, 9960, 4680, 1215, 495, QStringLiteral("退出(&X)"));
    p.add("Command10", K::Button, 9960, 5520, 1215, 495, QStringLiteral("选择打印机"));
    // Text38 holds the amount for the history record, Text26 and Text27 the marks of 普通 and 加急.
    addHiddenBoxes(d, {"Text7", "Text38", "Text26", "Text27"});
    // Each line is x and y of its start, then x and y of its end; the first four are the outline.
    // The line at 5220 parts the payer from the payee, whose left boxes end at 2250 + 2930 = 5180,
    // and the one at 5940 parts the password from the purpose.
    d.lines = {{120, 3660, 9720, 3660}, {120, 6480, 9720, 6480}, {120, 3660, 120, 6480}, {9720, 3660, 9720, 6480},
               {600, 3660, 600, 4860}, {5220, 3660, 5220, 4860}, {120, 4860, 9720, 4860}, {120, 5460, 9720, 5460},
               {4680, 5460, 4680, 6480}, {4680, 5940, 9720, 5940}};
}

// Every field at its base position, moved only by the print-adjustment record; the digit
// boxes stand 291 and 292 twips apart by turns.
PrintLayout wirePrint()
{
    PrintLayout p;
    p.paperWidth = 15000;
    p.paperHeight = 9000;
    // A single copy whose shift comes from the print-adjustment record; the rows below carry no
    // xKey or yKey because this form has no settings tab.
    p.copies = {{.source = OffsetSource::PrintAdjustment, .roundY = true}};
    addPrintRows(p, {
        {.box = "Text26", .x = 730, .y = 933},   {.box = "Text27", .x = 2416, .y = 933},
        {.box = "Text33", .x = 4473, .y = 875, .date = true}, {.box = "Text34", .x = 5405, .y = 875, .date = true},
        {.box = "Text35", .x = 6047, .y = 875, .date = true},
        {.box = "Text3", .x = 1924, .y = 1283},  {.box = "Text22", .x = 1924, .y = 1749},
        {.box = "Text30", .x = 1924, .y = 2215}, {.box = "Text28", .x = 1924, .y = 2624},
        {.box = "Text25", .x = 6880, .y = 1283}, {.box = "Text2", .x = 6880, .y = 1749},
        {.box = "Text23", .x = 6880, .y = 2215},
    });
    // Left edge of the next digit. It runs 7346, 7637, 7929, 8220 and so on, and the eleventh
    // digit lands at 7346 + 5 * 583 = 10261. A single step of 291 would leave that digit 5 twips
    // too far left.
    double x = 7346;
    for (int k = 0; k < DigitBoxes.size(); ++k) {
        PrintFieldDef f;
        f.box = DigitBoxes[k];
        f.baseX = x;
        f.baseY = 2915;
        f.fontSize = 9;
        p.fields.push_back(f);
        x += k % 2 ? 292 : 291;
    }
    // Added before the caption loops, which name just the fields already in the list.
    addPrintRows(p, {{.box = "Text40", .x = 6646, .y = 3381}, {.box = "Text20", .x = 6705, .y = 4081}});
    // No settings row names the fields: messages name them by the captions beside them.
    const std::pair<const char*, const char*> captions[] = {
        {"Text26", "普通"}, {"Text27", "加急"}, {"Text33", "委托日期年"}, {"Text34", "委托日期月"}, {"Text35", "委托日期日"},
        {"Text3", "汇款人全称"}, {"Text22", "汇款人帐号或地址"}, {"Text30", "汇出行名称"}, {"Text28", "金额大写"},
        {"Text25", "收款人全称"}, {"Text2", "收款人帐号或地址"}, {"Text23", "汇入行名称"}, {"Text40", "支付密码"},
        {"Text20", "附加信息及用途"}};
    // Matches by box name, so the order of the captions is free. A field added to the layout needs
    // an entry here too, or messages about it would have no name to show.
    for (PrintFieldDef& f : p.fields)
        for (const auto& [box, caption] : captions)
            if (f.box == QLatin1String(box))
                f.caption = QString::fromUtf8(caption);
    // Runs second, when the digit boxes are the ones still without a caption. All eleven get the
    // same name, so a message about any of them points to the amount.
    for (PrintFieldDef& f : p.fields)
        if (f.caption.isEmpty() && DigitBoxes.contains(f.box))
            f.caption = QStringLiteral("金额");
    return p;
}
} // namespace

// Starts from newForm, which supplies the entry and settings tabs, and then fills both. The
// settings tab and applicationPrint belong together, since the offsets edited on the one shift the
// fields of the other.
FormDefinition agriculturalBankApplication()
{
    FormDefinition d = newForm({.name = "nhjsywsqs", .caption = "中国农业银行结算业务申请书", .entryTab = "申请书打印",
                                .settingsTab = "申请书打印设置", .tabWidth = 11400, .tabHeight = 7500});
    FormBuilder p(d);
    applicationEntry(d, p);
    applicationSettings(d, p);
    typedDateForm(d, QStringLiteral("Command8"));
    d.print = applicationPrint();
    // Set after d.print is assigned as a whole; the other way round the assignment would wipe it.
    d.print.secretBoxes = {QStringLiteral("Text42")};   // the payment password
    d.printButtons = {{QStringLiteral("Command3"),
                       printChecks(QStringLiteral("请输入申请书号码"), QStringLiteral("申请日期"), QStringLiteral("Text20"))}};
    d.history.voucherType = QStringLiteral("农行申请书");
    d.history.amountBox = QStringLiteral("Text41");
    // The same box as the history's amountBox above: the amount is put there and the record reads
    // it back, so the two names have to change together.
    d.amount.sideOutputs = {{QStringLiteral("Text41")}};

    // The marks: 普通/加急 a pair, the business type a group; the load ticks 普通 and 电汇.
    d.checkSets = {
        {true, {{"Check1", "Text26", "√", "√"}, {"Check2", "Text27", "√", ""}}},
        {false,
         {{"Check3", "Text4", "√", "√"}, {"Check4", "Text5", "√ ", ""}, {"Check5", "Text6", " √", ""},
          {"Check6", "Text21", "√ ", ""}, {"Check7", "Text24", "√ ", ""}}},
    };
    d.steps = {{FormEvent::Load, {step::fill(), step::tick("Check1"), step::tick("Check3")}}};
    d.search.initialsPrompt = QStringLiteral("请输入公司名称");
    // A found customer leads on to the number box, the next entry to make; the wire transfer goes
    // back to its search box instead.
    d.search.focusAfterFound = QStringLiteral("Text39");
    d.pickLists.customerButton = QStringLiteral("Command2");
    d.pickLists.purposeButton = QStringLiteral("Command6");
    // Both pick lists carry one tag, which differs from that of the wire transfer.
    d.pickLists.customerTag = d.pickLists.purposeTag = QStringLiteral("农行结算业务申请书");
    d.pickLists.printerButton = QStringLiteral("Command11");
    // These are the buttons that applicationSettings places on the settings tab; the names have to
    // match.
    d.editMode.editButton = QStringLiteral("Command9");
    d.editMode.saveButton = QStringLiteral("Command10");
    return d;
}

// Sets name, caption and size by hand instead of through newForm, as the form is one window
// without tabs. Its print offsets come from the print-adjustment record, so it names no layout
// file and no edit or save button.
FormDefinition constructionBankWireTransfer()
{
    FormDefinition d;
    d.name = QStringLiteral("jhdhpz");
    d.caption = QStringLiteral("中国建设银行电汇凭证打印");
    d.withoutTabs = true;
    d.tabWidth = 11400;
    d.tabHeight = 6720;
    FormBuilder p(d);
    wireEntry(d, p);
    typedDateForm(d, QStringLiteral("Command9"));
    d.print = wirePrint();
    d.print.secretBoxes = {QStringLiteral("Text40")};   // the payment password
    // The purpose is checked in the typed box Text19 itself, while the page and the history record
    // still take the copy in Text20.
    d.printButtons = {{QStringLiteral("Command3"),
                       printChecks(QStringLiteral("请输入凭证号"), QStringLiteral("委托日期"), QStringLiteral("Text19"))}};
    d.history.voucherType = QStringLiteral("建行电汇");
    d.history.amountBox = QStringLiteral("Text38");
    d.amount.sideOutputs = {{QStringLiteral("Text38")}};
    // Check1 puts its mark in Text26, which wirePrint places at x 730, and Check2 in Text27 at
    // 2416. The leading true makes them a pair, as on the application.
    d.checkSets = {{true, {{"Check1", "Text26", "√", "√"}, {"Check2", "Text27", "√", ""}}}};
    // The list reset fills nothing; the load ticks 普通.
    d.steps = {{FormEvent::Load, {step::fill(), step::tick("Check1")}}, {FormEvent::Reset, {}}};
    d.search.nameButton = QStringLiteral("Command5");
    d.search.focusAfterFound = QStringLiteral("Text43");
    // There are no settings boxes here to lock.
    d.activation.lockSettings = false;
    d.pickLists.customerButton = QStringLiteral("Command6");
    // A second button for the same customer list: 点此选择 in the search row does what 选择(&S) does.
    d.pickLists.moreCustomerButtons = {QStringLiteral("Command2")};
    d.pickLists.purposeButton = QStringLiteral("Command8");
    d.pickLists.customerTag = d.pickLists.purposeTag = QStringLiteral("建行电汇凭证");
    d.pickLists.printerButton = QStringLiteral("Command10");
    return d;
}

} // namespace wexo

/*
 * Builds the form definitions of three loan vouchers, jkpz, hkpz and lxpz, as data: controls,
 * frame lines, settings rows, layout keys and print fields. loanVoucher assembles jkpz from the
 * entry tab, the settings tab and the shared print. repaymentVoucher and interestVoucher take a
 * finished jkpz, retitle it, pass it through borrowerOnTheLeft, then move, remove or append what
 * differs. The parts refer to each other by name, so a box taken out must be followed through the
 * lists that mention it. Some edits go by position, so the order of frame lines, print fields and
 * date pickers matters.
 */
#include "vouchers/loan/loan_forms.h"

#include "voucher/definition_parts.h"

#include <utility>

namespace wexo {
namespace {

using namespace parts;
using K = ControlKind;

// The digit boxes from the 亿 box to the 分 box.
const QStringList DigitBoxes = {"Text29", "Text18", "Text17", "Text16", "Text15", "Text14",
                                "Text13", "Text12", "Text11", "Text10", "Text9"};

// The lender's and the borrower's boxes, name, account and bank.
const QStringList LenderBoxes = {"Text25", "Text2", "Text23"};
// Must stay in step with LenderBoxes, index by index: the code pairs name with name, account with
// account and bank with bank when it swaps the parties or assigns their columns.
const QStringList BorrowerBoxes = {"Text3", "Text22", "Text30"};

// The x keys of the two party columns in print. They have to name the same keys as "text59" and
// "text38" in sharedPrint, because borrowerOnTheLeft compares against them to tell which column a
// field is in.
const QString LenderColumnKey = key(59);
const QString BorrowerColumnKey = key(38);

// A box's caption label is named after the box; so is the unit label after it ("年", "月").
QString captionOf(const QString& box) { return box + QStringLiteral("Caption"); }
// Boxes are found again through these names long after they are built, so a label added by hand
// for a box needs the same name, as entryTab does for Text8 and the date pickers.
QString unitOf(const QString& box) { return box + QStringLiteral("Unit"); }

// The voucher's boxes of one kind: captions and units 45 twips below the box's top, named
// after their box.
FormBuilder::FieldStyle fieldsOf(ControlKind kind)
{
    // The drop of 45 is repeated in moveField; change both together, or moved fields will sit at
    // another height against their captions than unmoved ones.
    return {.kind = kind, .labelDrop = 45, .captionName = captionOf, .unitName = unitOf};
}

// Takes out a box together with its labels, so that no caption or unit is left standing alone.
// References to the box in print fields, checks, history and date pickers are not touched; the
// caller has to clear those.
void removeFields(FormDefinition& d, std::initializer_list<const char*> boxes)
{
    // Not every box has both labels: Text82 has a unit but no caption, Text20 a caption but no
    // unit. The removal is therefore also asked for names the form does not hold.
    for (const char* b : boxes) {
        const QString box = QString::fromLatin1(b);
        d.removeControl(box);
        d.removeControl(captionOf(box));
        d.removeControl(unitOf(box));
    }
}

// Moves a box and its caption along one row (the unit follows the box).
void moveField(FormDefinition& d, const QString& box, int captionLeft, int left, int top)
{
    d.moveControl(captionOf(box), captionLeft, top + 45);
    // The unit's place is worked out from the box's current width: Text4, 540 wide and moved to
    // 1320, gets its "年" at 1320 + 540 + 30 = 1890. A box with a unit must have its final width
    // before it is moved.
    if (ControlDef* unit = d.control(unitOf(box)))
        d.moveControl(unit->name, left + d.control(box)->width + 30, top + 45);
    d.moveControl(box, left, top);
}

// ---- the entry tab ---------------------------------------------------------------------------

void entryTab(FormBuilder& b)
{
    b.heading(QStringLiteral("Heading"), QStringLiteral("借款凭证"), 240, 120);
    // Title, Heading and Text43Caption are looked up by retitle, which writes the other vouchers'
    // texts into them; renaming one here breaks that lookup.
    b.namedLabel(QStringLiteral("Title"), QStringLiteral("借款凭证打印"), 3360, 2820, true).fontSize = 14;
    b.searchStrip({.boxLeft = 1920, .boxTop = 840, .boxWidth = 2175, .boxHeight = 285, .top = 720, .height = 375,
                   .initialsLeft = 4200, .initialsWidth = 1215, .nameLeft = 5520, .resetLeft = 6480,
                   .pick = "Command2", .pickLeft = 7440, .width = 855, .pickCaption = "点此选择", .pickWidth = 1095,
                   .prompt = "请输入借款人名称", .promptName = "Text43Caption", .promptTop = 885});
    b.add("DataGrid1", K::Grid, 120, 1320, 4935, 1455);
    b.add("DTPicker1", K::DatePicker, 5160, 1560, 1305, 315);
    b.add("Command1", K::Button, 6480, 1560, 975, 315, QStringLiteral("确定日期"));
    b.namedLabel(captionOf(QStringLiteral("Text8")), QStringLiteral("请输入金额"), 7560, 1605, true);
    // The amount is typed here, outside the voucher's frame. The history takes its amount from
    // this box, while Text28 inside the frame is read-only.
    b.add("Text8", K::Box, 8520, 1560, 1455, 285);
    b.namedLabel(captionOf(QStringLiteral("DTPicker2")), QStringLiteral("贷款开始日期"), 5160, 2220);
    b.add("DTPicker2", K::DatePicker, 6360, 2160, 1335, 315);
    b.namedLabel(captionOf(QStringLiteral("DTPicker3")), QStringLiteral("贷款结束日期"), 7800, 2220);
    b.add("DTPicker3", K::DatePicker, 9120, 2160, 1335, 315);

    // The voucher: date row, the two parties, the amount, the loan rows.
    b.fields(fieldsOf(K::Box),
             {{.box = "Text24", .left = 7320, .top = 2880, .width = 1695, .caption = "借款合同编号", .captionLeft = 6120}});
    // The date, the parties and the amount in capitals are read-only: they come from the pickers,
    // the grids and the typed amount rather than from the keyboard.
    b.fields(fieldsOf(K::ReadOnlyBox),
             {{.box = "Text33", .left = 3960, .top = 3240, .width = 840, .unit = "年", .caption = "委托日期", .captionLeft = 3000},
              {.box = "Text34", .left = 5280, .top = 3240, .width = 600, .unit = "月"},
              {.box = "Text35", .left = 6240, .top = 3240, .width = 600, .unit = "日"},
              {.box = "Text25", .left = 1800, .top = 3600, .width = 3000, .caption = "贷款人", .captionLeft = 720},
              {.box = "Text2", .left = 1800, .top = 3960, .width = 3000, .caption = "付款帐号", .captionLeft = 720},
              {.box = "Text23", .left = 1800, .top = 4320, .width = 3000, .caption = "开户银行", .captionLeft = 720},
              {.box = "Text3", .left = 6120, .top = 3600, .width = 3000, .caption = "借 款 人", .captionLeft = 5040},
              {.box = "Text22", .left = 6120, .top = 3960, .width = 3000, .caption = "存款帐号", .captionLeft = 5040},
              {.box = "Text30", .left = 6120, .top = 4320, .width = 3000, .caption = "开户银行", .captionLeft = 5040},
              {.box = "Text28", .left = 1560, .top = 4800, .width = 4560, .caption = "金额", .captionLeft = 240}});
    b.namedLabel(QStringLiteral("Rmb"), QStringLiteral("人民币\n(大写)"), 840, 4770);
    // The 亿 box alone takes typing, as the bank's form has it. The boxes stand on the row's
    // lower line, not across it.
    b.digitBoxes({.boxes = DigitBoxes, .left = 6360, .captionLeft = 30, .captionTop = 4815, .boxTop = 5010,
                  .boxHeight = 255, .captionName = [](int k, const QString&) { return QStringLiteral("Place%1").arg(k); }});
    // The loan rows accept typing, even the date boxes that DTPicker2 and DTPicker3 also write to.
    // The derived vouchers drop or re-use these boxes by name.
    b.fields(fieldsOf(K::Box),
             {{.box = "Text21", .left = 1320, .top = 5280, .width = 1935, .caption = "借款期限", .captionLeft = 240},
              {.box = "Text4", .left = 4440, .top = 5280, .width = 540, .unit = "年", .caption = "贷款日期", .captionLeft = 3420},
              {.box = "Text5", .left = 5400, .top = 5280, .width = 360, .unit = "月"},
              {.box = "Text6", .left = 6000, .top = 5280, .width = 360, .unit = "日至"},
              {.box = "Text19", .left = 6780, .top = 5280, .width = 540, .unit = "年"},   // clear of "日至"
              {.box = "Text82", .left = 7560, .top = 5280, .width = 360, .unit = "月"},
              {.box = "Text83", .left = 8160, .top = 5280, .width = 360, .unit = "日止"},
              {.box = "Text20", .left = 1320, .top = 5640, .width = 5400, .caption = "借款用途", .captionLeft = 240},
              {.box = "Text26", .left = 7800, .top = 5640, .width = 1215, .caption = "月利率", .captionLeft = 7080}});
    b.add("Command3", K::Button, 9240, 4560, 1215, 495, QStringLiteral("打印(&P)"));
    b.add("Command7", K::Button, 9240, 5400, 1215, 495, QStringLiteral("退出(&X)"));
    b.add("Command9", K::Button, 9360, 6120, 1215, 375, QStringLiteral("选择打印机"));
    b.namedLabel(QStringLiteral("OwnGridCaption"), QStringLiteral("选择收款人帐户"), 240, 6720, true);
    b.add("DataGrid2", K::Grid, 240, 6960, 5175, 1215);
    b.hiddenBoxes({"Text7"});

    // The voucher's frame: the parties, the amount row, the loan rows (the later forms take
    // lines out by their place in this order).
    for (int y : {3540, 4680, 5250, 5610, 6000})
        b.hline(y, 120, 9150);
    // The verticals follow the five horizontals in the line list, so the horizontals keep indexes
    // 0 to 4 and index 3 is the line at 5610. The two outer verticals end at 6000 with the bottom
    // line and must move with it.
    b.vline(120, 3540, 6000);
    b.vline(9150, 3540, 6000);
    b.vline(4920, 3540, 4680);
    b.vline(6300, 4680, 5250);
}

// ---- the settings tab ------------------------------------------------------------------------

void settingsButtons(FormBuilder& b)
{
    // The two sets of heads stand 3360 twips apart, the same distance as the two columns of rows
    // in settingsGrid; moving one column means moving its heads as well.
    b.settingsHeads({.left = 480, .xLeft = 1980, .yLeft = 2820, .top = 600, .names = {"Head480", "HeadX480", "HeadY480"}});
    b.settingsHeads({.left = 3840, .xLeft = 5340, .yLeft = 6180, .top = 600, .names = {"Head3840", "HeadX3840", "HeadY3840"}});
    b.settingsNote(480, 6300, QStringLiteral("Note"));
    b.editButtons({.editLeft = 7440, .editTop = 1440, .saveLeft = 7440, .saveTop = 2400});
}

// Two groups of rows side by side: the whole form and the date on top, then the parties'
// rows, the amount rows and the form's own rows.
std::vector<SettingsRowDef> settingsGrid(const std::vector<SettingsRow>& leftParties, const std::vector<SettingsRow>& rightParties,
                                         const std::vector<SettingsRow>& leftOwn, const std::vector<SettingsRow>& rightOwn)
{
    // Each row is a caption, an x key and a y key; an empty key means the row has no offset of its
    // own there. Month and day, for example, have x keys text36 and text37 but share the y key
    // text32 listed with the year.
    std::vector<SettingsRow> left = {{"整体", "text1", "text31"}, {"日期月", "text36", ""}};
    left.insert(left.end(), leftParties.begin(), leftParties.end());
    left.push_back({"人民币大写", "text60", "text62"});
    left.insert(left.end(), leftOwn.begin(), leftOwn.end());
    std::vector<SettingsRow> right = {{"日期年", "text27", "text32"}, {"日期日", "text37", ""}};
    right.insert(right.end(), rightParties.begin(), rightParties.end());
    right.push_back({"人民币小写", "text64", "text69"});
    right.insert(right.end(), rightOwn.begin(), rightOwn.end());
    std::vector<SettingsRowDef> rows;
    // The offset boxes start 1440 and 2280 to the right of the captions, which gives 1920 and 2760
    // in the left column, 5280 and 6120 in the right. The columns are filled independently and may
    // differ in length: jkpz has 12 rows on the left and 11 on the right.
    addSettingsColumn(rows, left, 480, 480 + 1440, 480 + 2280, 1020, 420);
    addSettingsColumn(rows, right, 3840, 3840 + 1440, 3840 + 2280, 1020, 420);
    return rows;
}

// ---- the print -------------------------------------------------------------------------------

// The date row, the lender on the left and the borrower on the right, the amount in capitals
// and the digit boxes: what the three vouchers print alike.
PrintLayout sharedPrint()
{
    PrintLayout p;
    // Keys 1 and 31 are the "整体" row of the settings tab, the offsets for the form as a whole; the
    // other keys adjust single fields or groups.
    setPage(p, 15000, 9000, key(1), key(31));
    // Keys are shared along rows and columns. The three boxes of a party use one x key, and the
    // same line of both parties uses one y key, so text40 shifts the account numbers Text2 and
    // Text22 together.
    addPrintRows(p, {{.box = "Text33", .x = 4560, .y = 1425, .xKey = "text27", .yKey = "text32"},
                     {.box = "Text34", .x = 5130, .y = 1425, .xKey = "text36", .yKey = "text32"},
                     {.box = "Text35", .x = 5700, .y = 1425, .xKey = "text37", .yKey = "text32"},
                     {.box = "Text24", .x = 8550, .y = 1425, .xKey = "text70", .yKey = "text32"},
                     {.box = "Text25", .x = 1425, .y = 1710, .xKey = "text59", .yKey = "text39"},
                     {.box = "Text2", .x = 1425, .y = 2280, .xKey = "text59", .yKey = "text40"},
                     {.box = "Text23", .x = 1425, .y = 2850, .xKey = "text59", .yKey = "text41"},
                     {.box = "Text3", .x = 7410, .y = 1710, .xKey = "text38", .yKey = "text39"},
                     {.box = "Text22", .x = 7410, .y = 2280, .xKey = "text38", .yKey = "text40"},
                     {.box = "Text30", .x = 7410, .y = 2850, .xKey = "text38", .yKey = "text41"},
                     {.box = "Text28", .x = 2850, .y = 3420, .xKey = "text60", .yKey = "text62"}});
    // Appended after the eleven rows above, one field for each digit box. The spacing key is the
    // "小写间隔" setting, which adjusts the gap between digits, while text64 and text69 place the row.
    addDigitRow(p, DigitBoxes, 7980, 285, 3990, "text64", "text69", {.spacingKey = key(78)});
    return p;
}
// Eleven rows plus eleven digit boxes. borrowerOnTheLeft cuts the print fields back to this count,
// so it has to change whenever sharedPrint gains or loses a field; too low and digits vanish, too
// high and jkpz loan rows stay in the other vouchers.
const std::size_t SharedPrintFields = 22;

// ---- jkpz ------------------------------------------------------------------------------------

// The 28 keys of jkpz.ini in file order, each with its millimetre box.
const std::vector<std::pair<int, int>> LoanKeys = {
    {1, 57},  {31, 58}, {27, 42}, {32, 46}, {36, 44}, {37, 45}, {70, 53}, {59, 61}, {39, 48}, {40, 49},
    {41, 50}, {38, 47}, {60, 51}, {62, 52}, {64, 67}, {69, 68}, {74, 71}, {75, 72}, {73, 54}, {77, 56},
    {88, 84}, {89, 85}, {90, 86}, {91, 87}, {92, 63}, {93, 65}, {94, 55}, {78, 66}};
// The keys of the loan end and the purpose row, which only jkpz has.
const std::initializer_list<int> LoanOnlyKeys = {89, 90, 91, 92, 93};

} // namespace

// Also the base of the other two vouchers: a change here reaches hkpz and lxpz unless they
// override it.
FormDefinition loanVoucher()
{
    FormDefinition d = newForm({.name = "jkpz", .caption = "借款凭证打印", .settingsTab = "借款凭证打印设置"});
    FormBuilder b(d);
    // The controls have to exist before the end of this function, where the date boxes are looked
    // up by name and written to without a null check.
    entryTab(b);
    settingsButtons(b);

    d.layoutFile.fileName = QStringLiteral("jkpz.ini");
    addOffsetKeys(d.layoutFile, LoanKeys);
    // Between them the rows offer each of the 28 keys in LoanKeys once. A key added to one list
    // needs a place in the other, or it can't be edited on the settings tab.
    d.settingsRows = settingsGrid({{"贷款人名称", "text59", "text39"}, {"收款人账号", "", "text40"}, {"汇入行名称", "", "text41"}},
                                  {{"借款人名称", "text38", ""}, {"借款人账号", "", ""}, {"借款人银行", "", ""}},
                                  {{"月利率", "text94", ""},
                                   {"借款期限", "text74", "text75"},
                                   {"贷款开始年", "text73", ""},
                                   {"贷款开始日", "text88", ""},
                                   {"贷款结束年", "text89", ""},
                                   {"贷款结束日", "text91", ""}},
                                  {{"用途", "text92", "text93"},
                                   {"合同编号", "text70", ""},
                                   {"小写间隔", "text78", ""},
                                   {"贷款开始月", "text77", ""},
                                   {"贷款结束月", "text90", ""}});

    // The shared fields must come first: the derived vouchers keep the leading SharedPrintFields
    // entries and drop the nine loan rows appended after them.
    d.print = sharedPrint();
    // The start and end dates share the y key text75 and differ in their x keys, so the whole
    // period moves up or down as one line.
    addPrintRows(d.print, {{.box = "Text21", .x = 1425, .y = 4560, .xKey = "text74", .yKey = "text75"},
                           {.box = "Text4", .x = 5700, .y = 4560, .xKey = "text73", .yKey = "text75"},
                           {.box = "Text5", .x = 6270, .y = 4560, .xKey = "text77", .yKey = "text75"},
                           {.box = "Text6", .x = 6840, .y = 4560, .xKey = "text88", .yKey = "text75"},
                           {.box = "Text19", .x = 7410, .y = 4560, .xKey = "text89", .yKey = "text75"},
                           {.box = "Text82", .x = 7980, .y = 4560, .xKey = "text90", .yKey = "text75"},
                           {.box = "Text83", .x = 8550, .y = 4560, .xKey = "text91", .yKey = "text75"},
                           {.box = "Text20", .x = 1425, .y = 5130, .xKey = "text92", .yKey = "text93"},
                           {.box = "Text26", .x = 9690, .y = 5130, .xKey = "text94", .yKey = "text93"}});

    // The purpose check has to end up last in this list, because borrowerOnTheLeft removes it with
    // pop_back.
    d.printButtons = {{QStringLiteral("Command3"), usualChecks({.number = "Text24", .purpose = "Text20"})}};
    // The borrower pays, the lender receives.
    d.history = {.voucherType = QStringLiteral("借款单"), .numberBox = QStringLiteral("Text24"),
                 .amountBox = QStringLiteral("Text8"), .purposeBox = QStringLiteral("Text20"),
                 .payerName = BorrowerBoxes[0], .payerAccount = BorrowerBoxes[1], .payerBank = BorrowerBoxes[2],
                 .payeeName = LenderBoxes[0], .payeeAccount = LenderBoxes[1], .payeeBank = LenderBoxes[2]};

    // The places run from 亿 down to 分, matching the eleven names in DigitBoxes in number and
    // order; with a shorter list the digits would no longer line up with their boxes.
    d.amount.places = ElevenPlaces;
    d.amount.digitRows = {DigitBoxes};
    d.date.numericBoxes = {"Text33", "Text34", "Text35"};
    // Each picker lists its target boxes as year, month, day. DTPicker3 stays last because
    // repaymentVoucher drops it with pop_back.
    d.extraDatePickers = {{QStringLiteral("DTPicker2"), {"Text4", "Text5", "Text6"}},
                          {QStringLiteral("DTPicker3"), {"Text19", "Text82", "Text83"}}};
    d.lists.fillAtLoad = true;
    d.search.initialsButton = QStringLiteral("Command8");
    d.search.focusAfterFound = QStringLiteral("Text43");
    d.search.focusAfterInitialsFound = QStringLiteral("Command1");
    d.search.focusAfterNo = QStringLiteral("Command7");
    // The column list follows the name, account, bank order of the box lists. Own fills the
    // lender's boxes and Customer the borrower's, and this holds in the derived vouchers too,
    // since they move the boxes without renaming them.
    for (int i = 0; i < 3; ++i) {
        const QString column = QStringList{"gsmc", "zhh", "khh"}[i];
        d.parties.push_back({LenderBoxes[i], PartySide::Own, column});
        d.parties.push_back({BorrowerBoxes[i], PartySide::Customer, column});
    }
    // The chain goes by box name, so it survives in lxpz, where Text5 is removed and then added
    // again under the same name.
    d.enterChain = {{QStringLiteral("Text43"), QStringLiteral("Command8")},
                    {QStringLiteral("Text8"), QStringLiteral("Text5")},
                    {QStringLiteral("Text5"), QStringLiteral("Command9")}};
    d.pickLists.customerTag = QStringLiteral("进账单");
    d.pickLists.purposeButton = d.pickLists.purposeBox = QString();   // no purpose list
    d.pickLists.printerButton = QStringLiteral("Command9");
    d.editMode.editButton = QStringLiteral("Command10");
    d.editMode.saveButton = QStringLiteral("Command6");
    d.exit.buttons = {QStringLiteral("Command7")};
    d.exit.hides = true;
    // The loan period's two dates stand on one row under one caption, "贷款日期 _年_月_日至_年_月_日止":
    // in messages they go by the names the settings tab gives them.
    for (const auto& [box, name] : {std::pair{"Text4", "贷款开始年"}, std::pair{"Text5", "贷款开始月"},
                                    std::pair{"Text6", "贷款开始日"}, std::pair{"Text19", "贷款结束年"},
                                    std::pair{"Text82", "贷款结束月"}, std::pair{"Text83", "贷款结束日"}})
        d.control(QString::fromLatin1(box))->messageName = QString::fromUtf8(name);
    return d;
}

namespace {

// Expects a form built by loanVoucher, since the looked-up labels are dereferenced directly. From
// "hkpz" and "还款凭证" it makes the file hkpz.ini, the tab captions "还款凭证打印" and "还款凭证打印设置", and the
// history type. The window caption is passed separately because lxpz has it without "打印".
void retitle(FormDefinition& d, const QString& name, const QString& voucher, const QString& caption,
             const QString& searchCaption)
{
    d.name = name;
    d.caption = caption;
    d.entryTabCaption = d.control(QStringLiteral("Title"))->caption = voucher + QStringLiteral("打印");
    d.settingsTabCaption = voucher + QStringLiteral("打印设置");
    d.control(QStringLiteral("Heading"))->caption = voucher;
    d.control(captionOf(QStringLiteral("Text43")))->caption = searchCaption;
    d.layoutFile.fileName = name + QStringLiteral(".ini");
    d.history.voucherType = voucher;
}

// What hkpz and lxpz share over jkpz: the borrower stands on the left, on screen and on
// paper; no loan end, no purpose (the contract number is recorded as the purpose); the jkpz
// loan rows give way to the form's own.
void borrowerOnTheLeft(FormDefinition& d, const std::vector<SettingsRow>& leftOwn, const std::vector<SettingsRow>& rightOwn)
{
    // The rows keep the tops jkpz gave them, 3600, 3960 and 4320; only the horizontal places
    // change, and the name and bank captions travel with their boxes.
    for (int i = 0; i < 3; ++i) {
        const int top = 3600 + 360 * i;
        moveField(d, BorrowerBoxes[i], 480, 1560, top);
        moveField(d, LenderBoxes[i], 4800, 6120, top);
    }
    // Here the borrower pays the lender, so jkpz's "存款帐号" and "付款帐号" no longer fit the two account
    // boxes.
    d.control(captionOf(QStringLiteral("Text22")))->caption = QStringLiteral("付款帐号");
    d.control(captionOf(QStringLiteral("Text2")))->caption = QStringLiteral("收款帐号");
    // Text20 is still named by a print row, a check and the history, which are put right below.
    // The date picker that fills the other three boxes is left to the caller, which must drop or
    // redirect it.
    removeFields(d, {"Text19", "Text82", "Text83", "Text20"});

    std::erase_if(d.layoutFile.keys, [](const LayoutKey& k) {
        for (int n : LoanOnlyKeys)
            if (k.key == key(n))
                return true;
        return false;
    });
    // The y keys text39 to text41 go with the left group, now the borrower's, and the right group
    // shows only its column key. Both parties still print with the same y keys.
    d.settingsRows = settingsGrid({{"借款人名称", "text38", "text39"}, {"借款人账号", "", "text40"}, {"借款人银行", "", "text41"}},
                                  {{"贷款人名称", "text59", ""}, {"收款人账号", "", ""}, {"汇入行名称", "", ""}}, leftOwn,
                                  rightOwn);

    // The two party columns change places on paper, each with its column key.
    d.print.fields.resize(SharedPrintFields);
    // Positions and y keys stay put while the box and x key change. The field at 1425, 1710 goes
    // from Text25 with text59 to Text3 with text38, and the one at 7410 takes the reverse. Both
    // lookups are made before the box is overwritten, so a field is swapped once and not back
    // again.
    for (PrintFieldDef& f : d.print.fields) {
        const qsizetype lender = LenderBoxes.indexOf(f.box);
        const qsizetype borrower = BorrowerBoxes.indexOf(f.box);
        if (lender >= 0)
            f.box = BorrowerBoxes[lender];
        else if (borrower >= 0)
            f.box = LenderBoxes[borrower];
        else
            continue;
        f.xKeys = {f.xKeys.value(0) == LenderColumnKey ? BorrowerColumnKey : LenderColumnKey};
    }

    // Without this the print button would keep checking Text20, which is no longer on the form.
    d.printButtons.front().checks.pop_back();   // no purpose to check
    d.history.purposeBox = QStringLiteral("Text24");
}

} // namespace

// The order counts: borrowerOnTheLeft cuts the print fields down before this voucher's own rows
// are appended, and it would cut those off too if it ran later.
FormDefinition repaymentVoucher()
{
    FormDefinition d = loanVoucher();
    for (ControlDef& c : d.controls)
        c.messageName.clear();   // the loan period's names are the loan voucher's own
    retitle(d, QStringLiteral("hkpz"), QStringLiteral("还款凭证"), QStringLiteral("还款凭证打印"),
            QStringLiteral("请输入还款人名称"));
    d.tabHeight = 8535;
    // The key names are re-used with new meanings, which works because the voucher has its own ini
    // file: text74 is the loan term in jkpz and the loan amount here, text94 the monthly rate
    // there and the balance here.
    borrowerOnTheLeft(d,
                      {{"贷款日期年", "text73", "text75"},
                       {"贷款日期月", "text77", ""},
                       {"贷款日期日", "text88", ""},
                       {"贷款金额", "text74", ""}},
                      {{"合同编号", "text70", ""}, {"小写间隔", "text78", ""}, {"贷款余额", "text94", ""}});

    d.moveControl(QStringLiteral("Command1"), 6600, 1560);
    moveField(d, QStringLiteral("Text8"), 7680, 8760, 1560);
    // moveField has just put this caption at 1560 + 45 = 1605; the second move lowers it to 1680
    // and so has to come after.
    d.moveControl(captionOf(QStringLiteral("Text8")), 7680, 1680);
    d.moveControl(QStringLiteral("Command9"), 9240, 6240);
    // The boxes this picker wrote to went with the loan end, so the picker, its caption and its
    // entry in extraDatePickers all have to go.
    d.removeControl(QStringLiteral("DTPicker3"));
    d.removeControl(captionOf(QStringLiteral("DTPicker3")));
    d.control(captionOf(QStringLiteral("DTPicker2")))->caption = QStringLiteral("贷款日期");
    d.moveControl(captionOf(QStringLiteral("DTPicker2")), 5280, 2280);
    d.extraDatePickers.pop_back();

    // The bottom row: loan date, loan amount, loan balance.
    moveField(d, QStringLiteral("Text4"), 480, 1320, 5280);
    // Text5 and Text6 were built without captions, so the caption position of 0 has no label to
    // act on; their units follow the boxes.
    moveField(d, QStringLiteral("Text5"), 0, 2280, 5280);
    moveField(d, QStringLiteral("Text6"), 0, 3120, 5280);
    // "日至" led on to the end date, which this voucher doesn't have.
    d.control(unitOf(QStringLiteral("Text6")))->caption = QStringLiteral("日");
    moveField(d, QStringLiteral("Text21"), 4080, 5040, 5280);
    d.control(captionOf(QStringLiteral("Text21")))->caption = QStringLiteral("贷款金额");
    // At jkpz's 1935 the box would reach 5040 + 1935 = 6975 and cover the balance caption at 6840;
    // now it ends at 6495. Text21 has no unit, so setting the width after the move misplaces
    // nothing.
    d.control(QStringLiteral("Text21"))->width = 1455;
    moveField(d, QStringLiteral("Text26"), 6840, 7800, 5280);
    d.control(captionOf(QStringLiteral("Text26")))->caption = QStringLiteral("贷款余额");
    d.lines.erase(d.lines.begin() + 3);   // one loan row only
    // With the line at 5610 gone, the bottom line and the lower ends of the two outer verticals
    // rise from 6000 to 5610, closing the frame under the single row. The inner verticals end
    // higher up and are unaffected.
    for (LineDef& l : d.lines)
        for (int* y : {&l.y1, &l.y2})
            *y = *y == 6000 ? 5610 : *y;

    // Text26 now takes its y key from text75 like the rest of the row, since text93, which it used
    // in jkpz, was erased with the loan-only keys.
    addPrintRows(d.print, {{.box = "Text4", .x = 2850, .y = 4560, .xKey = "text73", .yKey = "text75"},
                           {.box = "Text5", .x = 3990, .y = 4560, .xKey = "text77", .yKey = "text75"},
                           {.box = "Text6", .x = 4845, .y = 4560, .xKey = "text88", .yKey = "text75"},
                           {.box = "Text21", .x = 5700, .y = 4560, .xKey = "text74", .yKey = "text75"},
                           {.box = "Text26", .x = 8550, .y = 4560, .xKey = "text94", .yKey = "text75"}});
    return d;
}

// Keeps both date pickers but gives each a single box, and replaces the loan rows with one
// captioned line of five boxes.
FormDefinition interestVoucher()
{
    FormDefinition d = loanVoucher();
    for (ControlDef& c : d.controls)
        c.messageName.clear();   // the loan period's names are the loan voucher's own
    retitle(d, QStringLiteral("lxpz"), QStringLiteral("利息凭证"), QStringLiteral("利息凭证"),
            QStringLiteral("请输入汇款人名称"));
    borrowerOnTheLeft(d,
                      {{"起息日期", "text73", "text75"}, {"止息日期", "text77", ""}, {"月数", "text88", ""}, {"利率", "text74", ""}},
                      {{"合同编号", "text70", ""}, {"小写间隔", "text78", ""}, {"还贷余额", "text94", ""}});
    // Lists the 23 keys left after borrowerOnTheLeft erased five of the 28, in an order that
    // differs from LoanKeys. A key added to this voucher has to be added here as well.
    d.layoutFile.saveOrder = {"text1",  "text31", "text27", "text32", "text36", "text37", "text70", "text59",
                              "text40", "text41", "text38", "text39", "text60", "text62", "text64", "text69",
                              "text74", "text75", "text73", "text77", "text78", "text88", "text94"};

    d.moveControl(QStringLiteral("DTPicker1"), 5160, 1440);
    d.moveControl(QStringLiteral("Command1"), 6600, 1440);
    moveField(d, QStringLiteral("Text8"), 7800, 8880, 1440);
    d.moveControl(captionOf(QStringLiteral("Text8")), 7800, 1560);
    d.date.focusAfter = QStringLiteral("Command1");   // 确定日期 keeps the focus
    d.control(captionOf(QStringLiteral("Text28")))->caption = QStringLiteral("利息金额");
    moveField(d, QStringLiteral("Text28"), 240, 1680, 4800);
    // Moving the box 120 to the right and narrowing it by 120 keeps its right edge at 6120, short
    // of the divider at 6300.
    d.control(QStringLiteral("Text28"))->width = 4440;
    d.moveControl(QStringLiteral("Rmb"), 1080, 4770);
    d.moveControl(QStringLiteral("Command9"), 9240, 6000);
    d.moveControl(QStringLiteral("OwnGridCaption"), 240, 6600);

    // The interest dates: each picker writes the whole date into one box when its calendar closes.
    d.control(captionOf(QStringLiteral("DTPicker2")))->caption = QStringLiteral("起息日期");
    d.moveControl(captionOf(QStringLiteral("DTPicker2")), 5160, 2220);
    d.moveControl(QStringLiteral("DTPicker2"), 6000, 2160);
    d.control(captionOf(QStringLiteral("DTPicker3")))->caption = QStringLiteral("止息日期");
    d.moveControl(captionOf(QStringLiteral("DTPicker3")), 7560, 2220);
    d.moveControl(QStringLiteral("DTPicker3"), 8520, 2160);
    d.extraDatePickers = {{QStringLiteral("DTPicker2"), {"Text4"}}, {QStringLiteral("DTPicker3"), {"Text5"}}};

    // The interest line: captions over the boxes, "备注" in front.
    removeFields(d, {"Text4", "Text5", "Text6", "Text21", "Text26"});
    // The boxes come back under their old names, so the pickers, the Enter chain and the print
    // rows can still refer to them. The old ones must be gone first, with their units, or two
    // controls would share a name.
    FormBuilder b(d);
    b.namedLabel(QStringLiteral("Remark"), QStringLiteral("备    \n注"), 480, 5400);
    // The boxes adjoin like table cells, each running 15 twips into the next: Text4 ends at 960 +
    // 1215 = 2175 and Text5 starts at 2160. Changing one width means shifting those to its right.
    const struct {
        const char* box;
        const char* caption;
        int left, width;
    } line[] = {{"Text4", "起息日期", 960, 1215},
                {"Text5", "止息日期", 2160, 1215},
                {"Text6", "月数", 3360, 735},
                {"Text21", "利率‰", 4080, 1335},
                {"Text26", "还贷金额", 5400, 1215}};
    for (const auto& f : line) {
        const QString box = QString::fromLatin1(f.box);
        b.namedLabel(captionOf(box), QString::fromUtf8(f.caption), f.left + 60, 5400);
        b.add(box, K::Box, f.left, 5640, f.width, 285);
    }
    // Drops the line at 5610, which would cut through the captions at 5400 and the boxes at 5640.
    // Unlike in hkpz the bottom line stays at 6000, because the boxes reach down to 5925.
    d.lines.erase(d.lines.begin() + 3);   // the captions and the boxes make one row

    // Appended after the 22 shared fields. The five values share the y key text75, so the settings
    // tab moves the line as a whole, while each keeps its own x key.
    addPrintRows(d.print, {{.box = "Text4", .x = 1140, .y = 5130, .xKey = "text73", .yKey = "text75"},
                           {.box = "Text5", .x = 2280, .y = 5130, .xKey = "text77", .yKey = "text75"},
                           {.box = "Text6", .x = 4560, .y = 5130, .xKey = "text88", .yKey = "text75"},
                           {.box = "Text21", .x = 5130, .y = 5130, .xKey = "text74", .yKey = "text75"},
                           {.box = "Text26", .x = 6270, .y = 5130, .xKey = "text94", .yKey = "text75"}});
    return d;
}

} // namespace wexo

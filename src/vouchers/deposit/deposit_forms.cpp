/*
 * Builds the definitions of four deposit slip forms as plain data: controls, settings rows, print
 * layout, party fills, print checks and history fields. The first and fourth slips are put
 * together from the shared helpers. The third is a finished first slip, and the fifth a finished
 * fourth slip, with the two parties exchanged. Both builders call commonSlip first, stack the
 * picture's rows downwards from Top, and then add the print fields, copies and titles. Screen and
 * paper positions are separate numbers joined by box names such as Text3, so a renamed box must
 * change in controls, fills, print rows and history alike.
 */
#include "vouchers/deposit/deposit_forms.h"

#include "voucher/definition_parts.h"
#include "voucher/voucher_form.h"

#include <utility>

namespace wexo {
namespace {

using namespace parts;
using K = ControlKind;

// The digit boxes from the 亿 box to the 分 box.
const char* const DigitBoxes[] = {"Text29", "Text18", "Text17", "Text16", "Text15", "Text14",
                                  "Text13", "Text12", "Text11", "Text10", "Text9"};

// The slip picture's frame and its rows' pitch.
constexpr int Left = 120;
constexpr int Right = 10200;
// The heading and date row stand above this line: the date boxes end at 3195 + 285 = 3480, so a
// smaller Top would run the frame into them.
constexpr int Top = 3600;
// A bill field's box is 285 high and starts 30 below the row's upper line, which leaves 45 above
// the next line.
constexpr int Row = 360;

// ---- the entry tab above the slip picture, the buttons, the own-account grid ----------------

void entryControls(FormBuilder& b, int pictureBottom)
{
    // The caption left of the search box is not placed here. applyTitles adds it as Label30,
    // because its words differ between slips.
    b.searchStrip({.boxLeft = 2040, .boxTop = 630, .boxWidth = 2235, .boxHeight = 315, .top = 600, .height = 375,
                   .initialsLeft = 4440, .initialsWidth = 1095, .nameLeft = 5640, .resetLeft = 6600, .pick = "Command2",
                   .pickLeft = 7560, .width = 855, .pickCaption = "点此选择", .pickWidth = 1095});
    b.add("DataGrid1", K::Grid, 120, 1080, 6000, 1935);
    b.add("DTPicker1", K::DatePicker, 6360, 1080, 1455, 315);
    b.add("Command1", K::Button, 7920, 1050, 1095, 375, QStringLiteral("确定日期"));
    b.label(QStringLiteral("请输入金额"), 6360, 1620, FormTab::Entry, true);
    b.add("Text8", K::Box, 7440, 1560, 1575, 315);
    // The bill boxes from here to Text19 are the typed side. billCopies pairs each with a box in
    // the picture, and the print rows name the picture's box.
    b.label(QStringLiteral("票据种类"), 6360, 2100);
    b.add("Text4", K::Box, 7440, 2040, 1335, 315, QStringLiteral("支票"));
    b.label(QStringLiteral("票据号码"), 8880, 2100);
    b.add("Text5", K::Box, 9720, 2040, 1695, 315);
    b.label(QStringLiteral("票据张数"), 6360, 2580);
    b.add("Text6", K::Box, 7440, 2520, 1335, 315, QStringLiteral("1"));
    b.label(QStringLiteral("用途"), 8880, 2580);
    b.add("Text19", K::Box, 9720, 2520, 1695, 315);
    b.add("Command9", K::Button, 11460, 2520, 375, 315, QStringLiteral("..."));

    // The buttons stand at 10440, just right of the frame's edge at 10200, so they keep their
    // place whatever the height of the picture.
    b.add("Command3", K::Button, 10440, 3600, 1335, 495, QStringLiteral("打印(&P)"));
    b.add("Command7", K::Button, 10440, 4320, 1335, 495, QStringLiteral("退出(&X)"));
    b.add("Command11", K::Button, 10440, 5040, 1335, 495, QStringLiteral("选择打印机"));
    // The account grid follows the picture's bottom. On the first slip that is 6120, so the grid
    // runs from 6600 to 8055; on the fourth it is 7200, so it runs from 7680 to 9135. A taller
    // picture needs a larger tabHeight too.
    b.label(QStringLiteral("选择收款人帐户"), 240, pictureBottom + 240, FormTab::Entry, true);
    b.add("DataGrid2", K::Grid, 120, pictureBottom + 480, 6000, 1455);
    b.add("Text7", K::HiddenBox, 0, 0);
}

// The heading and the date row of the slip picture.
void pictureHeading(FormBuilder& b)
{
    b.label(QStringLiteral("进   账   单"), 2760, 3120, FormTab::Entry, true).fontSize = 14;
    b.label(QStringLiteral("委托日期"), 5520, 3240);
    const struct {
        const char* box;
        int left, width;
        const char* unit;
    } parts[] = {{"Text33", 6480, 720, "年"}, {"Text34", 7440, 480, "月"}, {"Text35", 8160, 480, "日"}};
    for (const auto& p : parts) {
        b.add(p.box, K::Box, p.left, 3195, p.width, 285);
        // Each unit follows its box by 30: 年 stands at 6480 + 720 + 30 = 7230, before the month
        // box at 7440.
        b.label(QString::fromUtf8(p.unit), p.left + p.width + 30, 3240);
    }
}

// A party block: its caption written downwards in the first column, then one row a line,
// each with a typed box (none where the row's box stands elsewhere) and a line under it.
void partyBlock(FormBuilder& b, const QString& caption, int left, int right, int top,
                std::initializer_list<FormBuilder::PartyRow> rows)
{
    // The line under the last row also serves as the upper line of the amount row, which draws
    // none along its own top.
    b.partyBlock({.side = caption, .left = left, .right = right, .top = top, .sideLeft = 60, .boxKind = K::Box,
                  .lineUnderLast = true},
                 rows);
}

// The amount row: amount in capitals, then the 11 digit boxes under their places.
void amountRow(FormBuilder& b, int top)
{
    b.label(QStringLiteral("金额"), 180, top + 240);
    b.label(QStringLiteral("人民币\n(大写)"), 660, top + 150);
    b.vline(600, top, top + 2 * Row);
    b.add("Text28", K::Box, 1680, top + 210, 5040, 285);
    b.vline(6840, top, top + 2 * Row);
    // Eleven boxes of 285 from 6960 end at 10095, just inside the frame at 10200. The count 11 has
    // to agree with DigitBoxes and with ElevenPlaces in commonSlip.
    b.digitBoxes({.boxes = QStringList(std::begin(DigitBoxes), std::end(DigitBoxes)), .left = 6960, .step = 285,
                  .captionTop = top + 60, .boxTop = top + 360, .boxWidth = 285, .typed = 11});
    b.hline(top + 2 * Row, Left, Right);
}

// One row of bill fields: caption and box pairs from the left.
void billRow(FormBuilder& b, int top, std::initializer_list<FormBuilder::PartyRow> fields, int fieldWidth)
{
    // Each field takes 960 for its caption, the box width and a gap of 120. With two boxes of
    // 1440, as on the first slip, the row ends at 120 + 2 * 2520 = 5160, in line with the border
    // between the party blocks.
    int left = Left;
    for (const FormBuilder::PartyRow& f : fields) {
        b.label(QString::fromUtf8(f.caption), left + 60, top + 60);
        b.add(f.box, K::Box, left + 960, top + 30, fieldWidth, 285);
        left += 960 + fieldWidth + 120;
    }
    // The closing lines stop after the last field and not at the frame's right edge, so a short
    // row leaves the rest of its line open.
    b.hline(top + Row, Left, left);
    b.vline(left, top, top + Row);
}

// Called after the rows are stacked, because only then is the bottom known.
void frame(FormBuilder& b, int bottom)
{
    b.frame(Left, Top, Right, bottom);
}

// ---- settings tab ----------------------------------------------------------------------------

void settingsControls(FormBuilder& b, int noteTop)
{
    // The lefts 480 and 3840 are repeated in settingsRows and must change together with it; the
    // headings stand 60 to the right of the box columns below them.
    for (int left : {480, 3840})
        b.settingsHeads({.left = left, .xLeft = left + 1500, .yLeft = left + 2340, .top = 600});
    // The note goes under the longer left block. Nine rows from 1020 at 420 end at 4800 and the
    // first slip passes 5100; eleven rows end at 5640 and the fourth passes 5940. An added row has
    // to move the note.
    b.settingsNote(480, noteTop);
    b.editButtons({.editLeft = 7440, .editTop = 1440, .saveLeft = 7440, .saveTop = 2400});
}

// The settings rows in two blocks, 420 twips apart from the top. The slips differ in the
// payee rows of the right block and in the place rows under the left block.
std::vector<SettingsRowDef> settingsRows(std::initializer_list<SettingsRow> payeeRows,
                                         std::initializer_list<SettingsRow> placeRows)
{
    // A row names only the keys it owns. 日期月 has text36 for its place across, while its place down
    // comes from text32 in the 日期年 row, as the date fields in pageWithDate show.
    std::vector<SettingsRow> left = {{"整体", "text1", "text31"},       {"日期月", "text36", ""},
                                     {"付款人名称", "text38", "text39"}, {"付款人账号", "", "text40"},
                                     {"汇出行名称", "", "text41"},       {"人民币大写", "text60", "text62"},
                                     {"票据种类", "text70", "text73"},   {"票据张数", "text76", "text77"},
                                     {"小写间隔", "text80", ""}};
    left.insert(left.end(), placeRows);
    std::vector<SettingsRow> right = {{"日期年", "text27", "text32"}, {"日期日", "text37", ""}};
    right.insert(right.end(), payeeRows);
    // These follow the payee rows so that the blocks stay level: with three payee rows, 人民币小写 is
    // the sixth on the right, beside 人民币大写 on the left. Another number of payee rows would shift
    // them.
    right.insert(right.end(), {{"人民币小写", "text64", "text69"}, {"票据号码", "text74", "text75"}, {"用途", "text78", "text79"}});

    std::vector<SettingsRowDef> rows;
    addSettingsColumn(rows, left, 480, 480 + 1440, 480 + 2280, 1020, 420);
    addSettingsColumn(rows, right, 3840, 3840 + 1440, 3840 + 2280, 1020, 420);
    return rows;
}

// ---- print layout ----------------------------------------------------------------------------

// The 11 digit boxes, 亿 to 分, 292 twips apart from 6508, spaced by "小写间隔".
void addSlipDigitRow(PrintLayout& p, int y)
{
    // Before offsets and extra spacing, the 分 box prints at 6508 + 10 * 292 = 9428. text64 moves
    // the whole row across and text69 moves it down.
    addDigitRow(p, QStringList(std::begin(DigitBoxes), std::end(DigitBoxes)), 6508, 292, y, "text64", "text69",
                {.spacingKey = QStringLiteral("text80")});
}

// Starts the print layout of both slip designs; the builders append their own fields to the
// returned layout.
PrintLayout pageWithDate()
{
    PrintLayout p;
    // Keys 1 and 31 are those of the 整体 settings row, so they belong to the page as a whole and
    // not to one field.
    setPage(p, 15000, 9000, key(1), key(31));
    // Year, month and day share text32 for the place down, so they stay on one line, but each has
    // its own key across.
    addPrintRows(p, {{.box = "Text33", .x = 4166, .y = 525, .xKey = "text27", .yKey = "text32", .date = true},
                     {.box = "Text34", .x = 5241, .y = 525, .xKey = "text36", .yKey = "text32", .date = true},
                     {.box = "Text35", .x = 5925, .y = 525, .xKey = "text37", .yKey = "text32", .date = true}});
    return p;
}

// ---- what the four slips share ---------------------------------------------------------------

// The 24 layout keys of every slip, in file order.
const std::vector<std::pair<int, int>> CommonKeys = {
    {1, 57},  {31, 58}, {27, 42}, {32, 46}, {36, 44}, {37, 45}, {38, 47}, {39, 48},
    {59, 61}, {40, 49}, {41, 50}, {60, 51}, {62, 52}, {70, 53}, {73, 54}, {76, 55},
    {77, 56}, {80, 66}, {64, 67}, {69, 68}, {74, 71}, {75, 72}, {78, 63}, {79, 65}};

// Runs before the builders' own steps, which rely on it: they override tabHeight or append to the
// parties and layout keys set here. Button and box names are given as text, so many of the
// controls they name are added only later.
void commonSlip(FormDefinition& d, FormBuilder& b)
{
    d.tabHeight = 9720;
    d.amount.places = ElevenPlaces;
    // The order here must be the order of the places, from 亿 down to 分; screen, amount and print
    // all use the same list.
    d.amount.digitRows = {QStringList(std::begin(DigitBoxes), std::end(DigitBoxes))};
    d.date.numericBoxes = {"Text33", "Text34", "Text35"};
    d.lists.fillAtLoad = true;
    d.search.initialsButton = QStringLiteral("Command8");
    d.search.focusAfterFound = QStringLiteral("Text43");
    d.search.focusAfterInitialsFound = QStringLiteral("Command1");
    d.search.focusAfterNo = QStringLiteral("Command7");
    // The fills go by box name, not by place in the picture: Text25 takes the own account's gsmc
    // on all four slips, whether it stands as payer or payee.
    d.parties = {
        {QStringLiteral("Text25"), PartySide::Own, QStringLiteral("gsmc")},
        {QStringLiteral("Text2"), PartySide::Own, QStringLiteral("zhh")},
        {QStringLiteral("Text23"), PartySide::Own, QStringLiteral("khh")},
        {QStringLiteral("Text3"), PartySide::Customer, QStringLiteral("gsmc")},
        {QStringLiteral("Text22"), PartySide::Customer, QStringLiteral("zhh")},
        {QStringLiteral("Text30"), PartySide::Customer, QStringLiteral("khh")},
    };
    // Enter leads from the amount to the bill number and on to the purpose button. It passes over
    // bill kind and count, which start with 支票 and 1.
    d.enterChain = {{QStringLiteral("Text43"), QStringLiteral("Command8")},
                    {QStringLiteral("Text8"), QStringLiteral("Text5")},
                    {QStringLiteral("Text5"), QStringLiteral("Command9")}};
    d.pickLists.purposeButton = QStringLiteral("Command9");
    d.pickLists.printerButton = QStringLiteral("Command11");
    d.editMode.editButton = QStringLiteral("Command10");
    d.editMode.saveButton = QStringLiteral("Command6");
    d.exit.buttons = {QStringLiteral("Command7")};

    const QString dateButton = QStringLiteral("Command1");
    // The checks name the typed boxes Text8, Text5 and Text19, not their copies in the picture.
    // For date and amount the test for an empty box is listed before the test of the value, and
    // each has its own message.
    d.printButtons = {{QStringLiteral("Command3"),
                       {notEmpty(QStringLiteral("Text33"), QStringLiteral("请确认日期"), dateButton),
                        calendarDate(QStringLiteral("委托日期不是有效的日期，请按“确定日期”重新确定"), dateButton),
                        notEmpty(QStringLiteral("Text8"), QStringLiteral("请输入金额"), QStringLiteral("Text8")),
                        printableAmount(QStringLiteral("Text8")),
                        notEmpty(QStringLiteral("Text5"), QStringLiteral("请票据号码"), QStringLiteral("Text5")),
                        notEmpty(QStringLiteral("Text19"), QStringLiteral("请输入用途"), QStringLiteral("Text19"))}}};
    // The history names the customer as payer and the own account as payee, as the first
    // slip prints them; the voucher date is the date boxes as they stand.
    d.history = {.amountBox = QStringLiteral("Text8"),
                 .payerName = QStringLiteral("Text3"), .payerAccount = QStringLiteral("Text22"),
                 .payerBank = QStringLiteral("Text30"), .payeeName = QStringLiteral("Text25"),
                 .payeeAccount = QStringLiteral("Text2"), .payeeBank = QStringLiteral("Text23"),
                 .dateFromBoxes = true};
    // Each offset key used in a settings row or print field has its pair in such a list, for
    // example text27 in {27, 42}. A new offset therefore needs three entries: pair, settings row
    // and print field.
    addOffsetKeys(d.layoutFile, CommonKeys);
    pictureHeading(b);
}

// The entry boxes copied into the slip picture; the bill number and the purpose copies
// stand in different boxes on the two slip designs.
void billCopies(FormDefinition& d, const QString& numberCopy, const QString& purposeCopy)
{
    // The two box names must agree with the captions in billRow and with the print rows. Text24 is
    // the number and Text20 the purpose on the first design, and the other way round on the
    // fourth.
    d.copies = {{QStringLiteral("Text4"), QStringLiteral("Text21"), {}}, {QStringLiteral("Text5"), numberCopy, {}},
                {QStringLiteral("Text6"), QStringLiteral("Text26"), {}}, {QStringLiteral("Text19"), purposeCopy, {}}};
    // The history reads the same copies, so a slip passes its two names once and print picture and
    // record cannot drift apart.
    d.history.numberBox = numberCopy;
    d.history.purposeBox = purposeCopy;
}

// Each form's names and texts.
struct Titles {
    const char* name;
    const char* caption;
    const char* tabCaption;   // entry tab; the settings tab adds "设置"
    // The control name of the heading: Label63 on the first and third slips, Label67 on the fourth
    // and fifth.
    const char* headingLabel;
    const char* heading;
    const char* searchLabel;
    // Used for both the customer list and the purpose list.
    const char* tag;
    // Each slip has its own file, so offsets set for one do not move another, even where the
    // definition began as a copy.
    const char* layoutFile;
    // The first and third slips share one type here; the fourth and fifth each have their own.
    const char* voucherType;
    bool hides;
};

// Runs twice for the third and fifth slips, first with the titles of the slip they are built from.
// Each step must therefore replace what an earlier call left and not add to it.
void applyTitles(FormDefinition& d, const Titles& t)
{
    d.name = QString::fromLatin1(t.name);
    d.caption = QString::fromUtf8(t.caption);
    d.entryTabCaption = QString::fromUtf8(t.tabCaption);
    d.settingsTabCaption = d.entryTabCaption + QStringLiteral("设置");
    // Both heading names and the search caption are taken off before new ones are added; otherwise
    // a derived slip would carry the old heading or caption under its own.
    d.removeControl(QStringLiteral("Label63"));
    d.removeControl(QStringLiteral("Label67"));
    d.removeControl(QStringLiteral("Label30"));
    FormBuilder b(d);
    b.heading(QString::fromLatin1(t.headingLabel), QString::fromUtf8(t.heading), 240, 120);
    b.namedLabel(QStringLiteral("Label30"), QString::fromUtf8(t.searchLabel), 240, 690, true);
    d.pickLists.customerTag = d.pickLists.purposeTag = QString::fromUtf8(t.tag);
    d.layoutFile.fileName = QString::fromLatin1(t.layoutFile);
    d.history.voucherType = QString::fromUtf8(t.voucherType);
    d.exit.hides = t.hides;
}

// The search looks up the customer, who is the payer on this slip, hence 汇款人 in the prompt.
const Titles First = {"jzddy", "进账单(一)打印", "进账单(一)打印", "Label63", "进账单(一)", "请输入汇款人名称",
                      "进账单", "jzddy.ini", "进账单", false};
// After the exchange the customer stands in the payee block, hence 收款人 in the prompt.
const Titles Third = {"jzdgs3", "进账单（三）", "进账单（三）打印", "Label63", "进账单(三)", "请输入收款人名称",
                      "进账单3", "jzddy3.ini", "进账单", true};
const Titles Fourth = {"jzdgs4", "进账单（四）", "进账单（四）打印", "Label67", "进账单(四)", "请输入收款人名称",
                       "进账单4", "jzddy4.ini", "进账单格式四", true};
const Titles Fifth = {"jzdgs5", "进帐单（五）", "进账单（五）打印", "Label67", "进账单(五)", "请输入收款人名称",
                      "进账单5", "jzddy5.ini", "进账单格式5", true};

// A second call undoes the first. The payer name goes from Text3 to Text25 on the fourth slip, and
// back to Text3 when the fifth exchanges the parties again.
void exchangeRecordedParties(HistoryDef& h)
{
    std::swap(h.payerName, h.payeeName);
    std::swap(h.payerAccount, h.payeeAccount);
    std::swap(h.payerBank, h.payeeBank);
}

// The customer and the own account change places on the slip: in the picture, on paper and
// in the history record. The boxes keep their names and what the party fill puts in them.
void exchangeParties(FormDefinition& d)
{
    const std::pair<QString, QString> pairs[] = {{QStringLiteral("Text3"), QStringLiteral("Text25")},
                                                 {QStringLiteral("Text22"), QStringLiteral("Text2")},
                                                 {QStringLiteral("Text30"), QStringLiteral("Text23")}};
    for (const auto& [a, b] : pairs) {
        // The pointers are used at once, so all six boxes must already have been added. That is
        // why the exchange is applied to a finished slip.
        ControlDef* ca = d.control(a);
        ControlDef* cb = d.control(b);
        std::swap(ca->left, cb->left);
        std::swap(ca->top, cb->top);
        // The width goes along because places differ: on the fourth slip Text30 shares its row
        // with the place boxes and is 5400 wide, and after the exchange Text23 has to fit there.
        std::swap(ca->width, cb->width);
        // Only the box name changes, so position and offset keys stay with the place on paper and
        // the settings rows still fit. Both names are tested in one expression; two assignments in
        // turn would leave both fields with the same box.
        for (PrintFieldDef& f : d.print.fields)
            f.box = f.box == a ? b : f.box == b ? a : f.box;
    }
    exchangeRecordedParties(d.history);
}

} // namespace

// The payer block on the left and the payee block on the right, as on the bank's slip.
FormDefinition firstDepositSlip()
{
    FormDefinition d;
    FormBuilder b(d);
    commonSlip(d, b);
    // The heights add up from here: 4680 under the parties, 5400 under the amount and 6120 under
    // the two bill rows.
    const int blockBottom = Top + 3 * Row;
    partyBlock(b, QStringLiteral("汇\n款\n人"), Left, 5160, Top,
               {{"全  称", "Text3"}, {"帐号或地址", "Text22"}, {"汇出行名称", "Text30"}});
    partyBlock(b, QStringLiteral("收\n款\n人"), 5160, Right, Top,
               {{"全  称", "Text25"}, {"帐号或地址", "Text2"}, {"汇入行名称", "Text23"}});
    b.vline(5160, Top, blockBottom);
    amountRow(b, blockBottom);
    const int billTop = blockBottom + 2 * Row;
    billRow(b, billTop, {{"票据种类", "Text21"}, {"票据号码", "Text24"}}, 1440);
    billRow(b, billTop + Row, {{"票据张数", "Text26"}, {"用途", "Text20"}}, 1440);
    const int bottom = billTop + 2 * Row;
    frame(b, bottom);
    entryControls(b, bottom);
    settingsControls(b, 5100);
    // Overrides the 9720 from commonSlip, which the taller fourth slip keeps, so it has to come
    // after that call.
    d.tabHeight = 9000;

    // The parties stand side by side, so the payee has only one key of its own, text59 for the
    // place across. Its lines go down with the payer's: text39 moves both names, text40 both
    // accounts and text41 both banks.
    d.settingsRows = settingsRows({{"收款人名称", "text59", ""}, {"收款人账号", "", ""}, {"汇入行名称", "", ""}}, {});
    d.print = pageWithDate();
    // Paper rows are 350 apart (816, 1166, 1516) and do not follow the picture's pitch of 360, so
    // moving a box on screen does not move it in print.
    addPrintRows(d.print, {{"Text3", 1675, 816, "text38", "text39"},
                        {"Text22", 1675, 1166, "text38", "text40"},
                        {"Text30", 1675, 1516, "text38", "text41"},
                        {"Text28", 1575, 2316, "text60", "text62"},
                        {"Text25", 6066, 816, "text59", "text39"},
                        {"Text2", 6066, 1166, "text59", "text40"},
                        {"Text23", 6066, 1516, "text59", "text41"}});
    addSlipDigitRow(d.print, 2450);
    addPrintRows(d.print, {{"Text21", 1575, 2850, "text70", "text73"},
                        {"Text24", 2575, 2850, "text74", "text75"},
                        {"Text26", 1575, 3250, "text76", "text77"},
                        {"Text20", 2575, 3250, "text78", "text79"}});
    billCopies(d, QStringLiteral("Text24"), QStringLiteral("Text20"));
    applyTitles(d, First);
    return d;
}

FormDefinition thirdDepositSlip()
{
    FormDefinition d = firstDepositSlip();
    // The field at 6066, 816 now prints Text3 and the one at 1675, 816 prints Text25, and the
    // history names the own account as payer.
    exchangeParties(d);
    applyTitles(d, Third);
    return d;
}

// Both parties in one column: the own account above, the customer with its place row below.
FormDefinition fourthDepositSlip()
{
    FormDefinition d;
    FormBuilder b(d);
    commonSlip(d, b);
    const int payeeTop = Top + 3 * Row;
    partyBlock(b, QStringLiteral("汇\n款\n人"), Left, Right, Top,
               {{"全  称", "Text25"}, {"帐号或地址", "Text2"}, {"汇出行名称", "Text23"}});
    // The bank row has a caption but no box, because Text30 must share that line with the two
    // place boxes added below.
    partyBlock(b, QStringLiteral("收\n款\n人"), Left, Right, payeeTop,
               {{"全  称", "Text3"}, {"帐号或地址", "Text22"}, {"汇入行名称", nullptr}});
    b.hline(payeeTop, Left, Right);
    // The third row of the payee block plus the usual 30 inset: 4680 + 720 + 30 = 5430.
    const int placeTop = payeeTop + 2 * Row + 30;
    b.add("Text82", K::Box, 1680, placeTop, 1200, 285);
    b.label(QStringLiteral("省"), 2910, placeTop + 30);
    b.add("Text83", K::Box, 3180, placeTop, 1200, 285);
    b.label(QStringLiteral("市"), 4410, placeTop + 30);
    // Starts after 市 and ends at 4680 + 5400 = 10080, 120 short of the frame.
    b.add("Text30", K::Box, 4680, placeTop, 5400, 285);
    const int amountTop = payeeTop + 3 * Row;
    amountRow(b, amountTop);
    const int billTop = amountTop + 2 * Row;
    billRow(b, billTop, {{"票据张数", "Text26"}, {"票据号码", "Text20"}, {"票据种类", "Text21"}}, 1800);
    billRow(b, billTop + Row, {{"用途", "Text24"}}, 5880);
    const int bottom = billTop + 2 * Row;
    frame(b, bottom);
    entryControls(b, bottom);
    settingsControls(b, 5940);

    // These five keys exist on this design alone, for the payee's account, the bank and the place
    // boxes.
    addOffsetKeys(d.layoutFile, {{90, 84}, {91, 85}, {92, 87}, {93, 86}, {94, 88}});
    // With both parties in one column, the payee shares text38 across and needs its own keys down.
    // text59 is thus a place down here, but a place across on the first slip.
    d.settingsRows = settingsRows({{"收款人名称", "", "text59"}, {"收款人账号", "", "text90"}, {"汇入行名称", "text91", ""}},
                                  {{"省", "text92", "text93"}, {"市", "text94", ""}});
    d.print = pageWithDate();
    // Province, city and bank share text93, so the place row moves down as one line while each
    // part has its own key across.
    addPrintRows(d.print, {{"Text25", 1675, 816, "text38", "text39"},
                        {"Text2", 1675, 1166, "text38", "text40"},
                        {"Text23", 1675, 1516, "text38", "text41"},
                        {"Text3", 1675, 1866, "text38", "text59"},
                        {"Text22", 1675, 2216, "text38", "text90"},
                        {"Text82", 1675, 2566, "text92", "text93"},
                        {"Text83", 2675, 2566, "text94", "text93"},
                        {"Text30", 3675, 2566, "text91", "text93"},
                        {"Text28", 1675, 2916, "text60", "text62"}});
    addSlipDigitRow(d.print, 2916);
    addPrintRows(d.print, {{"Text26", 1675, 3266, "text76", "text77"},
                        {"Text20", 3675, 3266, "text74", "text75"},
                        {"Text21", 5675, 3266, "text70", "text73"},
                        {"Text24", 1675, 3616, "text78", "text79"}});
    billCopies(d, QStringLiteral("Text20"), QStringLiteral("Text24"));
    // The place boxes are filled from the customer's record, since the customer is the payee here;
    // fifthDepositSlip changes that.
    d.parties.push_back({QStringLiteral("Text82"), PartySide::Customer, QStringLiteral("sheng")});
    d.parties.push_back({QStringLiteral("Text83"), PartySide::Customer, QStringLiteral("shi")});
    // Recorded as printed: the own account stands in the payer (汇款人) block.
    exchangeRecordedParties(d.history);
    applyTitles(d, Fourth);
    return d;
}

FormDefinition fifthDepositSlip()
{
    FormDefinition d = fourthDepositSlip();
    exchangeParties(d);
    // exchangeParties leaves Text82 and Text83 in the lower block, where the own account now
    // stands, so they must take the own record's hp and hc in place of the customer's sheng and
    // shi. The new entry is built in full before it is assigned, so the column test still sees the
    // old name.
    for (PartyFillDef& p : d.parties)
        if (p.side == PartySide::Customer && (p.column == u"sheng" || p.column == u"shi"))
            p = {p.box, PartySide::Own, p.column == u"sheng" ? QStringLiteral("hp") : QStringLiteral("hc")};
    // Comes last, because the copied definition still carries the fourth slip's name, layout file
    // and voucher type.
    applyTitles(d, Fifth);
    return d;
}


} // namespace wexo

/*
 * Two complete form definitions are built here as plain data: a bank deposit slip and a
 * wire-transfer voucher, both with a receipt part beside a main part. A form function creates the
 * definition, lets Picture place the controls of the entry and settings tabs, then attaches the
 * layout file, the print layout and the rules for parties, copies, checks and focus. The pieces
 * are joined by strings alone: a box name such as Text26 links the picture, party fill, history
 * and print row, while an offset name such as text47 links the settings grid, the layout file and
 * the print position. Renaming either kind therefore means changing it in several functions at
 * once. twoPartCommon assigns the party list as a whole, so a form's extra parties have to be
 * added after it.
 */
#include "vouchers/two_part/two_part_forms.h"

#include "voucher/definition_parts.h"

namespace wexo {
namespace {

using namespace parts;
using K = ControlKind;
constexpr auto Settings = FormTab::Settings;

// The two-part pictures' own rows on the shared builder.
class Picture : public FormBuilder {
public:
    using FormBuilder::FormBuilder;

    // A captioned box on a row of the voucher picture.
    void row(const char* caption, const char* box, ControlKind kind, int captionLeft, int boxLeft, int top, int width)
    {
        // The caption sits 30 twips below the top of its box, which centres the text roughly
        // against the 270 twip height. Captions go through UTF-8 because they hold Chinese text;
        // box names are plain ASCII, so Latin-1 is enough.
        label(QString::fromUtf8(caption), captionLeft, top + 30);
        add(QString::fromLatin1(box), kind, boxLeft, top, width, 270);
    }
    // A row of one-character boxes 240 twips wide under their place captions, leftmost first;
    // the first `typed` take typing.
    void digitRow(const QStringList& boxes, int left, int top, int typed)
    {
        // The place captions take the first 270 twips and the boxes the next 270, so a digit row
        // is 540 twips high in total, twice an ordinary row. Callers have to leave that much space
        // below `top`.
        digitBoxes({.boxes = boxes, .left = left, .captionTop = top, .boxTop = top + 270, .boxHeight = 270,
                    .typed = typed});
    }
};

// ---- the two-part deposit slip -----------------------------------------------------------------

// The digit rows from the 亿 box to the 分 box.
const QStringList SlipReceiptDigits = {"Text83", "Text82", "Text81", "Text80", "Text79", "Text78",
                                       "Text77", "Text76", "Text37", "Text36", "Text32"};
// Must stay parallel to SlipReceiptDigits: both hold eleven names, highest place first, so
// position 0 is 亿 in both (Text84 and Text83) and position 10 is 分 (Text9 and Text32). The same
// lists drive the picture, the amount split and the print rows, so a changed order moves digits in
// all three. They are built during static initialisation, so the form functions must not be called
// from another file's static initialiser.
const QStringList SlipMainDigits = {"Text84", "Text18", "Text17", "Text16", "Text15", "Text14",
                                    "Text13", "Text12", "Text11", "Text10", "Text9"};

// Draws the slip in a fixed order of regions: search strip and amount entry on top, the date row,
// the receipt part left of Split, the main part right of it, then the account grid and the
// buttons. The receipt advances a running `y`, whereas the main part computes its rows from Top
// with its own, slightly larger step, so the two halves do not share row lines.
void slipEntryTab(Picture& p)
{
    p.heading(QStringLiteral("Label59"), QStringLiteral("进账单(二)"), 240, 240);
    p.namedLabel(QStringLiteral("Label42"), QString(), 9000, 480);
    p.searchStrip({.boxLeft = 2280, .boxTop = 840, .boxWidth = 2235, .boxHeight = 315, .top = 810, .height = 375,
                   .initials = "Command6", .initialsLeft = 4560, .initialsWidth = 1095, .nameLeft = 5760,
                   .resetLeft = 6720, .pick = "Command2", .pickLeft = 7680, .width = 855,
                   .prompt = "请输入付款人公司名称", .promptName = "Label30", .promptTop = 900});
    p.add("DataGrid1", K::Grid, 120, 1440, 5295, 1335);
    p.namedLabel(QStringLiteral("Label11"), QStringLiteral("请输入小写金额"), 5640, 1560, true);
    p.add("Text8", K::Box, 7080, 1500, 1455, 315);
    p.add("DTPicker1", K::DatePicker, 8640, 1500, 1335, 315);
    p.add("Command1", K::Button, 10080, 1470, 1335, 375, QStringLiteral("确定日期(&Q)"));

    // The date row: the receipt's numeric date, the main part's capital date.
    p.label(QStringLiteral("签发日期:"), 180, 3030);
    p.label(QStringLiteral("签发日期(大写)"), 4155, 3030);
    // Only the box position is given; the unit character follows 30 twips after the right edge.
    // Text38 starts at 1020 and is 600 wide, so 年 stands at 1650, clear of Text39 at 1860.
    // Widening a box needs the same check against its neighbour.
    const struct {
        const char* box;
        int left, width;
        const char* unit;
    } dates[] = {{"Text38", 1020, 600, "年"}, {"Text39", 1860, 360, "月"}, {"Text40", 2460, 360, "日"},
                 {"Text33", 5520, 960, "年"}, {"Text34", 6720, 720, "月"}, {"Text35", 7680, 720, "日"}};
    for (const auto& date : dates) {
        p.add(date.box, K::ReadOnlyBox, date.left, 3000, date.width, 270);
        p.label(QString::fromUtf8(date.unit), date.left + date.width + 30, 3030);
    }

    // The receipt part (回单) on the left, one row every 300 twips.
    constexpr int Top = 3360, Step = 300, Left = 120, Split = 4035, Right = 12840, Bottom = 6700;
    // One receipt row as the loops below need it; the vertical position is left out because it
    // comes from the running `y`, so rows can be inserted or reordered without renumbering.
    struct Row {
        const char* caption;
        const char* box;
        ControlKind kind;
    };
    const Row receiptAbove[] = {{"付款人", "Text5", K::ReadOnlyBox}, {"帐  号", "Text6", K::ReadOnlyBox},
                                {"开户行", "Text4", K::ReadOnlyBox}};
    // Text85 is the one editable box in this list. Text27, Text29 and Text85 also receive what is
    // entered in the main part, through the copies set in twoPartDepositSlip.
    const Row receiptBelow[] = {{"收款人", "Text26", K::ReadOnlyBox}, {"帐 号", "Text24", K::ReadOnlyBox},
                                {"开户行", "Text21", K::ReadOnlyBox}, {"票据种类", "Text27", K::ReadOnlyBox},
                                {"票据张数", "Text29", K::ReadOnlyBox}, {"票据号码", "Text85", K::Box}};
    // Running top of the receipt rows. From 3360 the three upper rows bring it to 4260, the
    // double-height amount row to 4860 and the six lower rows to 6660, just inside Bottom at 6700.
    // One more row would cross the frame, so Bottom has to grow with it.
    int y = Top;
    for (const Row& r : receiptAbove) {
        p.row(r.caption, r.box, r.kind, 180, 1020, y + 15, 2940);
        y += Step;
        p.line(Left, y, Split, y);
    }
    p.label(QStringLiteral("人民币"), 180, y + 300);
    // With `y` at 4260 the place captions start at 4275 and the boxes at 4545, ending at 4815
    // before the line at 4860. Eleven boxes of 240 twips reach from 1320 to 3960, which just fits
    // left of Split. The first two, 亿 and 千万, accept typing.
    p.digitRow(SlipReceiptDigits, 1320, y + 15, 2);
    y += 2 * Step;
    p.line(Left, y, Split, y);
    for (const Row& r : receiptBelow) {
        p.row(r.caption, r.box, r.kind, 180, 1020, y + 15, 2940);
        y += Step;
        p.line(Left, y, Split, y);
    }

    // The main part (主联): the customer's block on the left, the own account's on the right.
    constexpr int MainRow = 330, Middle = 8460;
    p.label(QStringLiteral("付\n款\n人"), Split + 60, Top + 150);
    p.label(QStringLiteral("收\n款\n人"), Middle + 60, Top + 150);
    const char* const captions[] = {"全  称", "帐  号", "开户银行"};
    const char* const customer[] = {"Text25", "Text2", "Text23"};
    const char* const own[] = {"Text3", "Text22", "Text30"};
    // The three arrays run in parallel: index i picks the caption, the customer's box and the own
    // account's box for the same line. The rule under a line starts at Split + 360, so it does not
    // cut through the first column of stacked characters.
    for (int i = 0; i < 3; ++i) {
        const int top = Top + MainRow * i;
        p.row(captions[i], customer[i], K::ReadOnlyBox, Split + 420, 5400, top + 30, 2980);
        p.row(captions[i], own[i], K::ReadOnlyBox, Middle + 420, 9780, top + 30, 3000);
        p.line(Split + 360, top + MainRow, Right, top + MainRow);
    }
    // These verticals close off the two narrow columns of stacked characters and separate the two
    // blocks. They stop at Top + 3 * MainRow, 4350, because the amount row below runs across the
    // whole width.
    for (int x : {Split + 360, Middle, Middle + 360})
        p.line(x, Top, x, Top + 3 * MainRow);
    const int amountTop = Top + 3 * MainRow;
    p.label(QStringLiteral("人民币\n(大写)"), Split + 60, amountTop + 120);
    // Placed with add instead of row because its caption is the two-line label at the far left. It
    // ends at 5040 + 4800 = 9840, leaving a gap before the digit row at 10080, whose eleven boxes
    // end at 12720, inside Right at 12840.
    p.add("Text28", K::ReadOnlyBox, 5040, amountTop + 300, 4800, 270);
    p.digitRow(SlipMainDigits, 10080, amountTop + 30, 1);
    // The amount band takes two rows, 660 twips, because the digit row needs 30 + 540. That puts
    // billTop at 5010 and the last box, Text87, at 5700 to 5970.
    const int billTop = amountTop + 2 * MainRow;
    p.line(Split, billTop, Right, billTop);
    p.row("票据种类", "Text19", K::Box, Split + 60, 5040, billTop + 30, 1800);
    p.row("票据张数", "Text86", K::Box, 7020, 7920, billTop + 30, 1200);
    p.row("票据号码", "Text41", K::Box, Split + 60, 5040, billTop + MainRow + 30, 1800);
    p.row("备注", "Text87", K::Box, Split + 60, 5040, billTop + 2 * MainRow + 30, 7680);
    p.frame(Left, Top, Right, Bottom);
    p.line(Split, Top, Split, Bottom);

    p.add("Text7", K::HiddenBox, 0, 0);
    p.namedLabel(QStringLiteral("Label58"), QStringLiteral("选择收款人帐户"), 240, 6930, true);
    p.add("DataGrid2", K::Grid, 120, 7200, 5175, 1095);
    p.add("Command9", K::Button, 6360, 7440, 1215, 495, QStringLiteral("打印(&P)"));
    p.add("Command7", K::Button, 7800, 7440, 1215, 495, QStringLiteral("退出(&X)"));
    p.add("Command3", K::Button, 9240, 7440, 1335, 495, QStringLiteral("选择打印机"));
}

// The settings grid mirrors the slip: the receipt half on the left, the main half on the right,
// one row every 360 twips. The upper rows' captions serve both halves.
void slipSettingsTab(FormDefinition& d, Picture& p)
{
    // In a row the first name is the left-right offset and the second the up-down one; an empty
    // name means the row has no box there. Month and day carry no up-down offset because they
    // print with the year's, text50.
    const std::vector<SettingsRow> receipt = {
        {"签发日期年", "text44", "text50"}, {"月", "text45", ""},  {"日", "text46", ""},
        {"付款人全称", "text47", "text51"}, {"付款人账号", "", "text52"}, {"付款人开户行", "", "text53"},
        {"收款人全称", "", "text55"},       {"收款人账号", "", "text56"}, {"收款人开户行", "", "text57"},
        {"票据种类", "text49", "text58"},   {"票据张数", "text20", ""},   {"票据号码", "", "text88"},
        {"人民币", "text48", "text54"},     {"人民币小写间隔\n单位为0.1mm", "text93", ""}};
    // Blank captions and wholly empty rows are place holders that keep this column level with the
    // receipt column. 票据种类 is entry 9 in both lists and so falls at 960 + 9 * 360 = 4200 in both;
    // removing an empty row would shift the later ones against their captions on the left.
    const std::vector<SettingsRow> main = {
        {"", "text59", "text67"},         {"", "text60", ""},         {"", "text61", ""},
        {"", "text62", "text68"},         {"", "", "text69"},         {"", "", "text70"},
        {"", "text63", ""},               {"", "", ""},               {"", "", ""},
        {"票据种类", "text89", "text90"}, {"票据张数", "text91", ""}, {"票据号码", "", "text92"},
        {"人民币小写", "text65", "text72"}, {"人民币大写", "text64", "text71"}, {"备   注", "text66", "text73"},
        {"整体调整", "text74", "text75"}};
    addSettingsColumn(d.settingsRows, receipt, 600, 2760, 3600, 960, 360);
    addSettingsColumn(d.settingsRows, main, 4920, 6480, 7320, 960, 360);
    p.label(QStringLiteral("回\n\n\n\n单"), 240, 2400, Settings).fontSize = 15;
    p.label(QStringLiteral("主\n\n\n\n联"), 4500, 2400, Settings).fontSize = 15;
    p.label(QStringLiteral("左右    上下"), 2880, 600, Settings);
    p.label(QStringLiteral("左右    上下"), 6600, 600, Settings);
    p.editButtons({.save = "Command8", .editLeft = 8640, .editTop = 1440, .saveLeft = 8640, .saveTop = 2400,
                   .saveCaption = "保存"});
    p.settingsNote(600, 7320);
}

// jzdgs2.ini in the order "保存" writes it: the orientation, then every offset as typed.
LayoutFileDef slipLayoutFile()
{
    // The sequence of the keys matters here, since no separate saveOrder is given, unlike in
    // wireLayoutFile. The 39 numbers are the same set of offsets that the settings tab shows, so
    // an offset added to the grid needs an entry here as well, or it has no place in the file. Key
    // and box number are equal for this form, hence the pair {k, k}.
    LayoutFileDef f;
    f.fileName = QStringLiteral("jzdgs2.ini");
    f.storesMillimetres = true;
    f.keys.push_back({key(105), LayoutKeyKind::Orientation, {}});
    for (int k : {44, 50, 45, 46, 47, 51, 52, 53, 55, 56, 57, 49, 58, 20, 88, 48, 54, 59, 67, 60,
                  61, 62, 68, 69, 70, 63, 89, 90, 91, 92, 65, 72, 64, 71, 66, 73, 74, 75, 93})
        addOffsetKeys(f, {{k, k}});
    return f;
}

// Both parts on one sheet. The receipt's names and banks follow the long-name rule in its
// size-only form; the receipt digit row spreads by text93 in tenths of a millimetre.
PrintLayout slipPrint()
{
    // The page width follows from the rightmost column: 9169 + 7200 = 16369, rounded up to 16400.
    // Moving Text25, Text2 or Text23 further right needs a larger page. The keys 74 and 75 passed
    // along are the offsets the settings tab calls 整体调整, and 105 is the orientation.
    PrintLayout p;
    // The bank's sheet is 12000 twips square; the main part's 分 box at 11999 needs room for its
    // digit and a name, account or bank of 40 characters (7200 twips at 9 pt) from the column at
    // 9169 room to print whole, in either orientation, so the page is 16400 twips square.
    setPage(p, 16400, 16400, key(74), key(75), key(105));
    // An offset of 2.5 mm becomes 142.5 twips, and rounding would lose the half. front() needs a
    // non-empty list of copies.
    p.copies.front().roundY = false;   // millimetres × 57 keep their fractions
    // Has to agree with storesMillimetres in slipLayoutFile: the offsets are typed and stored in
    // millimetres, while the positions below are in twips. The wire form sets neither flag because
    // its offsets are already twips.
    p.readsMillimetreBoxes = true;
    // The rows below refer to this rule by its position, .nameRule = 0, so another rule must be
    // appended after it, not put in front. Only names and banks of the receipt part use it; the
    // wider main part prints its own without one.
    p.nameRules = {{.threshold = 12, .split = false}};
    // The x and y values are the base positions, and the two keys name the offsets that shift
    // them. Boxes that share a key move together: text50 moves the three parts of the receipt date
    // up or down at once, and text47 moves the whole column of names, accounts and banks sideways.
    addPrintRows(p, {
        {.box = "Text38", .x = 1220, .y = 850, .xKey = "text44", .yKey = "text50", .date = true},
        {.box = "Text39", .x = 1945, .y = 850, .xKey = "text45", .yKey = "text50", .date = true},
        {.box = "Text40", .x = 2470, .y = 850, .xKey = "text46", .yKey = "text50", .date = true},
        {.box = "Text33", .x = 5970, .y = 800, .xKey = "text59", .yKey = "text67", .date = true},
        {.box = "Text34", .x = 7110, .y = 800, .xKey = "text60", .yKey = "text67", .date = true},
        {.box = "Text35", .x = 7920, .y = 800, .xKey = "text61", .yKey = "text67", .date = true},
        {.box = "Text26", .x = 1069, .y = 1150, .xKey = "text47", .yKey = "text51", .nameRule = 0},
        {.box = "Text24", .x = 1069, .y = 1500, .xKey = "text47", .yKey = "text52"},
        {.box = "Text21", .x = 1069, .y = 1850, .xKey = "text47", .yKey = "text53", .nameRule = 0},
    });
    // Without extra spacing the digits start at 869 and follow every 200 twips, so 分 prints at
    // 2869. One unit of text93 counts as 6 twips, which makes a setting of 5, half a millimetre,
    // 30 twips.
    addDigitRow(p, SlipReceiptDigits, 869, 200, 2250, "text48", "text54",
                {.spacingKey = key(93), .twipsPerUnit = 6});
    addPrintRows(p, {
        {.box = "Text5", .x = 1069, .y = 2650, .xKey = "text47", .yKey = "text55", .nameRule = 0},
        {.box = "Text6", .x = 1069, .y = 3000, .xKey = "text47", .yKey = "text56"},
        {.box = "Text4", .x = 1069, .y = 3350, .xKey = "text47", .yKey = "text57", .nameRule = 0},
        {.box = "Text27", .x = 1069, .y = 3850, .xKey = "text49", .yKey = "text58"},
        {.box = "Text29", .x = 1869, .y = 3850, .xKey = "text49", .yKey = "text20"},
        {.box = "Text85", .x = 1069, .y = 4150, .xKey = "text49", .yKey = "text88"},
        {.box = "Text3", .x = 5109, .y = 1150, .xKey = "text62", .yKey = "text68"},
        {.box = "Text22", .x = 5109, .y = 1500, .xKey = "text62", .yKey = "text69"},
        {.box = "Text30", .x = 5109, .y = 1850, .xKey = "text62", .yKey = "text70"},
        {.box = "Text28", .x = 5009, .y = 2400, .xKey = "text64", .yKey = "text71", .size = 11},
        {.box = "Text25", .x = 9169, .y = 1150, .xKey = "text63", .yKey = "text68"},
        {.box = "Text2", .x = 9169, .y = 1500, .xKey = "text63", .yKey = "text69"},
        {.box = "Text23", .x = 9169, .y = 1850, .xKey = "text63", .yKey = "text70"},
        {.box = "Text19", .x = 4549, .y = 2850, .xKey = "text89", .yKey = "text90"},
        {.box = "Text86", .x = 5549, .y = 2850, .xKey = "text91", .yKey = "text90"},
        {.box = "Text41", .x = 4549, .y = 3150, .xKey = "text89", .yKey = "text92"},
        {.box = "Text87", .x = 4549, .y = 3450, .xKey = "text66", .yKey = "text73"},
    });
    // Eleven digits at 220 twips put 分 at 9799 + 10 * 220 = 11999. The empty last argument means
    // this row has no spacing setting; only its start can be moved, by text65 and text72.
    addDigitRow(p, SlipMainDigits, 9799, 220, 2500, "text65", "text72", {});
    // Only the receipt names its boxes; the main part gives no list. A box newly printed on the
    // receipt therefore belongs in this list too. The receipt digits are appended from the shared
    // list, so they follow it without a change here.
    p.parts = {{QStringLiteral("回单"), QStringList{"Text38", "Text39", "Text40", "Text26", "Text24", "Text21", "Text5", "Text6",
                                                    "Text4", "Text27", "Text29", "Text85"} + SlipReceiptDigits},
               {QStringLiteral("主联")}};
    return p;
}

// ---- the wire-transfer voucher, format two ------------------------------------------------------

const QStringList WireDigits = {"Text18", "Text17", "Text16", "Text15", "Text14",
                                "Text13", "Text12", "Text11", "Text10", "Text9"};
// Held in one constant because the same name is used for the layout-file key, its place in the
// save order and the option definition; the three must match for the choice to be stored and found
// again.
const QString PayerOption = QStringLiteral("text106");

// Unlike the slip, this picture is drawn from a table of absolute positions, with the frames and
// lines given as separate numbers further down. Moving a box means checking it against those lines
// by hand.
void wireEntryTab(Picture& p)
{
    p.heading(QStringLiteral("Label77"), QStringLiteral("电汇凭证打印(二)"), 240, 360);
    p.namedLabel(QStringLiteral("Label42"), QString(), 9000, 480);
    p.searchStrip({.boxLeft = 2280, .boxTop = 840, .boxWidth = 2055, .boxHeight = 315, .top = 720, .height = 375,
                   .initials = "Command6", .initialsLeft = 4440, .initialsWidth = 1095, .nameLeft = 5640,
                   .resetLeft = 6600, .pick = "Command2", .pickLeft = 7560, .width = 855,
                   .prompt = "请输入收款人公司名称", .promptName = "Label30", .promptTop = 900});
    p.add("DataGrid1", K::Grid, 120, 1440, 5415, 1335);
    struct Entry {
        const char* caption;
        const char* box;
        ControlKind kind;
        int captionLeft, left, top, width;
    };
    // The widths are fitted to the lines drawn below: Text3 ends at 1560 + 2580 = 4140, before the
    // divider at 4200; Text25 ends at 8280, before the frame at 8520; the receipt boxes end at
    // 12240, before 12320. Boxes shown read-only are filled by the party fill, the amount or the
    // copies, not by the user.
    const Entry entries[] = {
        {"请输入凭证号码", "Text41", K::Box, 5760, 7200, 1560, 1695},
        {"请输入小写金额", "Text8", K::Box, 5760, 7320, 2160, 1455},
        {"请输入用途", "Text19", K::Box, 8880, 9840, 2160, 1935},
        // The main part (主联) on the left; the payer's boxes end before the line between
        // payer and payee.
        {"全  称", "Text3", K::ReadOnlyBox, 690, 1560, 3240, 2580},
        {"帐  号", "Text22", K::ReadOnlyBox, 690, 1560, 3600, 2580},
        {"开户银行", "Text30", K::ReadOnlyBox, 690, 1560, 3960, 2580},
        {"全  称", "Text25", K::ReadOnlyBox, 4650, 5520, 3240, 2760},
        {"帐  号", "Text2", K::ReadOnlyBox, 4650, 5520, 3600, 2760},
        {"开户银行", "Text23", K::ReadOnlyBox, 4650, 5520, 3960, 2760},
        {"开户银行", "Text113", K::Box, 4560, 5760, 4440, 900},
        {"省", "Text114", K::Box, 6690, 6960, 4440, 900},
        {"人民币", "Text28", K::ReadOnlyBox, 360, 1200, 4875, 4320},
        {"密码", "Text108", K::Box, 360, 1200, 5400, 3000},
        {"用途", "Text20", K::ReadOnlyBox, 360, 1320, 5880, 6600},
        // The receipt part (回单) in its frame on the right.
        {"付款人", "Text26", K::ReadOnlyBox, 8700, 9360, 3240, 2880},
        {"帐  号", "Text24", K::ReadOnlyBox, 8700, 9360, 3600, 2880},
        {"人民币", "Text29", K::ReadOnlyBox, 8700, 9360, 3960, 2880},
        {"收款人", "Text5", K::ReadOnlyBox, 8700, 9360, 4320, 2880},
        {"帐 号", "Text6", K::ReadOnlyBox, 8700, 9360, 4680, 2880},
        {"用途", "Text27", K::ReadOnlyBox, 8700, 9360, 5520, 2880},
    };
    for (const Entry& e : entries)
        p.row(e.caption, e.box, e.kind, e.captionLeft, e.left, e.top, e.width);
    // Completes a pair of suffixes. 省, passed in the table as the caption of Text114, really
    // stands behind Text113 (5760 + 900 + 30 = 6690), and 市 stands behind Text114 in the same way
    // (6960 + 900 + 30 = 7890). Read across, the line is bank, province, city.
    p.label(QStringLiteral("市"), 7890, 4470);
    p.add("DTPicker1", K::DatePicker, 9000, 1560, 1335, 315);
    p.add("Command1", K::Button, 10440, 1440, 1335, 375, QStringLiteral("确定日期(&Q)"));
    // The name Command3 has a different role on the two forms: here it is the small button beside
    // the purpose box Text19, on the slip it opens the printer choice. The printer button of this
    // form is Command12.
    p.add("Command3", K::Button, 11880, 2160, 375, 315, QStringLiteral("…"));
    p.label(QStringLiteral("付\n款\n人"), 240, 3300);
    p.label(QStringLiteral("收\n款\n人"), 4320, 3300);

    p.label(QStringLiteral("签发日期(大写)"), 360, 2910);
    p.label(QStringLiteral("签发日期:"), 8700, 5190);
    const struct {
        const char* box;
        int left, top, width;
        const char* unit;
    } dates[] = {{"Text33", 1920, 2880, 960, "年"},  {"Text34", 3120, 2880, 840, "月"},  {"Text35", 4200, 2880, 840, "日"},
                 {"Text38", 9540, 5160, 600, "年"}, {"Text39", 10440, 5160, 360, "月"}, {"Text40", 11040, 5160, 360, "日"}};
    for (const auto& date : dates) {
        p.add(date.box, K::ReadOnlyBox, date.left, date.top, date.width, 270);
        p.label(QString::fromUtf8(date.unit), date.left + date.width + 30, date.top + 30);
    }
    // Ten boxes from 5640 to 8040, with 千万 as the highest place; none of them takes typing, so the
    // digits come from the amount alone.
    p.digitRow(WireDigits, 5640, 4770, 0);
    p.frame(120, 3180, 8520, 6240);
    p.line(120, 4320, 8520, 4320);
    p.line(4200, 3180, 4200, 4320);
    p.frame(8640, 3240, 12320, 6000);

    p.add("Text7", K::HiddenBox, 0, 0);
    // Text1, Text31 and Text107 hold the own account's name, number and bank even while the
    // visible payer boxes are empty. Text21 holds the bank once more for the history, because this
    // receipt has no bank row to read it from. Deleting any of them breaks the party fill or the
    // record, though nothing changes on screen.
    for (const char* name : {"Text1", "Text31", "Text107", "Text21"})
        p.add(name, K::HiddenBox, 0, 0);
    p.namedLabel(QStringLiteral("Label58"), QStringLiteral("选择付款人帐户"), 360, 6570, true);
    p.add("DataGrid2", K::Grid, 360, 6840, 5295, 1095);
    p.add("Command12", K::Button, 7440, 6600, 1335, 495, QStringLiteral("选择打印机"));
    p.add("Command9", K::Button, 9000, 6600, 1215, 495, QStringLiteral("打印(&P)"));
    p.add("Command7", K::Button, 10320, 6600, 1215, 495, QStringLiteral("退出(&X)"));
    p.add("Command11", K::Button, 8640, 7200, 2055, 495, QStringLiteral("打印(不打印日期)"));
}

// The settings tab: the main half on the left, the receipt half on the right, 360 twips a row.
void wireSettingsTab(FormDefinition& d, Picture& p)
{
    // The payee's account and bank rows have captions but no boxes, because payer and payee stand
    // side by side and share the heights text94 and text95; sideways the payee block moves by
    // text96. Likewise 省 has only the up-down offset text117, which 市 uses too.
    const std::vector<SettingsRow> main = {
        {"签发日期年", "text91", "text92"}, {"月", "text93", ""},             {"日", "text32", ""},
        {"付款人全称", "text36", "text37"}, {"付款人帐号", "", "text94"},     {"付款人开户行", "", "text95"},
        {"收款人全称", "text96", ""},       {"收款人帐号", "", ""},           {"收款人开户行", "", ""},
        {"人民币大写", "text97", "text98"}, {"人民币小写", "text99", "text100"}, {"用  途", "text101", "text102"},
        {"整体调整", "text103", "text104"}, {"密码", "text111", "text112"},   {"省", "", "text117"},
        {"市", "text118", ""}};
    const std::vector<SettingsRow> receipt = {
        {"签发日期年", "text76", "text77"}, {"月", "text78", ""},         {"日", "text79", ""},
        {"付款人全称", "text80", "text81"}, {"付款人账号", "", "text82"}, {"付款人开户行", "", "text83"},
        {"人民币", "text84", "text85"},     {"收款人全称", "", "text86"}, {"收款人账号", "", "text87"},
        {"收款人开户行", "", "text88"},     {"用途", "text89", "text90"}};
    addSettingsColumn(d.settingsRows, main, 720, 2280, 3120, 960, 360);
    addSettingsColumn(d.settingsRows, receipt, 4800, 6360, 7200, 960, 360);
    p.label(QStringLiteral("主\n\n\n\n联"), 240, 2400, Settings).fontSize = 15;
    p.label(QStringLiteral("回\n\n\n\n单"), 4320, 2400, Settings).fontSize = 15;
    p.label(QStringLiteral("左右    上下"), 2400, 600, Settings);
    p.label(QStringLiteral("左右    上下"), 6480, 600, Settings);
    p.settingsNote(720, 7080);
    p.add("Command8", K::Button, 8400, 6960, 1095, 495, QStringLiteral("保存"), Settings);
    p.add("Command10", K::Button, 9720, 6960, 1095, 495, QStringLiteral("修改"), Settings);
}

// dhpztwo.ini: 36 offsets in twips, the orientation and the print-payer option.
LayoutFileDef wireLayoutFile()
{
    LayoutFileDef f;
    f.fileName = QStringLiteral("dhpztwo.ini");
    const std::vector<std::pair<int, int>> boxes = {
        {36, 62},  {37, 68},  {76, 44},  {77, 50},  {78, 45},  {79, 46},  {80, 47},  {81, 51},  {82, 52},
        {83, 53},  {84, 48},  {85, 54},  {86, 55},  {87, 56},  {88, 57},  {89, 49},  {90, 58},  {91, 59},
        {92, 67},  {93, 60},  {94, 69},  {95, 70},  {96, 63},  {97, 64},  {98, 71},  {99, 65},  {100, 72},
        {101, 66}, {102, 73}, {103, 74}, {104, 75}, {32, 61},  {111, 109}, {112, 110}, {117, 115}, {118, 116}};
    for (const auto& [k, box] : boxes) {
        // Puts the orientation and the option between keys 104 and 32, the place they have in the
        // key sequence. They are not offsets and have no box number, so they cannot be entries of
        // the table above.
        if (k == 32) {
            f.keys.push_back({key(105), LayoutKeyKind::Orientation, {}});
            f.keys.push_back({PayerOption, LayoutKeyKind::Option, {}});
        }
        addOffsetKeys(f, {{k, box}});
    }
    // The save sequence differs from the key sequence and is spelled out in full: 3 keys here, the
    // 29 from 76 to 104, and the last 6 make 38, which is the 36 offsets plus orientation and
    // option. A new key has to be added to both sequences.
    f.saveOrder = {key(105), PayerOption, key(32)};
    for (int k = 76; k <= 104; ++k)
        f.saveOrder << key(k);
    f.saveOrder << key(36) << key(37) << key(111) << key(112) << key(117) << key(118);
    return f;
}

// Sets out both parts on one wide page, the main part from x = 1995 and the receipt from x =
// 11970. The page size comes from 11970 + 7200 = 19170, rounded up to 19200, so moving the receipt
// column right needs a larger page. Date rows carry .date = true, which sets them apart for the
// button that prints without the date.
PrintLayout wirePrint()
{
    PrintLayout p;
    // The bank's sheet is 12000 twips square; the receipt part starts at 11970, beyond it, and
    // a receipt name, account or bank of 40 characters needs 7200 twips more at 9 pt, so the
    // page is 19200 twips square.
    setPage(p, 19200, 19200, key(103), key(104), key(105));
    p.copies.front().roundY = false;
    p.nameRules = {{.threshold = 12, .split = false}};
    addPrintRows(p, {
        {.box = "Text38", .x = 11970, .y = 6270, .xKey = "text76", .yKey = "text77", .date = true},
        {.box = "Text39", .x = 12540, .y = 6270, .xKey = "text78", .yKey = "text77", .date = true},
        {.box = "Text40", .x = 12825, .y = 6270, .xKey = "text79", .yKey = "text77", .date = true},
        {.box = "Text33", .x = 9120, .y = 1425, .xKey = "text91", .yKey = "text92", .date = true},
        {.box = "Text34", .x = 9975, .y = 1425, .xKey = "text93", .yKey = "text92", .date = true},
        {.box = "Text35", .x = 10545, .y = 1425, .xKey = "text32", .yKey = "text92", .date = true},
        {.box = "Text26", .x = 11970, .y = 1995, .xKey = "text80", .yKey = "text81", .nameRule = 0},
        {.box = "Text24", .x = 11970, .y = 2850, .xKey = "text80", .yKey = "text82"},
        {.box = "Text29", .x = 11970, .y = 5415, .xKey = "text84", .yKey = "text85"},
        {.box = "Text5", .x = 11970, .y = 3705, .xKey = "text80", .yKey = "text86", .nameRule = 0},
        {.box = "Text6", .x = 11970, .y = 4560, .xKey = "text80", .yKey = "text87"},
        {.box = "Text27", .x = 11970, .y = 6555, .xKey = "text89", .yKey = "text90", .size = 10},
        {.box = "Text3", .x = 1995, .y = 2280, .xKey = "text36", .yKey = "text37"},
        {.box = "Text22", .x = 1995, .y = 2850, .xKey = "text36", .yKey = "text94"},
        {.box = "Text30", .x = 1995, .y = 3420, .xKey = "text36", .yKey = "text95"},
        {.box = "Text28", .x = 2850, .y = 4560, .xKey = "text97", .yKey = "text98", .size = 11},
        {.box = "Text25", .x = 7410, .y = 2280, .xKey = "text96", .yKey = "text37"},
        {.box = "Text2", .x = 7410, .y = 2850, .xKey = "text96", .yKey = "text94"},
        {.box = "Text23", .x = 7410, .y = 3420, .xKey = "text96", .yKey = "text95"},
        {.box = "Text20", .x = 2850, .y = 5130, .xKey = "text101", .yKey = "text102", .size = 10},
        {.box = "Text108", .x = 7410, .y = 5157, .xKey = "text111", .yKey = "text112", .size = 10},
    });
    addDigitRow(p, WireDigits, 8265, 285, 4560, "text99", "text100", {});
    // Text113 takes its sideways offset from text96, so it moves with the payee block above it,
    // while Text114 has its own, text118. Both share the height text117, which keeps province and
    // city on one line.
    addPrintRows(p, {{.box = "Text113", .x = 7695, .y = 3990, .xKey = "text96", .yKey = "text117"},
                     {.box = "Text114", .x = 9120, .y = 3990, .xKey = "text118", .yKey = "text117"}});
    p.parts = {{QStringLiteral("主联")},
               {QStringLiteral("回单"), {"Text38", "Text39", "Text40", "Text26", "Text24", "Text29", "Text5", "Text6", "Text27"}}};
    return p;
}

// What both two-part forms share: the receipt part on one side and the main part on the other,
// the own account paying. The party fill puts the own account into the receipt's payer rows and
// into `ownMain` (name, account, bank), the customer into the receipt's payee rows (its bank only
// where the receipt has one) and the main part's payee rows; the history records the receipt's
// payer and the main part's payee, as printed.
void twoPartCommon(FormDefinition& d, const QStringList& ownMain, const QString& receiptPayeeBank)
{
    // Tag for the six own-account entries. A step that fills "own" refreshes just these and leaves
    // the customer's boxes as they are; the customer entries carry no tag. `ownMain` must hold
    // three names in the order name, account, bank, since it is indexed without a check.
    const QString own = QStringLiteral("own");
    d.parties = {
        {QStringLiteral("Text26"), PartySide::Own, QStringLiteral("gsmc"), own},
        {ownMain[0], PartySide::Own, QStringLiteral("gsmc"), own},
        {QStringLiteral("Text24"), PartySide::Own, QStringLiteral("zhh"), own},
        {ownMain[1], PartySide::Own, QStringLiteral("zhh"), own},
        {QStringLiteral("Text21"), PartySide::Own, QStringLiteral("khh"), own},
        {ownMain[2], PartySide::Own, QStringLiteral("khh"), own},
        {QStringLiteral("Text5"), PartySide::Customer, QStringLiteral("gsmc")},
        {QStringLiteral("Text25"), PartySide::Customer, QStringLiteral("gsmc")},
        {QStringLiteral("Text6"), PartySide::Customer, QStringLiteral("zhh")},
        {QStringLiteral("Text2"), PartySide::Customer, QStringLiteral("zhh")},
        {QStringLiteral("Text23"), PartySide::Customer, QStringLiteral("khh")},
    };
    // The wire form passes an empty string because its receipt has no box for this bank; without
    // the test the list would gain an entry that names no box.
    if (!receiptPayeeBank.isEmpty())
        d.parties.push_back({receiptPayeeBank, PartySide::Customer, QStringLiteral("khh")});
    d.history.numberBox = QStringLiteral("Text41");
    d.history.payerName = QStringLiteral("Text26");
    d.history.payerAccount = QStringLiteral("Text24");
    d.history.payerBank = QStringLiteral("Text21");
    d.history.payeeName = QStringLiteral("Text25");
    d.history.payeeAccount = QStringLiteral("Text2");
    d.history.payeeBank = QStringLiteral("Text23");
    // Both lists run year, month, day. The receipt part shows the date in figures and the main
    // part in capital characters, and one date choice serves both.
    d.date.numericBoxes = {"Text38", "Text39", "Text40"};
    d.date.capitalBoxes = {"Text33", "Text34", "Text35"};
    d.search.initialsPrompt = QStringLiteral("请输入公司名称的首字母，如岑沃软件输入cwrj");
    d.search.focusAfterFound = QStringLiteral("Text41");
    d.search.focusAfterNo = QStringLiteral("Command7");
    d.lists.fillAtLoad = true;
    d.activation.fillParties = true;
    d.activation.focusSearch = false;
    d.editMode.editButton = QStringLiteral("Command10");
    d.editMode.saveButton = QStringLiteral("Command8");
    d.exit.buttons = {QStringLiteral("Command7")};
}

} // namespace

// Assembles the slip. The tabs come first, since they place the boxes that the later rules refer
// to by name. The own account's main-part boxes are the visible Text3, Text22 and Text30, because
// this form has no option that would blank them.
FormDefinition twoPartDepositSlip()
{
    FormDefinition d = newForm({.name = "jzdgs2", .caption = "进帐单（二）", .entryTab = "进帐单（二）打印",
                                .settingsTab = "进帐单（二）打印设置", .tabHeight = 8700});
    Picture p(d);
    slipEntryTab(p);
    slipSettingsTab(d, p);

    d.layoutFile = slipLayoutFile();
    d.orientation = OrientationDef{key(105),
                                   {QStringLiteral("Option5"), QStringLiteral("Option6"), QStringLiteral("打印方向横向"),
                                    QStringLiteral("打印方向纵向"), 600, 2400, 6840},
                                   QStringLiteral("Label42")};
    d.print = slipPrint();
    d.printButtons = {{QStringLiteral("Command9"), usualChecks({.number = "Text41", .numberMessage = "请输入票据号码"})}};
    // Recorded as printed; the purpose column takes the kind of instrument.
    d.history.voucherType = QStringLiteral("进帐单");
    d.history.purposeBox = QStringLiteral("Text19");
    twoPartCommon(d, {QStringLiteral("Text3"), QStringLiteral("Text22"), QStringLiteral("Text30")}, QStringLiteral("Text4"));

    // Has to match the eleven names in both digit lists; the wire form, with ten boxes, leaves
    // this at its default.
    d.amount.places = ElevenPlaces;
    d.amount.digitRows = {SlipMainDigits, SlipReceiptDigits};
    // A pick in the own-account grid fills the own account's half alone.
    d.steps = {{FormEvent::OwnPick, {step::fill(QStringLiteral("own"))}}};
    // The first box is the source, the second the target: type, number and count are entered in
    // the main part and repeated on the receipt.
    d.copies = {{QStringLiteral("Text19"), QStringLiteral("Text27"), {}},
                {QStringLiteral("Text41"), QStringLiteral("Text85"), {}},
                {QStringLiteral("Text86"), QStringLiteral("Text29"), {}}};
    d.enterChain = {{QStringLiteral("Text43"), QStringLiteral("Command6")},
                    {QStringLiteral("Text8"), QStringLiteral("Text19")},
                    {QStringLiteral("Text19"), QStringLiteral("Command9")}};
    d.pickLists.customerTag = QStringLiteral("进账单2");
    // This form has no purpose button, so the name is cleared, and Command3 serves as the printer
    // button instead.
    d.pickLists.purposeButton = QString();
    d.pickLists.printerButton = QStringLiteral("Command3");
    // The receipt part on the left (回单, as the settings tab calls it), with its date above it.
    d.entryParts = {{QStringLiteral("回单"), 0, 2760, 4035, 6700}};
    return d;
}

} // namespace wexo

namespace wexo {

FormDefinition secondWireTransferForm()
{
    FormDefinition d = newForm({.name = "dhpz02", .caption = "电汇凭证打印(二)", .entryTab = "电汇凭证打印（二）打印",
                                .settingsTab = "电汇凭证打印(二)打印设置", .tabHeight = 8490});
    Picture p(d);
    wireEntryTab(p);
    wireSettingsTab(d, p);

    d.layoutFile = wireLayoutFile();
    // The first list, for printing the payer, fills Text3, Text22 and Text30 from the hidden
    // Text1, Text31 and Text107; the second names no source, so the same three boxes are left
    // empty. Since the hidden boxes keep their values, switching back restores the payer without
    // picking the account again.
    d.options = {{PayerOption,
                  {QStringLiteral("Option1"), QStringLiteral("Option2"), QStringLiteral("打印付款人"),
                   QStringLiteral("不打印付款人"), 4800, 6600, 5880},
                  {{QStringLiteral("Text3"), QStringLiteral("Text1")},
                   {QStringLiteral("Text22"), QStringLiteral("Text31")},
                   {QStringLiteral("Text30"), QStringLiteral("Text107")}},
                  {{QStringLiteral("Text3"), {}}, {QStringLiteral("Text22"), {}}, {QStringLiteral("Text30"), {}}}}};
    d.orientation = OrientationDef{key(105),
                                   {QStringLiteral("Option5"), QStringLiteral("Option6"), QStringLiteral("打印方向横向"),
                                    QStringLiteral("打印方向纵向"), 4800, 6600, 5400},
                                   QStringLiteral("Label42")};
    d.print = wirePrint();
    // Must follow the assignment of wirePrint(), which replaces the whole print definition and
    // would drop the list again.
    d.print.secretBoxes = {QStringLiteral("Text108")};   // the payment password
    // The purpose is checked in Text20, the read-only copy that prints, but the focus goes to
    // Text19, where the user can type it. The second button uses the same checks less the one for
    // the date.
    const UsualChecks checks{.number = "Text41", .purpose = "Text20", .purposeFocus = "Text19"};
    d.printButtons = {{QStringLiteral("Command9"), usualChecks(checks), false},
                      {QStringLiteral("Command11"), usualChecks(checks.withoutDate()), true}};
    // The payer columns from the receipt part and the hidden bank, which the print-payer
    // option never empties: the own account chosen when the voucher printed.
    d.history.voucherType = QStringLiteral("电汇凭证二");
    d.history.purposeBox = QStringLiteral("Text20");
    // Passes the hidden trio as the own account's main-part boxes; the visible ones are set only
    // through the print-payer option.
    twoPartCommon(d, {QStringLiteral("Text1"), QStringLiteral("Text31"), QStringLiteral("Text107")}, QString());
    // Added after twoPartCommon because that call assigns the party list afresh and would discard
    // anything put in before it.
    d.parties.push_back({QStringLiteral("Text113"), PartySide::Customer, QStringLiteral("sheng")});
    d.parties.push_back({QStringLiteral("Text114"), PartySide::Customer, QStringLiteral("shi")});

    d.amount.digitRows = {WireDigits};
    // The receipt part has no digit row, so the amount goes there as one currency text in Text29.
    d.amount.sideOutputs = {{QStringLiteral("Text29"), AmountSideOutput::Format::Currency}};
    // Either pick in the own-account grid brings the receipt's payer and the copies up to date
    // at once; the main part's payer boxes follow "打印付款人".
    const StepList ownPick = {step::fill(QStringLiteral("own")), step::options()};
    d.steps = {{FormEvent::OwnPick, ownPick}, {FormEvent::OwnSecondPick, ownPick}};
    d.copies = {{QStringLiteral("Text19"), QStringLiteral("Text20"), {}},
                {QStringLiteral("Text19"), QStringLiteral("Text27"), {}}};
    d.enterChain = {{QStringLiteral("Text43"), QStringLiteral("Command6")},
                    {QStringLiteral("Text41"), QStringLiteral("Command1")},
                    {QStringLiteral("Text8"), QStringLiteral("Text19")},
                    {QStringLiteral("Text19"), QStringLiteral("Command9")}};
    d.pickLists.customerTag = d.pickLists.purposeTag = QStringLiteral("电汇凭证二");
    d.pickLists.printerButton = QStringLiteral("Command12");
    // Same numbers as the receipt frame drawn in wireEntryTab; keep the two in step.
    d.entryParts = {{QStringLiteral("回单"), 8640, 3240, 12320, 6000}};   // the receipt part (回单) on the right
    return d;
}

} // namespace wexo

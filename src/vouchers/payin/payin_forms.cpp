/*
 * Builds the definitions of three payment-in forms as plain data: controls, settings rows, layout
 * keys, print fields, checks and history columns. The notice has its own window and draws its
 * paper itself in two parts; the two cash slips share one window, one frame helper and one print
 * helper, and the second slip starts from the finished first one and edits it. Strings join the
 * pieces. A control's name ties it to the copies, parties, checks, print fields and history, and a
 * layout key ties a line of the ini file to a settings row and a print offset, so a renamed string
 * has to change wherever it occurs.
 */
#include "vouchers/payin/payin_forms.h"

#include "voucher/definition_parts.h"

namespace wexo {
namespace {

using namespace parts;
using K = ControlKind;

// The digit boxes from the 亿 box to the 分 box.
const QStringList DigitBoxes = {"Text29", "Text18", "Text17", "Text16", "Text15", "Text14",
                                "Text13", "Text12", "Text11", "Text10", "Text9"};
// Entry k names the box at index k of DigitBoxes, so both lists must keep the same length and
// order. For 1234.56 the digits 1 to 4 belong to indexes 5 to 8, which are Text14, Text13, Text12
// and Text11, and the digits 5 and 6 to Text10 (角) and Text9 (分). 千, 百 and 十 occur twice, so a
// place has to be found by index and not by name.
const QStringList PlaceNames = {"亿", "千", "百", "十", "万", "千", "百", "十", "元", "角", "分"};

// The digit boxes of a slip picture under their place names; the 亿 box takes typing.
void digitBoxes(FormBuilder& b, int left, int labelTop, int boxTop)
{
    // The captions get the names Label200 (亿) to Label210 (分) from the index. secondCashSlip finds
    // them again with the same 200 + k when it moves the digit row, so both places must change
    // together and no other control may take a name in that range.
    b.digitBoxes({.boxes = DigitBoxes, .left = left, .captionLeft = 30, .captionTop = labelTop, .boxTop = boxTop,
                  .captionName = [](int k, const QString&) { return QStringLiteral("Label%1").arg(200 + k); }});
}

// The settings tab of every form here: the heads of its two blocks of rows, the note, 修改 and 保存.
void settingsControls(FormBuilder& b, const FormBuilder::SettingsHeads& left, const FormBuilder::SettingsHeads& right,
                      int noteTop, int editTop, int saveTop)
{
    b.settingsHeads(left);
    b.settingsHeads(right);
    b.settingsNote(1440, noteTop, QStringLiteral("Label60"));
    b.editButtons({.editLeft = 7920, .editTop = editTop, .saveLeft = 7920, .saveTop = saveTop, .width = 1455, .height = 615});
}

// ---- the payment notice (jkddy) --------------------------------------------------------------

void noticeControls(FormBuilder& b)
{
    // The entries stand in the upper part and the picture of the notice below them. Four entries
    // have a counterpart in the picture, which paymentNotice fills through its copies: Text4 goes
    // to Text21, Text5 to Text24, Text6 to Text26 and Text19 to Text20. A new pair needs a box in
    // both halves and an entry in that list.
    b.heading(QStringLiteral("Label62"), QStringLiteral("交款单"), 240, 120);
    b.searchStrip({.boxLeft = 2520, .boxTop = 840, .boxWidth = 2175, .boxHeight = 315, .top = 720, .height = 375,
                   .initialsLeft = 4800, .initialsWidth = 1215, .nameLeft = 6120, .resetLeft = 7080,
                   .pick = "Command2", .pickLeft = 8040, .width = 855, .pickCaption = "点此选择", .pickWidth = 1095,
                   .prompt = "请输入交款人的公司名称", .promptName = "Label15", .promptTop = 900});
    b.add("DataGrid1", K::Grid, 120, 1320, 5295, 1455);
    b.add("DTPicker1", K::DatePicker, 5520, 1320, 1335, 315);
    b.add("Command1", K::Button, 6960, 1290, 1095, 375, QStringLiteral("确定日期"));
    b.namedLabel(QStringLiteral("Label11"), QStringLiteral("请输入金额"), 8280, 1380, true);
    b.add("Text8", K::Box, 9360, 1320, 1695, 315);
    b.namedLabel(QStringLiteral("Label12"), QStringLiteral("单   号"), 5520, 1860);
    b.add("Text40", K::Box, 6360, 1800, 1215, 315);
    b.namedLabel(QStringLiteral("Label13"), QStringLiteral("票据种类"), 7680, 1860);
    b.add("Text4", K::Box, 8520, 1800, 1095, 315, QStringLiteral("支票"));
    b.namedLabel(QStringLiteral("Label14"), QStringLiteral("用途"), 9720, 1860);
    b.add("Text19", K::Box, 10200, 1800, 1215, 315);
    b.add("Command9", K::Button, 11520, 1800, 375, 315, QStringLiteral("..."));
    b.namedLabel(QStringLiteral("Label16"), QStringLiteral("单位地址"), 5520, 2340);
    b.add("Text5", K::Box, 6360, 2280, 2295, 315);
    b.namedLabel(QStringLiteral("Label17"), QStringLiteral("备注"), 8760, 2340);
    b.add("Text6", K::Box, 9240, 2280, 2175, 315);

    // The picture of the notice.
    b.namedLabel(QStringLiteral("Label18"), QStringLiteral("交  款  通  知   单"), 3480, 2880).fontSize = 12;
    b.fields({.unitGap = 60},
             {{.box = "Text33", .left = 3960, .top = 3720, .width = 720, .unit = "年", .caption = "开票日期",
               .captionLeft = 3120, .unitName = "Label20", .captionName = "Label19"},
              {.box = "Text34", .left = 5280, .top = 3720, .width = 480, .unit = "月", .unitName = "Label21"},
              {.box = "Text35", .left = 6240, .top = 3720, .width = 480, .unit = "日", .unitName = "Label22"}});
    b.namedLabel(QStringLiteral("Label23"), QStringLiteral("交\n\n款\n\n人"), 360, 4140);
    b.fields({}, {{.box = "Text3", .left = 1800, .top = 4080, .width = 2640, .caption = "全  称", .captionLeft = 840,
                   .captionName = "Label24"},
                  {.box = "Text22", .left = 1800, .top = 4440, .width = 2640, .caption = "帐号", .captionLeft = 840,
                   .captionName = "Label25"},
                  {.box = "Text30", .left = 1800, .top = 4800, .width = 2640, .caption = "汇出行", .captionLeft = 840,
                   .captionName = "Label26"}});
    b.namedLabel(QStringLiteral("Label27"), QStringLiteral("收\n\n款\n\n人"), 4680, 4140);
    b.fields({}, {{.box = "Text25", .left = 5880, .top = 4080, .width = 3120, .caption = "全  称", .captionLeft = 5040,
                   .captionName = "Label28"},
                  {.box = "Text2", .left = 5880, .top = 4440, .width = 3120, .caption = "帐号", .captionLeft = 5040,
                   .captionName = "Label29"},
                  {.box = "Text23", .left = 5880, .top = 4800, .width = 3120, .caption = "汇入行", .captionLeft = 5040,
                   .captionName = "Label30"}});
    b.namedLabel(QStringLiteral("Label31"), QStringLiteral("金\n额"), 360, 5340);
    b.namedLabel(QStringLiteral("Label32"), QStringLiteral("人民币\n(大写)"), 840, 5280);
    b.add("Text28", K::ReadOnlyBox, 1560, 5340, 4560, 285);
    // These two are ordinary boxes, so the picture can be typed over apart from the entries that
    // fill it. The purpose below them is read-only and changes through its entry, Text19.
    b.fields({.kind = K::Box},
             {{.box = "Text21", .left = 1320, .top = 6120, .width = 1455, .caption = "票据种类", .captionLeft = 360,
               .captionName = "Label33"},
              {.box = "Text24", .left = 3840, .top = 6120, .width = 5160, .caption = "单位地址", .captionLeft = 2880,
               .captionName = "Label34"}});
    b.namedLabel(QStringLiteral("Label35"), QStringLiteral("用途"), 360, 6510);
    b.add("Text20", K::ReadOnlyBox, 1320, 6480, 1455, 285);
    b.namedLabel(QStringLiteral("Label36"), QStringLiteral("备注"), 2880, 6510);
    b.add("Text26", K::Box, 3840, 6480, 5160, 285);

    b.add("Command11", K::Button, 9240, 5040, 1335, 495, QStringLiteral("打印(&P)"));
    b.add("Command7", K::Button, 9240, 5880, 1335, 495, QStringLiteral("退出(&X)"));
    b.add("Command12", K::Button, 9240, 6600, 1335, 495, QStringLiteral("选择打印机"));
    b.hiddenBoxes({"Text7"});
    // The digits start at 6360, just right of the line at x 6300 drawn below, and the amount in
    // words ends at 1560 + 4560 = 6120, just left of it. Widening the words or shifting the digits
    // means moving that line too.
    digitBoxes(b, 6360, 5220, 5505);

    // The frame, the party blocks, the amount row.
    b.frame(240, 2760, 9120, 7080);
    // frame takes the left, top, right and bottom edges, not a width and height as add does. hline
    // takes its y and then both x ends, vline its x and then both y ends.
    for (int y : {4020, 5160, 5880})
        b.hline(y, 240, 9120);
    b.vline(720, 4020, 5880);
    b.vline(1740, 4020, 5160);
    b.vline(1500, 5160, 5880);
    b.vline(4560, 4020, 5160);
    b.vline(5000, 4020, 5160);
    b.vline(5820, 4020, 5160);
    b.vline(6300, 5160, 5880);
    // Each row line is drawn in two pieces, 720 to 4560 and 5000 to 9120, because the column
    // between holds the stacked heading 收款人. One line from 720 to 9120 would cut through that
    // heading.
    for (int y : {4380, 4740})
        b.hline(y, 720, 4560);
    for (int y : {4380, 4740})
        b.hline(y, 5000, 9120);
}

// Settings tab of the notice: one row of whole-form offsets and one separator-line row in
// each of the two groups.
void addNoticeSettings(FormDefinition& d, FormBuilder& b)
{
    settingsControls(b, {.left = 1800, .xLeft = 2880, .yLeft = 3600, .top = 1800, .names = {"Label318", "Label319", "Label320"}},
                     {.left = 4320, .xLeft = 5400, .yLeft = 6120, .top = 1800, .names = {"Label343", "Label344", "Label345"}},
                     3240, 2040, 2880);
    // text1 and text31 are the X and Y of the main part, text27 and text32 those of the second
    // part, text38 and text39 the heights of the two separator lines. A key needs three places to
    // be of use: this list, a settings row below and noticePrint.
    addOffsetKeys(d.layoutFile, {{1, 57}, {31, 58}, {27, 42}, {32, 46}, {38, 36}, {39, 37}});
    // The empty first key leaves the separator row without an X value, since a separator is moved
    // up and down only. Rows start at y 2160 and go down by 360, which puts 间隔线一 at 2520.
    addSettingsColumn(d.settingsRows, {{"主联整体", "text1", "text31"}, {"间隔线一", "", "text38"}}, 1680, 2760, 3480, 2160, 360);
    addSettingsColumn(d.settingsRows, {{"副联整体", "text27", "text32"}, {"间隔线二", "", "text39"}}, 4320, 5280, 6000, 2160, 360);
}

// The drawn notice, relative to a copy's origin: 26 frame lines, then its texts (fixed
// captions and the boxes' texts) in drawing order.
struct NoticeText {
    const char* caption;   // a fixed caption, or null
    const char* box;       // a box whose text prints, or null
    int x, y;
    double size = 9;
};
// Sixteen of the lines are listed here; noticePrint adds the ten column lines of the digit grid.
// The party rows are 456 twips high (1710, 2166, 2622, 3078). Their inner lines stop at 5985 and
// start again at 6384 to spare the 收款人 column, and the line at 3363 starts at 7695 so that it
// parts the place names from the digits without crossing the amount in words.
const LineDef NoticeLines[] = {
    {1140, 1710, 10830, 1710}, {1539, 2166, 5985, 2166}, {6384, 2166, 10830, 2166}, {1539, 2622, 5985, 2622},
    {6384, 2622, 10830, 2622}, {1140, 3078, 10830, 3078}, {1140, 3819, 10830, 3819}, {1140, 1710, 1140, 5130},
    {1539, 1710, 1539, 3819}, {2337, 1710, 2337, 3078}, {5985, 1710, 5985, 3078}, {6384, 1710, 6384, 3078},
    {7182, 1710, 7182, 3078}, {10830, 1710, 10830, 5130}, {7695, 3078, 7695, 3819}, {7695, 3363, 10830, 3363},
};
// An entry without a last number prints at the default size 9; the title alone sets its own, 15. A
// box's text shares the y of its caption, as 全 称 and Text3 do at 1899, so the two should be moved
// together.
const NoticeText NoticeHead[] = {
    {"交  款  通  知  单", nullptr, 4719, 1000, 15},
    {"开票日期：", nullptr, 4834, 1500}, {"年", nullptr, 6259, 1500}, {"月", nullptr, 6710, 1500},
    {"日", nullptr, 7198, 1500}, {nullptr, "Text33", 5803, 1500}, {nullptr, "Text34", 6482, 1500},
    {nullptr, "Text35", 6970, 1500},
    {"交", nullptr, 1260, 1878}, {"款", nullptr, 1260, 2337}, {"人", nullptr, 1260, 2780},
    {"全 称", nullptr, 1596, 1899}, {nullptr, "Text3", 2387, 1899},
    {"账 号", nullptr, 1596, 2334}, {nullptr, "Text22", 2387, 2334},
    {"汇出行", nullptr, 1596, 2784}, {nullptr, "Text30", 2387, 2784},
    {"金", nullptr, 1240, 3169}, {"额", nullptr, 1240, 3454}, {"人民币", nullptr, 1596, 3169},
    {"(大写)", nullptr, 1596, 3454}, {nullptr, "Text28", 2327, 3300},
    {"收", nullptr, 6085, 1878}, {"款", nullptr, 6085, 2337}, {"人", nullptr, 6085, 2780},
    {"全 称", nullptr, 6484, 1899}, {nullptr, "Text25", 7282, 1899},
    {"账 号", nullptr, 6484, 2334}, {nullptr, "Text2", 7282, 2334},
    {"汇入行", nullptr, 6484, 2784}, {nullptr, "Text23", 7282, 2784},
};
// These follow the digit row, which noticePrint generates between the two tables. That is why the
// texts are split in two: the fields stay in drawing order.
const NoticeText NoticeTail[] = {
    {"票据种类：", nullptr, 1710, 4033}, {nullptr, "Text21", 2565, 4033},
    {"单位地址：", nullptr, 3705, 4033}, {nullptr, "Text24", 4550, 4033},
    {"用  途：", nullptr, 1710, 4503}, {nullptr, "Text20", 2565, 4503},
    {"备  注：", nullptr, 3705, 4503}, {nullptr, "Text26", 4550, 4503},
};

// Turns one table entry into a print field. A caption that is not null makes the field Fixed,
// otherwise it is a Box field, so an entry should set exactly one of the two pointers. Captions
// hold Chinese text and are read as UTF-8, while control names are plain ASCII. Both become
// QStrings here, so the pointers need to stay valid only until the call returns.
void addNoticeText(PrintLayout& p, const NoticeText& t)
{
    PrintFieldDef f;
    f.kind = t.caption ? PrintFieldDef::Kind::Fixed : PrintFieldDef::Kind::Box;
    f.text = t.caption ? QString::fromUtf8(t.caption) : QString();
    f.box = t.box ? QString::fromLatin1(t.box) : QString();
    f.baseX = t.x;
    f.baseY = t.y;
    f.fontSize = t.size;
    p.fields.push_back(f);
}

// Describes the notice once and lets the two entries of p.copies place it twice, so a changed
// coordinate changes both parts. With zero offsets the title at y 1000 stands at 1000 in the main
// part and at 1000 + 6270 = 7270 in the second.
PrintLayout noticePrint()
{
    PrintLayout p;   // the printer's own paper and orientation
    // The main part at its own offset, the second copy 6270 twips lower with its Y rounded.
    p.copies = {{OffsetSource::LayoutKeys, key(1), key(31), false, 0, QStringLiteral("主联整体"), true},
                {OffsetSource::LayoutKeys, key(27), key(32), true, 6270, QStringLiteral("副联整体"), true}};
    // Each separator has a single key, for its height, instead of the X and Y pair a copy has.
    // Unmoved, the second one at 6270 falls between the end of the main part's frame at 5130 and
    // the second part's title at 7270.
    p.separators = {{1140, 456, 10830, 456, key(38), QStringLiteral("间隔线一")},
                    {1140, 6270, 10830, 6270, key(39), QStringLiteral("间隔线二")}};
    auto line = [&p](int x1, int y1, int x2, int y2) {
        PrintFieldDef f;
        f.kind = PrintFieldDef::Kind::Line;
        f.baseX = x1;
        f.baseY = y1;
        f.endX = x2;
        f.endY = y2;
        p.fields.push_back(f);
    };
    for (const LineDef& l : NoticeLines)
        line(l.x1, l.y1, l.x2, l.y2);
    // The grid runs from 7695 to 10830, which is eleven cells of 285 twips. Its outer edges are
    // already in NoticeLines, so ten inner lines remain, from 7980 to 7980 + 285·9 = 10545.
    for (int j = 0; j < 10; ++j)   // the digit grid's column lines
        line(7980 + 285 * j, 3078, 7980 + 285 * j, 3819);
    for (const NoticeText& t : NoticeHead)
        addNoticeText(p, t);
    for (int k = 0; k < DigitBoxes.size(); ++k) {
        // Each character starts 57 twips inside its cell: 亿 at 7752 in the cell from 7695, 分 at
        // 7752 + 2850 = 10602 in the cell from 10545. The 285 must match the step of the column
        // lines above.
        const int x = 7752 + 285 * k;
        // NoticeText holds bare pointers, so the converted bytes are kept in named arrays that
        // outlive both calls below.
        const QByteArray place = PlaceNames[k].toUtf8();
        const QByteArray box = DigitBoxes[k].toLatin1();
        addNoticeText(p, {place.constData(), nullptr, x, 3164});
        addNoticeText(p, {nullptr, box.constData(), x, 3454});
    }
    for (const NoticeText& t : NoticeTail)
        addNoticeText(p, t);
    return p;
}

// ---- the cash payment-in slips (xjjkd, xjjkdgs2) ---------------------------------------------

void cashSlipControls(FormBuilder& b)
{
    // Both cash slips begin with this window. secondCashSlip removes, moves and retitles its
    // controls by name, so a control renamed or dropped here must be followed up in the lists
    // there.
    b.heading(QStringLiteral("Label62"), QStringLiteral("现金交款(一)"), 240, 120);
    b.searchStrip({.boxLeft = 2640, .boxTop = 840, .boxWidth = 1935, .boxHeight = 315, .top = 720, .height = 375,
                   .initialsLeft = 4680, .initialsWidth = 1215, .nameLeft = 6000, .resetLeft = 6960,
                   .pick = "Command2", .pickLeft = 7920, .width = 855, .pickCaption = "点此选择", .pickWidth = 1095,
                   .prompt = "请输入收款单位的公司名称", .promptName = "Label15", .promptTop = 900});
    b.add("DataGrid1", K::Grid, 120, 1320, 5295, 1455);
    b.add("DTPicker1", K::DatePicker, 5520, 1320, 1335, 315);
    b.add("Command1", K::Button, 6960, 1290, 1095, 375, QStringLiteral("确定日期"));
    b.namedLabel(QStringLiteral("Label11"), QStringLiteral("交款人"), 5520, 1860);
    b.add("Text4", K::Box, 6120, 1800, 2295, 315);
    b.namedLabel(QStringLiteral("Label12"), QStringLiteral("款项来源"), 8640, 1860);
    b.add("Text19", K::Box, 9480, 1800, 1215, 315);
    b.add("Command9", K::Button, 10800, 1800, 375, 315, QStringLiteral("..."));
    b.namedLabel(QStringLiteral("Label13"), QStringLiteral("请输入金额"), 5520, 2340, true);
    b.add("Text8", K::Box, 6600, 2280, 1815, 315);

    // The picture of the slip.
    b.namedLabel(QStringLiteral("Label18"), QStringLiteral("现  金  交  款  单"), 3360, 3000).fontSize = 12;
    b.fields({.unitGap = 60},
             {{.box = "Text33", .left = 3360, .top = 3720, .width = 720, .unit = "年", .unitName = "Label20"},
              {.box = "Text34", .left = 4560, .top = 3720, .width = 480, .unit = "月", .unitName = "Label21"},
              {.box = "Text35", .left = 5520, .top = 3720, .width = 480, .unit = "日", .unitName = "Label22"}});
    b.namedLabel(QStringLiteral("Label23"), QStringLiteral("单位\n填写"), 300, 4200);
    b.fields({}, {{.box = "Text25", .left = 1680, .top = 4080, .width = 3240, .caption = "收款单位", .captionLeft = 840,
                   .captionName = "Label24"},
                  {.box = "Text2", .left = 1680, .top = 4440, .width = 3240, .caption = "帐号", .captionLeft = 840,
                   .captionName = "Label25"}});
    // The payer and the source of the money are filled from the entries Text4 and Text19 but are
    // ordinary boxes, so they can also be typed over in the picture.
    b.fields({.kind = K::Box},
             {{.box = "Text3", .left = 5760, .top = 4080, .width = 3120, .caption = "交款人", .captionLeft = 4980,
               .captionName = "Label26"},
              {.box = "Text20", .left = 5760, .top = 4440, .width = 3120, .caption = "款项来源", .captionLeft = 4980,
               .captionName = "Label27"}});
    b.namedLabel(QStringLiteral("Label31"), QStringLiteral("金\n额"), 300, 4920);
    b.namedLabel(QStringLiteral("Label32"), QStringLiteral("人民币\n(大写)"), 780, 4860);
    b.add("Text28", K::ReadOnlyBox, 1560, 4920, 4320, 285);

    b.add("Command11", K::Button, 9240, 5040, 1335, 495, QStringLiteral("打印(&P)"));
    b.add("Command7", K::Button, 9240, 5880, 1335, 495, QStringLiteral("退出(&X)"));
    b.hiddenBoxes({"Text7"});
    digitBoxes(b, 6000, 4860, 5145);
}

// The frame of a slip picture: its outer edges (x 240 to 8940), the row lines across it, the
// column lines of the party rows (down to the amount row) and the line left of the digits.
void slipFrame(FormBuilder& b, int top, int amountTop, int bottom, std::initializer_list<int> rows,
               std::initializer_list<int> partyColumns)
{
    // The row lines start at x 720, not at the left edge, to leave the narrow column with its
    // two-line heading whole. The party columns end at the amount row, where the line at 5940
    // takes over to part the words from the digits. That line and the outer edges are the same for
    // both slips, so only heights and party columns are passed in.
    b.frame(240, top, 8940, bottom);
    b.hline(amountTop, 240, 8940);
    b.vline(720, top, bottom);
    b.vline(5940, amountTop, bottom);
    for (int y : rows)
        b.hline(y, 720, 8940);
    for (int x : partyColumns)
        b.vline(x, top, amountTop);
}

// The settings tab both cash slips share: the heads of its two blocks, the note, 修改 and 保存.
void addCashSettingsControls(FormBuilder& b)
{
    settingsControls(b, {.left = 1800, .xLeft = 2880, .yLeft = 3720, .top = 1800, .names = {"Label320", "Label321", "Label322"}},
                     {.left = 4320, .xLeft = 5400, .yLeft = 6120, .top = 1800, .names = {"Label323", "Label324", "Label325"}},
                     5040, 2760, 3840);
}

// Its rows in two blocks: (caption, X key, Y key) from the top, 360 twips apart.
std::vector<SettingsRowDef> cashSettingsRows(const std::vector<SettingsRow>& left, const std::vector<SettingsRow>& right)
{
    // Both blocks start at y 2160, so row n, counted from 0, of the left block stands level with
    // row n of the right one; a fifth row stands at 2160 + 4·360 = 3600.
    std::vector<SettingsRowDef> rows;
    addSettingsColumn(rows, left, 1680, 2760, 3480, 2160, 360);
    addSettingsColumn(rows, right, 4320, 5280, 6000, 2160, 360);
    return rows;
}

// A cash slip's print: its text fields, then the eleven digit boxes from 亿 to 分 at
// 6840 + 285·k, moved together by "text49" and "text51", spaced by `spacingKey` if any.
PrintLayout cashSlipPrint(std::initializer_list<PrintRow> rows, int digitY, const QString& spacingKey)
{
    PrintLayout p;   // the printer's own paper and orientation, no whole-form offset
    addPrintRows(p, rows);
    // With k counted from 0 at 亿, 元 prints at 6840 + 285·8 = 9120 and 分 at 9690. The two offset
    // keys are written out here, so the layout file of each slip that uses this helper must
    // contain text49 and text51.
    addDigitRow(p, DigitBoxes, 6840, 285, digitY, "text49", "text51", {.spacingKey = spacingKey});
    return p;
}

} // namespace

// Builds the window first, then the layout keys with their settings rows, the print and the rules
// that work on the named boxes. The payer's boxes are filled from the chosen customer and the
// payee's from the own account, and the same six boxes are printed and recorded, so the paper and
// the history name the same parties.
FormDefinition paymentNotice()
{
    FormDefinition d = newForm({.name = "jkddy", .caption = "交款单打印", .settingsTab = "交款单打印设置"});
    FormBuilder b(d);
    noticeControls(b);
    d.layoutFile.fileName = QStringLiteral("jkddy.ini");
    addNoticeSettings(d, b);

    d.print = noticePrint();
    // The check looks at the entry Text19, while the print and the history read Text20. The two
    // agree because Text20 is read-only and is filled from Text19 through the copies below.
    d.printButtons = {{QStringLiteral("Command11"),
                       usualChecks({.number = "Text40", .numberMessage = "请输入单号", .purpose = "Text19"})}};
    // The customer pays, the own account receives, on paper and in the history.
    d.history = {.voucherType = QStringLiteral("交款单"), .numberBox = QStringLiteral("Text40"),
                 .purposeBox = QStringLiteral("Text20"), .payerName = QStringLiteral("Text3"),
                 .payerAccount = QStringLiteral("Text22"), .payerBank = QStringLiteral("Text30"),
                 .payeeName = QStringLiteral("Text25"), .payeeAccount = QStringLiteral("Text2"),
                 .payeeBank = QStringLiteral("Text23")};

    d.amount.places = ElevenPlaces;
    // The digit row must have as many boxes as there are places: eleven, nine of them before the
    // decimal point. The largest amount that fits is therefore 999999999.99.
    d.amount.digitRows = {DigitBoxes};
    d.date.numericBoxes = {"Text33", "Text34", "Text35"};
    d.search.initialsButton = QStringLiteral("Command8");
    d.search.focusAfterFound = QStringLiteral("Text43");
    d.search.focusAfterInitialsFound = QStringLiteral("Command1");
    d.search.focusAfterNo = QStringLiteral("Command7");
    d.lists.ownGrid = QString();   // the payee is always the first own account
    d.lists.fillAtLoad = true;
    // gsmc fills the name box, zhh the account box and khh the bank box, each once for the
    // customer and once for the own account.
    d.parties = {
        {QStringLiteral("Text3"), PartySide::Customer, QStringLiteral("gsmc")},
        {QStringLiteral("Text22"), PartySide::Customer, QStringLiteral("zhh")},
        {QStringLiteral("Text30"), PartySide::Customer, QStringLiteral("khh")},
        {QStringLiteral("Text25"), PartySide::Own, QStringLiteral("gsmc")},
        {QStringLiteral("Text2"), PartySide::Own, QStringLiteral("zhh")},
        {QStringLiteral("Text23"), PartySide::Own, QStringLiteral("khh")},
    };
    d.copies = {{QStringLiteral("Text4"), QStringLiteral("Text21"), {}}, {QStringLiteral("Text5"), QStringLiteral("Text24"), {}},
                {QStringLiteral("Text6"), QStringLiteral("Text26"), {}}, {QStringLiteral("Text19"), QStringLiteral("Text20"), {}}};
    // Each pair is the box in which Enter is pressed and the control that gets the focus. From the
    // address the focus goes to Command9, the button of the purpose list, and from the remark to
    // the print button.
    d.enterChain = {{QStringLiteral("Text43"), QStringLiteral("Command8")}, {QStringLiteral("Text8"), QStringLiteral("Text40")},
                    {QStringLiteral("Text40"), QStringLiteral("Text5")},   {QStringLiteral("Text5"), QStringLiteral("Command9")},
                    {QStringLiteral("Text6"), QStringLiteral("Command11")}};
    d.pickLists.customerTag = d.pickLists.purposeTag = QStringLiteral("交款单");
    d.pickLists.purposeButton = QStringLiteral("Command9");
    d.pickLists.printerButton = QStringLiteral("Command12");
    d.editMode.editButton = QStringLiteral("Command10");
    d.editMode.saveButton = QStringLiteral("Command6");
    d.exit = {{QStringLiteral("Command7")}, true};
    return d;
}

// The payee unit is the customer; the payer is typed.
FormDefinition firstCashSlip()
{
    // This definition is also the base of the second slip: what is set here reaches that form
    // unless secondCashSlip overrides it.
    FormDefinition d = newForm({.name = "xjjkd", .caption = "现金交款(一)", .entryTab = "现金交款(一)打印",
                                .settingsTab = "现金交款(一)打印设置"});
    FormBuilder b(d);
    cashSlipControls(b);
    // The party rows lie between 4020 and 4800, parted at 4410, and the amount row goes down to
    // 5520. The line at 1620 stands between the captions and the values, which start at 1680.
    slipFrame(b, 4020, 4800, 5520, {4410}, {1620, 5000});
    d.layoutFile.fileName = QStringLiteral("xjjkd.ini");
    // Sixteen keys, each of which appears once in the settings rows and at least once in the print
    // below. A key added here needs both, otherwise it cannot be edited or moves nothing.
    addOffsetKeys(d.layoutFile, {{1, 57}, {27, 58}, {31, 21}, {41, 46}, {45, 36}, {48, 37}, {50, 5}, {38, 6},
                                 {32, 42}, {39, 22}, {44, 23}, {47, 24}, {49, 26}, {51, 30}, {54, 52}, {55, 53}});
    addCashSettingsControls(b);
    // The month and day rows have an X key only, because all three parts of the date share the
    // height key text27, which is edited in the 日期年 row. That keeps the date on one line.
    d.settingsRows = cashSettingsRows(
                    {{"日期年", "text1", "text27"}, {"日期日", "text41", ""}, {"帐号", "text50", "text38"},
                     {"款项来源", "text54", "text55"}, {"金额小写", "text49", "text51"}},
                    {{"日期月", "text31", ""}, {"收款单位", "text45", "text48"}, {"交款人", "text32", "text39"},
                     {"金额大写", "text44", "text47"}});
    d.print = cashSlipPrint({{.box = "Text33", .x = 4275, .y = 1083, .xKey = "text1", .yKey = "text27", .date = true},
                             {.box = "Text34", .x = 4959, .y = 1083, .xKey = "text31", .yKey = "text27", .date = true},
                             {.box = "Text35", .x = 5586, .y = 1083, .xKey = "text41", .yKey = "text27", .date = true},
                             {.box = "Text25", .x = 2565, .y = 1425, .xKey = "text45", .yKey = "text48"},
                             {.box = "Text2", .x = 2565, .y = 1710, .xKey = "text50", .yKey = "text38"},
                             {.box = "Text3", .x = 7125, .y = 1425, .xKey = "text32", .yKey = "text39"},
                             {.box = "Text20", .x = 7125, .y = 1710, .xKey = "text54", .yKey = "text55"},
                             {.box = "Text28", .x = 1881, .y = 2166, .xKey = "text44", .yKey = "text47", .size = 10}},
                            2394, QString());
    // No number box is named, as the slip has none; the purpose check gets its own message because
    // this form calls the entry 款项来源.
    d.printButtons = {{QStringLiteral("Command11"), usualChecks({.purpose = "Text19", .purposeMessage = "请输入款项来源"})}};
    // The typed payer pays, the customer receives; the slip has no number, account or bank
    // of the payer and no bank of the payee.
    const QString none = QStringLiteral("无");
    d.history = {.voucherType = QStringLiteral("现金交款单"), .purposeBox = QStringLiteral("Text20"),
                 .payerName = QStringLiteral("Text3"), .payeeName = QStringLiteral("Text25"),
                 .payeeAccount = QStringLiteral("Text2"),
                 .literals = {{HistoryRole::Number, QStringLiteral("hm")}, {HistoryRole::PayerAccount, none},
                              {HistoryRole::PayerBank, none}, {HistoryRole::PayeeBank, none}}};

    d.amount.places = ElevenPlaces;
    d.amount.digitRows = {DigitBoxes};
    d.date.numericBoxes = {"Text33", "Text34", "Text35"};
    d.search.initialsButton = QStringLiteral("Command8");
    d.search.focusAfterFound = QStringLiteral("Text43");
    d.search.focusAfterInitialsFound = QStringLiteral("Command1");
    d.search.focusAfterNo = QStringLiteral("Command7");
    d.lists.ownGrid = QString();
    d.lists.fillAtLoad = true;
    d.parties = {{QStringLiteral("Text25"), PartySide::Customer, QStringLiteral("gsmc")},
                 {QStringLiteral("Text2"), PartySide::Customer, QStringLiteral("zhh")}};
    d.copies = {{QStringLiteral("Text4"), QStringLiteral("Text3"), {}}, {QStringLiteral("Text19"), QStringLiteral("Text20"), {}}};
    // Enter in the settings tab's boxes does nothing: their old targets lie on the other tab.
    d.enterChain = {{QStringLiteral("Text43"), QStringLiteral("Command8")}, {QStringLiteral("Text8"), QStringLiteral("Text4")}};
    d.pickLists.customerTag = d.pickLists.purposeTag = QStringLiteral("现金交款单");
    d.pickLists.purposeButton = QStringLiteral("Command9");
    d.editMode.editButton = QStringLiteral("Command10");
    d.editMode.saveButton = QStringLiteral("Command6");
    d.exit = {{QStringLiteral("Command7")}, true};
    // The date row shows its units only: its boxes go by the settings tab's names.
    for (const auto& [box, name] : {std::pair{"Text33", "日期年"}, std::pair{"Text34", "日期月"}, std::pair{"Text35", "日期日"}})
        d.control(QString::fromLatin1(box))->messageName = QString::fromUtf8(name);
    return d;
}

// The first cash slip without a date, with the own account's bank as the payee's bank, its
// own picture and print positions, a typed source of the money and a digit spacing.
FormDefinition secondCashSlip()
{
    // Starts from a finished copy, so the steps below must undo as well as add. Names matter here:
    // control() and its result are used directly, so a control that is moved or changed further
    // down must exist in the first slip and must not be in the removal list.
    FormDefinition d = firstCashSlip();
    for (ControlDef& c : d.controls)
        c.messageName.clear();   // no date row: its boxes go by what stands beside them
    d.name = QStringLiteral("xjjkdgs2");
    d.caption = d.control(QStringLiteral("Label62"))->caption = QStringLiteral("现金缴款单(二)");
    d.entryTabCaption = QStringLiteral("现金缴款单(二)打印");
    d.settingsTabCaption = QStringLiteral("现金缴款单(二)打印设置");

    // No date: the payer box stands where the date picker was; Text33 is the payee's bank.
    for (const char* name : {"DTPicker1", "Command1", "Text34", "Text35", "Label20", "Label21", "Label22", "Command9"})
        d.removeControl(QString::fromLatin1(name));
    // Assigning the whole struct also drops the numeric boxes set by the first slip. Text33 was
    // one of them as the year and now holds the name of a bank.
    d.date = {.picker = QString(), .confirmButton = QString(), .focusAfter = QString()};
    // Takes the first check away by its position, together with the date controls. It therefore
    // depends on the order in which usualChecks returns its checks and on the first slip having a
    // print button with at least one check.
    d.printButtons.front().checks.erase(d.printButtons.front().checks.begin());
    d.history.voucherType = QStringLiteral("现金交缴款单");
    d.history.undated = true;
    // The first slip sends the focus to Command1, which has just been removed, so the amount box
    // takes its place.
    d.search.focusAfterInitialsFound = QStringLiteral("Text8");
    d.pickLists.purposeButton = QString();   // the source of the money is typed only
    d.parties.push_back({QStringLiteral("Text33"), PartySide::Own, QStringLiteral("khh")});

    // New places for the controls that stay. A null caption keeps the text the control has from
    // the first slip.
    const struct {
        const char* name;
        int left, top;
        const char* caption;
    } moves[] = {{"Label11", 5520, 1380, nullptr},     {"Text4", 6120, 1320, nullptr},
                 {"Label12", 5520, 1860, nullptr},     {"Text19", 6360, 1800, nullptr},
                 {"Label13", 5520, 2340, nullptr},     {"Text8", 6480, 2280, nullptr},
                 {"Label18", 3360, 3480, "现  金  缴  款  单"}, {"Label23", 300, 4320, "客户\n填写"},
                 {"Label24", 780, 4110, "收款人户名"}, {"Text25", 1800, 4080, nullptr},
                 {"Label25", 780, 4470, "收款人帐号"}, {"Text2", 1800, 4440, nullptr},
                 {"Label26", 780, 4830, "缴 款 人"},   {"Text3", 1800, 4800, nullptr},
                 {"Label27", 5040, 4470, nullptr},     {"Text20", 6120, 4440, nullptr},
                 {"Label31", 300, 5340, nullptr},      {"Label32", 780, 5280, nullptr},
                 {"Text28", 1560, 5340, nullptr},      {"Command11", 9000, 4680, nullptr},
                 {"Command7", 9000, 5400, nullptr}};
    for (const auto& m : moves) {
        d.moveControl(QString::fromLatin1(m.name), m.left, m.top);
        if (m.caption)
            d.control(QString::fromLatin1(m.name))->caption = QString::fromUtf8(m.caption);
    }
    FormBuilder b(d);
    // Label19 is free because the first slip does not use that name.
    b.namedLabel(QStringLiteral("Label19"), QStringLiteral("收款人开户行"), 5030, 4110);
    d.moveControl(QStringLiteral("Text33"), 6120, 4080, 2760, 285);
    // The boxes moved right from 1680 to 1800, so they become 120 narrower and still end at 4920,
    // left of the line at 5000. The right-hand boxes end in the same way at 6120 + 2760 = 8880,
    // inside the frame at 8940.
    d.control(QStringLiteral("Text25"))->width = d.control(QStringLiteral("Text2"))->width = 3120;
    d.control(QStringLiteral("Text3"))->width = 3120;
    d.control(QStringLiteral("Text20"))->width = 2760;
    for (int k = 0; k < DigitBoxes.size(); ++k) {
        // Only the heights change, to fit the amount row from 5160 to 5880. The x positions stay,
        // since slipFrame draws the line left of the digits at 5940 for both slips.
        d.control(DigitBoxes[k])->top = 5505;
        d.control(QStringLiteral("Label%1").arg(200 + k))->top = 5280;
    }
    // The frame of the first slip was copied too and has to go first, or both frames would show,
    // one from 4020 to 5520 and one from 3960 to 5880.
    d.lines.clear();
    slipFrame(b, 3960, 5160, 5880, {4380, 4740}, {1740, 5000});

    // The date keys give way to the digit spacing; "text1" and "text27" move the payee's bank.
    std::erase_if(d.layoutFile.keys, [](const LayoutKey& k) { return k.key == u"text31" || k.key == u"text41"; });
    addOffsetKeys(d.layoutFile, {{34, 21}});
    d.layoutFile.fileName = QStringLiteral("xjjkdgs2.ini");
    d.settingsRows = cashSettingsRows(
                    {{"开户行", "text1", "text27"}, {"帐号", "text50", "text38"}, {"款项来源", "text54", "text55"},
                     {"金额小写", "text49", "text51"}, {"小写间隔", "text34", ""}},
                    {{"收款单位", "text45", "text48"}, {"交款人", "text32", "text39"}, {"金额大写", "text44", "text47"}});
    d.print = cashSlipPrint({{.box = "Text33", .x = 5700, .y = 2850, .xKey = "text1", .yKey = "text27"},
                             {.box = "Text25", .x = 1710, .y = 2850, .xKey = "text45", .yKey = "text48"},
                             {.box = "Text2", .x = 1710, .y = 3420, .xKey = "text50", .yKey = "text38"},
                             {.box = "Text3", .x = 1710, .y = 3990, .xKey = "text32", .yKey = "text39"},
                             {.box = "Text20", .x = 5700, .y = 3420, .xKey = "text54", .yKey = "text55"},
                             {.box = "Text28", .x = 1881, .y = 5130, .xKey = "text44", .yKey = "text47", .size = 10}},
                            5700, key(34));
    return d;
}

} // namespace wexo

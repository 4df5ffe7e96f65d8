#include "vouchers/payin/payin_forms.h"

#include "voucher/definition_parts.h"

namespace wexo {
namespace {

using namespace parts;
using K = ControlKind;
constexpr auto Settings = FormTab::Settings;

// The digit boxes from the 亿 box to the 分 box.
const QStringList DigitBoxes = {"Text29", "Text18", "Text17", "Text16", "Text15", "Text14",
                                "Text13", "Text12", "Text11", "Text10", "Text9"};
const QStringList PlaceNames = {"亿", "千", "百", "十", "万", "千", "百", "十", "元", "角", "分"};

// The digit boxes of a slip picture under their place names; the 亿 box takes typing.
void addDigitBoxes(std::vector<ControlDef>& c, int left, int labelTop, int boxTop)
{
    for (int k = 0; k < DigitBoxes.size(); ++k) {
        const int x = left + 240 * k;
        c.push_back(label(QStringLiteral("Label%1").arg(200 + k), PlaceNames[k], x + 30, labelTop));
        c.push_back(control(DigitBoxes[k], k == 0 ? K::Box : K::ReadOnlyBox, x, boxTop, 240, 285));
    }
}

// ---- the payment notice (jkddy) --------------------------------------------------------------

std::vector<ControlDef> noticeControls()
{
    std::vector<ControlDef> c = {
        heading(QStringLiteral("Label62"), QStringLiteral("交款单"), 240, 120),
        label(QStringLiteral("Label15"), QStringLiteral("请输入交款人的公司名称"), 240, 900, true),
        control(QStringLiteral("Text43"), K::Box, 2520, 840, 2175, 315),
        button(QStringLiteral("Command8"), QStringLiteral("简称查找(&J)"), 4800, 720, 1215, 375),
        button(QStringLiteral("Command5"), QStringLiteral("查找(&F)"), 6120, 720, 855, 375),
        button(QStringLiteral("Command4"), QStringLiteral("刷新(&R)"), 7080, 720, 855, 375),
        button(QStringLiteral("Command2"), QStringLiteral("点此选择"), 8040, 720, 1095, 375),
        control(QStringLiteral("DataGrid1"), K::Grid, 120, 1320, 5295, 1455),
        control(QStringLiteral("DTPicker1"), K::DatePicker, 5520, 1320, 1335, 315),
        button(QStringLiteral("Command1"), QStringLiteral("确定日期"), 6960, 1290, 1095, 375),
        label(QStringLiteral("Label11"), QStringLiteral("请输入金额"), 8280, 1380, true),
        control(QStringLiteral("Text8"), K::Box, 9360, 1320, 1695, 315),
        label(QStringLiteral("Label12"), QStringLiteral("单   号"), 5520, 1860),
        control(QStringLiteral("Text40"), K::Box, 6360, 1800, 1215, 315),
        label(QStringLiteral("Label13"), QStringLiteral("票据种类"), 7680, 1860),
        control(QStringLiteral("Text4"), K::Box, 8520, 1800, 1095, 315, QStringLiteral("支票")),
        label(QStringLiteral("Label14"), QStringLiteral("用途"), 9720, 1860),
        control(QStringLiteral("Text19"), K::Box, 10200, 1800, 1215, 315),
        button(QStringLiteral("Command9"), QStringLiteral("..."), 11520, 1800, 375, 315),
        label(QStringLiteral("Label16"), QStringLiteral("单位地址"), 5520, 2340),
        control(QStringLiteral("Text5"), K::Box, 6360, 2280, 2295, 315),
        label(QStringLiteral("Label17"), QStringLiteral("备注"), 8760, 2340),
        control(QStringLiteral("Text6"), K::Box, 9240, 2280, 2175, 315),

        // The picture of the notice.
        {QStringLiteral("Label18"), K::Label, QStringLiteral("交  款  通  知   单"), 3480, 2880, 0, 0, FormTab::Entry, 12},
        label(QStringLiteral("Label19"), QStringLiteral("开票日期"), 3120, 3750),
        control(QStringLiteral("Text33"), K::ReadOnlyBox, 3960, 3720, 720, 285),
        label(QStringLiteral("Label20"), QStringLiteral("年"), 4740, 3750),
        control(QStringLiteral("Text34"), K::ReadOnlyBox, 5280, 3720, 480, 285),
        label(QStringLiteral("Label21"), QStringLiteral("月"), 5820, 3750),
        control(QStringLiteral("Text35"), K::ReadOnlyBox, 6240, 3720, 480, 285),
        label(QStringLiteral("Label22"), QStringLiteral("日"), 6780, 3750),
        label(QStringLiteral("Label23"), QStringLiteral("交\n\n款\n\n人"), 360, 4140),
        label(QStringLiteral("Label24"), QStringLiteral("全  称"), 840, 4110),
        control(QStringLiteral("Text3"), K::ReadOnlyBox, 1800, 4080, 2640, 285),
        label(QStringLiteral("Label25"), QStringLiteral("帐号"), 840, 4470),
        control(QStringLiteral("Text22"), K::ReadOnlyBox, 1800, 4440, 2640, 285),
        label(QStringLiteral("Label26"), QStringLiteral("汇出行"), 840, 4830),
        control(QStringLiteral("Text30"), K::ReadOnlyBox, 1800, 4800, 2640, 285),
        label(QStringLiteral("Label27"), QStringLiteral("收\n\n款\n\n人"), 4680, 4140),
        label(QStringLiteral("Label28"), QStringLiteral("全  称"), 5040, 4110),
        control(QStringLiteral("Text25"), K::ReadOnlyBox, 5880, 4080, 3120, 285),
        label(QStringLiteral("Label29"), QStringLiteral("帐号"), 5040, 4470),
        control(QStringLiteral("Text2"), K::ReadOnlyBox, 5880, 4440, 3120, 285),
        label(QStringLiteral("Label30"), QStringLiteral("汇入行"), 5040, 4830),
        control(QStringLiteral("Text23"), K::ReadOnlyBox, 5880, 4800, 3120, 285),
        label(QStringLiteral("Label31"), QStringLiteral("金\n额"), 360, 5340),
        label(QStringLiteral("Label32"), QStringLiteral("人民币\n(大写)"), 840, 5280),
        control(QStringLiteral("Text28"), K::ReadOnlyBox, 1560, 5340, 4560, 285),
        label(QStringLiteral("Label33"), QStringLiteral("票据种类"), 360, 6150),
        control(QStringLiteral("Text21"), K::Box, 1320, 6120, 1455, 285),
        label(QStringLiteral("Label34"), QStringLiteral("单位地址"), 2880, 6150),
        control(QStringLiteral("Text24"), K::Box, 3840, 6120, 5160, 285),
        label(QStringLiteral("Label35"), QStringLiteral("用途"), 360, 6510),
        control(QStringLiteral("Text20"), K::ReadOnlyBox, 1320, 6480, 1455, 285),
        label(QStringLiteral("Label36"), QStringLiteral("备注"), 2880, 6510),
        control(QStringLiteral("Text26"), K::Box, 3840, 6480, 5160, 285),

        button(QStringLiteral("Command11"), QStringLiteral("打印(&P)"), 9240, 5040, 1335, 495),
        button(QStringLiteral("Command7"), QStringLiteral("退出(&X)"), 9240, 5880, 1335, 495),
        button(QStringLiteral("Command12"), QStringLiteral("选择打印机"), 9240, 6600, 1335, 495),
        hiddenBox(QStringLiteral("Text7")),
    };
    addDigitBoxes(c, 6360, 5220, 5505);
    return c;
}

// The lines of the notice picture: the frame, the party blocks, the amount row.
std::vector<LineDef> noticePictureLines()
{
    std::vector<LineDef> l = {
        {240, 2760, 9120, 2760}, {240, 7080, 9120, 7080}, {240, 2760, 240, 7080}, {9120, 2760, 9120, 7080},
        {240, 4020, 9120, 4020}, {240, 5160, 9120, 5160}, {240, 5880, 9120, 5880},
        {720, 4020, 720, 5880},   {1740, 4020, 1740, 5160},  {1500, 5160, 1500, 5880}, {4560, 4020, 4560, 5160},
        {5000, 4020, 5000, 5160}, {5820, 4020, 5820, 5160},  {6300, 5160, 6300, 5880},
        {720, 4380, 4560, 4380},  {720, 4740, 4560, 4740},   {5000, 4380, 9120, 4380}, {5000, 4740, 9120, 4740},
    };
    return l;
}

// Settings tab of the notice: one row of whole-form offsets and one separator-line row in
// each of the two groups.
void addNoticeSettings(FormDefinition& d)
{
    for (int left : {1800, 4320}) {
        d.controls.push_back(settingsLabel(QStringLiteral("Label%1").arg(300 + left / 100), QStringLiteral("设置内容"), left, 1800));
        d.controls.push_back(settingsLabel(QStringLiteral("Label%1").arg(301 + left / 100), QStringLiteral("左右"), left + 1080, 1800));
        d.controls.push_back(settingsLabel(QStringLiteral("Label%1").arg(302 + left / 100), QStringLiteral("上下"), left + 1800, 1800));
    }
    d.controls.push_back(settingsLabel(QStringLiteral("Label60"),
                                       QStringLiteral("数字减小为左或上，反之为右或下(数值可为负,单位为毫米)"), 1440, 3240));
    d.controls.push_back(button(QStringLiteral("Command10"), QStringLiteral("修改"), 7920, 2040, 1455, 615, Settings));
    d.controls.push_back(button(QStringLiteral("Command6"), QStringLiteral(" 保存"), 7920, 2880, 1455, 615, Settings));
    addOffsetKeys(d.layoutFile, {{1, 57}, {31, 58}, {27, 42}, {32, 46}, {38, 36}, {39, 37}});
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
const LineDef NoticeLines[] = {
    {1140, 1710, 10830, 1710}, {1539, 2166, 5985, 2166}, {6384, 2166, 10830, 2166}, {1539, 2622, 5985, 2622},
    {6384, 2622, 10830, 2622}, {1140, 3078, 10830, 3078}, {1140, 3819, 10830, 3819}, {1140, 1710, 1140, 5130},
    {1539, 1710, 1539, 3819}, {2337, 1710, 2337, 3078}, {5985, 1710, 5985, 3078}, {6384, 1710, 6384, 3078},
    {7182, 1710, 7182, 3078}, {10830, 1710, 10830, 5130}, {7695, 3078, 7695, 3819}, {7695, 3363, 10830, 3363},
};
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
const NoticeText NoticeTail[] = {
    {"票据种类：", nullptr, 1710, 4033}, {nullptr, "Text21", 2565, 4033},
    {"单位地址：", nullptr, 3705, 4033}, {nullptr, "Text24", 4550, 4033},
    {"用  途：", nullptr, 1710, 4503}, {nullptr, "Text20", 2565, 4503},
    {"备  注：", nullptr, 3705, 4503}, {nullptr, "Text26", 4550, 4503},
};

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

PrintLayout noticePrint()
{
    PrintLayout p;   // the printer's own paper and orientation
    // The main part at its own offset, the second copy 6270 twips lower with its Y rounded.
    p.copies = {{OffsetSource::LayoutKeys, key(1), key(31), false, 0, QStringLiteral("主联整体"), true},
                {OffsetSource::LayoutKeys, key(27), key(32), true, 6270, QStringLiteral("副联整体"), true}};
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
    for (int j = 0; j < 10; ++j)   // the digit grid's column lines
        line(7980 + 285 * j, 3078, 7980 + 285 * j, 3819);
    for (const NoticeText& t : NoticeHead)
        addNoticeText(p, t);
    for (int k = 0; k < DigitBoxes.size(); ++k) {
        const int x = 7752 + 285 * k;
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

std::vector<ControlDef> cashSlipControls()
{
    std::vector<ControlDef> c = {
        heading(QStringLiteral("Label62"), QStringLiteral("现金交款(一)"), 240, 120),
        label(QStringLiteral("Label15"), QStringLiteral("请输入收款单位的公司名称"), 240, 900, true),
        control(QStringLiteral("Text43"), K::Box, 2640, 840, 1935, 315),
        button(QStringLiteral("Command8"), QStringLiteral("简称查找(&J)"), 4680, 720, 1215, 375),
        button(QStringLiteral("Command5"), QStringLiteral("查找(&F)"), 6000, 720, 855, 375),
        button(QStringLiteral("Command4"), QStringLiteral("刷新(&R)"), 6960, 720, 855, 375),
        button(QStringLiteral("Command2"), QStringLiteral("点此选择"), 7920, 720, 1095, 375),
        control(QStringLiteral("DataGrid1"), K::Grid, 120, 1320, 5295, 1455),
        control(QStringLiteral("DTPicker1"), K::DatePicker, 5520, 1320, 1335, 315),
        button(QStringLiteral("Command1"), QStringLiteral("确定日期"), 6960, 1290, 1095, 375),
        label(QStringLiteral("Label11"), QStringLiteral("交款人"), 5520, 1860),
        control(QStringLiteral("Text4"), K::Box, 6120, 1800, 2295, 315),
        label(QStringLiteral("Label12"), QStringLiteral("款项来源"), 8640, 1860),
        control(QStringLiteral("Text19"), K::Box, 9480, 1800, 1215, 315),
        button(QStringLiteral("Command9"), QStringLiteral("..."), 10800, 1800, 375, 315),
        label(QStringLiteral("Label13"), QStringLiteral("请输入金额"), 5520, 2340, true),
        control(QStringLiteral("Text8"), K::Box, 6600, 2280, 1815, 315),

        // The picture of the slip.
        {QStringLiteral("Label18"), K::Label, QStringLiteral("现  金  交  款  单"), 3360, 3000, 0, 0, FormTab::Entry, 12},
        control(QStringLiteral("Text33"), K::ReadOnlyBox, 3360, 3720, 720, 285),
        label(QStringLiteral("Label20"), QStringLiteral("年"), 4140, 3750),
        control(QStringLiteral("Text34"), K::ReadOnlyBox, 4560, 3720, 480, 285),
        label(QStringLiteral("Label21"), QStringLiteral("月"), 5100, 3750),
        control(QStringLiteral("Text35"), K::ReadOnlyBox, 5520, 3720, 480, 285),
        label(QStringLiteral("Label22"), QStringLiteral("日"), 6060, 3750),
        label(QStringLiteral("Label23"), QStringLiteral("单位\n填写"), 300, 4200),
        label(QStringLiteral("Label24"), QStringLiteral("收款单位"), 840, 4110),
        control(QStringLiteral("Text25"), K::ReadOnlyBox, 1680, 4080, 3240, 285),
        label(QStringLiteral("Label25"), QStringLiteral("帐号"), 840, 4470),
        control(QStringLiteral("Text2"), K::ReadOnlyBox, 1680, 4440, 3240, 285),
        label(QStringLiteral("Label26"), QStringLiteral("交款人"), 4980, 4110),
        control(QStringLiteral("Text3"), K::Box, 5760, 4080, 3120, 285),
        label(QStringLiteral("Label27"), QStringLiteral("款项来源"), 4980, 4470),
        control(QStringLiteral("Text20"), K::Box, 5760, 4440, 3120, 285),
        label(QStringLiteral("Label31"), QStringLiteral("金\n额"), 300, 4920),
        label(QStringLiteral("Label32"), QStringLiteral("人民币\n(大写)"), 780, 4860),
        control(QStringLiteral("Text28"), K::ReadOnlyBox, 1560, 4920, 4320, 285),

        button(QStringLiteral("Command11"), QStringLiteral("打印(&P)"), 9240, 5040, 1335, 495),
        button(QStringLiteral("Command7"), QStringLiteral("退出(&X)"), 9240, 5880, 1335, 495),
        hiddenBox(QStringLiteral("Text7")),
    };
    addDigitBoxes(c, 6000, 4860, 5145);
    return c;
}

// The frame of a slip picture: its outer edges (x 240 to 8940), the row lines across it, the
// column lines of the party rows (down to the amount row) and the line left of the digits.
std::vector<LineDef> slipFrame(int top, int amountTop, int bottom, std::initializer_list<int> rows,
                               std::initializer_list<int> partyColumns)
{
    std::vector<LineDef> l = {{240, top, 8940, top},        {240, bottom, 8940, bottom}, {240, top, 240, bottom},
                              {8940, top, 8940, bottom},    {240, amountTop, 8940, amountTop},
                              {720, top, 720, bottom},      {5940, amountTop, 5940, bottom}};
    for (int y : rows)
        l.push_back({720, y, 8940, y});
    for (int x : partyColumns)
        l.push_back({x, top, x, amountTop});
    return l;
}

// The settings tab both cash slips share: the column headings of its two blocks, 修改, 保存
// and the note.
void addCashSettingsControls(FormDefinition& d)
{
    for (int i = 0; i < 2; ++i) {
        d.controls.push_back(settingsLabel(QStringLiteral("Label%1").arg(320 + 3 * i), QStringLiteral("设置内容"), 1800 + 2520 * i, 1800));
        d.controls.push_back(settingsLabel(QStringLiteral("Label%1").arg(321 + 3 * i), QStringLiteral("左右"), 2880 + 2520 * i, 1800));
        d.controls.push_back(settingsLabel(QStringLiteral("Label%1").arg(322 + 3 * i), QStringLiteral("上下"), 3720 + 2400 * i, 1800));
    }
    d.controls.push_back(settingsLabel(QStringLiteral("Label60"),
                                       QStringLiteral("数字减小为左或上，反之为右或下(数值可为负,单位为毫米)"), 1440, 5040));
    d.controls.push_back(button(QStringLiteral("Command10"), QStringLiteral("修改"), 7920, 2760, 1455, 615, Settings));
    d.controls.push_back(button(QStringLiteral("Command6"), QStringLiteral(" 保存"), 7920, 3840, 1455, 615, Settings));
}

// Its rows in two blocks: (caption, X key, Y key) from the top, 360 twips apart.
std::vector<SettingsRowDef> cashSettingsRows(const std::vector<SettingsRow>& left, const std::vector<SettingsRow>& right)
{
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
    addDigitRow(p, DigitBoxes, 6840, 285, digitY, "text49", "text51", {.spacingKey = spacingKey});
    return p;
}

} // namespace

FormDefinition paymentNotice()
{
    FormDefinition d;
    d.name = QStringLiteral("jkddy");
    d.caption = d.entryTabCaption = QStringLiteral("交款单打印");
    d.settingsTabCaption = QStringLiteral("交款单打印设置");
    d.controls = noticeControls();
    d.lines = noticePictureLines();
    d.layoutFile.fileName = QStringLiteral("jkddy.ini");
    addNoticeSettings(d);

    d.print = noticePrint();
    const QString dateButton = QStringLiteral("Command1");
    d.printButtons = {{QStringLiteral("Command11"),
                       {notEmpty(QStringLiteral("Text40"), QStringLiteral("请输入单号"), QStringLiteral("Text40")),
                        notEmpty(QStringLiteral("Text33"), QStringLiteral("请确认日期"), dateButton),
                        notEmpty(QStringLiteral("Text8"), QStringLiteral("请输入金额"), QStringLiteral("Text8")),
                        printableAmount(QStringLiteral("Text8")),
                        notEmpty(QStringLiteral("Text19"), QStringLiteral("请输入用途"), QStringLiteral("Text19"))}}};
    // The customer pays, the own account receives, on paper and in the history.
    d.history = {.voucherType = QStringLiteral("交款单"), .numberBox = QStringLiteral("Text40"),
                 .purposeBox = QStringLiteral("Text20"), .payerName = QStringLiteral("Text3"),
                 .payerAccount = QStringLiteral("Text22"), .payerBank = QStringLiteral("Text30"),
                 .payeeName = QStringLiteral("Text25"), .payeeAccount = QStringLiteral("Text2"),
                 .payeeBank = QStringLiteral("Text23")};

    d.amount.places = ElevenPlaces;
    d.amount.digitRows = {DigitBoxes};
    d.date.numericBoxes = {"Text33", "Text34", "Text35"};
    d.search.initialsButton = QStringLiteral("Command8");
    d.search.focusAfterFound = QStringLiteral("Text43");
    d.search.focusAfterInitialsFound = dateButton;
    d.search.focusAfterNo = QStringLiteral("Command7");
    d.lists.ownGrid = QString();   // the payee is always the first own account
    d.lists.fillAtLoad = true;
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
    FormDefinition d;
    d.name = QStringLiteral("xjjkd");
    d.caption = QStringLiteral("现金交款(一)");
    d.entryTabCaption = QStringLiteral("现金交款(一)打印");
    d.settingsTabCaption = QStringLiteral("现金交款(一)打印设置");
    d.controls = cashSlipControls();
    d.lines = slipFrame(4020, 4800, 5520, {4410}, {1620, 5000});
    d.layoutFile.fileName = QStringLiteral("xjjkd.ini");
    addOffsetKeys(d.layoutFile, {{1, 57}, {27, 58}, {31, 21}, {41, 46}, {45, 36}, {48, 37}, {50, 5}, {38, 6},
                                 {32, 42}, {39, 22}, {44, 23}, {47, 24}, {49, 26}, {51, 30}, {54, 52}, {55, 53}});
    addCashSettingsControls(d);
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
    d.printButtons = {{QStringLiteral("Command11"),
                       {notEmpty(QStringLiteral("Text33"), QStringLiteral("请确认日期"), QStringLiteral("Command1")),
                        notEmpty(QStringLiteral("Text8"), QStringLiteral("请输入金额"), QStringLiteral("Text8")),
                        printableAmount(QStringLiteral("Text8")),
                        notEmpty(QStringLiteral("Text19"), QStringLiteral("请输入款项来源"), QStringLiteral("Text19"))}}};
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
    return d;
}

// The first cash slip without a date, with the own account's bank as the payee's bank, its
// own picture and print positions, a typed source of the money and a digit spacing.
FormDefinition secondCashSlip()
{
    FormDefinition d = firstCashSlip();
    d.name = QStringLiteral("xjjkdgs2");
    d.caption = d.control(QStringLiteral("Label62"))->caption = QStringLiteral("现金缴款单(二)");
    d.entryTabCaption = QStringLiteral("现金缴款单(二)打印");
    d.settingsTabCaption = QStringLiteral("现金缴款单(二)打印设置");

    // No date: the payer box stands where the date picker was; Text33 is the payee's bank.
    for (const char* name : {"DTPicker1", "Command1", "Text34", "Text35", "Label20", "Label21", "Label22", "Command9"})
        d.removeControl(QString::fromLatin1(name));
    d.date = {.picker = QString(), .confirmButton = QString(), .focusAfter = QString()};
    d.printButtons.front().checks.erase(d.printButtons.front().checks.begin());
    d.history.voucherType = QStringLiteral("现金交缴款单");
    d.history.undated = true;
    d.search.focusAfterInitialsFound = QStringLiteral("Text8");
    d.pickLists.purposeButton = QString();   // the source of the money is typed only
    d.parties.push_back({QStringLiteral("Text33"), PartySide::Own, QStringLiteral("khh")});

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
    d.controls.push_back(label(QStringLiteral("Label19"), QStringLiteral("收款人开户行"), 5030, 4110));
    d.moveControl(QStringLiteral("Text33"), 6120, 4080, 2760, 285);
    d.control(QStringLiteral("Text25"))->width = d.control(QStringLiteral("Text2"))->width = 3120;
    d.control(QStringLiteral("Text3"))->width = 3120;
    d.control(QStringLiteral("Text20"))->width = 2760;
    for (int k = 0; k < DigitBoxes.size(); ++k) {
        d.control(DigitBoxes[k])->top = 5505;
        d.control(QStringLiteral("Label%1").arg(200 + k))->top = 5280;
    }
    d.lines = slipFrame(3960, 5160, 5880, {4380, 4740}, {1740, 5000});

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

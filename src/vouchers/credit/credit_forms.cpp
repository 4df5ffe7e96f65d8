#include "vouchers/credit/credit_forms.h"

#include "voucher/definition_parts.h"

namespace wexo {
namespace {

using namespace parts;
using K = ControlKind;
constexpr auto Settings = FormTab::Settings;
const QString PayerOption = QStringLiteral("text106");

QString latin(const char* s) { return QString::fromLatin1(s); }
QString utf8(const char* s) { return QString::fromUtf8(s); }
// The caption standing before a box (or above a digit box) carries the box's name.
QString captionOf(const QString& box) { return QStringLiteral("Label_") + box; }

// The digit boxes from the 千万 box to the 分 box.
const QStringList DigitBoxes = {"Text18", "Text17", "Text16", "Text15", "Text14",
                                "Text13", "Text12", "Text11", "Text10", "Text9"};

// ---- entry tab ---------------------------------------------------------------------------------

void entryTab(FormBuilder& b)
{
    b.namedLabel(QStringLiteral("Label74"), QStringLiteral("贷记凭证打印(一)"), 240, 360, true).fontSize = 15.75;
    b.namedLabel(QStringLiteral("Label42"), QString(), 8640, 480);
    // The name box ends where 简称查找 begins.
    b.searchStrip({.boxLeft = 2280, .boxTop = 840, .boxWidth = 2160, .boxHeight = 375, .top = 840, .height = 495,
                   .initials = "Command6", .initialsLeft = 4440, .initialsWidth = 1215, .nameLeft = 5640,
                   .resetLeft = 6600, .pick = "Command2", .pickLeft = 7560, .width = 975,
                   .prompt = "请输入收款人公司名称", .promptName = "Label30", .promptTop = 960, .promptBold = false});
    b.add("DataGrid1", K::Grid, 120, 1320, 5415, 1455);
    b.namedLabel(QStringLiteral("Label43"), QStringLiteral("请输入凭证号码"), 5640, 1560);
    b.add("Text41", K::Box, 7080, 1440, 1695, 375);
    b.add("DTPicker1", K::DatePicker, 9000, 1440, 1455, 375);
    b.add("Command1", K::Button, 10440, 1320, 1335, 495, QStringLiteral("确定日期(&Q)"));
    b.namedLabel(QStringLiteral("Label11"), QStringLiteral("请输入小写金额"), 5760, 2160);
    b.add("Text8", K::Box, 7200, 2040, 1335, 375);
    b.namedLabel(QStringLiteral("Label12"), QStringLiteral("请输入用途"), 8640, 2160);
    b.add("Text19", K::Box, 9720, 2040, 2055, 375);
    b.add("Command3", K::Button, 11760, 2040, 495, 375, QStringLiteral("…"));
    b.namedLabel(QStringLiteral("Label32"), QStringLiteral("签发日期:"), 480, 2880);
    b.namedLabel(QStringLiteral("Label36"), QStringLiteral("签发日期(大写)"), 4080, 2880);
    b.namedLabel(QStringLiteral("Label20"), QStringLiteral("付\n款\n人"), 4230, 3720);
    b.namedLabel(QStringLiteral("Label16"), QStringLiteral("收\n款\n人"), 8325, 3720);
    b.namedLabel(QStringLiteral("Label21"), QStringLiteral("人民币"), 4440, 4800);
    b.add("Text28", K::Box, 5160, 4755, 4215, 375);
    b.namedLabel(QStringLiteral("Label31"), QStringLiteral("用途"), 4320, 5400);
    b.add("Text20", K::ReadOnlyBox, 4920, 5280, 2655, 375);
    b.namedLabel(QStringLiteral("Label73"), QStringLiteral("密码"), 8520, 5400);
    b.add("Text108", K::Box, 9120, 5280, 2895, 375);
    b.namedLabel(QStringLiteral("Label56"), QStringLiteral("选择付款人帐户"), 240, 6840);
    b.add("DataGrid2", K::Grid, 240, 7080, 4335, 1095);
    b.add("Command12", K::Button, 6720, 6960, 1455, 375, QStringLiteral("选择打印机"));
    b.add("Command9", K::Button, 8640, 6840, 1095, 495, QStringLiteral("打印(&P)"));
    b.add("Command7", K::Button, 10200, 6840, 1095, 495, QStringLiteral("退出(&X)"));
    b.add("Command11", K::Button, 8640, 7440, 2055, 615, QStringLiteral("打印(不打印日期)"));

    // The confirmed date: in figures for the receipt part, in capitals for the main part, each
    // box followed by its unit.
    b.fields({.height = 270, .labelDrop = 0, .unitName = captionOf},
             {{.box = "Text38", .left = 1320, .top = 2880, .width = 700, .unit = "年"},
              {.box = "Text39", .left = 2280, .top = 2880, .width = 255, .unit = "月"},
              {.box = "Text40", .left = 2880, .top = 2880, .width = 255, .unit = "日"},
              {.box = "Text33", .left = 5400, .top = 2880, .width = 855, .unit = "年"},
              {.box = "Text34", .left = 6720, .top = 2880, .width = 615, .unit = "月"},
              {.box = "Text35", .left = 7680, .top = 2880, .width = 615, .unit = "日"}});
    // Each box of the two blocks before its caption, which stands 120 twips below its top.
    auto blockOf = [](ControlKind kind) {
        return FormBuilder::FieldStyle{.kind = kind, .height = 375, .labelDrop = 120, .boxFirst = true,
                                       .captionName = captionOf};
    };
    // The receipt block on the left; the user may type over the payer's name.
    b.fields(blockOf(K::Box),
             {{.box = "Text26", .left = 1080, .top = 3240, .width = 2850, .caption = "付款人", .captionLeft = 510, .height = 495}});
    b.fields(blockOf(K::ReadOnlyBox),
             {{.box = "Text24", .left = 1080, .top = 3720, .width = 2850, .caption = "帐  号", .captionLeft = 510},
              {.box = "Text21", .left = 1080, .top = 4080, .width = 2850, .caption = "开户行", .captionLeft = 510},
              {.box = "Text29", .left = 1080, .top = 4440, .width = 2850, .caption = "人民币", .captionLeft = 510},
              {.box = "Text5", .left = 1080, .top = 4800, .width = 2850, .caption = "收款人", .captionLeft = 510, .height = 495},
              {.box = "Text6", .left = 1080, .top = 5280, .width = 2850, .caption = "帐 号", .captionLeft = 510},
              {.box = "Text4", .left = 1080, .top = 5640, .width = 2850, .caption = "开户行", .captionLeft = 510},
              {.box = "Text27", .left = 1080, .top = 6120, .width = 2535, .caption = "用途", .captionLeft = 600, .height = 390},
              // The main block: payer column and payee column, one row each for name, account,
              // bank. The widest caption, "开户银行", starts a little further left to keep clear
              // of its box.
              {.box = "Text3", .left = 5280, .top = 3360, .width = 2970, .caption = "全  称", .captionLeft = 4560, .height = 495},
              {.box = "Text25", .left = 9360, .top = 3360, .width = 2970, .caption = "全  称", .captionLeft = 8640, .height = 495},
              {.box = "Text22", .left = 5280, .top = 3840, .width = 2970, .caption = "帐  号", .captionLeft = 4560},
              {.box = "Text2", .left = 9360, .top = 3840, .width = 2970, .caption = "帐  号", .captionLeft = 8640},
              {.box = "Text30", .left = 5280, .top = 4200, .width = 2970, .caption = "开户银行", .captionLeft = 4530},
              {.box = "Text23", .left = 9360, .top = 4200, .width = 2970, .caption = "开户银行", .captionLeft = 8610}});
    b.digitBoxes({.boxes = DigitBoxes, .left = 9480, .captionLeft = 30, .captionTop = 4725, .boxTop = 4920,
                  .boxWidth = 255, .boxHeight = 270, .typed = 0,
                  .captionName = [](int, const QString& box) { return captionOf(box); }, .boxFirst = true});
    b.hiddenBoxes({"Text7", "Text1", "Text31", "Text107", "Text117", "Text118", "Text119"});
}

void firstPicture(FormBuilder& b)
{
    b.frame(240, 2760, 12480, 6720);
    b.frame(480, 3180, 4020, 6600);     // receipt block
    b.frame(4200, 3300, 12360, 5760);   // main block
    b.vline(8280, 3300, 4620);          // between payer and payee
    b.hline(4620, 4200, 12360);
    b.frame(9450, 4710, 11880, 5220);   // digit boxes
}

// ---- settings tab ------------------------------------------------------------------------------

void settingsTab(FormBuilder& b)
{
    // The blocks' side captions, written downwards in a narrow label.
    auto side = [&b](const char* name, const char* caption, int left, int height) {
        ControlDef& c = b.namedLabel(latin(name), utf8(caption), left, 1800, false, Settings);
        c.width = 375;
        c.height = height;
    };
    side("LabelReceiptBlock", "回          单", 840, 2655);
    side("LabelMainBlock", "主          联", 4560, 2535);
    b.namedLabel(QStringLiteral("LabelReceiptHead"), QStringLiteral("左右    上下"), 3000, 1080, false, Settings);
    b.namedLabel(QStringLiteral("LabelMainHead"), QStringLiteral("左右    上下"), 6600, 1080, false, Settings);
    b.settingsNote(1800, 7320, QStringLiteral("Label40"));
    b.editButtons({.save = "Command8", .editLeft = 8520, .editTop = 2160, .saveLeft = 8520, .saveTop = 3720, .width = 1455,
                   .height = 615, .saveCaption = "保存"});
}

// Where the two blocks of millimetre boxes stand: caption, 左右 box and 上下 box of each.
struct SettingsPlaces {
    int receiptCaption, receiptX, receiptY;
    int mainCaption, mainX, mainY;
    int top;
};

std::vector<SettingsRowDef> settingsRows(const SettingsPlaces& p)
{
    std::vector<SettingsRowDef> rows;
    addSettingsColumn(rows,
                      {{"签发日期年", "text76", "text77"}, {"月", "text78", ""}, {"日", "text79", ""},
                       {"付款人全称", "text80", "text81"}, {"付款人账号", "", "text82"}, {"付款人开户行", "", "text83"},
                       {"人民币", "text84", "text85"}, {"收款人全称", "", "text86"}, {"收款人账号", "", "text87"},
                       {"收款人开户行", "", "text88"}, {"用途", "text89", "text90"}},
                      p.receiptCaption, p.receiptX, p.receiptY, p.top, 360);
    addSettingsColumn(rows,
                      {{"签发日期年", "text91", "text92"}, {"月", "text93", ""}, {"日", "text32", ""},
                       {"付款人全称", "text36", "text37"}, {"付款人帐号", "", "text94"}, {"付款人开户行", "", "text95"},
                       {"收款人全称", "text96", ""}, {"收款人帐号", "", ""}, {"收款人开户行", "", ""},
                       {"人民币大写", "text97", "text98"}, {"人民币小写", "text99", "text100"},
                       {"用  途", "text101", "text102"}, {"整体调整", "text103", "text104"}, {"密码", "text111", "text112"}},
                      p.mainCaption, p.mainX, p.mainY, p.top, 360);
    return rows;
}

// 36 keys: 34 offsets with their millimetre boxes, the orientation and the print option for
// the payer. Saved from text105 on, in the order the banks' setting files have them.
LayoutFileDef layoutFile(const QString& fileName)
{
    LayoutFileDef f;
    f.fileName = fileName;
    addOffsetKeys(f, {{32, 61},  {36, 62},  {37, 68},  {76, 44}, {77, 50},  {78, 45},  {79, 46},  {80, 47},  {81, 51},
                      {82, 52},  {83, 53},  {84, 48},  {85, 54}, {86, 55},  {87, 56},  {88, 57},  {89, 49},  {90, 58},
                      {91, 59},  {92, 67},  {93, 60},  {94, 69}, {95, 70},  {96, 63},  {97, 64},  {98, 71},  {99, 65},
                      {100, 72}, {101, 66}, {102, 73}, {103, 74}, {104, 75}});
    f.keys.push_back({key(105), LayoutKeyKind::Orientation, {}});
    f.keys.push_back({PayerOption, LayoutKeyKind::Option, {}});
    addOffsetKeys(f, {{111, 109}, {112, 110}});
    f.saveOrder = {key(105), PayerOption, key(32)};
    for (int k = 76; k <= 104; ++k)
        f.saveOrder << key(k);
    f.saveOrder << key(36) << key(37) << key(111) << key(112);
    return f;
}

// ---- print -------------------------------------------------------------------------------------

// The long-name rules of a print, by index: party names of the receipt part, party names of
// the main part (both split after 15 characters, 9 or 7 points, the two lines shifted from the
// one-line row), and the receipt part's bank names (smaller when long, on one line). Each
// part decides by its own box.
enum Rule { ReceiptNames, MainNames, ReceiptBanks };
std::vector<NameRule> nameRules(int receiptLine1, int receiptLine2, int mainLine1, int mainLine2, int bankThreshold,
                                double bankSmall)
{
    return {{15, true, 9, 7, receiptLine1, receiptLine2},
            {15, true, 9, 7, mainLine1, mainLine2},
            {bankThreshold, false, 9, bankSmall}};
}

// The receipt part on the left, the main part on the right: rows 1 to 6 are the date rows.
// The sheet is 12000 twips square on the banks' stock; it is 16400 here so that the 分 box
// at 11999 prints whole and a name, account or bank of 40 characters (7200 twips at 9 pt) from
// the column at 9169 does too. The whole-form offset is added as stored, fractions kept.
PrintLayout firstPrint()
{
    PrintLayout p;
    setPage(p, 16400, 16400, key(103), key(104), key(105));
    p.copies.front().roundY = false;
    p.nameRules = nameRules(-10, 150, -50, 110, 12, 8);
    addPrintRows(p, {
        {.box = "Text38", .x = 1220, .y = 850, .xKey = "text76", .yKey = "text77", .date = true},
        {.box = "Text39", .x = 1945, .y = 850, .xKey = "text78", .yKey = "text77", .date = true},
        {.box = "Text40", .x = 2470, .y = 850, .xKey = "text79", .yKey = "text77", .date = true},
        {.box = "Text33", .x = 5970, .y = 800, .xKey = "text91", .yKey = "text92", .date = true},
        {.box = "Text34", .x = 7110, .y = 800, .xKey = "text93", .yKey = "text92", .date = true},
        {.box = "Text35", .x = 7920, .y = 800, .xKey = "text32", .yKey = "text92", .date = true},
        {.box = "Text26", .x = 1069, .y = 1150, .xKey = "text80", .yKey = "text81", .nameRule = ReceiptNames},
        {.box = "Text24", .x = 1069, .y = 1500, .xKey = "text80", .yKey = "text82"},
        {.box = "Text21", .x = 1069, .y = 1850, .xKey = "text80", .yKey = "text83", .nameRule = ReceiptBanks},
        {.box = "Text29", .x = 1069, .y = 2250, .xKey = "text84", .yKey = "text85"},
        {.box = "Text5", .x = 1069, .y = 2650, .xKey = "text80", .yKey = "text86", .nameRule = ReceiptNames},
        {.box = "Text6", .x = 1069, .y = 3000, .xKey = "text80", .yKey = "text87"},
        {.box = "Text4", .x = 1069, .y = 3350, .xKey = "text80", .yKey = "text88", .nameRule = ReceiptBanks},
        {.box = "Text27", .x = 1069, .y = 3850, .xKey = "text89", .yKey = "text90", .size = 10},
        {.box = "Text3", .x = 5109, .y = 1150, .xKey = "text36", .yKey = "text37", .nameRule = MainNames},
        {.box = "Text22", .x = 5109, .y = 1500, .xKey = "text36", .yKey = "text94"},
        {.box = "Text30", .x = 5109, .y = 1850, .xKey = "text36", .yKey = "text95"},
        {.box = "Text28", .x = 5009, .y = 2400, .xKey = "text97", .yKey = "text98", .size = 11},
        {.box = "Text25", .x = 9169, .y = 1150, .xKey = "text96", .yKey = "text37", .nameRule = MainNames},
        {.box = "Text2", .x = 9169, .y = 1500, .xKey = "text96", .yKey = "text94"},
        {.box = "Text23", .x = 9169, .y = 1850, .xKey = "text96", .yKey = "text95"},
        {.box = "Text20", .x = 4549, .y = 2850, .xKey = "text101", .yKey = "text102", .size = 10},
        {.box = "Text108", .x = 8835, .y = 3036.9, .xKey = "text111", .yKey = "text112", .size = 10},
    });
    addDigitRow(p, DigitBoxes, 10019, 220, 2500, "text99", "text100", {});
    p.parts = {{QStringLiteral("回单"), {"Text38", "Text39", "Text40", "Text26", "Text24", "Text21", "Text29", "Text5",
                                         "Text6", "Text4", "Text27"}},
               {QStringLiteral("主联")}};
    return p;
}

std::vector<PrintButtonDef> printButtons()
{
    const UsualChecks checks{.number = "Text41", .purpose = "Text20", .purposeFocus = "Text19"};
    // Without the date the long receipt bank names print at 7 points, not 8.
    return {{QStringLiteral("Command9"), usualChecks(checks), false},
            {QStringLiteral("Command11"), usualChecks(checks.withoutDate()), true, nameRules(-10, 150, -50, 110, 12, 7)}};
}

std::vector<PartyFillDef> parties()
{
    auto own = [](const char* box, const char* column) {
        return PartyFillDef{latin(box), PartySide::Own, latin(column), QStringLiteral("own")};
    };
    auto payee = [](const char* box, const char* column) {
        return PartyFillDef{latin(box), PartySide::Customer, latin(column), QStringLiteral("payee")};
    };
    // The own-account copies (which the print option copies into the payer boxes) and the
    // history's payer; the payee in both parts.
    return {own("Text1", "gsmc"),     own("Text31", "zhh"),     own("Text107", "khh"),  own("Text117", "gsmc"),
            own("Text118", "zhh"),    own("Text119", "khh"),    payee("Text5", "gsmc"), payee("Text25", "gsmc"),
            payee("Text6", "zhh"),    payee("Text2", "zhh"),    payee("Text4", "khh"),  payee("Text23", "khh")};
}

// The print option for the payer: the own-account copies into the six payer boxes, or all six
// emptied.
PrintOptionDef payerOption(int yesLeft, int noLeft, int top)
{
    PrintOptionDef o;
    o.key = PayerOption;
    o.buttons = {QStringLiteral("Option1"), QStringLiteral("Option2"), QStringLiteral("打印付款人"),
                 QStringLiteral("不打印付款人"), yesLeft, noLeft, top};
    const std::pair<const char*, const char*> fills[] = {{"Text26", "Text1"},  {"Text3", "Text1"},
                                                         {"Text24", "Text31"}, {"Text22", "Text31"},
                                                         {"Text21", "Text107"}, {"Text30", "Text107"}};
    for (const auto& [target, source] : fills) {
        o.fills.push_back({latin(target), latin(source)});
        o.noClears.push_back({latin(target), QString()});
    }
    return o;
}

// Moves a control and the caption that stands before it (or its unit) by the same amount.
void moveWithCaption(FormDefinition& d, const QString& name, int left, int top, int width = -1)
{
    const ControlDef* c = d.control(name);
    if (!c)
        return;
    const int dx = left - c->left, dy = top - c->top;
    d.moveControl(name, left, top, width);
    if (ControlDef* caption = d.control(captionOf(name)))
        d.moveControl(caption->name, caption->left + dx, caption->top + dy);
}

// The second form's tab: the main block on the left, the receipt block on the right.
void secondPicture(FormBuilder& b)
{
    b.frame(240, 2760, 12360, 6480);
    b.frame(360, 3180, 8460, 4620);     // main block
    b.vline(4425, 3180, 4620);          // between payer and payee
    b.frame(5490, 4710, 7950, 5220);    // digit boxes
    b.frame(8580, 3180, 12300, 6420);   // receipt block
}

} // namespace

FormDefinition firstCreditVoucher()
{
    FormDefinition d = newForm({.name = "djwexo", .caption = "贷记凭证打印(一)", .settingsTab = "贷记凭证打印(一)设置"});
    FormBuilder b(d);
    entryTab(b);
    settingsTab(b);
    firstPicture(b);

    d.layoutFile = layoutFile(QStringLiteral("djwexo.ini"));
    d.settingsRows = settingsRows({1320, 2760, 3600, 5040, 6480, 7320, 1320});
    d.options = {payerOption(840, 2520, 6420)};
    d.orientation = OrientationDef{QStringLiteral("text105"),
                                   {QStringLiteral("Option5"), QStringLiteral("Option6"), QStringLiteral("打印方向横向"),
                                    QStringLiteral("打印方向纵向"), 840, 2520, 5880},
                                   QStringLiteral("Label42")};

    d.print = firstPrint();
    d.print.secretBoxes = {QStringLiteral("Text108")};   // the payment password
    d.printButtons = printButtons();
    d.history = {.voucherType = QStringLiteral("贷记凭证"), .numberBox = QStringLiteral("Text41"),
                 .amountBox = QStringLiteral("Text8"), .purposeBox = QStringLiteral("Text20"),
                 .payerName = QStringLiteral("Text117"), .payerAccount = QStringLiteral("Text118"),
                 .payerBank = QStringLiteral("Text119"), .payeeName = QStringLiteral("Text25"),
                 .payeeAccount = QStringLiteral("Text2"), .payeeBank = QStringLiteral("Text23")};

    d.amount.digitRows = {DigitBoxes};
    d.amount.sideOutputs = {{QStringLiteral("Text29"), AmountSideOutput::Format::Currency}};
    d.date.numericBoxes = {"Text38", "Text39", "Text40"};
    d.date.capitalBoxes = {"Text33", "Text34", "Text35"};
    d.search.initialsPrompt = QStringLiteral("请输入公司名称的首字母，如岑沃软件输入cwrj");
    d.search.focusAfterFound = QStringLiteral("Text41");
    d.search.focusAfterNo = QStringLiteral("Command7");
    d.parties = parties();
    // The party fill leaves the payer boxes alone; the load and an own-account pick apply the
    // print option to them, from the own account just filled in.
    d.partyFillSteps = {step::fill()};
    d.steps = {{FormEvent::Load, {step::fill(), step::options()}},
               {FormEvent::OwnPick, {step::fill(QStringLiteral("own")), step::option(PayerOption)}}};
    d.copies = {{QStringLiteral("Text19"), QStringLiteral("Text20"), {}}, {QStringLiteral("Text19"), QStringLiteral("Text27"), {}}};
    d.enterChain = {{QStringLiteral("Text43"), QStringLiteral("Command6")},
                    {QStringLiteral("Text41"), QStringLiteral("Command1")},
                    {QStringLiteral("Text8"), QStringLiteral("Text19")},
                    {QStringLiteral("Text19"), QStringLiteral("Command9")}};
    d.activation.focusSearch = false;   // the focus stays where it was
    d.pickLists.customerTag = d.pickLists.purposeTag = QStringLiteral("贷记凭证");
    d.pickLists.printerButton = QStringLiteral("Command12");
    d.editMode.editButton = QStringLiteral("Command10");
    d.editMode.saveButton = QStringLiteral("Command8");
    d.exit.buttons = {QStringLiteral("Command7")};
    // The receipt part on the left (回单, as the settings tab calls it), with its date above it.
    d.entryParts = {{QStringLiteral("回单"), 240, 2760, 4100, 6720}};
    return d;
}

// djwexo with the stock's parts exchanged: the main part on the left of the tab and of the
// sheet, the receipt part on the right. Every party fill and every activation write the own
// account into the receipt part's payer boxes, from which the history takes its payer.
FormDefinition secondCreditVoucher()
{
    FormDefinition d = firstCreditVoucher();
    d.name = QStringLiteral("djpz02");
    d.caption = QStringLiteral("贷记凭证格式(二)");
    d.entryTabCaption = d.control(QStringLiteral("Label74"))->caption = QStringLiteral("贷记凭证打印(二)");
    d.settingsTabCaption = QStringLiteral("贷记凭证打印设置（二）");
    d.layoutFile.fileName = QStringLiteral("djpztwo.ini");
    d.pickLists.customerTag = d.pickLists.purposeTag = QStringLiteral("贷记凭证二");
    // Only the search, number, amount, purpose and password take typing.
    d.control(QStringLiteral("Text26"))->kind = K::ReadOnlyBox;
    d.control(QStringLiteral("Text28"))->kind = K::ReadOnlyBox;

    // No history copies: the party fill puts the own account into the receipt payer boxes.
    const std::pair<const char*, const char*> receiptPayer[] = {
        {"Text117", "Text26"}, {"Text118", "Text24"}, {"Text119", "Text21"}};
    for (const auto& [copy, box] : receiptPayer) {
        d.removeControl(latin(copy));
        for (PartyFillDef& p : d.parties)
            if (p.box == latin(copy))
                p.box = latin(box);
    }
    d.history.voucherType = QStringLiteral("贷记凭证二");
    d.history.payerName = QStringLiteral("Text26");
    d.history.payerAccount = QStringLiteral("Text24");
    d.history.payerBank = QStringLiteral("Text21");
    // Every activation fills both sides again and applies the print option; a double click or
    // Enter on an own-account row takes that row as an own-account pick does.
    d.steps.push_back({FormEvent::Activation, {step::fill(), step::options()}});
    d.steps.push_back({FormEvent::OwnSecondPick, {step::fill(QStringLiteral("own")), step::option(PayerOption)}});

    const struct {
        const char* name;
        int left, top, width;
    } places[] = {
        {"Command6", 4560, 840, -1},   {"Command5", 5760, 840, -1},   {"Command4", 6720, 840, -1},
        {"Command2", 7680, 840, -1},   {"Label43", 5640, 1680, -1},   {"Text41", 7200, 1560, -1},
        {"DTPicker1", 9360, 1440, -1}, {"Label11", 5640, 2280, -1},
        {"Command1", 10830, 1440, -1},   // right of the whole date picker, its drop-down arrow included
        {"Text8", 7320, 2160, -1},     {"Label12", 8760, 2280, -1},   {"Text19", 9840, 2160, -1},
        {"Command3", 11880, 2160, -1}, {"Label36", 480, 2880, -1},    {"Text33", 1800, 2880, -1},
        {"Text34", 3000, 2880, -1},    {"Text35", 4080, 2880, -1},    {"Label32", 8760, 2880, -1},
        {"Text38", 9600, 2880, -1},    {"Text39", 10800, 2880, -1},   {"Text40", 11520, 2880, -1},
        {"Label20", 375, 3720, -1},    {"Label16", 4440, 3720, -1},   {"Text3", 1440, 3240, -1},
        {"Text22", 1440, 3720, -1},    {"Text30", 1440, 4080, -1},    {"Text25", 5400, 3240, -1},
        {"Text2", 5400, 3720, -1},     {"Text23", 5400, 4080, -1},    {"Label21", 480, 4800, -1},
        {"Text28", 1080, 4755, -1},    {"Label73", 480, 5280, -1},    {"Text108", 1080, 5280, -1},
        {"Label31", 480, 5880, -1},    {"Text20", 1200, 5760, -1},    {"Text26", 9240, 3240, 2970},
        {"Text24", 9240, 3720, 2970},  {"Text21", 9240, 4080, 2970},  {"Text29", 9240, 4440, 2970},
        {"Text5", 9240, 4800, 2970},   {"Text6", 9240, 5280, 2970},   {"Text4", 9240, 5640, 2970},
        {"Text27", 9240, 6000, -1},    {"Label56", 360, 6960, -1},    {"DataGrid2", 240, 7200, 5295},
        {"Command12", 7320, 6840, -1}, {"Command9", 8760, 6840, -1}, {"Command7", 10200, 6840, -1},
        {"Command11", 8760, 7440, -1},
        // settings tab
        {"LabelMainBlock", 1080, 1560, -1}, {"LabelReceiptBlock", 4800, 1800, -1},
        {"LabelMainHead", 3120, 960, -1},   {"LabelReceiptHead", 6960, 960, -1},
        {"Label40", 1800, 7560, -1},        {"Command8", 5280, 6600, -1}, {"Command10", 7800, 6600, -1},
    };
    for (const auto& p : places)
        moveWithCaption(d, latin(p.name), p.left, p.top, p.width);
    d.moveControl(QStringLiteral("Command12"), 7320, 6840, 1095, 495);
    d.moveControl(QStringLiteral("Text43"), 2280, 840, 2295);   // 简称查找 stands further right here
    for (int k = 0; k < 10; ++k)
        moveWithCaption(d, DigitBoxes[k], 5520 + 240 * k, 4920);
    d.lines.clear();
    FormBuilder picture(d);
    secondPicture(picture);
    d.settingsRows = settingsRows({5280, 6720, 7560, 1560, 3000, 3840, 1200});
    d.options.front().buttons.top = 7020;
    d.orientation->buttons.top = 6600;

    // The sheet: bases on whole millimetres of 57 twips (the password's Y excepted), main part
    // on the left. The receipt part's column starts at 13965 twips; the sheet is 21200 twips
    // square so that a name, account or bank of 40 characters (7200 twips at 9 pt) prints whole
    // there.
    const struct {
        const char* box;
        double x, y;
    } bases[] = {{"Text38", 14250, 1140}, {"Text39", 15105, 1140}, {"Text40", 15390, 1140}, {"Text33", 4845, 1140},
                 {"Text34", 6555, 1140},  {"Text35", 7695, 1140},  {"Text26", 13965, 1539}, {"Text24", 13965, 2109},
                 {"Text21", 13965, 2679}, {"Text29", 13965, 3249}, {"Text5", 13965, 3705},  {"Text6", 13965, 4389},
                 {"Text4", 13965, 4959},  {"Text27", 13965, 5529}, {"Text3", 1710, 1710},   {"Text22", 1710, 2565},
                 {"Text30", 1710, 3135},  {"Text28", 1425, 3990},  {"Text25", 7980, 1710},  {"Text2", 7980, 2565},
                 {"Text23", 7980, 3135},  {"Text20", 1710, 5130},  {"Text108", 1425, 4584}};
    for (PrintFieldDef& f : d.print.fields) {
        for (const auto& b : bases)
            if (f.box == latin(b.box)) {
                f.baseX = b.x;
                f.baseY = b.y;
            }
        if (f.digitRow >= 0) {   // 5 mm apart from the 千万 box
            f.baseX = 9120 + 285 * f.digitIndex;
            f.baseY = 4275;
        }
    }
    d.print.paperWidth = d.print.paperHeight = 21200;
    // Both prints split names 4 mm apart around the one-line row; receipt banks are smaller
    // after 15 characters.
    d.print.nameRules = nameRules(-114, 114, -114, 114, 15, 7);
    d.printButtons.back().nameRules.clear();
    d.entryParts = {{QStringLiteral("回单"), 8520, 2760, 12360, 6480}};   // the receipt part on the right
    return d;
}

} // namespace wexo

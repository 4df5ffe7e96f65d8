/*
 * Builds three voucher forms as data: foreign exchange transfer, collection and treasury payment.
 * Each public function makes a new definition, has two helpers add the entry and settings tabs
 * through a FormBuilder, and then sets ini keys, print rows, amount, date, search, parties and
 * Enter order. The tables meet in names: Text48 would be a box on the form, text48 is the key of a
 * saved offset. Typed values travel from the boxes at the top into the voucher picture, and the
 * print rows read the picture's boxes. Names and keys count within one form; the next form may use
 * them for something else.
 */
#include "vouchers/collection/collection_forms.h"

#include "voucher/definition_parts.h"

namespace wexo {
namespace {

using namespace parts;
using K = ControlKind;
constexpr auto Settings = FormTab::Settings;

// The Chinese literals are UTF-8 bytes and need fromUtf8. fromLatin1, used further down for box
// and column names, would turn each of those bytes into a character of its own.
QString s(const char* text) { return QString::fromUtf8(text); }

// A row of eleven digit boxes under their place captions; the 亿 box takes typing.
void digitBoxes(FormBuilder& p, const QStringList& boxes, int left, int top)
{
    // The boxes stand 270 twips under the captions: a row with top 4380 has its boxes at 4650.
    // Both amount rows of the exchange voucher come through here; the collection voucher uses a
    // different distance and calls the builder itself.
    p.digitBoxes({.boxes = boxes, .left = left, .captionLeft = 50, .captionTop = top, .boxTop = top + 270});
}

// ---- 外汇划款凭证 --------------------------------------------------------------------------------

const QStringList DebitRow = {"Text4",  "Text57", "Text56", "Text55", "Text37", "Text36",
                              "Text32", "Text28", "Text21", "Text6",  "Text5"};
// Runs from the 亿 box on the left to the 分 box on the right, as DebitRow does. The same list
// serves the entry tab, the amount fill and the print row, so its order decides where a digit
// lands. Text29 is the 亿 digit here but the whole amount in figures on the treasury voucher.
const QStringList CreditRow = {"Text29", "Text18", "Text17", "Text16", "Text15", "Text14",
                               "Text13", "Text12", "Text11", "Text10", "Text9"};

void exchangeEntryTab(FormDefinition& d, FormBuilder& p)
{
    p.heading(QStringLiteral("Label1"), s("外汇划款凭证"), 240, 120);
    p.searchStrip({.boxLeft = 2280, .boxTop = 630, .boxWidth = 2235, .boxHeight = 315, .top = 600, .height = 375,
                   .initialsLeft = 4680, .initialsWidth = 1095, .nameLeft = 5880, .resetLeft = 6840, .pickLeft = 7800,
                   .width = 855, .prompt = "请输入收款人公司名称", .promptName = "Label2", .promptTop = 690});
    p.add("DataGrid1", K::Grid, 120, 1080, 6000, 1575);
    p.label("请输入发票号码", 6360, 1140).bold = true;
    // The invoice number is typed here and copied to Text58 in the picture. The print check and
    // the history read this box, while the print row reads the copy.
    p.add("Text39", K::Box, 7800, 1080, 1815, 315);
    p.add("DTPicker1", K::DatePicker, 6360, 1560, 1455, 315);
    p.add("Command1", K::Button, 7920, 1530, 1335, 375, "确定日期(&Q)");
    p.label("请输入金额", 6360, 2100).bold = true;
    p.add("Text8", K::Box, 7440, 2040, 1575, 315);
    p.label("请输入用途", 6360, 2520).bold = true;
    p.add("Text19", K::Box, 7440, 2460, 2535, 315);
    p.add("Command2", K::Button, 10080, 2460, 375, 315, "…");

    // The voucher picture.
    constexpr int Left = 120, Right = 10200, Top = 3240;
    p.label("外汇划款凭证", 3480, 2820).fontSize = 14;
    p.label("委托日期", 5520, 2880);
    p.add("Text33", K::ReadOnlyBox, 6480, 2835, 720, 285);
    p.label("年", 7230, 2880);
    p.add("Text34", K::ReadOnlyBox, 7440, 2835, 480, 285);
    p.label("月", 7950, 2880);
    p.add("Text35", K::ReadOnlyBox, 8160, 2835, 480, 285);
    p.label("日", 8670, 2880);
    // Both party blocks have three rows, and amountTop below counts them as 360 twips each.
    // Another row here needs a larger factor there.
    p.partyBlock({.side = s("汇\n款\n单\n位"), .left = Left, .right = 5160, .top = Top},
                 {{"全  称", "Text3"}, {"帐号或地址", "Text22"}, {"汇出行名称", "Text30"}});
    p.partyBlock({.side = s("收\n款\n单\n位"), .left = 5160, .right = Right, .top = Top},
                 {{"全  称", "Text25"}, {"帐号或地址", "Text2"}, {"汇入行名称", "Text23"}});
    // 3240 + 3 * 360 = 4320. The rest of the picture hangs on this value: rowsTop becomes 5040,
    // the frame ends at 6120 and DataGrid2 starts at 6360.
    const int amountTop = Top + 3 * 360;
    p.hline(amountTop, Left, Right);
    p.label("借方金额", 180, amountTop + 300);
    digitBoxes(p, DebitRow, 1320, amountTop + 60);
    p.label("牌价", 4260, amountTop + 300);
    p.vline(4080, amountTop, amountTop + 720);
    p.vline(4800, amountTop, amountTop + 720);
    p.label("贷方金额", 4920, amountTop + 300);
    digitBoxes(p, CreditRow, 6120, amountTop + 60);
    const int rowsTop = amountTop + 720;
    p.hline(rowsTop, Left, Right);
    p.label("发票号：", 180, rowsTop + 60);
    p.add("Text58", K::Box, 1080, rowsTop + 30, 2880, 285);
    p.label("附言：", 5280, rowsTop + 60);
    // Shows the purpose typed into Text19, which d.copies brings here. The print row and the
    // history take the purpose from this box, whereas the print check looks at Text19.
    p.add("Text20", K::ReadOnlyBox, 6000, rowsTop + 30, 4080, 285);
    p.hline(rowsTop + 360, Left, Right);
    p.label("业务编号：", 180, rowsTop + 420);
    p.label("核销单号：", 2880, rowsTop + 420);
    p.label("国外扣款：", 5280, rowsTop + 420);
    p.label("我行扣款：", 7680, rowsTop + 420);
    p.hline(rowsTop + 720, Left, Right);
    p.label("其它：", 180, rowsTop + 780);
    p.label("付出单位银行盖章", 7680, rowsTop + 780);
    p.frame(Left, Top, Right, rowsTop + 1080);

    p.add("Command3", K::Button, 10440, 3600, 1335, 495, "打印(&P)");
    p.add("Command7", K::Button, 10440, 4320, 1335, 495, "退出(&X)");
    p.add("DataGrid2", K::Grid, 120, rowsTop + 1320, 6000, 1335);
    // Text38 receives the amount as typed through sideOutputs. The history reads it from there,
    // because the picture holds the amount just as rows of single digits.
    addHiddenBoxes(d, {"Text38", "Text7"});
}

void exchangeSettingsTab(FormDefinition& d, FormBuilder& p)
{
    // Gives heads at 2400 and 3240 for the left column and at 6240 and 7080 for the right. They
    // stand 120 twips to the right of the offset boxes placed at 2280, 3120, 6120 and 6960 below.
    for (int left : {480, 4320})
        p.settingsHeads({.left = left, .xLeft = left + 1920, .yLeft = left + 2760, .top = 600});
    p.label("注：数字减小为左或上，增大为右或下，单位为毫米，可为负数", 480, 4980, Settings);
    // d.editMode names the same two buttons, Command13 and Command12; a new name has to be set in
    // both places.
    p.editButtons({.edit = "Command13", .save = "Command12", .editLeft = 8280, .editTop = 1320, .saveLeft = 8280,
                   .saveTop = 2280, .editCaption = "修改(&M)", .saveCaption = "保存(&S)"});

    // An empty key means that another row's key does the work. 委托日期月 has its own X in text44 but
    // takes its height from text42, and 付款人帐号或地址 has its own Y in text51 but moves sideways with
    // text48. The sharing itself is written in the print rows, so a new key here also needs a
    // print row and an ini pair.
    const std::vector<SettingsRow> left = {
        {"整体调整", "text76", "text77"}, {"委托日期月", "text44", ""},      {"付款人全称", "text48", "text49"},
        {"付款人帐号或地址", "", "text51"}, {" 付款人银行名称", "", "text45"}, {"借方金额", "text66", "text69"},
        {"牌价", "text54", "text64"},     {"借方小写间隔", "text72", ""},    {"附言", "text74", "text50"}};
    // A row with two empty keys shows just its caption. 收款人帐号或地址, for example, moves sideways with
    // text47 and up or down with text51, both of which are set in other rows.
    const std::vector<SettingsRow> right = {
        {"委托日期年", "text41", "text42"}, {"委托日期日", "text46", ""}, {"收款人全称", "text47", ""},
        {"收款人帐号或地址", "", ""},       {"收款人银行名称", "", ""},  {"贷方金额", "text70", ""},
        {"发票号", "text53", "text71"},     {"贷方小写间隔", "text73", ""}};
    // Nine rows, 420 twips apart from 1020, put the last at 4380, which leaves room for the note
    // at 4980. More than one further row would run into that note.
    addSettingsColumn(d.settingsRows, left, 480, 2280, 3120, 1020, 420);
    addSettingsColumn(d.settingsRows, right, 4320, 6120, 6960, 1020, 420);
}

// ---- 托收凭证 ------------------------------------------------------------------------------------

const QStringList CollectionDigits = {"Text29", "Text18", "Text17", "Text16", "Text15", "Text14",
                                      "Text13", "Text12", "Text11", "Text10", "Text9"};
// Key of the print-payer choice in tspz.ini. It has nothing to do with the digit box Text57 in
// DebitRow of the exchange voucher.
const QString PayerOption = QStringLiteral("text57");

void collectionEntryTab(FormDefinition& d, FormBuilder& p)
{
    p.heading(QStringLiteral("Label43"), s("托收凭证"), 240, 360);
    p.searchStrip({.boxLeft = 2280, .boxTop = 840, .boxWidth = 2295, .boxHeight = 315, .top = 720, .height = 375,
                   .initialsLeft = 4560, .initialsWidth = 1335, .nameLeft = 5880, .resetLeft = 6840, .pickLeft = 7800,
                   .width = 975, .prompt = "请输入收件人公司名称", .promptTop = 960});
    p.add("DataGrid1", K::Grid, 120, 1320, 5175, 1455);
    p.label("请输入凭证号码", 5400, 1680).bold = true;
    p.add("Text39", K::Box, 6840, 1560, 2175, 315);
    p.add("DTPicker1", K::DatePicker, 9120, 1440, 1455, 315);
    p.add("Command1", K::Button, 10560, 1440, 1215, 375, "确定日期(&Q)");
    p.label("请输入金额", 5400, 2400).bold = true;
    p.add("Text8", K::Box, 6480, 2280, 1335, 315);
    p.label("款项内容", 7920, 2280).bold = true;
    p.add("Text19", K::Box, 8880, 2160, 1575, 315);
    p.add("Command2", K::Button, 10440, 2160, 495, 315, "…");
    p.add("Command3", K::Button, 10440, 5400, 1095, 495, "打印(&P)");
    p.add("Command7", K::Button, 10440, 6120, 1095, 495, "退出(&X)");
    p.add("DataGrid2", K::Grid, 360, 7200, 5295, 1095);

    // The voucher picture in its frame.
    constexpr int Left = 240, Right = 10200, Top = 2760, Bottom = 6960, Middle = 5160;
    p.frame(Left, Top, Right, Bottom);
    p.label("托收凭证", 4560, 2880).fontSize = 12;
    p.label("委托日期", 3000, 3270);
    const struct {
        const char* box;
        int left;
        const char* unit;
    } date[] = {{"Text33", 4080, "年"}, {"Text34", 5400, "月"}, {"Text35", 6360, "日"}};
    for (const auto& x : date) {
        // The year box is 360 twips wider than the other two, and the unit follows 30 twips after
        // the box: the year box ends at 4080 + 1095 = 5175 and its 年 stands at 5205. Comparing
        // with QLatin1String compares the text; two plain char pointers would be compared by
        // address.
        p.add(x.box, K::ReadOnlyBox, x.left, 3240, x.box == QLatin1String("Text33") ? 1095 : 735, 285);
        p.label(x.unit, x.left + (x.box == QLatin1String("Text33") ? 1125 : 765), 3270);
    }
    p.vline(Middle, 4200, 5400);
    for (int y : {4200, 4620, 4980, 5400})
        p.hline(y, Left, Right);
    p.label("付\n款\n人", 360, 4200);
    p.label("收\n款\n人", 5280, 4200);
    p.label("全 称", 720, 4350);
    p.add("Text3", K::ReadOnlyBox, 1320, 4320, 3615, 285);
    p.label("帐 号", 720, 4710);
    p.add("Text22", K::ReadOnlyBox, 1320, 4680, 3615, 285);
    p.label("地 址", 720, 5070);
    // The payer's place can be typed over, unlike name and account above. Text4 and Text5 are
    // filled from the own account's columns hp and hc, the payee's Text6 and Text21 from the
    // customer's columns sheng and shi.
    p.add("Text4", K::Box, 1320, 5040, 495, 285);
    p.label("省", 1860, 5070);
    p.add("Text5", K::Box, 2160, 5040, 495, 285);
    p.label("市/县", 2700, 5070);
    p.label("开户行", 3240, 5070);
    p.add("Text30", K::ReadOnlyBox, 3840, 5040, 1095, 285);
    p.label("全  称", 5550, 4350);
    p.add("Text25", K::ReadOnlyBox, 6120, 4320, 3615, 285);
    p.label("帐号", 5580, 4710);
    p.add("Text2", K::ReadOnlyBox, 6120, 4680, 3615, 285);
    p.label("地址", 5580, 5070);
    p.add("Text6", K::Box, 6120, 5040, 495, 285);
    p.label("省", 6660, 5070);
    p.add("Text21", K::Box, 7080, 5040, 495, 285);
    p.label("市/县", 7620, 5070);
    p.label("开户行", 8085, 5070);
    p.add("Text23", K::ReadOnlyBox, 8640, 5040, 1095, 285);
    p.label("金额", 360, 5580);
    p.label("人民币\n(大写)", 1140, 5460);
    p.add("Text28", K::ReadOnlyBox, 1920, 5520, 4215, 285);
    p.vline(6960, 5400, 6000);
    // Calls the builder directly because the boxes stand 240 twips under the captions here, not
    // 270 as in the local digitBoxes helper.
    p.digitBoxes({.boxes = CollectionDigits, .left = 7080, .captionLeft = 50, .captionTop = 5460, .boxTop = 5700});
    p.hline(6000, Left, Right);
    p.label("款项内容", 300, 6060);
    p.add("Text20", K::ReadOnlyBox, 1080, 6000, 2415, 285);
    // The two captions take their whole width on the line: the boxes after them start later
    // and the count of documents is narrower, ending where the row's other boxes end.
    p.label("托收凭据名    称", 3540, 6060);
    p.add("Text59", K::Box, 5010, 6000, 2250, 285);
    p.label("附寄单证张数", 7305, 6060);
    // 8400 + 1335 = 9735, the same right edge as Text25 with 6120 + 3615 and Text40 with 6960 +
    // 2775.
    p.add("Text60", K::Box, 8400, 6000, 1335, 285);
    p.hline(6330, Left, Right);
    p.label("商品发运情况", 300, 6420);
    p.add("Text58", K::Box, 1800, 6360, 2415, 285);
    p.label("合同名称号码", 5700, 6420);
    p.add("Text40", K::Box, 6960, 6360, 2775, 285);
    // Text32, Text36, Text56, Text37 and Text55 hold copies of the own account. They keep the
    // payer for the history and for the print-payer option while the visible payer boxes are
    // empty. Text38 holds the typed amount for the history.
    addHiddenBoxes(d, {"Text7", "Text32", "Text36", "Text56", "Text37", "Text55", "Text38"});
}

// The settings tab of the forms with 取消: two columns of rows under their headings, the note
// under them, and 修改, 保存, 取消 and 退出 at the right.
void settingsWithCancel(FormDefinition& d, FormBuilder& p, const std::vector<SettingsRow>& left,
                        const std::vector<SettingsRow>& right, const char* rightHeading, int noteLeft, int noteTop)
{
    // The note's place comes from the caller because the columns differ in length. The collection
    // form has eleven rows, the last at 1800 + 10 * 360 = 5400, then its option buttons at 6240
    // and the note at 6960. The treasury form has eight, ending at 4320, with the note at 5880.
    p.label("设置内容", 1320, 1440, Settings);
    p.label("左右   上下", 3240, 1440, Settings);
    p.label("设置内容", 4860, 1440, Settings);
    p.label(rightHeading, 6720, 1440, Settings);
    p.label("注：数字减小为左或上，增大为右或下，单位为毫米，可为负数", noteLeft, noteTop, Settings);
    // Command13, Command12, Command11 and Command10 are repeated in the d.editMode of both forms
    // that use this tab, in the order edit, save, cancel, exit.
    p.editButtons({.edit = "Command13", .save = "Command12", .editLeft = 9000, .editTop = 1560, .saveLeft = 9000,
                   .saveTop = 2280, .width = 1575, .height = 615, .editCaption = "修改(&M)", .saveCaption = "保存(&S)"});
    p.add("Command11", K::Button, 9000, 3120, 1575, 615, "取消(&C)", Settings);
    p.add("Command10", K::Button, 9000, 3840, 1575, 615, "退出(&X)", Settings);
    addSettingsColumn(d.settingsRows, left, 1320, 3120, 3960, 1800, 360);
    addSettingsColumn(d.settingsRows, right, 4860, 6600, 7440, 1800, 360);
}

void collectionSettingsTab(FormDefinition& d, FormBuilder& p)
{
    const std::vector<SettingsRow> left = {
        {"整体调整", "text76", "text77"},      {"委托日期月", "text44", ""},     {"付款人全称", "text48", "text49"},
        {"付款人帐号或地址", "", "text51"},     {"付款人地点省/市", "text52", "text53"}, {"付款人地点市/县", "text54", ""},
        {" 付款人开户行", "text45", ""},       {"人民币大写", "text66", "text69"}, {"金额小写间隔", "text79", ""},
        {"托收凭据名称", "text72", ""},        {"商品发运情况", "text63", "text65"}};
    // The row without caption and keys is a spacer. It keeps 收款人地点省/市 in the fifth place, level
    // with 付款人地点省/市 in the left column; without it the payee rows would slip up by 360 twips.
    const std::vector<SettingsRow> right = {
        {"委托日期年", "text41", "text42"}, {"委托日期日", "text46", ""},   {"收款人全称", "text47", ""},
        {"", "", ""},                       {"收款人地点省/市", "text62", ""}, {"收款人地点市/县", "text64", ""},
        {"收款人开户行", "text68", ""},     {"人民币小写", "text70", "text71"}, {"款项内容", "text74", "text50"},
        {"附寄单证张数", "text73", ""},     {"合同名称号码", "text67", ""}};
    settingsWithCancel(d, p, left, right, "左右   上下  ", 1680, 6960);
}

// ---- 财政支付凭证 --------------------------------------------------------------------------------

void treasuryEntryTab(FormDefinition& d, FormBuilder& p)
{
    p.heading(QStringLiteral("Label43"), s("财政支付凭证"), 240, 360);
    p.searchStrip({.boxLeft = 2280, .boxTop = 840, .boxWidth = 2295, .boxHeight = 375, .top = 720, .height = 495,
                   .initialsLeft = 4560, .initialsWidth = 1335, .nameLeft = 5880, .resetLeft = 6840, .pickLeft = 7800,
                   .width = 975, .prompt = "请输入收款人公司名称", .promptTop = 960});
    p.label("请输入凭证号码", 8880, 960).bold = true;
    p.add("Text39", K::Box, 10320, 840, 1815, 375);
    p.add("DataGrid1", K::Grid, 120, 1320, 5295, 1455);
    p.label("单位编码", 5880, 1440);
    // Text9, Text10 and Text11 are typed in this upper area and copied to Text60, Text61 and
    // Text40 in the picture, which are the boxes that get printed.
    p.add("Text9", K::Box, 6840, 1320, 1815, 375);
    p.add("DTPicker1", K::DatePicker, 8880, 1320, 1455, 375);
    p.add("Command1", K::Button, 10440, 1200, 1215, 495, "确定日期(&Q)");
    p.label("请输入用途", 5760, 1920);
    p.add("Text19", K::Box, 6840, 1800, 1575, 375);
    p.add("Command2", K::Button, 8400, 1800, 495, 375, "…");
    p.label("请输入金额", 9000, 1920);
    p.add("Text8", K::Box, 10080, 1800, 1695, 375);
    p.label("结算方式", 5880, 2400);
    p.add("Text11", K::Box, 6840, 2280, 1695, 375);
    p.label("资金性质", 9000, 2400);
    p.add("Text10", K::Box, 10200, 2280, 1455, 375);

    // The voucher picture.
    constexpr int Left = 240, Right = 10200, Top = 3600, Middle = 5280;
    p.label("财 政 支 付 凭 证", 4920, 2880).fontSize = 12;
    p.label("单位编码：", 480, 3180);
    p.add("Text60", K::Box, 1560, 3120, 1215, 375);
    p.label("付款日期", 3600, 3240);
    p.add("Text33", K::ReadOnlyBox, 4440, 3240, 855, 270);
    p.label("年", 5400, 3240);
    p.add("Text34", K::ReadOnlyBox, 5760, 3240, 615, 270);
    p.label("月", 6480, 3240);
    p.add("Text35", K::ReadOnlyBox, 6840, 3240, 615, 270);
    p.label("日", 7560, 3240);
    p.frame(Left, Top, Right, 6000);
    p.vline(Middle, Top, 4860);
    for (int y : {4860, 5460})
        p.hline(y, Left, Right);
    // Writes the captions of both parties from one pattern: side captions at 360 and 5400, row
    // captions at 780 and 5820. std::pair turns the literals into char pointers, so both pairs
    // have one type and can stand in the same list. The value boxes follow one by one below.
    for (const auto& [side, x] : {std::pair{"付\n款\n人", Left}, std::pair{"收\n款\n人", Middle}}) {
        p.label(side, x + 120, 3720);
        p.label("全  称", x + 540, 3780);
        p.label("银行账户", x + 540, 4140);
        p.label("开户银行", x + 540, 4500);
    }
    p.add("Text3", K::ReadOnlyBox, 1800, 3720, 3375, 375);
    p.add("Text22", K::ReadOnlyBox, 1800, 4080, 3375, 375);
    p.add("Text30", K::ReadOnlyBox, 1800, 4440, 3375, 375);
    p.add("Text25", K::ReadOnlyBox, 6600, 3720, 3375, 375);
    p.add("Text2", K::ReadOnlyBox, 6600, 4080, 3375, 375);
    p.add("Text23", K::ReadOnlyBox, 6600, 4440, 3375, 375);
    p.label("金额", 360, 5040);
    p.label("人民币\n(大写)", 1320, 4920);
    p.add("Text28", K::ReadOnlyBox, 2400, 4920, 4215, 375);
    p.label("￥", 7440, 4980);
    p.add("Text29", K::Box, 7680, 4920, 1335, 390);
    p.label("用途", 480, 5580);
    p.add("Text20", K::ReadOnlyBox, 1200, 5520, 1575, 375);
    p.label("资金性质", 3720, 5580);
    p.add("Text61", K::Box, 4560, 5520, 1335, 375);
    p.label("结算方式", 6840, 5580);
    p.add("Text40", K::Box, 7680, 5520, 1575, 375);

    p.add("Command3", K::Button, 10680, 3720, 1095, 495, "打印(&P)");
    p.add("Command7", K::Button, 10680, 4320, 1095, 495, "退出(&X)");
    p.add("Command9", K::Button, 10680, 4920, 1095, 495, "选择打印机");
    p.add("DataGrid2", K::Grid, 360, 7200, 5295, 1095);
    addHiddenBoxes(d, {"Text7", "Text38"});
}

void treasurySettingsTab(FormDefinition& d, FormBuilder& p)
{
    // Keys have their meaning per form: text73 is the height of 单位编码 here, but the digit spacing
    // of the credit row on the exchange voucher.
    const std::vector<SettingsRow> left = {
        {"整体调整", "text76", "text77"},   {"付款日期月", "text44", ""},       {"付款人全称", "text48", "text49"},
        {"付款人银行账户", "", "text51"},   {" 付款人银行名称", "", "text45"},  {"人民币大写", "text66", "text69"},
        {"单位编码", "text72", "text73"},   {"资金性质", "text79", ""}};
    // text50 in the 用途 row sets the height of three boxes, as 资金性质 and 结算方式 have no Y key of their
    // own and their print rows use this one.
    const std::vector<SettingsRow> right = {
        {"付款日期年", "text41", "text42"}, {"付款日期日", "text46", ""},     {"收款人全称", "text47", ""},
        {"收款人银行账户", "", ""},         {"收款人银行名称", "", ""},       {"人民币小写", "text70", "text71"},
        {"用途", "text74", "text50"},       {"结算方式", "text59", ""}};
    settingsWithCancel(d, p, left, right, "左右   上下", 1800, 5880);
}

} // namespace

FormDefinition exchangeTransferVoucher()
{
    FormDefinition d = newForm({.name = "whhkpz", .caption = "外汇划款凭证", .entryTab = "外汇划款凭证打印",
                                .settingsTab = "外汇划款凭证打印机设置", .tabWidth = 12885, .tabHeight = 8490});
    FormBuilder p(d);
    exchangeEntryTab(d, p);
    exchangeSettingsTab(d, p);

    d.layoutFile.fileName = QStringLiteral("whhhpz.ini");
    // Pairs of key number and millimetre box number. The 22 pairs cover the 22 keys named in the
    // two settings columns; a key without a pair here would not be part of the ini file.
    addOffsetKeys(d.layoutFile, {{76, 83}, {77, 84}, {41, 85}, {42, 86}, {44, 87}, {46, 88}, {48, 89}, {49, 90},
                                 {51, 92}, {45, 98}, {47, 99}, {66, 109}, {69, 110}, {70, 111}, {54, 59}, {64, 60},
                                 {53, 61}, {71, 63}, {72, 65}, {73, 117}, {74, 115}, {50, 116}});

    PrintLayout& pr = d.print;
    setPage(pr, 15000, 9000, key(76), key(77));
    // Payer and payee share the Y keys of their lines, text49, text51 and text45, so a change in
    // height moves both sides. Sideways, text48 moves the payer's three boxes and text47 the
    // payee's three. The date parts have an X key each and text42 in common.
    addPrintRows(pr, {{.box = "Text33", .x = 4166, .y = 525, .xKey = "text41", .yKey = "text42", .date = true},
                      {.box = "Text34", .x = 5241, .y = 525, .xKey = "text44", .yKey = "text42", .date = true},
                      {.box = "Text35", .x = 5925, .y = 525, .xKey = "text46", .yKey = "text42", .date = true},
                      {.box = "Text3", .x = 1675, .y = 816, .xKey = "text48", .yKey = "text49"},
                      {.box = "Text22", .x = 1675, .y = 1166, .xKey = "text48", .yKey = "text51"},
                      {.box = "Text30", .x = 1675, .y = 1516, .xKey = "text48", .yKey = "text45"},
                      {.box = "Text25", .x = 6066, .y = 816, .xKey = "text47", .yKey = "text49"},
                      {.box = "Text2", .x = 6066, .y = 1166, .xKey = "text47", .yKey = "text51"},
                      {.box = "Text23", .x = 6066, .y = 1516, .xKey = "text47", .yKey = "text45"},
                      {.box = "Text20", .x = 6066, .y = 3266, .xKey = "text74", .yKey = "text50"},
                      {.box = "Text58", .x = 4260, .y = 3266, .xKey = "text53", .yKey = "text71"}});
    // Each row of digit boxes has its own spacing key; both rows share the Y key.
    addDigitRow(pr, DebitRow, 1508, 292, 2100, "text66", "text69", {.spacingKey = key(72)});
    // With the basic step of 292 twips the debit row runs from 1508 to 4428 and this one from 6508
    // to 9428. The spacing keys text72 and text73 act on the step, so their effect grows from
    // digit to digit.
    addDigitRow(pr, CreditRow, 6508, 292, 2100, "text70", "text69", {.spacingKey = key(73)});

    d.printButtons = {{QStringLiteral("Command3"), usualChecks({.number = "Text39", .purpose = "Text19"})}};
    d.history = {.voucherType = s("外汇汇划凭证"), .numberBox = QStringLiteral("Text39"), .amountBox = QStringLiteral("Text38"),
                 .purposeBox = QStringLiteral("Text20"), .payerName = QStringLiteral("Text3"),
                 .payerAccount = QStringLiteral("Text22"), .payerBank = QStringLiteral("Text30"),
                 .payeeName = QStringLiteral("Text25"), .payeeAccount = QStringLiteral("Text2"),
                 .payeeBank = QStringLiteral("Text23")};

    // The entry tab of this voucher has no box for the amount in capitals, so no target is named
    // for them.
    d.amount.capitalsBox = QString();
    // Must agree with the eleven names in DebitRow and CreditRow, which are filled place by place.
    d.amount.places = ElevenPlaces;
    d.amount.sign = DollarSign;
    // One typed amount goes into both rows, so debit and credit start with the same digits.
    d.amount.digitRows = {DebitRow, CreditRow};
    d.amount.sideOutputs = {{QStringLiteral("Text38"), AmountSideOutput::Format::AsTyped, {}}};
    d.date.numericBoxes = {"Text33", "Text34", "Text35"};
    d.search.initialsButton = QStringLiteral("Command8");
    d.search.initialsPrompt = s("请输入公司名称名称的字母简称，如岑沃软件输入cwrj");
    d.search.focusAfterFound = QStringLiteral("Text39");
    d.search.focusAfterNo = QStringLiteral("Command7");
    d.lists.fillAtLoad = true;
    d.parties = {
        {QStringLiteral("Text3"), PartySide::Own, QStringLiteral("gsmc")},
        {QStringLiteral("Text22"), PartySide::Own, QStringLiteral("zhh")},
        {QStringLiteral("Text30"), PartySide::Own, QStringLiteral("khh")},
        {QStringLiteral("Text25"), PartySide::Customer, QStringLiteral("gsmc")},
        {QStringLiteral("Text2"), PartySide::Customer, QStringLiteral("zhh")},
        {QStringLiteral("Text23"), PartySide::Customer, QStringLiteral("khh")},
    };
    d.copies = {{QStringLiteral("Text39"), QStringLiteral("Text58"), {}}, {QStringLiteral("Text19"), QStringLiteral("Text20"), {}}};
    // Enter in the amount leads to Command2, the purpose picker, and not to the purpose box Text19
    // as on the other two vouchers.
    d.enterChain = {{QStringLiteral("Text39"), QStringLiteral("Command1")}, {QStringLiteral("Text8"), QStringLiteral("Command2")}};
    // The activation sets the picker to today and leaves the lists, the parties and edit mode.
    d.activation.lockSettings = false;
    d.pickLists.customerButton = QStringLiteral("Command6");
    d.pickLists.purposeButton = QStringLiteral("Command2");
    d.pickLists.customerTag = d.pickLists.purposeTag = s("外汇划款凭证");
    d.editMode.editButton = QStringLiteral("Command13");
    d.editMode.saveButton = QStringLiteral("Command12");
    d.exit.buttons = {QStringLiteral("Command7")};
    return d;
}

FormDefinition collectionVoucher()
{
    FormDefinition d = newForm({.name = "tspz", .caption = "托收凭证", .settingsTab = "托收凭证打印机设置"});
    FormBuilder p(d);
    collectionEntryTab(d, p);
    collectionSettingsTab(d, p);

    // tspz.ini: 29 offsets and the print-payer option, read in this order; the save writes the
    // option first, then the offsets.
    LayoutFileDef& f = d.layoutFile;
    f.fileName = QStringLiteral("tspz.ini");
    // These 25 offsets and the four after the option make up the 29. The position in the list is
    // the read order, so the option has to stay between the two groups.
    addOffsetKeys(f, {{76, 83}, {77, 84}, {41, 85}, {42, 86}, {44, 87}, {46, 88}, {48, 89}, {49, 90}, {51, 92},
                      {52, 93}, {53, 94}, {54, 95}, {45, 98}, {47, 99}, {62, 103}, {64, 105}, {66, 109}, {69, 110},
                      {70, 111}, {71, 112}, {72, 113}, {73, 114}, {74, 115}, {50, 116}, {79, 117}});
    f.keys.push_back({PayerOption, LayoutKeyKind::Option, {}});
    addOffsetKeys(f, {{63, 82}, {65, 91}, {67, 61}, {68, 81}});
    // The save order is built from f.keys, so a key added above is saved without further work.
    // This has to stay behind the last addition to f.keys. The result is text57, then text76,
    // text77 and so on, ending with text68.
    f.saveOrder = {PayerOption};
    for (const LayoutKey& k : f.keys)
        if (k.key != PayerOption)
            f.saveOrder << k.key;

    PrintLayout& pr = d.print;
    // 200 twips wider than the bank's sheet: a payee bank of 40 characters (7200 twips at 9 pt)
    // from 7980 prints whole.
    setPage(pr, 15200, 9000, key(76), key(77));
    // The four place boxes Text4, Text5, Text6 and Text21 share text53 for their height but have
    // an X key each. Names share text49 and accounts text51, so payer and payee stay on one line.
    addPrintRows(pr, {{.box = "Text33", .x = 4275, .y = 1140, .xKey = "text41", .yKey = "text42", .date = true},
                      {.box = "Text34", .x = 5016, .y = 1140, .xKey = "text44", .yKey = "text42", .date = true},
                      {.box = "Text35", .x = 5586, .y = 1140, .xKey = "text46", .yKey = "text42", .date = true},
                      {.box = "Text3", .x = 1710, .y = 1710, .xKey = "text48", .yKey = "text49"},
                      {.box = "Text22", .x = 1710, .y = 1995, .xKey = "text48", .yKey = "text51"},
                      {.box = "Text4", .x = 1710, .y = 2280, .xKey = "text52", .yKey = "text53"},
                      {.box = "Text5", .x = 2280, .y = 2280, .xKey = "text54", .yKey = "text53"},
                      {.box = "Text30", .x = 3705, .y = 2280, .xKey = "text48", .yKey = "text45"},
                      {.box = "Text28", .x = 1710, .y = 2565, .xKey = "text66", .yKey = "text69"},
                      {.box = "Text25", .x = 5985, .y = 1710, .xKey = "text47", .yKey = "text49"},
                      {.box = "Text2", .x = 5985, .y = 1995, .xKey = "text47", .yKey = "text51"},
                      {.box = "Text6", .x = 5985, .y = 2280, .xKey = "text62", .yKey = "text53"},
                      {.box = "Text21", .x = 6840, .y = 2280, .xKey = "text64", .yKey = "text53"},
                      {.box = "Text23", .x = 7980, .y = 2280, .xKey = "text47", .yKey = "text45"}});
    // Eleven digits with a step of 228 run from 6270 to 8550, before the offset and the spacing
    // key text79 are applied.
    addDigitRow(pr, CollectionDigits, 6270, 228, 2850, "text70", "text71", {.spacingKey = key(79)});
    // Two lines of the voucher: text50 sets the height of 款项内容 and the two boxes after it, text65
    // that of 商品发运情况 and 合同名称号码.
    addPrintRows(pr, {{.box = "Text20", .x = 1425, .y = 3135, .xKey = "text74", .yKey = "text50"},
                      {.box = "Text59", .x = 4275, .y = 3135, .xKey = "text72", .yKey = "text50"},
                      {.box = "Text60", .x = 7980, .y = 3135, .xKey = "text73", .yKey = "text50"},
                      {.box = "Text58", .x = 1995, .y = 3420, .xKey = "text63", .yKey = "text65"},
                      {.box = "Text40", .x = 6840, .y = 3420, .xKey = "text67", .yKey = "text65"}});

    d.printButtons = {{QStringLiteral("Command3"), usualChecks({.number = "Text39", .purpose = "Text19"})}};
    // The payer is the own account the copies hold, whatever the print-payer option shows.
    d.history = {.voucherType = s("托收凭证"), .numberBox = QStringLiteral("Text39"), .amountBox = QStringLiteral("Text38"),
                 .purposeBox = QStringLiteral("Text20"), .payerName = QStringLiteral("Text32"),
                 .payerAccount = QStringLiteral("Text36"), .payerBank = QStringLiteral("Text56"),
                 .payeeName = QStringLiteral("Text25"), .payeeAccount = QStringLiteral("Text2"),
                 .payeeBank = QStringLiteral("Text23")};

    d.amount.places = ElevenPlaces;
    d.amount.digitRows = {CollectionDigits};
    d.amount.sideOutputs = {{QStringLiteral("Text38"), AmountSideOutput::Format::AsTyped, {}}};
    d.date.numericBoxes = {"Text33", "Text34", "Text35"};
    d.search.initialsButton = QStringLiteral("Command8");
    d.search.initialsPrompt = s("请输入公司名称名称的字母简称，如岑沃软件输入cwrj");
    d.search.focusAfterFound = QStringLiteral("Text39");
    d.search.focusAfterNo = QStringLiteral("Command7");

    // The party fill: the payee, and the own account into its hidden copies only. The payer
    // boxes take the own account from an own-account pick, or from the copies through the
    // print-payer option.
    const QString payee = QStringLiteral("payee"), copies = QStringLiteral("ownCopies"), payer = QStringLiteral("payer");
    // Three groups of five boxes, so that a step can fill one group without touching the others.
    // The own account's columns occur twice, once for the hidden copies and once for the visible
    // payer boxes. The group is a reference to one of the three strings above, so a misspelt group
    // does not compile.
    const struct {
        const char* box;
        PartySide side;
        const char* column;
        const QString& group;
    } fills[] = {{"Text25", PartySide::Customer, "gsmc", payee}, {"Text2", PartySide::Customer, "zhh", payee},
                 {"Text23", PartySide::Customer, "khh", payee},  {"Text6", PartySide::Customer, "sheng", payee},
                 {"Text21", PartySide::Customer, "shi", payee},  {"Text32", PartySide::Own, "gsmc", copies},
                 {"Text36", PartySide::Own, "zhh", copies},      {"Text56", PartySide::Own, "khh", copies},
                 {"Text37", PartySide::Own, "hp", copies},       {"Text55", PartySide::Own, "hc", copies},
                 {"Text3", PartySide::Own, "gsmc", payer},       {"Text22", PartySide::Own, "zhh", payer},
                 {"Text30", PartySide::Own, "khh", payer},       {"Text4", PartySide::Own, "hp", payer},
                 {"Text5", PartySide::Own, "hc", payer}};
    for (const auto& x : fills)
        d.parties.push_back({QString::fromLatin1(x.box), x.side, QString::fromLatin1(x.column), x.group});
    // Leaves out the payer group: after a party fill the visible payer boxes keep what they hold,
    // while payee and copies are brought up to date.
    d.partyFillSteps = {step::fill(payee), step::fill(copies)};
    // At load the option has to come last, because its yes copies the hidden boxes into the payer
    // boxes and would otherwise find them not yet filled.
    d.steps = {{FormEvent::Load, {step::fill(payee), step::fill(copies), step::option(PayerOption)}},
               // The picked account goes into the payer boxes and all five copies.
               {FormEvent::OwnPick, {step::fill(payer), step::fill(copies)}}};
    PrintOptionDef option;
    option.key = PayerOption;
    option.buttons = {QStringLiteral("Option3"), QStringLiteral("Option4"), s("打印汇款人信息"), s("不打印汇款人信息"), 1320,
                      3480, 6240};
    // A pair is the visible payer box and the hidden copy that feeds it. All five boxes have to be
    // listed, or part of the payer would stay on the voucher after the choice of no.
    const char* const pairs[][2] = {
        {"Text3", "Text32"}, {"Text22", "Text36"}, {"Text4", "Text37"}, {"Text5", "Text55"}, {"Text30", "Text56"}};
    // Yes copies, for example, Text32 into Text3; no empties Text3 and leaves Text32 alone, so the
    // payer can be brought back by another click and still reaches the history.
    for (const auto& pr2 : pairs) {
        option.fills.push_back({QString::fromLatin1(pr2[0]), QString::fromLatin1(pr2[1])});
        option.noClears.push_back({QString::fromLatin1(pr2[0]), QString()});
    }
    // Keeps a party fill from applying the option; otherwise it would write the copies into the
    // payer boxes, which partyFillSteps deliberately leaves out.
    option.applyAtPartyFill = false;
    d.options = {option};

    d.copies = {{QStringLiteral("Text19"), QStringLiteral("Text20"), {}}};
    // Enter leads from the amount over the purpose to the print button. The number goes to the
    // date button, so the date is confirmed before the amount is typed.
    d.enterChain = {{QStringLiteral("Text43"), QStringLiteral("Command8")},
                    {QStringLiteral("Text39"), QStringLiteral("Command1")},
                    {QStringLiteral("Text8"), QStringLiteral("Text19")},
                    {QStringLiteral("Text19"), QStringLiteral("Command3")}};
    // Both lists run their queries again; the own account the user picked stays chosen.
    d.activation.ownAccounts = ListRefresh::CurrentQuery;
    d.activation.customers = ListRefresh::CurrentQuery;
    d.activation.lockSettings = false;
    d.lists.fillAtLoad = true;
    d.pickLists.customerButton = QStringLiteral("Command6");
    d.pickLists.purposeButton = QStringLiteral("Command2");
    // The two pick lists use different tags here, so they cannot be set in one chained assignment
    // as on the other two vouchers.
    d.pickLists.customerTag = s("通用电汇凭证");
    d.pickLists.purposeTag = s("托收凭证");
    d.editMode = {QStringLiteral("Command13"), QStringLiteral("Command12"), QStringLiteral("Command11"),
                  QStringLiteral("Command10"), true};
    d.exit.buttons = {QStringLiteral("Command7")};
    return d;
}

FormDefinition treasuryPaymentVoucher()
{
    FormDefinition d = newForm({.name = "czzfpz", .caption = "财政支付凭证", .entryTab = "财政支付凭证打印",
                                .settingsTab = "财政支付凭证打印设置"});
    FormBuilder p(d);
    // Has to run before the d.control call at the end, which looks up Text29 among the controls
    // added here.
    treasuryEntryTab(d, p);
    treasurySettingsTab(d, p);

    d.layoutFile.fileName = QStringLiteral("czzfpz.ini");
    // 21 pairs for the 21 keys of the two settings columns, the last of them, 59 with 58, for
    // 结算方式.
    addOffsetKeys(d.layoutFile, {{76, 83}, {77, 84}, {41, 85}, {42, 86}, {44, 87}, {46, 88}, {48, 89},
                                 {49, 90}, {51, 92}, {45, 98}, {47, 99}, {66, 109}, {69, 110}, {70, 111},
                                 {71, 112}, {72, 113}, {73, 114}, {74, 115}, {50, 116}, {79, 117}, {59, 58}});

    // The offsets are added as they stand, the whole-form Y included.
    PrintLayout& pr = d.print;
    setPage(pr, 15000, 9000, key(76), key(77));
    pr.copies.front().roundY = false;
    // A payee name of 16 characters or more prints smaller, on one line.
    pr.nameRules = {{.threshold = 15, .split = false, .normalSize = 9, .smallSize = 7}};
    // Keep Text25 in seventh place: the name rule below is attached by position. Text28 and Text29
    // print the amount on one line, in capitals and in figures, yet have separate keys for their
    // height, text69 and text71.
    addPrintRows(pr, {{.box = "Text33", .x = 4166, .y = 525, .xKey = "text41", .yKey = "text42", .date = true},
                      {.box = "Text34", .x = 5241, .y = 525, .xKey = "text44", .yKey = "text42", .date = true},
                      {.box = "Text35", .x = 5925, .y = 525, .xKey = "text46", .yKey = "text42", .date = true},
                      {.box = "Text3", .x = 1675, .y = 816, .xKey = "text48", .yKey = "text49"},
                      {.box = "Text22", .x = 1675, .y = 1166, .xKey = "text48", .yKey = "text51"},
                      {.box = "Text30", .x = 1675, .y = 1516, .xKey = "text48", .yKey = "text45"},
                      {.box = "Text25", .x = 6066, .y = 816, .xKey = "text47", .yKey = "text49"},
                      {.box = "Text2", .x = 6066, .y = 1166, .xKey = "text47", .yKey = "text51"},
                      {.box = "Text23", .x = 6066, .y = 1516, .xKey = "text47", .yKey = "text45"},
                      {.box = "Text28", .x = 1575, .y = 1966, .xKey = "text66", .yKey = "text69"},
                      {.box = "Text29", .x = 6066, .y = 1966, .xKey = "text70", .yKey = "text71"},
                      {.box = "Text60", .x = 1675, .y = 525, .xKey = "text72", .yKey = "text73"},
                      {.box = "Text20", .x = 525, .y = 2916, .xKey = "text74", .yKey = "text50"},
                      {.box = "Text61", .x = 1575, .y = 2916, .xKey = "text79", .yKey = "text50"},
                      {.box = "Text40", .x = 2625, .y = 2916, .xKey = "text59", .yKey = "text50"}});
    // Index 6 is the seventh row above, Text25 with the payee's name; 0 is the first entry of
    // nameRules. With the threshold of 15, a name of 15 characters stays at 9 pt and one of 16
    // prints at 7 pt. A row inserted before Text25 would pass the rule to another box, so the
    // index has to move with it.
    pr.fields[6].nameRule = 0;

    d.printButtons = {{QStringLiteral("Command3"), usualChecks({.number = "Text39", .purpose = "Text19"})}};
    d.history = {.voucherType = s("财政支付凭证"), .numberBox = QStringLiteral("Text39"), .amountBox = QStringLiteral("Text38"),
                 .purposeBox = QStringLiteral("Text20"), .payerName = QStringLiteral("Text3"),
                 .payerAccount = QStringLiteral("Text22"), .payerBank = QStringLiteral("Text30"),
                 .payeeName = QStringLiteral("Text25"), .payeeAccount = QStringLiteral("Text2"),
                 .payeeBank = QStringLiteral("Text23")};

    d.amount.places = ElevenPlaces;
    // The amount is wanted in two forms: as typed in the hidden Text38 for the history, and with
    // two decimals in Text29 for the picture and the print.
    d.amount.sideOutputs = {{QStringLiteral("Text38"), AmountSideOutput::Format::AsTyped, {}},
                            {QStringLiteral("Text29"), AmountSideOutput::Format::FixedTwoDecimals, {}}};
    d.date.numericBoxes = {"Text33", "Text34", "Text35"};
    // Closes the gap in the Enter chain: Text39 leads to the date button, and once the date is set
    // the focus goes on to Text9, where the chain continues.
    d.date.focusAfter = QStringLiteral("Text9");

    // The name search only lists its finds; the initials search fills the first at once.
    d.search.initialsButton = QStringLiteral("Command8");
    d.search.initialsPrompt = s("请输入公司名称名称的字母简称，如岑沃软件输入cwrj");
    // Back to the search box after a name search, since the user still has to choose from the
    // list. An initials search has already filled the payee, so it goes straight on to the voucher
    // number.
    d.search.focusAfterFound = QStringLiteral("Text43");
    d.search.focusAfterInitialsFound = QStringLiteral("Text39");
    d.search.focusAfterNo = QStringLiteral("Command7");
    d.search.focusAfterNameNo = QStringLiteral("Text43");
    d.lists.fillAtLoad = true;
    // The own account's three rows carry a group name, so that OwnPick can refill the payer alone
    // and leave the payee as it is.
    d.parties = {
        {QStringLiteral("Text3"), PartySide::Own, QStringLiteral("gsmc"), QStringLiteral("payer")},
        {QStringLiteral("Text22"), PartySide::Own, QStringLiteral("zhh"), QStringLiteral("payer")},
        {QStringLiteral("Text30"), PartySide::Own, QStringLiteral("khh"), QStringLiteral("payer")},
        {QStringLiteral("Text25"), PartySide::Customer, QStringLiteral("gsmc")},
        {QStringLiteral("Text2"), PartySide::Customer, QStringLiteral("zhh")},
        {QStringLiteral("Text23"), PartySide::Customer, QStringLiteral("khh")},
    };
    d.partyFillSteps = {step::fill()};
    // The empty list for SearchHit is meant: it stands for no fill at all, so the payee boxes do
    // not change until a later step fills them.
    d.steps = {{FormEvent::SearchHit, {}},
               {FormEvent::InitialsSearchHit, {step::fill()}},
               {FormEvent::OwnPick, {step::fill(QStringLiteral("payer"))}}};

    d.copies = {{QStringLiteral("Text9"), QStringLiteral("Text60"), {}},
                {QStringLiteral("Text10"), QStringLiteral("Text61"), {}},
                {QStringLiteral("Text11"), QStringLiteral("Text40"), {}},
                {QStringLiteral("Text19"), QStringLiteral("Text20"), {}}};
    // After the date the way is 单位编码, amount, purpose, 资金性质, 结算方式 and then the print button. This
    // differs from the places on the screen, where the purpose stands to the left of the amount.
    d.enterChain = {{QStringLiteral("Text43"), QStringLiteral("Command8")}, {QStringLiteral("Text39"), QStringLiteral("Command1")},
                    {QStringLiteral("Text9"), QStringLiteral("Text8")},     {QStringLiteral("Text8"), QStringLiteral("Text19")},
                    {QStringLiteral("Text19"), QStringLiteral("Text10")},   {QStringLiteral("Text10"), QStringLiteral("Text11")},
                    {QStringLiteral("Text11"), QStringLiteral("Command3")}};
    // Both lists run their queries again; the own account the user picked stays chosen.
    d.activation.ownAccounts = ListRefresh::CurrentQuery;
    d.activation.customers = ListRefresh::CurrentQuery;
    d.activation.lockSettings = false;
    d.pickLists.customerButton = QStringLiteral("Command6");
    d.pickLists.purposeButton = QStringLiteral("Command2");
    d.pickLists.customerTag = d.pickLists.purposeTag = s("财政支付凭证");
    d.pickLists.printerButton = QStringLiteral("Command9");
    // By position these are edit, save, cancel and exit, the names that settingsWithCancel gives
    // to its buttons.
    d.editMode = {QStringLiteral("Command13"), QStringLiteral("Command12"), QStringLiteral("Command11"),
                  QStringLiteral("Command10"), true};
    d.exit.buttons = {QStringLiteral("Command7")};
    // The amount in figures stands on the capitals' row after them, behind "￥" only.
    d.control(QStringLiteral("Text29"))->messageName = QStringLiteral("金额(小写)");
    return d;
}

} // namespace wexo

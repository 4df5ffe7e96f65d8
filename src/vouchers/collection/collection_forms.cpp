#include "vouchers/collection/collection_forms.h"

#include "voucher/definition_parts.h"

namespace wexo {
namespace {

using namespace parts;
using K = ControlKind;
constexpr auto Settings = FormTab::Settings;

QString s(const char* text) { return QString::fromUtf8(text); }

// Collects the controls and lines of a voucher picture; labels are numbered as they come.
class Picture {
public:
    explicit Picture(FormDefinition& d) : d_(d) {}

    ControlDef& label(const char* caption, int left, int top, FormTab tab = FormTab::Entry)
    {
        d_.controls.push_back({QStringLiteral("Label%1").arg(next_++), K::Label, s(caption), left, top, 0, 0, tab, 0,
                               false, tab == Settings});
        return d_.controls.back();
    }
    void add(const char* name, ControlKind kind, int left, int top, int width, int height, const char* caption = "",
             FormTab tab = FormTab::Entry)
    {
        d_.controls.push_back({QString::fromLatin1(name), kind, s(caption), left, top, width, height, tab});
    }
    void hline(int y, int x1, int x2) { d_.lines.push_back({x1, y, x2, y}); }
    void vline(int x, int y1, int y2) { d_.lines.push_back({x, y1, x, y2}); }
    void frame(int left, int top, int right, int bottom)
    {
        hline(top, left, right);
        hline(bottom, left, right);
        vline(left, top, bottom);
        vline(right, top, bottom);
    }

private:
    FormDefinition& d_;
    int next_ = 100;
};

const QStringList Places = {"亿", "千", "百", "十", "万", "千", "百", "十", "元", "角", "分"};

// A row of eleven digit boxes under their place captions; the 亿 box takes typing.
void digitBoxes(Picture& p, const QStringList& boxes, int left, int top)
{
    for (int k = 0; k < boxes.size(); ++k) {
        p.label(qPrintable(Places[k]), left + 240 * k + 50, top);
        p.add(qPrintable(boxes[k]), k == 0 ? K::Box : K::ReadOnlyBox, left + 240 * k, top + 270, 240, 285);
    }
}

// A party block: its caption written downwards, then one row a line with its box.
struct PartyRow {
    const char* caption;
    const char* box;
};
void partyBlock(Picture& p, const char* caption, int left, int right, int top, std::initializer_list<PartyRow> rows)
{
    constexpr int Row = 360;
    p.label(caption, left + 120, top + 60);
    p.vline(left + 480, top, top + Row * int(rows.size()));
    p.vline(left + 1500, top, top + Row * int(rows.size()));
    int y = top;
    for (const PartyRow& r : rows) {
        p.label(r.caption, left + 540, y + 60);
        p.add(r.box, K::ReadOnlyBox, left + 1560, y + 30, right - left - 1620, 285);
        y += Row;
        if (y < top + Row * int(rows.size()))
            p.hline(y, left + 480, right);
    }
}

// ---- 外汇划款凭证 --------------------------------------------------------------------------------

const QStringList DebitRow = {"Text4",  "Text57", "Text56", "Text55", "Text37", "Text36",
                              "Text32", "Text28", "Text21", "Text6",  "Text5"};
const QStringList CreditRow = {"Text29", "Text18", "Text17", "Text16", "Text15", "Text14",
                               "Text13", "Text12", "Text11", "Text10", "Text9"};

void exchangeEntryTab(FormDefinition& d, Picture& p)
{
    d.controls.push_back({QStringLiteral("Label1"), K::Label, s("外汇划款凭证"), 240, 120, 0, 0, FormTab::Entry, 15.75,
                          true, true});
    d.controls.push_back({QStringLiteral("Label2"), K::Label, s("请输入收款人公司名称"), 240, 690, 0, 0, FormTab::Entry, 0,
                          true});
    p.add("Text43", K::Box, 2280, 630, 2235, 315);
    p.add("Command8", K::Button, 4680, 600, 1095, 375, "简称查找(&J)");
    p.add("Command5", K::Button, 5880, 600, 855, 375, "查找(&F)");
    p.add("Command4", K::Button, 6840, 600, 855, 375, "刷新(&R)");
    p.add("Command6", K::Button, 7800, 600, 855, 375, "选择(&S)");
    p.add("DataGrid1", K::Grid, 120, 1080, 6000, 1575);
    p.label("请输入发票号码", 6360, 1140).bold = true;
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
    partyBlock(p, "汇\n款\n单\n位", Left, 5160, Top, {{"全  称", "Text3"}, {"帐号或地址", "Text22"}, {"汇出行名称", "Text30"}});
    partyBlock(p, "收\n款\n单\n位", 5160, Right, Top, {{"全  称", "Text25"}, {"帐号或地址", "Text2"}, {"汇入行名称", "Text23"}});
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
    addHiddenBoxes(d, {"Text38", "Text7"});
}

void exchangeSettingsTab(FormDefinition& d, Picture& p)
{
    for (int left : {480, 4320}) {
        p.label("设置内容", left, 600, Settings);
        p.label("左右", left + 1920, 600, Settings);
        p.label("上下", left + 2760, 600, Settings);
    }
    p.label("注：数字减小为左或上，增大为右或下，单位为毫米，可为负数", 480, 4980, Settings);
    p.add("Command13", K::Button, 8280, 1320, 1095, 495, "修改(&M)", Settings);
    p.add("Command12", K::Button, 8280, 2280, 1095, 495, "保存(&S)", Settings);

    const std::vector<SettingsRow> left = {
        {"整体调整", "text76", "text77"}, {"委托日期月", "text44", ""},      {"付款人全称", "text48", "text49"},
        {"付款人帐号或地址", "", "text51"}, {" 付款人银行名称", "", "text45"}, {"借方金额", "text66", "text69"},
        {"牌价", "text54", "text64"},     {"借方小写间隔", "text72", ""},    {"附言", "text74", "text50"}};
    const std::vector<SettingsRow> right = {
        {"委托日期年", "text41", "text42"}, {"委托日期日", "text46", ""}, {"收款人全称", "text47", ""},
        {"收款人帐号或地址", "", ""},       {"收款人银行名称", "", ""},  {"贷方金额", "text70", ""},
        {"发票号", "text53", "text71"},     {"贷方小写间隔", "text73", ""}};
    addSettingsColumn(d.settingsRows, left, 480, 2280, 3120, 1020, 420);
    addSettingsColumn(d.settingsRows, right, 4320, 6120, 6960, 1020, 420);
}

} // namespace

FormDefinition exchangeTransferVoucher()
{
    FormDefinition d;
    d.name = QStringLiteral("whhkpz");
    d.caption = s("外汇划款凭证");
    d.entryTabCaption = s("外汇划款凭证打印");
    d.settingsTabCaption = s("外汇划款凭证打印机设置");
    d.tabWidth = 12885;
    d.tabHeight = 8490;
    Picture p(d);
    exchangeEntryTab(d, p);
    exchangeSettingsTab(d, p);

    d.layoutFile.fileName = QStringLiteral("whhhpz.ini");
    addOffsetKeys(d.layoutFile, {{76, 83}, {77, 84}, {41, 85}, {42, 86}, {44, 87}, {46, 88}, {48, 89}, {49, 90},
                                 {51, 92}, {45, 98}, {47, 99}, {66, 109}, {69, 110}, {70, 111}, {54, 59}, {64, 60},
                                 {53, 61}, {71, 63}, {72, 65}, {73, 117}, {74, 115}, {50, 116}});

    PrintLayout& pr = d.print;
    setPage(pr, 15000, 9000, key(76), key(77));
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
    addDigitRow(pr, CreditRow, 6508, 292, 2100, "text70", "text69", {.spacingKey = key(73)});

    d.printButtons = {{QStringLiteral("Command3"),
                       {notEmpty(QStringLiteral("Text39"), s("请输入凭证号"), QStringLiteral("Text39")),
                        notEmpty(QStringLiteral("Text33"), s("请确认日期"), QStringLiteral("Command1")),
                        notEmpty(QStringLiteral("Text8"), s("请输入金额"), QStringLiteral("Text8")),
                        printableAmount(QStringLiteral("Text8")),
                        notEmpty(QStringLiteral("Text19"), s("请输入用途"), QStringLiteral("Text19"))}}};
    d.history = {.voucherType = s("外汇汇划凭证"), .numberBox = QStringLiteral("Text39"), .amountBox = QStringLiteral("Text38"),
                 .purposeBox = QStringLiteral("Text20"), .payerName = QStringLiteral("Text3"),
                 .payerAccount = QStringLiteral("Text22"), .payerBank = QStringLiteral("Text30"),
                 .payeeName = QStringLiteral("Text25"), .payeeAccount = QStringLiteral("Text2"),
                 .payeeBank = QStringLiteral("Text23")};

    d.amount.capitalsBox = QString();
    d.amount.places = ElevenPlaces;
    d.amount.sign = DollarSign;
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

} // namespace wexo

#include "vouchers/wire/wire_forms.h"

#include "voucher/definition_parts.h"

#include <algorithm>
#include <tuple>

namespace wexo {
namespace {

using namespace parts;
using K = ControlKind;
constexpr auto Entry = FormTab::Entry;
constexpr auto Settings = FormTab::Settings;

const QString PayerOption = QStringLiteral("text57");
const QString PlacesOption = QStringLiteral("text119");

// The digit boxes from the 亿 box to the 分 box.
const QStringList DigitBoxes = {"Text29", "Text18", "Text17", "Text16", "Text15", "Text14",
                                "Text13", "Text12", "Text11", "Text10", "Text9"};

// The voucher picture on the entry tab, in twips: two party blocks side by side, four rows
// each (name, account, place, bank), then the amount and the password/purpose rows.
constexpr int PicLeft = 120;
constexpr int PicMid = 6060;
constexpr int PicRight = 12000;
constexpr int PicTop = 2880;
constexpr int Row = 330;
constexpr int PlaceRowTop = PicTop + 2 * Row;

// One party block: its side caption, then name, account, place (province and city) and bank.
struct PartyBoxes {
    const char* side;
    const char* place;
    const char* bankCaption;
    const char* name;
    const char* account;
    const char* province;
    const char* city;
    const char* bank;
};

void partyBlock(FormBuilder& p, const PartyBoxes& b, int left, int right)
{
    const int boxLeft = left + 1560;
    // The place row: province and city boxes with their units.
    auto placeRow = [&](int y) {
        p.add(b.province, K::Box, boxLeft, y + 30, 1200, 270);
        p.label(QStringLiteral("省"), boxLeft + 1230, y + 75);
        p.add(b.city, K::Box, boxLeft + 1500, y + 30, 1200, 270);
        p.label(QStringLiteral("市/县"), boxLeft + 2730, y + 75);
    };
    p.partyBlock({.side = QString::fromUtf8(b.side), .left = left, .right = right, .top = PicTop, .row = Row,
                  .sideLeft = 150, .sideTop = 300, .captionTop = 75, .boxHeight = 270, .lineUnderLast = true,
                  .emptyRow = placeRow},
                 {{"全  称", b.name}, {"帐号或地址", b.account}, {b.place, nullptr}, {b.bankCaption, b.bank}});
}

void entryControls(FormDefinition& d, FormBuilder& p)
{
    p.heading(QStringLiteral("Label62"), QStringLiteral("电汇凭证打印(一)"), 240, 120);
    p.searchStrip({.boxLeft = 2280, .boxTop = 630, .boxWidth = 2235, .boxHeight = 315, .top = 600, .height = 375,
                   .initialsLeft = 4680, .initialsWidth = 1095, .nameLeft = 5880, .resetLeft = 6840, .pickLeft = 7800,
                   .width = 855, .prompt = "请输入收件人公司名称", .promptTop = 690});
    p.add("Command9", K::Button, 9600, 180, 1215, 375, QStringLiteral("记注此设置"));
    p.add("DataGrid1", K::Grid, 120, 1080, 6000, 1335);
    p.label(QStringLiteral("请输入凭证号码"), 6360, 1140).bold = true;
    p.add("Text39", K::Box, 7800, 1080, 1455, 315);
    p.add("DTPicker1", K::DatePicker, 9360, 1080, 1335, 315);
    p.add("Command1", K::Button, 10800, 1050, 1215, 375, QStringLiteral("确定日期(&Q)"));
    p.label(QStringLiteral("请输入金额"), 6360, 1620).bold = true;
    p.add("Text8", K::Box, 7800, 1560, 1455, 315);
    p.label(QStringLiteral("请输入用途"), 9360, 1620).bold = true;
    p.add("Text19", K::Box, 10320, 1560, 1695, 315);
    p.add("Command2", K::Button, 12060, 1560, 375, 315, QStringLiteral("…"));

    // The voucher picture: heading and date above the frame.
    p.namedLabel(QStringLiteral("Label47"), QStringLiteral("电汇凭证"), 4920, 2460, true).fontSize = 14;
    p.label(QStringLiteral("委托日期"), 7320, 2550);
    int dateLeft = 8160;
    using DatePart = std::tuple<const char*, int, const char*>;
    for (const auto& [box, width, unit] : {DatePart{"Text33", 720, "年"}, DatePart{"Text34", 480, "月"}, DatePart{"Text35", 480, "日"}}) {
        p.add(box, K::ReadOnlyBox, dateLeft, 2505, width, 285);
        p.label(QString::fromUtf8(unit), dateLeft + width + 30, 2550);
        dateLeft += width + 240;
    }
    partyBlock(p, {"汇\n款\n人", "汇出地点", "汇出行名称", "Text3", "Text22", "Text4", "Text5", "Text30"}, PicLeft, PicMid);
    partyBlock(p, {"收\n款\n人", "汇入地点", "汇入行名称", "Text25", "Text2", "Text6", "Text21", "Text23"}, PicMid, PicRight);

    // The amount: in capitals, then the 11 digit boxes under their places.
    const int amountTop = PicTop + 4 * Row;
    p.label(QStringLiteral("金额"), 180, amountTop + 240);
    p.label(QStringLiteral("人民币\n(大写)"), 660, amountTop + 150);
    p.line(600, amountTop, 600, amountTop + 2 * Row);
    p.add("Text28", K::Box, 1560, amountTop + 195, 6960, 285);
    p.line(8640, amountTop, 8640, amountTop + 2 * Row);
    p.digitBoxes({.boxes = DigitBoxes, .left = 8700, .step = 285, .captionLeft = 75, .captionTop = amountTop + 45,
                  .boxTop = amountTop + 345, .boxWidth = 285});
    const int lowTop = amountTop + 2 * Row;
    p.line(PicLeft, lowTop, PicRight, lowTop);
    p.label(QStringLiteral("付出行签章"), 2400, lowTop + 270);
    p.label(QStringLiteral("支付密码"), PicMid + 60, lowTop + 75);
    p.add("Text40", K::Box, 7560, lowTop + 30, 4380, 270);
    p.line(PicMid, lowTop + Row, PicRight, lowTop + Row);
    p.label(QStringLiteral("附加信息及用途"), PicMid + 60, lowTop + Row + 75);
    p.add("Text20", K::ReadOnlyBox, 7560, lowTop + Row + 30, 4380, 270);
    const int bottom = lowTop + 2 * Row;
    p.frame(PicLeft, PicTop, PicRight, bottom);
    p.line(PicMid, PicTop, PicMid, amountTop);
    p.line(PicMid, lowTop, PicMid, bottom);

    p.add("DataGrid2", K::Grid, 120, bottom + 180, 6000, 1455);
    p.add("Command3", K::Button, 6600, bottom + 240, 1215, 495, QStringLiteral("打印(&P)"));
    p.add("Command14", K::Button, 7980, bottom + 240, 2055, 495, QStringLiteral("打印(不打印日期)"));
    p.add("Command7", K::Button, 10200, bottom + 240, 1215, 495, QStringLiteral("退出(&X)"));
    addHiddenBoxes(d, {"Text7", "Text32", "Text36", "Text56", "Text37", "Text55", "Text1", "Text26", "Text27", "Text31",
                       "Text38"});
}

// The settings tab: two blocks of rows, the print-payer option, the note and the buttons.
constexpr int SettingsTop = 1020;
constexpr int SettingsStep = 420;

void settingsControls(FormBuilder& p)
{
    for (const auto& [left, heading] : {std::pair{480, "左右   上下"}, std::pair{4560, "左右   上下  "}}) {
        p.label(QStringLiteral("设置内容"), left, 600, Settings);
        p.label(QString::fromUtf8(heading), left + 1920, 600, Settings);
    }
    p.label(QStringLiteral("注：数字减小为左或上，增大为右或下，单位为毫米，可为负数"), 480, 5880, Settings);
    p.add("Command13", K::Button, 8880, 1020, 1095, 495, QStringLiteral("修改(&M)"), Settings);
    p.add("Command12", K::Button, 8880, 1800, 1095, 495, QStringLiteral("保存(&S)"), Settings);
    p.add("Command11", K::Button, 8880, 2580, 1095, 495, QStringLiteral("取消(&C)"), Settings);
    p.add("Command10", K::Button, 8880, 3360, 1095, 495, QStringLiteral("退出(&X)"), Settings);
}

std::vector<SettingsRowDef> settingsRows()
{
    const std::vector<SettingsRow> left = {
        {"整体调整", "text76", "text77"},       {"委托日期月", "text44", ""},        {"付款人全称", "text48", "text49"},
        {"付款人帐号或地址", "", "text51"},     {" 付款人银行名称", "", "text45"},   {"付款人地点省/市", "text52", "text53"},
        {"付款人地点市/县", "text54", ""},      {"人民币大写", "text66", "text69"},  {"支付密码", "text72", "text73"},
        {"金额小写间隔", "text79", ""}};
    const std::vector<SettingsRow> right = {
        {"委托日期年", "text41", "text42"},     {"委托日期日", "text46", ""},        {"收款人全称", "text47", ""},
        {"收款人帐号或地址", "", ""},           {"收款人银行名称", "", ""},          {"收款人地点省/市", "text62", ""},
        {"收款人地点市/县", "text64", ""},      {"人民币小写", "text70", "text71"},  {"附加信息及用途", "text74", "text50"}};
    std::vector<SettingsRowDef> rows;
    addSettingsColumn(rows, left, 480, 2400, 3240, SettingsTop, SettingsStep);
    addSettingsColumn(rows, right, 4560, 6480, 7320, SettingsTop, SettingsStep);
    return rows;
}

// wexo.ini: the print-places value, the 25 offsets and the print-payer value, in load order.
// The file is the first cheque form's too, and five key names mean other things there, so
// this form keeps its keys in a section of its own; a key that section lacks is read once
// from the plain section, where earlier versions kept it.
LayoutFileDef layoutFile()
{
    LayoutFileDef f;
    f.fileName = QStringLiteral("wexo.ini");
    f.section = QStringLiteral("tydhpz");
    f.fallbackSection = QStringLiteral("MyApp");
    f.keys.push_back({PlacesOption, LayoutKeyKind::Option, {}});
    addOffsetKeys(f, {{76, 83}, {77, 84}, {41, 85}, {42, 86}, {44, 87}, {46, 88}, {48, 89}, {49, 90}, {51, 92},
                      {52, 93}, {53, 94}, {54, 95}, {45, 98}, {47, 99}, {62, 103}, {64, 105}, {66, 109}, {69, 110},
                      {70, 111}, {71, 112}, {72, 113}, {73, 114}, {74, 115}, {50, 116}, {79, 117}});
    f.keys.push_back({PayerOption, LayoutKeyKind::Option, {}});
    // The save writes the print-payer value first and never the print-places value, which
    // "记注此设置" writes alone.
    f.saveOrder = {PayerOption};
    for (const LayoutKey& k : f.keys)
        if (k.kind == LayoutKeyKind::Offset)
            f.saveOrder << k.key;
    return f;
}

PrintLayout printLayout()
{
    PrintLayout p;
    setPage(p, 15000, 9000, key(76), key(77));
    addPrintRows(p, {
        {.box = "Text33", .x = 4166, .y = 525, .xKey = "text41", .yKey = "text42", .date = true},
        {.box = "Text34", .x = 5241, .y = 525, .xKey = "text44", .yKey = "text42", .date = true},
        {.box = "Text35", .x = 5925, .y = 525, .xKey = "text46", .yKey = "text42", .date = true},
        {.box = "Text3", .x = 1675, .y = 816, .xKey = "text48", .yKey = "text49"},
        {.box = "Text22", .x = 1675, .y = 1166, .xKey = "text48", .yKey = "text51"},
        {.box = "Text4", .x = 1675, .y = 1516, .xKey = "text52", .yKey = "text53"},
        {.box = "Text5", .x = 2725, .y = 1516, .xKey = "text54", .yKey = "text53"},
        {.box = "Text30", .x = 1675, .y = 1866, .xKey = "text48", .yKey = "text45"},
        {.box = "Text28", .x = 1575, .y = 2316, .xKey = "text66", .yKey = "text69"},
        {.box = "Text25", .x = 6066, .y = 816, .xKey = "text47", .yKey = "text49"},
        {.box = "Text2", .x = 6066, .y = 1166, .xKey = "text47", .yKey = "text51"},
        {.box = "Text6", .x = 6066, .y = 1516, .xKey = "text62", .yKey = "text53"},
        {.box = "Text21", .x = 7200, .y = 1516, .xKey = "text64", .yKey = "text53"},
        {.box = "Text23", .x = 6066, .y = 1866, .xKey = "text47", .yKey = "text45"},
        {.box = "Text40", .x = 6066, .y = 3000, .xKey = "text72", .yKey = "text73"},
        {.box = "Text20", .x = 6066, .y = 3266, .xKey = "text74", .yKey = "text50"},
    });
    addDigitRow(p, DigitBoxes, 6508, 292, 2450, "text70", "text71", {.spacingKey = key(79)});
    return p;
}

std::vector<PrintButtonDef> printButtons()
{
    const UsualChecks checks{.number = "Text39", .purpose = "Text19"};
    return {{QStringLiteral("Command3"), usualChecks(checks), false},
            {QStringLiteral("Command14"), usualChecks(checks.withoutDate()), true}};
}

// The print options: the payer from its copies, the places of both parties from theirs.
std::vector<PrintOptionDef> printOptions()
{
    PrintOptionDef payer;
    payer.key = PayerOption;
    payer.buttons = {QStringLiteral("Option3"), QStringLiteral("Option4"), QStringLiteral("打印汇款人信息"),
                     QStringLiteral("不打印汇款人信息"), 480, 2880, 5340, Settings};
    payer.fills = {{"Text3", "Text32"}, {"Text22", "Text36"}, {"Text4", "Text37"}, {"Text5", "Text55"}, {"Text30", "Text56"}};
    PrintOptionDef places;
    places.key = PlacesOption;
    places.buttons = {QStringLiteral("Option1"), QStringLiteral("Option2"), QStringLiteral("打印汇入地点"),
                      QStringLiteral("不打印汇入地点"), 6360, 7920, 240, Entry};
    places.fills = {{"Text4", "Text1"}, {"Text5", "Text26"}, {"Text6", "Text27"}, {"Text21", "Text31"}};
    places.writeNowButton = QStringLiteral("Command9");
    for (PrintOptionDef* o : {&payer, &places}) {
        for (const auto& [target, source] : o->fills)
            o->noClears.push_back({target, QString()});
        // Each fill moment names the rules it runs.
        o->applyAtPartyFill = false;
    }
    return {payer, places};
}

// The customer fill takes the payee from the customer and the payer's copies from the own
// account; the own-account fill shows the own account as payer. Both keep the places in
// copies for the print-places option.
std::vector<PartyFillDef> partyFills()
{
    const QString customer = QStringLiteral("customer");
    const QString own = QStringLiteral("own");
    const auto C = PartySide::Customer;
    const auto O = PartySide::Own;
    const struct {
        const char* box;
        PartySide side;
        const char* column;
        const QString& group;
    } rows[] = {
        {"Text25", C, "gsmc", customer}, {"Text2", C, "zhh", customer},  {"Text23", C, "khh", customer},
        {"Text6", C, "sheng", customer}, {"Text27", C, "sheng", customer}, {"Text21", C, "shi", customer},
        {"Text31", C, "shi", customer},  {"Text32", O, "gsmc", customer}, {"Text36", O, "zhh", customer},
        {"Text56", O, "khh", customer},  {"Text37", O, "hp", customer},   {"Text1", O, "hp", customer},
        {"Text55", O, "hc", customer},   {"Text26", O, "hc", customer},   {"Text3", O, "gsmc", own},
        {"Text22", O, "zhh", own},       {"Text30", O, "khh", own},       {"Text4", O, "hp", own},
        {"Text1", O, "hp", own},         {"Text5", O, "hc", own},         {"Text26", O, "hc", own},
    };
    std::vector<PartyFillDef> fills;
    for (const auto& r : rows)
        fills.push_back({QString::fromLatin1(r.box), r.side, QString::fromLatin1(r.column), r.group});
    return fills;
}

// The variants print only with the date and write the amount in capitals themselves.
void onePrintFixedCapitals(FormDefinition& d)
{
    d.removeControl(QStringLiteral("Command14"));
    d.printButtons.pop_back();
    d.control(QStringLiteral("Text28"))->kind = ControlKind::ReadOnlyBox;
}

// Takes the place row out of the voucher picture: its controls go, everything below it moves
// up a row and the lines close up.
void dropPlaceRow(FormDefinition& d)
{
    const int top = PlaceRowTop;
    const int bottom = PlaceRowTop + Row;
    std::erase_if(d.controls, [&](const ControlDef& c) {
        return c.tab == Entry && c.kind != K::HiddenBox && c.top >= top && c.top < bottom;
    });
    for (ControlDef& c : d.controls)
        if (c.tab == Entry && c.top >= bottom)
            c.top -= Row;
    auto squeeze = [&](int& y) { y = y >= bottom ? y - Row : std::min(y, top); };
    for (LineDef& l : d.lines) {
        squeeze(l.y1);
        squeeze(l.y2);
    }
    std::erase_if(d.lines, [](const LineDef& l) { return l.x1 == l.x2 && l.y1 == l.y2; });
}

// Takes rows off the settings tab; the rows under each one in its block move up.
void dropSettingsRows(std::vector<SettingsRowDef>& rows, const QStringList& captions)
{
    for (const QString& caption : captions) {
        const auto gone = std::find_if(rows.begin(), rows.end(), [&](const SettingsRowDef& r) { return r.caption == caption; });
        if (gone == rows.end())
            continue;
        const SettingsRowDef row = *gone;
        rows.erase(gone);
        for (SettingsRowDef& r : rows)
            if (r.captionLeft == row.captionLeft && r.top > row.top)
                r.top -= SettingsStep;
    }
}

} // namespace

FormDefinition firstWireTransfer()
{
    FormDefinition d = newForm({.name = "tydhpz", .caption = "电汇凭证打印(一)", .settingsTab = "电汇凭证打印(一)机设置"});
    FormBuilder p(d);
    entryControls(d, p);
    settingsControls(p);

    d.layoutFile = layoutFile();
    d.settingsRows = settingsRows();
    d.options = printOptions();
    d.print = printLayout();
    d.print.secretBoxes = {QStringLiteral("Text40")};   // the payment password
    d.printButtons = printButtons();
    d.history = {.voucherType = QStringLiteral("电汇凭证"), .numberBox = QStringLiteral("Text39"),
                 .amountBox = QStringLiteral("Text38"), .purposeBox = QStringLiteral("Text20"),
                 .payerName = QStringLiteral("Text32"), .payerAccount = QStringLiteral("Text36"),
                 .payerBank = QStringLiteral("Text56"), .payeeName = QStringLiteral("Text25"),
                 .payeeAccount = QStringLiteral("Text2"), .payeeBank = QStringLiteral("Text23")};

    d.amount.places = ElevenPlaces;
    d.amount.digitRows = {DigitBoxes};
    d.amount.sideOutputs = {{QStringLiteral("Text38")}};
    d.date.numericBoxes = {"Text33", "Text34", "Text35"};
    d.search.initialsButton = QStringLiteral("Command8");
    d.search.initialsPrompt = QStringLiteral("请输入公司名称名称的字母简称，如岑沃软件输入cwrj");
    d.search.focusAfterFound = QStringLiteral("Text39");
    d.search.focusAfterNo = QStringLiteral("Command7");
    d.lists.ownHeadings = {QStringLiteral("客户名称"), QStringLiteral("账号"), QStringLiteral("开户行")};
    d.parties = partyFills();
    d.partyFillSteps = {step::fill(QStringLiteral("customer")), step::option(PlacesOption)};
    // An own-account pick makes the picked account the payer's copies, its place included, so
    // that the print-payer option never shows one account's name beside another's place.
    d.boxCopySets = {{QStringLiteral("payerCopies"),
                      {{"Text32", "Text3"}, {"Text36", "Text22"}, {"Text56", "Text30"}, {"Text37", "Text1"}, {"Text55", "Text26"}}}};
    d.steps = {
        {FormEvent::Load, {step::fill("customer"), step::option(PayerOption), step::option(PlacesOption)}},
        {FormEvent::OwnPick, {step::fill("own"), step::option(PlacesOption), step::copy("payerCopies")}},
        {FormEvent::PrefixFilter, {step::fill("customer")}},
    };
    d.copies = {{QStringLiteral("Text19"), QStringLiteral("Text20"), {}}};
    d.enterChain = {{QStringLiteral("Text43"), QStringLiteral("Command8")},
                    {QStringLiteral("Text39"), QStringLiteral("Command1")},
                    {QStringLiteral("Text8"), QStringLiteral("Text19")},
                    {QStringLiteral("Text19"), QStringLiteral("Command3")}};
    d.activation.ownAccounts = ListRefresh::CurrentQuery;
    d.activation.customers = ListRefresh::CurrentQuery;
    d.activation.lockSettings = false;
    d.pickLists.customerButton = QStringLiteral("Command6");
    d.pickLists.purposeButton = QStringLiteral("Command2");
    d.pickLists.customerTag = d.pickLists.purposeTag = QStringLiteral("通用电汇凭证");
    d.editMode = {QStringLiteral("Command13"), QStringLiteral("Command12"), QStringLiteral("Command11"),
                  QStringLiteral("Command10"), true};
    d.exit.buttons = {QStringLiteral("Command7"), QStringLiteral("Command10")};
    return d;
}

// The wire transfer (一) under its own names and layout file, with no print without date and
// the amount in capitals left to the amount box.
FormDefinition businessApplication()
{
    FormDefinition d = firstWireTransfer();
    d.name = QStringLiteral("tyywsqs");
    d.caption = d.entryTabCaption = QStringLiteral("通用业务申请书打印");
    d.settingsTabCaption = QStringLiteral("通用业务申请书打印设置");
    d.control(QStringLiteral("Label62"))->caption = d.control(QStringLiteral("Label47"))->caption =
        QStringLiteral("通用业务申请书");
    d.layoutFile.fileName = QStringLiteral("tyywsqs.ini");
    d.layoutFile.section = QStringLiteral("MyApp");
    d.layoutFile.fallbackSection.clear();
    d.pickLists.purposeTag = QStringLiteral("通用业务申请书");
    d.history.voucherType = QStringLiteral("业务申请书");
    onePrintFixedCapitals(d);
    return d;
}


// The wire transfer (一) without the place row and the print-places option, with a printer
// choice, its own wexo03.ini, a low-digit spacing, long names on two lines and a whole-form Y
// offset taken with its fraction.
FormDefinition thirdWireTransfer()
{
    FormDefinition d = firstWireTransfer();
    d.name = QStringLiteral("dhpz03");
    d.caption = d.entryTabCaption = QStringLiteral("电汇凭证打印(三)");
    d.settingsTabCaption = QStringLiteral("电汇凭证(三)打印设置");
    ControlDef* title = d.control(QStringLiteral("Label62"));
    title->name = QStringLiteral("Label24");
    title->caption = d.caption;
    d.pickLists.customerTag = d.pickLists.purposeTag = QStringLiteral("电汇凭证三");
    onePrintFixedCapitals(d);
    d.control(QStringLiteral("Command9"))->caption = QStringLiteral("选择打印机");
    d.pickLists.printerButton = QStringLiteral("Command9");

    // No places: no place boxes or copies, no print-places option, no place fields on paper.
    const QStringList placeBoxes = {"Text4", "Text5", "Text6", "Text21"};
    dropPlaceRow(d);
    for (const char* copy : {"Text37", "Text55", "Text1", "Text26", "Text27", "Text31"})
        d.removeControl(QString::fromLatin1(copy));
    std::erase_if(d.parties, [](const PartyFillDef& p) { return QStringList{"sheng", "shi", "hp", "hc"}.contains(p.column); });
    std::erase_if(d.options, [](const PrintOptionDef& o) { return o.key == PlacesOption; });
    auto toPlace = [&](const std::pair<QString, QString>& fill) { return placeBoxes.contains(fill.first); };
    std::erase_if(d.options.front().fills, toPlace);
    std::erase_if(d.options.front().noClears, toPlace);
    std::erase_if(d.boxCopySets.front().pairs, [](const std::pair<QString, QString>& c) { return c.first == u"Text37" || c.first == u"Text55"; });
    d.partyFillSteps = {step::fill(QStringLiteral("customer"))};
    d.steps = {{FormEvent::Load, {step::fill("customer"), step::option(PayerOption)}},
               {FormEvent::OwnPick, {step::fill("own"), step::copy("payerCopies")}}};

    // The paper: every row under the accounts 350 twips higher, the whole-form Y unrounded,
    // the low-digit spacing, and names over 18 characters on two lines (payer 7, payee 8 points).
    PrintLayout& p = d.print;
    std::erase_if(p.fields, [&](const PrintFieldDef& f) { return placeBoxes.contains(f.box); });
    for (PrintFieldDef& f : p.fields)
        if (f.baseY > 1166)
            f.baseY -= 350;
    p.copies.front().roundY = false;
    p.digitRows.front().extraGapKey = key(59);
    p.nameRules = {{.threshold = 18, .smallSize = 7, .line1Shift = -10, .line2Shift = 140},
                   {.threshold = 18, .smallSize = 8, .line1Shift = -10, .line2Shift = 140}};
    for (PrintFieldDef& f : p.fields)
        f.nameRule = f.box == u"Text3" ? 0 : f.box == u"Text25" ? 1 : -1;

    // wexo03.ini: the place offsets are read and written back as they were; "百十元角分" is new.
    LayoutFileDef& file = d.layoutFile;
    file.fileName = QStringLiteral("wexo03.ini");
    file.section = QStringLiteral("MyApp");
    file.fallbackSection.clear();
    std::erase_if(file.keys, [](const LayoutKey& k) { return k.key == PlacesOption; });
    for (LayoutKey& k : file.keys)
        if (QStringList{"text52", "text53", "text54", "text62", "text64"}.contains(k.key))
            k = {k.key, LayoutKeyKind::Kept, {}};
    addOffsetKeys(file, {{59, 58}});
    file.saveOrder << key(59);
    dropSettingsRows(d.settingsRows, {"付款人地点省/市", "付款人地点市/县", "收款人地点省/市", "收款人地点市/县"});
    d.settingsRows.push_back({QStringLiteral("百十元角分"), key(59), {}, 4560, 6480, 7320, SettingsTop + 7 * SettingsStep});
    d.options.front().buttons.top -= 2 * SettingsStep;
    for (ControlDef& c : d.controls)
        if (c.tab == Settings && c.caption.startsWith(u"注："))
            c.top -= 2 * SettingsStep;
    return d;
}

} // namespace wexo

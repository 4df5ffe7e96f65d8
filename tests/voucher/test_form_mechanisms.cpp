// The framework's mechanisms on one small made-up form: steps per event, check sets, extra date
// pickers, kept and carried layout keys, history values that are no box, a window without
// tabs, a print that reads the millimetre boxes as they stand, the print-adjustment offset,
// a print that prints and records the form as it stood at the press, the pick list's exact
// name, and the definition check.
#include "platform/ini_file.h"
#include "store/row_list.h"
#include "support/form_fixture.h"
#include "voucher/definition_check.h"
#include "voucher/definition_parts.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace wexo;
using namespace wexo::parts;

namespace {

const QString PayerOption = QStringLiteral("text57");

// A small form: the payee from the customer list (group "payee"), a hidden copy of the own
// account (group "own"), a printed payer box filled from that copy by the option or by the
// own-account grid's second pick, two check sets, an extra date picker, one print row.
FormDefinition miniForm()
{
    FormDefinition d;
    d.name = QStringLiteral("mini");
    d.caption = d.entryTabCaption = QStringLiteral("小凭证");
    d.settingsTabCaption = QStringLiteral("小凭证设置");
    d.controls = {
        control("Text43", ControlKind::Box, 0, 0),
        button("Command5", QStringLiteral("查找(&F)"), 1300, 0),
        button("Command4", QStringLiteral("刷新(&R)"), 2500, 0),
        button("Command2", QStringLiteral("选择(&S)"), 3700, 0),
        control("DataGrid1", ControlKind::Grid, 0, 500),
        control("DataGrid2", ControlKind::Grid, 6000, 500),
        control("Text25", ControlKind::ReadOnlyBox, 0, 2200),
        control("Text3", ControlKind::ReadOnlyBox, 0, 2600),
        control("Text8", ControlKind::Box, 0, 3000),
        control("Text19", ControlKind::Box, 1500, 3000),
        control("DTPicker2", ControlKind::DatePicker, 0, 3400),
        control("Text4", ControlKind::Box, 1500, 3400),
        control("Text5", ControlKind::Box, 2800, 3400),
        control("Text6", ControlKind::Box, 4100, 3400),
        control("Check1", ControlKind::CheckBox, 0, 3800, 0, 0, QStringLiteral("普通")),
        control("Check2", ControlKind::CheckBox, 1000, 3800, 0, 0, QStringLiteral("加急")),
        control("Check3", ControlKind::CheckBox, 0, 4200, 0, 0, QStringLiteral("电汇")),
        control("Check4", ControlKind::CheckBox, 1000, 4200, 0, 0, QStringLiteral("信汇")),
        control("Check5", ControlKind::CheckBox, 2000, 4200, 0, 0, QStringLiteral("汇票")),
        button("Command9", QStringLiteral("打印(&P)"), 0, 4600),
        button("Command10", QStringLiteral("修改"), 0, 600, 0, 0, FormTab::Settings),
        button("Command11", QStringLiteral("保存"), 0, 1200, 0, 0, FormTab::Settings),
    };
    addHiddenBoxes(d, {"Text7", "Text32", "Text26", "Text27", "Text21", "Text22", "Text23"});

    d.layoutFile.fileName = QStringLiteral("mini.ini");
    addOffsetKeys(d.layoutFile, {{1, 71}, {31, 72}});
    d.layoutFile.keys.push_back({PayerOption, LayoutKeyKind::Option, {}});
    d.layoutFile.keys.push_back({key(52), LayoutKeyKind::Kept, {}});
    d.layoutFile.keys.push_back({key(53), LayoutKeyKind::Carried, {}});
    d.settingsRows = {{QStringLiteral("整体"), key(1), key(31), 0, 1200, 2000, 0}};
    PrintOptionDef payer;
    payer.key = PayerOption;
    payer.buttons = {QStringLiteral("Option1"), QStringLiteral("Option2"), QStringLiteral("打印付款人"),
                     QStringLiteral("不打印付款人"), 0, 1500, 2400, FormTab::Settings};
    payer.applyAtPartyFill = false;
    d.options = {payer};

    d.print.paperWidth = 12000;
    d.print.paperHeight = 6000;
    d.print.copies = {{.x = key(1), .y = key(31), .roundY = true}};
    addPrintRows(d.print, {{.box = "Text25", .x = 1000, .y = 1000}});

    d.amount.capitalsBox.clear();
    d.date.picker.clear();
    d.date.confirmButton.clear();
    d.date.focusAfter.clear();
    d.search.initialsButton.clear();
    d.search.focusAfterFound = QStringLiteral("Text8");
    d.pickLists.purposeButton.clear();
    d.pickLists.purposeBox.clear();
    d.editMode.editButton = QStringLiteral("Command10");
    d.editMode.saveButton = QStringLiteral("Command11");
    d.printButtons = {{QStringLiteral("Command9"),
                       {notEmpty(QStringLiteral("Text8"), QStringLiteral("请输入金额"), QStringLiteral("Text8")),
                        calendarDate(QStringLiteral("日期不对"), QStringLiteral("Text4"),
                                     {QStringLiteral("Text4"), QStringLiteral("Text5"), QStringLiteral("Text6")})}}};
    d.history.voucherType = QStringLiteral("小凭证");
    d.history.payeeName = QStringLiteral("Text25");
    d.history.payerName = QStringLiteral("Text32");
    d.history.dateBoxes = {QStringLiteral("Text4"), QStringLiteral("Text5"), QStringLiteral("Text6")};
    d.history.literals = {{HistoryRole::Purpose, QStringLiteral("还款")}};

    d.parties = {{QStringLiteral("Text25"), PartySide::Customer, QStringLiteral("gsmc"), QStringLiteral("payee")},
                 {QStringLiteral("Text32"), PartySide::Own, QStringLiteral("gsmc"), QStringLiteral("own")}};
    d.boxCopySets = {{QStringLiteral("payer"), {{QStringLiteral("Text3"), QStringLiteral("Text32")}}}};
    d.partyFillSteps = {step::fill()};
    d.steps = {
        {FormEvent::Load, {step::fill(), step::tick(QStringLiteral("Check1")), step::tick(QStringLiteral("Check3"))}},
        {FormEvent::CustomerPick, {step::fill(QStringLiteral("payee"))}},
        {FormEvent::OwnPick, {step::fill(QStringLiteral("own"))}},
        {FormEvent::OwnSecondPick, {step::fill(QStringLiteral("own")), step::copy(QStringLiteral("payer"))}},
        {FormEvent::SearchHit, {}},
        {FormEvent::OptionOn, {step::copy(QStringLiteral("payer"))}, PayerOption},
        {FormEvent::OptionOff, {step::clear(QStringLiteral("payer"))}, PayerOption},
    };
    d.checkSets = {
        {true, {{QStringLiteral("Check1"), QStringLiteral("Text26"), QStringLiteral("√"), QStringLiteral("√")},
                {QStringLiteral("Check2"), QStringLiteral("Text27"), QStringLiteral("√"), QString()}}},
        {false, {{QStringLiteral("Check3"), QStringLiteral("Text21"), QStringLiteral("√"), QStringLiteral("√")},
                 {QStringLiteral("Check4"), QStringLiteral("Text22"), QStringLiteral("√ "), QString()},
                 {QStringLiteral("Check5"), QStringLiteral("Text23"), QStringLiteral(" √"), QString()}}},
    };
    d.extraDatePickers = {{QStringLiteral("DTPicker2"), {QStringLiteral("Text4"), QStringLiteral("Text5"), QStringLiteral("Text6")}}};
    return d;
}

// The small form with the amount in capitals and in a row of ten digit boxes, the payer
// printed under the payee, and the offsets read from the millimetre boxes as they stand.
FormDefinition amountForm()
{
    FormDefinition d = miniForm();
    addHiddenBoxes(d, {"Text28", "Text18", "Text17", "Text16", "Text15", "Text14", "Text13", "Text12", "Text11",
                       "Text10", "Text9"});
    const QStringList digits = {"Text18", "Text17", "Text16", "Text15", "Text14",
                                "Text13", "Text12", "Text11", "Text10", "Text9"};
    d.amount.capitalsBox = QStringLiteral("Text28");
    d.amount.digitRows = {digits};
    d.print.readsMillimetreBoxes = true;
    addPrintRows(d.print, {{.box = "Text32", .x = 1000, .y = 1400}, {.box = "Text28", .x = 1000, .y = 1800}});
    addDigitRow(d.print, digits, 1000, 300, 2200, nullptr, nullptr, {});
    return d;
}

struct Mini : test::FormFixture {
    explicit Mini(FormDefinition d = miniForm(), const QByteArray& ini = QByteArray())
        : FormFixture(std::move(d), ini,
                      {{"华兴科技有限公司", "1", "工行"}, {"华兴", "2", "农行"}, {"北京测试科技有限公司", "3", "建行"}},
                      {{"本公司甲", "1001", "中行"}, {"本公司乙", "1002", "交行"}})
    {
    }
    QCheckBox* check(const char* name) const { return form->findChild<QCheckBox*>(name); }
    QString marks(std::initializer_list<const char*> boxes) const
    {
        QStringList out;
        for (const char* b : boxes)
            out << QStringLiteral("[%1]").arg(text(b));
        return out.join(QString());
    }
};

} // namespace

class TestFormMechanisms : public QObject {
    Q_OBJECT
private slots:
    void miniFormIsSound() { QCOMPARE(CheckDefinition(miniForm()), QStringList()); }

    // The form builder numbers its labels from 100, shows settings-tab captions blue and lays
    // a party block out: side caption, two column lines, a row a line with lines between the
    // rows (none under the last), a row without a box left to its own filler; then a frame.
    void builderLaysOutAPartyBlock()
    {
        FormDefinition d;
        parts::FormBuilder b(d);
        b.label(QStringLiteral("设置内容"), 480, 600, FormTab::Settings);
        int emptyTop = -1;
        b.partyBlock({.side = QStringLiteral("付\n款\n人"), .left = 120, .right = 5160, .top = 3600,
                      .emptyRow = [&](int y) { emptyTop = y; }},
                     {{"全  称", "Text3"}, {"地  址", nullptr}, {"开户行", "Text30"}});
        b.frame(120, 3600, 10200, 6000);

        const struct {
            const char* name;
            const char* caption;
            ControlKind kind;
            int left, top, width, height;
            bool blue;
        } controls[] = {{"Label100", "设置内容", ControlKind::Label, 480, 600, 0, 0, true},
                        {"Label101", "付\n款\n人", ControlKind::Label, 240, 3660, 0, 0, false},
                        {"Label102", "全  称", ControlKind::Label, 660, 3660, 0, 0, false},
                        {"Text3", "", ControlKind::ReadOnlyBox, 1680, 3630, 3420, 285, false},
                        {"Label103", "地  址", ControlKind::Label, 660, 4020, 0, 0, false},
                        {"Label104", "开户行", ControlKind::Label, 660, 4380, 0, 0, false},
                        {"Text30", "", ControlKind::ReadOnlyBox, 1680, 4350, 3420, 285, false}};
        QCOMPARE(d.controls.size(), std::size(controls));
        for (std::size_t i = 0; i < std::size(controls); ++i) {
            const ControlDef& c = d.controls[i];
            const auto& e = controls[i];
            QCOMPARE(c.name, QString::fromLatin1(e.name));
            QCOMPARE(c.caption, QString::fromUtf8(e.caption));
            QCOMPARE(c.kind, e.kind);
            QCOMPARE(QList<int>({c.left, c.top, c.width, c.height}), QList<int>({e.left, e.top, e.width, e.height}));
            QCOMPARE(c.blue, e.blue);
        }
        QCOMPARE(emptyTop, 3960);
        const QList<QList<int>> lines = {{600, 3600, 600, 4680},   {1620, 3600, 1620, 4680}, {600, 3960, 5160, 3960},
                                         {600, 4320, 5160, 4320},  {120, 3600, 10200, 3600}, {120, 6000, 10200, 6000},
                                         {120, 3600, 120, 6000},   {10200, 3600, 10200, 6000}};
        QList<QList<int>> drawn;
        for (const LineDef& l : d.lines)
            drawn.append({l.x1, l.y1, l.x2, l.y2});
        QCOMPARE(drawn, lines);
    }

    // A digit row shorter than eleven takes the lowest places; only the first `typed` boxes
    // take typing.
    void builderDigitRowTakesTheLowestPlaces()
    {
        FormDefinition d;
        parts::FormBuilder b(d);
        b.digitBoxes({.boxes = {QStringLiteral("Text11"), QStringLiteral("Text10"), QStringLiteral("Text9")},
                      .left = 1000, .step = 285, .captionTop = 500, .boxTop = 800, .typed = 2});
        QStringList got;
        for (const ControlDef& c : d.controls)
            got << QStringLiteral("%1 %2 %3,%4 %5").arg(c.name, c.caption).arg(c.left).arg(c.top).arg(int(c.kind));
        const int label = int(ControlKind::Label), box = int(ControlKind::Box), shown = int(ControlKind::ReadOnlyBox);
        QCOMPARE(got, QStringList({QStringLiteral("Label100 元 1060,500 %1").arg(label),
                                   QStringLiteral("Text11  1000,800 %1").arg(box),
                                   QStringLiteral("Label101 角 1345,500 %1").arg(label),
                                   QStringLiteral("Text10  1285,800 %1").arg(box),
                                   QStringLiteral("Label102 分 1630,500 %1").arg(label),
                                   QStringLiteral("Text9  1570,800 %1").arg(shown)}));
    }

    // The builder's presets write their controls in order, each label named by its field, else
    // by the preset's naming function, else numbered: boxes with caption and unit labels (the
    // box before its caption where asked), a digit row whose boxes come before their named
    // captions, the search strip after its prompt, and the settings tab's heads, note and edit
    // buttons, blue where they are captions.
    void builderPresetsNameAndPlaceTheirControls()
    {
        FormDefinition d;
        parts::FormBuilder b(d);
        b.fields({.labelDrop = 45, .unitName = [](const QString& box) { return box + QStringLiteral("Unit"); }},
                 {{.box = "Text33", .left = 1000, .top = 300, .width = 700, .unit = "年", .caption = "日期",
                   .captionLeft = 200, .captionName = "Label5"},
                  {.box = "Text34", .left = 2000, .top = 300, .width = 400, .unit = "月", .unitName = "Label7",
                   .kind = ControlKind::Box}});
        b.fields({.boxFirst = true}, {{.box = "Text3", .left = 600, .top = 900, .width = 2000, .caption = "全称",
                                       .captionLeft = 100, .height = 495}});
        b.digitBoxes({.boxes = {QStringLiteral("Text10"), QStringLiteral("Text9")}, .left = 3000, .captionLeft = 30,
                      .captionTop = 1500, .boxTop = 1700, .typed = 0,
                      .captionName = [](int k, const QString& box) { return box + QString::number(k); }, .boxFirst = true});
        b.searchStrip({.boxLeft = 2000, .boxTop = 840, .boxWidth = 2000, .boxHeight = 315, .top = 720, .height = 375,
                       .initialsLeft = 4100, .initialsWidth = 1200, .nameLeft = 5400, .resetLeft = 6300,
                       .pickLeft = 7200, .width = 855, .prompt = "请输入名称", .promptTop = 900, .promptBold = false});
        b.settingsHeads({.left = 480, .xLeft = 1980, .yLeft = 2820, .top = 600});
        b.settingsHeads({.left = 3840, .xLeft = 5340, .yLeft = 6180, .top = 600, .names = {"Head", "HeadX", "HeadY"}});
        b.settingsNote(480, 6300, QStringLiteral("Note"));
        b.editButtons({.editLeft = 7440, .editTop = 1440, .saveLeft = 7440, .saveTop = 2400});

        QStringList got;
        for (const ControlDef& c : d.controls)
            got << QStringLiteral("%1 %2 k%3 %4,%5 %6x%7 t%8%9%10")
                       .arg(c.name, c.caption)
                       .arg(int(c.kind))
                       .arg(c.left)
                       .arg(c.top)
                       .arg(c.width)
                       .arg(c.height)
                       .arg(int(c.tab))
                       .arg(c.bold ? QStringLiteral(" bold") : QString(), c.blue ? QStringLiteral(" blue") : QString());
        // Kinds: 0 label, 1 box, 2 read-only box, 4 button. Tabs: 0 entry, 1 settings.
        const QStringList expected = {
            "Label5 日期 k0 200,345 0x0 t0",
            "Text33  k2 1000,300 700x285 t0",
            "Text33Unit 年 k0 1730,345 0x0 t0",
            "Text34  k1 2000,300 400x285 t0",
            "Label7 月 k0 2430,345 0x0 t0",
            "Text3  k2 600,900 2000x495 t0",
            "Label100 全称 k0 100,930 0x0 t0",
            "Text10  k2 3000,1700 240x285 t0",
            "Text100 角 k0 3030,1500 0x0 t0",   // 角 and 分: the lowest places
            "Text9  k2 3240,1700 240x285 t0",
            "Text91 分 k0 3270,1500 0x0 t0",
            "Label101 请输入名称 k0 240,900 0x0 t0",
            "Text43  k1 2000,840 2000x315 t0",
            "Command8 简称查找(&J) k4 4100,720 1200x375 t0",
            "Command5 查找(&F) k4 5400,720 855x375 t0",
            "Command4 刷新(&R) k4 6300,720 855x375 t0",
            "Command6 选择(&S) k4 7200,720 855x375 t0",
            "Label102 设置内容 k0 480,600 0x0 t1 blue",
            "Label103 左右 k0 1980,600 0x0 t1 blue",
            "Label104 上下 k0 2820,600 0x0 t1 blue",
            "Head 设置内容 k0 3840,600 0x0 t1 blue",
            "HeadX 左右 k0 5340,600 0x0 t1 blue",
            "HeadY 上下 k0 6180,600 0x0 t1 blue",
            "Note 数字减小为左或上，反之为右或下(数值可为负,单位为毫米) k0 480,6300 0x0 t1 blue",
            "Command10 修改 k4 7440,1440 1095x495 t1",
            "Command6  保存 k4 7440,2400 1095x495 t1",
        };
        QCOMPARE(got, expected);
    }

    // Each event runs its own steps: which of payee, own copy and printed payer change.
    void stepsPerEvent_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("ownCopy");
        QTest::addColumn<QString>("payer");
        QTest::newRow("load fills both halves") << "" << "华兴科技有限公司" << "本公司甲" << "";
        QTest::newRow("customer pick: payee only") << "customer 2" << "北京测试科技有限公司" << "本公司甲" << "";
        QTest::newRow("own pick: own copy only") << "own 1" << "华兴科技有限公司" << "本公司乙" << "";
        QTest::newRow("second own pick: copy and payer") << "second 1" << "华兴科技有限公司" << "本公司乙" << "本公司乙";
        QTest::newRow("search hit fills nothing") << "search 北京" << "华兴科技有限公司" << "本公司甲" << "";
        QTest::newRow("option on copies the payer") << "option on" << "华兴科技有限公司" << "本公司甲" << "本公司甲";
        QTest::newRow("option off empties it") << "option off" << "华兴科技有限公司" << "本公司甲" << "";
    }
    void stepsPerEvent()
    {
        QFETCH(QString, action);
        QFETCH(QString, payee);
        QFETCH(QString, ownCopy);
        QFETCH(QString, payer);
        Mini m;
        const QString verb = action.section(' ', 0, 0);
        const QString arg = action.section(' ', 1);
        if (verb == u"customer")
            m.pick("DataGrid1", arg.toInt());
        else if (verb == u"own")
            m.pick("DataGrid2", arg.toInt());
        else if (verb == u"second") {
            auto* grid = m.form->findChild<QTableView*>("DataGrid2");
            const QModelIndex index = grid->model()->index(arg.toInt(), 0);
            grid->setCurrentIndex(index);
            emit grid->doubleClicked(index);
        } else if (verb == u"search") {
            m.type("Text43", arg);
            m.click("Command5");
            QCOMPARE(m.form->customers()->count(), 1);
        } else if (verb == u"option") {
            m.option("Option1");
            if (arg == u"off")
                m.option("Option2");
        }
        QCOMPARE(m.text("Text25"), payee);
        QCOMPARE(m.text("Text32"), ownCopy);
        QCOMPARE(m.text("Text3"), payer);
    }

    // A check pair keeps exactly one ticked; a check group ticks one, keeps a clicked ticked
    // member ticked with the marks unchanged, and empties the default's mark when another is
    // chosen. The load ticks the defaults through the same rules; an activation does not.
    void checkSets()
    {
        Mini m;
        QVERIFY(m.check("Check1")->isChecked());
        QVERIFY(m.check("Check3")->isChecked());
        QCOMPARE(m.marks({"Text26", "Text27"}), QStringLiteral("[√][ ]"));
        QCOMPARE(m.marks({"Text21", "Text22", "Text23"}), QStringLiteral("[√][ ][ ]"));

        m.check("Check1")->click();   // the ticked member of a pair: the choice moves
        QVERIFY(!m.check("Check1")->isChecked());
        QVERIFY(m.check("Check2")->isChecked());
        QCOMPARE(m.marks({"Text26", "Text27"}), QStringLiteral("[ ][√]"));
        m.check("Check2")->click();
        QCOMPARE(m.marks({"Text26", "Text27"}), QStringLiteral("[√][ ]"));

        m.check("Check5")->click();   // 汇票
        QVERIFY(!m.check("Check3")->isChecked());
        QCOMPARE(m.marks({"Text21", "Text22", "Text23"}), QStringLiteral("[][ ][ √]"));
        m.check("Check5")->click();   // the ticked member of a group: stays ticked, marks unchanged
        QVERIFY(!m.check("Check3")->isChecked() && !m.check("Check4")->isChecked() && m.check("Check5")->isChecked());
        QCOMPARE(m.marks({"Text21", "Text22", "Text23"}), QStringLiteral("[][ ][ √]"));
        m.check("Check4")->click();
        QVERIFY(!m.check("Check5")->isChecked() && m.check("Check4")->isChecked());
        QCOMPARE(m.marks({"Text21", "Text22", "Text23"}), QStringLiteral("[][√ ][ ]"));
        m.check("Check3")->click();   // back to the default member
        QVERIFY(m.check("Check3")->isChecked() && !m.check("Check4")->isChecked());
        QCOMPARE(m.marks({"Text21", "Text22", "Text23"}), QStringLiteral("[√][ ][ ]"));
        m.check("Check3")->click();
        QVERIFY(m.check("Check3")->isChecked());
        QCOMPARE(m.marks({"Text21", "Text22", "Text23"}), QStringLiteral("[√][ ][ ]"));

        m.check("Check2")->click();
        m.check("Check5")->click();
        m.form->activationReset();    // the defaults are ticked at load only: the choice stays
        QVERIFY(!m.check("Check1")->isChecked() && m.check("Check2")->isChecked());
        QVERIFY(!m.check("Check3")->isChecked() && m.check("Check5")->isChecked());
        QCOMPARE(m.marks({"Text26", "Text27", "Text21", "Text22", "Text23"}), QStringLiteral("[ ][√][][ ][ √]"));
    }

    // An extra date picker writes its boxes only when its calendar closes.
    void extraDatePicker()
    {
        Mini m;
        auto* picker = m.form->findChild<QDateEdit*>("DTPicker2");
        picker->setDate(QDate(2024, 1, 5));
        QCOMPARE(m.text("Text4"), QString());
        QWidget* calendar = picker->calendarWidget()->window();
        calendar->show();
        calendar->hide();
        QCOMPARE(m.marks({"Text4", "Text5", "Text6"}), QStringLiteral("[2024][1][5]"));
    }

    // Kept keys go back exactly as read, carried keys as numbers (missing: 0); no key without
    // a millimetre box is written as 0 by accident.
    void keptAndCarriedKeys_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("carried");
        QTest::newRow("values") << QByteArray("[MyApp]\ntext52=285\ntext53=285\n") << "285" << "285";
        QTest::newRow("text and a fraction") << QByteArray("[MyApp]\ntext52=abc\ntext53=28.50\n") << "abc" << "28.5";
        QTest::newRow("missing") << QByteArray("[MyApp]\ntext1=57\n") << "" << "0";
    }
    void keptAndCarriedKeys()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, kept);
        QFETCH(QString, carried);
        Mini m(miniForm(), ini);
        m.click("Command10");
        m.click("Command11");
        const QString file = m.env.file("mini.ini");
        QCOMPARE(readIniValue(file, "MyApp", "text52"), kept);
        QCOMPARE(readIniValue(file, "MyApp", "text53"), carried);
    }

    // An offset beyond the printer's range shows in full where the narrow box would show only
    // its start (a number of the wrong magnitude), and is marked.
    void offsetBeyondThePrinterIsMarked()
    {
        Mini m(miniForm(), "[MyApp]\ntext1=99999999\ntext31=570\n");
        QLineEdit* far = m.box("Text71");
        QCOMPARE(far->text(), QStringLiteral("1754385.94736842"));
        QVERIFY(far->property("outsidePrinterRange").toBool());
        QVERIFY(far->toolTip().startsWith(QStringLiteral("1754385.94736842 毫米")));
        QLineEdit* near = m.box("Text72");
        QCOMPARE(near->text(), QStringLiteral("10"));
        QVERIFY(!near->property("outsidePrinterRange").toBool());
        QVERIFY(near->toolTip().isEmpty());
    }

    // The history takes literals and the typed date boxes, checked as a real date first.
    void historyValues()
    {
        Mini m;
        m.type("Text8", "12.5");
        for (auto [box, value] : {std::pair{"Text4", "2024"}, {"Text5", "2"}, {"Text6", "30"}})
            m.type(box, value);
        m.click("Command9");
        QCOMPARE(m.env.messages.last().text, QStringLiteral("日期不对"));
        QCOMPARE(m.historyRows(), 0);
        m.type("Text6", "29");
        m.click("Command9");
        QCOMPARE(m.historyRows(), 1);
        QCOMPARE(m.env.scalar("SELECT fkrq || '|' || fkyt || '|' || fkrmc || '|' || skrmc FROM dyb").toString(),
                 QStringLiteral("2024-02-29|还款|本公司甲|华兴科技有限公司"));
    }

    // The print reads the offsets as the millimetre boxes stand, when the form says so; the
    // print-adjustment record can give the whole-form offset instead.
    void offsetSources()
    {
        FormDefinition boxes = miniForm();
        boxes.print.readsMillimetreBoxes = true;
        Mini m(boxes);
        m.type("Text8", "1");
        for (auto [box, value] : {std::pair{"Text4", "2024"}, {"Text5", "2"}, {"Text6", "29"}})
            m.type(box, value);
        m.click("Command10");
        m.type("Text71", "10");   // not saved
        m.click("Command9");
        QCOMPARE(m.lastJob().texts().at(0).x, 1570.0);

        FormDefinition adjusted = miniForm();
        adjusted.print.copies = {{.source = OffsetSource::PrintAdjustment}};
        Mini a(adjusted);
        a.env.exec("UPDATE dytj SET djpzup = '285', djpzleft = '-570'");
        a.type("Text8", "1");
        for (auto [box, value] : {std::pair{"Text4", "2024"}, {"Text5", "2"}, {"Text6", "29"}})
            a.type(box, value);
        a.click("Command9");
        QCOMPARE(a.lastJob().texts().at(0).x, 1285.0);
        QCOMPARE(a.lastJob().texts().at(0).y, 430.0);
    }

    // The printer keeps a print waiting (the event loop running) while it is checked and while
    // it is asked for its printable page; a box that changes meanwhile (here the amount, whose
    // capitals and digits follow it, and a party or a millimetre box) changes neither the page
    // nor its record: both are the form as it stood at the press.
    void printTakesTheFormAtThePress_data()
    {
        QTest::addColumn<QString>("question");   // the wait during which the form changes
        QTest::addColumn<QString>("box");        // changed with the amount
        QTest::addColumn<QString>("changed");
        QTest::newRow("payee, while the printer is checked") << "ready" << "Text25" << "北京测试科技有限公司";
        QTest::newRow("payer, while the page is asked for") << "printableSize" << "Text32" << "本公司乙";
        QTest::newRow("offset, while the printer is checked") << "ready" << "Text71" << "10";
    }
    void printTakesTheFormAtThePress()
    {
        QFETCH(QString, question);
        QFETCH(QString, box);
        QFETCH(QString, changed);
        QCOMPARE(CheckDefinition(amountForm()), QStringList());
        Mini m(amountForm());
        m.type("Text8", "1234.56");
        for (auto [b, value] : {std::pair{"Text4", "2024"}, {"Text5", "2"}, {"Text6", "29"}})
            m.type(b, value);
        m.type("Text71", "0");
        QCOMPARE(m.text("Text28"), QStringLiteral("壹仟贰佰叁拾肆元伍角陆分"));

        bool armed = false;
        m.env.printer->answerAfterMs = 300;
        m.env.printer->asked = [&](const QString& asked) {
            if (asked != question || armed)
                return;
            armed = true;
            QTimer::singleShot(50, m.form.get(), [&] {
                m.type("Text8", "777");
                m.type(box, changed);
            });
        };
        m.click("Command9");
        QVERIFY(armed);
        QCOMPARE(m.text("Text28"), QStringLiteral("柒佰柒拾柒元整"));   // the form did change during the print
        QCOMPARE(m.text(box), changed);

        QCOMPARE(m.env.messages.texts(), QStringList());
        QCOMPARE(m.record(), (QStringList{"2026-12-16", "2024-02-29", "小凭证", "", "1234.56", "还款", "本公司甲", "", "",
                                          "华兴科技有限公司", "", "", "", ""}));
        QStringList page;
        for (const PrintOp& op : m.lastJob().texts())
            if (!op.text.isEmpty())   // the digit boxes above the amount's highest place
                page << QStringLiteral("%1 %2,%3").arg(op.text).arg(op.x).arg(op.y);
        QCOMPARE(page.join(u'|'), QStringLiteral("华兴科技有限公司 1000,1000|本公司甲 1000,1400|壹仟贰佰叁拾肆元伍角陆分 1000,1800|"
                                                 "￥ 1900,2200|1 2200,2200|2 2500,2200|3 2800,2200|4 3100,2200|"
                                                 "5 3400,2200|6 3700,2200"));
    }

    // The pick list's choice narrows the list by prefix; the customer of exactly that name
    // becomes the current row, though another name starting with it comes first.
    void pickListChoiceIsTheExactName()
    {
        Mini m;
        m.form->deliver("Text7", QStringLiteral("华兴"));
        QCOMPARE(m.form->customers()->count(), 2);
        QCOMPARE(m.text("Text25"), QStringLiteral("华兴"));
        QCOMPARE(m.form->customers()->text("zhh"), QStringLiteral("2"));
    }

    // A form without tabs shows its controls in the window itself.
    void windowWithoutTabs()
    {
        FormDefinition d = miniForm();
        d.withoutTabs = true;
        d.settingsRows.clear();
        d.layoutFile.keys.erase(d.layoutFile.keys.begin(), d.layoutFile.keys.begin() + 2);
        d.print.copies.clear();
        d.editMode = {};
        d.removeControl("Command10");
        d.removeControl("Command11");
        QCOMPARE(CheckDefinition(d), QStringList());
        Mini m(d);
        QVERIFY(!m.form->findChild<QTabWidget*>());
        QVERIFY(m.box("Text8")->isVisible());
    }

    // Misspelt or unfitting names in a definition are found.
    void definitionFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("expected");
        QTest::newRow("print row names no such box") << "printBox" << "the print row of Text99 names Text99, which does not exist";
        QTest::newRow("history names no such box") << "history" << "the history names Txet25, which does not exist";
        QTest::newRow("offset key without a millimetre box") << "offsetNoBox" << "the offset key text1 has no millimetre box";
        QTest::newRow("key listed twice") << "twiceKey" << "the layout key text31 is listed twice";
        QTest::newRow("step the form does not have") << "step" << "runs the step fill:payer, which the form does not have";
        QTest::newRow("option step without its key") << "optionStep" << "runs the step option:text77, which the form does not have";
        QTest::newRow("copy step without its set") << "copyStep" << "runs the step copy:payee, which the form does not have";
        QTest::newRow("clear step without its set") << "clearStep" << "runs the step clear:payee, which the form does not have";
        QTest::newRow("tick of no check box") << "tickStep" << "runs the step tick:Check9, which the form does not have";
        QTest::newRow("own step that does nothing") << "ownStep" << "runs a step of the form's own that does nothing";
        QTest::newRow("Enter chain to a missing control") << "enter" << "the Enter chain names Command99, which does not exist";
        QTest::newRow("grid that is a box") << "grid" << "the lists names Text8, which is not of the kind it needs";
        QTest::newRow("field off the page") << "offPage" << "the print row of Text25 falls off the page at zero offsets";
        QTest::newRow("column the list does not have") << "column" << "reads a column its list does not have: hp";
    }
    void definitionFaults()
    {
        QFETCH(QString, fault);
        QFETCH(QString, expected);
        FormDefinition d = miniForm();
        if (fault == u"printBox")
            addPrintRows(d.print, {{.box = "Text99", .x = 10, .y = 10}});
        else if (fault == u"history")
            d.history.payeeName = QStringLiteral("Txet25");
        else if (fault == u"offsetNoBox")
            d.layoutFile.keys[0].millimetreBox.clear();
        else if (fault == u"twiceKey")
            d.layoutFile.keys.push_back({key(31), LayoutKeyKind::Kept, {}});
        else if (fault == u"step")
            d.steps.push_back({FormEvent::Reset, {step::fill(QStringLiteral("payer"))}});
        else if (fault == u"optionStep")
            d.steps.push_back({FormEvent::Reset, {step::option(QStringLiteral("text77"))}});
        else if (fault == u"copyStep")
            d.steps.push_back({FormEvent::Reset, {step::copy(QStringLiteral("payee"))}});
        else if (fault == u"clearStep")
            d.steps.push_back({FormEvent::Reset, {step::clear(QStringLiteral("payee"))}});
        else if (fault == u"tickStep")
            d.steps.push_back({FormEvent::Reset, {step::tick(QStringLiteral("Check9"))}});
        else if (fault == u"ownStep")
            d.steps.push_back({FormEvent::Reset, {step::own({})}});
        else if (fault == u"enter")
            d.enterChain = {{QStringLiteral("Text8"), QStringLiteral("Command99")}};
        else if (fault == u"grid")
            d.lists.customerGrid = QStringLiteral("Text8");
        else if (fault == u"offPage")
            d.print.paperHeight = 1000;
        else if (fault == u"column")
            d.parties.push_back({QStringLiteral("Text3"), PartySide::Customer, QStringLiteral("hp")});
        const QStringList problems = CheckDefinition(d);
        QVERIFY2(problems.join('\n').contains(expected), qPrintable(problems.join('\n')));
    }
};

WEXO_TEST_MAIN(TestFormMechanisms)
#include "test_form_mechanisms.moc"

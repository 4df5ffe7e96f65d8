// What the credit voucher forms added to the framework, on one small made-up form: base
// positions with fractions and an unrounded whole-form offset, a print button with long-name
// numbers of its own, Enter on an own-account row as its second pick, and the definition check
// of a button's long-name rules.
#include "support/form_fixture.h"
#include "voucher/definition_check.h"
#include "voucher/definition_parts.h"

#include <QTableView>

using namespace wexo;
using namespace wexo::parts;

namespace {

FormDefinition smallForm()
{
    FormDefinition d;
    d.name = QStringLiteral("small");
    d.caption = d.entryTabCaption = QStringLiteral("小凭证");
    d.settingsTabCaption = QStringLiteral("小凭证设置");
    d.controls = {
        control("DataGrid1", ControlKind::Grid, 0, 0),
        control("DataGrid2", ControlKind::Grid, 6000, 0),
        control("Text8", ControlKind::Box, 0, 2000),
        control("Text21", ControlKind::Box, 0, 2400),
        control("Text25", ControlKind::Box, 0, 2800),
        button("Command9", QStringLiteral("打印(&P)"), 0, 3200),
        button("Command11", QStringLiteral("打印(不打印日期)"), 1500, 3200),
    };
    addHiddenBoxes(d, {"Text43", "Text7", "Text32"});
    d.layoutFile.fileName = QStringLiteral("small.ini");
    addOffsetKeys(d.layoutFile, {{1, 71}, {31, 72}});

    d.print.paperWidth = 7500;   // a 40-character name at 8 pt from 1000 prints whole
    d.print.paperHeight = 6000;
    d.print.copies = {{.x = key(1), .y = key(31)}};   // the whole-form offset as stored
    d.print.nameRules = {{.threshold = 3, .split = false, .normalSize = 9, .smallSize = 8}};
    addPrintRows(d.print, {{.box = "Text21", .x = 1000.5, .y = 3036.9},
                           {.box = "Text25", .x = 1000, .y = 2000, .nameRule = 0}});
    d.printButtons = {{QStringLiteral("Command9"), {}},
                      {QStringLiteral("Command11"), {}, true, {{.threshold = 3, .split = false, .smallSize = 7}}}};
    d.history.voucherType = QStringLiteral("小凭证");
    d.history.undated = true;

    d.amount.capitalsBox.clear();
    d.date.picker.clear();
    d.date.confirmButton.clear();
    d.date.focusAfter.clear();
    d.search = {.nameButton = {}, .initialsButton = {}, .resetButton = {}};
    d.pickLists = {.customerButton = {}, .purposeButton = {}, .purposeBox = {}};
    d.parties = {{QStringLiteral("Text32"), PartySide::Own, QStringLiteral("gsmc"), QStringLiteral("own")}};
    d.steps = {{FormEvent::OwnPick, {}}, {FormEvent::OwnSecondPick, {step::fill(QStringLiteral("own"))}}};
    return d;
}

struct Small : test::FormFixture {
    explicit Small(const QByteArray& ini = QByteArray())
        : FormFixture(smallForm(), ini, {{"华兴", "1", "工行"}}, {{"本公司甲", "1001", "中行"}, {"本公司乙", "1002", "交行"}})
    {
    }
};

} // namespace

class TestCreditMechanisms : public QObject {
    Q_OBJECT
private slots:
    void smallFormIsSound() { QCOMPARE(CheckDefinition(smallForm()), QStringList()); }

    // A base of 3036.9 twips and a whole-form offset of 0.4 twips print as they are; the print
    // without date sizes the long name by its own rule.
    void fractionsAndButtonRules_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("size");
        QTest::newRow("short") << "Command9" << "ABC" << 9.0;
        QTest::newRow("long") << "Command9" << "ABCD" << 8.0;
        QTest::newRow("short, own rule") << "Command11" << "ABC" << 9.0;
        QTest::newRow("long, own rule") << "Command11" << "ABCD" << 7.0;
    }
    void fractionsAndButtonRules()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(double, size);
        Small s("[MyApp]\ntext1=-0.5\ntext31=0.4\n");
        s.type("Text8", "5");
        s.type("Text21", "密");
        s.type("Text25", name);
        s.click(button);
        QCOMPARE(s.env.messages.shown.size(), 0);
        const std::vector<PrintOp> texts = s.lastJob().texts();
        QCOMPARE(int(texts.size()), 2);
        QVERIFY2(std::abs(texts[0].x - 1000) < 0.01 && std::abs(texts[0].y - 3037.3) < 0.01,
                 qPrintable(QStringLiteral("%1,%2").arg(texts[0].x).arg(texts[0].y)));
        QCOMPARE(texts[1].text, name);
        QCOMPARE(texts[1].fontSize, size);
    }

    // Enter on an own-account row is a second pick, as a double click is.
    void enterOnOwnRow()
    {
        Small s;
        auto* grid = s.form->findChild<QTableView*>("DataGrid2");
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QCOMPARE(s.text("Text32"), QString());   // a plain row pick fills nothing here
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(s.text("Text32"), QStringLiteral("本公司乙"));
    }

    // A button's long-name rules stand in for the layout's one by one.
    void buttonRulesAreChecked()
    {
        FormDefinition d = smallForm();
        d.printButtons.back().nameRules.push_back({.decidingBox = QStringLiteral("Text99")});
        QCOMPARE(CheckDefinition(d), (QStringList{"small: the print button Command11 gives 2 long-name rules for the print's 1",
                                                  "small: a long-name rule of Command11 names Text99, which does not exist"}));
    }
};

WEXO_TEST_MAIN(TestCreditMechanisms)
#include "test_credit_mechanisms.moc"

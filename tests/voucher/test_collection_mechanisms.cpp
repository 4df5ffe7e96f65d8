// The search's own steps and focus by kind of search: an initials search that finds customers
// runs its own steps (unless given, those of any search that finds), and "No" to the name
// search's not-found question may move the focus elsewhere than "No" to the initials search's.
#include "support/form_fixture.h"
#include "voucher/definition_parts.h"

using namespace wexo;
using namespace wexo::parts;

namespace {

// Builds the one form both tests use; the flag changes nothing but the step list at the end, so a
// difference between the two variants can only come from there.
FormDefinition searchForm(bool ownInitialsSteps)
{
    FormDefinition d;
    d.name = QStringLiteral("finder");
    d.caption = d.entryTabCaption = QStringLiteral("查找");
    d.settingsTabCaption = QStringLiteral("查找设置");
    d.controls = {control("Text43", ControlKind::Box, 0, 0),
                  button("Command5", QStringLiteral("查找(&F)"), 1300, 0),
                  button("Command8", QStringLiteral("简称查找(&J)"), 2500, 0),
                  button("Command7", QStringLiteral("退出(&X)"), 3700, 0),
                  control("Text39", ControlKind::Box, 5000, 0),
                  control("DataGrid1", ControlKind::Grid, 0, 500),
                  control("DataGrid2", ControlKind::Grid, 6000, 500),
                  control("Text25", ControlKind::ReadOnlyBox, 0, 2200)};
    addHiddenBoxes(d, {"Text7"});
    d.layoutFile.fileName = QStringLiteral("finder.ini");
    // This form has no control for the capitals, amount and date parts, so their names are emptied
    // here, as are those of the reset button and the pick lists further down.
    d.amount.capitalsBox.clear();
    d.amount.amountBox.clear();
    d.history.amountBox.clear();
    d.date.picker.clear();
    d.date.confirmButton.clear();
    d.date.focusAfter.clear();
    d.search.initialsButton = QStringLiteral("Command8");
    d.search.resetButton.clear();
    // The found targets differ by kind (Text43 by name, Text39 by initials) and so do the "No"
    // targets (Text43 by name, Command7 otherwise), so a mix-up of the two kinds shows in the
    // focus.
    d.search.focusAfterFound = QStringLiteral("Text43");
    d.search.focusAfterInitialsFound = QStringLiteral("Text39");
    d.search.focusAfterNo = QStringLiteral("Command7");
    d.search.focusAfterNameNo = QStringLiteral("Text43");
    d.pickLists.customerButton.clear();
    d.pickLists.purposeButton.clear();
    d.pickLists.purposeBox.clear();
    d.parties = {{QStringLiteral("Text25"), PartySide::Customer, QStringLiteral("gsmc")}};
    // An empty list and a missing entry differ: SearchHit with {} makes a name search fill
    // nothing, while leaving InitialsSearchHit out makes an initials search run the SearchHit
    // steps.
    if (ownInitialsSteps)
        d.steps = {{FormEvent::SearchHit, {}}, {FormEvent::InitialsSearchHit, {step::fill()}}};
    else
        d.steps = {{FormEvent::SearchHit, {step::fill()}}};
    return d;
}

// The sixth value of a customer row holds its initials. The customer searched for is the second
// row, so filling in the first one by mistake would fail the test.
struct Finder : test::FormFixture {
    explicit Finder(bool ownInitialsSteps)
        : FormFixture(searchForm(ownInitialsSteps), QByteArray(),
                      {{"岑沃软件有限公司", "1", "甲行", "", "", "CWRJYXGS"}, {"北京测试科技有限公司", "2", "乙行", "", "", "BJCS"}},
                      {{"本公司", "9", "丙行", "", ""}})
    {
    }
};

} // namespace

// A Q_OBJECT class in a .cpp needs the .moc include at the end of the file; without it the
// meta-object code is missing and the test does not link.
class TestCollectionMechanisms : public QObject {
    Q_OBJECT
private slots:
    void searchStepsByKind_data()
    {
        QTest::addColumn<bool>("ownInitialsSteps");
        QTest::addColumn<bool>("initials");
        QTest::addColumn<QString>("payee");   // after a search that finds 北京测试科技有限公司
        QTest::addColumn<QString>("focus");
        // The payee stays empty because the form lists no Load step either, so nothing has filled
        // Text25 before the search.
        QTest::newRow("name search fills nothing") << true << false << "" << "Text43";
        QTest::newRow("initials search fills") << true << true << "北京测试科技有限公司" << "Text39";
        QTest::newRow("initials search as any search") << false << true << "北京测试科技有限公司" << "Text39";
        QTest::newRow("name search as any search") << false << false << "北京测试科技有限公司" << "Text43";
    }
    void searchStepsByKind()
    {
        QFETCH(bool, ownInitialsSteps);
        QFETCH(bool, initials);
        QFETCH(QString, payee);
        QFETCH(QString, focus);
        Finder f(ownInitialsSteps);
        // "bjcs" is typed in lower case against the stored "BJCS", so the initials search must
        // match regardless of case.
        f.type("Text43", initials ? "bjcs" : "北京");
        f.click(initials ? "Command8" : "Command5");
        QCOMPARE(f.text("Text25"), payee);
        QCOMPARE(f.focused(), focus);
    }

    // "No" to the not-found question: every customer listed, the first filled in, the focus
    // where that kind of search sends it.
    void notFoundFocusByKind()
    {
        for (const bool initials : {false, true}) {
            // A new form each pass keeps focus and messages of the first search out of the second.
            // With true, the SearchHit steps are empty, so the payee expected after a name search
            // cannot come from them.
            Finder f(true);
            // The answer is set before the click, since the question comes up while the click is
            // handled.
            f.env.messages.answer(MsgResult::No);
            f.type("Text43", "zzz");
            f.click(initials ? "Command8" : "Command5");
            QCOMPARE(f.env.messages.last().text, QStringLiteral("没有查询到客户，是否重新查询？"));
            QCOMPARE(f.text("Text25"), QStringLiteral("岑沃软件有限公司"));
            QCOMPARE(f.focused(), initials ? QStringLiteral("Command7") : QStringLiteral("Text43"));
        }
    }
};

WEXO_TEST_MAIN(TestCollectionMechanisms)
#include "test_collection_mechanisms.moc"

// What the wire-transfer forms added to the framework, on a small made-up definition.
#include "support/test_env.h"
#include "voucher/definition_check.h"

using namespace wexo;

class TestWireMechanisms : public QObject {
    Q_OBJECT
private slots:
    // A key left out of the save order counts as saved when an option's own button writes it;
    // otherwise the definition check names it.
    void keySavedByItsOwnButton()
    {
        FormDefinition d;
        d.name = QStringLiteral("small");
        d.controls = {{QStringLiteral("Command9"), ControlKind::Button, QStringLiteral("记注此设置")}};
        d.layoutFile.fileName = QStringLiteral("small.ini");
        d.layoutFile.keys = {{QStringLiteral("text1"), LayoutKeyKind::Offset, QStringLiteral("Text71")},
                             {QStringLiteral("text119"), LayoutKeyKind::Option, {}}};
        d.layoutFile.saveOrder = {QStringLiteral("text1")};
        d.settingsRows = {{QStringLiteral("整体"), QStringLiteral("text1"), {}, 0, 1200, 0, 600}};
        PrintOptionDef places;
        places.key = QStringLiteral("text119");
        places.buttons = {QStringLiteral("Option1"), QStringLiteral("Option2")};
        d.options = {places};
        const QString neverSaved = QStringLiteral("the layout key text119 is never saved");
        QVERIFY(CheckDefinition(d).join('\n').contains(neverSaved));
        d.options.front().writeNowButton = QStringLiteral("Command9");
        QVERIFY(!CheckDefinition(d).join('\n').contains(neverSaved));
    }
};

WEXO_TEST_MAIN(TestWireMechanisms)
#include "test_wire_mechanisms.moc"

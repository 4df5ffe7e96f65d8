// What the wire-transfer forms added to the framework, on a small made-up definition.
#include "support/test_env.h"
#include "voucher/definition_check.h"
#include "voucher/voucher_form.h"

#include <QTableView>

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

    // The own-account grid shows the headings the definition gives, "本司名称" unless told.
    void ownAccountHeadings()
    {
        test::TestEnv env;
        FormDefinition d;
        d.name = QStringLiteral("small");
        d.controls = {{QStringLiteral("DataGrid1"), ControlKind::Grid}, {QStringLiteral("DataGrid2"), ControlKind::Grid}};
        auto headings = [](const VoucherForm& form) {
            const QAbstractItemModel* m = form.findChild<QTableView*>(QStringLiteral("DataGrid2"))->model();
            QStringList shown;
            for (int c = 0; c < 3; ++c)
                shown << m->headerData(c, Qt::Horizontal).toString();
            return shown;
        };
        QCOMPARE(headings(VoucherForm(d)), QStringList({"本司名称", "账号", "开户行"}));
        d.lists.ownHeadings = {QStringLiteral("客户名称"), QStringLiteral("账号"), QStringLiteral("开户行")};
        QCOMPARE(headings(VoucherForm(d)), QStringList({"客户名称", "账号", "开户行"}));
    }
};

WEXO_TEST_MAIN(TestWireMechanisms)
#include "test_wire_mechanisms.moc"

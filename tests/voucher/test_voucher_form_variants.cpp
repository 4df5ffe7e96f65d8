// The machinery's variants that the cheque forms do not use, on a small made-up form: the
// edit modes of the wire-transfer style forms, option buttons that store at once and a button
// that writes one key at once, an exit that hides.
#include "platform/ini_file.h"
#include "support/test_env.h"
#include "voucher/voucher_form.h"

#include <QLineEdit>
#include <QPushButton>

using namespace wexo;

namespace {

FormDefinition smallForm(const QString& cancel, const QString& settingsExit, bool editDisablesExit)
{
    FormDefinition d;
    d.name = QStringLiteral("small");
    d.caption = d.entryTabCaption = QStringLiteral("小凭证");
    d.settingsTabCaption = QStringLiteral("小凭证设置");
    auto button = [](const char* name, FormTab tab) {
        return ControlDef{QString::fromLatin1(name), ControlKind::Button, QString::fromLatin1(name), 0, 0, 0, 0, tab};
    };
    d.controls = {{QStringLiteral("Text43"), ControlKind::Box},
                  {QStringLiteral("Text8"), ControlKind::Box},
                  {QStringLiteral("Text30"), ControlKind::ReadOnlyBox},
                  {QStringLiteral("Text31"), ControlKind::HiddenBox, QStringLiteral("汇款人")},
                  button("Command7", FormTab::Entry),
                  button("Command10", FormTab::Settings),
                  button("Command8", FormTab::Settings),
                  button("Command22", FormTab::Entry)};
    if (!cancel.isEmpty())
        d.controls.push_back(button(qPrintable(cancel), FormTab::Settings));
    if (!settingsExit.isEmpty())
        d.controls.push_back(button(qPrintable(settingsExit), FormTab::Settings));
    d.layoutFile.fileName = QStringLiteral("small.ini");
    d.layoutFile.keys = {{QStringLiteral("text1"), LayoutKeyKind::Offset, QStringLiteral("Text71")},
                         {QStringLiteral("text57"), LayoutKeyKind::Option, {}}};
    d.settingsRows = {{QStringLiteral("整体"), QStringLiteral("text1"), {}, 0, 1200, 0, 600}};
    PrintOptionDef remitter;
    remitter.key = QStringLiteral("text57");
    remitter.buttons = {QStringLiteral("Command20"), QStringLiteral("Command21"), QStringLiteral("打印汇款人信息"),
                        QStringLiteral("不打印汇款人信息"), 0, 1500, 3000, FormTab::Entry, true};
    remitter.fills = {{QStringLiteral("Text30"), QStringLiteral("Text31")}};
    remitter.noClears = {{QStringLiteral("Text30"), QString()}};
    remitter.writeNowButton = QStringLiteral("Command22");
    d.options = {remitter};
    d.editMode = {QStringLiteral("Command10"), QStringLiteral("Command8"), cancel, settingsExit, editDisablesExit};
    d.exit.buttons = {QStringLiteral("Command7")};
    if (!settingsExit.isEmpty())
        d.exit.buttons << settingsExit;
    return d;
}

} // namespace

class TestVoucherFormVariants : public QObject {
    Q_OBJECT
private slots:
    // tydhpz/czzfpz: edit disables the settings exit, save and cancel enable it; tspz: edit
    // leaves it; whhkpz: no cancel and no settings exit.
    void editModes_data()
    {
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("settingsExit");
        QTest::addColumn<bool>("disables");
        QTest::newRow("wire transfer") << "Command11" << "Command12" << true;
        QTest::newRow("collection") << "Command11" << "Command12" << false;
        QTest::newRow("foreign exchange") << "" << "" << false;
    }
    void editModes()
    {
        QFETCH(QString, cancel);
        QFETCH(QString, settingsExit);
        QFETCH(bool, disables);
        test::TestEnv env;
        VoucherForm form(smallForm(cancel, settingsExit, disables));
        form.show();
        QLineEdit* box = form.box("Text71");
        QVERIFY(!box->isEnabled());
        form.button("Command10")->click();
        QVERIFY(box->isEnabled());
        if (!settingsExit.isEmpty())
            QCOMPARE(form.button(settingsExit)->isEnabled(), !disables);
        box->setText("2");
        if (!cancel.isEmpty()) {
            form.button(cancel)->click();   // leaves without saving, keeps what was typed
            QVERIFY(!box->isEnabled());
            QCOMPARE(box->text(), QStringLiteral("2"));
            QVERIFY(form.button(settingsExit)->isEnabled());
            QVERIFY(!QFile::exists(env.file("small.ini")));
            form.button("Command10")->click();
        }
        form.button("Command8")->click();
        QVERIFY(!box->isEnabled());
        if (!settingsExit.isEmpty())
            QVERIFY(form.button(settingsExit)->isEnabled());
        QCOMPARE(readIniValue(env.file("small.ini"), "MyApp", "text1"), QStringLiteral("114"));
    }

    // Without pending values the option buttons store at once; a button of its own writes
    // the key into the file at once, leaving the other keys to the save.
    void immediateOption()
    {
        test::TestEnv env;
        VoucherForm form(smallForm({}, {}, false));
        form.show();
        form.button("Command20")->click();
        QCOMPARE(form.text("Text30"), QStringLiteral("汇款人"));
        QVERIFY(form.layoutValues().optionOn("text57"));
        form.button("Command22")->click();
        IniDocument ini;
        QVERIFY(ini.load(env.file("small.ini")));
        QCOMPARE(ini.value("MyApp", "text57").value_or(QString()), QStringLiteral("1"));
        QVERIFY(!ini.value("MyApp", "text1"));
        form.button("Command21")->click();
        QCOMPARE(form.text("Text30"), QString());
        QVERIFY(!form.layoutValues().optionOn("text57"));
    }

    // A form whose exit hides keeps what was typed and runs its activation when shown again.
    void exitHides()
    {
        test::TestEnv env;
        FormDefinition d = smallForm({}, {}, false);
        d.exit.hides = true;
        VoucherForm form(d);
        form.show();
        form.box("Text8")->setText("12.5");
        form.box("Text71")->setEnabled(true);
        form.button("Command7")->click();
        QVERIFY(form.isHidden());
        form.show();
        QCOMPARE(form.text("Text8"), QStringLiteral("12.5"));
        QVERIFY(!form.box("Text71")->isEnabled());
    }
};

WEXO_TEST_MAIN(TestVoucherFormVariants)
#include "test_voucher_form_variants.moc"

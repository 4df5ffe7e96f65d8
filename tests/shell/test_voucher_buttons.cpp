// The main window's voucher buttons and the voucher forms the program builds are two lists: every
// voucher button must open a built form, and every built form must have its button.
#include "platform/window_registry.h"
#include "shell/main_window.h"
#include "shell/navigation.h"
#include "shell/shell_windows.h"
#include "shell_test_support.h"
#include "voucher/voucher_form.h"
#include "vouchers/vouchers.h"

#include <QPushButton>
#include <QSet>

using namespace wexo;

class TestVoucherButtons : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        WindowRegistry::instance().unloadAll();
        WindowRegistry::instance().clearRegistrations();
    }

    void everyVoucherButtonOpensItsForm()
    {
        test::TestEnv env;
        registerShellWindows();
        registerVoucherForms();
        MainWindow w;
        w.show();
        // The buttons of the voucher group and the windows they open, as the main window shows
        // them; 普通打印设置 is the one that is not a voucher.
        const QList<std::pair<int, QString>> expected = {
            {4, "jkddy"},    {5, "whhkpz"},  {8, "nhjsywsqs"}, {9, "djwexo"},   {10, "zpdy"},   {11, "jhdhpz"},
            {12, "jzddy"},   {13, "tydhpz"}, {15, "tyywsqs"},  {21, "jzdgs2"},  {22, "xjjkd"},  {26, "zpdy2"},
            {27, "jzdgs3"},  {28, "tspz"},   {29, "djpz02"},   {30, "dhpz02"},  {31, "jkpz"},   {32, "hkpz"},
            {33, "lxpz"},    {34, "xjjkdgs2"}, {36, "jzdgs4"}, {37, "dhpz03"},  {38, "jzdgs5"}, {39, "sksj"},
            {40, "czzfpz"}};
        QSet<QString> opened;
        for (const auto& [number, name] : expected) {
            const CommandButtonDef& b = commandButtons()[number - 1];
            QCOMPARE(b.number, number);
            QCOMPARE(b.command.target, name);
            w.button(number)->click();
            auto* form = qobject_cast<VoucherForm*>(WindowRegistry::instance().loaded(name));
            QVERIFY2(form && form->isVisible(), qPrintable(name));
            form->close();
            opened.insert(name);
        }
        QVERIFY(env.messages.shown.isEmpty());

        // No built form without its button, and no voucher button left out above.
        for (const VoucherFormEntry& f : voucherForms())
            QVERIFY2(opened.contains(QString::fromLatin1(f.windowName)), f.windowName);
        QCOMPARE(qsizetype(voucherForms().size()), opened.size());
        for (const CommandButtonDef& b : commandButtons())
            if (b.command.kind == ShellCommand::Kind::OpenWindow && b.command.target != QLatin1String("dyjsz")
                && b.group == QStringLiteral("凭证打印"))
                QVERIFY2(opened.contains(b.command.target), qPrintable(b.command.target));
    }
};

QTEST_MAIN(TestVoucherButtons)
#include "test_voucher_buttons.moc"

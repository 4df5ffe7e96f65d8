// The main window's voucher buttons and the voucher forms the program builds are two lists: every
// voucher button, with its caption, must open a built form, and every built form must have its
// button.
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
        // The buttons of the voucher group, their captions and the windows they open, as the
        // main window shows them; 普通打印设置 is the one that is not a voucher.
        const struct {
            int number;
            const char* caption;
            const char* name;
        } expected[] = {
            {4, "交款单", "jkddy"},           {5, "外汇划款凭证", "whhkpz"},     {8, "农行申请书", "nhjsywsqs"},
            {9, "贷记(一)", "djwexo"},        {10, "支票(一)", "zpdy"},          {11, "建行电汇", "jhdhpz"},
            {12, "进账单(一)", "jzddy"},      {13, "电汇(一)", "tydhpz"},        {15, "通用业务申请书", "tyywsqs"},
            {21, "进帐单(二)", "jzdgs2"},     {22, "现金交款(一)", "xjjkd"},     {26, "支票(二)", "zpdy2"},
            {27, "进账单(三)", "jzdgs3"},     {28, "托收凭证", "tspz"},          {29, "贷记(二)", "djpz02"},
            {30, "电汇(二)", "dhpz02"},       {31, "借款凭证", "jkpz"},          {32, "还款凭证", "hkpz"},
            {33, "利息凭证", "lxpz"},         {34, "现金缴款单(二)", "xjjkdgs2"}, {36, "进账单(四)", "jzdgs4"},
            {37, "电汇(三)", "dhpz03"},       {38, "进帐单(五)", "jzdgs5"},      {39, "收款收据", "sksj"},
            {40, "财政支付凭证", "czzfpz"}};
        QSet<QString> opened;
        for (const auto& e : expected) {
            const QString name = QString::fromLatin1(e.name);
            const CommandButtonDef& b = commandButtons()[e.number - 1];
            QCOMPARE(b.number, e.number);
            QCOMPARE(b.command.target, name);
            QCOMPARE(w.button(e.number)->text(), QString::fromUtf8(e.caption));
            w.button(e.number)->click();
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

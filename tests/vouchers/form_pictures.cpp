// Every registered voucher form filled in for its first print button, to look at by eye: each
// tab as a picture and the printed page as the PDF printer writes it, into the folder given.
//   <build>/tests/vouchers/form_pictures <folder> [window name ...]
// With FORM_PICTURES_PARTIES=<n> every party's name, account and bank holds n characters
// (Chinese names and banks, digits for accounts) and the province and city are filled, as a
// customer picked from the list fills them.
#include "platform/print.h"
#include "support/form_fixture.h"
#include "vouchers/vouchers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>

using namespace wexo;

int main(int argc, char** argv)
{
    test::prepareEnvironment();
    prepareChineseLocale();
    QApplication app(argc, argv);
    useChineseLocale();
    installFontSubstitutions();
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: form_pictures <folder> [window name ...]\n");
        return 2;
    }
    const QDir out(args[0]);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(args[0]));
        return 1;
    }
    const QStringList only = args.mid(1);
    int failures = 0;
    for (const VoucherFormEntry& entry : voucherForms()) {
        const QString name = QString::fromLatin1(entry.windowName);
        if (!only.isEmpty() && !only.contains(name))
            continue;
        test::TestEnv env;
        Printers::instance().setCurrent(env.pdf->deviceName());
        VoucherForm form(entry.definition());
        form.show();
        const FormDefinition& d = form.definition();
        if (d.printButtons.empty())
            continue;
        const PrintButtonDef& button = d.printButtons.front();
        test::fillForPrint(form, button);
        form.setText(d.amount.amountBox, QStringLiteral("1234.56"));
        if (const int n = qEnvironmentVariableIntValue("FORM_PICTURES_PARTIES"); n > 0)
            test::fillParties(form, n);
        QTabWidget* tabs = form.tabs();
        for (int t = 0; t < (tabs ? tabs->count() : 1); ++t) {
            if (tabs)
                tabs->setCurrentIndex(t);
            form.grab().save(out.filePath(QStringLiteral("%1-%2.png").arg(name).arg(t)));
        }
        if (tabs)
            tabs->setCurrentIndex(0);
        if (auto* print = qobject_cast<QPushButton*>(form.widget(button.button)))
            print->click();
        const QString pdf = form.lastPrintedFile();
        const QString target = out.filePath(name + QStringLiteral(".pdf"));
        QFile::remove(target);
        if (pdf.isEmpty() || !QFile::copy(pdf, target)) {
            std::fprintf(stderr, "%s: no page printed%s\n", qPrintable(name),
                         env.messages.shown.isEmpty() ? "" : qPrintable(": " + env.messages.shown.back().text));
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

#pragma once
// One fixture for voucher form tests: a program folder with customers and own accounts, an
// optional layout file, one open form, and the user's actions by control name.
#include "support/test_env.h"
#include "voucher/voucher_form.h"

#include <QLineEdit>
#include <QStringList>
#include <memory>

class QTableView;

namespace wexo::test {

// A customer row: name, account, bank, province, city, initials.
using CustomerRow = QStringList;
// An own-account row: name, account, bank, hp, hc.
using OwnAccountRow = QStringList;

struct FormFixture {
    // Writes `ini` into the definition's layout file when it is not empty, adds the rows, then
    // opens and shows the form.
    FormFixture(FormDefinition definition, const QByteArray& ini, const std::vector<CustomerRow>& customers,
                const std::vector<OwnAccountRow>& ownAccounts);
    virtual ~FormFixture();

    QLineEdit* box(const QString& name) const { return form->box(name); }
    QString text(const QString& name) const { return form->text(name); }
    void click(const QString& name) const;
    void type(const QString& name, const QString& value) const { box(name)->setText(value); }
    QString focused() const;
    int historyRows() { return env.scalar("SELECT COUNT(*) FROM dyb").toInt(); }
    // A row pick in a grid, as a click on the row makes it.
    void pick(const QString& grid, int row) const;
    void option(const QString& name) const;   // an option button
    void setDate(const QDate& d, const QString& picker = QStringLiteral("DTPicker1")) const;
    const PrintJob& lastJob() const { return env.printer->jobs.back(); }

    // Presses a filled-in form's print button twice: the first print is refused with a message
    // containing `refusal` (nothing recorded or sent) or, with an empty `refusal`, records and
    // prints; the second, with the printer failing, keeps its record and says so in a message
    // containing `failureMention`.
    void checkRefusalAndFailedPrinter(const QString& printButton, const QString& refusal, const QString& failureMention);

    TestEnv env;
    std::unique_ptr<VoucherForm> form;
};

// Fills a form so that the checks of one of its print buttons pass: the date typed or
// confirmed, every box a check asks for given a text, the amount 100.
void fillForPrint(VoucherForm& form, const PrintButtonDef& button);

} // namespace wexo::test

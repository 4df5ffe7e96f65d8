#pragma once
// One fixture for voucher form tests: a program folder with customers and own accounts, an
// optional layout file, one open form, and the user's actions by control name.
#include "support/test_env.h"
#include "voucher/voucher_form.h"

#include <QDate>
#include <QHash>
#include <QLineEdit>
#include <QPointF>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class QTableView;

namespace wexo::test {

// A customer row: name, account, bank, province, city, initials.
using CustomerRow = QStringList;
// An own-account row: name, account, bank, hp, hc.
using OwnAccountRow = QStringList;

// What a test puts into a form before it presses a print button. By default the date is
// confirmed (the picker's date, or today's typed into the typed date boxes first), every box a
// check of that button asks for gets "1" and the amount 100, so that the print goes through.
// A test that needs a particular text in a box says so in `boxes`: each listed box gets its
// text last, in order (an empty text leaves the box empty, so that its check stops the print).
struct Fill {
    std::vector<std::pair<QString, QString>> boxes = {};
    QDate date = QDate();        // set in the date picker, or typed into the typed date boxes, first
    QStringList typedDate = {};  // year, month and day as typed into the typed date boxes, in place of `date`
    bool confirmDate = true;     // false: the date is left unconfirmed
    bool checkedBoxes = true;    // false: neither the checked boxes nor the amount get a text of their own
};

// Fills a form as `fill` says for one of its print buttons.
void fillForPrint(VoucherForm& form, const PrintButtonDef& button, const Fill& fill = {});
// The same for the print button of this name; without a name, the form's first print button.
void fillForPrint(VoucherForm& form, const Fill& fill = {}, const QString& button = QString());
// Gives every party of the form (its parties' boxes and the payer's and payee's history boxes) a
// name, account and bank of n characters (Chinese names and banks, digits for accounts) and fills
// the province and city, as a customer picked from the list fills them.
void fillParties(VoucherForm& form, int n);

// A table of page positions written "Text33:4166,525 Text34:5241,525 ...": each box with its
// position in twips, in the table's order.
struct Spot {
    QString box;
    QPointF at;
};
std::vector<Spot> spots(const QString& table);

// Short texts that tell the boxes of a print apart, so that the page says which box went
// where: one letter a box, handed out in the order the boxes are given (a box given again keeps
// its letter). A box's own name would not do: "Text18" is wider than a digit box's room and
// prints smaller or is refused, where one letter fits any box at its own size.
class BoxTags {
public:
    explicit BoxTags(const QStringList& boxes);
    explicit BoxTags(const std::vector<Spot>& spots);   // the boxes of a table of positions
    // The letter of a box given to the constructor.
    QString of(const QString& box) const;
    // The box a printed text tags, or the text as it is where it tags none (a date, the capitals).
    QString boxOf(const QString& printed) const;

private:
    QHash<QString, QString> tags_;
    QHash<QString, QString> boxes_;
};

// Where a millimetre box stands on the settings tab, as the user reads it: the caption
// nearest left of it on its row, and the column heading ("左右" or "上下") nearest it.
QString settingsRowOf(VoucherForm& form, QWidget* box);
QString settingsColumnOf(VoucherForm& form, QWidget* box);

// The two customers and the two own accounts most form tests start with (each with its
// province and city; the customers with their initials).
extern const std::vector<CustomerRow> TwoCustomers;
extern const std::vector<OwnAccountRow> TwoOwnAccounts;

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
    // The row-th history record, oldest first: dyrq, fkrq, pzlx, pzhm, fkje, fkyt, fkrmc, fkrzhh,
    // fkrkhh, skrmc, skrzhh, skrkhh, sheng, shi; empty when there is no such record.
    QStringList record(int row = 0);
    // A row pick in a grid, as a click on the row makes it.
    void pick(const QString& grid, int row) const;
    void option(const QString& name) const;   // an option button
    void setDate(const QDate& d, const QString& picker = QStringLiteral("DTPicker1")) const;
    // The last job the printer took; an empty job when it took none, so that a test expecting a
    // print fails on what it compares instead of crashing.
    const PrintJob& lastJob() const;
    // fillForPrint for the print button of this name (without a name, the form's first).
    void fill(const Fill& f = {}, const QString& printButton = QString()) const { fillForPrint(*form, f, printButton); }

    // Presses a filled-in form's print button twice: the first print is refused with a message
    // containing `refusal` (nothing recorded or sent) or, with an empty `refusal`, records and
    // prints; the second, with the printer failing, keeps its record and says so in a message
    // containing `failureMention`.
    void checkRefusalAndFailedPrinter(const QString& printButton, const QString& refusal, const QString& failureMention);

    TestEnv env;
    std::unique_ptr<VoucherForm> form;
};

} // namespace wexo::test

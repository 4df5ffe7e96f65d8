#pragma once
#include "voucher/form_definition.h"
#include "voucher/history_record.h"

#include <QHash>
#include <QString>
#include <optional>

namespace wexo {

class VoucherForm;

// The print of a voucher form: the checks in order (the amount read once, its capitals, the
// dates), the printer's own check, every position worked out, the history record, then the
// page. Held by the form, whose boxes it reads as they stand when a print button is pressed:
// the text of every box, the confirmed date and the layout values are taken then, and the
// checks, the positions and the record read only those. While the print waits for the printer
// the program's event loop runs; a box changed meanwhile changes neither the page nor its
// record, so the two always agree.
class VoucherPrint {
public:
    explicit VoucherPrint(VoucherForm& form);

    // Runs the print of one of the definition's print buttons; true when a page was sent.
    bool print(const PrintButtonDef& button);
    // The user's name for a print field in messages: its settings row's caption (empty: none).
    QString fieldCaption(const PrintFieldDef& field) const;
    // The file of the last page sent to the PDF printer.
    const QString& lastPrintedFile() const { return lastPrintedFile_; }

private:
    // What the print reads of the form, taken at the press.
    struct Taken {
        QHash<QString, QString> boxes;   // every box of the form by its name
        NumericDate confirmedDate;
        LayoutValues values;
    };
    void takeForm();
    // A box's text as taken at the press (empty for a name that is no box).
    QString text(const QString& box) const;
    // Shows a refusal with the print's title and puts the focus on the box to mend.
    void refuse(const QString& message, const QString& focusOn) const;
    // Shows why the voucher was neither printed nor recorded (a refusal before the record).
    void notPrinted(const QString& message) const;
    bool runChecks(const PrintButtonDef& button, const Amount& amount) const;
    bool capitalsAgree(const Amount& amount) const;
    NumericDate dateIn(const QStringList& boxes) const;
    NumericDate dateInBoxes() const;   // the numeric date boxes as taken
    LayoutValues printValues() const;   // the layout values, with the millimetre boxes as taken
    HistoryRecord historyRecord(const PrintButtonDef& button) const;

    VoucherForm& form_;
    const FormDefinition& def_;
    QString lastPrintedFile_;
    std::optional<Taken> taken_;   // set for the length of a print
};

} // namespace wexo

#pragma once
#include "voucher/capital_date.h"

#include <QSqlDatabase>
#include <QString>

namespace wexo {

// One printed voucher as the history table dyb keeps it. The print date is the day of
// printing (wexo::clock().today()); every other value is the form's box text as it stands.
// The payment password is printed only and never recorded: there is deliberately no field
// for it here.
struct HistoryRecord {
    // Voucher date as the numeric date boxes hold it ("2009", "3", "7"). Ignored when
    // undated is set.
    NumericDate voucherDate;
    // Print without date, or a form without a date: the day of printing is the voucher date.
    bool undated = false;
    QString voucherType;     // pzlx, the form's voucher type text ("支票")
    QString voucherNumber;   // pzhm
    QString amount;          // fkje, the amount box's text as typed
    QString purpose;         // fkyt
    QString payerName;       // fkrmc
    QString payerAccount;    // fkrzhh
    QString payerBank;       // fkrkhh
    QString payeeName;       // skrmc
    QString payeeAccount;    // skrzhh
    QString payeeBank;       // skrkhh
};

// Appends the record to dyb on the given open connection and commits it at once, before the
// form sends anything to the printer. Columns are filled by position 1 to 12 (dyrq ... skrkhh);
// the row key, sheng and shi are left to the database. Dates are stored as ISO text. A voucher
// date that is not a real calendar date is refused and nothing is stored. Returns false with
// a message for the user in *error when nothing was stored; the form then does not print and
// should query its history list again after a success.
bool WriteHistoryRecord(QSqlDatabase db, const HistoryRecord& record, QString* error = nullptr);

} // namespace wexo

/*
 * Reads the first row of dytj by rowid into a record that is cleared beforehand, so a failed read
 * leaves no old values in it. An empty table still returns true, with rowid unset.
 */
#include "store/print_adjustment_record.h"

#include "store/failure_text.h"

#include <QSqlError>
#include <QSqlQuery>

namespace wexo {

bool readPrintAdjustment(QSqlDatabase db, PrintAdjustmentRecord* record, QString* error)
{
    *record = {};
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT rowid, djpzup, djpzleft FROM dytj ORDER BY rowid LIMIT 1"))) {
        if (error)
            *error = databaseFailureText(q.lastError());
        return false;
    }
    if (q.next()) {
        record->rowid = q.value(0).toLongLong();
        record->horizontal = q.value(1).toString();
        record->vertical = q.value(2).toString();
    }
    return true;
}

} // namespace wexo

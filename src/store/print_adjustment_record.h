#pragma once
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace wexo {

// The print-adjustment record: the first row of dytj. djpzup holds the horizontal offset and
// djpzleft the vertical one, both twips as text. A missing row or an empty value counts as 0.
struct PrintAdjustmentRecord {
    std::optional<qint64> rowid;   // unset: the table has no row
    QString horizontal;
    QString vertical;
};

// Reads the record; false with the database's message when the table cannot be read.
bool readPrintAdjustment(QSqlDatabase db, PrintAdjustmentRecord* record, QString* error = nullptr);

} // namespace wexo

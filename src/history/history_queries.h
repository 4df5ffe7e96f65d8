#pragma once
#include "history/history_columns.h"
#include "store/bound_query.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace wexo {

// What a history list is narrowed to. Empty texts and null dates narrow nothing.
struct HistoryFilter {
    QString payeeContains;   // skrmc contains (letter case ignored)
    QString payeePrefix;     // skrmc begins with
    QString typeContains;    // pzlx contains
    QDate from;              // fkrq on or after this day
    QDate to;                // fkrq on or before this day
};

BoundQuery historyQuery(const QList<HistoryColumn>& columns, const HistoryFilter& filter);

// The report total: the leading numbers of the amounts (fkje, as typed; numericValue()) of the
// records the filter finds, added up exactly, as the program writes numbers (330.5; DecimalSum).
// Empty text and an error when the query fails.
QString reportTotal(const QSqlDatabase& db, const HistoryFilter& filter, QString* error = nullptr);

} // namespace wexo

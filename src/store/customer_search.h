#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace wexo {

// The customer searches "name contains" and "initials contain" (gsmc / gsmczmjc LIKE '%text%',
// letter case ignored for A–Z only, as SQLite's LIKE does) read an index made for substring
// search instead of every row of khb.
//
// The index, khb_search, is a full-text table over every one- and two-character piece of each
// name and of its initials. Triggers on khb keep it current through every add, change, delete
// and import, whoever writes the file; a restored or older file gets it when the program
// accepts the file. A search asks the index for the rows holding every two-character piece of
// the text (the one character of a one-character text), then keeps those rows whose column
// really contains the text, so the rows and their order (the stored order) are exactly those of
// the plain LIKE search. Without the index (a read-only file made by an older version), the
// search reads every row as before.

// Creates the index with its triggers and fills it, when the file lacks it or holds a part of
// it that is not as this version makes it. Runs inside a savepoint: on failure the file is as it
// was. Changes nothing when the index is in place.
bool ensureCustomerSearchIndex(QSqlDatabase db, QString* error = nullptr);

// The same for a database file no window has open (a copy about to be restored). The file keeps
// its journal mode.
bool ensureCustomerSearchIndexInFile(const QString& path, QString* error = nullptr);

// True when the connection's file has the index.
bool hasCustomerSearchIndex(QSqlDatabase db);

// A search of khb for rows whose column (gsmc or gsmczmjc) contains text, as the parts of a
// SELECT over khb: "SELECT <columns> FROM " + from + " WHERE " + where + " ORDER BY " + order,
// where a column is named khb.<name>. The values bind the placeholders in where.
struct CustomerSearch {
    QString from;
    QString where;
    QString order;
    QVariantList values;
    bool indexed = false;   // reads the index (else every row)
};
CustomerSearch customersContaining(QSqlDatabase db, const QString& column, const QString& text);
// The same search without the index (also the fallback should the indexed query fail).
CustomerSearch customersContainingByScan(const QString& column, const QString& text);

// The whole statement: the selected columns (e.g. "khb.rowid AS rowid, khb.gsmc AS gsmc").
inline QString customerSearchSql(const QString& columns, const CustomerSearch& s)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(columns, s.from, s.where, s.order);
}

class RowList;
// Lists in list the rows of khb whose column contains text, with the given selected columns
// (the first khb.rowid). Reads the index, or every row should the indexed query fail.
bool listCustomersContaining(RowList& list, const QString& columns, const QString& column, const QString& text);

} // namespace wexo

#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

struct sqlite3;

namespace wexo {

// The customer searches "name contains" and "initials contain" (gsmc / gsmczmjc LIKE '%text%',
// letter case ignored for A–Z only, as SQLite's LIKE does).
//
// The program keeps, per database file, a copy of every customer's rowid, name and initials in
// memory and finds a text there, then reads the found rows from khb. The copy is made in the
// background (after the main window is shown, or at the first search) by a connection of its
// own, and made again whenever SQLite says the file has changed since (PRAGMA data_version of a
// connection that only watches the file: every write by any other connection, of this program or
// another, changes it), except across a commit known to change no customer (CustomersUnchanged:
// the indexes made in the background); the file is watched a few times a second, so the copy is
// current again soon after a write. Whenever the copy is not current, a search reads every row of khb as
// SQLite's LIKE does. Either way the rows and their order (the stored order) are exactly those of
// the plain LIKE query; the file holds nothing for the searches, and writes pay nothing for them.

// What older versions kept in the file for the searches: the full-text table khb_search, its
// helper table khb_search_pos and triggers on khb named khb_search… (or naming it), which made
// each write of khb dearer and, when the table was damaged, made it fail.
//
// Drops the triggers (cheap: done at start, and by a write of khb that failed, which then tries
// again); true when there was one.
bool dropOldSearchTriggers(QSqlDatabase db);
// Takes all of it out of a database file (the tables of a large file take a few seconds; a
// table that cannot be dropped is left: nothing reads it). True when the file holds no such
// trigger afterwards. Done in the background once the main window is shown
// (completeDatabaseInBackground, database.h).
bool removeOldSearchIndexInFile(const QString& path, QString* error = nullptr);

// A commit that changes no customer (an index made over a table) keeps the copy of the file's
// customers current. Made by the writing connection once it holds the write lock (BEGIN
// IMMEDIATE) and before it writes; written() once it has written, before its COMMIT or
// ROLLBACK; committed() once its commit is done. The copy is kept only when no other connection
// committed in between; else it is made again as after any write.
class CustomersUnchanged {
public:
    explicit CustomersUnchanged(sqlite3* writer);
    ~CustomersUnchanged();
    CustomersUnchanged(const CustomersUnchanged&) = delete;
    CustomersUnchanged& operator=(const CustomersUnchanged&) = delete;
    void written();
    void committed();

private:
    sqlite3* writer_;
    void* file_ = nullptr;
    quint64 watch_ = 0;
    qint64 data_ = -1;
    qint64 ownVersion_ = -1;
};

// Starts making the copy of the file's customers in the background.
void preloadCustomerNames(const QString& path);
// Makes the copy for the connection's file now, unless it is current; true when it is
// (benchmarks and tests).
bool loadCustomerNamesNow(QSqlDatabase db);
// How many searches so far were answered from a copy in memory, how many copies were made so
// far, and the bytes the connection's file's copy takes (tests and benchmarks).
int customerSearchesFromMemory();
int customerCopiesMade();
qint64 customerNamesMemory(QSqlDatabase db);

// A search of khb for rows whose column (gsmc or gsmczmjc) contains text, as the parts of a
// SELECT over khb: "SELECT <columns> FROM " + from + " WHERE " + where + " ORDER BY " + order,
// where a column is named khb.<name>. The values bind the placeholders in from and where, in
// that order.
struct CustomerSearch {
    QString from;
    QString where;
    QString order;
    QVariantList values;
    bool inMemory = false;   // reads the copy in memory when current (else every row)
};
CustomerSearch customersContaining(QSqlDatabase db, const QString& column, const QString& text);
// The same search reading every row (also the fallback should the other fail).
CustomerSearch customersContainingByScan(const QString& column, const QString& text);

// The whole statement: the selected columns (e.g. "khb.rowid AS rowid, khb.gsmc AS gsmc").
inline QString customerSearchSql(const QString& columns, const CustomerSearch& s)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(columns, s.from, s.where, s.order);
}

class RowList;
// Lists in list the rows of khb whose column contains text, with the given selected columns
// (the first khb.rowid).
bool listCustomersContaining(RowList& list, const QString& columns, const QString& column, const QString& text);

} // namespace wexo

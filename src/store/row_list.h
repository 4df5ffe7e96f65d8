#pragma once
#include "store/bound_query.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace wexo {

// A query made for the connection it is to run on: the statements to try, the first choice
// first. A customer search reads the copy of the names in memory when the connection's file has
// it ready, else every row; made again for a new connection (a restore), the list shows the
// same search on the new file.
using ListQueryMaker = std::function<QList<BoundQuery>(const QSqlDatabase&)>;

// A list of records with a current row, which grids show and windows act on: it stands where
// the windows were designed with a data control and a recordset.
//
// The query's first column must be the table's rowid ("SELECT rowid, gsmc, ... FROM khb ...");
// it is not shown, and updates and deletes address the current row by it, so rows with equal
// values are never confused. Rows are fetched in chunks as a grid scrolls, so a large table
// opens at once. User text reaches SQL only as bound values.
//
// A list not yet read to its end keeps its query open, and with it the connection's read of
// the file as it was when the query began: an export and the next rows read the same file as
// the rows shown. SQLite refuses a write on a connection whose read is older than the file's
// last commit (another window's, another program's, an index the background made). Such a
// write lets the lists reading through its connection let go of their reads and is made once
// more (writeLettingReadsGo); a list that let go runs its query again when more rows are
// wanted, passing over the rows it has.
//
// Another copy of the program may change the same file while a list is shown: it may change
// or delete the row, and a new row may then take the freed rowid. So an update or delete
// touches the row only while it still holds every listed column as it was read; when it no
// longer does, nothing is written, the list is read again and the write says Stale.
enum class RowWrite {
    Written,
    Stale,    // the row was changed or deleted elsewhere since it was read; nothing written
    Failed,   // the database refused (error text given)
};

class RowList : public QAbstractTableModel {
    Q_OBJECT
public:
    RowList(QSqlDatabase db, QString table, QObject* parent = nullptr);
    ~RowList() override;

    // Every list reading through db that has not read to its end lets go of its read; true
    // when one did.
    static bool letGoOfReads(const QSqlDatabase& db);

    void setDatabase(QSqlDatabase db)
    {
        db_ = std::move(db);
        tableColumns_.clear();
    }
    QSqlDatabase database() const { return db_; }
    QString table() const { return table_; }

    // Runs a query; the current row becomes the first row (or none).
    bool setQuery(const QString& sql, const QVariantList& values = {}, QString* error = nullptr);
    // Makes the query for the list's connection and runs the first choice that runs, each time
    // the list is queried.
    bool setQuery(ListQueryMaker make, QString* error = nullptr);
    // Runs the last query again (made again by its maker); the current row becomes the first
    // row. A query that fails leaves the list without rows, its columns as they were.
    bool requery(QString* error = nullptr);
    // Lets go of the query and the connection (before the database file is replaced). The
    // rows fetched so far stay; setDatabase() and requery() take up the list again.
    void release();
    QString sql() const { return sql_; }
    QVariantList boundValues() const { return values_; }
    void setHeaders(const QStringList& captions) { headers_ = captions; }

    // Every row of the query (fetches the rest).
    int count();
    bool isEmpty() const { return rows_.empty(); }

    int currentRow() const { return current_; }
    bool hasCurrent() const { return current_ >= 0 && current_ < static_cast<int>(rows_.size()); }
    void setCurrentRow(int row);   // -1: none; a row past the fetched ones fetches on
    void moveFirst() { setCurrentRow(rows_.empty() ? -1 : 0); }
    void moveLast();
    qint64 currentRowId() const;
    int rowOfRowId(qint64 rowid);   // -1 when not listed

    // The current row's value by column name (as selected); NULL reads as "".
    QString text(const QString& column) const;
    QVariant value(const QString& column) const;
    QString text(int row, const QString& column) const;

    // Writes to this list's table: the current row by its rowid and the values it was read
    // with. Written keeps the list as it is (the row shows the new values, or is gone);
    // Stale has read the list again; Failed leaves it as it was.
    RowWrite updateCurrent(const QVariantMap& values, QString* error = nullptr);
    RowWrite deleteCurrent(QString* error = nullptr);
    // What a window says when a write was Stale.
    static QString staleRowMessage();
    qint64 insert(const QVariantMap& values, QString* error = nullptr); // new rowid, -1 on failure

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

signals:
    void currentRowChanged(int row);

private:
    int columnIndex(const QString& column) const;
    std::vector<QVariantList> fetchChunk(int chunk);
    bool runQuery(QString* error);
    bool resumeQuery();
    void finishQuery();
    void letGoOfRead();
    // "rowid = ? AND col IS ? ..." over the listed columns of the table, and its values.
    QString currentRowCondition(QVariantList* values);
    RowWrite writeCurrent(QSqlQuery& q, QString* error);

    QSqlDatabase db_;
    QString table_;
    QString sql_;
    QVariantList values_;
    ListQueryMaker make_;
    QStringList columns_;   // selected names, rowid first
    QStringList tableColumns_;   // the table's own columns, read at the first write
    QStringList headers_;
    QSqlQuery query_;
    bool atEnd_ = true;
    bool letGo_ = false;   // not at the end, the query let go of its read
    std::vector<QVariantList> rows_;
    int current_ = -1;
};

// Runs a write through db: write() makes it and returns false when it failed, having undone
// what it began. When it failed while lists reading through db held reads of the file (one
// older than the file's last commit makes SQLite refuse it), they let go of them and it is made
// once more.
bool writeLettingReadsGo(const QSqlDatabase& db, const std::function<bool()>& write);

} // namespace wexo

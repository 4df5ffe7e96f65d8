#pragma once
#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

namespace wexo {

// A list of records with a current row, which grids show and windows act on: it stands where
// the windows were designed with a data control and a recordset.
//
// The query's first column must be the table's rowid ("SELECT rowid, gsmc, ... FROM khb ...");
// it is not shown, and updates and deletes address the current row by it, so rows with equal
// values are never confused. Rows are fetched in chunks as a grid scrolls, so a large table
// opens at once. User text reaches SQL only as bound values.
class RowList : public QAbstractTableModel {
    Q_OBJECT
public:
    RowList(QSqlDatabase db, QString table, QObject* parent = nullptr);

    void setDatabase(QSqlDatabase db) { db_ = std::move(db); }
    QSqlDatabase database() const { return db_; }
    QString table() const { return table_; }

    // Runs a query; the current row becomes the first row (or none).
    bool setQuery(const QString& sql, const QVariantList& values = {}, QString* error = nullptr);
    // Runs the last query again; the current row becomes the first row.
    bool requery(QString* error = nullptr);
    // Lets go of the query and the connection (before the database file is replaced). The
    // rows fetched so far stay; setDatabase() and requery() take up the list again.
    void release();
    QString sql() const { return sql_; }
    void setHeaders(const QStringList& captions) { headers_ = captions; }

    // Every row of the query (fetches the rest).
    int count();
    bool isEmpty() const { return rows_.empty(); }

    int currentRow() const { return current_; }
    bool hasCurrent() const { return current_ >= 0 && current_ < static_cast<int>(rows_.size()); }
    void setCurrentRow(int row);   // -1: none; a row past the fetched ones fetches on
    void moveFirst() { setCurrentRow(rows_.empty() ? -1 : 0); }
    void moveLast();
    void moveNext();
    void movePrevious();
    qint64 currentRowId() const;
    int rowOfRowId(qint64 rowid);   // -1 when not listed

    // The current row's value by column name (as selected); NULL reads as "".
    QString text(const QString& column) const;
    QVariant value(const QString& column) const;
    QString text(int row, const QString& column) const;

    // Writes to this list's table, by rowid. They do not requery.
    bool updateCurrent(const QVariantMap& values, QString* error = nullptr);
    bool deleteCurrent(QString* error = nullptr);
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
    void finishQuery();

    QSqlDatabase db_;
    QString table_;
    QString sql_;
    QVariantList values_;
    QStringList columns_;   // selected names, rowid first
    QStringList headers_;
    QSqlQuery query_;
    bool atEnd_ = true;
    std::vector<QVariantList> rows_;
    int current_ = -1;
};

} // namespace wexo

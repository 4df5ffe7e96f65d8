/*
 * Feeds a grid from a forward-only query, read in chunks into rows_, and writes the current row
 * back by its rowid. Querying resets the model and takes the first chunk; fetchMore() adds more
 * until finishQuery() marks the end. Open queries are registered in a set shared by all lists, so
 * that a failed write can make those on its connection let go of their reads and be tried again.
 * Updates and deletes match the values as they were read, and the list is read again when no row
 * matched.
 */
#include "store/row_list.h"

#include "store/customer_search.h"

#include <QSqlError>
#include <QSet>
#include <QSqlRecord>

namespace wexo {
namespace {
// Rows taken per fetch: a query of 600 rows arrives as 256, 256 and 88.
constexpr int Chunk = 256;

// The lists whose query is open, not yet read to its end.
QSet<RowList*>& reading()
{
    static QSet<RowList*> lists;
    return lists;
}

// Runs a write. One of the customers that fails may have failed on what an older version left
// in the file for its searches (triggers on khb feeding a damaged index): they go, and the
// write is tried once more.
bool execWrite(QSqlQuery& q, const QSqlDatabase& db, const QString& table)
{
    if (q.exec())
        return true;
    if (table != u"khb" || !dropOldSearchTriggers(db))
        return false;
    // Made again: a statement whose trigger did not compile was never prepared.
    const QVariantList values = q.boundValues();
    // Preparing again starts with no bound values, which is why they were copied first; they go
    // back in the same order.
    if (!q.prepare(q.lastQuery()))
        return false;
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}
} // namespace

RowList::RowList(QSqlDatabase db, QString table, QObject* parent)
    : QAbstractTableModel(parent), db_(std::move(db)), table_(std::move(table))
{
}

// A list left in the set would be called by letGoOfReads() after its destruction.
RowList::~RowList() { reading().remove(this); }

bool RowList::letGoOfReads(const QSqlDatabase& db)
{
    bool any = false;
    const QString name = db.connectionName();
    // The loop runs over a copy, because letGoOfRead() removes the list from the shared set.
    const QSet<RowList*> lists = reading();
    for (RowList* list : lists) {
        if (list->db_.connectionName() == name) {
            list->letGoOfRead();
            any = true;
        }
    }
    return any;
}

// Ends reading until the next runQuery(): with atEnd_ set, canFetchMore() answers false.
void RowList::finishQuery()
{
    query_.finish();
    query_ = QSqlQuery();
    atEnd_ = true;
    letGo_ = false;
    reading().remove(this);
}

// Unlike finishQuery() this leaves atEnd_ false, so a grid still asks for more rows, and letGo_
// tells fetchChunk() to run the query again first.
void RowList::letGoOfRead()
{
    if (atEnd_ || letGo_)
        return;
    query_.finish();
    query_ = QSqlQuery();
    letGo_ = true;
    reading().remove(this);
}

void RowList::release()
{
    // The query goes before the connection it runs on. It also sets atEnd_, so a grid that asks
    // for more rows in the meantime does not touch the closed connection.
    finishQuery();
    db_ = QSqlDatabase();
}

bool RowList::setQuery(const QString& sql, const QVariantList& values, QString* error)
{
    sql_ = sql;
    values_ = values;
    // A maker left from an earlier search would take precedence over this text in requery().
    make_ = nullptr;
    return requery(error);
}

bool RowList::setQuery(ListQueryMaker make, QString* error)
{
    make_ = std::move(make);
    return requery(error);
}

bool RowList::requery(QString* error)
{
    // The reset starts before rows_ and columns_ change, and both exits end it before
    // currentRowChanged, so listeners find a consistent model.
    beginResetModel();
    finishQuery();
    rows_.clear();
    current_ = -1;
    const QList<BoundQuery> choices = make_ ? make_(db_) : QList<BoundQuery>{{sql_, values_}};
    bool ran = false;
    // Tried in order until one runs. sql_ and values_ keep that choice, since resumeQuery() has to
    // run the same statement again. When the first fails and the second runs, the result is true
    // although error was written.
    for (const BoundQuery& choice : choices) {
        sql_ = choice.sql;
        values_ = choice.values;
        if ((ran = runQuery(error)))
            break;
    }
    if (!ran) {
        // Kept, so that a grid goes on showing its headers over no rows.
        endResetModel();
        emit currentRowChanged(current_);
        return false;
    }
    rows_ = fetchChunk(Chunk);
    endResetModel();
    current_ = rows_.empty() ? -1 : 0;
    emit currentRowChanged(current_);
    return true;
}

bool RowList::runQuery(QString* error)
{
    letGo_ = false;
    query_ = QSqlQuery(db_);
    // Rows are read once and kept in rows_, so the query need not cache them.
    query_.setForwardOnly(true);
    bool ok = query_.prepare(sql_);
    if (ok) {
        for (const QVariant& v : values_)
            query_.addBindValue(v);
        ok = query_.exec();
    }
    if (!ok) {
        if (error)
            *error = query_.lastError().text();
        finishQuery();
        return false;
    }
    // Names change only after success, so a failed query keeps the old ones. Lower case lets
    // columnIndex() ignore letter case.
    const QSqlRecord rec = query_.record();
    columns_.clear();
    for (int i = 0; i < rec.count(); ++i)
        columns_ << rec.fieldName(i).toLower();
    // From here the list holds a read, and it stays registered until finishQuery() or
    // letGoOfRead() takes it out.
    atEnd_ = false;
    reading().insert(this);
    return true;
}

// Runs the query again after it let go of its read, past the rows listed; false (and at the
// end) when it fails or has no more rows.
bool RowList::resumeQuery()
{
    if (!runQuery(nullptr))
        return false;
    // Rows are passed over by count: with 256 held, 256 are skipped and the next one read is the
    // 257th.
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (!query_.next()) {
            finishQuery();
            return false;
        }
    }
    return true;
}

std::vector<QVariantList> RowList::fetchChunk(int chunk)
{
    std::vector<QVariantList> out;
    // A failed resume has already set atEnd_, so loops that fetch while canFetchMore() is true
    // come to a stop.
    if (letGo_ && !atEnd_ && !resumeQuery())
        return out;
    // The end is noticed only when next() fails: a query of exactly 256 rows leaves atEnd_ false
    // until a second call, which returns nothing.
    while (!atEnd_ && static_cast<int>(out.size()) < chunk) {
        if (!query_.next()) {
            finishQuery();
            break;
        }
        QVariantList row;
        row.reserve(columns_.size());
        for (int i = 0; i < columns_.size(); ++i)
            row << query_.value(i);
        out.push_back(std::move(row));
    }
    return out;
}

int RowList::count()
{
    while (canFetchMore())
        fetchMore();
    return static_cast<int>(rows_.size());
}

void RowList::setCurrentRow(int row)
{
    // With 256 rows fetched, asking for row 300 takes one more chunk.
    while (row >= static_cast<int>(rows_.size()) && canFetchMore())
        fetchMore();
    // Out of range lands on the last row: with 10 rows, 12 becomes 9. An empty list gives -1.
    if (row < -1 || row >= static_cast<int>(rows_.size()))
        row = rows_.empty() ? -1 : static_cast<int>(rows_.size()) - 1;
    if (row == current_)
        return;
    current_ = row;
    emit currentRowChanged(current_);
}

void RowList::moveLast() { setCurrentRow(count() - 1); }

qint64 RowList::currentRowId() const
{
    if (!hasCurrent())
        return -1;
    return rows_[current_].value(0).toLongLong();
}

int RowList::rowOfRowId(qint64 rowid)
{
    // Fetches the rest first, so that a row not yet scrolled to is found as well.
    count();
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (rows_[i].value(0).toLongLong() == rowid)
            return i;
    return -1;
}

int RowList::columnIndex(const QString& column) const { return columns_.indexOf(column.toLower()); }

QVariant RowList::value(const QString& column) const
{
    const int c = columnIndex(column);
    if (!hasCurrent() || c < 0)
        return QVariant();
    return rows_[current_].value(c);
}

QString RowList::text(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

QString RowList::text(int row, const QString& column) const
{
    const int c = columnIndex(column);
    if (row < 0 || row >= static_cast<int>(rows_.size()) || c < 0)
        return QString();
    const QVariant& v = rows_[row].at(c);
    return v.isNull() ? QString() : v.toString();
}

QString RowList::staleRowMessage()
{
    return QStringLiteral("这条记录已在别处被修改或删除，本次操作没有执行。列表已重新读取，请核对后再操作。");
}

QString RowList::currentRowCondition(QVariantList* values)
{
    // Kept until setDatabase() clears it, as the table in another file may have other columns.
    if (tableColumns_.isEmpty()) {
        QSqlQuery info(db_);
        if (info.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table_)))
            while (info.next())
                tableColumns_ << info.value(1).toString().toLower();
    }
    QString where = QStringLiteral("rowid = ?");
    *values << currentRowId();
    // Listed values compare with IS, so that a NULL as read matches a NULL still there.
    for (int c = 1; c < columns_.size(); ++c) {
        // A computed or joined column whose name the table lacks cannot be compared. For a list of
        // rowid and gsmc the condition is: rowid = ? AND "gsmc" IS ?
        if (!tableColumns_.contains(columns_[c]))
            continue;
        where += QStringLiteral(" AND \"%1\" IS ?").arg(columns_[c]);
        *values << rows_[current_].at(c);
    }
    return where;
}

RowWrite RowList::writeCurrent(QSqlQuery& q, QString* error)
{
    if (!writeLettingReadsGo(db_, [&] { return execWrite(q, db_, table_); })) {
        if (error)
            *error = q.lastError().text();
        return RowWrite::Failed;
    }
    // The statement can run without matching a row; only the count tells a write from a stale row.
    if (q.numRowsAffected() > 0)
        return RowWrite::Written;
    q.finish();
    // This moves the current row to the first one, so after Stale a caller no longer stands on the
    // record it meant to write.
    requery();
    return RowWrite::Stale;
}

RowWrite RowList::updateCurrent(const QVariantMap& values, QString* error)
{
    if (!hasCurrent() || values.isEmpty())
        return RowWrite::Failed;
    QStringList sets;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        sets << QStringLiteral("\"%1\" = ?").arg(it.key());
    QVariantList asRead;
    const QString where = currentRowCondition(&asRead);
    QSqlQuery q(db_);
    // Placeholders are bound by position, new values first, then the condition's. Changing gsmc
    // from A to B in row 7 binds B, 7, A.
    q.prepare(QStringLiteral("UPDATE \"%1\" SET %2 WHERE %3").arg(table_, sets.join(u", "), where));
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        q.addBindValue(it.value());
    for (const QVariant& v : asRead)
        q.addBindValue(v);
    const RowWrite result = writeCurrent(q, error);
    if (result != RowWrite::Written)
        return result;
    // Keep the shown row in step without a requery.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // The new values also serve as the values read when the next write builds its condition. A
        // column that was written but is not listed has no cell to change.
        const int c = columnIndex(it.key());
        if (c >= 0)
            rows_[current_][c] = it.value();
    }
    emit dataChanged(index(current_, 0), index(current_, columnCount() - 1));
    return RowWrite::Written;
}

RowWrite RowList::deleteCurrent(QString* error)
{
    if (!hasCurrent())
        return RowWrite::Failed;
    QVariantList asRead;
    const QString where = currentRowCondition(&asRead);
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE %2").arg(table_, where));
    for (const QVariant& v : asRead)
        q.addBindValue(v);
    const RowWrite result = writeCurrent(q, error);
    if (result != RowWrite::Written)
        return result;
    // A view may move the current row while it is told of the removal: keep the row deleted.
    const int removed = current_;
    beginRemoveRows(QModelIndex(), removed, removed);
    rows_.erase(rows_.begin() + removed);
    // The deleted position now holds the row that followed. If the last row went, the check below
    // steps back: of 3 rows, deleting index 2 leaves 1 current, and an emptied list gives -1.
    current_ = removed;
    endRemoveRows();
    if (current_ >= static_cast<int>(rows_.size()))
        current_ = static_cast<int>(rows_.size()) - 1;
    // Sent even when the number is the same, since another record now stands there.
    emit currentRowChanged(current_);
    return RowWrite::Written;
}

// Does not touch the rows shown; the new record appears once the list is queried again.
qint64 RowList::insert(const QVariantMap& values, QString* error)
{
    QStringList cols, marks;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        cols << QStringLiteral("\"%1\"").arg(it.key());
        marks << QStringLiteral("?");
    }
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table_, cols.join(u", "), marks.join(u", ")));
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        q.addBindValue(it.value());
    if (!writeLettingReadsGo(db_, [&] { return execWrite(q, db_, table_); })) {
        if (error)
            *error = q.lastError().text();
        return -1;
    }
    return q.lastInsertId().toLongLong();
}

bool writeLettingReadsGo(const QSqlDatabase& db, const std::function<bool()>& write)
{
    if (write())
        return true;
    // Without a list that let go, nothing has changed for a second try, so the first failure
    // stands.
    return RowList::letGoOfReads(db) && write();
}

int RowList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RowList::columnCount(const QModelIndex& parent) const
{
    // The rowid is not counted. Before the first query columns_ is empty, and qMax() gives 0
    // instead of -1.
    return parent.isValid() ? 0 : qMax(0, static_cast<int>(columns_.size()) - 1);
}

QVariant RowList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    // Shifted past the hidden rowid: grid column 0 shows columns_[1].
    const QVariant& v = rows_[index.row()].at(index.column() + 1);
    return v.isNull() ? QVariant(QString()) : v;
}

QVariant RowList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    // Captions start at the first shown column, but columns_ starts at the rowid, so only the
    // fallback adds 1.
    if (section < headers_.size())
        return headers_[section];
    return columns_.value(section + 1);
}

bool RowList::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !atEnd_; }

void RowList::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || atEnd_)
        return;
    const int first = static_cast<int>(rows_.size());
    std::vector<QVariantList> more = fetchChunk(Chunk);
    if (more.empty())
        return;
    // The rows are fetched beforehand because the range must be announced exactly: 256 held and 88
    // more gives 256 to 343.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(more.size()) - 1);
    for (auto& r : more)
        rows_.push_back(std::move(r));
    endInsertRows();
}

} // namespace wexo

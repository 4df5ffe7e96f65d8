#include "store/customer_search.h"

#include "store/database.h"
#include "store/row_list.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace wexo {
namespace {

// Character positions 1..MaxIndexed, over which the triggers take a text apart (the cost of a
// piece grows with its position). A longer text, far longer than any company name, gets the
// marker piece "<tag>x" as well, which every search of its column asks for too, so it is always
// looked at.
constexpr int MaxIndexed = 1000;

// Each piece is a token of the full-text table: its tag ("n" for the name, "i" for the
// initials) and the hexadecimal UTF-8 of the piece with A–Z made lower case. SQLite's lower()
// changes A–Z only, as its LIKE ignores the case of A–Z only, so a piece of the text and the same
// piece of a name give the same token exactly when LIKE would take them as equal. Hex keeps the
// tokenizer from splitting or folding anything itself.
QString piecesOf(const QString& value, const QString& tag)
{
    // At the last character the two-character piece is the one character again: the same
    // token, which the index keeps once.
    return QStringLiteral(
               "coalesce((SELECT group_concat('%2' || hex(substr(l, n, 1)) || ' %2' || hex(substr(l, n, 2)), ' ') "
               "FROM khb_search_pos, (SELECT lower(%1) AS l) WHERE n <= length(l)) || "
               "CASE WHEN length(%1) > %3 THEN ' %2x' ELSE '' END, '')")
        .arg(value, tag)
        .arg(MaxIndexed);
}

// The tag of a searched column's pieces.
QString tagOf(const QString& column) { return column == u"gsmczmjc" ? QStringLiteral("i") : QStringLiteral("n"); }

// The indexed text of a khb row (new., old. or khb.).
QString documentOf(const QString& row)
{
    const QString name = QStringLiteral("gsmc"), initials = QStringLiteral("gsmczmjc");
    return piecesOf(row + name, tagOf(name)) + QStringLiteral(" || ' ' || ") + piecesOf(row + initials, tagOf(initials));
}

struct SchemaObject {
    QString name;
    QString sql;   // as sqlite_schema keeps it
};

const QList<SchemaObject>& indexObjects()
{
    static const QList<SchemaObject> objects = [] {
        const QString add = QStringLiteral("INSERT INTO khb_search (rowid, grams) VALUES (new.rowid, %1);")
                                .arg(documentOf(QStringLiteral("new.")));
        const QString remove =
            QStringLiteral("INSERT INTO khb_search (khb_search, rowid, grams) VALUES ('delete', old.rowid, %1);")
                .arg(documentOf(QStringLiteral("old.")));
        return QList<SchemaObject>{
            {QStringLiteral("khb_search_pos"), QStringLiteral("CREATE TABLE khb_search_pos (n INTEGER PRIMARY KEY)")},
            // Only which rows hold a token is kept: no text, no positions, no sizes.
            {QStringLiteral("khb_search"),
             QStringLiteral("CREATE VIRTUAL TABLE khb_search USING fts5(grams, content='', tokenize='ascii', "
                            "detail=none, columnsize=0)")},
            {QStringLiteral("khb_search_insert"),
             QStringLiteral("CREATE TRIGGER khb_search_insert AFTER INSERT ON khb BEGIN %1 END").arg(add)},
            {QStringLiteral("khb_search_delete"),
             QStringLiteral("CREATE TRIGGER khb_search_delete AFTER DELETE ON khb BEGIN %1 END").arg(remove)},
            {QStringLiteral("khb_search_update"),
             QStringLiteral("CREATE TRIGGER khb_search_update AFTER UPDATE OF gsmc, gsmczmjc ON khb BEGIN %1 %2 END")
                 .arg(remove, add)},
        };
    }();
    return objects;
}

bool exec(QSqlQuery& q, const QString& sql, QString* error)
{
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

bool indexInPlace(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE name LIKE 'khb\\_search%' ESCAPE '\\'")))
        return false;
    int found = 0;
    while (q.next()) {
        for (const SchemaObject& o : indexObjects()) {
            if (o.name == q.value(0).toString()) {
                if (o.sql != q.value(1).toString())
                    return false;
                ++found;
            }
        }
    }
    if (found != indexObjects().size())
        return false;
    return q.exec(QStringLiteral("SELECT count(*), max(n) FROM khb_search_pos")) && q.next() &&
           q.value(0).toInt() == MaxIndexed && q.value(1).toInt() == MaxIndexed;
}

bool buildIndex(QSqlDatabase db, QString* error)
{
    QSqlQuery q(db);
    for (const SchemaObject& o : indexObjects()) {
        const bool trigger = o.sql.startsWith(QStringLiteral("CREATE TRIGGER"));
        if (!exec(q, QStringLiteral("DROP %1 IF EXISTS %2").arg(trigger ? QStringLiteral("TRIGGER") : QStringLiteral("TABLE"), o.name),
                  error))
            return false;
    }
    for (const SchemaObject& o : indexObjects())
        if (!exec(q, o.sql, error))
            return false;
    return exec(q,
                QStringLiteral("INSERT INTO khb_search_pos (n) WITH RECURSIVE p(n) AS (SELECT 1 UNION ALL "
                               "SELECT n + 1 FROM p WHERE n < %1) SELECT n FROM p")
                    .arg(MaxIndexed),
                error) &&
           exec(q,
                QStringLiteral("INSERT INTO khb_search (rowid, grams) SELECT rowid, %1 FROM khb")
                    .arg(documentOf(QStringLiteral("khb."))),
                error) &&
           exec(q, QStringLiteral("INSERT INTO khb_search (khb_search) VALUES ('optimize')"), error);
}

} // namespace

bool hasCustomerSearchIndex(QSqlDatabase db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = 'khb_search'")) && q.next();
}

bool ensureCustomerSearchIndex(QSqlDatabase db, QString* error)
{
    if (indexInPlace(db))
        return true;
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("SAVEPOINT khb_search_build"), error))
        return false;
    if (buildIndex(db, error))
        return exec(q, QStringLiteral("RELEASE khb_search_build"), error);
    q.exec(QStringLiteral("ROLLBACK TO khb_search_build"));
    q.exec(QStringLiteral("RELEASE khb_search_build"));
    return false;
}

bool ensureCustomerSearchIndexInFile(const QString& path, QString* error)
{
    const QString name = QStringLiteral("wexo-search-index");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
        } else {
            QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = 3000"));
            ok = ensureCustomerSearchIndex(db, error);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

CustomerSearch customersContainingByScan(const QString& column, const QString& text)
{
    CustomerSearch s;
    s.from = QStringLiteral("khb");
    s.where = QStringLiteral("khb.%1 LIKE ? ESCAPE '\\'").arg(column);
    s.order = QStringLiteral("khb.rowid");
    s.values = {likeContains(text)};
    return s;
}

CustomerSearch customersContaining(QSqlDatabase db, const QString& column, const QString& text)
{
    const QString tag = tagOf(column);
    if (text.isEmpty() || !hasCustomerSearchIndex(db))
        return customersContainingByScan(column, text);
    // The tokens of the text, made by the same expressions as the triggers use: its one
    // character, or its different two-character pieces.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("WITH needle(t) AS (SELECT ?) "
                             "SELECT '%1' || hex(lower(t)) FROM needle WHERE length(t) = 1 UNION ALL "
                             "SELECT DISTINCT '%1' || hex(lower(substr(t, n, 2))) FROM needle, khb_search_pos "
                             "WHERE n < length(t)")
                  .arg(tag));
    q.addBindValue(text);
    if (!q.exec())
        return customersContainingByScan(column, text);
    QStringList tokens;
    while (q.next())
        tokens << q.value(0).toString();
    if (tokens.isEmpty())
        return customersContainingByScan(column, text);
    // A piece almost every name has (公司, 有限) narrows nothing and costs the most: the search
    // asks for the sparsest few. How sparse a piece is shows in where its 64th row lies.
    constexpr int Asked = 3;
    constexpr int Probe = 64;
    if (tokens.size() > Asked) {
        QList<QPair<qint64, QString>> spread;
        QSqlQuery probe(db);
        probe.prepare(QStringLiteral("SELECT rowid FROM khb_search WHERE khb_search MATCH ? ORDER BY rowid LIMIT 1 OFFSET %1")
                          .arg(Probe - 1));
        for (const QString& t : tokens) {
            probe.addBindValue(t);
            qint64 at = std::numeric_limits<qint64>::max();   // fewer rows than the probe: sparsest
            if (probe.exec() && probe.next())
                at = probe.value(0).toLongLong();
            spread.append({at, t});
        }
        std::stable_sort(spread.begin(), spread.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        tokens.clear();
        for (int i = 0; i < Asked; ++i)
            tokens << spread[i].second;
    }
    CustomerSearch s;
    s.from = QStringLiteral("khb_search JOIN khb ON khb.rowid = khb_search.rowid");
    s.where = QStringLiteral("khb_search MATCH ? AND khb.%1 LIKE ? ESCAPE '\\'").arg(column);
    // The index hands its rows over in rowid order, so the list streams without a sort.
    s.order = QStringLiteral("khb_search.rowid");
    s.values = {QStringLiteral("(%1) OR %2x").arg(tokens.join(QStringLiteral(" AND ")), tag), likeContains(text)};
    s.indexed = true;
    return s;
}

bool listCustomersContaining(RowList& list, const QString& columns, const QString& column, const QString& text)
{
    QSqlDatabase db = list.database();
    const CustomerSearch indexed = customersContaining(db, column, text);
    if (list.setQuery(customerSearchSql(columns, indexed), indexed.values))
        return true;
    const CustomerSearch scan = customersContainingByScan(column, text);
    return indexed.indexed && list.setQuery(customerSearchSql(columns, scan), scan.values);
}

} // namespace wexo

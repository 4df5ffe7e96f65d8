#include "history/history_queries.h"

#include "store/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace wexo {
namespace {

// The WHERE clause (with " WHERE " in front, or empty) and its values.
BoundQuery whereClause(const HistoryFilter& f)
{
    BoundQuery w;
    QStringList terms;
    const auto like = [&](const QString& field, const QString& pattern) {
        terms << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(field);
        w.values << pattern;
    };
    if (!f.payeeContains.isEmpty())
        like(QStringLiteral("skrmc"), likeContains(f.payeeContains));
    if (!f.payeePrefix.isEmpty())
        like(QStringLiteral("skrmc"), likePrefix(f.payeePrefix));
    if (!f.typeContains.isEmpty())
        like(QStringLiteral("pzlx"), likeContains(f.typeContains));
    // Whole days at both ends: anything stored on the last day, with or without a time, counts.
    if (f.from.isValid()) {
        terms << QStringLiteral("fkrq >= ?");
        w.values << isoDate(f.from);
    }
    if (f.to.isValid()) {
        terms << QStringLiteral("fkrq < ?");
        w.values << isoDate(f.to.addDays(1));
    }
    if (!terms.isEmpty())
        w.sql = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return w;
}

} // namespace

BoundQuery historyQuery(const QList<HistoryColumn>& columns, const HistoryFilter& filter)
{
    BoundQuery where = whereClause(filter);
    return {historySelect(columns) + where.sql, where.values};
}

namespace {

bool prepared(QSqlQuery& q, const QString& sql, const QVariantList& values, QString* error)
{
    q.setForwardOnly(true);
    if (q.prepare(sql)) {
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (q.exec() && q.next())
            return true;
    }
    if (error)
        *error = q.lastError().text();
    return false;
}

} // namespace

QString reportTotal(const QSqlDatabase& db, const HistoryFilter& filter, QString* error)
{
    // Every amount counts for its leading number, read and added up exactly by the program's
    // own function on the connection (amount_total), over the report index.
    const BoundQuery where = whereClause(filter);
    QSqlQuery q(db);
    if (!prepared(q, QStringLiteral("SELECT amount_total(fkje) FROM dyb") + where.sql, where.values, error))
        return QString();
    return q.value(0).toString();
}

} // namespace wexo

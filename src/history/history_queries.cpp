#include "history/history_queries.h"

#include "store/database.h"
#include "platform/numbers.h"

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
    // SQLite's CAST reads the same leading number as numericValue() but for the unusual amounts
    // (an exponent letter, blanks or line breaks inside); it adds the amounts in the index, in list
    // order. When the range holds unusual amounts (their partial index tells at once), those
    // come back as text and are read with numericValue().
    const BoundQuery where = whereClause(filter);
    const QString unusual = unusualAmountCondition();
    QSqlQuery check(db);
    const bool plain =
        prepared(check,
                 QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM dyb INDEXED BY dyb_amount_odd%1%2 %3)")
                     .arg(where.sql, where.sql.isEmpty() ? QStringLiteral(" WHERE") : QStringLiteral(" AND"), unusual),
                 where.values, nullptr) &&
        check.value(0).toBool();
    const QString sql =
        plain ? QStringLiteral("SELECT TOTAL(CAST(fkje AS REAL)), NULL FROM dyb") + where.sql
              : QStringLiteral("SELECT TOTAL(CASE WHEN NOT %1 THEN CAST(fkje AS REAL) END), "
                               "GROUP_CONCAT(CASE WHEN %1 THEN fkje END, char(31)) FROM dyb")
                        .arg(unusual) +
                    where.sql;
    QSqlQuery q(db);
    if (!prepared(q, sql, where.values, error))
        return QString();
    double sum = q.value(0).toDouble();
    const QString others = q.value(1).toString();
    if (!others.isEmpty())
        for (const QString& amount : others.split(QChar(31)))
            sum += numericValue(amount);
    return numberText(sum);
}

} // namespace wexo

#include "history/history_queries.h"

#include "store/database.h"
#include "voucher/numbers.h"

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

QString reportTotal(const QSqlDatabase& db, const HistoryFilter& filter, QString* error)
{
    // SQLite's CAST reads the same leading number as numericValue() unless the amount holds an
    // exponent letter; it adds the amounts in the index, in list order. The rare amounts with
    // an "e" come back as text and are read here, where the number ends before the letter.
    static const QString Plain = QStringLiteral("NOT (instr(fkje, 'e') OR instr(fkje, 'E'))");
    const BoundQuery where = whereClause(filter);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT TOTAL(CASE WHEN %1 THEN CAST(fkje AS REAL) END), "
                                       "GROUP_CONCAT(CASE WHEN NOT %1 THEN fkje END, char(31)) FROM dyb")
                            .arg(Plain) +
                        where.sql;
    if (!q.prepare(sql)) {
        if (error)
            *error = q.lastError().text();
        return QString();
    }
    for (const QVariant& v : where.values)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return QString();
    }
    double sum = q.value(0).toDouble();
    const QString others = q.value(1).toString();
    if (!others.isEmpty())
        for (const QString& amount : others.split(QChar(31)))
            sum += numericValue(amount);
    return numberText(sum);
}

} // namespace wexo

/*
 * Stores one printed voucher as a row of dyb in a transaction of its own. The voucher date is
 * checked before the database is touched; then twelve values are paired by position with the
 * schema's column names, inserted and committed. Each failure leaves through failed(), which
 * passes the message on and gives false.
 */
#include "voucher/history_record.h"

#include "platform/clock.h"
#include "platform/quote.h"
#include "store/database.h"
#include "store/failure_text.h"
#include "store/row_list.h"

#include <QSqlError>
#include <QSqlQuery>

namespace wexo {

namespace {

// The columns a print writes: positions 1 to 12 of dyb (dyrq ... skrkhh), in stored order.
QStringList writtenColumns()
{
    // Position 0 is skipped. If dyb is not in the schema the list is empty, and the size check in
    // WriteHistoryRecord refuses the record.
    for (const TableDef& table : databaseSchema()) {
        if (table.name == u"dyb")
            return table.columns.mid(1, 12);
    }
    return {};
}

// Empty boxes are recorded as empty texts, not as NULL.
QVariant textValue(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

bool failed(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

QString storeFailure(const QString& reason)
{
    return QStringLiteral("无法保存打印记录：%1").arg(databaseFailureText(reason));
}

// INSERT with the column names of the schema and every value bound.
bool insertRow(QSqlDatabase& db, const QStringList& columns, const QVariantList& values, QString* reason)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // The query ends with this function, so its statement is gone before the caller commits or
    // rolls back.
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("INSERT INTO dyb (%1) VALUES (%2)").arg(columns.join(u", "), marks.join(u", ")))) {
        *reason = query.lastError().text();
        return false;
    }
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec()) {
        *reason = query.lastError().text();
        return false;
    }
    return true;
}

} // namespace

bool WriteHistoryRecord(QSqlDatabase db, const HistoryRecord& record, QString* error)
{
    // Read once, so an undated voucher gets the same day in both date columns even when printing
    // runs past midnight.
    const QDate printDate = clock().today();
    QDate voucherDate = printDate;
    if (!record.undated) {
        const auto date = dateOfNumericDate(record.voucherDate);
        if (!date) {
            const NumericDate& d = record.voucherDate;
            return failed(error, QStringLiteral("凭证日期“%1/%2/%3”不是有效的日期，请重新确定日期")
                                     .arg(shortQuote(d.year), shortQuote(d.month), shortQuote(d.day)));
        }
        voucherDate = *date;
    }

    const QStringList columns = writtenColumns();
    // The order must match positions 1 to 12 of dyb. The size check below notices a missing value,
    // but not two that are swapped.
    const QVariantList values = {
        isoDate(printDate),           isoDate(voucherDate),         textValue(record.voucherType),
        textValue(record.voucherNumber), textValue(record.amount),  textValue(record.purpose),
        textValue(record.payerName),  textValue(record.payerAccount), textValue(record.payerBank),
        textValue(record.payeeName),  textValue(record.payeeAccount), textValue(record.payeeBank),
    };
    if (columns.size() != values.size() || !db.isOpen())
        return failed(error, storeFailure(QStringLiteral("数据库没有打开")));

    QString reason;
    const bool written = writeLettingReadsGo(db, [&] {
        if (!db.transaction()) {
            reason = db.lastError().text();
            return false;
        }
        if (!insertRow(db, columns, values, &reason)) {
            db.rollback();
            return false;
        }
        if (!db.commit()) {
            // The error text is taken before the rollback, which may replace it. Rolling back
            // leaves the connection free for the next transaction.
            reason = db.lastError().text();
            db.rollback();
            return false;
        }
        return true;
    });
    // On success *error is left as it was.
    return written || failed(error, storeFailure(reason));
}

} // namespace wexo

/*
 * Defines the columns of the history grids and turns stored values into the text shown for them.
 * One column list supplies the SELECT fields, the captions, the widths and the exported workbook,
 * so its order counts in all of them. Date columns are parsed from their stored ISO text and
 * written out again in the column's own format.
 */
#include "history/history_columns.h"

#include "store/database.h"

#include <QStringList>

namespace wexo {

// Built on the first call and kept until the program ends, so the reference may be held. Entries
// that stop after the field name take the defaults, AsStored and 1515 twips.
const QList<HistoryColumn>& queryColumns()
{
    static const QList<HistoryColumn> columns = {
        {QStringLiteral("打印日期"), QStringLiteral("dyrq"), ColumnFormat::LongDate, 1305},
        {QStringLiteral("付款日期"), QStringLiteral("fkrq"), ColumnFormat::IsoDate, 1005},
        {QStringLiteral("凭证类型"), QStringLiteral("pzlx"), ColumnFormat::AsStored, 1005},
        {QStringLiteral("凭证号码"), QStringLiteral("pzhm")},
        {QStringLiteral("付款金额"), QStringLiteral("fkje")},
        {QStringLiteral("付款用途"), QStringLiteral("fkyt")},
        {QStringLiteral("收款人名称"), QStringLiteral("skrmc")},
        {QStringLiteral("收款人帐号"), QStringLiteral("skrzhh")},
        {QStringLiteral("收款人开户行"), QStringLiteral("skrkhh")},
        {QStringLiteral("付款人名称"), QStringLiteral("fkrmc")},
        {QStringLiteral("付款人帐号"), QStringLiteral("fkrzhh")},
        {QStringLiteral("付款人开户行"), QStringLiteral("fkrkhh")},
        {QStringLiteral("省"), QStringLiteral("sheng")},
        {QStringLiteral("市"), QStringLiteral("shi")},
    };
    return columns;
}

const QList<HistoryColumn>& reportColumns()
{
    static const QList<HistoryColumn> columns = {
        {QStringLiteral("付款日期"), QStringLiteral("fkrq"), ColumnFormat::ShortDate, 1005},
        {QStringLiteral("凭证类型"), QStringLiteral("pzlx"), ColumnFormat::AsStored, 1005},
        {QStringLiteral("凭证号码"), QStringLiteral("pzhm"), ColumnFormat::AsStored, 1005},
        {QStringLiteral("付款金额"), QStringLiteral("fkje"), ColumnFormat::AsStored, 1095},
        {QStringLiteral("付款用途"), QStringLiteral("fkyt"), ColumnFormat::AsStored, 1200},
        {QStringLiteral("收款人名称"), QStringLiteral("skrmc"), ColumnFormat::AsStored, 1515},
        {QStringLiteral("付款人名称"), QStringLiteral("fkrmc"), ColumnFormat::AsStored, 1515},
    };
    return columns;
}

QString shortDateText(const QDate& date) { return date.toString(shortDateFormat()); }

// A stored 2024-03-05 becomes 2024年3月5日, 2024-03-05 or 2024/3/5, depending on the format. NULL
// gives empty text.
QString displayText(ColumnFormat format, const QVariant& value)
{
    const QString stored = value.isNull() ? QString() : value.toString();
    if (format == ColumnFormat::AsStored || stored.isEmpty())
        return stored;
    const QDate d = fromIsoDate(stored);
    if (!d.isValid())
        return stored;
    switch (format) {
    case ColumnFormat::LongDate: return d.toString(QStringLiteral("yyyy年M月d日"));
    case ColumnFormat::IsoDate: return d.toString(QStringLiteral("yyyy-MM-dd"));
    case ColumnFormat::ShortDate: return shortDateText(d);
    // Already returned above; listing it keeps the switch complete over the enum.
    case ColumnFormat::AsStored: break;
    }
    return stored;
}

// Fields fkrq and pzlx give "SELECT rowid, fkrq, pzlx FROM dyb". Field names become part of the
// SQL, since names cannot be bound, so they must come from fixed lists. historyQuery() appends its
// WHERE clause directly to this text.
QString historySelect(const QList<HistoryColumn>& columns)
{
    QStringList fields;
    for (const HistoryColumn& c : columns)
        fields << c.field;
    return QStringLiteral("SELECT rowid, %1 FROM dyb").arg(fields.join(QStringLiteral(", ")));
}

} // namespace wexo

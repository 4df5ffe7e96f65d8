#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace wexo {

// How a history grid shows a column's stored value.
enum class ColumnFormat {
    AsStored,
    LongDate,   // 2024年3月5日
    IsoDate,    // 2024-03-05
    ShortDate,  // 2024/3/5, the short date of the program's desktop
};

// One column of a history grid and of the workbook exported from it.
struct HistoryColumn {
    QString caption;
    QString field;        // column of table dyb
    ColumnFormat format = ColumnFormat::AsStored;
    int widthTwips = 1515;
};

// The history query's grid (14 columns, payee before payer) and the report's grid (7 columns).
const QList<HistoryColumn>& queryColumns();
const QList<HistoryColumn>& reportColumns();

// The text a grid shows for a stored value; a date that does not read as one shows as stored.
QString displayText(ColumnFormat format, const QVariant& value);

// The short date text that date boxes, the detail panel and the printed report use.
QString shortDateText(const QDate& date);
inline QString shortDateFormat() { return QStringLiteral("yyyy/M/d"); }

// "SELECT rowid, <fields> FROM dyb"
QString historySelect(const QList<HistoryColumn>& columns);

} // namespace wexo

#include "history/report_print.h"

#include "history/history_columns.h"
#include "platform/print.h"
#include "store/row_list.h"

namespace wexo {
namespace {

using namespace report;

void printTableFrame(Printer& p)
{
    for (int y : {TableTop, CaptionRule, BottomRule})
        p.line(TableLeft, y, TableRight, y);
    p.setFontSize(10);
    const QList<HistoryColumn>& columns = reportColumns();
    for (int c = 0; c < columns.size(); ++c)
        p.printAt(textX(c), rowTextY(0), columns[c].caption);
}

void printColumnRules(Printer& p, int lastRow)
{
    for (int x : ColumnRules)
        p.line(x, TableTop, x, rowRuleY(lastRow));
}

bool hasRow(RowList& list, int row)
{
    while (row >= list.rowCount() && list.canFetchMore())
        list.fetchMore();
    return row >= 0 && row < list.rowCount();
}

} // namespace

bool printStatisticsReport(Printer& p, RowList& list, int first, const QString& fromText, const QString& toText,
                           const QString& total, QString* error)
{
    p.setFontSize(14);
    p.printAt(4104, 855, QStringLiteral("统 计 报 表"));
    p.setFontSize(10);
    p.printAt(7011, 1368, QStringLiteral("开始日期："));
    p.printAt(7923, 1368, fromText);
    p.printAt(9006, 1368, QStringLiteral("结束日期："));
    p.printAt(9918, 1368, toText);

    const QList<HistoryColumn>& columns = reportColumns();
    int row = 0;   // row on the current page
    for (int record = first; hasRow(list, record); ++record) {
        if (row == RowsPerPage) {
            printColumnRules(p, row);
            p.newPage();
            row = 0;
        }
        if (row == 0)
            printTableFrame(p);
        ++row;
        p.setFontSize(9);
        for (int c = 0; c < columns.size(); ++c)
            p.printAt(textX(c), rowTextY(row), displayText(columns[c].format, list.text(record, columns[c].field)));
        p.line(TableLeft, rowRuleY(row), TableRight, rowRuleY(row));
    }
    if (row > 0) {
        printColumnRules(p, row);
        p.setFontSize(9);
        p.printAt(8208, totalY(row), QStringLiteral("总计金额："));
        if (!total.isEmpty())
            p.printAt(9519, totalY(row), total);
    }
    return p.endDoc(error);
}

} // namespace wexo

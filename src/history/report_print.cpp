/*
 * Draws the report from top to bottom through the Printer: heading once, then one table row per
 * record, then the total under the last row. Records are pulled from the list as the loop reaches
 * them, so its length need not be known beforehand. A page's column rules are drawn last, once its
 * row count is settled. The document is closed with endDoc() even if no record was printed.
 */
#include "history/report_print.h"

#include "history/history_columns.h"
#include "platform/print.h"
#include "store/row_list.h"

namespace wexo {
namespace {

using namespace report;

// Prints a text at (x, y) so that it takes at most `room` twips: smaller, then cut, or for an
// amount (`whole`) only smaller. A line break or tab prints as a blank, keeping the text on its row.
void printFitted(Printer& p, double x, double y, double room, QString text, double points, bool whole = false)
{
    // Replaced before fitting, so the width measured is that of the text really printed. Column 0,
    // for example, starts at 456 and has 1425 - 28 - 456 = 941 twips of room.
    for (QChar& ch : text)
        if (ch == u'\n' || ch == u'\r' || ch == u'\t' || ch == u'\v' || ch == u'\f')
            ch = u' ';
    const FittedPrintText fitted = fitPrintText(text, room, points, SmallestPoints, whole);
    p.setFontSize(fitted.points);
    p.printAt(x, y, fitted.text);
}

void printTableFrame(Printer& p)
{
    for (int y : {TableTop, CaptionRule, BottomRule})
        p.line(TableLeft, y, TableRight, y);
    const QList<HistoryColumn>& columns = reportColumns();
    for (int c = 0; c < columns.size(); ++c)
        printFitted(p, textX(c), rowTextY(0), textRoom(c), columns[c].caption, CaptionPoints);
}

bool isAmount(const HistoryColumn& column) { return column.field == u"fkje"; }

void printColumnRules(Printer& p, int lastRow)
{
    for (int x : ColumnRules)
        p.line(x, TableTop, x, rowRuleY(lastRow));
}

// Fetches until `row` is loaded or the list is exhausted; a negative row gives false.
bool hasRow(RowList& list, int row)
{
    while (row >= list.rowCount() && list.canFetchMore())
        list.fetchMore();
    return row >= 0 && row < list.rowCount();
}

} // namespace

bool printStatisticsReport(Printer& p, RowList& list, int first, const QString& fromText, const QString& toText,
                           const QString& total, QString* error, bool* mayHavePrinted)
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
        // Tested only when another record exists: exactly 30 records stay on one page, with the
        // total at y 14167, above the bottom rule at 14570.
        if (row == RowsPerPage) {
            printColumnRules(p, row);
            p.newPage();
            row = 0;
        }
        if (row == 0)
            printTableFrame(p);
        ++row;
        for (int c = 0; c < columns.size(); ++c)
            printFitted(p, textX(c), rowTextY(row), textRoom(c),
                        displayText(columns[c].format, list.text(record, columns[c].field)), RowPoints,
                        isAmount(columns[c]));
        p.line(TableLeft, rowRuleY(row), TableRight, rowRuleY(row));
    }
    // After any record `row` is at least 1, since a page break resets it just before the
    // increment.
    if (row > 0) {
        printColumnRules(p, row);
        p.setFontSize(RowPoints);
        p.printAt(TotalLabelX, totalY(row), QStringLiteral("总计金额："));
        if (!total.isEmpty())
            printFitted(p, TotalX, totalY(row), TableRight - TextGap - TotalX, total, RowPoints, true);
    }
    return p.endDoc(error, mayHavePrinted);
}

} // namespace wexo

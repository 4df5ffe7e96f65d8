#pragma once
#include <QString>

namespace wexo {

class Printer;
class RowList;

// Geometry of the printed statistics report, in twips from the top-left corner of the page.
namespace report {
constexpr int RowsPerPage = 30;
constexpr int RowHeight = 400;
constexpr int TableLeft = 399;
constexpr int TableRight = 10830;
constexpr int TableTop = 1710;        // top rule of the caption row
constexpr int CaptionRule = 2110;     // rule under the caption row
constexpr int BottomRule = 14570;
constexpr int TextDown = 57;          // text below its row's top rule
constexpr int ColumnRules[] = {399, 1425, 2565, 3591, 4845, 5871, 8265, 10830};
inline int textX(int column) { return ColumnRules[column] + 57; }
// A cell's text ends at least this far left of the column's right rule, clear of its ink.
constexpr int TextGap = 28;
inline int textRoom(int column) { return ColumnRules[column + 1] - TextGap - textX(column); }
// A cell too wide for its column prints smaller, half a point at a time down to this size
// (about 2 mm a Chinese character, still clearly read on a laser print), and is then cut with
// "…"; an amount is never cut and shrinks as far as it has to.
constexpr double SmallestPoints = 6;
constexpr double CaptionPoints = 10;
constexpr double RowPoints = 9;
constexpr int TotalLabelX = 8208;
constexpr int TotalX = 9519;
inline int rowTextY(int row) { return TableTop + TextDown + RowHeight * row; }   // row 0: captions
inline int rowRuleY(int row) { return CaptionRule + RowHeight * row; }
inline int totalY(int lastRow) { return CaptionRule + TextDown + RowHeight * lastRow; }
} // namespace report

// The printed "统 计 报 表" of the report window: the heading with the two dates on the first
// page, then the list's records from row `first` to the last, 30 ruled rows a page, and the
// total line ("总计金额：" and `total`) below the last row. An empty list prints the heading only.
// No text runs over its column's right rule (see SmallestPoints); the amounts and the total
// always print whole.
// Sends one document to the printer; false with the printer's message when it failed.
bool printStatisticsReport(Printer& printer, RowList& list, int first, const QString& fromText,
                           const QString& toText, const QString& total, QString* error,
                           bool* mayHavePrinted = nullptr);

} // namespace wexo

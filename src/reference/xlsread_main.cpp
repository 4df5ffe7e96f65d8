// wexo-xlsread PATH SHEET: prints the cells of the named worksheet of an Excel 97-2003
// workbook as JSON on stdout: {"rows": [["a", "12"], ...]} or {"error": "open" | "sheet" |
// "cell", ...}. The program runs it in a process of its own, so a damaged workbook cannot
// take the program down with it.
#include "reference/xls_sheet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <freexl.h>

#include <cstdio>

namespace {

int writeResult(const QJsonObject& o)
{
    const QByteArray out = QJsonDocument(o).toJson(QJsonDocument::Compact);
    std::fwrite(out.constData(), 1, out.size(), stdout);
    std::fflush(stdout);
    return o.contains(QStringLiteral("error")) ? 2 : 0;
}

QJsonObject errorObject(const char* kind)
{
    QJsonObject o;
    o.insert(QStringLiteral("error"), QString::fromLatin1(kind));
    return o;
}

QString cellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return wexo::xlsNumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
        return QString();
    }
}

// Selects the worksheet whose name equals sheetName, letter case ignored.
bool selectSheet(const void* handle, const QString& sheetName)
{
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return false;
    for (unsigned int i = 0; i < count && i < 0xFFFF; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) != FREEXL_OK || !name)
            continue;
        if (QString::fromUtf8(name).compare(sheetName, Qt::CaseInsensitive) == 0)
            return freexl_select_active_worksheet(handle, static_cast<unsigned short>(i)) == FREEXL_OK;
    }
    return false;
}

int readSheet(const void* handle, const QString& sheetName)
{
    if (!selectSheet(handle, sheetName))
        return writeResult(errorObject("sheet"));
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_worksheet_dimensions(handle, &rowCount, &columnCount) != FREEXL_OK)
        return writeResult(errorObject("open"));
    QJsonArray rows;
    for (unsigned int r = 0; r < rowCount; ++r) {
        QJsonArray cells;
        int used = 0;
        for (unsigned short c = 0; c < columnCount; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK) {
                QJsonObject o = errorObject("cell");
                o.insert(QStringLiteral("row"), static_cast<int>(r));
                o.insert(QStringLiteral("column"), static_cast<int>(c));
                return writeResult(o);
            }
            const QString text = cellText(cell);
            cells.append(text);
            if (!text.isEmpty())
                used = c + 1;
        }
        while (cells.size() > used)
            cells.removeLast();
        rows.append(cells);
    }
    QJsonObject o;
    o.insert(QStringLiteral("rows"), rows);
    return writeResult(o);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: wexo-xlsread WORKBOOK.xls SHEET\n");
        return 1;
    }
    const void* handle = nullptr;
    if (freexl_open(argv[1], &handle) != FREEXL_OK || !handle) {
        if (handle)
            freexl_close(handle);
        return writeResult(errorObject("open"));
    }
    const int rc = readSheet(handle, QString::fromUtf8(argv[2]));
    freexl_close(handle);
    return rc;
}

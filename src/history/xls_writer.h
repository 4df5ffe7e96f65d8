#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace wexo {

// An Excel 97-2003 workbook (.xls: BIFF8 records in the "Workbook" stream of an OLE2 compound
// file) with one worksheet of text cells. Texts go into the shared string table as UTF-16, so
// Chinese text reads back unchanged; an empty text writes no cell.
class XlsWorkbook {
public:
    static constexpr int MaxRows = 65536;     // rows of one worksheet, header row included
    static constexpr int MaxColumns = 256;

    explicit XlsWorkbook(QString sheetName = QStringLiteral("Sheet1"));

    // Appends a row of texts below the last one; false when the sheet is full.
    bool appendRow(const QStringList& texts);
    int rowCount() const { return rows_; }

    // The "Workbook" stream.
    QByteArray workbookStream() const;
    // Writes the workbook through a staging file beside path (writeThroughTemporaryFile), so a
    // failed save leaves neither a half-written file nor a staging file behind.
    bool save(const QString& path, QString* error) const;

private:
    struct Cell {
        std::uint16_t row;
        std::uint16_t column;
        std::uint32_t string;
    };
    QByteArray globals(quint32 sheetOffset) const;
    QByteArray sheet() const;

    QString sheetName_;
    int rows_ = 0;
    int columns_ = 0;
    std::vector<Cell> cells_;
    QStringList strings_;
    QHash<QString, std::uint32_t> stringIndex_;
    std::uint32_t stringUses_ = 0;
};

// Writes one stream as an OLE2 compound file (through libgsf) into the file at path, in place:
// the file is created or emptied, and no other file is made beside it.
bool writeCompoundFile(const QString& path, const QString& streamName, const QByteArray& data, QString* error);

} // namespace wexo

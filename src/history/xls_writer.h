#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace wexo {

namespace xls_detail {
class StreamOut;
}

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
    bool appendRow(std::span<const QStringView> texts);
    int rowCount() const { return rows_; }
    // Room for this many rows of this many texts, made before they come (saves copying as the
    // workbook grows; memory is taken up only as it is used).
    void reserve(int rows, int columns);

    // The "Workbook" stream.
    QByteArray workbookStream() const;
    // Writes the workbook through a staging file beside path (writeThroughStagingFile), so a
    // failed save leaves neither a half-written file nor a staging file behind.
    bool save(const QString& path, QString* error) const;

private:
    struct Cell {
        std::uint16_t row;
        std::uint16_t column;
        std::uint32_t string;
    };
    // A text of the shared string table: its UTF-16 code units in one of the pool's blocks.
    struct Text {
        const char16_t* data;
        std::uint32_t size;
        std::uint32_t hash;
    };
    QStringView textAt(std::uint32_t index) const
    {
        return QStringView(strings_[index].data, qsizetype(strings_[index].size));
    }
    std::uint32_t stringIndex(QStringView text);
    void growSlots();
    // The stream's length (with any padding) and where its worksheet begins.
    struct StreamSize {
        quint32 total = 0;
        quint32 sheetOffset = 0;
    };
    StreamSize streamSize() const;
    // The workbook globals, then the worksheet (its offset in *sheetStart), then zeros up to
    // padTo bytes.
    void writeStream(xls_detail::StreamOut& out, quint32 sheetOffset, quint32 padTo,
                     quint32* sheetStart = nullptr) const;

    QString sheetName_;
    int rows_ = 0;
    int columns_ = 0;
    std::vector<Cell> cells_;
    // The shared strings in order of first use, each once, looked up through an open-addressing
    // table of string numbers plus one (0 for a free slot).
    std::vector<std::unique_ptr<char16_t[]>> pool_;
    char16_t* poolNext_ = nullptr;
    std::size_t poolRoom_ = 0;   // code units left in the last block
    std::vector<Text> strings_;
    std::vector<std::uint32_t> slots_;
    std::uint32_t stringUses_ = 0;
};

// Writes one stream as an OLE2 compound file (through libgsf) into the file at path, in place:
// the file is created or emptied, and no other file is made beside it. The stream is the data
// given, or what produce() hands to write() piece by piece (produce() says whether it all went).
bool writeCompoundFile(const QString& path, const QString& streamName, const QByteArray& data, QString* error);
bool writeCompoundFile(const QString& path, const QString& streamName,
                       const std::function<bool(const std::function<bool(QByteArrayView)>& write)>& produce,
                       QString* error);

} // namespace wexo

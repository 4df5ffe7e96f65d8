// wexo-xlsread PATH SHEET: prints the cells of the named worksheet of an Excel 5.0/95 or
// 97-2003 workbook as JSON on stdout: {"rows": [["a", "12"], ...], "overlong": [[row, column], ...],
// "formulas": [[row, column], ...]} (overlong: the number cells with more digits than Excel
// keeps; formulas: the formula cells FreeXL gives no value for, which FreeXL 1.0.6 does for
// every formula cell; 0-based) or {"error": "open" | "sheet" | "cell" | "long", ...}. The
// program runs it in a process of its own, so a damaged workbook cannot take the program down
// with it.
// libgsf (GLib) first: its headers must not see Qt's keyword macros.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include "reference/xls_sheet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <QtEndian>

#include <freexl.h>

#include <algorithm>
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

// formulas: the sheet's formula cells, [row, column].
int readSheet(const void* handle, const QString& sheetName, const QSet<QJsonArray>& formulas)
{
    if (!selectSheet(handle, sheetName))
        return writeResult(errorObject("sheet"));
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_worksheet_dimensions(handle, &rowCount, &columnCount) != FREEXL_OK)
        return writeResult(errorObject("open"));
    QJsonArray rows;
    QJsonArray overlong;
    QJsonArray unreadFormulas;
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
            if (cell.type == FREEXL_CELL_DOUBLE
                && wexo::xlsNumberDigits(cell.value.double_value) > wexo::XlsKeptDigits)
                overlong.append(QJsonArray{static_cast<int>(r), static_cast<int>(c)});
            if (cell.type == FREEXL_CELL_NULL && !formulas.isEmpty()
                && formulas.contains(QJsonArray{static_cast<int>(r), static_cast<int>(c)}))
                unreadFormulas.append(QJsonArray{static_cast<int>(r), static_cast<int>(c)});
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
    if (!overlong.isEmpty())
        o.insert(QStringLiteral("overlong"), overlong);
    if (!unreadFormulas.isEmpty())
        o.insert(QStringLiteral("formulas"), unreadFormulas);
    return writeResult(o);
}


// FreeXL (1.0.6) reads a text of the shared string table that Excel had to continue over more
// than one CONTINUE record wrongly: it takes the whole rest of the text from the first
// continuation, past that record's end. The workbook is then refused as damaged, or (worse)
// read with a wrong text. Such texts are found here first, from the workbook stream itself.

// The workbook stream of an OLE2 compound file: "Workbook" (Excel 97-2003) or "Book" (Excel
// 5.0/95); empty when there is none.
QByteArray workbookStream(const char* path)
{
    gsf_init();
    QByteArray data;
    GsfInput* file = gsf_input_stdio_new(path, nullptr);
    if (!file)
        return data;
    GsfInfile* ole = gsf_infile_msole_new(file, nullptr);
    g_object_unref(file);
    if (!ole)
        return data;
    GsfInput* stream = gsf_infile_child_by_name(ole, "Workbook");
    if (!stream)
        stream = gsf_infile_child_by_name(ole, "Book");
    if (stream) {
        const gsf_off_t size = gsf_input_size(stream);
        if (size > 0 && size < (gsf_off_t(1) << 30)) {
            data.resize(qsizetype(size));
            if (!gsf_input_read(stream, size_t(size), reinterpret_cast<guint8*>(data.data())))
                data.clear();
        }
        g_object_unref(stream);
    }
    g_object_unref(ole);
    return data;
}

// One record of the stream; data points into the stream, which must outlive it.
struct Record {
    quint16 type;
    qsizetype offset;   // of the record header in the stream
    QByteArrayView data;
};

QList<Record> recordsOf(const QByteArray& stream)
{
    QList<Record> out;
    qsizetype at = 0;
    while (at + 4 <= stream.size()) {
        const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 size = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        if (at + 4 + size > stream.size())
            break;
        out.append({type, at, QByteArrayView(stream.constData() + at + 4, size)});
        at += 4 + size;
    }
    return out;
}

constexpr quint16 SST = 0x00FC, CONTINUE = 0x003C, BOUNDSHEET = 0x0085, LABELSST = 0x00FD, BIFF_BOF = 0x0809,
                  BIFF_EOF = 0x000A, FORMULA = 0x0006, CODEPAGE = 0x0042;

// Reads the parts of the shared string table (the SST record and its CONTINUE records).
class SstCursor {
public:
    explicit SstCursor(QList<QByteArrayView> parts) : parts_(std::move(parts)) {}
    bool atEnd() const { return part_ >= parts_.size(); }
    // Plain bytes, which may run on into the next part.
    bool read(qsizetype n, QByteArray* out = nullptr)
    {
        while (n > 0) {
            if (!settle())
                return false;
            const qsizetype take = qMin(n, parts_[part_].size() - pos_);
            if (out)
                out->append(parts_[part_].data() + pos_, take);
            pos_ += take;
            n -= take;
        }
        return true;
    }
    // The characters of a text: a part it runs on into starts with its own option byte.
    // Returns how many part boundaries the characters crossed, -1 when the data ends first.
    int skipCharacters(int count, bool wide)
    {
        if (atEnd())
            return -1;   // the data ended within the text's head
        int crossed = 0;
        while (count > 0) {
            if (pos_ >= parts_[part_].size()) {
                if (++part_ >= parts_.size())
                    return -1;
                ++crossed;
                wide = !parts_[part_].isEmpty() && (parts_[part_][0] & 0x01);
                pos_ = 1;
            }
            const int fit = int((parts_[part_].size() - pos_) / (wide ? 2 : 1));
            const int take = qMin(count, fit);
            pos_ += take * (wide ? 2 : 1);
            count -= take;
            if (take == 0 && pos_ < parts_[part_].size())
                return -1;   // half a wide character: not a well-formed table
        }
        return crossed;
    }

private:
    bool settle()
    {
        while (part_ < parts_.size() && pos_ >= parts_[part_].size()) {
            ++part_;
            pos_ = 0;
        }
        return part_ < parts_.size();
    }
    QList<QByteArrayView> parts_;
    qsizetype part_ = 0;
    qsizetype pos_ = 8;   // past the SST record's two counts
};

// The texts of the shared string table that FreeXL cannot read: index -> length in characters.
QHash<quint32, int> unreadableTexts(const QList<Record>& records)
{
    QHash<quint32, int> found;
    qsizetype at = 0;
    while (at < records.size() && records[at].type != SST)
        ++at;
    if (at == records.size() || records[at].data.size() < 8)
        return found;
    const quint32 count = qFromLittleEndian<quint32>(records[at].data.data() + 4);
    QList<QByteArrayView> parts{records[at].data};
    for (++at; at < records.size() && records[at].type == CONTINUE; ++at)
        parts << records[at].data;
    SstCursor c(parts);
    for (quint32 i = 0; i < count && !c.atEnd(); ++i) {
        QByteArray head;
        if (!c.read(3, &head))
            break;
        const int length = qFromLittleEndian<quint16>(head.constData());
        const quint8 options = quint8(head[2]);
        quint32 runs = 0, extra = 0;
        QByteArray more;
        if ((options & 0x08) && c.read(2, &more))
            runs = qFromLittleEndian<quint16>(more.constData());
        more.clear();
        if ((options & 0x04) && c.read(4, &more))
            extra = qFromLittleEndian<quint32>(more.constData());
        const int crossed = c.skipCharacters(length, options & 0x01);
        if (crossed < 0)
            break;
        if (crossed > 1)
            found.insert(i, length);
        if (!c.read(qsizetype(runs) * 4 + extra))
            break;
    }
    return found;
}

// A worksheet as the workbook lists it (its BOUNDSHEET record) and its records: those after
// its BOF up to its EOF, a chart's BOF to EOF within it taken in.
struct SheetRecords {
    QString name;
    qsizetype first = 0;
    qsizetype end = 0;   // past the last
};

// How an Excel 5.0/95 workbook's texts are to be read: the Windows code page its CODEPAGE
// record names (1252 when there is none).
QStringDecoder codePageDecoder(const QList<Record>& records)
{
    int codePage = 1252;
    for (const Record& r : records) {
        if (r.type == BIFF_EOF)
            break;   // the end of the workbook's global records
        if (r.type == CODEPAGE && r.data.size() >= 2)
            codePage = qFromLittleEndian<quint16>(r.data.data());
    }
    return QStringDecoder(QByteArray("windows-" + QByteArray::number(codePage)).constData());
}

QList<SheetRecords> sheetsOf(const QList<Record>& records)
{
    // The first record, the workbook's BOF, gives the version: 0x0600 Excel 97-2003, 0x0500
    // Excel 5.0/95.
    const bool biff8 = !records.isEmpty() && records[0].type == BIFF_BOF && records[0].data.size() >= 2
        && qFromLittleEndian<quint16>(records[0].data.data()) >= 0x0600;
    QStringDecoder bytesText = biff8 ? QStringDecoder() : codePageDecoder(records);
    QList<SheetRecords> sheets;
    for (const Record& sheet : records) {
        if (sheet.type != BOUNDSHEET || sheet.data.size() < (biff8 ? 8 : 7))
            continue;
        SheetRecords s;
        const quint32 start = qFromLittleEndian<quint32>(sheet.data.data());
        const int nameLength = quint8(sheet.data[6]);
        if (biff8) {
            // A length, a byte of flags (0x01: two bytes a character), the characters.
            const bool wide = sheet.data[7] & 0x01;
            const QByteArrayView name = sheet.data.sliced(8);
            s.name = wide
                ? QString::fromUtf16(reinterpret_cast<const char16_t*>(name.data()), qMin<qsizetype>(nameLength, name.size() / 2))
                : QString::fromLatin1(name.data(), qMin<qsizetype>(nameLength, name.size()));
        } else {
            // A length, the bytes in the workbook's code page.
            const QByteArrayView name = sheet.data.sliced(7).first(qMin<qsizetype>(nameLength, sheet.data.size() - 7));
            bytesText.resetState();
            s.name = bytesText.isValid() ? QString(bytesText(name)) : QString::fromLatin1(name);
        }
        qsizetype r = 0;
        while (r < records.size() && records[r].offset != qsizetype(start))
            ++r;
        s.first = s.end = qMin(r + 1, records.size());
        for (int depth = 1; s.end < records.size(); ++s.end) {
            if (records[s.end].type == BIFF_BOF)
                ++depth;
            else if (records[s.end].type == BIFF_EOF && --depth == 0)
                break;
        }
        sheets << s;
    }
    return sheets;
}

// The row and column a cell record starts with.
QJsonArray cellOf(const Record& record)
{
    return {int(qFromLittleEndian<quint16>(record.data.data())), int(qFromLittleEndian<quint16>(record.data.data() + 2))};
}

// Prints where the first cell with an unreadable text stands (sheet, row, column) and how long
// that text is.
int reportUnreadable(const QList<Record>& records, const QHash<quint32, int>& texts)
{
    QJsonObject o;
    o.insert(QStringLiteral("error"), QStringLiteral("long"));
    o.insert(QStringLiteral("length"), *std::max_element(texts.cbegin(), texts.cend()));
    for (const SheetRecords& sheet : sheetsOf(records)) {
        for (qsizetype r = sheet.first; r < sheet.end; ++r) {
            if (records[r].type != LABELSST || records[r].data.size() < 10)
                continue;
            const quint32 index = qFromLittleEndian<quint32>(records[r].data.data() + 6);
            if (!texts.contains(index))
                continue;
            const QJsonArray at = cellOf(records[r]);
            o.insert(QStringLiteral("sheet"), sheet.name);
            o.insert(QStringLiteral("row"), at[0]);
            o.insert(QStringLiteral("column"), at[1]);
            o.insert(QStringLiteral("length"), texts.value(index));
            return writeResult(o);
        }
    }
    return writeResult(o);
}

// The cells that hold a formula (FORMULA records) in the worksheet named sheetName, letter
// case ignored, as selectSheet finds it.
QSet<QJsonArray> formulaCells(const QList<Record>& records, const QString& sheetName)
{
    QSet<QJsonArray> cells;
    for (const SheetRecords& sheet : sheetsOf(records)) {
        if (sheet.name.compare(sheetName, Qt::CaseInsensitive) != 0)
            continue;
        for (qsizetype r = sheet.first; r < sheet.end; ++r)
            if (records[r].type == FORMULA && records[r].data.size() >= 4)
                cells.insert(cellOf(records[r]));
        break;
    }
    return cells;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: wexo-xlsread WORKBOOK.xls SHEET\n");
        return 1;
    }
    const QByteArray stream = workbookStream(argv[1]);   // the records point into it
    const QList<Record> records = recordsOf(stream);
    const QHash<quint32, int> unreadable = unreadableTexts(records);
    if (!unreadable.isEmpty())
        return reportUnreadable(records, unreadable);
    const void* handle = nullptr;
    if (freexl_open(argv[1], &handle) != FREEXL_OK || !handle) {
        if (handle)
            freexl_close(handle);
        return writeResult(errorObject("open"));
    }
    const QString sheetName = QString::fromUtf8(argv[2]);
    const int rc = readSheet(handle, sheetName, formulaCells(records, sheetName));
    freexl_close(handle);
    return rc;
}

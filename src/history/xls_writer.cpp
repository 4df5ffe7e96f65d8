// libgsf (GLib) first: its headers must not see Qt's keyword macros.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include "history/xls_writer.h"

#include "platform/failure_reason.h"
#include "platform/staging_file.h"

#include <QFile>
#include <QtEndian>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <mutex>

namespace wexo {
namespace {

// Record types.
enum : std::uint16_t {
    BOF = 0x0809,
    EOF_ = 0x000A,
    CODEPAGE = 0x0042,
    WINDOW1 = 0x003D,
    FONT = 0x0031,
    XF = 0x00E0,
    STYLE = 0x0293,
    BOUNDSHEET = 0x0085,
    SST = 0x00FC,
    CONTINUE = 0x003C,
    EXTSST = 0x00FF,
    DIMENSIONS = 0x0200,
    WINDOW2 = 0x023E,
    LABELSST = 0x00FD,
};

constexpr int MaxRecordData = 8224;     // bytes of data in one BIFF8 record
constexpr int CellXf = 15;              // the first cell XF after the 15 style XFs
constexpr int MiniStreamCutoff = 4096;  // smaller streams go to the compound file's mini-stream

class Bytes {
public:
    void u8(int v) { data.append(char(v & 0xFF)); }
    void u16(int v)
    {
        const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
        data.append(b, 2);
    }
    void u32(quint32 v) { u16(int(v & 0xFFFF)); u16(int(v >> 16)); }
    void utf16(QStringView s)
    {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        data.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
#else
        for (QChar c : s)
            u16(c.unicode());
#endif
    }
    QByteArray data;
};

} // namespace

namespace xls_detail {

// Where the workbook stream goes: only counted (to learn where the sheet begins and how long the
// stream is), gathered into one array, or handed on in blocks as it is made. After a block was
// refused, the rest is only counted.
class StreamOut {
public:
    using Sink = std::function<bool(QByteArrayView)>;
    StreamOut() = default;
    explicit StreamOut(QByteArray* all) : all_(all) {}
    explicit StreamOut(Sink sink) : sink_(std::move(sink)) { block_.reserve(Block + MaxRecordData + 4); }

    void append(const char* data, qsizetype n)
    {
        size_ += quint32(n);
        if (all_) {
            all_->append(data, n);
        } else if (sink_ && ok_) {
            block_.append(data, n);
            if (block_.size() >= Block)
                flush();
        }
    }
    void append(const QByteArray& data) { append(data.constData(), data.size()); }
    quint32 size() const { return size_; }
    bool flush()
    {
        if (sink_ && ok_ && !block_.isEmpty())
            ok_ = sink_(block_);
        block_.resize(0);
        return ok_;
    }

private:
    static constexpr qsizetype Block = 256 * 1024;
    QByteArray* all_ = nullptr;
    Sink sink_;
    QByteArray block_;
    quint32 size_ = 0;
    bool ok_ = true;
};

} // namespace xls_detail

using xls_detail::StreamOut;

namespace {

void record(StreamOut& out, std::uint16_t type, const QByteArray& body)
{
    const char header[4] = {char(type & 0xFF), char(type >> 8), char(body.size() & 0xFF), char(body.size() >> 8)};
    out.append(header, 4);
    out.append(body);
}

QByteArray bof(int kind)
{
    Bytes b;
    b.u16(0x0600);   // BIFF8
    b.u16(kind);     // 0x0005 workbook globals, 0x0010 worksheet
    b.u16(0x0DBB);   // build
    b.u16(0x07CC);   // year
    b.u32(0x00000000);
    b.u32(0x00000006);
    return b.data;
}

QByteArray font()
{
    Bytes b;
    b.u16(200);      // 10 pt in twentieths of a point
    b.u16(0);
    b.u16(0x7FFF);   // automatic colour
    b.u16(400);      // normal weight
    b.u16(0);
    b.u8(0);
    b.u8(0);
    b.u8(0x86);      // GB2312 character set
    b.u8(0);
    const QString name = QStringLiteral("宋体");
    b.u8(int(name.size()));
    b.u8(1);         // UTF-16
    b.utf16(name);
    return b.data;
}

QByteArray xf(bool style)
{
    Bytes b;
    b.u16(0);                      // font
    b.u16(0);                      // General
    b.u16(style ? 0xFFF5 : 0x0001);
    b.u8(0x20);                    // bottom aligned
    b.u8(0);
    b.u8(0);
    b.u8(style ? 0xF4 : 0xF8);
    b.u32(0);
    b.u32(0);
    b.u16(0x20C0);
    return b.data;
}

// The shared string table split over SST and CONTINUE records: a string's length, flags and
// first character always stand in one record, and a CONTINUE that carries on a string begins
// with the flags byte again. Also works out the EXTSST buckets (stream offset of every
// eighth string and its offset within its record).
struct SstLayout {
    int stringsPerBucket = 8;
    std::vector<std::pair<quint32, std::uint16_t>> buckets;
};

template <class TextAt>
SstLayout writeSst(StreamOut& stream, int count, const TextAt& textAt, quint32 uses)
{
    SstLayout out;
    // At most 128 buckets, so that EXTSST fits one record.
    out.stringsPerBucket = qMax(8, count / 128 + 1);
    Bytes body;
    body.data.reserve(MaxRecordData + 16);
    body.u32(uses);
    body.u32(quint32(count));
    std::uint16_t type = SST;
    quint32 recordStart = stream.size();   // stream offset of the current record's header
    const auto flush = [&](std::uint16_t next) {
        record(stream, type, body.data);
        recordStart += 4 + quint32(body.data.size());
        body.data.resize(0);
        type = next;
    };
    for (int i = 0; i < count; ++i) {
        const QStringView s = textAt(i);
        if (body.data.size() + 3 + 2 > MaxRecordData)
            flush(CONTINUE);
        if (i % out.stringsPerBucket == 0)
            out.buckets.emplace_back(recordStart + 4 + quint32(body.data.size()),
                                     std::uint16_t(4 + body.data.size()));
        body.u16(int(s.size()));
        body.u8(1);
        int at = 0;
        while (at < s.size()) {
            const int room = (MaxRecordData - int(body.data.size())) / 2;
            if (room <= 0) {
                flush(CONTINUE);
                body.u8(1);
                continue;
            }
            const int n = qMin(room, int(s.size()) - at);
            body.utf16(s.sliced(at, n));
            at += n;
        }
    }
    flush(CONTINUE);
    return out;
}

QByteArray extSst(const SstLayout& sst)
{
    Bytes b;
    b.u16(sst.stringsPerBucket);
    for (const auto& [offset, inRecord] : sst.buckets) {
        b.u32(offset);
        b.u16(inRecord);
        b.u16(0);
    }
    return b.data;
}

} // namespace

XlsWorkbook::XlsWorkbook(QString sheetName) : sheetName_(std::move(sheetName)) {}

bool XlsWorkbook::appendRow(const QStringList& texts)
{
    std::vector<QStringView> views(texts.cbegin(), texts.cend());
    return appendRow(std::span<const QStringView>(views));
}

bool XlsWorkbook::appendRow(std::span<const QStringView> texts)
{
    if (rows_ >= MaxRows)
        return false;
    const int n = qMin(int(texts.size()), MaxColumns);
    for (int c = 0; c < n; ++c) {
        const QStringView t = texts[c];
        if (t.isEmpty())
            continue;
        cells_.push_back({std::uint16_t(rows_), std::uint16_t(c), stringIndex(t)});
        ++stringUses_;
        columns_ = qMax(columns_, c + 1);
    }
    ++rows_;
    return true;
}

void XlsWorkbook::reserve(int rows, int columns)
{
    const auto cells = std::size_t(qMax(0, rows)) * std::size_t(qBound(0, columns, MaxColumns));
    cells_.reserve(cells);
    strings_.reserve(cells);
}

std::uint32_t XlsWorkbook::stringIndex(QStringView text)
{
    if ((strings_.size() + 1) * 2 > slots_.size())
        growSlots();
    const auto hash = std::uint32_t(qHash(text));
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const std::uint32_t slot = slots_[at];
        if (slot == 0) {
            // Texts are copied into blocks that never move, so that no text is copied twice.
            constexpr std::size_t Block = 128 * 1024;
            const auto size = std::size_t(text.size());
            if (size > poolRoom_) {
                poolRoom_ = qMax(Block, size);
                pool_.push_back(std::make_unique_for_overwrite<char16_t[]>(poolRoom_));
                poolNext_ = pool_.back().get();
            }
            char16_t* copy = poolNext_;
            std::copy_n(text.utf16(), size, copy);
            poolNext_ += size;
            poolRoom_ -= size;
            const auto index = std::uint32_t(strings_.size());
            strings_.push_back({copy, std::uint32_t(size), hash});
            slots_[at] = index + 1;
            return index;
        }
        const Text& s = strings_[slot - 1];
        if (s.hash == hash && textAt(slot - 1) == text)
            return slot - 1;
    }
}

void XlsWorkbook::growSlots()
{
    slots_.assign(qMax<std::size_t>(1024, slots_.size() * 2), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t i = 0; i < strings_.size(); ++i) {
        std::size_t at = strings_[i].hash & mask;
        while (slots_[at] != 0)
            at = (at + 1) & mask;
        slots_[at] = i + 1;
    }
}

void XlsWorkbook::writeStream(StreamOut& out, quint32 sheetOffset, quint32 padTo, quint32* sheetStart) const
{
    record(out, BOF, bof(0x0005));
    {
        Bytes b;
        b.u16(1200);   // UTF-16
        record(out, CODEPAGE, b.data);
    }
    {
        Bytes b;
        for (int v : {0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
            b.u16(v);
        record(out, WINDOW1, b.data);
    }
    for (int i = 0; i < 4; ++i)   // fonts 0 to 3 (index 4 is never used)
        record(out, FONT, font());
    for (int i = 0; i < CellXf; ++i)
        record(out, XF, xf(true));
    record(out, XF, xf(false));
    {
        Bytes b;
        b.u16(0x8000);   // built-in style "Normal" on XF 0
        b.u8(0);
        b.u8(0xFF);
        record(out, STYLE, b.data);
    }
    {
        Bytes b;
        b.u32(sheetOffset);
        b.u8(0);   // visible
        b.u8(0);   // worksheet
        b.u8(int(sheetName_.size()));
        b.u8(1);
        b.utf16(sheetName_);
        record(out, BOUNDSHEET, b.data);
    }
    const SstLayout sst =
        writeSst(out, int(strings_.size()), [this](int i) { return textAt(std::uint32_t(i)); }, stringUses_);
    record(out, EXTSST, extSst(sst));
    record(out, EOF_, QByteArray());

    // The worksheet.
    if (sheetStart)
        *sheetStart = out.size();
    record(out, BOF, bof(0x0010));
    {
        Bytes b;
        b.u32(0);
        b.u32(quint32(rows_));
        b.u16(0);
        b.u16(columns_);
        b.u16(0);
        record(out, DIMENSIONS, b.data);
    }
    {
        Bytes b;
        for (int v : {0x06B6, 0, 0, 0x40, 0, 0, 0})
            b.u16(v);
        b.u32(0);
        record(out, WINDOW2, b.data);
    }
    // LABELSST records, a batch at a time.
    constexpr int CellSize = 14;
    constexpr int Batch = 1024;
    char cells[CellSize * Batch];
    int inBatch = 0;
    for (const Cell& c : cells_) {
        char* cell = cells + CellSize * inBatch;
        qToLittleEndian<quint16>(LABELSST, cell);
        qToLittleEndian<quint16>(10, cell + 2);
        qToLittleEndian<quint16>(c.row, cell + 4);
        qToLittleEndian<quint16>(c.column, cell + 6);
        qToLittleEndian<quint16>(CellXf, cell + 8);
        qToLittleEndian<quint32>(c.string, cell + 10);
        if (++inBatch == Batch) {
            out.append(cells, sizeof cells);
            inBatch = 0;
        }
    }
    out.append(cells, CellSize * inBatch);
    record(out, EOF_, QByteArray());
    // Keep the stream out of the mini-stream; readers stop at the last EOF record.
    if (out.size() < padTo)
        out.append(QByteArray(qsizetype(padTo - out.size()), '\0'));
}

XlsWorkbook::StreamSize XlsWorkbook::streamSize() const
{
    // The sheet's offset goes into BOUNDSHEET, whose size does not depend on it: a first pass
    // only counts.
    StreamOut count;
    StreamSize size;
    writeStream(count, 0, 0, &size.sheetOffset);
    size.total = count.size();
    if (size.total <= MiniStreamCutoff)
        size.total = MiniStreamCutoff + 512;
    return size;
}

QByteArray XlsWorkbook::workbookStream() const
{
    const StreamSize size = streamSize();
    QByteArray stream;
    stream.reserve(size.total);
    StreamOut out(&stream);
    writeStream(out, size.sheetOffset, size.total);
    return stream;
}

bool XlsWorkbook::save(const QString& path, QString* error) const
{
    const StreamSize size = streamSize();
    const auto produce = [&](const StreamOut::Sink& write) {
        StreamOut out(write);
        writeStream(out, size.sheetOffset, size.total);
        return out.flush();
    };
    return writeThroughStagingFile(
        path,
        [&](const QString& temp, QString* e) { return writeCompoundFile(temp, QStringLiteral("Workbook"), produce, e); },
        error);
}

bool writeCompoundFile(const QString& path, const QString& streamName, const QByteArray& data, QString* error)
{
    return writeCompoundFile(
        path, streamName, [&](const std::function<bool(QByteArrayView)>& write) { return write(data); }, error);
}

bool writeCompoundFile(const QString& path, const QString& streamName,
                       const std::function<bool(const std::function<bool(QByteArrayView)>& write)>& produce,
                       QString* error)
{
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
    // Written in place, into the file at path: gsf's own way (a ".gsf-save-" file beside it,
    // renamed over path) would leave a file of another name behind when the program is killed.
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out) {
        *error = QStringLiteral("无法创建文件：%1").arg(reasonText(errno));
        return false;
    }
    GsfOutput* file = gsf_output_stdio_new_FILE(QFile::encodeName(path).constData(), out, TRUE);
    GsfOutfile* ole = gsf_outfile_msole_new(file);
    GsfOutput* stream = gsf_outfile_new_child(ole, streamName.toUtf8().constData(), FALSE);
    bool ok = produce([stream](QByteArrayView data) {
        return gsf_output_write(stream, gsize(data.size()), reinterpret_cast<const guint8*>(data.data())) != FALSE;
    });
    ok = gsf_output_close(stream) && ok;
    g_object_unref(stream);
    // Closing the compound file writes its directory.
    ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
    g_object_unref(ole);
    if (!gsf_output_is_closed(file))
        ok = gsf_output_close(file) && ok;
    if (!ok) {
        const GError* e = gsf_output_error(file);
        *error = e ? reasonText(QString::fromUtf8(e->message)) : QStringLiteral("写入失败");
    }
    g_object_unref(file);
    // The last buffered bytes reach the disk only here: a full disk shows at this point.
    const bool flushed = std::fflush(out) == 0;
    const int flushError = errno;
    if (std::fclose(out) != 0 || !flushed) {
        if (ok)
            *error = QStringLiteral("写入失败：%1").arg(reasonText(flushed ? errno : flushError));
        ok = false;
    }
    return ok;
}

} // namespace wexo

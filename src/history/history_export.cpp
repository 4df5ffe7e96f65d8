#include "history/history_export.h"

#include "history/xls_writer.h"
#include "platform/staging_file.h"
#include "store/row_list.h"
#include "store/text_rows.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wexo {
namespace {

struct ViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// One column of the records as the workbook gets it: the text the grid shows, read from the
// query's UTF-8 without a QString per value (a leading byte order mark kept, as stored). A date
// column remembers what each stored text shows as (a list holds few distinct dates).
class ColumnText {
public:
    ColumnText(const HistoryColumn& column, int index) : format_(column.format), index_(index) {}

    QStringView read(const TextRows& rows)
    {
        if (index_ < 0)
            return {};
        if (rows.isText(index_)) {
            const QByteArrayView utf8 = rows.utf8(index_);
            if (format_ == ColumnFormat::AsStored) {
                const std::optional<QStringView> text = decode(utf8);
                if (text)
                    return *text;
            } else {
                const std::string_view key(utf8.data(), size_t(utf8.size()));
                auto it = shown_.find(key);
                if (it == shown_.end()) {
                    // Copied first: reading the value as UTF-16 may let go of SQLite's UTF-8.
                    std::string stored(key);
                    const std::optional<QStringView> text = decode(utf8);
                    const QString shown = text ? displayText(format_, text->toString())
                                               : displayText(format_, rows.value(index_));
                    it = shown_.emplace(std::move(stored), shown).first;
                }
                return it->second;
            }
        }
        // Numbers, blobs, NULL, and texts that are not well-formed UTF-8 (SQLite's own reading
        // of those is kept) as QSqlQuery gives them.
        other_ = displayText(format_, rows.value(index_));
        return other_;
    }

private:
    // The text in buffer_; none when the bytes are not well-formed UTF-8.
    std::optional<QStringView> decode(QByteArrayView utf8)
    {
        // UTF-16 never takes more code units than UTF-8 takes bytes.
        if (buffer_.size() < size_t(utf8.size()))
            buffer_.resize(size_t(utf8.size()));
        const QChar* end = decoder_.appendToBuffer(buffer_.data(), utf8);
        if (decoder_.hasError()) {
            decoder_.resetState();
            return std::nullopt;
        }
        return QStringView(buffer_.data(), end - buffer_.data());
    }

    ColumnFormat format_;
    int index_;
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
    std::vector<QChar> buffer_;
    QString other_;
    std::unordered_map<std::string, QString, ViewHash, std::equal_to<>> shown_;
};

// The list's records (its query run again on its connection: while the list has not read to
// its end, its own query keeps the connection on the state of the file the list shows) into
// the workbook, stopping one record past the limit. False when the records cannot be read.
bool readRecords(const RowList& list, const QList<HistoryColumn>& columns, XlsWorkbook& book, ExportResult& result)
{
    TextRows rows(list.database(), list.sql(), list.boundValues());
    if (!rows.isValid()) {
        result.error = rows.error();
        return false;
    }
    std::vector<ColumnText> texts;
    texts.reserve(size_t(columns.size()));
    for (const HistoryColumn& c : columns)
        texts.emplace_back(c, rows.columnIndex(c.field));
    std::vector<QStringView> row(texts.size());
    book.reserve(MaxExportRecords + 1, int(columns.size()));   // the captions too
    while (result.records <= MaxExportRecords && rows.next()) {
        if (++result.records > MaxExportRecords)
            break;
        for (size_t c = 0; c < texts.size(); ++c)
            row[c] = texts[c].read(rows);
        book.appendRow(row);
    }
    if (!rows.error().isEmpty()) {
        result.error = rows.error();
        return false;
    }
    return true;
}

// The records the list holds, when it has read them all.
void listedRecords(const RowList& list, const QList<HistoryColumn>& columns, XlsWorkbook& book)
{
    std::vector<QString> texts(size_t(columns.size()));
    std::vector<QStringView> row(texts.size());
    for (int r = 0; r < list.rowCount(); ++r) {
        for (size_t c = 0; c < texts.size(); ++c) {
            texts[c] = displayText(columns[qsizetype(c)].format, list.text(r, columns[qsizetype(c)].field));
            row[c] = texts[c];
        }
        book.appendRow(row);
    }
}

// The outcome of a number of records that gets no workbook, if any.
std::optional<ExportOutcome> refusedCount(int records)
{
    if (records == 0)
        return ExportOutcome::EmptyList;
    if (records > MaxExportRecords)
        return ExportOutcome::TooManyRecords;
    return std::nullopt;
}

} // namespace

ExportResult exportHistoryList(RowList& list, const QList<HistoryColumn>& columns, const QString& path,
                               const std::function<bool()>& mayReplace)
{
    ExportResult result;
    // A list read to its end knows its size at once.
    const bool readAgain = list.canFetchMore();
    if (!readAgain) {
        result.records = list.rowCount();
        if (const std::optional<ExportOutcome> refused = refusedCount(result.records)) {
            result.outcome = *refused;
            return result;
        }
    }
    // The target is settled before the records are read (reading a long list takes seconds).
    if (!checkStagingTarget(path, &result.error)) {
        result.outcome = ExportOutcome::Failed;
        return result;
    }
    if (QFileInfo::exists(path) && mayReplace && !mayReplace()) {
        result.outcome = ExportOutcome::NotReplaced;
        return result;
    }
    XlsWorkbook book;
    QStringList captions;
    for (const HistoryColumn& c : columns)
        captions << c.caption;
    book.appendRow(captions);
    if (readAgain) {
        if (!readRecords(list, columns, book, result)) {
            result.outcome = ExportOutcome::Failed;
            return result;
        }
        if (const std::optional<ExportOutcome> refused = refusedCount(result.records)) {
            result.outcome = *refused;
            return result;
        }
    } else {
        listedRecords(list, columns, book);
    }
    result.outcome = book.save(path, &result.error) ? ExportOutcome::Written : ExportOutcome::Failed;
    return result;
}

} // namespace wexo

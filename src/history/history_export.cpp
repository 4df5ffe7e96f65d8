#include "history/history_export.h"

#include "history/xls_writer.h"
#include "store/row_list.h"

#include <QFileInfo>

namespace wexo {

ExportResult exportHistoryList(RowList& list, const QList<HistoryColumn>& columns, const QString& path,
                               const std::function<bool()>& mayReplace)
{
    ExportResult result;
    // Fetch no further than one record past the limit: a huge list is refused at once.
    while (list.rowCount() <= MaxExportRecords && list.canFetchMore())
        list.fetchMore();
    result.records = list.rowCount();
    if (result.records == 0) {
        result.outcome = ExportOutcome::EmptyList;
        return result;
    }
    if (result.records > MaxExportRecords) {
        result.outcome = ExportOutcome::TooManyRecords;
        return result;
    }
    const QFileInfo target(path);
    if (target.exists() && !target.isDir() && mayReplace && !mayReplace()) {
        result.outcome = ExportOutcome::NotReplaced;
        return result;
    }
    XlsWorkbook book;
    QStringList texts;
    for (const HistoryColumn& c : columns)
        texts << c.caption;
    book.appendRow(texts);
    for (int r = 0; r < result.records; ++r) {
        texts.clear();
        for (const HistoryColumn& c : columns)
            texts << displayText(c.format, list.text(r, c.field));
        book.appendRow(texts);
    }
    result.outcome = book.save(path, &result.error) ? ExportOutcome::Written : ExportOutcome::Failed;
    return result;
}

} // namespace wexo

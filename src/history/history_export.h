#pragma once
#include "history/history_columns.h"

#include <QString>
#include <functional>

namespace wexo {

class RowList;

// The records one worksheet holds below its caption row.
constexpr int MaxExportRecords = 65535;

enum class ExportOutcome { Written, EmptyList, TooManyRecords, NotReplaced, Failed };

struct ExportResult {
    ExportOutcome outcome = ExportOutcome::Failed;
    int records = 0;
    QString error;
};

// Writes the history export workbook: the columns' captions in row 1, then one row per record
// of the list in list order, each value as its grid shows it (text, amounts as typed). Checks
// the size before anything is written; an existing file is replaced only when mayReplace()
// says so. The target is checked (no folder, in a folder that exists and takes a new file) and
// mayReplace() asked before the records are read. Leaves the list as it is (its rows and current row): while the
// list has not read to its end, the records are read once more through the list's query on its
// connection.
ExportResult exportHistoryList(RowList& list, const QList<HistoryColumn>& columns, const QString& path,
                               const std::function<bool()>& mayReplace);

} // namespace wexo

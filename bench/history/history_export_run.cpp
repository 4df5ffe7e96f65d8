// One export as its own process, for bench_export_process: opens the history database at the
// given path, lists every record as the report window ("bbdy") lists them before a search, and
// exports that list through the export button's code path. Exit code 0 when the workbook was
// written.
//   history_export_run <database> <workbook.xls>
#include "history/history_columns.h"
#include "history/history_export.h"
#include "history/history_queries.h"
#include "store/database.h"
#include "store/row_list.h"

#include <QCoreApplication>
#include <cstdio>

using namespace wexo;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: history_export_run <database> <workbook.xls>\n");
        return 2;
    }
    QString error;
    int code = 1;
    {
        const QSqlDatabase db = openFileConnection(QStringLiteral("export"), QString::fromLocal8Bit(argv[1]), &error);
        if (!db.isOpen()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        RowList list(db, QStringLiteral("dyb"));
        const BoundQuery q = historyQuery(reportColumns(), HistoryFilter{});
        if (!list.setQuery(q.sql, q.values, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const ExportResult r = exportHistoryList(list, reportColumns(), QString::fromLocal8Bit(argv[2]), [] { return true; });
        if (r.outcome == ExportOutcome::Written)
            code = 0;
        else
            std::fprintf(stderr, "export outcome %d: %s\n", int(r.outcome), qPrintable(r.error));
    }
    return code;
}

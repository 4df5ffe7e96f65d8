// The print history windows: query, payee pick list, report, backup and restore.
#include "history/history_windows.h"

#include "history/copy_window.h"
#include "history/database_copy.h"
#include "history/history_query_window.h"
#include "history/report_window.h"
#include "platform/file_dialogs.h"
#include "platform/window_registry.h"

namespace wexo {

void registerHistoryWindows()
{
    WindowRegistry& r = WindowRegistry::instance();
    r.registerWindow(QStringLiteral("lsjlcx"), [] { return new HistoryQueryWindow; });
    r.registerWindow(QStringLiteral("lsjlxz"), [] { return new PayeePickList; });
    r.registerWindow(QStringLiteral("bbdy"), [] { return new ReportWindow; });
    r.registerWindow(QStringLiteral("sjbf"), [] { return new CopyWindow(CopyWindow::Kind::Backup); });
    r.registerWindow(QStringLiteral("sjhf"), [] { return new CopyWindow(CopyWindow::Kind::Restore); });
    // The file dialogs these windows open list the database's files; they never delete them.
    keepFilesInDialogs(isDatabaseFile);
}

} // namespace wexo

#pragma once

namespace wexo {
// Registers the history query, report, backup and restore windows, and keeps the database's
// files (isDatabaseFile) in the file dialogs they open.
void registerHistoryWindows();
}

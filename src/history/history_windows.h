#pragma once

namespace wexo {
// Registers the history query, report, backup and restore windows.
void registerHistoryWindows();
}

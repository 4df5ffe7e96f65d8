#include "history/history_windows.h"

namespace wexo {
void registerHistoryWindows() {}
}

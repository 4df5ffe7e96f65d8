#include "shell/shell_windows.h"

namespace wexo {
void registerShellWindows() {}
}

#pragma once

namespace wexo {
// Registers the main window's own windows: the About box, the printer choice and the print adjustment.
void registerShellWindows();
}

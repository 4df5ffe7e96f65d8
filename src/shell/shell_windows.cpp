/*
 * Gives the window registry a name and a factory for each of three windows; a factory makes a new
 * window at every call, so none is built here.
 */
#include "shell/shell_windows.h"

#include "platform/window_registry.h"
#include "shell/about_box.h"
#include "shell/print_adjustment.h"
#include "shell/printer_choice.h"

namespace wexo {

void registerShellWindows()
{
    auto& registry = WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("about"), [] { return new AboutBox; });
    registry.registerWindow(QStringLiteral("xzdyj"), [] { return new PrinterChoice; });
    registry.registerWindow(QStringLiteral("dyjsz"), [] { return new PrintAdjustment; });
}

} // namespace wexo

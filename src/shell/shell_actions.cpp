/*
 * Opens a registered window, a web address or the calculator on behalf of the main window. Callers
 * get no result: a failure reported by the registry or the desktop ends here as a message over the
 * given parent.
 */
#include "shell/shell_actions.h"

#include "platform/desktop.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

#include <QScreen>
#include <QWidget>

namespace wexo::shell {

void openShellWindow(QWidget* parent, const QString& name)
{
    if (!WindowRegistry::instance().open(name))
        inform(parent, notAvailableMessage(), programTitle());
}

void openWebAddress(QWidget* parent, const QString& address)
{
    if (!desktop().openAddress(address))
        inform(parent, QStringLiteral("无法打开网址 %1，请检查是否已安装浏览器。").arg(address), programTitle());
}

void startCalculator(QWidget* parent)
{
    if (!desktop().startCalculator())
        inform(parent, QStringLiteral("无法启动计算器，请检查是否已安装计算器程序。"), programTitle());
}

} // namespace wexo::shell

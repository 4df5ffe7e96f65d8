#pragma once
#include <QString>

class QWidget;

namespace wexo::shell {

// The main window's caption, which is also the title of its messages.
inline QString programTitle() { return QStringLiteral("岑沃凭证打印"); }
// Shown when a button or menu item names a window that this build does not have.
inline QString notAvailableMessage() { return QStringLiteral("该功能尚未开放"); }

// Opens a window by name modally over the program; says so when there is no such window.
void openShellWindow(QWidget* parent, const QString& name);
// Opens a web address in the browser, or says that it could not.
void openWebAddress(QWidget* parent, const QString& address);
// Starts the desktop calculator, or says that it could not.
void startCalculator(QWidget* parent);

} // namespace wexo::shell

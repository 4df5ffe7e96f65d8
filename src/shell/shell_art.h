#pragma once
#include <QIcon>
#include <QPixmap>

class QPainter;

namespace wexo::shell {

// The pictures of the shell, drawn in code: the main window's background with the navigation
// column, the program icon and the About box's banner.
constexpr int BackgroundWidth = 1024;
constexpr int BackgroundHeight = 768;

void paintMainBackground(QPainter& painter);
QPixmap programIconPixmap(int size);
QIcon programIcon();
void paintAboutBanner(QPainter& painter, const QRect& area);

} // namespace wexo::shell

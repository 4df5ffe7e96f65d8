#pragma once
#include <QProxyStyle>

namespace wexo::shell {

// The program's widget style: the platform's own, except that the menu bar's extension arrows
// (shown only when the menus do not fit in the bar) are read from their image files when first
// drawn, not when each menu bar is made. Reading them meant loading every image-format plugin
// (JPEG, GIF, ICO) while the main window was being built.
class ShellStyle final : public QProxyStyle {
public:
    ShellStyle() = default;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace wexo::shell

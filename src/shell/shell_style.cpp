/*
 * Puts off loading the tool bar extension arrows: standardIcon hands out an icon that holds only
 * the style and the wanted picture, and passes other requests on to QProxyStyle. Drawing and
 * measuring calls go through real(), which fetches the icon once and keeps it for later calls.
 */
#include "shell/shell_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace wexo::shell {
namespace {

// An icon that asks the style for the real one the first time it is drawn or measured.
class DeferredIconEngine final : public QIconEngine {
public:
    DeferredIconEngine(const QProxyStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return real().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return real().availableSizes(mode, state);
    }
    // Answers without loading: until the first fetch the icon counts as present, even if the fetch
    // later finds nothing.
    bool isNull() override { return loaded_ ? icon_.isNull() : false; }
    QString key() const override { return QStringLiteral("wexo-deferred"); }
    QIconEngine* clone() const override
    {
        auto* copy = new DeferredIconEngine(style_, which_);
        copy->icon_ = icon_;
        copy->loaded_ = loaded_;
        return copy;
    }

private:
    const QIcon& real()
    {
        if (!loaded_) {
            // Set before the fetch, so a style already gone or an empty result is not asked for
            // again.
            loaded_ = true;
            // The base style is asked, since style_ itself would answer with another deferred icon
            // and never reach the picture.
            if (style_)
                icon_ = style_->baseStyle()->standardIcon(which_);
        }
        return icon_;
    }

    QPointer<const QProxyStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool loaded_ = false;
};

} // namespace

QIcon ShellStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIconEngine(this, icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace wexo::shell

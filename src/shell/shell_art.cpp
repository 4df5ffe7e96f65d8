/*
 * Draws the program's artwork in code, without image files: the main window's background, the icon
 * and the banner of the about window. The background takes its slots from the same navigation
 * table and constants that describe the entries, so a moved entry moves its slot as well.
 * Positions given in twips pass through px or twipsRect, while the background size and the title
 * lines are in pixels. The banner reuses the icon drawing.
 */
#include "shell/shell_art.h"

#include "platform/window_registry.h"
#include "shell/navigation.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace wexo::shell {
namespace {

const QColor ColumnGreen(191, 246, 219);
const QColor ColumnEdge(150, 214, 184);
const QColor SlotWhite(250, 247, 247);
const QColor TitleInk(24, 92, 74);

constexpr int ColumnWidthTwips = 2000;

void paintNavigationColumn(QPainter& p)
{
    const int width = px(ColumnWidthTwips);
    p.fillRect(QRect(0, 0, width, BackgroundHeight), ColumnGreen);
    p.fillRect(QRect(width - 2, 0, 2, BackgroundHeight), ColumnEdge);
    for (const auto& e : navigationEntries())
        p.fillRect(twipsRect(nav::HighlightLeft, e.highlightTop, nav::HighlightWidth, nav::HighlightHeight), SlotWhite);
    // The slot for the resting highlight starts further left than the others and is 1490 twips
    // wide (1470 + 240 - 220), so it runs from 220 to 1710.
    p.fillRect(twipsRect(nav::RestLeft, nav::RestTop, nav::HighlightWidth + nav::CoverLeft - nav::RestLeft,
                         nav::HighlightHeight),
               SlotWhite);
}

void paintBody(QPainter& p)
{
    QLinearGradient body(0, 0, 0, BackgroundHeight);
    body.setColorAt(0.0, QColor(226, 240, 247));
    body.setColorAt(0.35, QColor(244, 249, 251));
    body.setColorAt(1.0, QColor(236, 244, 248));
    p.fillRect(QRect(0, 0, BackgroundWidth, BackgroundHeight), body);

    // 2280 twips is also the left edge of the leftmost command buttons, so the title lines up with
    // them and clears the 2000 twips wide column.
    const int left = px(2280);
    QFont title(QStringLiteral("宋体"), 20, QFont::Bold);
    p.setFont(title);
    p.setPen(TitleInk);
    p.drawText(QRect(left, 22, 560, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("岑沃凭证打印"));
    QFont sub(QStringLiteral("宋体"), 10);
    p.setFont(sub);
    p.setPen(QColor(96, 120, 128));
    p.drawText(QRect(left + 2, 62, 640, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("支票、贷记、电汇、进账单等银行凭证的填写与套打"));
    p.fillRect(QRect(left, 90, 760, 1), QColor(190, 214, 222));
}

} // namespace

void paintMainBackground(QPainter& p)
{
    // The body fills the full background width, so it has to come first; painted second, it would
    // cover the column.
    paintBody(p);
    paintNavigationColumn(p);
}

QPixmap programIconPixmap(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing below is laid out on a 32 by 32 grid and scaled to the wanted size: 16 gives a
    // factor of 0.5. The divisor must stay a floating-point number, as 16 / 32 in integers would
    // be 0.
    p.scale(size / 32.0, size / 32.0);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, QColor(58, 170, 120));
    g.setColorAt(1, QColor(30, 120, 88));
    p.fillPath(tile, g);
    // A voucher slip with two lines of writing and a red seal.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(252, 252, 248));
    p.drawRoundedRect(QRectF(6, 9, 20, 14), 1.5, 1.5);
    p.setPen(QPen(QColor(120, 150, 140), 1.2));
    p.drawLine(QPointF(9, 13.5), QPointF(19, 13.5));
    p.drawLine(QPointF(9, 17.5), QPointF(16, 17.5));
    p.setPen(QPen(QColor(200, 30, 30), 1.6));
    // Without this the seal would be filled with the slip's cream colour. As a ring it spans 18.3
    // to 24.7 across and 15.3 to 21.7 down, inside the slip.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(21.5, 18.5), 3.2, 3.2);
    return pm;
}

QIcon programIcon()
{
    QIcon icon;
    // Each size is drawn afresh from the shapes, which keeps small icons sharper than shrinking
    // one large picture.
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(programIconPixmap(size));
    return icon;
}

void paintAboutBanner(QPainter& p, const QRect& area)
{
    // Paired with the restore at the end, so the caller's pen, font and render hints come back
    // unchanged.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(area.topLeft(), area.topRight());
    g.setColorAt(0, QColor(30, 120, 88));
    g.setColorAt(1, QColor(120, 206, 168));
    p.fillRect(area, g);
    // Faint voucher rulings across the banner.
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (int y = area.top() + 14; y < area.bottom(); y += 14)
        p.drawLine(area.left(), y, area.right(), y);
    p.drawPixmap(area.left() + 16, area.center().y() - 24, programIconPixmap(48));
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("宋体"), 18, QFont::Bold));
    // Title and subtitle meet around the middle of the banner. With a height of 80, the title's
    // box covers 14 to 44 and aligns to its bottom, the subtitle's covers 46 to 72 and aligns to
    // its top. The left inset of 80 clears the icon, which ends at 16 + 48 = 64.
    p.drawText(area.adjusted(80, 14, -8, -area.height() / 2 + 4), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("岑沃凭证打印"));
    p.setFont(QFont(QStringLiteral("宋体"), 9));
    p.setPen(QColor(235, 250, 243));
    p.drawText(area.adjusted(82, area.height() / 2 + 6, -8, -8), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("银行凭证填写与套打"));
    p.restore();
}

} // namespace wexo::shell

#include "voucher/form_controls.h"

#include "platform/clock.h"
#include "platform/window_registry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

namespace wexo {
namespace {

// A tab page that draws the voucher picture's lines under its controls.
class PicturePage final : public QWidget {
public:
    PicturePage(std::vector<LineDef> lines, QWidget* parent) : QWidget(parent), lines_(std::move(lines)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (lines_.empty())
            return;
        QPainter p(this);
        p.setPen(QPen(Qt::darkGray, 1));
        for (const LineDef& l : lines_)
            p.drawLine(px(l.x1), px(l.y1), px(l.x2), px(l.y2));
    }

private:
    std::vector<LineDef> lines_;
};

QSize defaultSize(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button: return {1095, 375};
    case ControlKind::DatePicker: return {1335, 315};
    case ControlKind::Grid: return {5295, 1455};
    default: return {1215, 300};
    }
}

} // namespace

QWidget* MakePicturePage(std::vector<LineDef> lines, QWidget* parent) { return new PicturePage(std::move(lines), parent); }

QWidget* MakeControl(const ControlDef& c, QWidget* page, QObject* buttonFilter)
{
    QWidget* w = nullptr;
    switch (c.kind) {
    case ControlKind::Label: {
        auto* l = new QLabel(c.caption, page);
        l->setWordWrap(c.width > 0);   // a label given a width wraps within it
        w = l;
        break;
    }
    case ControlKind::Box:
    case ControlKind::ReadOnlyBox:
    case ControlKind::HiddenBox: {
        auto* e = new QLineEdit(c.caption, page);
        e->setReadOnly(c.kind == ControlKind::ReadOnlyBox);
        w = e;
        break;
    }
    case ControlKind::Button: {
        auto* b = new QPushButton(c.caption, page);
        b->setAutoDefault(false);
        b->installEventFilter(buttonFilter);
        w = b;
        break;
    }
    case ControlKind::DatePicker: {
        auto* d = new QDateEdit(page);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setDate(clock().today());
        w = d;
        break;
    }
    case ControlKind::CheckBox: {
        auto* b = new QCheckBox(c.caption, page);
        w = b;
        break;
    }
    case ControlKind::Grid: {
        auto* g = new QTableView(page);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->verticalHeader()->setDefaultSectionSize(px(285));
        g->verticalHeader()->setMinimumWidth(px(300));
        w = g;
        break;
    }
    }
    w->setObjectName(c.name);
    if (c.fontSize > 0 || c.bold || c.blue) {
        QFont f = w->font();
        if (c.fontSize > 0)
            f.setPointSizeF(c.fontSize);
        f.setBold(c.bold);
        w->setFont(f);
        if (c.blue)
            w->setStyleSheet(QStringLiteral("color: blue;"));
    }
    const QSize size = defaultSize(c.kind);
    if (c.kind == ControlKind::Label && c.width == 0) {
        w->move(px(c.left), px(c.top));
        w->adjustSize();
    } else {
        w->setGeometry(twipsRect(c.left, c.top, c.width ? c.width : size.width(), c.height ? c.height : size.height()));
    }
    if (c.kind == ControlKind::HiddenBox || c.hidden)
        w->hide();
    return w;
}

} // namespace wexo

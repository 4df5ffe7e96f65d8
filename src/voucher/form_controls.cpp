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

#include <algorithm>

namespace wexo {
namespace {

// A tab page that draws the voucher picture's lines under its controls.
class PicturePage final : public QWidget {
public:
    PicturePage(std::vector<LineDef> lines, QWidget* parent) : QWidget(parent), lines_(std::move(lines)) {}
    const std::vector<LineDef>& lines() const { return lines_; }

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

// The name of a block of rows, written downwards beside them: one label a character a line
// ("汇\n款\n人", blank lines between or not), or a column of one-character labels, each at most a line's height below the
// one before.
struct Block {
    QString name;
    QRect rect;
};

// How far left of a row's caption the name of its block may stand, in twips.
constexpr int BlockReach = 600;

bool oneCharacter(const QString& text) { return PlainCaption(text).toStdU32String().size() == 1; }

std::vector<Block> blocksOf(const std::vector<const QLabel*>& labels)
{
    std::vector<Block> blocks;
    std::vector<const QLabel*> single;
    for (const QLabel* l : labels) {
        QStringList lines = l->text().split(u'\n');
        lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
        if (lines.size() > 1 && std::all_of(lines.begin(), lines.end(), oneCharacter))
            blocks.push_back({PlainCaption(l->text()), l->geometry()});
        else if (lines.size() == 1 && oneCharacter(l->text()))
            single.push_back(l);
    }
    // A character of a heading written across (亿 千 百 十 ...) names no block.
    std::erase_if(single, [&](const QLabel* l) {
        return std::any_of(single.begin(), single.end(), [&](const QLabel* o) {
            return o != l && std::abs(o->geometry().top() - l->geometry().top()) <= 2
                && std::abs(o->geometry().left() - l->geometry().left()) <= 2 * l->width();
        });
    });
    std::sort(single.begin(), single.end(), [](const QLabel* a, const QLabel* b) {
        return a->geometry().left() != b->geometry().left() ? a->geometry().left() < b->geometry().left()
                                                            : a->geometry().top() < b->geometry().top();
    });
    for (std::size_t i = 0; i < single.size();) {
        std::size_t j = i + 1;
        Block run{PlainCaption(single[i]->text()), single[i]->geometry()};
        for (; j < single.size(); ++j) {
            const QRect g = single[j]->geometry();
            if (std::abs(g.left() - run.rect.left()) > 2 || g.top() - run.rect.bottom() > g.height())
                break;
            run.name += PlainCaption(single[j]->text());
            run.rect = run.rect.united(g);
        }
        if (j - i > 1)
            blocks.push_back(run);
        i = j;
    }
    return blocks;
}

} // namespace

QString CaptionBesideBox(const QWidget* box)
{
    if (!box || !box->parentWidget())
        return QString();
    const QRect b = box->geometry();
    const QLabel* inRow = nullptr;
    const QLabel* above = nullptr;
    std::vector<const QLabel*> labels;
    for (const QObject* o : box->parentWidget()->children()) {
        const auto* l = qobject_cast<const QLabel*>(o);
        if (!l || l->isHidden() || PlainCaption(l->text()).isEmpty())
            continue;
        labels.push_back(l);
        const QRect g = l->geometry();
        if (l->text().contains(u'\n') || oneCharacter(l->text()))
            continue;
        const bool sharesRow = g.top() <= b.bottom() && b.top() <= g.bottom();
        if (sharesRow && g.right() <= b.left() + 2) {
            if (!inRow || g.right() > inRow->geometry().right())
                inRow = l;
        } else if (g.bottom() <= b.top() + 2 && g.left() < b.right() && b.left() < g.right()) {
            if (!above || g.bottom() > above->geometry().bottom())
                above = l;
        }
    }
    const QLabel* own = inRow ? inRow : above;
    if (!own)
        return QString();
    QString caption = PlainCaption(own->text());
    if (own != inRow)
        return caption;
    // The block the row belongs to: just left of the row's caption, with no line of the
    // picture across between them, the nearest first.
    const auto* page = dynamic_cast<const PicturePage*>(box->parentWidget());
    const QRect row = own->geometry().united(b);
    const auto separated = [&](const QRect& k) {
        if (!page)
            return false;
        for (const LineDef& l : page->lines()) {
            const int x1 = px(std::min(l.x1, l.x2)), x2 = px(std::max(l.x1, l.x2));
            const int y1 = px(std::min(l.y1, l.y2)), y2 = px(std::max(l.y1, l.y2));
            if (y1 == y2) {   // across: between the block and the row
                const int from = std::min(k.center().y(), row.center().y()), to = std::max(k.center().y(), row.center().y());
                if (y1 > from && y1 < to && (y1 < row.top() || y1 > row.bottom()) && x1 <= k.right() && x2 >= row.left())
                    return true;
            }
        }
        return false;
    };
    const auto gap = [&](const Block& k) { return std::max({0, k.rect.top() - b.bottom(), b.top() - k.rect.bottom()}); };
    const Block* block = nullptr;
    const std::vector<Block> blocks = blocksOf(labels);
    for (const Block& k : blocks) {
        const int before = own->geometry().left() - k.rect.right();
        if (before < -2 || before > px(BlockReach) || gap(k) > 3 * b.height() || separated(k.rect))
            continue;
        if (!block || gap(k) < gap(*block) || (gap(k) == gap(*block) && k.rect.right() > block->rect.right()))
            block = &k;
    }
    if (block)
        caption.prepend(block->name);
    return caption;
}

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

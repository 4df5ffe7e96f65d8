#include "voucher/form_controls.h"

#include "platform/clock.h"
#include "platform/window_registry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <functional>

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
// How far right of a box its unit starts at most, in twips.
constexpr int UnitReach = 120;
// How far left of a row's caption a caption before it may end, in twips.
constexpr int LeadReach = 600;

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

// The caption of a box as the user reads it beside the box: the label it stands for, and the
// block of rows it belongs to.
struct BoxCaption {
    const QLabel* label = nullptr;
    QString block;   // the name of the block of rows, when the caption is the box's row's
    QString text;    // the caption's words
};

std::vector<const QLabel*> shownLabels(const QWidget* box)
{
    std::vector<const QLabel*> labels;
    for (const QObject* o : box->parentWidget()->children()) {
        const auto* l = qobject_cast<const QLabel*>(o);
        if (l && !l->isHidden() && !PlainCaption(l->text()).isEmpty())
            labels.push_back(l);
    }
    return labels;
}

// A label that names a row: neither a character of a heading nor a block's name written
// downwards, one character a line.
bool rowCaption(const QLabel* l)
{
    if (oneCharacter(l->text()))
        return false;
    QStringList lines = l->text().split(u'\n');
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return !(lines.size() > 1 && std::all_of(lines.begin(), lines.end(), oneCharacter));
}

bool sharesRow(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

BoxCaption captionOf(const QWidget* box)
{
    if (!box || !box->parentWidget())
        return {};
    const QRect b = box->geometry();
    const QLabel* inRow = nullptr;
    const QLabel* above = nullptr;
    const std::vector<const QLabel*> labels = shownLabels(box);
    for (const QLabel* l : labels) {
        if (!rowCaption(l))
            continue;
        const QRect g = l->geometry();
        if (sharesRow(g, b) && g.right() <= b.left() + 2) {
            if (!inRow || g.right() > inRow->geometry().right())
                inRow = l;
        } else if (g.bottom() <= b.top() + 2 && g.left() < b.right() && b.left() < g.right()) {
            if (!above || g.bottom() > above->geometry().bottom())
                above = l;
        }
    }
    const QLabel* own = inRow ? inRow : above;
    if (!own)
        return {};
    BoxCaption caption{own, QString(), PlainCaption(own->text())};
    if (own != inRow)
        return caption;
    // A caption of its own before the row's caption, on its line with no box between, names
    // the block ("金额" before "人民币(大写)"); a unit after a box ("市/县") does not.
    const QRect o = own->geometry();
    std::vector<QRect> boxes;
    for (const QObject* s : box->parentWidget()->children())
        if (const auto* w = qobject_cast<const QLineEdit*>(s); w && !w->isHidden())
            boxes.push_back(w->geometry());
    const QLabel* lead = nullptr;
    for (const QLabel* l : labels) {
        const QRect g = l->geometry();
        if (l == own || !rowCaption(l) || l->text().contains(u'\n') || !sharesRow(g, o) || g.right() > o.left() + 2
            || o.left() - g.right() > px(LeadReach) || l->font() != own->font())
            continue;
        const bool unitOrApart = std::any_of(boxes.begin(), boxes.end(), [&](const QRect& x) {
            return (sharesRow(x, o) && x.left() >= g.right() - 2 && x.right() <= o.left() + 2)
                || (sharesRow(x, g) && g.left() >= x.right() - 2 && g.left() - x.right() <= px(UnitReach));
        });
        if (!unitOrApart && (!lead || g.right() > lead->geometry().right()))
            lead = l;
    }
    if (lead) {
        caption.block = PlainCaption(lead->text());
        return caption;
    }
    // The block the row belongs to: just left of the row's caption, with no line of the
    // picture across between them (a line drawn through the block's name, between its rows,
    // parts none of them), the nearest first.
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
                if (y1 > from && y1 < to && (y1 < row.top() || y1 > row.bottom()) && (y1 < k.top() || y1 > k.bottom())
                    && x1 <= k.right() && x2 >= row.left())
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
        caption.block = block->name;
    return caption;
}

// The unit written right after a box ("年" after a year, "省" after a province): a label that
// starts within a character's width of the box's right edge on its row.
QString unitAfter(const QWidget* box)
{
    const QRect b = box->geometry();
    for (const QLabel* l : shownLabels(box)) {
        const QRect g = l->geometry();
        if (sharesRow(g, b) && g.left() >= b.right() - 2 && g.left() - b.right() <= px(UnitReach) && !l->text().contains(u'\n'))
            return PlainCaption(l->text());
    }
    return QString();
}

// A party is written as a person or a body: "付款人", "收款单位".
bool namesAParty(const QString& caption)
{
    return caption.endsWith(QChar(0x4EBA)) || caption.endsWith(QStringLiteral("单位"));   // 人, 单位
}

// The party a row belongs to where its block label does not stand beside it: the block
// label above it and left of its caption (the horizontally nearest), or the row label of a
// party above it in its column ("付款人" over "帐 号" and "开户行"), the nearest first.
QString partyAbove(const QWidget* box, const BoxCaption& caption, const std::function<bool(const QRect&)>& samePart)
{
    if (!caption.label || !caption.block.isEmpty())
        return QString();
    const QRect c = caption.label->geometry();
    const std::vector<const QLabel*> labels = shownLabels(box);
    QString party;
    int bestGap = 0, bestRight = 0;
    const auto consider = [&](const QString& name, const QRect& g) {
        if (!samePart(g))
            return;
        const int gap = c.top() - g.bottom();
        if (party.isEmpty() || gap < bestGap || (gap == bestGap && g.right() > bestRight)) {
            party = name;
            bestGap = gap;
            bestRight = g.right();
        }
    };
    for (const Block& k : blocksOf(labels))
        if (k.rect.top() < c.top() && k.rect.right() <= c.left() + 2)
            consider(k.name, k.rect);
    for (const QLabel* l : labels) {
        const QRect g = l->geometry();
        if (l != caption.label && rowCaption(l) && namesAParty(PlainCaption(l->text())) && g.bottom() <= c.top() + 2
            && std::abs(g.left() - c.left()) <= c.height())
            consider(PlainCaption(l->text()), g);
    }
    return party;
}

} // namespace

QString CaptionBesideBox(const QWidget* box)
{
    const BoxCaption c = captionOf(box);
    return c.block + c.text;
}

std::vector<QString> BoxNames(const std::vector<NamedBox>& boxes, const std::vector<QRect>& parts)
{
    // Each box goes by the words beside it; where two boxes would share a name, each of them
    // adds what tells it apart on the screen: first the unit after it, then its party.
    struct Words {
        QString part, party, caption, unit;
        int level = 0;
        QString name() const
        {
            return part + (level >= 2 ? party : QString()) + caption + (level >= 1 ? unit : QString());
        }
    };
    std::vector<Words> words;
    for (const NamedBox& n : boxes) {
        if (!n.fixedName.isEmpty()) {
            words.push_back({QString(), QString(), n.fixedName, QString(), 2});
            continue;
        }
        const BoxCaption c = captionOf(n.box);
        // A party is looked for in the box's own part, or outside every part.
        const auto samePart = [&](const QRect& g) {
            const auto inside = [&](const QRect& part) { return part.contains(g.center()); };
            return n.area.isValid() ? inside(n.area) : std::none_of(parts.begin(), parts.end(), inside);
        };
        words.push_back({n.part, n.box ? partyAbove(n.box, c, samePart) : QString(), c.block + c.text,
                         n.box ? unitAfter(n.box) : QString()});
    }
    for (bool changed = true; changed;) {
        changed = false;
        QHash<QString, int> count;
        for (const Words& w : words)
            ++count[w.name()];
        for (Words& w : words)
            if (count.value(w.name()) > 1 && w.level < 2 && !w.caption.isEmpty()) {
                ++w.level;
                changed = true;
            }
    }
    std::vector<QString> names;
    for (const Words& w : words)
        names.push_back(w.caption.isEmpty() ? QString() : w.name());
    return names;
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

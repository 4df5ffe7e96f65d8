/*
 * Supplies the shell and the control factories of the reference windows, and keeps a grid and its
 * list on the same row. A window adds its controls first; activate() then runs on each show the
 * program asks for. addGrid has to come before GridBinding, which connects to the selection model
 * that setModel creates. GridBinding hands the user's picks to a callback and ignores the signals
 * it causes itself in showCurrent. moveToRowId finds a record again by rowid and makes its row
 * current in the list.
 */
#include "reference/reference_ui.h"

#include "platform/messages.h"
#include "platform/window_registry.h"
#include "store/failure_text.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>

namespace wexo {
namespace {

// An event filter that lets a function see key presses first. Returning true from eventFilter ends
// the event there, so the watched widget never gets a key the handler took.
class KeyHook final : public QObject {
public:
    KeyHook(QObject* parent, std::function<bool(int)> handler) : QObject(parent), handler_(std::move(handler)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            return handler_(static_cast<QKeyEvent*>(e)->key());
        return false;
    }

private:
    std::function<bool(int)> handler_;
};

class Rules final : public QWidget {
public:
    Rules(QWidget* parent, QList<QLine> lines) : QWidget(parent), lines_(std::move(lines))
    {
        // The widget spans the whole window, so without this it would take the clicks made on
        // empty ground between the controls.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        for (const QLine& l : lines_)
            p.drawLine(px(l.x1()), px(l.y1()), px(l.x2()), px(l.y2()));
    }

private:
    QList<QLine> lines_;
};

} // namespace

QFont songti(double points, bool bold)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

ReferenceWindow::ReferenceWindow(const QString& name, const QString& caption, int widthTwips, int heightTwips,
                                 bool fixedSize)
{
    setObjectName(name);
    setWindowTitle(caption);
    // CustomizeWindowHint turns off the default title bar buttons, which leaves just the hints
    // named here.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    const QSize size(px(widthTwips), px(heightTwips));
    if (fixedSize)
        setFixedSize(size);
    else
        resize(size);
    connection_ = new WindowConnection(name, this);
}

void ReferenceWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; they must not run activate() again.
    if (e->spontaneous())
        return;
    // Centred once only, so a window the user has moved keeps its place when it is hidden and
    // shown again.
    if (!placed_) {
        placed_ = true;
        centreOnScreen(this);
    }
    activate();
}

// Like the other add methods, makes a child that the window owns and deletes. Call them before the
// window is shown: Qt leaves a child added to a visible parent hidden until its own show().
QLabel* ReferenceWindow::addLabel(const QString& text, const QRect& r, const QFont& font, const QString& name,
                                  Qt::Alignment align)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setFont(font);
    l->setAlignment(align);
    return l;
}

QLineEdit* ReferenceWindow::addBox(const QString& name, const QRect& r)
{
    auto* b = new QLineEdit(this);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setFont(songti(10.5));
    return b;
}

QPushButton* ReferenceWindow::addButton(const QString& name, const QString& text, const QRect& r)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setFont(songti(10.5));
    b->setAutoDefault(true);   // Enter presses the button that has the focus
    return b;
}

QTableView* ReferenceWindow::addGrid(const QString& name, const QRect& r, RowList* list,
                                     const QList<QPair<QString, QString>>& columns)
{
    auto* v = new QTableView(this);
    v->setObjectName(name);
    v->setGeometry(r);
    v->setFont(songti(10.5));
    // The view does not take ownership of the list, so the caller must keep it alive as long as
    // the grid uses it.
    v->setModel(list);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setAlternatingRowColors(false);
    v->verticalHeader()->setDefaultSectionSize(px(285));
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setFixedWidth(px(300));
    v->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    v->verticalHeader()->setVisible(true);
    v->horizontalHeader()->setHighlightSections(false);
    QStringList captions;
    for (const auto& c : columns)
        captions << c.second;
    list->setHeaders(captions);
    v->horizontalHeader()->setStretchLastSection(true);
    v->setWordWrap(false);
    return v;
}

void ReferenceWindow::addRules(const QList<QLine>& twipsLines)
{
    auto* r = new Rules(this, twipsLines);
    r->setGeometry(rect());
    // Puts the lines beneath controls added earlier; those added later are stacked above anyway.
    r->lower();
}

void ReferenceWindow::onKeyPress(QWidget* w, std::function<bool(int)> handler)
{
    // w owns the hook, so the filter goes away with the widget. Whatever the handler captures must
    // live as long as w.
    w->installEventFilter(new KeyHook(w, std::move(handler)));
}

void ReferenceWindow::reportDatabaseError(const QString& error, const QString& title)
{
    // The text tells the user that no data changed, so call this only when the failed operation
    // left nothing behind.
    showMessage(this, QStringLiteral("数据库操作没有成功，数据没有改变：%1").arg(databaseFailureText(error)), title, MsgIcon::Exclamation);
}

void ReferenceWindow::reportStaleRow(const QString& title)
{
    showMessage(this, RowList::staleRowMessage(), title, MsgIcon::Exclamation);
}

GridBinding::GridBinding(QTableView* view, RowList* list, std::function<void(int)> onPick)
    : QObject(view), view_(view), list_(list), onPick_(std::move(onPick))
{
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (syncing_ || !current.isValid())
                    return;
                onPick_(current.row());
            });
    // Removing rows moves the view's current row; that is no pick of the user's.
    connect(list, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { syncing_ = true; });
    connect(list, &QAbstractItemModel::rowsRemoved, this, [this] { syncing_ = false; });
    connect(list, &RowList::currentRowChanged, this, &GridBinding::showCurrent);
    // A model reset makes the view lose its current index, so the list's row is written back to
    // it.
    connect(list, &QAbstractItemModel::modelReset, this, &GridBinding::showCurrent);
}

void GridBinding::showCurrent()
{
    // setCurrentIndex emits currentRowChanged before it returns; without the flag that would reach
    // onPick_ as if the user had picked the row.
    syncing_ = true;
    const int row = list_->currentRow();
    if (row < 0) {
        view_->selectionModel()->clearSelection();
        // clearSelection leaves the current index alone, so it is cleared separately.
        view_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        const QModelIndex idx = list_->index(row, 0);
        view_->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view_->scrollTo(idx);
    }
    syncing_ = false;
}

qint64 rowIdAt(RowList* list, int row)
{
    // The range check lets moveToRowId pass hint - 1 and hint + 1 without testing them.
    if (row < 0 || row >= list->rowCount())
        return -1;
    const QString id = list->text(row, QStringLiteral("rid"));
    bool ok = false;
    const qint64 v = id.toLongLong(&ok);
    return ok ? v : -1;
}

int moveToRowId(RowList* list, qint64 rowid, int hint)
{
    int row = -1;
    // rowIdAt returns -1 for a row that does not exist, so a negative rowid must not be compared:
    // with hint 0, row -1 would seem to match.
    if (rowid >= 0) {
        // The neighbours catch a small shift: after a row above is deleted, the record from row 7
        // is found at 6. Only if all three miss is the list asked to look for it.
        for (int r : {hint, hint - 1, hint + 1})
            if (rowIdAt(list, r) == rowid)
                row = r;
        if (row < 0)
            row = list->rowOfRowId(rowid);
    }
    // An empty list gives -1, which showCurrent takes as no current row.
    if (row < 0)
        row = list->rowCount() > 0 ? 0 : -1;
    list->setCurrentRow(row);
    return list->currentRow();
}

} // namespace wexo

/*
 * Builds the widgets, grid and query helpers that the history windows share. Each new widget
 * belongs to the parent passed in, which destroys it. In a grid, data runs from the RowList
 * through the model to the view, while the current row travels both ways: the list's signal moves
 * the view, and the view's selection model calls back into the list. Comparing row numbers on both
 * sides ends that loop after one round.
 */
#include "history/form_parts.h"

#include "history/history_queries.h"
#include "platform/messages.h"
#include "platform/window_registry.h"
#include "store/failure_text.h"
#include "store/row_list.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <memory>

namespace wexo {

QFont songFont(double points)
{
    QFont f(QStringLiteral("宋体"));
    // setPointSizeF() keeps the half point of sizes such as the default 10.5, which an integer
    // size would lose.
    f.setPointSizeF(points);
    return f;
}

// The rectangle goes to setGeometry() as it comes, without px(), so callers hand in one ready for
// Qt, as the query window does with twipsRect().
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect twips)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(twips);
    return l;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& text, QRect twips)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twips);
    b->setAutoDefault(true);   // Enter presses the button that has the focus, as Space does
    return b;
}

QLineEdit* addEdit(QWidget* parent, const char* name, QRect twips)
{
    auto* e = new QLineEdit(parent);
    // Text put in by the program shows from its start, as typed text would.
    QObject::connect(e, &QLineEdit::textChanged, e, [e] {
        // A box being typed in has the focus; moving its cursor then would put the next character
        // in front of the text.
        if (!e->hasFocus())
            e->setCursorPosition(0);
    });
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(twips);
    return e;
}

QDateEdit* addDatePicker(QWidget* parent, const char* name, QRect twips)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setGeometry(twips);
    d->setCalendarPopup(true);
    // The same format as shortDateText(), so 5 March 2024 reads 2024/3/5 here and in the detail
    // panel.
    d->setDisplayFormat(shortDateFormat());
    return d;
}

void setUpWindow(QWidget* w, const QString& caption, int widthTwips, int heightTwips, Qt::WindowFlags buttons)
{
    // CustomizeWindowHint drops the default title bar buttons, leaving those named here and in
    // buttons. Changing the flags hides a visible widget, so this belongs before the first show.
    w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint | buttons);
    w->setWindowTitle(caption);
    w->setFixedSize(px(widthTwips), px(heightTwips));
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    // Centring depends on the size, so it follows setFixedSize().
    centreOnScreen(w);
}

// False means the user has already seen the warning, so callers need not report the failure again.
// The filter's texts travel as bound values, apart from the SQL.
bool queryHistory(QWidget* window, RowList* list, const QList<HistoryColumn>& columns, const HistoryFilter& filter)
{
    const BoundQuery q = historyQuery(columns, filter);
    QString error;
    if (list->setQuery(q.sql, q.values, &error))
        return true;
    warn(window, QStringLiteral("无法读取打印记录：%1").arg(databaseFailureText(error)), window->windowTitle());
    return false;
}

void askToSearchAgain(QWidget* window, QLineEdit* searchBox, QWidget* exitButton,
                      const std::function<void(bool again)>& relist)
{
    const bool again = askYesNo(window, QStringLiteral("没有查询到客户，是否重新查询？"), QStringLiteral("客户查询"));
    // Runs for both answers, so the empty result does not stay in the grid. The focus is set
    // afterwards and is therefore not lost to anything relist() does.
    relist(again);
    if (again) {
        searchBox->clear();
        searchBox->setFocus();
    } else {
        exitButton->setFocus();
    }
}

HistoryGridModel::HistoryGridModel(QList<HistoryColumn> columns, QObject* parent)
    : QIdentityProxyModel(parent), columns_(std::move(columns))
{
}

// Columns are matched to columns_ by position alone, so the source model must present them in the
// same order. Only the display text is reformatted; other roles and surplus columns pass through.
QVariant HistoryGridModel::data(const QModelIndex& index, int role) const
{
    const QVariant v = QIdentityProxyModel::data(index, role);
    if (role != Qt::DisplayRole || index.column() >= columns_.size())
        return v;
    return displayText(columns_[index.column()].format, v);
}

QVariant HistoryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_[section].caption;
    return QIdentityProxyModel::headerData(section, orientation, role);
}

// Model and list must number their rows alike, because row numbers pass between them unmapped; a
// sorting or filtering model would select the wrong records.
QTableView* addGrid(QWidget* parent, const char* name, QRect twips, RowList* list, QAbstractItemModel* model,
                    const QList<int>& widths, std::function<void()> onPick)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setGeometry(twips);
    // While rows go away the view moves its own current row; the list decides which is current.
    // Connected before the view's own connections, so the flag is up when the view reacts.
    auto removing = std::make_shared<bool>(false);
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, grid, [removing] { *removing = true; });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, grid, [removing] { *removing = false; });
    // setModel() also creates the selection model connected to below, so it has to come first; a
    // later setModel() would leave that connection behind on the old one.
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(px(255));
    grid->verticalHeader()->setMinimumWidth(px(285));
    // The columns come with the first query (and again with each new one).
    const auto applyWidths = [grid, widths] {
        for (int c = 0; c < widths.size(); ++c)
            grid->setColumnWidth(c, px(widths[c]));
    };
    applyWidths();
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, applyWidths);
    // The grid follows the list's current row, and a row picked in the grid becomes current.
    const auto follow = [grid, model](int row) {
        if (row < 0) {
            // This removes the highlight only; the view keeps its current index.
            grid->clearSelection();
            return;
        }
        // Keeps the user's column when the row changes. With no current index the column is -1,
        // and qMax() makes it 0.
        const QModelIndex at = model->index(row, qMax(0, grid->currentIndex().column()));
        if (grid->currentIndex().row() != row)
            grid->setCurrentIndex(at);
        grid->scrollTo(at);
    };
    QObject::connect(list, &RowList::currentRowChanged, grid, follow);
    // Slots run in connection order: with the model's source set before this call, the view has
    // finished its own reset when the list's current row is applied.
    QObject::connect(list, &QAbstractItemModel::modelReset, grid, [list, follow] { follow(list->currentRow()); });
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [list, onPick, removing](const QModelIndex& current) {
                         // When the list moved first, the view arrives at a row the list already
                         // has and stops here, so onPick runs only for changes that start in the
                         // grid.
                         if (*removing || !current.isValid() || current.row() == list->currentRow())
                             return;
                         // The list moves before onPick runs, so the callback can read the new
                         // record from it.
                         list->setCurrentRow(current.row());
                         if (onPick)
                             onPick();
                     });
    return grid;
}

} // namespace wexo

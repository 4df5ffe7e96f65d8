/*
 * Feeds the customer grid from khb and the own-account grid from bssz, and turns picks, searches,
 * the reset and the prefix filter into form events. Where an event runs, the list's query or
 * current row is changed first, because the steps of the event read the list's current row to fill
 * boxes. Grid and list follow each other both ways: a user's move in a grid reaches the list
 * through rowPicked, a list reset reaches the grid through showCurrent, and syncingGrids_ keeps
 * the second from setting off the first.
 */
#include "voucher/form_lists.h"

#include "platform/messages.h"
#include "store/customer_search.h"
#include "store/database.h"
#include "store/row_list.h"
#include "store/window_connection.h"
#include "voucher/voucher_form.h"

#include <QKeyEvent>
#include <QSqlQuery>
#include <QTableView>

namespace wexo {
namespace {

// The customer list's columns, named by table so that they serve a search joining khb with its
// search index as well.
const QString SearchedCustomerColumns =
    QStringLiteral("khb.rowid AS rowid, khb.gsmc AS gsmc, khb.zhh AS zhh, khb.khh AS khh, khb.sheng AS sheng, khb.shi AS shi");
const QString CustomerColumns = QStringLiteral("SELECT %1 FROM khb").arg(SearchedCustomerColumns);
const QString OwnAccountColumns = QStringLiteral("SELECT rowid, gsmc, zhh, khh, hp, hc FROM bssz");
// prefixFilter finds a row's place by counting smaller rowids, so it holds only while the customer
// list is sorted this way.
const QString StoredOrder = QStringLiteral(" ORDER BY rowid");
constexpr int ShownGridColumns = 3;   // gsmc, zhh, khh

// Removes leading and trailing ASCII spaces only (other white space stays).
QString trimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

// A failed open is reported and construction goes on, so both list pointers are still assigned.
// The lists get their headings and queries before bind, which reads their column count and current
// row.
FormLists::FormLists(VoucherForm& form) : QObject(&form), form_(form), def_(form.definition())
{
    connection_ = new WindowConnection(def_.name, this);
    if (!connection_->isOpen())
        warn(&form_, QStringLiteral("无法打开数据库 %1：%2").arg(databaseFileName(), connection_->error()), def_.caption);
    customers_ = connection_->makeList(QStringLiteral("khb"), this);
    ownAccounts_ = connection_->makeList(QStringLiteral("bssz"), this);
    customers_->setHeaders({QStringLiteral("客户名称"), QStringLiteral("账号"), QStringLiteral("开户行")});
    ownAccounts_->setHeaders(def_.lists.ownHeadings);
    customers_->setQuery(CustomerColumns + StoredOrder);
    ownAccounts_->setQuery(OwnAccountColumns + StoredOrder);
    bind(def_.lists.customerGrid, customers_);
    bind(def_.lists.ownGrid, ownAccounts_);
    connect(connection_, &WindowConnection::reopened, this, [this] {
        showCurrent(grid(def_.lists.customerGrid), customers_);
        showCurrent(grid(def_.lists.ownGrid), ownAccounts_);
    });
}

QTableView* FormLists::grid(const QString& name) const { return qobject_cast<QTableView*>(form_.widget(name)); }

void FormLists::bind(const QString& gridName, RowList* list)
{
    QTableView* g = grid(gridName);
    if (!g)
        return;
    // The model has to be set before the connections below, because setting it gives the grid a
    // new selection model.
    g->setModel(list);
    g->setColumnWidth(0, g->width() * 2 / 5);
    for (int c = ShownGridColumns; c < list->columnCount(); ++c)
        g->setColumnHidden(c, true);
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, list](const QModelIndex& current) {
        if (!syncingGrids_ && current.isValid())
            rowPicked(list, current.row());
    });
    // Connected after setModel, so the grid has done its own reset, which drops the selection,
    // before the current row is selected again.
    connect(list, &QAbstractItemModel::modelReset, this, [this, g, list] { showCurrent(g, list); });
    if (list == ownAccounts_) {
        connect(g, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
            if (index.isValid())
                secondOwnPick(index.row());
        });
        g->installEventFilter(this);   // Enter on a row is a second pick as well
    }
    showCurrent(g, list);
}

// The choice is kept as a row key because a row number can mean another account after a re-query.
// When a double click lands on a row that was not current, its first press has already run OwnPick
// through rowPicked; OwnSecondPick follows it.
void FormLists::secondOwnPick(int row)
{
    ownAccounts_->setCurrentRow(row);
    chosenOwnAccount_ = ownAccounts_->currentRowId();
    form_.runEvent(FormEvent::OwnSecondPick);
}

bool FormLists::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == grid(def_.lists.ownGrid)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = grid(def_.lists.ownGrid)->currentIndex();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current.isValid()) {
            // The key is consumed here, so the grid does not handle it too; without a current row
            // it goes on as usual.
            secondOwnPick(current.row());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Selecting a row makes the grid report a row change, which would look like a user's pick and run
// its event. The flag is up just for that time. A form without the grid passes null.
void FormLists::showCurrent(QTableView* g, RowList* list)
{
    if (!g)
        return;
    syncingGrids_ = true;
    if (list->hasCurrent())
        g->selectRow(list->currentRow());
    else
        g->clearSelection();
    syncingGrids_ = false;
}

void FormLists::rowPicked(RowList* list, int row)
{
    list->setCurrentRow(row);
    if (list == ownAccounts_)
        chosenOwnAccount_ = list->currentRowId();
    form_.runEvent(list == ownAccounts_ ? FormEvent::OwnPick : FormEvent::CustomerPick);
}

// The condition goes into the SQL as it stands, with a ? for each entry of values, in the same
// order; user text belongs in values. An empty condition lists all customers.
void FormLists::queryCustomers(const QString& where, const QVariantList& values)
{
    QString sql = CustomerColumns;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    customers_->setQuery(sql + StoredOrder, values);
}

// An empty box gets a prompt and no query, while a box holding only spaces lists all customers. A
// hit runs its event before the focus moves on, so steps that touch the focus do not have the last
// word.
void FormLists::search(bool initials)
{
    const SearchDef& s = def_.search;
    const QString typed = form_.text(s.searchBox);
    if (typed.isEmpty()) {
        inform(&form_, initials ? s.initialsPrompt : QStringLiteral("请输入公司名称"), QStringLiteral("信息提示"));
        form_.focus(s.searchBox);
        return;
    }
    const QString needle = trimSpaces(typed);
    if (needle.isEmpty())
        queryCustomers({}, {});
    else
        listCustomersContaining(*customers_, SearchedCustomerColumns,
                                initials ? QStringLiteral("gsmczmjc") : QStringLiteral("gsmc"), needle);
    form_.focus(s.searchBox);
    if (!customers_->isEmpty()) {
        form_.runEvent(initials ? FormEvent::InitialsSearchHit : FormEvent::SearchHit);
        form_.focus(initials && !s.focusAfterInitialsFound.isEmpty() ? s.focusAfterInitialsFound : s.focusAfterFound);
        return;
    }
    // The search has left the list empty, so both answers bring back all customers. Yes clears the
    // box for another try and runs no event; No runs SearchNo once the full list is back.
    if (askYesNo(&form_, QStringLiteral("没有查询到客户，是否重新查询？"), QStringLiteral("客户查询"))) {
        form_.setText(s.searchBox, QString());
        form_.focus(s.searchBox);
        queryCustomers({}, {});
    } else {
        queryCustomers({}, {});
        form_.runEvent(FormEvent::SearchNo);
        form_.focus(!initials && !s.focusAfterNameNo.isEmpty() ? s.focusAfterNameNo : s.focusAfterNo);
    }
}

void FormLists::reset()
{
    form_.setText(def_.search.searchBox, QString());
    form_.focus(def_.search.searchBox);
    queryCustomers({}, {});
    form_.runEvent(FormEvent::Reset);
}

// Narrows the customers to names beginning with the choice, then makes the exact match current. If
// the listed rowids are 4, 9 and 15 and the exact name has rowid 9, one listed row comes before
// it, so row 1, counted from 0, becomes current. With several exact matches the lowest rowid wins.
// PrefixFilter runs even when there is none.
void FormLists::prefixFilter()
{
    const QString chosen = form_.text(def_.search.prefixBox);
    queryCustomers(QStringLiteral("gsmc LIKE ? ESCAPE '\\'"), {likePrefix(chosen)});
    // The list shows every name that begins with the choice; the customer of exactly that
    // name is the one the user chose.
    // Its place in the list is the number of listed rows before it, so the list fetches no
    // further than that row.
    QSqlQuery exact(connection_->db());
    exact.prepare(QStringLiteral("SELECT rowid FROM khb WHERE gsmc = ? ORDER BY rowid LIMIT 1"));
    exact.addBindValue(chosen);
    if (!chosen.isEmpty() && exact.exec() && exact.next()) {
        QSqlQuery before(connection_->db());
        before.prepare(QStringLiteral("SELECT COUNT(*) FROM khb WHERE gsmc LIKE ? ESCAPE '\\' AND rowid < ?"));
        before.addBindValue(likePrefix(chosen));
        before.addBindValue(exact.value(0));
        if (before.exec() && before.next()) {
            customers_->setCurrentRow(before.value(0).toInt());
            // Shown under syncingGrids_, so this runs no CustomerPick; the event below is the only
            // one.
            showCurrent(grid(def_.lists.customerGrid), customers_);
        }
    }
    form_.runEvent(FormEvent::PrefixFilter);
}

void FormLists::refresh(ListRefresh ownAccounts, ListRefresh customers)
{
    refreshList(ownAccounts_, ownAccounts, OwnAccountColumns);
    refreshList(customers_, customers, CustomerColumns);
}

// CurrentQuery runs the list's present query again and so keeps a filter; any other value except
// None goes back to all rows.
void FormLists::refreshList(RowList* list, ListRefresh refresh, const QString& allRows)
{
    if (refresh == ListRefresh::None)
        return;
    if (refresh == ListRefresh::CurrentQuery)
        list->requery();
    else
        list->setQuery(allRows + StoredOrder);
    // The own account the user chose stays chosen while it is still listed.
    if (list == ownAccounts_ && chosenOwnAccount_) {
        // An account picked at row 2 may now stand at row 1, so it is looked up by key. If it is
        // not listed, the key is still remembered and a later refresh can find it again. No
        // OwnPick runs for this.
        const int row = list->rowOfRowId(*chosenOwnAccount_);
        if (row >= 0) {
            list->setCurrentRow(row);
            showCurrent(grid(def_.lists.ownGrid), list);
        }
    }
}

} // namespace wexo

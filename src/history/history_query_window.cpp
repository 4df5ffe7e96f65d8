/*
 * Runs the payment query window and the modal list it opens for picking a payee. Each search,
 * refresh or pick becomes a HistoryFilter that runQuery() applies to one RowList; the grid, the
 * export controls and the detail panel share that list, and its current-row signal refreshes the
 * panel. The pick list reads the khb table and answers by signals: chosen() carries the name, and
 * left() follows whenever the list is hidden.
 */
#include "history/history_query_window.h"

#include "history/export_controls.h"
#include "history/form_parts.h"
#include "history/history_queries.h"
#include "platform/messages.h"
#include "platform/window_registry.h"
#include "store/failure_text.h"
#include "store/row_list.h"
#include "store/window_connection.h"

#include <QPainter>

namespace wexo {
namespace {

// One label and box of the detail panel. The label is UTF-8 text; the object names and the field
// are read as Latin-1 and so must stay plain ASCII.
struct PanelBox {
    const char* label;
    const char* labelName;
    const char* box;
    const char* field;
};

// Two columns of six rows; the labels of rows 4 and 5 differ from the grid's captions.
const PanelBox Panel[] = {
    {"打印日期", "Label1", "Text1", "dyrq"},       {"付款日期", "Label2", "Text2", "fkrq"},
    {"凭证类型", "Label3", "Text3", "pzlx"},       {"付款号码", "Label4", "Text4", "pzhm"},
    {"凭证金额", "Label5", "Text5", "fkje"},       {"付款用途", "Label6", "Text6", "fkyt"},
    {"付款人名称", "Label7", "Text7", "fkrmc"},    {"付款人帐号", "Label8", "Text8", "fkrzhh"},
    {"付款人开户行", "Label9", "Text9", "fkrkhh"}, {"收款人名称", "Label10", "Text10", "skrmc"},
    {"收款人帐号", "Label11", "Text11", "skrzhh"}, {"收款人开户行", "Label12", "Text12", "skrkhh"},
};
// Rows are 360 twips apart, and both columns use the same tops.
constexpr int PanelTops[] = {5400, 5760, 6120, 6480, 6840, 7200};

// Each line is x1, y1, x2, y2 in twips. The horizontals lie on the row tops and on the bottom
// edge, 7200 + 360 = 7560; the last entry is the left side.
const int PanelLines[15][4] = {
    {240, 5400, 1320, 5400},  {3480, 5400, 5160, 5400}, {1200, 5760, 240, 5760}, {1200, 6120, 240, 6120},
    {3720, 5760, 5040, 5760}, {3720, 6120, 5040, 6120}, {3720, 6480, 4920, 6480}, {3720, 6840, 4920, 6840},
    {3720, 7200, 4920, 7200}, {3720, 7560, 4920, 7560}, {1200, 6480, 240, 6480}, {1200, 6840, 240, 6840},
    {1200, 7200, 240, 7200},  {1200, 7560, 240, 7560},  {240, 5400, 240, 7560},
};

QList<int> widthsOf(const QList<HistoryColumn>& columns)
{
    QList<int> w;
    for (const HistoryColumn& c : columns)
        w << c.widthTwips;
    return w;
}

} // namespace

// The list must exist before the grid and the export controls that take it, and the panel boxes
// before the first query that fills them.
HistoryQueryWindow::HistoryQueryWindow(QWidget* parent) : QWidget(parent)
{
    setUpWindow(this, QStringLiteral("付款查询"), 12195, 7785, Qt::WindowMaximizeButtonHint);
    connection_ = new WindowConnection(QStringLiteral("lsjlcx"), this);
    list_ = connection_->makeList(QStringLiteral("dyb"), this);

    addLabel(this, "Label13", QStringLiteral("请输入收款人公司名称"), twipsRect(120, 600, 1935, 255));
    searchText_ = addEdit(this, "Text13", twipsRect(2040, 480, 2415, 375));
    searchText_->setFont(songFont());
    addLabel(this, "Label14", QStringLiteral("开始日期"), twipsRect(4560, 600, 735, 255));
    from_ = addDatePicker(this, "DTPicker1", twipsRect(5400, 480, 1335, 375));
    addLabel(this, "Label15", QStringLiteral("结束日期"), twipsRect(6840, 600, 735, 255));
    to_ = addDatePicker(this, "DTPicker2", twipsRect(7560, 480, 1335, 375));
    QPushButton* find = addButton(this, "Command3", QStringLiteral("查找(&F)"), twipsRect(9000, 480, 975, 495));
    QPushButton* all = addButton(this, "Command4", QStringLiteral("刷新(&R)"), twipsRect(9960, 480, 975, 495));
    QPushButton* pick = addButton(this, "Command5", QStringLiteral("选择(&S)"), twipsRect(10920, 480, 855, 495));
    QPushButton* del = addButton(this, "Command1", QStringLiteral("删除(&D)"), twipsRect(8280, 5400, 1455, 495));
    exit_ = addButton(this, "Command2", QStringLiteral("退出(&X)"), twipsRect(9840, 5400, 1455, 495));
    for (QPushButton* b : {find, all, pick, del, exit_})
        b->setFont(songFont());

    // The source is set before addGrid(), so a list reset passes through this model to the view
    // before the grid restores the current row.
    auto* model = new HistoryGridModel(queryColumns(), this);
    model->setSourceModel(list_);
    // No onPick is needed: the panel listens to the list itself, which also covers moves made by
    // the program.
    addGrid(this, "DataGrid1", twipsRect(120, 1200, 11655, 3495), list_, model, widthsOf(queryColumns()), {});

    export_ = new ExportControls(this, list_, queryColumns(),
                                 {twipsRect(600, 4800, 2175, 375), twipsRect(2880, 4800, 1575, 495),
                                  twipsRect(4440, 4800, 1335, 495), twipsRect(5880, 4920, 2535, 255)});

    // Box 7, for example, is in the right column at 5760 (7 % 6 = 1), with its label 120 twips
    // lower. Boxes join panel_ in Panel order, which showData() relies on.
    for (int i = 0; i < 12; ++i) {
        const bool left = i < 6;
        const int top = PanelTops[i % 6];
        QLabel* l = addLabel(this, Panel[i].labelName, QString::fromUtf8(Panel[i].label),
                             twipsRect(left ? 360 : 3840, top + 120, left ? 840 : 1080, 255));
        l->setStyleSheet(QStringLiteral("background: white;"));
        QLineEdit* box = addEdit(this, Panel[i].box, twipsRect(left ? 1200 : 4920, top, left ? 2535 : 3015, 375));
        box->setReadOnly(true);
        panel_ << box;
    }
    pickedName_ = addEdit(this, "Text14", QRect());
    pickedName_->hide();

    connect(find, &QPushButton::clicked, this, &HistoryQueryWindow::search);
    connect(all, &QPushButton::clicked, this, &HistoryQueryWindow::listAll);
    connect(pick, &QPushButton::clicked, this, &HistoryQueryWindow::pickPayee);
    connect(del, &QPushButton::clicked, this, &HistoryQueryWindow::deleteCurrent);
    // Hiding does not destroy the window, so it can be shown again with its list.
    connect(exit_, &QPushButton::clicked, this, &QWidget::hide);
    connect(list_, &RowList::currentRowChanged, this, &HistoryQueryWindow::showData);
    connect(connection_, &WindowConnection::reopened, this, &HistoryQueryWindow::showData);

    // Runs last, when the signals are connected, so that the first record reaches the panel. The
    // empty filter lists every record.
    runQuery({});
}

// queryHistory() reports a failure itself, so callers may ignore the result.
bool HistoryQueryWindow::runQuery(const HistoryFilter& filter)
{
    return queryHistory(this, list_, queryColumns(), filter);
}

void HistoryQueryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activate();
}

// Called on showing and also when the pick list is left: this window stays visible behind that
// list and so gets no show event of its own.
void HistoryQueryWindow::activate()
{
    resetOnActivation(searchText_, export_, from_, to_);
}

// Box i shows Panel[i], and the two date fields must stay first, because only i < 2 is formatted
// as a date. Both use the short form here, 2024/3/5, unlike the grid's long and ISO dates.
void HistoryQueryWindow::showData()
{
    for (int i = 0; i < panel_.size(); ++i) {
        const bool date = i < 2;
        panel_[i]->setText(displayText(date ? ColumnFormat::ShortDate : ColumnFormat::AsStored,
                                       list_->text(QString::fromLatin1(Panel[i].field))));
    }
}

// A date box always holds a date, so both ends apply to every search, while an empty text narrows
// nothing. From 1 to 5 March 2024 becomes fkrq >= 2024-03-01 and fkrq < 2024-03-06.
void HistoryQueryWindow::search()
{
    HistoryFilter f;
    f.payeeContains = searchText_->text().trimmed();
    f.from = from_->date();
    f.to = to_->date();
    const bool ok = runQuery(f);
    searchText_->setFocus();
    // A failed query has already been reported and says nothing about matches, so only a
    // successful, empty one leads to the question. The answer is ignored in relisting, since both
    // choices list everything.
    if (ok && list_->isEmpty())
        askToSearchAgain(this, searchText_, exit_, [this](bool) { runQuery({}); });
}

void HistoryQueryWindow::listAll()
{
    searchText_->setFocus();
    runQuery({});
}

// Matches names that begin with the given text and leaves the search box and the dates out. An
// empty name lists every record.
void HistoryQueryWindow::applyPayeeFilter(const QString& name)
{
    pickedName_->setText(name);
    HistoryFilter f;
    f.payeePrefix = name;
    runQuery(f);
}

void HistoryQueryWindow::pickPayee()
{
    auto* pick = qobject_cast<PayeePickList*>(WindowRegistry::instance().load(QStringLiteral("lsjlxz")));
    // The cast gives null both when nothing was loaded and when the window is of another class.
    if (!pick)
        return;
    // This runs on each click and may get the same window again; without UniqueConnection a second
    // pick would run the query twice. Qt can detect duplicates only for member functions, not for
    // lambdas.
    connect(pick, &PayeePickList::chosen, this, &HistoryQueryWindow::applyPayeeFilter, Qt::UniqueConnection);
    connect(pick, &PayeePickList::left, this, &HistoryQueryWindow::activate, Qt::UniqueConnection);
    showModal(pick);
}

// rowCount() covers just the rows read so far, so more are fetched until two are there or the list
// ends. A long list is not read through for this.
bool HistoryQueryWindow::holdsTwoRecords()
{
    while (list_->rowCount() < 2 && list_->canFetchMore())
        list_->fetchMore();
    return list_->rowCount() >= 2;
}

// Deletes the current record after asking, and refuses when fewer than two are listed. The count
// is of the filtered list, so a search with a single match refuses too.
void HistoryQueryWindow::deleteCurrent()
{
    if (!holdsTwoRecords()) {
        showMessage(this, QStringLiteral("客户数据库不可为空"), QStringLiteral("警告"), MsgIcon::None);
        return;
    }
    if (showMessage(this, QStringLiteral("是否删除"), QStringLiteral("删除当前"), MsgIcon::Question,
                    MsgButtons::OkCancel, MsgResult::Cancel) != MsgResult::Ok) {
        showData();
        return;
    }
    // The record after the deleted one becomes current; after the last, the first.
    const bool wasLast = list_->currentRow() == list_->rowCount() - 1 && !list_->canFetchMore();
    QString error;
    // Only Written goes on to the row handling below; the other results return with the list's
    // position left alone.
    switch (list_->deleteCurrent(&error)) {
    case RowWrite::Written: break;
    case RowWrite::Stale:
        warn(this, RowList::staleRowMessage(), QStringLiteral("删除当前"));
        showData();
        return;
    case RowWrite::Failed:
        warn(this, QStringLiteral("无法删除这条记录：%1").arg(databaseFailureText(error)), QStringLiteral("删除当前"));
        return;
    }
    // wasLast was worked out before the delete, while the row numbers still held. With rows 0 to 4
    // read and row 4 current, it is true only if nothing more can be fetched; otherwise the next
    // record is simply not read yet.
    if (wasLast)
        list_->moveFirst();
    // The following record can move up into the same row number, so the panel is refreshed here
    // without relying on a row change signal.
    showData();
}

// Child widgets paint over their parent, so the lines show only where no label or box covers them.
void HistoryQueryWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    for (const auto& l : PanelLines)
        p.drawLine(px(l[0]), px(l[1]), px(l[2]), px(l[3]));
}

PayeePickList::PayeePickList(QWidget* parent) : QWidget(parent)
{
    setUpWindow(this, QStringLiteral("选择公司名称"), 6180, 4665, {});
    connection_ = new WindowConnection(QStringLiteral("lsjlxz"), this);
    list_ = connection_->makeList(QStringLiteral("khb"), this);
    list_->setHeaders({QStringLiteral("公司名称"), QStringLiteral("帐号"), QStringLiteral("开户行")});
    // The callback looks up name_ when it runs, so the grid may be made before the box; the list
    // stays without rows until the query at the end of this constructor.
    addGrid(this, "DataGrid1", twipsRect(360, 480, 3375, 3375), list_, list_, {1515, 1515, 1515},
            [this] { name_->setText(list_->text(QStringLiteral("gsmc"))); });
    name_ = addEdit(this, "Text1", twipsRect(3840, 360, 2175, 375));
    QPushButton* ok = addButton(this, "Command1", QStringLiteral("确认选择"), twipsRect(3960, 1440, 1455, 375));
    connect(ok, &QPushButton::clicked, this, &PayeePickList::confirm);
    connect(connection_, &WindowConnection::reopened, this,
            [this] { name_->setText(list_->text(QStringLiteral("gsmc"))); });
    listAllCustomers();
}

void PayeePickList::listAllCustomers()
{
    list_->setQuery(QStringLiteral("SELECT rowid, gsmc, zhh, khh FROM khb"));
    // onPick answers only to picks made in the grid, so after a query the name box is filled from
    // the current row here.
    name_->setText(list_->text(QStringLiteral("gsmc")));
}

// Reads the customers again at each showing, so changes made since the last time appear.
void PayeePickList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    listAllCustomers();
}

// Covers every way of leaving, by confirming or by closing, so the query window is reactivated in
// each case.
void PayeePickList::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit left();
}

// The name is taken from the box, which can be edited, so a shortened name works as a prefix.
// chosen() goes out before hide(), so the filter is applied before left() reactivates the query
// window.
void PayeePickList::confirm()
{
    emit chosen(name_->text());
    hide();
}

} // namespace wexo

/*
 * Searches the print history, shows the hits with their total, and prints them. A search fills
 * history_, keeps its filter in totalOf_ and has the total computed from that filter, so the same
 * total can be worked out again when the database is reopened. The customer list feeds the payee
 * box, which in turn is part of the next search's filter. Printing walks history_ from its current
 * row, so the position in that list decides where the report begins. Hidden boxes mirror the
 * current history record and are refilled when it changes.
 */
#include "history/report_window.h"

#include "history/export_controls.h"
#include "history/form_parts.h"
#include "history/history_queries.h"
#include "history/report_print.h"
#include "platform/messages.h"
#include "platform/print.h"
#include "platform/print_session.h"
#include "platform/window_registry.h"
#include "store/customer_search.h"
#include "store/database.h"
#include "store/row_list.h"
#include "store/window_connection.h"

namespace wexo {
namespace {

// The record buffer: one hidden box per report column, in the columns' order.
const char* const BufferBoxes[] = {"Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text10"};

const QString InfoTitle = QStringLiteral("信息提示");
const QString DoneTitle = QStringLiteral("提示");

void doneMessage(QWidget* w, const QString& text)
{
    showMessage(w, text, DoneTitle, MsgIcon::Question, MsgButtons::Ok);
}

} // namespace

// Order matters here: the lists exist before the grids and export controls that use them, and the
// buffer boxes exist before the first query, because a change of the current record runs
// fillRecordBuffer(), which indexes them.
ReportWindow::ReportWindow(QWidget* parent) : QWidget(parent)
{
    setUpWindow(this, QStringLiteral("报表打印"), 12375, 8085, {});
    connection_ = new WindowConnection(QStringLiteral("bbdy"), this);
    history_ = connection_->makeList(QStringLiteral("dyb"), this);
    customers_ = connection_->makeList(QStringLiteral("khb"), this);
    customers_->setHeaders({QStringLiteral("客户名称"), QStringLiteral("账号")});

    addLabel(this, "Label13", QStringLiteral("请输入收款人公司名称"), twipsRect(120, 120, 1935, 255));
    initials_ = addEdit(this, "Text1", twipsRect(2160, 120, 1695, 375));
    QPushButton* byInitials =
        addButton(this, "Command1", QStringLiteral("简码查找(&J)"), twipsRect(3840, 120, 1335, 375));
    addLabel(this, "Label2", QStringLiteral("公司名称"), twipsRect(5400, 240, 735, 255));
    payee_ = addEdit(this, "Text13", twipsRect(6240, 120, 1815, 375));
    payee_->setFont(songFont());
    addLabel(this, "Label1", QStringLiteral("凭证类型"), twipsRect(8160, 240, 735, 255));
    type_ = addEdit(this, "Text2", twipsRect(9000, 120, 1575, 375));
    addLabel(this, "Label14", QStringLiteral("开始日期"), twipsRect(3960, 1200, 735, 255));
    from_ = addDatePicker(this, "DTPicker1", twipsRect(4800, 1080, 1335, 375));
    addLabel(this, "Label15", QStringLiteral("结束日期"), twipsRect(6240, 1200, 735, 255));
    to_ = addDatePicker(this, "DTPicker2", twipsRect(7080, 1080, 1335, 375));
    QPushButton* find = addButton(this, "Command3", QStringLiteral("查找(&F)"), twipsRect(8520, 960, 975, 495));
    QPushButton* all = addButton(this, "Command4", QStringLiteral("刷新(&R)"), twipsRect(9480, 960, 975, 495));
    QPushButton* print = addButton(this, "Command5", QStringLiteral("打印(&P)"), twipsRect(10440, 960, 855, 495));
    exit_ = addButton(this, "Command2", QStringLiteral("退出(&X)"), twipsRect(11280, 960, 975, 495));
    for (QPushButton* b : {find, all, print, exit_})
        b->setFont(songFont());
    addLabel(this, "Label3", QStringLiteral("总计金额："), twipsRect(6600, 6720, 1095, 255))->setFont(songFont());
    total_ = addEdit(this, "Text11", twipsRect(7800, 6600, 1215, 375));
    total_->setFont(songFont());

    // The history grid gets both objects: history_ holds the records and the current row, while
    // this model presents them by the report's columns. The customer grid needs no such layer and
    // passes customers_ twice.
    auto* model = new HistoryGridModel(reportColumns(), this);
    model->setSourceModel(history_);
    QList<int> widths;
    for (const HistoryColumn& c : reportColumns())
        widths << c.widthTwips;
    addGrid(this, "DataGrid1", twipsRect(240, 1920, 8775, 4575), history_, model, widths,
            [this] { showData(); });
    addGrid(this, "DataGrid2", twipsRect(120, 600, 3375, 1215), customers_, customers_, {1515, 1515},
            [this] { showData(); });

    export_ = new ExportControls(this, history_, reportColumns(),
                                 {twipsRect(1440, 7200, 2175, 375), twipsRect(3600, 7080, 1575, 495),
                                  twipsRect(5160, 7080, 1335, 495), twipsRect(6480, 7200, 2535, 255)});
    // fillRecordBuffer() uses a column's index as the box's index, so there must be at least as
    // many names here as report columns, in the same order.
    for (const char* name : BufferBoxes) {
        QLineEdit* box = addEdit(this, name, QRect());
        box->hide();
        buffer_ << box;
    }

    connect(byInitials, &QPushButton::clicked, this, &ReportWindow::searchCustomers);
    connect(find, &QPushButton::clicked, this, &ReportWindow::search);
    connect(all, &QPushButton::clicked, this, &ReportWindow::listAll);
    connect(print, &QPushButton::clicked, this, &ReportWindow::printReport);
    // Exit only hides the window, so the lists, the filter and the total survive until it is shown
    // again.
    connect(exit_, &QPushButton::clicked, this, &QWidget::hide);
    connect(history_, &RowList::currentRowChanged, this, &ReportWindow::fillRecordBuffer);
    // A restored file: the lists are read again, and the total shown is that of the new file.
    connect(connection_, &WindowConnection::reopened, this, [this] {
        showData();
        showTotal();
    });

    runQuery({});
    listAllCustomers();
    showData();
}

// False means the query failed; search() is the caller that acts on it.
bool ReportWindow::runQuery(const HistoryFilter& filter)
{
    return queryHistory(this, history_, reportColumns(), filter);
}

// Gives the same column names as the query in searchCustomers(), so the grid and showData() work
// with either result.
void ReportWindow::listAllCustomers() { customers_->setQuery(QStringLiteral("SELECT rowid, gsmc, zhh FROM khb")); }

void ReportWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activate();
}

// Called from showEvent() rather than once in the constructor, because the same window object is
// hidden and shown repeatedly.
void ReportWindow::activate()
{
    resetOnActivation(initials_, export_, from_, to_);
}

void ReportWindow::fillRecordBuffer()
{
    const QList<HistoryColumn>& columns = reportColumns();
    for (int i = 0; i < columns.size(); ++i)
        buffer_[i]->setText(displayText(columns[i].format, history_->text(columns[i].field)));
}

// Replaces whatever stands in the payee box, including typed text. Code that needs the typed text
// must read it first, as search() does when it builds its filter.
void ReportWindow::showData()
{
    payee_->setText(customers_->text(QStringLiteral("gsmc")));
    fillRecordBuffer();
}

void ReportWindow::searchCustomers()
{
    if (initials_->text().isEmpty()) {
        inform(this, QStringLiteral("请输入公司名称的首字母，如岑沃软件输入cwrj"), InfoTitle);
        initials_->setFocus();
        return;
    }
    listCustomersContaining(*customers_, QStringLiteral("khb.rowid AS rowid, khb.gsmc AS gsmc, khb.zhh AS zhh"),
                            QStringLiteral("gsmczmjc"), initials_->text().trimmed());
    // Focus returns to the initials whether or not a customer was found, ready for the next
    // attempt.
    initials_->setFocus();
    if (!customers_->isEmpty()) {
        showData();
        return;
    }
    // Nothing matched, so the full customer list comes back for either answer. Only when the user
    // declines another try is showData() called here to put the current customer's name into the
    // payee box.
    askToSearchAgain(this, initials_, exit_, [this](bool again) {
        listAllCustomers();
        if (!again)
            showData();
    });
}

// Does nothing until a search has found records. The filter comes from totalOf_ and not from the
// input boxes, so later edits there don't change which records are summed.
void ReportWindow::showTotal()
{
    if (!totalOf_)
        return;
    QString error;
    total_->setText(reportTotal(connection_->db(), *totalOf_, &error));
}

// The old total and its filter are dropped before the query runs. A search that fails or finds
// nothing therefore leaves the total box empty, and a reopened database has no outdated filter to
// sum.
void ReportWindow::search()
{
    total_->clear();
    totalOf_.reset();
    HistoryFilter f;
    f.payeeContains = payee_->text().trimmed();
    f.typeContains = type_->text().trimmed();
    f.from = from_->date();
    f.to = to_->date();
    // The result is kept so that focus moves to the payee box on success and failure alike.
    const bool ok = runQuery(f);
    payee_->setFocus();
    if (!ok)
        return;
    // The default listing replaces the empty result, but totalOf_ stays unset, so no total is
    // shown for it.
    if (history_->isEmpty()) {
        askToSearchAgain(this, payee_, exit_, [this](bool again) {
            runQuery({});
            if (!again)
                showData();
        });
        return;
    }
    showData();
    // Must precede showTotal(), which returns at once while totalOf_ is empty.
    totalOf_ = f;
    showTotal();
    // Puts the current row at the top, where a following print would start. The buffer is then
    // filled directly, without relying on the move to signal a change.
    history_->moveFirst();
    fillRecordBuffer();
    doneMessage(this, QStringLiteral("查询结束，按确定后退出"));
}

void ReportWindow::listAll()
{
    runQuery({});
    showData();
}

void ReportWindow::printReport()
{
    // One print at a time: a press while another print waits for its printer does nothing.
    const PrintSession session;
    // The session object lives until the function returns, so it also covers the messages shown
    // after printing.
    if (!session.active())
        return;
    QString error;
    PrintDevice* device = Printers::instance().currentForPrint(&error);
    if (!device) {
        warn(this, QStringLiteral("打印失败：%1").arg(error), windowTitle());
        return;
    }
    Printer printer(device, QStringLiteral("统计报表"));
    // Noted before printing; it decides afterwards whether there is a record to go back to.
    const bool any = history_->hasCurrent();
    bool mayHavePrinted = false;
    // Starts at the current row, not at the top: with row 4 current, rows 0 to 3 are left out.
    const bool printed = printStatisticsReport(printer, *history_, history_->currentRow(),
                                               shortDateText(from_->date()), shortDateText(to_->date()),
                                               total_->text(), &error, &mayHavePrinted);
    // Two kinds of failure: if pages may already have come out, the user is told to check the
    // printer and its queue first, as printing again at once could give a second copy. The text is
    // built in any case but shown only on failure.
    const QString failure = mayHavePrinted
                                ? QStringLiteral("不能确定报表是否已经打印出来：%1\n请先查看打印机和它的打印队列。").arg(error)
                                : QStringLiteral("打印失败：%1").arg(error);
    // Without a current record there is nothing to rewind, and a successful print ends without a
    // message.
    if (!any) {
        if (!printed)
            warn(this, failure, windowTitle());
        return;
    }
    // Back to the first record after success or failure, so the next print covers the list from
    // its start unless another row is chosen.
    history_->moveFirst();
    showData();
    if (printed)
        doneMessage(this, QStringLiteral("打印结束，按确定后退出"));
    else
        warn(this, failure, windowTitle());
}

} // namespace wexo

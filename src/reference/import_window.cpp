/*
 * Runs the customer import as a chain: 开始导入 switches the controls to reading and starts the
 * background reader, whose finished signal brings the sheet to sheetRead. There the sheet is
 * tested, handed to importCustomers on the window's own connection, and the grid is requeried.
 * setReading alone turns the controls between idle and reading, while the reader itself holds the
 * state that isReading reports.
 */
#include "reference/import_window.h"

#include "platform/messages.h"
#include "reference/customer_import.h"
#include "reference/xls_sheet.h"

#include <QFileInfo>

namespace wexo {

namespace {
const QString Title = QStringLiteral("客户导入");
}

ImportWindow::ImportWindow()
    : ReferenceWindow(QStringLiteral("khxxdr"), QStringLiteral("客户信息导入"), 8520, 7710)
{
    list_ = connection()->makeList(QStringLiteral("khb"), this);
    list_->setQuery(QStringLiteral("SELECT rowid AS rid, gsmc, zhh, khh, sheng, shi FROM khb"));
    QTableView* grid = addGrid(QStringLiteral("DataGrid1"), twipsRect(600, 120, 7215, 2055), list_,
                               {{QStringLiteral("gsmc"), QStringLiteral("客户名称")},
                                {QStringLiteral("zhh"), QStringLiteral("账号")},
                                {QStringLiteral("khh"), QStringLiteral("开户行")},
                                {QStringLiteral("sheng"), QStringLiteral("省/市")},
                                {QStringLiteral("shi"), QStringLiteral("市/县")}});
    grid->setColumnWidth(0, px(2000));
    grid->setColumnWidth(1, px(1300));
    grid->setColumnWidth(2, px(1300));
    grid->setColumnWidth(3, px(600));
    start_ = addButton(QStringLiteral("Command4"), QStringLiteral("开始导入(&D)"),
                       twipsRect(1680, 2280, 1575, ButtonTwipsHeight));
    QPushButton* exit = addButton(QStringLiteral("Command1"), QStringLiteral("退出(&X)"),
                                  twipsRect(4440, 2280, 1575, ButtonTwipsHeight));
    // Shown only while the workbook is read.
    cancel_ = addButton(QStringLiteral("Command2"), QStringLiteral("取消读取(&C)"),
                        twipsRect(6240, 2280, 1575, ButtonTwipsHeight));
    cancel_->hide();
    status_ = addLabel(QString(), twipsRect(600, 2730, 7215, 255), font(), QStringLiteral("Label7"));
    status_->hide();
    reader_ = new XlsSheetReader(this);
    connect(reader_, &XlsSheetReader::finished, this, &ImportWindow::sheetRead);
    connect(start_, &QPushButton::clicked, this, &ImportWindow::startImport);
    connect(cancel_, &QPushButton::clicked, this, &ImportWindow::cancelReading);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    const QStringList lines = {
        QStringLiteral("导入方法："),
        QStringLiteral("1 打开本软件的安装位置"),
        QStringLiteral("2 找到khb"),
        QStringLiteral("3 把要导的数据拷贝到此表中"),
        QStringLiteral("4 按开始导入就开始导入数据"),
        QStringLiteral("注意：导入时客户名称不能重复"),
    };
    // The six lines stand 360 twips apart, from 3000 to 4800, and are named Label1 to Label6.
    // Label7 is the status label, so a seventh line would repeat its name.
    for (int i = 0; i < lines.size(); ++i)
        addLabel(lines[i], twipsRect(600, 3000 + 360 * i, 7200, 330), font(), QStringLiteral("Label%1").arg(i + 1));
}

bool ImportWindow::isReading() const { return reader_->isReading(); }

void ImportWindow::setReading(bool reading)
{
    start_->setEnabled(!reading);
    cancel_->setVisible(reading);
    status_->setText(reading ? QStringLiteral("正在读取 %1…").arg(QFileInfo(customerWorkbookPath()).fileName())
                             : QString());
    status_->setVisible(reading);
    // The focus is moved by hand because the button just used is now disabled or hidden. This must
    // follow the switching above, as a disabled button cannot take the focus.
    if (reading)
        cancel_->setFocus();
    else
        start_->setFocus();
}

void ImportWindow::startImport()
{
    if (isReading())
        return;
    // The controls switch before the reader starts, so the setReading(false) in sheetRead comes
    // later however soon the reading ends.
    setReading(true);
    reader_->start(customerWorkbookPath(), customerSheetName());
}

void ImportWindow::cancelReading()
{
    // A call after the reading has ended must not report that nothing was imported.
    if (!isReading())
        return;
    reader_->cancel();
    setReading(false);
    showMessage(this,
                QStringLiteral("已停止读取 %1，没有导入任何客户。").arg(QFileInfo(customerWorkbookPath()).fileName()),
                Title, MsgIcon::Information);
}

void ImportWindow::sheetRead(const XlsSheet& sheet)
{
    // The controls go back to idle first, so each return below leaves a window in which the import
    // can be started again.
    setReading(false);
    if (!sheet.ok()) {
        showMessage(this, sheet.error, Title, MsgIcon::Exclamation);
        return;
    }
    // A number cell that may have lost digits would import a wrong account, a formula cell an
    // empty value: nothing is imported.
    for (const QString& refusal : {overlongNumberRefusal(sheet, customerSheetName(), CustomerFirstRow, CustomerColumns),
                                   formulaCellRefusal(sheet, customerSheetName(), CustomerFirstRow, CustomerColumns)}) {
        // Only the first refusal is shown, the digits check before the formula check. Both get the
        // range the import takes: rows from index 1, five columns.
        if (!refusal.isEmpty()) {
            showMessage(this, refusal, Title, MsgIcon::Exclamation);
            return;
        }
    }
    const CustomerImport result = importCustomers(connection()->db(), sheet.rows);
    // Requeried before the message, so the grid behind it is already up to date.
    list_->requery();
    if (!result.ok) {
        showMessage(this, result.message, Title, MsgIcon::Exclamation);
        return;
    }
    showMessage(this, QStringLiteral("恭喜你，信息已成功导入"), Title, MsgIcon::Information);
    // Only a stored import closes the window; after a failure it stays open for another try.
    close();
}

} // namespace wexo

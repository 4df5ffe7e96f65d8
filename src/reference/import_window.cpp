#include "reference/import_window.h"

#include "platform/messages.h"
#include "reference/customer_import.h"
#include "reference/xls_sheet.h"

#include <QApplication>

namespace wexo {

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
    QPushButton* start = addButton(QStringLiteral("Command4"), QStringLiteral("开始导入(&D)"),
                                   twipsRect(1680, 2280, 1575, ButtonTwipsHeight));
    QPushButton* exit = addButton(QStringLiteral("Command1"), QStringLiteral("退出(&X)"),
                                  twipsRect(4440, 2280, 1575, ButtonTwipsHeight));
    connect(start, &QPushButton::clicked, this, &ImportWindow::startImport);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    const QStringList lines = {
        QStringLiteral("导入方法："),
        QStringLiteral("1 打开本软件的安装位置"),
        QStringLiteral("2 找到khb"),
        QStringLiteral("3 把要导的数据拷贝到此表中"),
        QStringLiteral("4 按开始导入就开始导入数据"),
        QStringLiteral("注意：导入时客户名称不能重复"),
    };
    for (int i = 0; i < lines.size(); ++i)
        addLabel(lines[i], twipsRect(600, 3000 + 360 * i, 7200, 330), font(), QStringLiteral("Label%1").arg(i + 1));
}

void ImportWindow::startImport()
{
    const QString title = QStringLiteral("客户导入");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const XlsSheet sheet = readXlsSheet(customerWorkbookPath(), customerSheetName());
    CustomerImport result;
    if (sheet.ok())
        result = importCustomers(connection()->db(), sheet.rows);
    QApplication::restoreOverrideCursor();
    if (!sheet.ok()) {
        showMessage(this, sheet.error, title, MsgIcon::Exclamation);
        return;
    }
    if (!result.ok) {
        showMessage(this, result.message, title, MsgIcon::Exclamation);
        list_->requery();
        return;
    }
    list_->requery();
    showMessage(this, QStringLiteral("恭喜你，信息已成功导入"), title, MsgIcon::Information);
    close();
}

} // namespace wexo

#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace wexo {

// The customer import workbook in the program folder and the worksheet read from it.
QString customerWorkbookPath();   // <program folder>/khb.xls
QString customerSheetName();      // "sheet1"
// The cells the import takes (0-based): the rows after the header, their first five columns.
constexpr int CustomerFirstRow = 1;
constexpr int CustomerColumns = 5;

struct CustomerImport {
    bool ok = false;
    int imported = 0;       // rows stored (only when ok)
    QString message;        // why nothing was stored (when not ok)
};

// Stores the customers of a worksheet (as readXlsSheet gives it) in khb, all or nothing.
// The first row is the header and is skipped; every further row gives company name, account,
// bank, province and city from its first five cells (further cells are ignored, a fully empty
// row is skipped). An empty account, bank, province or city becomes "无"; an empty name stays
// without a value. The initials are worked out with companyInitials.
//
// Every row's company name is checked against the stored customers and the rows before it
// (equal as the database compares text: ASCII letter case ignored, nothing trimmed); a name
// already there stops the import, naming the worksheet row, and nothing is stored. The rows
// are written in one transaction, committed before this returns ok.
CustomerImport importCustomers(QSqlDatabase db, const QList<QStringList>& sheetRows);

} // namespace wexo

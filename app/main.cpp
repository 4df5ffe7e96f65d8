#include "platform/messages.h"
#include "platform/print.h"
#include "platform/system_printers.h"
#include "store/database.h"
#include "vouchers/vouchers.h"

#include <QApplication>
#include <QFont>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wexo"));
    QApplication::setApplicationDisplayName(QString());
    wexo::installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    wexo::installSystemPrinters();

    QString error;
    if (!wexo::ensureDatabase(&error)) {
        wexo::showMessage(nullptr, error, QStringLiteral("岑沃凭证打印"), wexo::MsgIcon::Critical);
        return 1;
    }
    wexo::registerVoucherForms();
    return 0;
}

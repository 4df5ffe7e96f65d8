#include "history/history_windows.h"
#include "platform/messages.h"
#include "platform/print.h"
#include "platform/system_printers.h"
#include "reference/reference_windows.h"
#include "shell/main_window.h"
#include "shell/shell_windows.h"
#include "store/database.h"
#include "vouchers/vouchers.h"

#include <QApplication>
#include <QFont>
#include <QTimer>

namespace {

// Start-up measurement: ends the program once the main window has been shown and painted.
class ExitAfterFirstPaint final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

} // namespace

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
    wexo::registerShellWindows();
    wexo::registerReferenceWindows();
    wexo::registerHistoryWindows();
    wexo::registerVoucherForms();

    wexo::MainWindow mainWindow;
    ExitAfterFirstPaint exitAfterShow;
    if (qEnvironmentVariableIntValue("WEXO_EXIT_AFTER_SHOW") == 1)
        mainWindow.installEventFilter(&exitAfterShow);
    mainWindow.show();
    return QApplication::exec();
}

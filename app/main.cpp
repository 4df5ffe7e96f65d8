#include "history/history_windows.h"
#include "platform/app_paths.h"
#include "platform/chinese_locale.h"
#include "platform/messages.h"
#include "platform/print.h"
#include "platform/staging_file.h"
#include "platform/system_printers.h"
#include "reference/reference_windows.h"
#include "shell/main_window.h"
#include "shell/shell_art.h"
#include "shell/shell_style.h"
#include "shell/shell_windows.h"
#include "store/customer_search.h"
#include "store/database.h"
#include "vouchers/vouchers.h"

#include <QApplication>
#include <QFont>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Runs a step once, right after the main window's first paint (or after a short while, should
// the window not be painted, e.g. when it starts minimised).
class AfterFirstPaint final : public QObject {
public:
    explicit AfterFirstPaint(std::function<void()> step) : step_(std::move(step))
    {
        QTimer::singleShot(500, this, &AfterFirstPaint::run);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && step_)
            QTimer::singleShot(0, this, &AfterFirstPaint::run);
        return false;
    }

private:
    void run()
    {
        if (auto step = std::exchange(step_, nullptr))
            step();
    }
    std::function<void()> step_;
};

} // namespace

int main(int argc, char* argv[])
{
    // Chinese dates, numbers and Qt dialogs whatever the machine's locale, before any window.
    wexo::prepareChineseLocale();
    QApplication app(argc, argv);
    wexo::useChineseLocale();
    QApplication::setStyle(new wexo::shell::ShellStyle);
    QApplication::setApplicationName(QStringLiteral("wexo"));
    QApplication::setApplicationDisplayName(QString());
    wexo::installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    QApplication::setWindowIcon(wexo::shell::programIcon());

    // A backup, restore, export, print to PDF or layout save killed halfway leaves its staging
    // file in the folder it wrote to; those in the program folder and its PDF folder go now
    // (those elsewhere go with the next write there).
    wexo::removeStaleStagingFiles(wexo::programFolder());
    wexo::removeStaleStagingFiles(wexo::PdfPrintDevice::defaultFolder());
    QString error;
    QString warning;
    if (!wexo::ensureDatabase(&error, &warning)) {
        wexo::showMessage(nullptr, error, QStringLiteral("岑沃凭证打印"), wexo::MsgIcon::Critical);
        return 1;
    }
    // A database that cannot be written is said at once, not at the first save.
    if (!warning.isEmpty())
        wexo::warn(nullptr, warning, QStringLiteral("岑沃凭证打印"));
    wexo::registerShellWindows();
    wexo::registerReferenceWindows();
    wexo::registerHistoryWindows();
    wexo::registerVoucherForms();

    int status = 0;
    {
        wexo::MainWindow mainWindow;
        // Asking the print system for its printers takes a while; nothing can print before a window
        // opens over the main window, so the list is made as soon as the main window is on screen.
        // (WEXO_EXIT_AFTER_SHOW=1 ends the program there instead, to measure the start-up.)
        const bool exitAfterShow = qEnvironmentVariableIntValue("WEXO_EXIT_AFTER_SHOW") == 1;
        AfterFirstPaint afterShow([exitAfterShow] {
            if (exitAfterShow) {
                QCoreApplication::exit(0);
            } else {
                wexo::installSystemPrinters();
                // The customer searches' copy of the names, made in the background; the search
                // index an older version kept in the file removed, and the indexes a file lacks
                // made, in the background.
                wexo::preloadCustomerNames(wexo::databasePath());
                wexo::completeDatabaseInBackground(wexo::databasePath());
            }
        });
        mainWindow.installEventFilter(&afterShow);
        mainWindow.show();
        status = QApplication::exec();
    }
    // A call the print system never answered may still be under way, in Qt's print support:
    // the program ends here, its windows closed, without destroying what that call may still
    // use.
    if (wexo::printServiceCallUnderWay()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

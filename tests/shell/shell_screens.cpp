// Takes screenshots of the shell's windows for a look by eye (not part of the test run):
//   DISPLAY=:11 WEXO_HOME=/tmp/x shell_screens /tmp/out
#include "platform/print.h"
#include "platform/window_registry.h"
#include "shell/main_window.h"
#include "shell/print_adjustment.h"
#include "shell/shell_windows.h"
#include "store/database.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>

using namespace wexo;

// Grabs the whole primary screen rather than one window, so anything still visible lands in the
// picture too.
static void shoot(const QString& file)
{
    // Unlike a plain sleep, this keeps the event loop running, so pending shows and paints are
    // handled before the grab.
    QTest::qWait(400);
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    QString error;
    if (!ensureDatabase(&error))
        return 1;
    registerShellWindows();
    Printers::instance().installPdfOnly();
    // The steps below carry on straight after each open(), so a modal window must not hold up the
    // caller.
    setModalBlocking(false);

    MainWindow w;
    w.show();
    shoot(out + "/main-start.png");
    // Point at "凭证打印" and click the highlight, through the window system's own event path.
    QLabel* entry = w.entryLabel(2);
    QTest::mouseMove(w.windowHandle(), entry->mapTo(&w, QPoint(5, 5)));
    QTest::qWait(100);
    // Read after the move and the wait, so it reflects the hover; mapped to w's coordinates
    // because the click goes to w's window handle.
    const QPoint caption = w.highlightCaption()->mapTo(&w, w.highlightCaption()->rect().center());
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, caption);
    shoot(out + "/main-vouchers.png");

    WindowRegistry::instance().open("about");
    shoot(out + "/about.png");
    // Hidden so that it does not cover the later full-screen shots.
    WindowRegistry::instance().loaded("about")->hide();

    WindowRegistry::instance().open("dyjsz");
    // The cast is unchecked: "dyjsz" has to stay registered as a PrintAdjustment.
    auto* adjust = static_cast<PrintAdjustment*>(WindowRegistry::instance().loaded("dyjsz"));
    adjust->startEditing();
    shoot(out + "/dyjsz.png");
    Printers::instance().setCurrent(PdfPrintDevice::defaultName());
    adjust->testPrint();
    adjust->close();

    WindowRegistry::instance().open("xzdyj");
    shoot(out + "/xzdyj.png");
    // Runs while app and w still exist; both are destroyed when main returns.
    WindowRegistry::instance().unloadAll();
    return 0;
}

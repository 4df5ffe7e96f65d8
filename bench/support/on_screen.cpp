/*
 * Tells when widgets have really been painted, and gathers the timings of repeated runs. A
 * PaintWatch counts paint events per object through a filter on the application, and its waits
 * pump the event loop until those counts show the wanted widgets. Counts build up until reset(),
 * so a reset has to come before the action being timed, or an older paint ends the wait at once.
 */
#include "on_screen.h"

#include "platform/print.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFont>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace wexo::bench {
namespace {

QtMessageHandler previousHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("This plugin does not support ")))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

void setUpLikeTheProgram()
{
    previousHandler = qInstallMessageHandler(quietHandler);
    installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
}

// A filter on qApp sees the events of all widgets, so the QApplication must exist before the watch
// and outlive it.
PaintWatch::PaintWatch() { qApp->installEventFilter(this); }

PaintWatch::~PaintWatch() { qApp->removeEventFilter(this); }

bool PaintWatch::eventFilter(QObject* watched, QEvent* event)
{
    // Keys are bare addresses: without a reset, a new widget placed where a deleted one was would
    // inherit its count.
    if (event->type() == QEvent::Paint)
        ++painted_[watched];
    return false;
}

int PaintWatch::paints(const QWidget* w) const { return painted_.value(w); }

bool PaintWatch::waitUntilPainted(const QList<const QWidget*>& widgets, int timeoutMs)
{
    const auto allPainted = [&] {
        return std::all_of(widgets.begin(), widgets.end(), [&](const QWidget* w) { return paints(w) > 0; });
    };
    const QDeadlineTimer deadline(timeoutMs);
    // Each pass delivers what is pending (the expose of a new window, the update request of a
    // changed one); a paint is only seen once the pass that delivered it has returned, so the
    // backing store has flushed by then.
    while (!allPainted()) {
        // Tested after the counts, so a paint delivered by the last pass still counts even when
        // the time is up.
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

bool saveScreenOf(const QWidget* window, const QString& file)
{
    QScreen* screen = window->screen();
    return screen && screen->grabWindow(window->winId()).save(file);
}

void PaintWatch::showPainted(QWidget* w)
{
    reset();
    w->show();
    if (!waitUntilPainted({w}))
        qFatal("%s was never painted", qPrintable(w->objectName()));
}

const QWidget* gridViewport(const QWidget* window, const QString& name)
{
    const auto* view = window->findChild<QAbstractItemView*>(name);
    return view ? view->viewport() : nullptr;
}

double Timings::median() const
{
    std::vector<double> s = ms;
    std::sort(s.begin(), s.end());
    // For an even number of runs this is the upper middle value: of four, the third.
    return s.empty() ? 0 : s[s.size() / 2];
}

double Timings::worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }

Timings timeRuns(const std::function<double()>& f, int runs)
{
    Timings t;
    t.first = f();
    for (int i = 0; i < runs; ++i)
        t.ms.push_back(f());
    return t;
}

} // namespace wexo::bench

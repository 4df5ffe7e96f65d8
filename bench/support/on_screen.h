#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace wexo::bench {

// Sets the application up as the program does before its first window (font substitutions,
// the 宋体 9 pt application font) and hides the offscreen platform's "This plugin does not
// support ..." chatter. Call right after the QApplication exists.
void setUpLikeTheProgram();

// Watches every paint event the application delivers. A benchmark resets it just before the
// user's action, runs the action, then waits until the widgets that show the result have really
// been painted: their paint events delivered by the window's backing store and flushed (a
// widget painted into a pixmap with QWidget::grab does not count, nor does a pending update).
class PaintWatch final : public QObject {
public:
    PaintWatch();
    ~PaintWatch() override;

    // Forgets the paints seen so far.
    void reset() { painted_.clear(); }
    // How many paint events w received since the last reset().
    int paints(const QWidget* w) const;
    // Processes events until each of widgets has received a paint event since the last reset()
    // and the event loop has come back from delivering it (the window's backing store paints
    // all its dirty widgets and flushes them in one go). False after timeoutMs without that.
    bool waitUntilPainted(const QList<const QWidget*>& widgets, int timeoutMs = 20000);
    // Shows w and waits until it has been painted; stops the benchmark when it is not.
    void showPainted(QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<const QObject*, int> painted_;
};

// Saves what the screen shows of window (under the offscreen platform: the image its backing
// store last flushed) to file, to check by eye that a timed paint really put the result there.
bool saveScreenOf(const QWidget* window, const QString& file);

// The viewport of the item view named name inside window (the grid's painted area).
const QWidget* gridViewport(const QWidget* window, const QString& name = QStringLiteral("DataGrid1"));

// The milliseconds of runs runs of f after a first run kept apart (it warms caches up and loads
// fonts: the figure of the first use in a session). f returns the time it took itself, so that
// it can leave its preparation and clean-up out of the span.
struct Timings {
    double first = 0;
    std::vector<double> ms;
    double median() const;
    double worst() const;
};
Timings timeRuns(const std::function<double()>& f, int runs);

// Starts a stopwatch; ms() reads it.
class Stopwatch {
public:
    Stopwatch() { t_.start(); }
    double ms() const { return t_.nsecsElapsed() / 1e6; }

private:
    QElapsedTimer t_;
};

} // namespace wexo::bench

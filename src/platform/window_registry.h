#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QScreen;

namespace wexo {

// Shows w modally over the program and returns when w is hidden or closed. With blocking
// turned off (tests) it shows w and returns at once.
void showModal(QWidget* w);
void setModalBlocking(bool blocking);

// The program's windows by name ("zpdy", "khsz1", ...). Opening a window loads it when it is
// not loaded (its constructor runs its load steps), then shows it modally. A window that
// hides on exit stays loaded and shows again as it was left; a window that closes is
// destroyed (every registered window is deleted on close) and loads afresh next time.
class WindowRegistry {
public:
    using Factory = std::function<QWidget*()>;
    static WindowRegistry& instance();

    void registerWindow(const QString& name, Factory factory);
    bool isRegistered(const QString& name) const { return factories_.contains(name); }
    QWidget* loaded(const QString& name) const;
    QWidget* load(const QString& name);
    // Loads and shows modally; false when no window of that name is built.
    bool open(const QString& name);
    QList<QWidget*> loadedWindows() const;
    // Destroys every loaded window (end of the program, tests).
    void unloadAll();
    void clearRegistrations() { factories_.clear(); }

private:
    QHash<QString, Factory> factories_;
    QHash<QString, QPointer<QWidget>> loaded_;
};

// Puts a window in the middle of the available area of a screen (its own, or the primary
// screen when it has none yet).
void centreOnScreen(QWidget* w, const QScreen* screen = nullptr);

// Twips to pixels at the designed 15 twips per pixel.
constexpr int px(int twips) { return (twips + 7) / 15; }
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

} // namespace wexo

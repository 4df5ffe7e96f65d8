#include "platform/window_registry.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace wexo {
namespace {
bool blocking = true;

class ModalWatcher final : public QObject {
public:
    explicit ModalWatcher(QEventLoop* loop) : loop_(loop) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && o->isWidgetType() && !static_cast<QWidget*>(o)->isVisible())
            loop_->quit();
        return false;
    }

private:
    QEventLoop* loop_;
};
} // namespace

void setModalBlocking(bool b) { blocking = b; }

void showModal(QWidget* w)
{
    if (!w)
        return;
    // A window opened again while an earlier opening still waits for it (its menu item or button
    // pressed through accessibility, which a modal window does not stop) is only brought
    // forward. A second wait would run inside the code that runs in the window (its file dialog,
    // its copy, its message), and a close of the window waits until that code has returned.
    static std::vector<QPointer<QWidget>> waitedFor;
    const bool waiting = std::find(waitedFor.begin(), waitedFor.end(), w) != waitedFor.end();
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
    if (!blocking || waiting)
        return;
    QPointer<QWidget> guard(w);
    waitedFor.push_back(guard);
    const auto done = qScopeGuard([&guard] { std::erase_if(waitedFor, [&guard](const QPointer<QWidget>& p) { return !p || p == guard; }); });
    QEventLoop loop;
    ModalWatcher watcher(&loop);
    w->installEventFilter(&watcher);
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (w->isVisible())
        loop.exec();
    if (guard)
        guard->removeEventFilter(&watcher);
}

void centreOnScreen(QWidget* w, const QScreen* screen)
{
    if (!screen)
        screen = w->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = w->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    w->move(frame.topLeft());
}

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::registerWindow(const QString& name, Factory factory) { factories_.insert(name, std::move(factory)); }

QWidget* WindowRegistry::loaded(const QString& name) const
{
    auto it = loaded_.constFind(name);
    return it == loaded_.constEnd() ? nullptr : it->data();
}

QWidget* WindowRegistry::load(const QString& name)
{
    if (QWidget* w = loaded(name))
        return w;
    auto it = factories_.constFind(name);
    if (it == factories_.constEnd())
        return nullptr;
    QWidget* w = (*it)();
    if (!w)
        return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    if (w->objectName().isEmpty())
        w->setObjectName(name);
    loaded_.insert(name, w);
    return w;
}

bool WindowRegistry::open(const QString& name)
{
    QWidget* w = load(name);
    if (!w)
        return false;
    showModal(w);
    return true;
}

QList<QWidget*> WindowRegistry::loadedWindows() const
{
    QList<QWidget*> out;
    for (const auto& p : loaded_)
        if (p)
            out << p.data();
    return out;
}

void WindowRegistry::unloadAll()
{
    const auto windows = loadedWindows();
    loaded_.clear();
    for (QWidget* w : windows)
        delete w;
}

} // namespace wexo

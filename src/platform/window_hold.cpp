#include "platform/window_hold.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QShortcut>
#include <QWidget>

#include <vector>

namespace wexo {

// While a window's thread waits for the print system, the windows that were there when the wait
// began take nothing a user starts: a press of any of their buttons, actions or shortcuts by any
// route (a click, a key, a shortcut, an accessibility action, a programmatic click) emits
// nothing, so that nothing runs inside the wait and no window opens from it; their input (keys
// that would change a field, clicks, the wheel) is dropped, not kept for afterwards; and none of
// them closes (it is held off: the user closes it again afterwards), so that nothing is deleted
// under the waiting print. They keep painting. A window that appears during the wait (a message
// of the program's own) is used and closed as ever.
class HoldWindows::Filter final : public QObject {
public:
    Filter()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            windows_.insert(window);
            hold(window);
            for (QObject* child : window->findChildren<QObject*>()) {
                if (child->isWidgetType() || qobject_cast<QAction*>(child) || qobject_cast<QShortcut*>(child)
                    || qobject_cast<QButtonGroup*>(child) || qobject_cast<QActionGroup*>(child))
                    hold(child);
            }
        }
        qApp->installEventFilter(this);
    }
    ~Filter() override
    {
        qApp->removeEventFilter(this);
        for (const Held& held : held_) {
            if (held.object)
                held.object->blockSignals(held.blocked);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Close:
            if (heldWidget(watched)) {
                event->ignore();
                return true;
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::InputMethod:
            if (heldWidget(watched) || heldObjects_.contains(watched)) {
                event->accept();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    struct Held {
        QPointer<QObject> object;
        bool blocked;
    };
    void hold(QObject* object)
    {
        held_.push_back({QPointer<QObject>(object), object->blockSignals(true)});
        heldObjects_.insert(object);
    }
    bool heldWidget(QObject* watched) const
    {
        return watched->isWidgetType() && windows_.contains(static_cast<QWidget*>(watched)->window());
    }

    QSet<QWidget*> windows_;
    QSet<QObject*> heldObjects_;
    std::vector<Held> held_;
};

HoldWindows::HoldWindows() : filter_(std::make_unique<Filter>()) {}

HoldWindows::~HoldWindows() = default;

void HoldWindows::waited(long long) {}

} // namespace wexo

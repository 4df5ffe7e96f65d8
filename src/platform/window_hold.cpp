#include "platform/window_hold.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QShortcut>
#include <QWidget>

#include <vector>

namespace wexo {

// How long a wait lasts before the held windows show greyed.
constexpr long long GreyAfterMs = 400;

// The windows are held with Qt's own means: a disabled window, and all in it, takes no input,
// no shortcut of its fires, and no button of it is pressed by a click, a key or an accessibility
// press, while its signals, and so Qt's own wiring inside it, work as ever. An action is not
// disabled with its window (an accessibility press of a menu item triggers it however its menu
// stands), so the windows' actions are disabled as well. An event filter holds off what
// disabling does not: a close (which would delete a form under the print) and a drop; it drops
// input aimed at a held window as well, should any reach one.
class HoldWindows::Filter final : public QObject {
public:
    Filter()
    {
        if (QWidget* focus = QApplication::focusWidget())
            keepLineEdit(focus);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Disabling takes the focus widget out of a window (a hidden one inside a held window
            // included).
            if (QWidget* focus = window->focusWidget())
                focus_.push_back({window, focus});
            // Hidden windows take nothing from a user; one inside a held window is disabled with
            // it, and one of its own is used as ever if it appears during the wait.
            if (!window->isVisible() || !window->isEnabled() || window->windowType() == Qt::ToolTip)
                continue;
            windows_.push_back({window, window->updatesEnabled()});
            track(window, held_);
        }
        for (const Held& held : windows_)
            keepActions(held.window);
        // Nothing painted until the windows show greyed: a print answered at once leaves them as
        // they were on screen.
        for (const Held& held : windows_) {
            if (held.window && held.updates)
                held.window->setUpdatesEnabled(false);
        }
        for (const Held& held : windows_) {
            if (held.window)
                held.window->setEnabled(false);
        }
        for (const QPointer<QAction>& action : actions_) {
            if (action)
                action->setEnabled(false);
        }
        qApp->installEventFilter(this);
    }

    ~Filter() override
    {
        qApp->removeEventFilter(this);
        for (const QPointer<QAction>& action : actions_) {
            if (action)
                action->setEnabled(true);
        }
        for (const Held& held : windows_) {
            if (held.window)
                held.window->setEnabled(true);
        }
        showUpdates(false);
        // The focus goes back (as the focus for the active window, as the focus widget for the
        // others).
        for (const Focus& focus : focus_) {
            if (focus.window && focus.widget && focus.widget->window() == focus.window && !focus.window->focusWidget())
                focus.widget->setFocus(Qt::OtherFocusReason);
        }
        // A line edit that loses the focus drops its selection.
        if (edit_.edit && edit_.edit->text() == edit_.text) {
            if (edit_.selectionLength <= 0)
                edit_.edit->setCursorPosition(edit_.cursor);
            else if (edit_.cursor == edit_.selectionStart)
                edit_.edit->setSelection(edit_.selectionStart + edit_.selectionLength, -edit_.selectionLength);
            else
                edit_.edit->setSelection(edit_.selectionStart, edit_.selectionLength);
        }
    }

    void waited(long long ms)
    {
        if (ms >= GreyAfterMs)
            showUpdates(true);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
                appears(static_cast<QWidget*>(watched));
            return false;
        case QEvent::Close:
            if (heldWidget(watched) && static_cast<QWidget*>(watched)->window()->windowType() != Qt::Popup) {
                event->ignore();
                return true;
            }
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            if (heldWidget(watched)) {
                static_cast<QDropEvent*>(event)->setDropAction(Qt::IgnoreAction);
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
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::InputMethod:
            if (heldWidget(watched) || actionsHeld_.contains(watched) || heldShortcut(watched)) {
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
        QPointer<QWidget> window;
        bool updates;   // its updates are held off until it shows greyed
    };
    struct Focus {
        QPointer<QWidget> window;
        QPointer<QWidget> widget;   // its focus widget when the wait began
    };

    // A set of objects kept by address, each left out once it is destroyed (so that an object
    // made later at the same address is not taken for it).
    void track(QObject* object, QSet<const QObject*>& set)
    {
        set.insert(object);
        connect(object, &QObject::destroyed, this, [&set, object] { set.remove(object); });
    }

    void keepLineEdit(QWidget* focus)
    {
        QLineEdit* edit = qobject_cast<QLineEdit*>(focus);
        if (!edit) {
            if (auto* combo = qobject_cast<QComboBox*>(focus))
                edit = combo->lineEdit();
        }
        if (!edit)
            return;
        edit_ = {edit, edit->text(), edit->cursorPosition(), edit->selectionStart(), edit->selectionLength()};
    }

    // The enabled actions of a window: its own and its widgets', those its widgets show included.
    void keepActions(QWidget* window)
    {
        QList<QAction*> found = window->findChildren<QAction*>();
        found += window->actions();
        for (const QWidget* widget : window->findChildren<QWidget*>())
            found += widget->actions();
        for (QAction* action : found) {
            if (action->isEnabled() && !actionsHeld_.contains(action)) {
                actions_.emplace_back(action);
                track(action, actionsHeld_);
            }
        }
    }

    // Lets the held windows paint again; `now`: painted at once, greyed.
    void showUpdates(bool now)
    {
        for (Held& held : windows_) {
            if (held.updates && held.window) {
                held.window->setUpdatesEnabled(true);
                // A paint asked for at the end of an earlier wait and held by this one before it
                // came is otherwise lost, and the window would paint no change for the rest of
                // this wait. (At the end of a wait the paint is left to the event loop: a print's
                // short waits in a row cost no paint of their own.)
                if (now)
                    held.window->repaint();
            }
            held.updates = false;
        }
    }

    // A window shown during the wait. A popup of a held window (a combo box's list, a menu, a
    // calendar: shown by an accessibility press, say) is held with it. Any other is the
    // program's own and is used as ever: a window that was made inside a held window before the
    // wait was disabled with it, and is enabled now, unless something of the program's disabled
    // it.
    void appears(QWidget* window)
    {
        if (held_.contains(window) || appeared_.contains(window))
            return;
        if (window->windowType() == Qt::Popup) {
            if (window->isEnabled() && insideHeld(window)) {
                windows_.push_back({window, false});
                track(window, held_);
                const std::size_t before = actions_.size();
                keepActions(window);
                window->setEnabled(false);
                for (std::size_t i = before; i < actions_.size(); ++i) {
                    if (actions_[i])
                        actions_[i]->setEnabled(false);
                }
                return;
            }
        } else if (!window->isEnabled() && !window->testAttribute(Qt::WA_ForceDisabled) && disabledByHold(window)) {
            window->setEnabled(true);
        }
        track(window, appeared_);
    }

    // Whether a window lies inside a held one, and not inside a window that appeared during the
    // wait.
    bool insideHeld(const QWidget* window) const
    {
        for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget()) {
            const QWidget* outer = w->window();
            if (held_.contains(outer))
                return true;
            if (appeared_.contains(outer))
                return false;
            w = outer;
        }
        return false;
    }

    // Whether a window is disabled only as it lies in a held window.
    bool disabledByHold(const QWidget* window) const
    {
        for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget()) {
            if (held_.contains(w))
                return true;
            if (w->isEnabled() || w->testAttribute(Qt::WA_ForceDisabled))
                return false;
        }
        return false;
    }

    bool heldWidget(const QObject* watched) const
    {
        return watched->isWidgetType() && held_.contains(static_cast<const QWidget*>(watched)->window());
    }

    bool heldShortcut(const QObject* watched) const
    {
        const auto* shortcut = qobject_cast<const QShortcut*>(watched);
        return shortcut && shortcut->parent() && heldWidget(shortcut->parent());
    }

    std::vector<Held> windows_;
    std::vector<Focus> focus_;
    QSet<const QObject*> held_;       // the held windows
    QSet<const QObject*> appeared_;   // windows shown during the wait, not held
    std::vector<QPointer<QAction>> actions_;
    QSet<const QObject*> actionsHeld_;
    struct {
        QPointer<QLineEdit> edit;   // the focus widget's line edit
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    } edit_;
};

HoldWindows::HoldWindows() : filter_(std::make_unique<Filter>()) {}

HoldWindows::~HoldWindows() = default;

void HoldWindows::waited(long long ms)
{
    filter_->waited(ms);
}

} // namespace wexo

#include "platform/window_hold.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace wexo {

// How long a hold lasts before the held windows show greyed.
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
        // A paint asked for before the hold is done now. Qt drops the paint of a window whose
        // updates are off and, the window left marked to paint, asks for none again: a paint
        // that came during the hold would leave the window painting nothing afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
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
        // they were on screen. The hold turns off and disables each window as its parent would,
        // not as the program does (Qt marks the program's own setUpdatesEnabled(false) and
        // setEnabled(false) on the widget itself): what the program turns off meanwhile is
        // known at the end and stays so.
        for (const Held& held : windows_) {
            if (held.window && held.updates) {
                held.window->setUpdatesEnabled(false);
                held.window->setAttribute(Qt::WA_ForceUpdatesDisabled, false);
            }
        }
        for (const Held& held : windows_) {
            if (held.window) {
                held.window->setEnabled(false);
                held.window->setAttribute(Qt::WA_ForceDisabled, false);
            }
        }
        holdActions(0);
        qApp->installEventFilter(this);
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        // Shown greyed once the hold has lasted a moment (at the next look of a wait).
        QTimer::singleShot(GreyAfterMs, this, [this] { showUpdates(true); });
    }

    ~Filter() override
    {
        qApp->removeEventFilter(this);
        QGuiApplication::restoreOverrideCursor();
        // An action the program disabled meanwhile stays disabled: the group gives back only
        // what it took.
        actions_->setEnabled(true);
        for (const QPointer<QAction>& action : grouped_) {
            if (action)
                actions_->removeAction(action);
        }
        for (const QPointer<QAction>& action : ungrouped_) {
            if (action)
                action->setEnabled(true);
        }
        for (const Held& held : windows_) {
            if (held.window && !held.window->isEnabled() && !held.window->testAttribute(Qt::WA_ForceDisabled))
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

    // The actions of a window: its own and its widgets', those its widgets show included.
    void keepActions(QWidget* window)
    {
        QList<QAction*> found = window->findChildren<QAction*>();
        found += window->actions();
        for (const QWidget* widget : window->findChildren<QWidget*>())
            found += widget->actions();
        for (QAction* action : found) {
            if (!actionsHeld_.contains(action)) {
                kept_.emplace_back(action);
                track(action, actionsHeld_);
            }
        }
    }

    // Disables the actions kept from `from` on. One in no group of its own is put in the hold's
    // disabled group: disabled as by its group, it keeps what the program sets on it meanwhile
    // (Qt lets a group enable only what was not disabled itself), and one the program enables
    // meanwhile is enabled only when the hold ends. One in a group of the program's is disabled
    // itself, if enabled.
    void holdActions(std::size_t from)
    {
        for (std::size_t i = from; i < kept_.size(); ++i) {
            QAction* action = kept_[i];
            if (!action)
                continue;
            if (!action->actionGroup()) {
                actions_->addAction(action);
                grouped_.emplace_back(action);
            } else if (action->isEnabled()) {
                action->setEnabled(false);
                ungrouped_.emplace_back(action);
            }
        }
    }

    // Lets the held windows paint again, but one whose updates the program turned off
    // meanwhile; `now`: painted at once, greyed. At the end of the hold the paint is left to the
    // event loop, asked for outright: a window left marked to paint by an earlier wait would
    // ask for none itself.
    void showUpdates(bool now)
    {
        for (Held& held : windows_) {
            if (held.updates && held.window && !held.window->testAttribute(Qt::WA_ForceUpdatesDisabled)) {
                held.window->setUpdatesEnabled(true);
                if (now)
                    held.window->repaint();
                else
                    QCoreApplication::postEvent(held.window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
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
                const std::size_t before = kept_.size();
                keepActions(window);
                window->setEnabled(false);
                window->setAttribute(Qt::WA_ForceDisabled, false);
                holdActions(before);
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
    std::vector<QPointer<QAction>> kept_;        // the actions held, in the order found
    QSet<const QObject*> actionsHeld_;
    QActionGroup* actions_ = [this] {
        auto* group = new QActionGroup(this);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
        group->setEnabled(false);
        return group;
    }();
    std::vector<QPointer<QAction>> grouped_;     // held in the hold's group
    std::vector<QPointer<QAction>> ungrouped_;   // in a group of the program's, disabled themselves
    struct {
        QPointer<QLineEdit> edit;   // the focus widget's line edit
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    } edit_;
};

namespace {
HoldThroughPrint* printUnderWay = nullptr;
} // namespace

HoldWindows::HoldWindows()
{
    if (printUnderWay) {
        if (!printUnderWay->filter_)
            printUnderWay->filter_ = std::make_unique<Filter>();
        ++printUnderWay->waits_;
    } else {
        own_ = std::make_unique<Filter>();
    }
}

HoldWindows::~HoldWindows()
{
    if (!own_ && printUnderWay)
        --printUnderWay->waits_;
}

HoldThroughPrint::HoldThroughPrint()
{
    if (!printUnderWay)
        printUnderWay = this;
}

HoldThroughPrint::~HoldThroughPrint()
{
    if (printUnderWay == this) {
        printUnderWay = nullptr;
        filter_.reset();
    }
}

void letGoOfHeldWindows()
{
    if (printUnderWay && printUnderWay->waits_ == 0)
        printUnderWay->filter_.reset();
}

} // namespace wexo

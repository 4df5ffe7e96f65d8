#include "platform/window_hold.h"

#include <QAccessible>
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

#include <functional>
#include <vector>

namespace wexo {

// How long a hold lasts before the held windows show greyed.
constexpr long long GreyAfterMs = 400;

namespace {

// The field whose focus the hold clears, and the handler of accessibility updates before.
const QObject* focusCleared = nullptr;
QAccessible::UpdateHandler handlerBefore = nullptr;

// Passes every accessibility update on but the field's Focus event: Qt tells assistive
// technology that a field gains the focus as it clears it, and a screen reader would announce
// the field as the hold begins as well as when the focus comes back.
void passAllButTheClearedFocus(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus && event->object() == focusCleared)
        return;
    QAccessible::installUpdateHandler(handlerBefore);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(passAllButTheClearedFocus);
}

// Takes the focus off a field, telling assistive technology nothing: it hears of the field once,
// when the focus comes back.
void clearFocusQuietly(QWidget* field)
{
    focusCleared = field;
    handlerBefore = QAccessible::installUpdateHandler(passAllButTheClearedFocus);
    field->clearFocus();
    QAccessible::installUpdateHandler(handlerBefore);
    focusCleared = nullptr;
}

} // namespace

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
        // What was due to be painted when the hold began (the press itself) is painted now.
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
            windows_.emplace_back(window);
            track(window, held_);
        }
        for (const QPointer<QWidget>& window : windows_)
            keepActions(window);
        // The focused field is told it lost the focus before the windows are disabled, so that
        // what the program does then is painted as ever.
        if (QWidget* focus = QApplication::focusWidget(); focus && held_.contains(focus->window()))
            clearFocusQuietly(focus);
        // The hold disables each window as its parent would, not as the program does (Qt marks
        // the program's own setEnabled(false) on the widget itself): a window the program
        // disables meanwhile is known at the end and stays so.
        unpainted(windows_, [this] {
            for (const QPointer<QWidget>& window : windows_) {
                if (window) {
                    window->setEnabled(false);
                    window->setAttribute(Qt::WA_ForceDisabled, false);
                }
            }
            holdActions(0);
        });
        qApp->installEventFilter(this);
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        // Shown greyed once the hold has lasted a moment (at the next look of a wait).
        QTimer::singleShot(GreyAfterMs, this, [this] { grey(); });
    }

    ~Filter() override
    {
        qApp->removeEventFilter(this);
        QGuiApplication::restoreOverrideCursor();
        unpainted(windows_, [this] {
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
            for (const QPointer<QWidget>& window : windows_) {
                if (window && !window->isEnabled() && !window->testAttribute(Qt::WA_ForceDisabled))
                    window->setEnabled(true);
            }
        });
        // Painted by the event loop: whole where they showed greyed, else what the program
        // changed meanwhile.
        for (const QPointer<QWidget>& window : windows_) {
            if (!window)
                continue;
            if (greyed_ || paintedDisabled_.contains(window.data()))
                window->update();
            QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        }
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
        case QEvent::UpdateRequest:
            // Not painted until they show greyed: a print answered at once leaves them on screen
            // as they were. What the program changes meanwhile stays marked to be painted.
            return !greyed_ && held_.contains(watched);
        case QEvent::Paint:
            // A part the window system had painted anew before they show greyed (uncovered by a
            // window that closed) shows disabled: painted whole at the end.
            if (!greyed_ && watched->isWidgetType() && held_.contains(static_cast<QWidget*>(watched)->window()))
                paintedDisabled_.insert(static_cast<QWidget*>(watched)->window());
            return false;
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

    // Runs `change` on the windows with their widgets' updates held off, as though it asked for
    // no paint: disabling and enabling the windows, which would have every widget of them
    // painted anew, while their look on screen is to stay as it was (a print answered at once)
    // or is painted whole anyway (greyed). Nothing of the program's runs meanwhile (the focused
    // field has been told before). Updates the program turned off stay off.
    static void unpainted(const std::vector<QPointer<QWidget>>& windows, const std::function<void()>& change)
    {
        std::vector<QPointer<QWidget>> off;
        for (const QPointer<QWidget>& window : windows) {
            if (!window)
                continue;
            QList<QWidget*> widgets = window->findChildren<QWidget*>();
            widgets.prepend(window);
            for (QWidget* w : widgets) {
                if (w->window() == window && !w->testAttribute(Qt::WA_UpdatesDisabled)) {
                    w->setAttribute(Qt::WA_UpdatesDisabled, true);
                    off.emplace_back(w);
                }
            }
        }
        change();
        for (const QPointer<QWidget>& w : off) {
            if (w)
                w->setAttribute(Qt::WA_UpdatesDisabled, false);
        }
    }

    // The held windows show greyed, painted at once, and paint from now on.
    void grey()
    {
        greyed_ = true;
        for (const QPointer<QWidget>& window : windows_) {
            if (window)
                window->repaint();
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
                windows_.emplace_back(window);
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

    std::vector<QPointer<QWidget>> windows_;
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
    bool greyed_ = false;
    QSet<const QWidget*> paintedDisabled_;   // held windows painted in part before they showed greyed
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

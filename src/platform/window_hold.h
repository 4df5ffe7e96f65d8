#pragma once
#include <memory>

namespace wexo {

// While the program's own thread waits for the print system (in an event loop that keeps the
// windows painting and their timers running), the windows on screen when the wait began are
// disabled, as Qt disables a window: they take nothing a user starts (a click, a key, a shortcut,
// a menu item, an accessibility press, a drop), their menu items and other actions are disabled
// with them, input aimed at them is dropped rather than kept for afterwards, and none of them
// closes under the waiting print (the close is held off; the user closes it again afterwards).
// They show greyed once the wait has lasted a moment, so that a print answered at once does not
// flash them. What the program itself changes in them meanwhile (a timer, a signal) is done as
// ever. A window that appears during the wait (a message of the program's own) is used and
// closed as ever; a popup of a held window (a combo box's list, a menu) shows disabled. When the
// wait ends, what the hold disabled is enabled again, and the focus is back where it was (with a
// focused line edit's cursor and selection; the field was told it lost the focus meanwhile).
// Made on the GUI thread when a wait begins, ended when it ends.
class HoldWindows {
public:
    HoldWindows();
    ~HoldWindows();
    HoldWindows(const HoldWindows&) = delete;
    HoldWindows& operator=(const HoldWindows&) = delete;

    // Told, at every look of the wait, how long it has lasted so far.
    void waited(long long ms);

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};

} // namespace wexo

#pragma once
#include <memory>

namespace wexo {

// While the program's own thread waits for the print system (in an event loop that keeps the
// windows painting and their timers running), the windows on screen when the wait began are
// disabled, as Qt disables a window: they take nothing a user starts (a click, a key, a shortcut,
// a menu item, an accessibility press, a drop), their menu items and other actions are disabled
// with them, input aimed at them is dropped rather than kept for afterwards, and none of them
// closes under the waiting print (the close is held off; the user closes it again afterwards).
// The pointer shows busy. The windows show greyed once the hold has lasted a moment, so that a
// print answered at once does not flash them. What the program itself changes in them meanwhile
// (a timer, a signal) is done as ever, and what it disables or turns off in them stays so. A
// window that appears during the wait (a message of the program's own) is used and closed as
// ever; a popup of a held window (a combo box's list, a menu) shows disabled. When the hold ends,
// what it disabled is enabled again, the windows paint what changed meanwhile, and the focus is
// back where it was (with a focused line edit's cursor and selection; the field was told it lost
// the focus meanwhile).
// Made on the GUI thread when a wait begins, ended when it ends; during a print (HoldThroughPrint)
// the hold lasts from the print's first wait to its end.
class HoldWindows {
public:
    HoldWindows();
    ~HoldWindows();
    HoldWindows(const HoldWindows&) = delete;
    HoldWindows& operator=(const HoldWindows&) = delete;

private:
    class Filter;
    friend class HoldThroughPrint;
    std::unique_ptr<Filter> own_;   // the hold of a wait outside a print
};

// A print, from its press to its end: the windows held at its first wait stay held through its
// other waits and what it does between them, and are let go once, when it ends or before it
// shows a message of its own (letGoOfHeldWindows). A print answered at once thus takes the focus
// off its field and gives it back once, and its windows are disabled and enabled once. One at a
// time, on the GUI thread.
class HoldThroughPrint {
public:
    HoldThroughPrint();
    ~HoldThroughPrint();
    HoldThroughPrint(const HoldThroughPrint&) = delete;
    HoldThroughPrint& operator=(const HoldThroughPrint&) = delete;

private:
    friend class HoldWindows;
    friend void letGoOfHeldWindows();
    std::unique_ptr<HoldWindows::Filter> filter_;   // the hold, from the print's first wait
    int waits_ = 0;                                 // waits under way
};

// Lets go of the windows a print holds between its waits; a hold during a wait stays. Called
// before the program shows a message, which the user answers in windows that work as ever.
void letGoOfHeldWindows();

} // namespace wexo

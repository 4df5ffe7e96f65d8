#pragma once
#include <memory>

namespace wexo {

// While the program's own thread waits for the print system (in an event loop that keeps the
// windows painting), the windows that were there when the wait began take nothing a user
// starts, and none of them closes under the waiting print. Made when a wait begins, ended
// when it ends.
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

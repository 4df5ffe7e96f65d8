#pragma once
#include <memory>

namespace wexo {

class HoldThroughPrint;

// One print at a time in the whole program. Each print (a voucher, a test print, a report)
// and each look at the system's printers holds one from the press until it has been answered;
// one begun while another is held is not active, and its caller drops it: it neither waits nor
// runs afterwards. An active one holds the windows once, from its first wait for the print
// system to its end or to a message it shows (HoldThroughPrint).
class PrintSession {
public:
    PrintSession();
    ~PrintSession();
    PrintSession(const PrintSession&) = delete;
    PrintSession& operator=(const PrintSession&) = delete;
    bool active() const { return active_; }

private:
    bool active_;
    std::unique_ptr<HoldThroughPrint> hold_;
};

} // namespace wexo

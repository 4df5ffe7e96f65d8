/*
 * A flag shared by all sessions decides in the constructor which is active; the destructor gives
 * it back.
 */
#include "platform/print_session.h"

#include "platform/window_hold.h"

namespace wexo {

namespace {
bool printSessionHeld = false;
} // namespace

PrintSession::PrintSession() : active_(!printSessionHeld)
{
    printSessionHeld = true;
    if (active_)
        hold_ = std::make_unique<HoldThroughPrint>();
}

PrintSession::~PrintSession()
{
    hold_.reset();
    // An inactive session must leave the flag set, as the active one still holds it.
    if (active_)
        printSessionHeld = false;
}

} // namespace wexo

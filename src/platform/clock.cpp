/*
 * Hands out the installed clock, or the system clock while none is set.
 */
#include "platform/clock.h"

namespace wexo {
namespace {
SystemClock systemClock;
Clock* current = nullptr;
}

Clock& clock() { return current ? *current : systemClock; }
void setClock(Clock* c) { current = c; }

} // namespace wexo

/*
 * Creates the one shared sender on the first call to instance().
 */
#include "store/database_events.h"

namespace wexo {

DatabaseEvents& DatabaseEvents::instance()
{
    static DatabaseEvents events;
    return events;
}

} // namespace wexo

#include "reference/reference_windows.h"

namespace wexo {
void registerReferenceWindows() {}
}

#pragma once

namespace wexo {
// Registers the customer, own-account, purpose and import windows (and the pick lists).
void registerReferenceWindows();
}

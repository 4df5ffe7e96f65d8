#pragma once

namespace wexo {
// Registers every built voucher form with the window registry under its window name.
void registerVoucherForms();
}

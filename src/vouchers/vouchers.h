#pragma once
#include "voucher/form_definition.h"

#include <vector>

namespace wexo {

// A built voucher form: its window name and the function that makes its definition.
struct VoucherFormEntry {
    const char* windowName;
    FormDefinition (*definition)();
};

// Every built voucher form, in the order of the main window's buttons.
const std::vector<VoucherFormEntry>& voucherForms();

// Registers every built voucher form with the window registry under its window name.
void registerVoucherForms();

} // namespace wexo

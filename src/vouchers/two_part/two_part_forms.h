#pragma once
#include "voucher/form_definition.h"

namespace wexo {

// The vouchers whose sheet carries a receipt part and a main part side by side.
// `jzdgs2` "进帐单（二）" (jzdgs2.ini, kept in millimetres as typed): the own account in the
// receipt's upper block and the main part's left block, the customer in the others; two rows of
// 11 digit boxes, the receipt row with a digit spacing of its own.
FormDefinition twoPartDepositSlip();

} // namespace wexo

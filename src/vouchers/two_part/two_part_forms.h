#pragma once
#include "voucher/form_definition.h"

namespace wexo {

// The vouchers whose sheet carries a receipt part and a main part side by side.
// `jzdgs2` "进帐单（二）" (jzdgs2.ini, kept in millimetres as typed): the own account in the
// receipt's upper block and the main part's left block, the customer in the others; two rows of
// 11 digit boxes, the receipt row with a digit spacing of its own.
FormDefinition twoPartDepositSlip();
// `dhpz02` "电汇凭证打印(二)" (dhpztwo.ini, twips): the own account pays, the customer receives;
// the main part on the left with ten digit boxes and the payment password, the receipt part
// on the right; the print-payer option and a print without date.
FormDefinition secondWireTransferForm();

} // namespace wexo

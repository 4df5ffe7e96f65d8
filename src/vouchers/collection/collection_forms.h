#pragma once
#include "voucher/form_definition.h"

namespace wexo {

// `whhkpz` "外汇划款凭证" (whhhpz.ini): the foreign-exchange transfer voucher. The own account
// remits, the customer receives; one amount in two rows of eleven digit boxes with "＄", no
// amount in capitals.
FormDefinition exchangeTransferVoucher();
// `tspz` "托收凭证" (tspz.ini): the collection voucher. The own account pays, the customer is
// paid; the payer prints only with the print-payer option or after an own-account pick, the
// history always names the own account; four free-text fields print and are recorded nowhere.
FormDefinition collectionVoucher();
// `czzfpz` "财政支付凭证" (czzfpz.ini): the treasury payment voucher. The own account pays, the
// customer is paid; the amount in capitals and in figures ("0.00"), three free-text fields
// printed and not recorded; offsets added unrounded.
FormDefinition treasuryPaymentVoucher();

} // namespace wexo

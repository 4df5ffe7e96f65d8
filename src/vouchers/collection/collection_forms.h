#pragma once
#include "voucher/form_definition.h"

namespace wexo {

// `whhkpz` "外汇划款凭证" (whhhpz.ini): the foreign-exchange transfer voucher. The own account
// remits, the customer receives; one amount in two rows of eleven digit boxes with "＄", no
// amount in capitals.
FormDefinition exchangeTransferVoucher();

} // namespace wexo

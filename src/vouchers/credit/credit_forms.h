#pragma once
#include "voucher/form_definition.h"

namespace wexo {

// The credit vouchers (贷记凭证): the user's own company pays a customer. The receipt part
// (回单) and the main part (主联) print on one sheet in one job; long party names print on two
// lines and long receipt bank names smaller.
// `djwexo` "贷记凭证打印(一)" (djwexo.ini): the receipt part on the left of the sheet.
FormDefinition firstCreditVoucher();
// `djpz02` "贷记凭证格式(二)" (djpztwo.ini): djwexo with the main part on the left, its bases on
// whole millimetres, the own account written into the receipt part by every party fill.
FormDefinition secondCreditVoucher();

} // namespace wexo

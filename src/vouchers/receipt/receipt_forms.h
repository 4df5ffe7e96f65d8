#pragma once
#include "voucher/form_definition.h"

namespace wexo {

// The receipt `sksj` ("收款收据", sksj.ini): drawn whole on blank paper, 15000 × 9000 twips,
// moved as a whole by 整体; the receipt number is made at "确定日期"; its exit hides it.
FormDefinition receiptForm();

} // namespace wexo

#pragma once
#include "voucher/form_definition.h"

namespace wexo {

// 中国农业银行结算业务申请书: an own account applies to pay a customer; typed date, the
// remittance speed and business type as check marks, nhjsywsqs.ini with 29 offsets.
FormDefinition agriculturalBankApplication();
// 中国建设银行电汇凭证打印: one window without tabs or layout file; the first own account pays a
// customer; typed date, 普通/加急 as check marks, moved as a whole by the print-adjustment record.
FormDefinition constructionBankWireTransfer();

} // namespace wexo

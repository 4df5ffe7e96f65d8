#pragma once
// The payment-in slips: the payment notice, drawn whole on blank paper in two copies, and the
// two cash payment-in slips printed onto the bank's forms.
#include "voucher/form_definition.h"

namespace wexo {

FormDefinition paymentNotice();       // jkddy, "交款单打印"
FormDefinition firstCashSlip();       // xjjkd, "现金交款(一)"
FormDefinition secondCashSlip();      // xjjkdgs2, "现金缴款单(二)"

} // namespace wexo

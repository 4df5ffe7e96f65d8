#pragma once
// The payment-in slips: the payment notice, drawn whole on blank paper in two copies.
#include "voucher/form_definition.h"

namespace wexo {

FormDefinition paymentNotice();       // jkddy, "交款单打印"

} // namespace wexo

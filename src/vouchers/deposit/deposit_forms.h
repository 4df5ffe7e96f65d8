#pragma once
#include "voucher/form_definition.h"

namespace wexo {

// The one-copy deposit slips (进账单), 11 digit boxes, printed on the banks' stock.
// `jzddy` "进账单(一)打印" (jzddy.ini): the customer in the payer column, the own account in
// the payee column; its exit closes it.
FormDefinition firstDepositSlip();
// `jzdgs3` "进账单（三）" (jzddy3.ini): jzddy with the two parties in each other's columns;
// its exit hides it.
FormDefinition thirdDepositSlip();
// `jzdgs4` "进账单（四）" (jzddy4.ini): the parties in one column, the own account first, the
// customer with its province and city; its exit hides it.
FormDefinition fourthDepositSlip();
// `jzdgs5` "进帐单（五）" (jzddy5.ini): jzdgs4 with the customer first and the own account's
// province and city; its exit hides it.
FormDefinition fifthDepositSlip();


} // namespace wexo

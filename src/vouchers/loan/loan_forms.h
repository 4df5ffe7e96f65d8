#pragma once
#include "voucher/form_definition.h"

namespace wexo {

// The loan family: one window design between an own account, which lends, and a customer,
// which borrows. Each form hides on exit and prints on the printer chosen with "选择打印机".
// The history names the borrower as payer and the lender as payee.
//
// `jkpz` "借款凭证打印" (jkpz.ini, 28 keys): the lender on the left, the loan period, the loan
// start and end dates from two date pickers, the purpose and the monthly rate.
FormDefinition loanVoucher();
// `hkpz` "还款凭证打印" (hkpz.ini, 23 keys): jkpz with the borrower on the left, one loan date,
// the loan amount and balance; no purpose (the contract number is recorded as purpose).
FormDefinition repaymentVoucher();
// `lxpz` "利息凭证" (lxpz.ini, 23 keys, its own save order): as hkpz, with the interest line:
// the start and end dates each as one short date text, months, rate and repayment amount.
FormDefinition interestVoucher();

} // namespace wexo

/*
 * Ties window names to the functions that make form definitions, and turns that table into window
 * factories. Registration walks the table once and stores one factory for each row; a form's
 * definition is made only when its factory runs, so a new row here is enough to register another
 * form.
 */
#include "vouchers/vouchers.h"

#include "platform/window_registry.h"
#include "voucher/voucher_form.h"
#include "vouchers/bank/bank_forms.h"
#include "vouchers/cheque/cheque_forms.h"
#include "vouchers/credit/credit_forms.h"
#include "vouchers/collection/collection_forms.h"
#include "vouchers/deposit/deposit_forms.h"
#include "vouchers/receipt/receipt_forms.h"
#include "vouchers/payin/payin_forms.h"
#include "vouchers/loan/loan_forms.h"
#include "vouchers/two_part/two_part_forms.h"
#include "vouchers/wire/wire_forms.h"

namespace wexo {

const std::vector<VoucherFormEntry>& voucherForms()
{
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<VoucherFormEntry> forms = {
        {"zpdy", firstChequeForm},    {"zpdy2", secondChequeForm},   {"jzddy", firstDepositSlip},
        {"jzdgs3", thirdDepositSlip}, {"jzdgs4", fourthDepositSlip}, {"jzdgs5", fifthDepositSlip},
        {"sksj", receiptForm},
        {"jkddy", paymentNotice},       {"xjjkd", firstCashSlip},       {"xjjkdgs2", secondCashSlip},
        {"jkpz", loanVoucher},        {"hkpz", repaymentVoucher},    {"lxpz", interestVoucher},
        {"jzdgs2", twoPartDepositSlip}, {"dhpz02", secondWireTransferForm},
        {"tydhpz", firstWireTransfer},   {"tyywsqs", businessApplication},
        {"dhpz03", thirdWireTransfer},
        {"djwexo", firstCreditVoucher},     {"djpz02", secondCreditVoucher},
        {"whhkpz", exchangeTransferVoucher}, {"tspz", collectionVoucher},
        {"czzfpz", treasuryPaymentVoucher}, {"nhjsywsqs", agriculturalBankApplication},
        {"jhdhpz", constructionBankWireTransfer},
    };
    return forms;
}

void registerVoucherForms()
{
    for (const VoucherFormEntry& f : voucherForms()) {
        // Copied out so that the lambda holds the function pointer itself, not a reference to the
        // loop's entry.
        FormDefinition (*make)() = f.definition;
        // Each run of the factory makes a fresh definition and a new form, handed over as a raw
        // pointer. Names go through fromLatin1, so keep them plain ASCII.
        WindowRegistry::instance().registerWindow(QString::fromLatin1(f.windowName), [make] { return new VoucherForm(make()); });
    }
}

} // namespace wexo

#include "vouchers/vouchers.h"

#include "platform/window_registry.h"
#include "voucher/voucher_form.h"
#include "vouchers/cheque/cheque_forms.h"
#include "vouchers/collection/collection_forms.h"
#include "vouchers/deposit/deposit_forms.h"

namespace wexo {

const std::vector<VoucherFormEntry>& voucherForms()
{
    static const std::vector<VoucherFormEntry> forms = {
        {"zpdy", firstChequeForm},    {"zpdy2", secondChequeForm},   {"jzddy", firstDepositSlip},
        {"jzdgs3", thirdDepositSlip}, {"jzdgs4", fourthDepositSlip}, {"jzdgs5", fifthDepositSlip},
        {"whhkpz", exchangeTransferVoucher}, {"tspz", collectionVoucher},
        {"czzfpz", treasuryPaymentVoucher},
    };
    return forms;
}

void registerVoucherForms()
{
    for (const VoucherFormEntry& f : voucherForms()) {
        FormDefinition (*make)() = f.definition;
        WindowRegistry::instance().registerWindow(QString::fromLatin1(f.windowName), [make] { return new VoucherForm(make()); });
    }
}

} // namespace wexo

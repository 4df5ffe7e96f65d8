#include "vouchers/vouchers.h"

#include "vouchers/cheque/cheque_forms.h"
#include "vouchers/deposit/deposit_forms.h"

namespace wexo {

void registerVoucherForms()
{
    registerChequeForms();
    registerDepositForms();
}

} // namespace wexo

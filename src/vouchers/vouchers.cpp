#include "vouchers/vouchers.h"

#include "vouchers/cheque/cheque_forms.h"

namespace wexo {

void registerVoucherForms()
{
    registerChequeForms();
}

} // namespace wexo

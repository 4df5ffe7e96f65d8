#include "vouchers/vouchers.h"

namespace wexo {
void registerVoucherForms() {}
}

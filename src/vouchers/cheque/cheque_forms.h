#pragma once
#include "voucher/form_definition.h"

namespace wexo {

// The first cheque form `zpdy` ("支票打印(一)", layout file wexo.ini).
FormDefinition firstChequeForm();
// The second cheque form `zpdy2` ("支票打印(二)", wexo2.ini): the first one's tables with its
// own captions, places, caller tag and layout file, and no print without date.
FormDefinition secondChequeForm();


} // namespace wexo

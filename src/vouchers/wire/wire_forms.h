#pragma once
#include "voucher/form_definition.h"

namespace wexo {

// 电汇凭证打印(一): an own account pays a customer, both with their places; keeps its layout in
// wexo.ini beside the first cheque form, in a section of its own.
FormDefinition firstWireTransfer();
// 通用业务申请书打印: the wire transfer (一) under its own captions and layout file, without the
// print without date.
FormDefinition businessApplication();
// 电汇凭证打印(三): the wire transfer (一) without the place row, with a printer choice, a
// low-digit spacing and long names on two lines.
FormDefinition thirdWireTransfer();
} // namespace wexo

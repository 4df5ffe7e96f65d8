#include "reference/pick_lists.h"

namespace wexo {

void openCustomerPickList(QWidget*, const QString&, const std::function<void(const QString&)>&) {}
void openPurposePickList(QWidget*, const QString&, const std::function<void(const QString&)>&) {}

} // namespace wexo

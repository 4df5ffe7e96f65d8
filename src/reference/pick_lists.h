#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace wexo {

// The pick lists a voucher form opens over itself.
//
// The customer pick list `xzgsmc` shows callerTag as its heading. "确认选择" calls
// writeCompanyName(text) while the list is still shown (the form puts it into its box Text7,
// whose change runs the form's prefix filter and party fill), then the list closes. Closed
// any other way it writes nothing. Returns once the list has closed; the form then runs its
// activation reset.
void openCustomerPickList(QWidget* form, const QString& callerTag,
                          const std::function<void(const QString&)>& writeCompanyName);

// The purpose pick list `xzyt` shows callerTag as its heading. "确认选择" calls
// writePurpose(QString()) and then writePurpose(text), so the form's purpose box changes
// twice, and hides the list. Closed any other way it writes nothing.
void openPurposePickList(QWidget* form, const QString& callerTag,
                         const std::function<void(const QString&)>& writePurpose);

} // namespace wexo

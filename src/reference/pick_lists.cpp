#include "reference/pick_lists.h"

#include "platform/window_registry.h"
#include "reference/pick_list_windows.h"

namespace wexo {
namespace {

void openPickList(const QString& name, const QString& callerTag, const std::function<void(const QString&)>& receiver)
{
    auto* list = qobject_cast<PickListWindow*>(WindowRegistry::instance().load(name));
    if (!list)
        return;
    list->setCallerTag(callerTag);
    list->setReceiver(receiver);
    showModal(list);
}

} // namespace

void openCustomerPickList(QWidget*, const QString& callerTag, const std::function<void(const QString&)>& writeCompanyName)
{
    openPickList(QStringLiteral("xzgsmc"), callerTag, writeCompanyName);
}

void openPurposePickList(QWidget*, const QString& callerTag, const std::function<void(const QString&)>& writePurpose)
{
    openPickList(QStringLiteral("xzyt"), callerTag, writePurpose);
}

} // namespace wexo

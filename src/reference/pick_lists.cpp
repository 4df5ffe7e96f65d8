#include "reference/pick_lists.h"

#include "platform/window_registry.h"
#include "reference/pick_list_windows.h"

#include <QWindow>

namespace wexo {
namespace {

void openPickList(QWidget* form, const QString& name, const QString& callerTag,
                  const std::function<void(const QString&)>& receiver)
{
    auto* list = qobject_cast<PickListWindow*>(WindowRegistry::instance().load(name));
    if (!list)
        return;
    list->setCallerTag(callerTag);
    list->setReceiver(receiver);
    // Kept above the form that opened it (the list is no child of the form: a kept purpose
    // list outlives it).
    if (form && form->window()->windowHandle()) {
        list->winId();
        if (QWindow* handle = list->windowHandle())
            handle->setTransientParent(form->window()->windowHandle());
    }
    showModal(list);
}

} // namespace

void openCustomerPickList(QWidget* form, const QString& callerTag, const std::function<void(const QString&)>& writeCompanyName)
{
    openPickList(form, QStringLiteral("xzgsmc"), callerTag, writeCompanyName);
}

void openPurposePickList(QWidget* form, const QString& callerTag, const std::function<void(const QString&)>& writePurpose)
{
    openPickList(form, QStringLiteral("xzyt"), callerTag, writePurpose);
}

} // namespace wexo

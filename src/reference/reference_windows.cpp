// Customers, own accounts and purposes: the windows that keep them and the pick lists.
#include "reference/reference_windows.h"

#include "platform/window_registry.h"
#include "reference/add_windows.h"
#include "reference/import_window.h"
#include "reference/manage_windows.h"
#include "reference/pick_list_windows.h"

namespace wexo {

// Registers factories under fixed names and builds no window itself; the lambdas capture nothing,
// so they can run at any later time and make a new window on each call. Run this before one of
// these names is opened.
void registerReferenceWindows()
{
    auto& r = WindowRegistry::instance();
    r.registerWindow(QStringLiteral("khsz1"), [] { return new RecordAddWindow(RecordAddWindow::customerDef()); });
    r.registerWindow(QStringLiteral("bssz"), [] { return new RecordAddWindow(RecordAddWindow::ownAccountDef()); });
    // Purposes have an add window class of their own, while the manage window of purposes shares
    // RecordManageWindow with customers and own accounts and differs from them in the definition
    // passed.
    r.registerWindow(QStringLiteral("ytsz1"), [] { return new PurposeAddWindow; });
    r.registerWindow(QStringLiteral("khsz2"), [] { return new RecordManageWindow(RecordManageWindow::customerDef()); });
    r.registerWindow(QStringLiteral("bssz1"), [] { return new RecordManageWindow(RecordManageWindow::ownAccountDef()); });
    r.registerWindow(QStringLiteral("ytsz2"), [] { return new RecordManageWindow(RecordManageWindow::purposeDef()); });
    r.registerWindow(QStringLiteral("khxxdr"), [] { return new ImportWindow; });
    r.registerWindow(QStringLiteral("xzgsmc"), [] { return new CustomerPickList; });
    r.registerWindow(QStringLiteral("xzyt"), [] { return new PurposePickList; });
}

} // namespace wexo

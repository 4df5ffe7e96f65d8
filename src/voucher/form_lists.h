#pragma once
#include "voucher/form_definition.h"

#include <QObject>
#include <QVariantList>
#include <optional>

class QTableView;

namespace wexo {

class RowList;
class VoucherForm;
class WindowConnection;

// The lists of a voucher form and what works on them: the customer and own-account lists with
// their grids, the row picks, the customer search, the list reset, the prefix filter of the
// pick list's choice, and the re-queries of the activation. What a pick or a search fills in
// is the form's steps for that event.
class FormLists final : public QObject {
public:
    explicit FormLists(VoucherForm& form);

    WindowConnection* connection() const { return connection_; }
    RowList* customers() const { return customers_; }
    RowList* ownAccounts() const { return ownAccounts_; }

    // Name search ("查找(&F)") or initials search ("简称查找(&J)") over the customer list.
    void search(bool initials);
    void reset();
    void prefixFilter();
    // The activation's re-queries; the chosen own account stays chosen while it is listed.
    void refresh(ListRefresh ownAccounts, ListRefresh customers);

protected:
    // Enter in the own-account grid is its second pick, as a double click is.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void secondOwnPick(int row);
    void bind(const QString& gridName, RowList* list);
    void showCurrent(QTableView* grid, RowList* list);
    QTableView* grid(const QString& name) const;
    void rowPicked(RowList* list, int row);
    void queryCustomers(const QString& where, const QVariantList& values);
    void refreshList(RowList* list, ListRefresh refresh, const QString& allRows);

    VoucherForm& form_;
    const FormDefinition& def_;
    WindowConnection* connection_ = nullptr;
    RowList* customers_ = nullptr;
    RowList* ownAccounts_ = nullptr;
    std::optional<qint64> chosenOwnAccount_;   // the own account the user last picked, by its key; kept across re-queries
    bool syncingGrids_ = false;
};

} // namespace wexo

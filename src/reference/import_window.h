#pragma once
#include "reference/reference_ui.h"

namespace wexo {

// The customer import window khxxdr: lists the customers and imports the rows of the
// worksheet "sheet1" of khb.xls in the program folder, all or nothing.
class ImportWindow : public ReferenceWindow {
    Q_OBJECT
public:
    ImportWindow();
    RowList* list() const { return list_; }
    void startImport();

private:
    RowList* list_ = nullptr;
};

} // namespace wexo

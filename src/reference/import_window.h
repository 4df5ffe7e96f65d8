#pragma once
#include "reference/reference_ui.h"

namespace wexo {

struct XlsSheet;
class XlsSheetReader;

// The customer import window khxxdr: lists the customers and imports the rows of the
// worksheet "sheet1" of khb.xls in the program folder, all or nothing. The workbook is read
// in the background: while it is read the window stays usable, says so in Label7, keeps
// "开始导入" disabled and offers "取消读取" (Command2), which stops the reading and imports
// nothing. Closing the window while it reads stops the reading too.
class ImportWindow : public ReferenceWindow {
    Q_OBJECT
public:
    ImportWindow();
    RowList* list() const { return list_; }
    void startImport();
    void cancelReading();
    bool isReading() const;

private:
    void setReading(bool reading);
    void sheetRead(const XlsSheet& sheet);

    RowList* list_ = nullptr;
    XlsSheetReader* reader_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace wexo

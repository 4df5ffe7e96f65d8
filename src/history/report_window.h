#pragma once
#include "history/history_queries.h"

#include <QWidget>

#include <optional>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace wexo {

class ExportControls;
class RowList;
class WindowConnection;

// `bbdy` "报表打印": history records by payee, voucher type and voucher date, their total, the
// printed statistics report and the export. A customer list searched by pinyin initials
// supplies the payee name. Its exit hides it.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReportWindow(QWidget* parent = nullptr);

    RowList* history() const { return history_; }
    RowList* customers() const { return customers_; }

    void activate();
    void searchCustomers();   // "简码查找(&J)"
    void search();            // "查找(&F)"
    void listAll();           // "刷新(&R)"
    void printReport();       // "打印(&P)"
    // The current customer's name into Text13 and the current record into the record buffer.
    void showData();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool runQuery(const HistoryFilter& filter);
    void listAllCustomers();
    void fillRecordBuffer();
    void showTotal();

    WindowConnection* connection_;
    RowList* history_;
    RowList* customers_;
    QLineEdit* initials_;
    QLineEdit* payee_;
    QLineEdit* type_;
    QLineEdit* total_;
    std::optional<HistoryFilter> totalOf_;   // the search whose total Text11 shows
    QDateEdit* from_;
    QDateEdit* to_;
    QList<QLineEdit*> buffer_;
    QPushButton* exit_;
    ExportControls* export_;
};

} // namespace wexo

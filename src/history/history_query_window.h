#pragma once
#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace wexo {

class ExportControls;
class RowList;
class WindowConnection;
struct HistoryFilter;

// `lsjlcx` "付款查询": the print history, searched by payee and voucher date, narrowed to a payee
// from the pick list `lsjlxz`, with the current record in a read-only panel, delete and export.
// Its exit hides it, so it shows again as it was left.
class HistoryQueryWindow : public QWidget {
    Q_OBJECT
public:
    explicit HistoryQueryWindow(QWidget* parent = nullptr);

    RowList* list() const { return list_; }

    // Runs whenever the window becomes active again: shown, or the pick list gone.
    void activate();
    void search();                               // "查找(&F)"
    void listAll();                              // "刷新(&R)"
    void pickPayee();                            // "选择(&S)"
    void applyPayeeFilter(const QString& name);  // a name returned by the pick list
    void deleteCurrent();                        // "删除(&D)"
    void showData();                             // the current record into the panel

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool runQuery(const HistoryFilter& filter);
    bool holdsTwoRecords();

    WindowConnection* connection_;
    RowList* list_;
    QLineEdit* searchText_;
    QLineEdit* pickedName_;
    QDateEdit* from_;
    QDateEdit* to_;
    QList<QLineEdit*> panel_;
    QPushButton* exit_;
    ExportControls* export_;
};

// `lsjlxz` "选择公司名称": every customer; "确认选择" hands the name in Text1 back and hides the list.
class PayeePickList : public QWidget {
    Q_OBJECT
public:
    explicit PayeePickList(QWidget* parent = nullptr);
    RowList* list() const { return list_; }
    void confirm();

signals:
    void chosen(const QString& name);
    // The list went away (hidden or closed).
    void left();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void listAllCustomers();

    WindowConnection* connection_;
    RowList* list_;
    QLineEdit* name_;
};

} // namespace wexo

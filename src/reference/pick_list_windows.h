#pragma once
#include "reference/reference_ui.h"

#include <functional>

namespace wexo {

// The customer pick list xzgsmc and the purpose pick list xzyt. The opener sets its caller
// tag (the heading) and the function that receives the result; "确认选择" hands the box's
// text to it while the list is still shown. A list closed by its close box hands back nothing.
class PickListWindow : public ReferenceWindow {
    Q_OBJECT
public:
    using Receiver = std::function<void(const QString&)>;

    void setCallerTag(const QString& tag);
    QString callerTag() const;
    void setReceiver(Receiver receiver) { receiver_ = std::move(receiver); }
    RowList* list() const { return list_; }
    QLineEdit* box() const { return box_; }
    QPushButton* confirmButton() const { return confirm_; }

    // The two credit-voucher forms' tags, which change how the lists behave.
    static bool isCreditVoucherTag(const QString& tag);

protected:
    // Where the controls stand (pixels) and what the list shows.
    struct PickLayout {
        QString headingName;
        QRect heading;
        Qt::Alignment headingAlign;
        QString label;
        QRect labelRect, box, button, grid;
        QString sql;
        QList<QPair<QString, QString>> columns;
    };
    void build(const PickLayout& layout);
    Receiver takeReceiver();
    PickListWindow(const QString& name, const QString& caption, int width, int height, bool fixedSize,
                   const QString& table, const QString& column);
    void closeEvent(QCloseEvent* e) override;
protected slots:
    virtual void confirm() = 0;

protected:
    void requery();
    void showCurrentValue();
    void deliver(const QString& value);

    QLabel* heading_ = nullptr;
    QLineEdit* box_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QTableView* grid_ = nullptr;
    RowList* list_ = nullptr;
    GridBinding* binding_ = nullptr;
    QString column_;
    Receiver receiver_;
};

class CustomerPickList : public PickListWindow {
    Q_OBJECT
public:
    CustomerPickList();

protected:
    void activate() override;
    void confirm() override;
};

class PurposePickList : public PickListWindow {
    Q_OBJECT
public:
    PurposePickList();

protected:
    void confirm() override;
};

} // namespace wexo

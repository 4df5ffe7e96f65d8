#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace wexo {

// The printer choice xzdyj: lists the printers by device name and makes the confirmed one the
// current printer of the whole program. Each opening reads the system's printers again.
// "确认选择" hides the window, which shows the last confirmed name again at the next opening
// while that printer is listed; the close box discards it and the next opening shows the first.
// A current printer no longer in the system is shown instead, with a line saying it is gone.
class PrinterChoice : public QWidget {
    Q_OBJECT
public:
    explicit PrinterChoice(QWidget* parent = nullptr);

    QComboBox* combo() const { return combo_; }
    // The line under the list saying the current printer is no longer in the system (hidden
    // while it is).
    QLabel* notice() const { return notice_; }
    // "确认选择": the printer whose device name equals the text exactly becomes current.
    void confirm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildList();

    QComboBox* combo_;
    QLabel* notice_;
    QPushButton* confirm_;
};

} // namespace wexo

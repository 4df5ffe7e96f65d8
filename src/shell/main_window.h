#pragma once
#include "shell/navigation.h"

#include <QDateTime>
#include <QList>
#include <QMainWindow>

class QLabel;
class QPushButton;
class QTimer;

namespace wexo {

class ClickLabel;

// The main window zbd: the navigation panel with its forty buttons, the menus, the status bar
// with the clock, and the exit prompt. Every other window of the program opens from here.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // The clock's text: the long date of the regional settings, four blanks, the time.
    static QString clockText(const QDateTime& at);
    static QString noticeText();

    QPushButton* button(int number) const { return buttons_.value(number - 1); }
    QLabel* entryLabel(int index) const { return entries_.value(index); }
    QWidget* highlight() const { return highlight_; }
    QLabel* highlightCaption() const;
    QWidget* cover() const { return cover_; }
    // The numbers of the buttons not hidden, ascending.
    QList<int> shownButtons() const;

    // The pointer moved over navigation entry `index`.
    void hoverEntry(int index);
    // The highlight's caption was clicked.
    void clickHighlight();
    void run(const ShellCommand& command);
    void updateClock();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenus();
    void buildPanel(QWidget* canvas);
    void buildButtons(QWidget* canvas);
    void buildStatusBar();
    void showGroup(const QString& group);
    void hideAllButtons();

    QList<QLabel*> entries_;
    QList<QPushButton*> buttons_;
    QWidget* highlight_ = nullptr;
    ClickLabel* caption_ = nullptr;
    QWidget* cover_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* clock_ = nullptr;
    QTimer* timer_ = nullptr;
    bool centred_ = false;
};

} // namespace wexo

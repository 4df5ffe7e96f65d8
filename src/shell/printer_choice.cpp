#include "shell/printer_choice.h"

#include "platform/messages.h"
#include "platform/print.h"
#include "platform/print_session.h"
#include "platform/system_printers.h"
#include "platform/window_registry.h"
#include "shell/shell_actions.h"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace wexo {

PrinterChoice::PrinterChoice(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("xzdyj"));
    setWindowTitle(QStringLiteral("选择打印机"));
    setFixedSize(px(7140), px(3690));

    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // Device names are matched exactly, letter case included: the list completes typed text
    // only with names that begin with it in the same case, and Enter does not turn a typed
    // name into an entry that differs from it in letter case.
    combo_->completer()->setCaseSensitivity(Qt::CaseSensitive);
    combo_->setGeometry(twipsRect(960, 600, 2895, 300));

    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("Label1"));
    notice_->setWordWrap(true);
    notice_->setGeometry(twipsRect(360, 1020, 6300, 480));
    notice_->hide();

    confirm_ = new QPushButton(QStringLiteral("确认选择"), this);
    confirm_->setObjectName(QStringLiteral("Command1"));
    confirm_->setGeometry(twipsRect(2880, 1560, 1815, 615));
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(12);
    confirm_->setFont(font);
    confirm_->setAutoDefault(true);   // Enter presses it when it has the focus
    connect(confirm_, &QPushButton::clicked, this, &PrinterChoice::confirm);

    setFocusProxy(combo_);
}

void PrinterChoice::buildList()
{
    // The system's printers as they are now, not as they were at start; the printer in use once
    // they are read is shown (else the name shown stays when it is still listed): a list left
    // unread at start, by a print system that did not answer, makes the system's default
    // current as it is read. The list is not read while a print is under way (waiting for the
    // print system, or showing its message): the list as last read is shown then, and nothing
    // is said of the print system, which was not asked.
    const PrintSession session;
    const bool asked = session.active();
    const QString before = combo_->currentText();
    const bool answered = asked && Printers::instance().refresh();
    const PrintDevice* inUse = Printers::instance().current();
    const QString shown = inUse ? inUse->deviceName() : before;
    combo_->clear();
    const QStringList names = Printers::instance().deviceNames();
    combo_->addItems(names);
    if (names.isEmpty()) {
        showMessage(nullptr, QStringLiteral("未安装打印机"), applicationTitle(), MsgIcon::None);
        return;
    }
    combo_->setCurrentIndex(std::max(0, int(names.indexOf(shown))));
    // A current printer that has left the system stays current (its prints are refused) until
    // another is confirmed: it is shown, and said to be gone, rather than a printer that is
    // not current. A print system that does not answer leaves the list as it was known; a
    // current system printer is then said not to be answered for, not to be gone.
    const PrintDevice* current = Printers::instance().current();
    const bool gone = current && Printers::instance().find(current->deviceName()) != current;
    const bool unread = Printers::instance().unread();
    const bool unanswered = asked && !answered && (unread || dynamic_cast<const SystemPrintDevice*>(current));
    if (gone)
        combo_->setEditText(current->deviceName());
    else if (unread)
        combo_->setEditText(QString());
    notice_->setText(unanswered ? (current ? printServiceNotAnswering(current->deviceName()) : printersNotRead())
                     : gone     ? QStringLiteral("当前打印机“%1”已不在系统中（可能已被删除或改名），请重新选择打印机。")
                                  .arg(current->deviceName())
                                : QString());
    notice_->setVisible(unanswered || gone);
}

void PrinterChoice::confirm()
{
    if (Printers::instance().setCurrent(combo_->currentText()))
        hide();
}

void PrinterChoice::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())   // each opening, not a window brought back from the task bar
        buildList();
    centreOnScreen(this);
    combo_->setFocus();
}

} // namespace wexo

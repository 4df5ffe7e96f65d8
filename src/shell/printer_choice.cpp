#include "shell/printer_choice.h"

#include "platform/messages.h"
#include "platform/print.h"
#include "platform/window_registry.h"
#include "shell/shell_actions.h"

#include <QComboBox>
#include <QCompleter>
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
    // The system's printers as they are now, not as they were at start; the name shown stays
    // when it is still listed.
    const QString shown = combo_->currentText();
    Printers::instance().refresh();
    combo_->clear();
    const QStringList names = Printers::instance().deviceNames();
    combo_->addItems(names);
    if (names.isEmpty()) {
        showMessage(nullptr, QStringLiteral("未安装打印机"), applicationTitle(), MsgIcon::None);
        return;
    }
    combo_->setCurrentIndex(std::max(0, int(names.indexOf(shown))));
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

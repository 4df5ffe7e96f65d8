#include "platform/messages.h"

#include "platform/window_hold.h"

#include <QMessageBox>
#include <QPushButton>

namespace wexo {
namespace {
QtMessageBoxes realBoxes;
MessageBoxes* installed = nullptr;
}

MessageBoxes& messageBoxes() { return installed ? *installed : realBoxes; }
void setMessageBoxes(MessageBoxes* boxes) { installed = boxes; }

MsgResult showMessage(QWidget* parent, const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons, MsgResult defaultButton)
{
    MessageRequest r;
    r.text = text;
    r.title = title;
    r.icon = icon;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    // A print's message is answered in windows that work as ever.
    letGoOfHeldWindows();
    return messageBoxes().show(parent, r);
}

MsgResult QtMessageBoxes::show(QWidget* parent, const MessageRequest& request)
{
    QMessageBox box(parent);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    switch (request.icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    QPushButton* def = nullptr;
    switch (request.buttons) {
    case MsgButtons::Ok:
        def = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        box.setEscapeButton(def);
        break;
    case MsgButtons::OkCancel: {
        QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        def = request.defaultButton == MsgResult::Cancel ? cancel : ok;
        box.setEscapeButton(cancel);
        break;
    }
    case MsgButtons::YesNo: {
        QPushButton* yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        def = request.defaultButton == MsgResult::No ? no : yes;
        break;
    }
    }
    box.setDefaultButton(def);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    switch (request.buttons) {
    case MsgButtons::Ok:
        return MsgResult::Ok;
    case MsgButtons::OkCancel:
        return box.buttonRole(clicked) == QMessageBox::AcceptRole ? MsgResult::Ok : MsgResult::Cancel;
    case MsgButtons::YesNo:
        return box.buttonRole(clicked) == QMessageBox::YesRole ? MsgResult::Yes : MsgResult::No;
    }
    return MsgResult::Ok;
}

} // namespace wexo

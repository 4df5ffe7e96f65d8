#include "platform/messages.h"

#include "platform/window_hold.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace wexo {
namespace {
QtMessageBoxes realBoxes;
MessageBoxes* installed = nullptr;

// The closes held off while code runs an event loop of its own under the windows (CloseHold). A
// window closed meanwhile would be destroyed inside that loop (the program's windows delete
// themselves on close), and the code would then go on in a deleted window.
class HeldCloses final : public QObject {
public:
    // A hold begins: the windows there now that no earlier hold keeps are kept by it.
    void begin()
    {
        if (holds_.empty())
            qApp->installEventFilter(this);
        std::vector<QPointer<QWidget>> added;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (!isKept(window))
                added.emplace_back(window);
        holds_.push_back(std::move(added));
    }

    // A hold ends (holds end in the reverse order of their beginning: they are scoped). The
    // closes asked for meanwhile of windows that no hold keeps any more are carried out when the
    // code that made this one has returned to its event loop: an object of the moment deleted
    // later, which Qt does only when control is back in the event loop it was deleted from (a
    // message or other modal loop that code opens meanwhile does not). A window a newer hold
    // keeps by then is held again.
    void end()
    {
        holds_.pop_back();
        if (holds_.empty())
            qApp->removeEventFilter(this);
        std::vector<QPointer<QWidget>> closes;
        std::erase_if(held_, [&](const QPointer<QWidget>& window) {
            if (window && isKept(window))
                return false;
            if (window)
                closes.push_back(window);
            return true;
        });
        if (closes.empty())
            return;
        auto* later = new QObject;
        connect(later, &QObject::destroyed, [closes = std::move(closes)] {
            for (const QPointer<QWidget>& window : closes)
                if (window)
                    window->close();
        });
        later->deleteLater();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        // A message box itself closes as ever, and so do a popup (a menu, a drop-down list), a
        // window that appeared meanwhile and a dialog closing with its own answer.
        if (qobject_cast<QMessageBox*>(window) || window->windowType() == Qt::Popup || !isKept(window)
            || (std::find(answering_.begin(), answering_.end(), window) != answering_.end()
                && !window->testAttribute(Qt::WA_DeleteOnClose)))
            return false;
        event->ignore();
        if (std::find(held_.begin(), held_.end(), window) == held_.end())
            held_.emplace_back(window);
        return true;
    }

    void answering(QWidget* dialog) { answering_.push_back(dialog); }
    void answered() { answering_.pop_back(); }

private:
    bool isKept(const QWidget* window) const
    {
        return std::any_of(holds_.begin(), holds_.end(), [window](const std::vector<QPointer<QWidget>>& kept) {
            return std::find(kept.begin(), kept.end(), window) != kept.end();
        });
    }

    std::vector<QWidget*> answering_;   // dialogs in their own done(), innermost last (scoped, so LIFO)
    std::vector<std::vector<QPointer<QWidget>>> holds_;   // per hold, oldest first: the windows it keeps
    std::vector<QPointer<QWidget>> held_;                 // windows whose close waits
};

HeldCloses& heldCloses()
{
    static auto* closes = new HeldCloses;   // lives as long as the program; never destroyed under a hold
    return *closes;
}
} // namespace

CloseHold::CloseHold() { heldCloses().begin(); }

CloseHold::~CloseHold() { heldCloses().end(); }

OwnAnswer::OwnAnswer(QWidget* dialog) { heldCloses().answering(dialog); }

OwnAnswer::~OwnAnswer() { heldCloses().answered(); }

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
    const CloseHold hold;
    return messageBoxes().show(parent, r);
}

MsgResult QtMessageBoxes::show(QWidget* parent, const MessageRequest& request)
{
    // On the heap: a parent destroyed meanwhile takes the box with it, and this function then
    // answers as if the message were closed.
    QPointer<QMessageBox> guard(new QMessageBox(parent));
    QMessageBox& box = *guard;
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
    if (!guard)
        return request.buttons == MsgButtons::YesNo ? MsgResult::No
             : request.buttons == MsgButtons::OkCancel ? MsgResult::Cancel : MsgResult::Ok;
    const std::unique_ptr<QMessageBox> owned(guard.data());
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

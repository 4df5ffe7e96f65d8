#pragma once
#include "platform/quote.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace wexo {

enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgResult defaultButton = MsgResult::Ok;
};

// Message boxes. The program shows every message through this interface so tests can answer.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MsgResult show(QWidget* parent, const MessageRequest& request) = 0;
};

// The title of messages that name none of their own.
inline QString applicationTitle() { return QStringLiteral("wexo"); }

MessageBoxes& messageBoxes();
void setMessageBoxes(MessageBoxes* boxes); // nullptr restores the real message boxes

// While an object of this class lives, no window of the program that was there when it was
// made closes: a close asked for meanwhile, by any route (an exit button pressed through
// accessibility, which no modal window stops; a close held by an earlier hold and carried out
// now; the main window's quit, which ends every window), is held off. It is carried out once no
// hold keeps the window any more, when the code that made the last one that kept it has returned
// to its event loop. Code that runs an event loop of its own under the program's windows makes one for
// as long as that loop may run: a message, a file dialog, a copy that keeps the windows painting.
// The windows thus close only after that code has gone on in them and returned. A window that
// appeared meanwhile (the message or dialog itself) closes as ever, and so does a popup.
class CloseHold {
public:
    CloseHold();
    ~CloseHold();
    CloseHold(const CloseHold&) = delete;
    CloseHold& operator=(const CloseHold&) = delete;
};

// Shows a message and returns its answer, under a CloseHold: the code that showed the message
// goes on in windows that are all still there. A print's message is answered in windows that
// work as ever (letGoOfHeldWindows).
MsgResult showMessage(QWidget* parent, const QString& text, const QString& title,
                      MsgIcon icon = MsgIcon::Information, MsgButtons buttons = MsgButtons::Ok,
                      MsgResult defaultButton = MsgResult::Ok);
inline void inform(QWidget* parent, const QString& text, const QString& title)
{
    showMessage(parent, text, title, MsgIcon::Information);
}
inline void warn(QWidget* parent, const QString& text, const QString& title)
{
    showMessage(parent, text, title, MsgIcon::Exclamation);
}
inline bool askYesNo(QWidget* parent, const QString& text, const QString& title,
                     MsgResult defaultButton = MsgResult::Yes, MsgIcon icon = MsgIcon::Question)
{
    return showMessage(parent, text, title, icon, MsgButtons::YesNo, defaultButton) == MsgResult::Yes;
}

// A dialog's own answer (its accept, reject or done(), a file dialog's 保存 or 打开) while a
// message is up: the close that answer makes is let through, since the close hold is for closes
// asked for from outside, and would turn the answer into a cancel afterwards. Nothing is
// destroyed under a message by it: a dialog deleted on close is held as any window.
class OwnAnswer {
public:
    explicit OwnAnswer(QWidget* dialog);
    ~OwnAnswer();
    OwnAnswer(const OwnAnswer&) = delete;
    OwnAnswer& operator=(const OwnAnswer&) = delete;
};

// The program's dialogs are made of this: a QDialog class whose answers close it as answers.
template <class Dialog>
class AnsweringDialog : public Dialog {
public:
    using Dialog::Dialog;
    void done(int result) override
    {
        const OwnAnswer answer(this);
        Dialog::done(result);
    }
};

// Real message boxes (QMessageBox).
class QtMessageBoxes final : public MessageBoxes {
public:
    MsgResult show(QWidget* parent, const MessageRequest& request) override;
};

} // namespace wexo

/*
 * Supplies the test doubles for message boxes, file dialogs, the desktop and the printer. The
 * first three register themselves as the program's global instance when constructed and withdraw
 * when destroyed. Dialog calls record the request, then take the next scripted answer from the
 * front of a queue. The print device registers nothing: it keeps the jobs it is handed, and can
 * fail one or answer late.
 */
#include "support/platform_doubles.h"

#include <QEventLoop>
#include <QTimer>

namespace wexo {

ScriptedMessageBoxes::ScriptedMessageBoxes() { setMessageBoxes(this); }
ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    // Withdraws only while still the installed instance, so a double installed later keeps its
    // place when this one goes.
    if (&messageBoxes() == this)
        setMessageBoxes(nullptr);
}

MsgResult ScriptedMessageBoxes::show(QWidget*, const MessageRequest& request)
{
    shown.append(request);
    if (answers.empty())
        return request.defaultButton;
    MsgResult r = answers.front();
    answers.pop_front();
    return r;
}

QStringList ScriptedMessageBoxes::texts() const
{
    QStringList out;
    for (const auto& m : shown)
        out << m.text;
    return out;
}

ScriptedFileDialogs::ScriptedFileDialogs() { setFileDialogs(this); }
ScriptedFileDialogs::~ScriptedFileDialogs()
{
    if (&fileDialogs() == this)
        setFileDialogs(nullptr);
}

QString ScriptedFileDialogs::openFile(QWidget*, const QString& title, const QString& filter, const QString&)
{
    titles << title;
    filters << filter;
    if (answers.empty())
        return QString();
    QString a = answers.front();
    answers.pop_front();
    return a;
}

QString ScriptedFileDialogs::saveFile(QWidget* parent, const QString& title, const QString& filter,
                                      const QString& folder)
{
    // Open and save dialogs share one answer queue, so script the answers in the order the dialogs
    // appear.
    return openFile(parent, title, filter, folder);
}

RecordingDesktop::RecordingDesktop() { setDesktop(this); }
RecordingDesktop::~RecordingDesktop()
{
    if (&desktop() == this)
        setDesktop(nullptr);
}

bool RecordingPrintDevice::print(const PrintJob& job, QString* error)
{
    // The flag covers one call: that job is not kept, and the next one succeeds again.
    if (failNext) {
        failNext = false;
        if (error)
            *error = failMessage;
        return false;
    }
    jobs.push_back(job);
    return true;
}

void RecordingPrintDevice::wait(const QString& question)
{
    if (asked)
        asked(question);
    if (answerAfterMs <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(answerAfterMs, &loop, &QEventLoop::quit);
    loop.exec();
}

bool RecordingPrintDevice::ready(QString*)
{
    wait(QStringLiteral("ready"));
    return true;
}

std::optional<QSizeF> RecordingPrintDevice::printableSize(const PrintJob& job, QString*)
{
    wait(QStringLiteral("printableSize"));
    const QSizeF page = jobPaperSize(job, paper);
    // A page 11906 wide with a border of 240 leaves 11426; a border wider than half the page gives
    // 0, not a negative size.
    return QSizeF(qMax(0.0, page.width() - 2 * border), qMax(0.0, page.height() - 2 * border));
}

} // namespace wexo

#pragma once
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/file_dialogs.h"
#include "platform/messages.h"
#include "platform/print.h"

#include <QDateTime>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Stand-ins for the program's outside world (clock, message boxes, file dialogs, desktop,
// printer) that tests and benchmarks install in place of the real ones.

namespace wexo {

// A clock that always says the same time until told another.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }
private:
    QDateTime at_;
};

// Records every message and answers from a script. With no scripted answer left it presses
// the default button. Installs itself for its lifetime.
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes() override;
    MsgResult show(QWidget* parent, const MessageRequest& request) override;

    void answer(MsgResult r) { answers.push_back(r); }
    const MessageRequest& last() const { return shown.back(); }
    QStringList texts() const;
    void clear() { shown.clear(); answers.clear(); }

    QList<MessageRequest> shown;
    std::deque<MsgResult> answers;
};

// Answers file dialogs from a script (empty string = cancel) and records the requests.
// Installs itself for its lifetime.
class ScriptedFileDialogs final : public FileDialogs {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;
    QString openFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder) override;

    std::deque<QString> answers;
    QStringList titles;
    QStringList filters;
};

// Records the desktop requests, answers with `succeed`. Installs itself for its lifetime.
class RecordingDesktop final : public Desktop {
public:
    RecordingDesktop();
    ~RecordingDesktop() override;
    bool openAddress(const QString& address) override { addresses << address; return succeed; }
    bool startCalculator() override { ++calculators; return succeed; }
    QStringList addresses;
    int calculators = 0;
    bool succeed = true;
};

// Keeps every document it is given; tests read them. Can be told to fail.
class RecordingPrintDevice final : public PrintDevice {
public:
    explicit RecordingPrintDevice(QString name = QStringLiteral("测试打印机")) : name_(std::move(name)) {}
    QString deviceName() const override { return name_; }
    bool print(const PrintJob& job, QString* error) override;

    std::vector<PrintJob> jobs;
    bool failNext = false;
    QString failMessage = QStringLiteral("打印机未响应");
    // The printer's own paper (A4) and the unprintable border around its printable page, in twips.
    QSizeF paper = QSizeF(11906, 16838);
    double border = 0;
    std::optional<QSizeF> printableSize(const PrintJob& job, QString* error) override;

    // A slow printer: with answerAfterMs set, ready() and printableSize() answer after that
    // long, the event loop running meanwhile as it does while the print service is asked. Each
    // call first tells `asked` its name ("ready", "printableSize"), so that a test can change
    // the form during that very wait.
    int answerAfterMs = 0;
    std::function<void(const QString& question)> asked;
    bool ready(QString* error) override;

private:
    void wait(const QString& question);
    QString name_;
};

} // namespace wexo

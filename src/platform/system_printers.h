#pragma once
#include "platform/print.h"

namespace wexo {

// How long, in milliseconds, the program waits for the print system (CUPS) to answer one call:
// the check of a queue, the list of printers, a queue's printable page, a job and its answer.
// Meanwhile its windows go on painting (user input is held off); past it the program gives up
// on the call and says the print service does not answer.
inline constexpr int PrintServiceWait = 5000;

// What the user is told when the print system does not answer about a printer.
inline QString printServiceNotAnswering(const QString& printer)
{
    return QStringLiteral("系统的打印服务（CUPS）没有响应，无法在打印机“%1”上打印，请确认打印服务已经启动。").arg(printer);
}

// An installed (CUPS) printer, printed to through QPrinter (in the printing module, loaded at
// the first use: see printing_module.h). Every call into the module runs on the print system's
// own thread, one at a time, and is waited for at most PrintServiceWait.
class SystemPrintDevice final : public PrintDevice {
public:
    explicit SystemPrintDevice(QString name) : name_(std::move(name)) {}
    QString deviceName() const override { return name_; }
    bool print(const PrintJob& job, QString* error) override;
    std::optional<QSizeF> printableSize(const PrintJob& job, QString* error) override;
    // The printing module is there, the print system answers, and the queue is among the
    // system's printers now (QPrinter would print a job for a queue it does not know on the
    // system default) and accepts jobs. print() and printableSize() check it first.
    bool ready(QString* error) override;

private:
    QString name_;
};

// Installs the system's printers in the system's order, then the PDF printer; the system
// default becomes current, or the PDF printer when the system has none (or does not answer
// within PrintServiceWait). Printers::refresh() reads the system's list again, and keeps the
// list as it was when the system does not answer. Asks the print system for its configured
// queues only; it never runs device discovery.
void installSystemPrinters();

} // namespace wexo

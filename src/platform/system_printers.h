#pragma once
#include "platform/print.h"

namespace wexo {

// How long, in milliseconds, one request to the print system (CUPS) may go unanswered: the
// check of a queue, the list of printers, a queue's printable page, the parts of a job. A call
// goes on as long as each of its requests is answered within it, however many it makes;
// meanwhile the program's windows go on painting, input to them is dropped, and a call that
// takes long says that a print is under way. ($WEXO_PRINT_SERVICE_WAIT_MS sets another, for
// tests.)
inline constexpr int PrintServiceWait = 5000;
int printServiceWait();

// What the user is told when the print system does not answer about a printer.
inline QString printServiceNotAnswering(const QString& printer)
{
    return QStringLiteral("系统的打印服务（CUPS）没有响应，无法在打印机“%1”上打印，请确认打印服务已经启动。").arg(printer);
}

// What the user is told when the print system went silent once it had the whole document: the
// job may still print when it goes on.
inline QString printServiceSilentAfterJob(const QString& printer)
{
    return QStringLiteral("打印作业已经全部交给系统的打印服务（CUPS），但它没有再响应，"
                          "不能确定打印机“%1”是否会打印出来。")
        .arg(printer);
}

// Whether a call into the print system is still under way on its thread (one the program
// stopped waiting for included). A program that ends meanwhile ends without destroying what
// the call may still use (the application object, the statics of Qt and libcups): it exits
// with its status at once after its own windows and data are closed.
bool printServiceCallUnderWay();

// An installed (CUPS) printer, printed to through QPrinter (in the printing module, loaded at
// the first use: see printing_module.h). Every call into the module runs on the print system's
// own thread, one at a time in the whole program, and is waited for as PrintServiceWait says.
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
    bool failedJobMayPrint() const override { return mayPrint_; }

private:
    QString name_;
    bool mayPrint_ = false;
};

// Installs the system's printers in the system's order, then the PDF printer; the system
// default becomes current, or the PDF printer when the system has none (or the printing module
// cannot be loaded). A print system that does not answer leaves the list unread: no printer is
// current until it has been read (see Printers::currentForPrint). Printers::refresh() reads the
// system's list again, and keeps the list as it was when the system does not answer. Asks the
// print system for its configured queues only; it never runs device discovery.
void installSystemPrinters();

} // namespace wexo

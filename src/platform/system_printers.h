#pragma once
#include "platform/print.h"

namespace wexo {

// An installed (CUPS) printer, printed to through QPrinter (in the printing module, loaded at
// the first use: see printing_module.h).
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
// default becomes current, or the PDF printer when the system has none. Printers::refresh()
// reads the system's list again. Asks the print system for its configured queues only; it
// never runs device discovery.
void installSystemPrinters();

} // namespace wexo

#pragma once
#include "platform/print.h"

#include <QStringList>

#include <atomic>

// The bridge to the printing module (libwexo-printing.so, built from printing_module.cpp): the
// only code that uses Qt PrintSupport, and through it the print system (CUPS). The program loads
// it when the printers are first listed, so starting the program loads neither.
//
// The module keeps no state of the program's: whatever it needs of the program (the drawing of
// a job) it is lent with each call, so the program's objects exist once, in the program.

namespace wexo {

// What the program lends the module for a print.
struct PrintingCalls {
    void (*applyPageLayout)(const PrintJob& job, QPagedPaintDevice& device);
    bool (*keepsPrinterPage)(const PrintJob& job);
    void (*renderPrintJob)(const PrintJob& job, QPagedPaintDevice& device, QPainter& painter, double unitsPerTwip);
    // Set once the program has stopped waiting for the call (the print system took too long):
    // a print then sends nothing it has not sent yet. Null: the program waits to the end.
    const std::atomic<bool>* givenUp = nullptr;
};

// What the module offers.
struct PrintingModule {
    // The print system's configured queues in its order; *defaultName its default (empty: none).
    QStringList (*printerNames)(QString* defaultName);
    // What the print system says now stops a job on the named queue, as the user is told it:
    // the scheduler does not answer, the queue is no longer there (removed or renamed), or it
    // does not accept jobs. Empty when nothing does.
    QString (*queueProblem)(const QString& printer);
    // Prints the job on the named queue; false with a message when it could not, or when the
    // print system refused the job it was sent (said as queueProblem says it). Positions run
    // from the top-left corner of the queue's printable page.
    bool (*print)(const QString& printer, const PrintJob& job, QString* error, const PrintingCalls& calls);
    // The printable page the job gets on the named queue: its paper less the queue's
    // unprintable border, in twips (empty with a message when the queue cannot say).
    bool (*printableSize)(const QString& printer, const PrintJob& job, QSizeF* size, QString* error,
                          const PrintingCalls& calls);
};

} // namespace wexo

// The module's one entry point.
#define WEXO_PRINTING_MODULE_ENTRY "wexo_printing_module"
using WexoPrintingModuleEntry = const wexo::PrintingModule* (*)();

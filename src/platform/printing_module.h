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
};

// How far a print got with the print system, as the module tells it while it works: what the
// program says of a print it stopped waiting for depends on it.
enum class JobStage : int {
    Nothing = 0,        // nothing of the job has gone out
    JobAsked = 1,       // Create-Job is going out: a job without a document may come of it
    DocumentBegun = 2,  // the document has begun to go: it cannot print before it has gone whole
    DocumentEnding = 3, // the document's end is going out: it may print
};
// Set in the stage by the program when it stops waiting for the call: the module then begins
// no stage it has not begun (the end of a document above all), so that what the program says
// of the print (from the stage it found) holds.
inline constexpr int JobGivenUp = 0x100;

// How the program watches one call into the module. The module's thread is watched from
// outside, whatever connection it uses (its own, the thread's default one that Qt's calls go
// through, those libcups makes itself, such as for a queue's PPD): a request left unanswered
// for the program's wait has its connection cut, which fails it in libcups, and so has every
// request of the call after it. The module's connections carry no watch of their own, so that
// a print answered at once costs what it costs without the watch.
struct ServiceWatch {
    // How long, in milliseconds, a connection may take to be made.
    int waitMs = 5000;
    // Set once the program has stopped waiting for the call: a print then sends nothing it has
    // not sent yet. Null: the program waits to the end.
    const std::atomic<bool>* givenUp = nullptr;
    // Set once a request of the call went unanswered for the wait (its connection was cut).
    const std::atomic<bool>* silent = nullptr;
    // Steady-clock milliseconds of the module's last step done, for the program's watch on a
    // call stuck where no request waits. Null: not told.
    std::atomic<long long>* alive = nullptr;
    // How far the print got (JobStage, with JobGivenUp once the program stopped waiting).
    // Null: not told.
    std::atomic<int>* stage = nullptr;
};

// What became of a job.
enum class JobOutcome {
    Printed,    // the print system took the whole document
    NotSent,    // nothing of it will print: refused, or given up before its document was whole
    MayPrint,   // the whole document was handed over and the print system went silent: it may
                // print when the print system goes on
};

// What the module offers.
struct PrintingModule {
    // The print system's configured queues in its order; *defaultName its default (empty:
    // none). False when the print system does not answer (or cannot be reached).
    bool (*printerNames)(QStringList* names, QString* defaultName, const ServiceWatch& watch);
    // What the print system says now stops a job on the named queue, as the user is told it:
    // the scheduler does not answer, the queue is no longer there (removed or renamed), or it
    // does not accept jobs. Empty when nothing does.
    QString (*queueProblem)(const QString& printer, const ServiceWatch& watch);
    // Prints the job on the named queue; *error says why when it did not print. Positions run
    // from the top-left corner of the queue's printable page. The document is drawn as Qt's
    // print engine for CUPS draws it and sent as it sends it (Create-Job, then Send-Document),
    // on a connection of the module's own, so that it knows how far the job got.
    JobOutcome (*print)(const QString& printer, const PrintJob& job, QString* error, const PrintingCalls& calls,
                        const ServiceWatch& watch);
    // The printable page the job gets on the named queue: its paper less the queue's
    // unprintable border, in twips (empty with a message when the queue cannot say).
    bool (*printableSize)(const QString& printer, const PrintJob& job, QSizeF* size, QString* error,
                          const PrintingCalls& calls, const ServiceWatch& watch);
};

} // namespace wexo

// The module's one entry point.
#define WEXO_PRINTING_MODULE_ENTRY "wexo_printing_module"
using WexoPrintingModuleEntry = const wexo::PrintingModule* (*)();

// The printing module: printing on the system's printers through QPrinter (see printing_module.h).
#include "platform/printing_module.h"
#include "platform/system_printers.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace wexo {
namespace {

QStringList printerNames(QString* defaultName)
{
    *defaultName = QPrinterInfo::defaultPrinterName();
    return QPrinterInfo::availablePrinterNames();
}

// What stops a job on a queue, as the user is told it: the same words whether it is known
// before the print or learnt from the print system's answer to the job.
QString noScheduler(const QString& name)
{
    return printServiceNotAnswering(name);
}

QString noSuchQueue(const QString& name)
{
    return QStringLiteral("系统中已没有打印机“%1”（可能已被删除或改名），请重新选择打印机。").arg(name);
}

QString notAccepting(const QString& name)
{
    return QStringLiteral("打印机“%1”现在不接受打印作业（在系统中被设为拒绝作业），请让它接受作业或重新选择打印机。")
        .arg(name);
}

QString queueProblem(const QString& name)
{
    // The scheduler first: one that does not answer lists no queue at all, and the queue would
    // otherwise be taken for one removed.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http)
        return noScheduler(name);
    // The queues as QPrinter knows them: it prints a job for a queue it does not know on the
    // system default instead.
    QString problem;
    if (!QPrinterInfo::availablePrinterNames().contains(name)) {
        problem = noSuchQueue(name);
    } else if (cups_dest_t* dest = cupsGetNamedDest(http, name.toLocal8Bit().constData(), nullptr)) {
        // A queue set to reject jobs (cupsreject; a disabled one still takes jobs and keeps
        // them until it is enabled again) refuses the job it is sent.
        const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        if (accepting && qstrcmp(accepting, "false") == 0)
            problem = notAccepting(name);
        cupsFreeDests(1, dest);
    }
    httpClose(http);
    return problem;
}

// The print system's answer to the job QPrinter has just sent (QPrinter does not say whether
// the scheduler took it): empty when it took it.
QString jobRefusal(const QString& name)
{
    const ipp_status_t status = cupsLastError();
    if (status < IPP_STATUS_ERROR_BAD_REQUEST)
        return QString();
    switch (status) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return noScheduler(name);
    case IPP_STATUS_ERROR_NOT_FOUND:
        return noSuchQueue(name);
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return notAccepting(name);
    default:
        return QStringLiteral("打印系统没有接受打印机“%1”的打印作业（%2）")
            .arg(name, QString::fromUtf8(cupsLastErrorString()));
    }
}

// Sets the printer up for the job: the job's paper, or for a job that sets none the queue's own
// default paper, portrait, drawn on the whole sheet; gives the queue's printable rectangle on
// it in points. The queue's own margins are asked for the paper chosen (never another queue's,
// such as the system default's), so every form on one queue has one origin.
bool setUpPage(QPrinter& printer, const QString& name, const PrintJob& job, QRectF* printable, QString* error,
               const PrintingCalls& calls)
{
    // QPrinter asked for a queue the print system does not have (removed or renamed since it
    // was chosen) keeps the queue it had, the system default: that is no print on this queue.
    printer.setPrinterName(name);
    if (!printer.isValid() || printer.printerName() != name) {
        if (error)
            *error = QStringLiteral("打印机“%1”不可用").arg(name);
        return false;
    }
    printer.setFullPage(true);
    if (calls.keepsPrinterPage(job)) {
        const QPageSize own = QPrinterInfo::printerInfo(name).defaultPageSize();
        QPageLayout layout(own.isValid() ? own : QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                           QPageLayout::Point);
        layout.setMode(QPageLayout::FullPageMode);
        printer.setPageLayout(layout);
    } else {
        calls.applyPageLayout(job, printer);
    }
    // Setting the paper again makes the print engine look up the queue's printable margins for it.
    const QPageLayout chosen = printer.pageLayout();
    printer.setPageSize(chosen.pageSize());
    QPageLayout looked = printer.pageLayout();
    looked.setUnits(QPageLayout::Point);
    const QMarginsF points = looked.minimumMargins();
    printer.setPageLayout(chosen);
    const QRectF paper = chosen.fullRect(QPageLayout::Point);
    *printable = paper.adjusted(points.left(), points.top(), -points.right(), -points.bottom());
    return true;
}

bool printableSize(const QString& name, const PrintJob& job, QSizeF* size, QString* error, const PrintingCalls& calls)
{
    QPrinter printer(QPrinter::HighResolution);
    QRectF printable;
    if (!setUpPage(printer, name, job, &printable, error, calls))
        return false;
    *size = printable.size() * 20;
    return true;
}

bool print(const QString& name, const PrintJob& job, QString* error, const PrintingCalls& calls)
{
    QPrinter printer(QPrinter::HighResolution);
    QRectF printable;
    if (!setUpPage(printer, name, job, &printable, error, calls))
        return false;
    printer.setDocName(job.documentName);
    // The program stopped waiting while the queue was looked up: it has told the user that
    // nothing was printed, so nothing is sent now that the print system answers again.
    if (calls.givenUp && calls.givenUp->load()) {
        if (error)
            *error = noScheduler(name);
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("打印机“%1”无法开始打印").arg(name);
        return false;
    }
    // Every position from the top-left corner of the printable page.
    painter.translate(printable.topLeft() * (printer.resolution() / 72.0));
    calls.renderPrintJob(job, printer, painter, printer.resolution() / 1440.0);
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("打印机“%1”打印失败").arg(name);
        return false;
    }
    if (printer.printerState() == QPrinter::Error) {
        if (error)
            *error = QStringLiteral("打印机“%1”打印失败").arg(name);
        return false;
    }
    // Ending the painter sent the job (on this thread: the print system's last answer here is
    // the answer to it).
    const QString refusal = jobRefusal(name);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    return true;
}

const PrintingModule module{printerNames, queueProblem, print, printableSize};

} // namespace
} // namespace wexo

extern "C" __attribute__((visibility("default"))) const wexo::PrintingModule* wexo_printing_module()
{
    return &wexo::module;
}

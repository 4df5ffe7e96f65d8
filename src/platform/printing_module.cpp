// The printing module: printing on the system's printers through QPrinter (see printing_module.h).
#include "platform/printing_module.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace wexo {
namespace {

QStringList printerNames(QString* defaultName)
{
    *defaultName = QPrinterInfo::defaultPrinterName();
    return QPrinterInfo::availablePrinterNames();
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
    return true;
}

const PrintingModule module{printerNames, print, printableSize};

} // namespace
} // namespace wexo

extern "C" __attribute__((visibility("default"))) const wexo::PrintingModule* wexo_printing_module()
{
    return &wexo::module;
}

// The printing module: printing on the system's printers through QPrinter (see printing_module.h).
#include "platform/printing_module.h"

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

bool print(const QString& name, const PrintJob& job, QString* error, const PrintingCalls& calls)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    if (!printer.isValid()) {
        if (error)
            *error = QStringLiteral("打印机“%1”不可用").arg(name);
        return false;
    }
    printer.setDocName(job.documentName);
    if (calls.keepsPrinterPage(job)) {
        // The printer's own paper and orientation; the origin is its printable area's corner.
        printer.setFullPage(false);
    } else {
        printer.setFullPage(true);
        calls.applyPageLayout(job, printer);
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("打印机“%1”无法开始打印").arg(name);
        return false;
    }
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

const PrintingModule module{printerNames, print};

} // namespace
} // namespace wexo

extern "C" __attribute__((visibility("default"))) const wexo::PrintingModule* wexo_printing_module()
{
    return &wexo::module;
}

#include "platform/system_printers.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace wexo {

bool SystemPrintDevice::print(const PrintJob& job, QString* error)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name_);
    if (!printer.isValid()) {
        if (error)
            *error = QStringLiteral("打印机“%1”不可用").arg(name_);
        return false;
    }
    printer.setDocName(job.documentName);
    if (keepsPrinterPage(job)) {
        // The printer's own paper and orientation; the origin is its printable area's corner.
        printer.setFullPage(false);
    } else {
        printer.setFullPage(true);
        applyPageLayout(job, printer);
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("打印机“%1”无法开始打印").arg(name_);
        return false;
    }
    renderPrintJob(job, printer, painter, printer.resolution() / 1440.0);
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("打印机“%1”打印失败").arg(name_);
        return false;
    }
    if (printer.printerState() == QPrinter::Error) {
        if (error)
            *error = QStringLiteral("打印机“%1”打印失败").arg(name_);
        return false;
    }
    return true;
}

void installSystemPrinters()
{
    std::vector<std::unique_ptr<PrintDevice>> devices;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        devices.push_back(std::make_unique<SystemPrintDevice>(name));
    devices.push_back(std::make_unique<PdfPrintDevice>());
    QString def = QPrinterInfo::defaultPrinterName();
    if (def.isEmpty())
        def = PdfPrintDevice::defaultName();
    Printers::instance().install(std::move(devices), def);
}

} // namespace wexo

#include "platform/system_printers.h"

#include "platform/failure_reason.h"
#include "platform/printing_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QtGlobal>

#include <dlfcn.h>

namespace wexo {
namespace {

// The printing module, loaded on first use (null when it cannot be; *problem then says why).
// $WEXO_PRINTING_MODULE names it, else it is the one beside the program.
const PrintingModule* printingModule(QString* problem)
{
    static QMutex mutex;
    static const PrintingModule* module = nullptr;
    static QString failure;
    static bool tried = false;
    QMutexLocker lock(&mutex);
    if (!tried) {
        tried = true;
        QString path = qEnvironmentVariable("WEXO_PRINTING_MODULE");
        if (path.isEmpty())
            path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libwexo-printing.so"));
        if (void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL)) {
            if (auto entry = reinterpret_cast<WexoPrintingModuleEntry>(dlsym(library, WEXO_PRINTING_MODULE_ENTRY)))
                module = entry();
        }
        if (!module)
            failure = QStringLiteral("无法载入打印模块 %1：%2")
                          .arg(path, reasonText(QString::fromLocal8Bit(dlerror())));
    }
    if (!module && problem)
        *problem = failure;
    return module;
}

} // namespace

bool SystemPrintDevice::ready(QString* error)
{
    QString problem;
    const PrintingModule* module = printingModule(&problem);
    if (!module) {
        if (error)
            *error = QStringLiteral("打印机“%1”不可用（%2）").arg(name_, problem);
        return false;
    }
    // The queue as the print system has it now: it may have been removed or renamed, or set
    // to reject jobs, since it was listed or chosen, and the scheduler may have stopped.
    const QString refusal = module->queueProblem(name_);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    return true;
}

bool SystemPrintDevice::print(const PrintJob& job, QString* error)
{
    if (!ready(error))
        return false;
    return printingModule(nullptr)->print(name_, job, error,
                                          PrintingCalls{applyPageLayout, keepsPrinterPage, renderPrintJob});
}

std::optional<QSizeF> SystemPrintDevice::printableSize(const PrintJob& job, QString* error)
{
    if (!ready(error))
        return std::nullopt;
    QSizeF size;
    if (!printingModule(nullptr)->printableSize(name_, job, &size, error,
                                                PrintingCalls{applyPageLayout, keepsPrinterPage, renderPrintJob}))
        return std::nullopt;
    return size;
}

namespace {

// The system's printers in the system's order, as they are now, then the PDF printer;
// *defaultName the system's default (empty: none), *problem why there are none when the
// printing module cannot be loaded.
std::vector<std::unique_ptr<PrintDevice>> systemPrintDevices(QString* defaultName, QString* problem)
{
    std::vector<std::unique_ptr<PrintDevice>> devices;
    if (const PrintingModule* module = printingModule(problem)) {
        for (const QString& name : module->printerNames(defaultName))
            devices.push_back(std::make_unique<SystemPrintDevice>(name));
    }
    devices.push_back(std::make_unique<PdfPrintDevice>());
    return devices;
}

} // namespace

void installSystemPrinters()
{
    QString def;
    QString problem;
    std::vector<std::unique_ptr<PrintDevice>> devices = systemPrintDevices(&def, &problem);
    if (!problem.isEmpty())
        qWarning("%s", qPrintable(problem));
    if (def.isEmpty())
        def = PdfPrintDevice::defaultName();
    Printers::instance().install(std::move(devices), def, [] {
        QString systemDefault;
        return systemPrintDevices(&systemDefault, nullptr);
    });
}

} // namespace wexo

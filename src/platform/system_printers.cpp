#include "platform/system_printers.h"

#include "platform/failure_reason.h"
#include "platform/printing_module.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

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

// One call into the printing module, run on the print system's thread. What it reads and
// writes it owns or shares with its caller by shared_ptr, so that a call its caller gave up
// on finishes without touching anything of the caller's.
struct ServiceCall {
    std::function<void(const std::atomic<bool>& givenUp)> work;
    std::mutex mutex;
    std::condition_variable finishedSignal;
    bool finished = false;
    std::atomic<bool> givenUp{false};
    // Told, on the print system's thread and under the mutex, that the call has finished.
    std::function<void()> onFinished;
};

// The print system's thread: runs the calls in the order given, one at a time (libcups and Qt
// PrintSupport are never used from two threads at once). It is never ended and its state never
// freed, so a call stuck in a print system that does not answer holds up neither the exit of
// the program nor the destruction of its statics.
class ServiceThread {
public:
    static ServiceThread& instance()
    {
        static ServiceThread* const thread = new ServiceThread;
        return *thread;
    }

    void post(std::shared_ptr<ServiceCall> call)
    {
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(std::move(call));
        }
        queued_.notify_one();
    }

private:
    ServiceThread()
    {
        std::thread([this] { run(); }).detach();
    }

    [[noreturn]] void run()
    {
        for (;;) {
            std::shared_ptr<ServiceCall> call;
            {
                std::unique_lock lock(mutex_);
                queued_.wait(lock, [this] { return !calls_.empty(); });
                call = std::move(calls_.front());
                calls_.pop_front();
            }
            {
                std::lock_guard lock(call->mutex);
                if (call->givenUp)
                    continue;   // its caller stopped waiting before it began: dropped
            }
            call->work(call->givenUp);
            call->work = nullptr;
            std::lock_guard lock(call->mutex);
            call->finished = true;
            if (call->onFinished)
                call->onFinished();
            call->finishedSignal.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::shared_ptr<ServiceCall>> calls_;
};

// While a window's thread waits for the print system: no window closes (it is held off, and
// the user closes it again afterwards), so nothing is deleted under the waiting print.
class HoldCloses final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && watched->isWidgetType()) {
            event->ignore();
            return true;
        }
        return false;
    }
};

// Runs `work` on the print system's thread and waits for it at most PrintServiceWait: on the
// application's thread in an event loop that keeps the windows painting and their timers
// running but holds off user input (with a busy cursor), elsewhere plainly. False when the
// print system did not finish in time: the call is then dropped if it had not begun, or left
// to finish unheeded.
bool callPrintService(std::function<void(const std::atomic<bool>& givenUp)> work)
{
    auto call = std::make_shared<ServiceCall>();
    call->work = std::move(work);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PrintServiceWait);
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        QEventLoop loop;
        {
            std::lock_guard lock(call->mutex);
            call->onFinished = [&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); };
        }
        ServiceThread::instance().post(call);
        HoldCloses holdCloses;
        app->installEventFilter(&holdCloses);
        const bool cursor = qobject_cast<QGuiApplication*>(app) != nullptr;
        if (cursor)
            QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        for (;;) {
            {
                std::lock_guard lock(call->mutex);
                if (call->finished)
                    break;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            timer.start(left);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        if (cursor)
            QGuiApplication::restoreOverrideCursor();
        app->removeEventFilter(&holdCloses);
        std::lock_guard lock(call->mutex);
        call->onFinished = nullptr;   // the loop it would wake goes now
    } else {
        ServiceThread::instance().post(call);
        std::unique_lock lock(call->mutex);
        call->finishedSignal.wait_until(lock, deadline, [&call] { return call->finished; });
    }
    std::lock_guard lock(call->mutex);
    if (call->finished)
        return true;
    call->givenUp = true;
    return false;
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
    // to reject jobs, since it was listed or chosen, and the scheduler may have stopped or hang.
    auto answer = std::make_shared<QString>();
    const QString name = name_;
    const QString refusal = callPrintService([module, name, answer](const std::atomic<bool>&) {
        *answer = module->queueProblem(name);
    })
                                ? *answer
                                : printServiceNotAnswering(name_);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    return true;
}

namespace {

// What a call of the module gives back.
struct ModuleAnswer {
    bool done = false;
    QString error;
    QSizeF size;
};

} // namespace

bool SystemPrintDevice::print(const PrintJob& job, QString* error)
{
    if (!ready(error))
        return false;
    const PrintingModule* module = printingModule(nullptr);
    auto answer = std::make_shared<ModuleAnswer>();
    // The job as the print system's thread has it (the caller's may go while it still runs).
    auto copy = std::make_shared<PrintJob>(job);
    const QString name = name_;
    if (!callPrintService([module, name, copy, answer](const std::atomic<bool>& givenUp) {
            answer->done = module->print(name, *copy, &answer->error,
                                         PrintingCalls{applyPageLayout, keepsPrinterPage, renderPrintJob, &givenUp});
        })) {
        if (error)
            *error = printServiceNotAnswering(name_);
        return false;
    }
    if (!answer->done && error)
        *error = answer->error;
    return answer->done;
}

std::optional<QSizeF> SystemPrintDevice::printableSize(const PrintJob& job, QString* error)
{
    if (!ready(error))
        return std::nullopt;
    const PrintingModule* module = printingModule(nullptr);
    auto answer = std::make_shared<ModuleAnswer>();
    auto copy = std::make_shared<PrintJob>(job);
    const QString name = name_;
    if (!callPrintService([module, name, copy, answer](const std::atomic<bool>& givenUp) {
            answer->done = module->printableSize(name, *copy, &answer->size, &answer->error,
                                                 PrintingCalls{applyPageLayout, keepsPrinterPage, renderPrintJob, &givenUp});
        })) {
        if (error)
            *error = printServiceNotAnswering(name_);
        return std::nullopt;
    }
    if (!answer->done) {
        if (error)
            *error = answer->error;
        return std::nullopt;
    }
    return answer->size;
}

namespace {

// The system's printers in the system's order, as they are now, then the PDF printer;
// *defaultName the system's default (empty: none), *problem why there are none when the
// printing module cannot be loaded. Unset when the print system did not answer in time.
std::optional<Printers::DeviceList> systemPrintDevices(QString* defaultName, QString* problem)
{
    Printers::DeviceList devices;
    if (const PrintingModule* module = printingModule(problem)) {
        struct Listed {
            QStringList names;
            QString defaultName;
        };
        auto listed = std::make_shared<Listed>();
        if (!callPrintService([module, listed](const std::atomic<bool>&) {
                listed->names = module->printerNames(&listed->defaultName);
            }))
            return std::nullopt;
        *defaultName = listed->defaultName;
        for (const QString& name : listed->names)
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
    std::optional<Printers::DeviceList> devices = systemPrintDevices(&def, &problem);
    if (!problem.isEmpty())
        qWarning("%s", qPrintable(problem));
    if (!devices) {
        // The print system does not answer: the PDF printer until the list is read again.
        devices.emplace();
        devices->push_back(std::make_unique<PdfPrintDevice>());
    }
    if (def.isEmpty())
        def = PdfPrintDevice::defaultName();
    Printers::instance().install(std::move(*devices), def, [] {
        QString systemDefault;
        return systemPrintDevices(&systemDefault, nullptr);
    });
}

} // namespace wexo

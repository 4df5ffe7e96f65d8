#include "platform/system_printers.h"

#include "platform/failure_reason.h"
#include "platform/printing_module.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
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

long long steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One call into the printing module, run on the print system's thread. What it reads and
// writes it owns or shares with its caller by shared_ptr, so that a call its caller gave up
// on finishes without touching anything of the caller's.
struct ServiceCall {
    std::function<void(const ServiceWatch& watch)> work;
    std::mutex mutex;
    std::condition_variable finishedSignal;
    bool finished = false;
    std::atomic<bool> givenUp{false};
    std::atomic<long long> alive{0};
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
            call->alive = steadyMs();
            call->work(ServiceWatch{printServiceWait(), &call->givenUp, &call->alive});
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
// the user closes it again afterwards), so nothing is deleted under the waiting print; input to
// the windows is dropped, not kept for afterwards (a second press of a print button must not
// print again once the first print is done).
class HoldInput final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Close:
            if (watched->isWidgetType()) {
                event->ignore();
                return true;
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::InputMethod:
            event->accept();
            return true;
        default:
            return false;
        }
    }
};

// Says, over the active window, that a print is under way: shown when a call takes long.
std::unique_ptr<QLabel> printUnderWayNotice()
{
    auto notice = std::make_unique<QLabel>(QStringLiteral("正在等待系统的打印服务（CUPS）应答，请稍候……"), nullptr,
                                           Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    notice->setObjectName(QStringLiteral("printUnderWay"));
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    notice->setMargin(12);
    notice->setFrameStyle(QFrame::Box | QFrame::Plain);
    notice->setAutoFillBackground(true);
    notice->adjustSize();
    if (QWidget* window = QApplication::activeWindow())
        notice->move(window->geometry().center() - notice->rect().center());
    return notice;
}

// What became of a call.
enum class Answer {
    Finished,   // the call ended (its result says how)
    Stuck,      // no sign of life for long: given up, left to finish unheeded
    Busy,       // another call is being waited for: not begun
};

// How long a call may show no sign of life at all (stuck outside every request's own wait)
// before it is given up.
int stuckAfter()
{
    return 6 * printServiceWait();
}

bool waitingForService = false;

// A call that takes this long says that a print is under way.
constexpr int NoticeAfterMs = 1000;

// Runs `work` on the print system's thread and waits until it ends: on the application's
// thread in an event loop that keeps the windows painting and their timers running, drops user
// input (with a busy cursor, and a notice once it takes long), elsewhere plainly. Each request
// of the call answers within printServiceWait() or ends the call; a call that shows no sign of
// life for stuckAfter() is given up (dropped if it had not begun, else left to finish unheeded).
// One call at a time: a call asked for while another is waited for is not begun.
Answer callPrintService(std::function<void(const ServiceWatch& watch)> work)
{
    if (waitingForService)
        return Answer::Busy;
    waitingForService = true;
    auto call = std::make_shared<ServiceCall>();
    call->work = std::move(work);
    call->alive = steadyMs();
    const auto stuck = [&call] { return steadyMs() - call->alive.load() >= stuckAfter(); };
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        QEventLoop loop;
        {
            std::lock_guard lock(call->mutex);
            call->onFinished = [&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); };
        }
        ServiceThread::instance().post(call);
        HoldInput holdInput;
        app->installEventFilter(&holdInput);
        const bool gui = qobject_cast<QApplication*>(app) != nullptr;
        if (gui)
            QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        const long long began = steadyMs();
        std::unique_ptr<QLabel> notice;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        for (;;) {
            {
                std::lock_guard lock(call->mutex);
                if (call->finished)
                    break;
            }
            if (stuck())
                break;
            if (gui && !notice && steadyMs() - began >= NoticeAfterMs) {
                notice = printUnderWayNotice();
                notice->show();
            }
            timer.start(250);
            loop.exec();
        }
        notice.reset();
        if (gui)
            QGuiApplication::restoreOverrideCursor();
        app->removeEventFilter(&holdInput);
        std::lock_guard lock(call->mutex);
        call->onFinished = nullptr;   // the loop it would wake goes now
    } else {
        ServiceThread::instance().post(call);
        std::unique_lock lock(call->mutex);
        while (!call->finished && !stuck())
            call->finishedSignal.wait_for(lock, std::chrono::milliseconds(250));
    }
    waitingForService = false;
    std::lock_guard lock(call->mutex);
    if (call->finished)
        return Answer::Finished;
    call->givenUp = true;
    return Answer::Stuck;
}

QString printUnderWay()
{
    return QStringLiteral("另一份打印正在进行，请等它完成后再打印。");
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
    const Answer answered = callPrintService([module, name, answer](const ServiceWatch& watch) {
        *answer = module->queueProblem(name, watch);
    });
    const QString refusal = answered == Answer::Finished ? *answer
                            : answered == Answer::Busy   ? printUnderWay()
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
    JobOutcome outcome = JobOutcome::NotSent;
    bool done = false;
    QString error;
    QSizeF size;
};

const PrintingCalls drawing{applyPageLayout, keepsPrinterPage, renderPrintJob};

} // namespace

bool SystemPrintDevice::print(const PrintJob& job, QString* error)
{
    mayPrint_ = false;
    if (!ready(error))
        return false;
    const PrintingModule* module = printingModule(nullptr);
    auto answer = std::make_shared<ModuleAnswer>();
    // The job as the print system's thread has it (the caller's may go while it still runs).
    auto copy = std::make_shared<PrintJob>(job);
    const QString name = name_;
    const Answer answered = callPrintService([module, name, copy, answer](const ServiceWatch& watch) {
        answer->outcome = module->print(name, *copy, &answer->error, drawing, watch);
    });
    if (answered == Answer::Finished) {
        mayPrint_ = answer->outcome == JobOutcome::MayPrint;
        if (answer->outcome != JobOutcome::Printed && error)
            *error = answer->error;
        return answer->outcome == JobOutcome::Printed;
    }
    // Given up while it may have been sending: whether it printed is not known.
    mayPrint_ = answered == Answer::Stuck;
    if (error)
        *error = answered == Answer::Busy ? printUnderWay() : printServiceSilentAfterJob(name_);
    return false;
}

std::optional<QSizeF> SystemPrintDevice::printableSize(const PrintJob& job, QString* error)
{
    if (!ready(error))
        return std::nullopt;
    const PrintingModule* module = printingModule(nullptr);
    auto answer = std::make_shared<ModuleAnswer>();
    auto copy = std::make_shared<PrintJob>(job);
    const QString name = name_;
    const Answer answered = callPrintService([module, name, copy, answer](const ServiceWatch& watch) {
        answer->done = module->printableSize(name, *copy, &answer->size, &answer->error, drawing, watch);
    });
    if (answered != Answer::Finished) {
        if (error)
            *error = answered == Answer::Busy ? printUnderWay() : printServiceNotAnswering(name_);
        return std::nullopt;
    }
    if (!answer->done) {
        if (error)
            *error = answer->error;
        return std::nullopt;
    }
    return answer->size;
}

int printServiceWait()
{
    static const int wait = [] {
        bool ok = false;
        const int set = qEnvironmentVariableIntValue("WEXO_PRINT_SERVICE_WAIT_MS", &ok);
        return ok && set > 0 ? set : PrintServiceWait;
    }();
    return wait;
}

namespace {

// The system's printers in the system's order, as they are now, then the PDF printer, and the
// system's default (empty: none); with only the PDF printer when the printing module cannot be
// loaded (*problem then says why). Unset when the print system does not answer.
std::optional<Printers::Listed> systemPrintDevices(QString* problem)
{
    Printers::Listed listed;
    if (const PrintingModule* module = printingModule(problem)) {
        struct Names {
            bool answered = false;
            QStringList names;
            QString defaultName;
        };
        auto names = std::make_shared<Names>();
        if (callPrintService([module, names](const ServiceWatch& watch) {
                names->answered = module->printerNames(&names->names, &names->defaultName, watch);
            }) != Answer::Finished
            || !names->answered)
            return std::nullopt;
        listed.defaultName = names->defaultName;
        for (const QString& name : names->names)
            listed.devices.push_back(std::make_unique<SystemPrintDevice>(name));
    }
    listed.devices.push_back(std::make_unique<PdfPrintDevice>());
    if (listed.defaultName.isEmpty())
        listed.defaultName = PdfPrintDevice::defaultName();
    return listed;
}

} // namespace

void installSystemPrinters()
{
    QString problem;
    const PrintSession session;
    std::optional<Printers::Listed> listed = session.active() ? systemPrintDevices(&problem) : std::nullopt;
    if (!problem.isEmpty())
        qWarning("%s", qPrintable(problem));
    Printers::Source source = [] { return systemPrintDevices(nullptr); };
    if (!listed) {
        // The print system does not answer: the PDF printer is listed, and the system's
        // default, not known yet, is not replaced by it; a print reads the list first.
        Printers::DeviceList devices;
        devices.push_back(std::make_unique<PdfPrintDevice>());
        Printers::instance().installUnread(std::move(devices), std::move(source));
        return;
    }
    Printers::instance().install(std::move(listed->devices), listed->defaultName, std::move(source));
}

} // namespace wexo

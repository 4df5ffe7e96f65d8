#include "platform/system_printers.h"

#include "platform/failure_reason.h"
#include "platform/printing_module.h"
#include "platform/window_hold.h"

#include <QApplication>
#include <QCoreApplication>
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QShortcut>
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
#include <cstdio>
#include <optional>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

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
    std::atomic<bool> silent{false};
    std::atomic<long long> alive{0};
    std::atomic<int> stage{int(JobStage::Nothing)};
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

    // The thread's id, for the watch on what it waits for; 0 until it has begun.
    pid_t id() const { return id_.load(); }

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
        id_.store(pid_t(::syscall(SYS_gettid)));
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
            call->work(ServiceWatch{printServiceWait(), &call->givenUp, &call->silent, &call->alive, &call->stage});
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
    std::atomic<pid_t> id_{0};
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
    Stuck,      // given up (a request unanswered that could not be ended, or no sign of life for
                // long), left to finish unheeded
    Busy,       // another call is being waited for: not begun
};

// How long a call may show no sign of life at all (stuck where no request waits) before it is
// given up.
int stuckAfter()
{
    return 6 * printServiceWait();
}

// How often the waiting thread looks at what the print system's thread waits for.
constexpr int LookEveryMs = 100;

QByteArray readSmallFile(const char* path)
{
    QByteArray content;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return content;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 && content.size() < 65536;)
        content.append(buffer, qsizetype(n));
    ::close(fd);
    return content;
}

// What a thread of this process waits for, as the kernel shows it (/proc): the system call it
// is blocked in and how often it has gone to sleep.
struct ThreadWait {
    bool readable = false;      // the kernel says (else the watch goes by the module's steps)
    QByteArray call;            // the system call line; empty while it runs
    long long sleeps = -1;      // voluntary context switches
    int fd = -1;                // the socket it waits on (a read, a write, a poll of one socket, a connect)
    ino_t socket = 0;
    bool briefPoll = false;     // a poll with a timeout of its own no longer than the wait: its end is no answer
    long long pollMs = -1;      // that timeout
};

QByteArray threadFile(pid_t thread, const char* name)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/%s", int(thread), name);
    return readSmallFile(path);
}

long long voluntarySleeps(pid_t thread)
{
    const QByteArray status = threadFile(thread, "status");
    const QByteArray key = "voluntary_ctxt_switches:";
    const qsizetype at = status.indexOf("\n" + key);
    if (at < 0)
        return -1;
    const qsizetype from = at + 1 + key.size();
    return status.mid(from, status.indexOf('\n', from) - from).trimmed().toLongLong();
}

// Reads `size` bytes at `address` of this process, or fails without touching unmapped memory.
bool readOwnMemory(quint64 address, void* into, std::size_t size)
{
    iovec local{into, size};
    iovec remote{reinterpret_cast<void*>(address), size};
    return ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) == ssize_t(size);
}

ThreadWait threadWait(pid_t thread, int waitMs)
{
    ThreadWait wait;
    if (thread <= 0)
        return wait;
    const QByteArray line = threadFile(thread, "syscall").trimmed();
    if (line.isEmpty())
        return wait;
    wait.readable = true;
    wait.sleeps = voluntarySleeps(thread);
    if (line == "running")
        return wait;
    wait.call = line;
    const QList<QByteArray> fields = line.split(' ');
    bool ok = false;
    const long number = fields.value(0).toLong(&ok);
    if (!ok || number < 0 || fields.size() < 7)
        return wait;
    const auto arg = [&fields](int i) { return fields.value(i).toULongLong(nullptr, 0); };
    int fd = -1;
    bool poll = false;
    long long timeoutMs = -1;
    switch (number) {
    case SYS_read:
    case SYS_write:
    case SYS_recvfrom:
    case SYS_sendto:
    case SYS_recvmsg:
    case SYS_sendmsg:
    case SYS_connect:
        fd = int(arg(1));
        break;
#ifdef SYS_poll
    case SYS_poll:
#endif
    case SYS_ppoll: {
        pollfd first{};
        if (arg(2) != 1 || !readOwnMemory(arg(1), &first, sizeof first))
            return wait;
        fd = first.fd;
        poll = true;
#ifdef SYS_poll
        if (number == SYS_poll)
            timeoutMs = int(arg(3));
        else
#endif
        {
            timespec timeout{};
            if (arg(3) != 0 && readOwnMemory(arg(3), &timeout, sizeof timeout))
                timeoutMs = timeout.tv_sec * 1000LL + timeout.tv_nsec / 1000000;
        }
        break;
    }
    default:
        return wait;
    }
    struct stat st{};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode))
        return wait;
    // Still the same wait: the socket was read from the call that is still under way.
    if (threadFile(thread, "syscall").trimmed() != line)
        return wait;
    wait.fd = fd;
    wait.socket = st.st_ino;
    wait.briefPoll = poll && timeoutMs >= 0 && timeoutMs <= waitMs;
    wait.pollMs = timeoutMs;
    return wait;
}

// Watches one call from the thread that waits for it: a request of it left unanswered for the
// wait (the print system's thread blocked on one socket all that time, never woken by an answer)
// has its connection cut (shutdown: libcups then fails the request), and so has every request of
// the call after it. A call that still has not ended a wait after that, or that shows no sign of
// life for stuckAfter(), is given up.
class CallWatch {
public:
    CallWatch(ServiceCall& call, pid_t thread)
        : call_(call), thread_(thread), wait_(printServiceWait()),
          // Without it (for the benchmark that weighs its cost) only a call stuck for long is given up.
          readable_(qgetenv("WEXO_PRINT_SERVICE_WATCH") != "off")
    {
    }

    // Looks at the print system's thread; true when the call is to be given up.
    bool look()
    {
        const long long now = steadyMs();
        const ThreadWait wait = readable_ ? threadWait(thread_, wait_) : ThreadWait{};
        if (!wait.readable) {
            readable_ = false;
        } else if (wait.fd < 0) {
            // At work, or waiting on something else than the print system.
            if (wait.call.isEmpty() || wait.sleeps != waiting_.sleeps)
                lastProgress_ = now;
            waiting_ = Waiting{};
            waiting_.sleeps = wait.sleeps;
        } else {
            const bool woken = wait.sleeps != waiting_.sleeps;
            if (waiting_.socket != wait.socket) {
                waiting_ = Waiting{wait.socket, now, wait.sleeps};
                lastProgress_ = now;
            } else if (woken) {
                // Woken meanwhile: something came, unless it may have been the end of its own
                // short poll (libcups' second for an early answer), which is no answer.
                if (waiting_.briefPollEnds < 0 || now < waiting_.briefPollEnds) {
                    waiting_.since = now;
                    lastProgress_ = now;
                }
                waiting_.sleeps = wait.sleeps;
            }
            // A short poll begun since the last look ends by itself no sooner than its timeout
            // after that look.
            if (!wait.briefPoll)
                waiting_.briefPollEnds = -1;
            else if (woken || waiting_.briefPollEnds < 0)
                waiting_.briefPollEnds = lastLook_ + wait.pollMs;
            if (silentSince_ < 0 && now - waiting_.since >= wait_)
                silentSince_ = now;
            if (silentSince_ >= 0) {
                call_.silent = true;
                cut(wait);
            }
        }
        lastLook_ = now;
        if (silentSince_ >= 0 && now - silentSince_ >= wait_)
            return true;
        const long long alive = readable_ ? std::max(lastProgress_, call_.alive.load()) : call_.alive.load();
        return now - alive >= stuckAfter();
    }

private:
    struct Waiting {
        ino_t socket = 0;
        long long since = 0;
        long long sleeps = -1;
        long long briefPollEnds = -1;   // the earliest its short poll can end by itself
    };

    // Ends the wait on the socket: a descriptor of its own pins the socket, which must still be
    // the one the thread was seen to wait on, in the same call.
    void cut(const ThreadWait& wait)
    {
        const int fd = ::fcntl(wait.fd, F_DUPFD_CLOEXEC, 0);
        if (fd < 0)
            return;
        struct stat st{};
        if (::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == wait.socket
            && threadFile(thread_, "syscall").trimmed() == wait.call)
            ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    ServiceCall& call_;
    pid_t thread_;
    int wait_;
    bool readable_;
    Waiting waiting_;
    long long lastProgress_ = steadyMs();
    long long silentSince_ = -1;
    long long lastLook_ = steadyMs();
};

bool waitingForService = false;

// A call that takes this long says that a print is under way.
constexpr int NoticeAfterMs = 1000;

// Runs `work` on the print system's thread and waits until it ends: on the application's
// thread in an event loop that keeps the windows painting and their timers running while the
// windows there take nothing a user starts (HoldWindows; with a busy cursor, and a notice once
// it takes long), elsewhere plainly. Each request of the call answers within printServiceWait()
// or ends the call (CallWatch). One call at a time: a call asked for while another is waited for
// is not begun. *stage says how far a print got when the call was given up.
Answer callPrintService(std::function<void(const ServiceWatch& watch)> work, JobStage* stage = nullptr)
{
    if (waitingForService)
        return Answer::Busy;
    waitingForService = true;
    auto call = std::make_shared<ServiceCall>();
    call->work = std::move(work);
    call->alive = steadyMs();
    ServiceThread& thread = ServiceThread::instance();
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        QEventLoop loop;
        {
            std::lock_guard lock(call->mutex);
            call->onFinished = [&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); };
        }
        thread.post(call);
        const bool gui = qobject_cast<QApplication*>(app) != nullptr;
        std::optional<HoldWindows> hold;
        if (gui) {
            hold.emplace();
            QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        }
        CallWatch watch(*call, thread.id());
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
            if (watch.look())
                break;
            if (hold)
                hold->waited(steadyMs() - began);
            if (gui && !notice && steadyMs() - began >= NoticeAfterMs) {
                notice = printUnderWayNotice();
                notice->show();
            }
            timer.start(LookEveryMs);
            loop.exec();
        }
        notice.reset();
        if (gui)
            QGuiApplication::restoreOverrideCursor();
        hold.reset();
        std::lock_guard lock(call->mutex);
        call->onFinished = nullptr;   // the loop it would wake goes now
    } else {
        thread.post(call);
        CallWatch watch(*call, thread.id());
        std::unique_lock lock(call->mutex);
        while (!call->finished) {
            call->finishedSignal.wait_for(lock, std::chrono::milliseconds(LookEveryMs));
            if (call->finished)
                break;
            lock.unlock();
            const bool givenUp = watch.look();
            lock.lock();
            if (givenUp)
                break;
        }
    }
    waitingForService = false;
    std::lock_guard lock(call->mutex);
    if (call->finished)
        return Answer::Finished;
    call->givenUp = true;
    if (stage)
        *stage = JobStage(call->stage.load());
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
    JobStage stage = JobStage::Nothing;
    const Answer answered = callPrintService(
        [module, name, copy, answer](const ServiceWatch& watch) {
            answer->outcome = module->print(name, *copy, &answer->error, drawing, watch);
        },
        &stage);
    if (answered == Answer::Finished) {
        mayPrint_ = answer->outcome == JobOutcome::MayPrint;
        if (answer->outcome != JobOutcome::Printed && error)
            *error = answer->error;
        return answer->outcome == JobOutcome::Printed;
    }
    // Given up: whether it printed is not known once its document had begun to go; before
    // that nothing of it can print (a job without a document never does).
    mayPrint_ = answered == Answer::Stuck && stage >= JobStage::DocumentBegun;
    if (error)
        *error = answered == Answer::Busy ? printUnderWay()
                 : mayPrint_              ? printServiceSilentAfterJob(name_)
                                          : printServiceNotAnswering(name_);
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

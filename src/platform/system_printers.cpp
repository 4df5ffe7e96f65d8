#include "platform/system_printers.h"

#include "platform/failure_reason.h"
#include "platform/print_session.h"
#include "platform/printing_module.h"
#include "platform/window_hold.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <thread>

#include <dlfcn.h>
#include <csignal>
#include <pthread.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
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
        static ServiceThread* const thread = started_ = new ServiceThread;
        return *thread;
    }
    // The thread when it has been started, else null.
    static const ServiceThread* started() { return started_.load(); }

    // The thread's id, for the watch on what it waits for: known before any call is posted.
    pid_t id() const { return id_; }

    // Whether a call is under way on the thread (one given up included).
    bool busy() const { return busy_.load(); }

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
        std::promise<pid_t> started;
        std::future<pid_t> id = started.get_future();
        std::thread([this, started = std::move(started)]() mutable {
            started.set_value(pid_t(::syscall(SYS_gettid)));
            run();
        }).detach();
        id_ = id.get();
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
                busy_ = true;
            }
            {
                std::lock_guard lock(call->mutex);
                if (call->givenUp) {
                    busy_ = false;
                    continue;   // its caller stopped waiting before it began: dropped
                }
            }
            call->alive = steadyMs();
            call->work(ServiceWatch{printServiceWait(), &call->givenUp, &call->silent, &call->alive, &call->stage});
            call->work = nullptr;
            std::lock_guard lock(call->mutex);
            call->finished = true;
            busy_ = false;
            if (call->onFinished)
                call->onFinished();
            call->finishedSignal.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::shared_ptr<ServiceCall>> calls_;
    pid_t id_ = 0;
    std::atomic<bool> busy_{false};
    static inline std::atomic<ServiceThread*> started_{nullptr};
};

// A process that ends while a call it gave up is still under way on the print system's thread
// ends there, with its exit status, before the destruction of its statics (Qt's print support,
// libcups' own state) that the call may still use when the print system answers at last.
void endBeforeStaticsWhileACallIsUnderWay()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ::on_exit(
            [](int status, void*) {
                if (printServiceCallUnderWay()) {
                    std::fflush(nullptr);
                    ::_exit(status);
                }
            },
            nullptr);
    });
}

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

// One socket a thread of this process waits on, and what for (poll's events).
struct SocketWait {
    int fd = -1;
    ino_t socket = 0;
    short events = 0;
};

// What a thread of this process waits for, as the kernel shows it (/proc): the system call it
// is blocked in, the sockets it waits on in it and how often it has gone to sleep.
struct ThreadWait {
    bool readable = false;              // the kernel says (else the watch goes by the module's steps)
    QByteArray call;                    // the system call line; empty while it runs
    long long sleeps = -1;              // voluntary context switches
    std::vector<SocketWait> sockets;    // empty: not waiting on sockets only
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

// The most descriptors of one poll the watch follows (libcups polls one, or one an address
// while it connects).
constexpr std::size_t MostPolled = 8;

ThreadWait threadWait(pid_t thread)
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
    std::vector<SocketWait> sockets;
    switch (number) {
    case SYS_read:
    case SYS_recvfrom:
    case SYS_recvmsg:
        sockets.push_back({int(arg(1)), 0, POLLIN});
        break;
    case SYS_write:
    case SYS_sendto:
    case SYS_sendmsg:
    case SYS_connect:
        sockets.push_back({int(arg(1)), 0, POLLOUT});
        break;
#ifdef SYS_poll
    case SYS_poll:
#endif
    case SYS_ppoll: {
        const quint64 count = arg(2);
        pollfd polled[MostPolled];
        if (count == 0 || count > MostPolled || !readOwnMemory(arg(1), polled, count * sizeof(pollfd)))
            return wait;
        for (quint64 i = 0; i < count; ++i)
            if (polled[i].fd >= 0)
                sockets.push_back({polled[i].fd, 0, short(polled[i].events & (POLLIN | POLLPRI | POLLOUT))});
        break;
    }
    default:
        return wait;
    }
    for (SocketWait& s : sockets) {
        struct stat st{};
        if (s.fd < 0 || ::fstat(s.fd, &st) != 0 || !S_ISSOCK(st.st_mode))
            return wait;
        s.socket = st.st_ino;
    }
    // Still the same wait: the sockets were read from the call that is still under way.
    if (sockets.empty() || threadFile(thread, "syscall").trimmed() != line)
        return wait;
    wait.sockets = std::move(sockets);
    return wait;
}

// A descriptor of this thread's own for the socket a thread was seen to wait on, when that
// descriptor still is that socket and the thread still waits in the same call; else -1.
int pinSocket(pid_t thread, const QByteArray& call, const SocketWait& wait)
{
    const int fd = ::fcntl(wait.fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == wait.socket
        && threadFile(thread, "syscall").trimmed() == call)
        return fd;
    ::close(fd);
    return -1;
}

// Tells what came on the sockets the print system's thread waits on, whatever socket it is (a
// local one, as the scheduler's usually is, keeps no count of what it received). A thread of
// its own waits on them all the time they are watched, on descriptors of its own, for what the
// print system's thread waits for: the kernel wakes every waiter of a socket when something
// comes on it, so the watcher is woken by each answer, and either finds it (the socket is
// ready) or finds it taken already by the print system's thread and sleeps again. Both are
// counted, the second as a sleep of the watcher's beyond those it takes itself (which the
// kernel counts for it: /proc), so that an answer taken at once is counted too, however busy
// the machine. An answer the socket has not received never counts (the end of a wait of
// libcups' own, such as its second for an early answer, is none).
class SocketWatcher {
public:
    static SocketWatcher& instance()
    {
        static SocketWatcher* const watcher = new SocketWatcher;
        return *watcher;
    }

    // Watches these sockets from now on (none: no longer watches); their descriptors are the
    // watcher's from now on.
    void watch(std::vector<pollfd> sockets)
    {
        {
            std::lock_guard lock(mutex_);
            if (next_)
                for (const pollfd& p : *next_)
                    ::close(p.fd);
            next_ = std::move(sockets);
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    }

    // How often something came on the sockets watched so far: each time the watcher found a
    // socket ready, or slept more often than it put itself to sleep. Called by the waiting
    // thread only.
    long long arrivals()
    {
        const long long accounted = accounted_.load();
        const long long slept = voluntarySleeps(id_);
        if (slept >= 0 && accounted == accounted_.load()) {
            const long long extra = slept - accounted;
            if (lastExtra_ != Unknown && extra > lastExtra_)
                ++woken_;
            lastExtra_ = extra;
        }
        return ready_.load() + woken_;
    }

private:
    static constexpr long long Unknown = std::numeric_limits<long long>::min();

    SocketWatcher() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
        std::promise<pid_t> started;
        std::future<pid_t> id = started.get_future();
        std::thread([this, started = std::move(started)]() mutable {
            // Signals go to the program's other threads.
            sigset_t all;
            sigfillset(&all);
            pthread_sigmask(SIG_BLOCK, &all, nullptr);
            started.set_value(pid_t(::syscall(SYS_gettid)));
            run();
        }).detach();
        id_ = id.get();
    }

    [[noreturn]] void run()
    {
        std::vector<pollfd> watched;
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (next_) {
                    for (const pollfd& p : watched)
                        ::close(p.fd);
                    watched = std::move(*next_);
                    next_.reset();
                }
            }
            std::vector<pollfd> polled = watched;
            polled.push_back({wake_, POLLIN, 0});
            // What is there already is taken without sleeping; else the watcher sleeps once
            // of its own (counted before, taken back when it did not sleep after all), and each
            // further sleep is a wake by something that came and was taken meanwhile.
            int ready = ::poll(polled.data(), polled.size(), 0);
            if (ready == 0) {
                const long long before = ownSleeps();
                ++accounted_;
                ready = ::poll(polled.data(), polled.size(), -1);
                if (ownSleeps() == before)
                    --accounted_;
            }
            if (polled.back().revents) {
                std::uint64_t ignored = 0;
                [[maybe_unused]] const ssize_t read = ::read(wake_, &ignored, sizeof ignored);
            }
            bool came = false;
            for (std::size_t i = 0; ready > 0 && i < watched.size(); ++i)
                came = came || polled[i].revents != 0;
            if (came) {
                ++ready_;
                // What came stays there until the print system's thread takes it: a moment
                // before it is looked for again.
                ++accounted_;
                ::usleep(2000);
            }
        }
    }

    static long long ownSleeps()
    {
        rusage usage{};
        return ::getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_nvcsw : 0;
    }

    std::mutex mutex_;
    std::optional<std::vector<pollfd>> next_;
    const int wake_;
    pid_t id_ = 0;
    std::atomic<long long> ready_{0};
    std::atomic<long long> accounted_{0};   // the watcher's sleeps of its own making
    // Kept by the waiting thread.
    long long woken_ = 0;
    long long lastExtra_ = Unknown;
};

// Watches one call from the thread that waits for it: a request of it left unanswered for the
// wait (the print system's thread blocked on the same sockets all that time, nothing come on
// them) has its connection cut (shutdown: libcups then fails the request), and so has every
// request of the call after it. A call that still has not ended a wait after that, or that
// shows no sign of life for stuckAfter(), is given up.
class CallWatch {
public:
    CallWatch(ServiceCall& call, pid_t thread)
        : call_(call), thread_(thread), wait_(printServiceWait()),
          // Without it (for the benchmark that weighs its cost, and for the tests of a system
          // that does not show the thread) only a call stuck for long is given up.
          readable_(qgetenv("WEXO_PRINT_SERVICE_WATCH") != "off")
    {
    }
    ~CallWatch() { stopWatching(); }
    CallWatch(const CallWatch&) = delete;
    CallWatch& operator=(const CallWatch&) = delete;

    // Looks at the print system's thread; true when the call is to be given up.
    bool look()
    {
        const long long now = steadyMs();
        const ThreadWait wait = readable_ ? threadWait(thread_) : ThreadWait{};
        if (!wait.readable) {
            readable_ = false;
            stopWatching();
        } else if (wait.sockets.empty()) {
            // At work, or waiting on something else than the print system.
            if (wait.call.isEmpty() || wait.sleeps != sleeps_)
                lastProgress_ = now;
            waiting_ = Waiting{};
            stopWatching();
        } else {
            const long long arrivals = SocketWatcher::instance().arrivals();
            std::vector<ino_t> sockets;
            std::vector<short> events;
            for (const SocketWait& s : wait.sockets) {
                sockets.push_back(s.socket);
                events.push_back(s.events);
            }
            if (waiting_.sockets != sockets) {
                // A new wait: its request is answered once something comes on its sockets.
                waiting_ = Waiting{sockets, events, now};
                lastProgress_ = now;
                watch(wait);
            } else if (arrivals != arrivalsSeen_) {
                waiting_.since = now;
                lastProgress_ = now;
            }
            if (waiting_.events != events || !watching_) {
                waiting_.events = events;
                watch(wait);
            }
            arrivalsSeen_ = arrivals;
            if (silentSince_ < 0 && now - waiting_.since >= wait_)
                silentSince_ = now;
            if (silentSince_ >= 0) {
                call_.silent = true;
                cut(wait);
            }
        }
        sleeps_ = wait.sleeps;
        if (silentSince_ >= 0 && now - silentSince_ >= wait_)
            return true;
        const long long alive = readable_ ? std::max(lastProgress_, call_.alive.load()) : call_.alive.load();
        return now - alive >= stuckAfter();
    }

private:
    struct Waiting {
        std::vector<ino_t> sockets;
        std::vector<short> events;
        long long since = 0;
    };

    // Has the socket watcher watch the sockets of this wait from now on.
    void watch(const ThreadWait& wait)
    {
        std::vector<pollfd> pinned;
        for (const SocketWait& s : wait.sockets) {
            const int fd = pinSocket(thread_, wait.call, s);
            if (fd < 0) {
                for (const pollfd& p : pinned)
                    ::close(p.fd);
                stopWatching();
                return;
            }
            pinned.push_back({fd, s.events, 0});
        }
        SocketWatcher::instance().watch(std::move(pinned));
        watching_ = true;
    }
    void stopWatching()
    {
        if (!watching_)
            return;
        SocketWatcher::instance().watch({});
        watching_ = false;
    }

    // Ends the wait on the sockets: a descriptor of its own pins each one, which must still be
    // the one the thread was seen to wait on, in the same call.
    void cut(const ThreadWait& wait)
    {
        for (const SocketWait& s : wait.sockets) {
            const int fd = pinSocket(thread_, wait.call, s);
            if (fd < 0)
                continue;
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
        }
    }

    ServiceCall& call_;
    pid_t thread_;
    int wait_;
    bool readable_;
    bool watching_ = false;
    Waiting waiting_;
    long long sleeps_ = -1;
    long long arrivalsSeen_ = 0;
    long long lastProgress_ = steadyMs();
    long long silentSince_ = -1;
};

bool waitingForService = false;

// A call that takes this long says that a print is under way.
constexpr int NoticeAfterMs = 1000;

// Runs `work` on the print system's thread and waits until it ends: on the application's
// thread in an event loop that keeps the windows painting and their timers running while the
// windows there take nothing a user starts (HoldWindows, through the whole of a print; a notice
// once it takes long), elsewhere plainly. Each request of the call answers within printServiceWait()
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
        if (gui)
            hold.emplace();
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
            if (gui && !notice && steadyMs() - began >= NoticeAfterMs) {
                notice = printUnderWayNotice();
                notice->show();
            }
            timer.start(LookEveryMs);
            loop.exec();
        }
        notice.reset();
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
    endBeforeStaticsWhileACallIsUnderWay();
    // The stage the print had reached: it goes no further.
    const int reached = call->stage.fetch_or(JobGivenUp) & ~JobGivenUp;
    if (stage)
        *stage = JobStage(reached);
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
    // Given up: whether it printed is not known once its document's end had begun to go;
    // before that nothing of it can print (a job without a whole document never does).
    mayPrint_ = answered == Answer::Stuck && stage >= JobStage::DocumentEnding;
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

bool printServiceCallUnderWay()
{
    const ServiceThread* thread = ServiceThread::started();
    return thread && thread->busy();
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

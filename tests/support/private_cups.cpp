/*
 * Runs a throwaway CUPS scheduler in a temporary folder and drives it through the CUPS command
 * line tools. start() writes the configuration, points CUPS_SERVER at the private socket, launches
 * cupsd and adds the first queue; the queue and job methods then go through client(), which runs
 * one tool and turns a failure into an error text. An optional proxy process sits in front of the
 * scheduler, taking one-line commands on its input and reporting on its output, which listen()
 * turns into the two flags that tests poll. Progress is judged from lpstat and from the
 * scheduler's error log.
 */
#include "support/private_cups.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace wexo::test {

namespace {

// A socket path must stay under about 100 bytes; a long temporary folder falls back to /tmp.
QString folderTemplate()
{
    // The 16 leaves room for the socket names added later, the longest being "/proxy.sock" with 11
    // characters. This name has 17, so a temporary path of 66 characters is still used (66 + 17 +
    // 16 = 99) and one of 67 goes to /tmp.
    const QString name = QStringLiteral("/wexo-cups-XXXXXX");
    return QDir::tempPath().size() + name.size() + 16 < 100 ? QDir::tempPath() + name : QStringLiteral("/tmp") + name;
}

// A TCP port on the loopback interface that nothing listens on right now.
int freePort()
{
    // Binding to port 0 lets the kernel choose, and getsockname() tells which port it chose. The
    // socket is closed again so that cupsd can bind the port itself. A failure at any step gives
    // 0, which start() reports as no free port.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

QString findProgram(const QString& name)
{
    // cupsd and lpadmin usually live in the sbin folders, which an ordinary user's PATH may leave
    // out, hence the second search. Empty when neither search finds the program.
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return path;
}

// A queue's printer: a PostScript printer as CUPS's own generic PostScript driver describes
// one (with a 12 pt unprintable border), which also takes custom paper sizes as cheque
// printers do; %1 stands for the border, %2/%3 for the right and top edges of the printable
// area on Letter, %4/%5 on A4.
// (CUPS's generic driver itself lists only standard sizes, so a cheque could not be printed
// on its own paper there at all.) Written as CUPS's PPD compiler writes such a driver.
const char* const PrinterTemplate = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "wexops.ppd"
*Product: "(PostScript Printer with custom paper)"
*Manufacturer: "Generic"
*ModelName: "Generic PostScript Printer with custom paper"
*ShortNickName: "Generic PostScript Printer with custom paper"
*NickName: "Generic PostScript Printer with custom paper, 1.0"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea Letter/US Letter: "%1 %1 %2 %3"
*ImageableArea A4/A4: "%1 %1 %4 %5"
*DefaultPaperDimension: A4
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension A4/A4: "595 842"
*MaxMediaWidth: "1080"
*MaxMediaHeight: "86400"
*HWMargins: %1 %1 %1 %1
*CustomPageSize True: "pop pop pop <</PageSize[5 -2 roll]/ImagingBBox null>>setpagedevice"
*ParamCustomPageSize Width: 1 points 36 1080
*ParamCustomPageSize Height: 2 points 36 86400
*ParamCustomPageSize WidthOffset: 3 points 0 0
*ParamCustomPageSize HeightOffset: 4 points 0 0
*ParamCustomPageSize Orientation: 5 int 0 0
*DefaultFont: Courier
*Font Courier: Standard "(1.05)" Standard ROM
)PPD";

QString printerDescription(int border)
{
    // Each arg() fills every occurrence of the lowest marker left, so the order of the calls
    // matters. A border of 12 gives the printable area 12 12 600 780 on Letter and 12 12 583 830
    // on A4.
    return QString::fromLatin1(PrinterTemplate).arg(border).arg(612 - border).arg(792 - border).arg(595 - border).arg(842 - border);
}

bool writeText(const QString& path, const QString& text)
{
    QFile f(path);
    // write() may only fill QFile's buffer; the flush makes a full disk show up here as a failure
    // instead of as a truncated configuration file later.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) == text.toUtf8().size()
           && f.flush();
}

} // namespace

// folder_ is built from dir_, so dir_ must stay declared before it in the class. Whether the
// folder could be made at all is checked in start().
PrivateCups::PrivateCups() : dir_(folderTemplate()), folder_(dir_.path()) {}

PrivateCups::~PrivateCups()
{
    // Both processes must be gone before the members are destroyed: dir_ then deletes the folder
    // that holds their sockets, logs and spool files.
    if (proxy_) {
        proxy_->kill();
        proxy_->waitForFinished(5000);
    }
    QString ignored;
    stop(&ignored);
}

bool PrivateCups::pause(QString* error)
{
    // The state is tested before the signal is sent because processId() is 0 when nothing runs,
    // and kill() with 0 would stop the test's own process group.
    if (!cupsd_ || cupsd_->state() == QProcess::NotRunning || ::kill(pid_t(cupsd_->processId()), SIGSTOP) != 0) {
        *error = QStringLiteral("cupsd is not running");
        return false;
    }
    return true;
}

bool PrivateCups::resume(QString* error)
{
    if (!cupsd_ || cupsd_->state() == QProcess::NotRunning || ::kill(pid_t(cupsd_->processId()), SIGCONT) != 0) {
        *error = QStringLiteral("cupsd is not running");
        return false;
    }
    return true;
}

bool PrivateCups::stop(QString* error)
{
    // A scheduler that never started or has already ended counts as stopped, so a second stop()
    // and the destructor are harmless.
    if (!cupsd_ || cupsd_->state() == QProcess::NotRunning)
        return true;
    // A paused scheduler takes the signal to end only once it runs again.
    ::kill(pid_t(cupsd_->processId()), SIGCONT);
    // A polite end comes first, so that cupsd can save its queues and jobs for a restart; after 10
    // seconds it is killed, with 5 more to disappear.
    cupsd_->terminate();
    if (!cupsd_->waitForFinished(10000)) {
        cupsd_->kill();
        cupsd_->waitForFinished(5000);
    }
    if (cupsd_->state() != QProcess::NotRunning) {
        *error = QStringLiteral("cupsd did not stop");
        return false;
    }
    return true;
}

bool PrivateCups::restart(QString* error)
{
    // launch() reuses the configuration files, the port, the socket path and the user chosen by
    // start(), so CUPS_SERVER stays right and a running proxy still reaches the new scheduler.
    return stop(error) && launch(error);
}

QString PrivateCups::outputFile(const QString& queue) const
{
    // The first queue writes to out/job.ps whatever its name; another one called "cheque" writes
    // to out/cheque.ps.
    return queue.isEmpty() || queue == queue_ ? folder_ + QStringLiteral("/out/job.ps")
                                              : folder_ + QStringLiteral("/out/%1.ps").arg(queue);
}

bool PrivateCups::addQueue(const QString& queue, int border, QString* error)
{
    const QString ppd = folder_ + QStringLiteral("/conf/%1.ppd").arg(queue);
    if (!writeText(ppd, printerDescription(border))) {
        *error = QStringLiteral("cannot write %1").arg(ppd);
        return false;
    }
    // After -p, -E enables the queue and lets it accept jobs. The file: address works because
    // start() writes FileDevice Yes into the configuration.
    return client(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                   QStringLiteral("file://") + outputFile(queue), QStringLiteral("-P"), ppd},
                  nullptr, error);
}

bool PrivateCups::removeQueue(const QString& queue, QString* error)
{
    return client(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue}, nullptr, error);
}

bool PrivateCups::setQueue(const QString& command, const QString& queue, QString* error)
{
    return client(command, {queue}, nullptr, error);
}

bool PrivateCups::cancelJobs(const QString& queue, QString* error)
{
    return client(QStringLiteral("cancel"), {QStringLiteral("-a"), queue}, nullptr, error);
}

bool PrivateCups::countJobs(int* jobs, QString* error) const
{
    QString listed;
    // lpstat prints one line per job, and without a queue name it lists those of all queues, so
    // counting the lines counts the jobs. On failure *jobs is left as it was.
    if (!client(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")}, &listed,
                error))
        return false;
    *jobs = int(listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
    return true;
}

QString PrivateCups::logTail() const
{
    QString text;
    for (const QString& name : {QStringLiteral("log/error_log"), QStringLiteral("log/cupsd.out")}) {
        QFile f(folder_ + QLatin1Char('/') + name);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Without the lines every status query leaves.
        QStringList lines;
        // Filtering comes before the cut below; otherwise the polling done while waiting could
        // push the useful lines out of the tail.
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            if (!line.contains(QLatin1String("Limiting Get-Jobs")))
                lines << line;
        // Keeps the last 40 entries: with 100 the tail starts at index 60, with 30 the start is
        // held at 0.
        text += QStringLiteral("--- %1:\n%2\n").arg(name, lines.mid(qMax(0, int(lines.size()) - 40)).join(QLatin1Char('\n')));
    }
    return text;
}

int PrivateCups::printedJobs() const
{
    QFile log(folder_ + QStringLiteral("/log/error_log"));
    // The bracket ends the job's tag in a line such as "[Job 7] Job completed.". A log that cannot
    // be opened gives -1, which keeps it apart from a log without printed jobs.
    return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("] Job completed.")) : -1;
}

bool PrivateCups::startProxy(QString* error)
{
    // Call this after start(), which would otherwise point CUPS_SERVER back at the scheduler's own
    // socket.
    const QString script = QStringLiteral(WEXO_TEST_SUPPORT_DIR "/ipp_proxy.py");
    const QString socket = folder_ + QStringLiteral("/proxy.sock");
    proxy_ = std::make_unique<QProcess>();
    proxy_->setProcessChannelMode(QProcess::SeparateChannels);
    // The proxy is sent SIGTERM when its parent dies. Linux takes the parent to be the thread that
    // started it, so that thread must live as long as the proxy is needed.
    proxy_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    proxy_->start(QStringLiteral("/usr/bin/python3"), {script, socket, folder_ + QStringLiteral("/cups.sock")});
    // The proxy says "ready" on its output, which is kept apart from its errors so that these
    // cannot be mistaken for an answer. CUPS_SERVER changes only after that, so a failed start
    // leaves the clients with the address they had.
    if (!proxy_->waitForStarted(10000) || !proxy_->waitForReadyRead(10000)
        || proxy_->readLine().trimmed() != QByteArrayLiteral("ready")) {
        *error = QStringLiteral("the proxy did not start: %1 %2").arg(proxy_->errorString(),
                                                                      QString::fromLocal8Bit(proxy_->readAllStandardError()));
        return false;
    }
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    return true;
}

void PrivateCups::tell(const QString& command)
{
    // Does nothing without a proxy. The wait pushes the line out at once; otherwise QProcess would
    // hold it until the event loop next ran.
    if (proxy_) {
        proxy_->write((command + QLatin1Char('\n')).toUtf8());
        proxy_->waitForBytesWritten(5000);
    }
}

void PrivateCups::answerLate(double seconds)
{
    tell(QStringLiteral("delay %1").arg(seconds));
}

void PrivateCups::stopAt(const QString& request, int nth)
{
    // What the proxy said before this does not answer it.
    listen();
    stopped_ = false;
    // stopAt("Create-Job", 2) sends "stop-at Create-Job 2". The flag is cleared before sending, so
    // a "held" line that comes back belongs to this command.
    tell(request.isEmpty() ? QStringLiteral("hold") : QStringLiteral("stop-at %1 %2").arg(request).arg(nth));
    // A plain hold counts as stopped from the moment it is sent; for a named request the flag
    // waits for the proxy's "held" line.
    stopped_ = request.isEmpty();
}

void PrivateCups::stopInside(const QString& request)
{
    listen();
    stopped_ = false;
    tell(QStringLiteral("stop-inside %1").arg(request));
}

void PrivateCups::errorAt(const QString& request)
{
    listen();
    // Refusals have a flag of their own, which release() leaves alone: it stays set until the next
    // errorAt().
    refused_ = false;
    tell(QStringLiteral("error-at %1").arg(request));
}

void PrivateCups::release()
{
    tell(QStringLiteral("release"));
    // Reads the "held" lines that have already arrived before the flag is cleared; left unread,
    // they would set it again at the next stopped().
    listen();
    stopped_ = false;
}

void PrivateCups::listen()
{
    // Takes complete lines only and never waits. QProcess collects output while the event loop
    // runs or inside its waiting calls, so a test that polls stopped() or refused() must let
    // events run in between. Other lines are dropped.
    while (proxy_ && proxy_->canReadLine()) {
        const QByteArray line = proxy_->readLine();
        if (line.startsWith("held "))
            stopped_ = true;
        else if (line.startsWith("refused "))
            refused_ = true;
    }
}

bool PrivateCups::stopped()
{
    listen();
    return stopped_;
}

bool PrivateCups::refused()
{
    listen();
    return refused_;
}

bool PrivateCups::client(const QString& program, const QStringList& args, QString* output, QString* error) const
{
    const QString path = findProgram(program);
    if (path.isEmpty()) {
        *error = QStringLiteral("%1 is not installed (scripts/setup.sh installs the CUPS packages)").arg(program);
        return false;
    }
    QProcess p;
    // Straight to the scheduler, past any proxy the program talks to.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), folder_ + QStringLiteral("/cups.sock"));
    p.setProcessEnvironment(environment);
    p.start(path, args);
    // False both when the program could not start and when it ran past 30 seconds, which may
    // happen while the scheduler is paused. In those cases the message uses errorString(), as
    // there is no exit code to report.
    const bool finished = p.waitForFinished(30000);
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("%1 %2 failed (%3): %4\n%5")
                     .arg(program, args.join(QLatin1Char(' ')),
                          finished ? QStringLiteral("exit code %1").arg(p.exitCode()) : p.errorString(),
                          QString::fromLocal8Bit(p.readAllStandardError()), logTail());
        // Ends a program that overran its time before the QProcess goes out of scope; *output is
        // not touched on this path.
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAllStandardOutput());
    return true;
}

bool PrivateCups::start(const QString& queue, QString* error)
{
    // Set first because outputFile() and waitForCompletedJobs() fall back on this name.
    queue_ = queue;
    if (!dir_.isValid()) {
        *error = QStringLiteral("cannot make a temporary folder: %1").arg(dir_.errorString());
        return false;
    }
    const QString cupsd = findProgram(QStringLiteral("cupsd"));
    if (cupsd.isEmpty()) {
        *error = QStringLiteral("cupsd is not installed (scripts/setup.sh installs the CUPS packages)");
        return false;
    }
    // The folders must exist before the configuration is written and before launch() sends cupsd's
    // output to log/; "conf/ppd" creates conf on the way.
    for (const char* sub : {"spool", "cache", "state", "log", "out", "ssl", "conf/ppd"})
        QDir(folder_).mkpath(QString::fromLatin1(sub));
    const int port = freePort();
    if (port == 0) {
        *error = QStringLiteral("no free port on 127.0.0.1");
        return false;
    }
    const QString socket = folder_ + QStringLiteral("/cups.sock");
    const bool root = ::geteuid() == 0;
    // Without authentication, client() can run lpadmin with no password prompt. With abort-job a
    // job that fails is given up, so it does not stop the queue for the jobs after it.
    const QString cupsdConf = QStringLiteral(
        "Listen 127.0.0.1:%1\n"
        "Listen %2\n"
        "LogLevel info\n"
        "Browsing Off\n"
        "WebInterface No\n"
        "DefaultAuthType None\n"
        "ErrorPolicy abort-job\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n").arg(port).arg(socket);
    // cupsd refuses file: printers unless FileDevice is on, and the queues here depend on them.
    // What the scheduler writes goes below the private folder, while its filters and data come
    // from the installed CUPS.
    QString filesConf = QStringLiteral(
        "FileDevice Yes\n"
        "ServerRoot %1/conf\n"
        "RequestRoot %1/spool\n"
        "CacheDir %1/cache\n"
        "StateDir %1/state\n"
        "TempDir %1/spool\n"
        "ServerKeychain %1/ssl\n"
        "Printcap %1/printcap\n"
        "ServerBin /usr/lib/cups\n"
        "DataDir /usr/share/cups\n"
        "ErrorLog %1/log/error_log\n"
        "AccessLog %1/log/access_log\n"
        "PageLog %1/log/page_log\n").arg(folder_);
    // Unless the test runs as root, the scheduler keeps the caller's own user and launch() changes
    // no ids.
    uid_ = ::getuid();
    gid_ = ::getgid();
    if (root) {
        // Nothing of the scheduler acts as root: it and its filters run as nobody/nogroup,
        // and everything it writes lives in this folder, handed to nobody.
        const passwd* nobody = ::getpwnam("nobody");
        const group* nogroup = ::getgrnam("nogroup");
        if (!nobody || !nogroup) {
            *error = QStringLiteral("running as root needs the user nobody and the group nogroup");
            return false;
        }
        uid_ = nobody->pw_uid;
        gid_ = nogroup->gr_gid;
        filesConf += QStringLiteral("User nobody\nGroup nogroup\n");
    }
    // These files must be written before ownership is handed over below, so that the walk through
    // the folder includes them.
    if (!writeText(folder_ + QStringLiteral("/conf/cupsd.conf"), cupsdConf)
        || !writeText(folder_ + QStringLiteral("/conf/cups-files.conf"), filesConf)
        || !writeText(folder_ + QStringLiteral("/conf/wexops.ppd"), printerDescription(12))) {
        *error = QStringLiteral("cannot write the scheduler's configuration in %1").arg(folder_);
        return false;
    }
    if (root) {
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                           | QFileDevice::ExeOther);
        bool owned = ::chown(QFile::encodeName(folder_).constData(), uid_, gid_) == 0;
        QDirIterator it(folder_, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        // chown() stands before "&& owned" so that it runs for every entry, even after one has
        // failed; the other way round, the first failure would skip the rest.
        while (it.hasNext())
            owned = ::chown(QFile::encodeName(it.next()).constData(), uid_, gid_) == 0 && owned;
        if (!owned) {
            *error = QStringLiteral("cannot hand %1 to nobody").arg(folder_);
            return false;
        }
    }

    // Every CUPS client from here on, Qt's included, talks to this scheduler only; a printer
    // named in the environment would override the default chosen below.
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    // launch() returns only once the scheduler answers, which the lpadmin calls below need. The
    // queue has to exist before -d can make it the default.
    if (!launch(error))
        return false;
    return client(QStringLiteral("lpadmin"),
                  {QStringLiteral("-p"), queue_, QStringLiteral("-E"), QStringLiteral("-v"),
                   QStringLiteral("file://") + outputFile(), QStringLiteral("-P"),
                   folder_ + QStringLiteral("/conf/wexops.ppd")},
                  nullptr, error)
           && client(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue_}, nullptr, error);
}

bool PrivateCups::launch(QString* error)
{
    const QString cupsd = findProgram(QStringLiteral("cupsd"));
    const QString socket = folder_ + QStringLiteral("/cups.sock");
    const bool root = ::geteuid() == 0;
    const uid_t uid = uid_;
    const gid_t gid = gid_;
    // Replaces the QProcess of an earlier run, whose destructor would kill a scheduler still
    // running; restart() therefore stops it first.
    cupsd_ = std::make_unique<QProcess>();
    // Both streams append to one file, so the output from before a restart stays available to
    // logTail().
    cupsd_->setStandardOutputFile(folder_ + QStringLiteral("/log/cupsd.out"), QIODevice::Append);
    cupsd_->setStandardErrorFile(folder_ + QStringLiteral("/log/cupsd.out"), QIODevice::Append);
    const pid_t parent = ::getpid();
    // Runs in the child between fork and exec. Groups are dropped before the user, because after
    // setuid() the process may no longer change them. The death signal is set after that, since
    // Linux clears it when the effective ids change. The parent check covers a test that died
    // before the signal was set, which would then never be sent.
    cupsd_->setChildProcessModifier([root, uid, gid, parent] {
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(126);
        // The scheduler ends with the test process even when the test dies without cleaning up.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(0);
    });
    // With -f cupsd stays in the foreground, so the process QProcess watches, signals and waits
    // for is the scheduler itself and not a parent that exits at once.
    cupsd_->start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), folder_ + QStringLiteral("/conf/cupsd.conf"),
                          QStringLiteral("-s"), folder_ + QStringLiteral("/conf/cups-files.conf")});
    if (!cupsd_->waitForStarted(10000)) {
        *error = QStringLiteral("cupsd did not start: %1").arg(cupsd_->errorString());
        return false;
    }

    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QString status, ignored;
        // The socket file alone proves nothing, as one may be left from an earlier run, so lpstat
        // must also get an answer. Errors are ignored here because a scheduler still starting up
        // is expected to give some.
        if (QFile::exists(socket) && client(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &status, &ignored)
            && status.trimmed() == QStringLiteral("scheduler is running"))
            break;
        // An early exit, for instance over a bad configuration or after a failed change of user,
        // ends the wait at once instead of after 30 seconds.
        if (cupsd_->state() == QProcess::NotRunning || clock.elapsed() > 30000) {
            *error = QStringLiteral("cupsd did not come up (exit code %1)\n%2").arg(cupsd_->exitCode()).arg(logTail());
            return false;
        }
        QThread::msleep(100);
    }
    return true;
}

bool PrivateCups::waitForCompletedJobs(int jobs, int timeoutMs, QString* error, const QString& queueName)
{
    const QString queue = queueName.isEmpty() ? queue_ : queueName;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QString pending, completed;
        // The long listing (-l) of waiting jobs includes the reasons for their state, which the
        // check for a failed filter searches.
        if (!client(QStringLiteral("lpstat"), {QStringLiteral("-l"), QStringLiteral("-o"), queue}, &pending, error)
            || !client(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue},
                       &completed, error))
            return false;
        // An empty waiting list is not enough, since it is also empty before the program has
        // submitted anything. `jobs` is a running total for the queue, not the number since the
        // last call: after two finished jobs, pass 3 to wait for the next.
        if (pending.trimmed().isEmpty() && completed.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() >= jobs)
            break;
        // A failed filter leaves the job waiting to be retried: say so now rather than at the timeout.
        const bool failed = pending.contains(QLatin1String("job-completed-with-errors"));
        if (failed || clock.elapsed() > timeoutMs) {
            *error = QStringLiteral("%1; jobs waiting:\n%2\n%3")
                         .arg(failed ? QStringLiteral("the queue could not print a job")
                                     : QStringLiteral("the queue did not finish its jobs within %1 s").arg(timeoutMs / 1000),
                              pending, logTail());
            return false;
        }
        QThread::msleep(100);
    }
    // Aborted or cancelled jobs are "completed" too: the log says which really printed.
    QFile log(folder_ + QStringLiteral("/log/error_log"));
    // With three jobs finished of which one was cancelled, the log holds two of these lines, so
    // waiting for 3 fails here. The log is counted over all queues, unlike the lists above.
    if (!log.open(QIODevice::ReadOnly) || log.readAll().count("] Job completed.") < jobs) {
        *error = QStringLiteral("a job did not complete\n%1").arg(logTail());
        return false;
    }
    return true;
}

} // namespace wexo::test

#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include <sys/types.h>

namespace wexo::test {

// A CUPS scheduler of the test's own: started without touching the system's print setup, on
// a free port and a socket in a private folder, with PostScript queues (CUPS's generic
// PostScript driver) whose jobs are written to files. Run as root, the scheduler and its
// filters run as nobody/nogroup. Every CUPS client of this process, Qt's print support
// included, talks to it once start() has set CUPS_SERVER: call start() before anything asks
// CUPS for its printers. The scheduler is ended when the object goes, and by the system if
// the test process dies first.
class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Starts the scheduler and adds the queue, made the scheduler's default printer. False
    // with what went wrong (a missing program, the scheduler's log) when it could not.
    bool start(const QString& queue, QString* error);

    // Adds another queue of the same printer with an unprintable border of `border` points
    // all round (0: borderless); the first queue stays the default.
    bool addQueue(const QString& queue, int border, QString* error);

    // Removes a queue from the scheduler, as an administrator removing a printer does.
    bool removeQueue(const QString& queue, QString* error);
    // Runs one of CUPS's queue commands on a queue, as an administrator does: cupsreject,
    // cupsaccept, cupsdisable or cupsenable.
    bool setQueue(const QString& command, const QString& queue, QString* error);
    // Stops the scheduler, as a print service that has stopped, and starts it again with the
    // queues it had.
    bool stop(QString* error);
    bool restart(QString* error);
    // Stops the scheduler in its tracks (SIGSTOP), as a print service that hangs: its socket
    // still takes connections, nothing answers. resume() lets it go on (SIGCONT).
    bool pause(QString* error);
    bool resume(QString* error);
    // Cancels every job of a queue.
    bool cancelJobs(const QString& queue, QString* error);
    // Every job the scheduler was given so far, on any queue, done or not.
    bool countJobs(int* jobs, QString* error) const;

    // The file a queue (empty: the first) writes its jobs to, each job over the last.
    QString outputFile(const QString& queue = QString()) const;
    // Waits until a queue (empty: the first) has no job left to do and has completed at least
    // `jobs` jobs.
    bool waitForCompletedJobs(int jobs, int timeoutMs, QString* error, const QString& queue = QString());
    // The end of the scheduler's error log, for failure messages.
    QString logTail() const;
    // How many jobs the scheduler has printed to the end so far, on any queue.
    int printedJobs() const;

    // Puts a proxy between the program and the scheduler (tests/support/ipp_proxy.py): every
    // CUPS client of this process talks to the proxy from then on; the test's own CUPS
    // commands still go straight to the scheduler. It passes everything on as it is until told
    // otherwise.
    bool startProxy(QString* error);
    // Each answer of the scheduler reaches the program `seconds` after its request came (or
    // as soon as the scheduler gives it, when that is later).
    void answerLate(double seconds);
    // The scheduler stops answering at the `nth` request `request` from now on (an IPP
    // operation such as "Create-Job" or "Send-Document", "GET" for a file, "" for the next
    // request of any kind, whatever `nth`): from there on nothing passes either way, until
    // release().
    void stopAt(const QString& request, int nth = 1);
    // The scheduler hangs while the first request `request` comes in: it gets the request's
    // head, its IPP header and the first 4096 bytes of its document (never all of it), then
    // nothing more passes either way, until release().
    void stopInside(const QString& request);
    // The scheduler never sees the first request `request`: the proxy reads it to its end and
    // answers it with the IPP status client-error-not-possible ("refused by the test"), then
    // closes the connection. refused() tells when it has.
    void errorAt(const QString& request);
    // Everything held is passed on, in order, and the proxy goes on passing everything: a
    // stopAt(), stopInside() or errorAt() not reached yet is forgotten.
    void release();
    // Whether the proxy has stopped at (or inside) the request asked for.
    bool stopped();
    // Whether the proxy has answered the request errorAt() asked it to refuse.
    bool refused();

private:
    // Starts the scheduler as configured and waits until it answers.
    bool launch(QString* error);
    // Runs a CUPS client program against this scheduler; its output, or an error.
    bool client(const QString& program, const QStringList& args, QString* output, QString* error) const;

    void tell(const QString& command);
    // Takes in what the proxy has said so far.
    void listen();

    QTemporaryDir dir_;
    QString folder_;
    std::unique_ptr<QProcess> proxy_;
    bool stopped_ = false;
    bool refused_ = false;
    QString queue_;
    std::unique_ptr<QProcess> cupsd_;
    uid_t uid_ = 0;   // whom the scheduler runs as
    gid_t gid_ = 0;
};

} // namespace wexo::test

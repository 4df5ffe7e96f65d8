// The printing module: printing on the system's printers through QPrinter (see printing_module.h).
#include "platform/printing_module.h"
#include "platform/system_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace wexo {
namespace {

using Clock = std::chrono::steady_clock;

long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// One call into the module as the program watches it (see ServiceWatch): whether a request of
// it went unanswered, whether the program stopped waiting, and the module's steps.
class Watching {
public:
    explicit Watching(const ServiceWatch& watch) : watch_(watch)
    {
        // The thread's connection is made afresh for each call: an answer that came too late
        // for an earlier call is never read as the answer to this one, and the scheduler asked
        // is the one named now.
        cupsSetServer(nullptr);
        alive();
    }
    ~Watching()
    {
        // The thread's connection goes with the call.
        cupsSetServer(nullptr);
    }
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;

    // A request of the call went unanswered for the wait.
    bool silent() const { return watch_.silent && watch_.silent->load(); }
    bool givenUp() const { return watch_.givenUp && watch_.givenUp->load(); }
    void alive() const
    {
        if (watch_.alive)
            watch_.alive->store(nowMs());
    }
    // The print has reached a stage; false (and the stage not reached) when the program has
    // stopped waiting for it.
    bool reached(JobStage stage) const
    {
        alive();
        if (!watch_.stage)
            return !givenUp();
        int now = watch_.stage->load();
        do {
            if (now & JobGivenUp)
                return false;
        } while (!watch_.stage->compare_exchange_weak(now, int(stage)));
        return true;
    }
    int waitMs() const { return watch_.waitMs; }

private:
    ServiceWatch watch_;
};

// A connection of the module's own to the scheduler, watched; null when it cannot be reached.
http_t* connectToScheduler(Watching& watching)
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, watching.waitMs(),
                                nullptr);
    watching.alive();
    return http;
}

void closeConnection(Watching& watching, http_t* http)
{
    if (!http)
        return;
    httpClose(http);
    watching.alive();
}

// Jobs left without a whole document: those whose Create-Job went unanswered (the scheduler may
// have made them when it went on; their number is not known) and those whose document stopped
// part-way and could not be cancelled then. They would wait in their queues for a document
// that never comes. Kept (on the print system's thread only) until they have been found and
// cancelled, or for ten minutes.
struct AbandonedJob {
    QByteArray queue;
    QByteArray title;
    int id = 0;   // 0: not known
    long long since = 0;
};

std::vector<AbandonedJob>& abandonedJobs()
{
    static std::vector<AbandonedJob> jobs;
    return jobs;
}

// Cancels this user's abandoned jobs: one whose number is known, when it is not completed; one
// whose number is not known, as the job not completed of the same name without a document (a
// job of that name with a document is a print of its own and is left alone). Given up when the
// scheduler does not answer (tried next time).
void cancelAbandonedJobs(Watching& watching)
{
    std::vector<AbandonedJob>& jobs = abandonedJobs();
    if (jobs.empty())
        return;
    http_t* http = connectToScheduler(watching);
    if (!http)
        return;
    for (auto it = jobs.begin(); it != jobs.end();) {
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                         it->queue.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
        static const char* const wanted[] = {"job-id", "job-name", "number-of-documents"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
        ipp_t* response = cupsDoRequest(http, request, "/");
        watching.alive();
        if (!response || watching.silent()) {
            ippDelete(response);
            break;
        }
        bool found = false;
        bool listed = false;   // a job of known number is among those not completed
        int id = 0;
        QByteArray name;
        int documents = -1;
        const auto oneJob = [&] {
            if (id > 0 && it->id > 0 && id == it->id) {
                listed = true;
                found = cupsCancelJob2(http, it->queue.constData(), id, 0) == IPP_STATUS_OK;
            } else if (id > 0 && it->id == 0 && !found && name == it->title && documents == 0) {
                found = cupsCancelJob2(http, it->queue.constData(), id, 0) == IPP_STATUS_OK;
            }
            id = 0;
            name.clear();
            documents = -1;
        };
        for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
            const char* attribute = ippGetName(a);
            if (!attribute) {   // between two jobs
                oneJob();
                continue;
            }
            if (ippGetGroupTag(a) != IPP_TAG_JOB)
                continue;
            if (qstrcmp(attribute, "job-id") == 0)
                id = ippGetInteger(a, 0);
            else if (qstrcmp(attribute, "job-name") == 0)
                name = ippGetString(a, 0, nullptr);
            else if (qstrcmp(attribute, "number-of-documents") == 0)
                documents = ippGetInteger(a, 0);
        }
        oneJob();
        ippDelete(response);
        if (watching.silent())
            break;
        // A job of known number no longer listed has completed or been cancelled meanwhile.
        if (found || (it->id > 0 && !listed) || nowMs() - it->since > 10 * 60 * 1000)
            it = jobs.erase(it);
        else
            ++it;
    }
    closeConnection(watching, http);
}

// What stops a job on a queue, as the user is told it: the same words whether it is known
// before the print or learnt from the print system's answer to the job.
QString noScheduler(const QString& name)
{
    return printServiceNotAnswering(name);
}

QString noSuchQueue(const QString& name)
{
    return QStringLiteral("系统中已没有打印机“%1”（可能已被删除或改名），请重新选择打印机。").arg(name);
}

QString notAccepting(const QString& name)
{
    return QStringLiteral("打印机“%1”现在不接受打印作业（在系统中被设为拒绝作业），请让它接受作业或重新选择打印机。")
        .arg(name);
}

// The queues as QPrinter knows them; unset when the scheduler did not answer the listing (its
// connection was lost or refused: libcups then lists none).
std::optional<QStringList> listedQueues(Watching& watching)
{
    watching.alive();
    QStringList names = QPrinterInfo::availablePrinterNames();
    const ipp_status_t status = cupsLastError();
    if (watching.silent() || status == IPP_STATUS_ERROR_INTERNAL || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        return std::nullopt;
    return names;
}

bool printerNames(QStringList* names, QString* defaultName, const ServiceWatch& watch)
{
    Watching watching(watch);
    // A scheduler that cannot be reached lists no queue at all: that is no answer, not a
    // system without printers.
    const std::optional<QStringList> listed = listedQueues(watching);
    if (!listed)
        return false;
    *names = *listed;
    watching.alive();
    *defaultName = QPrinterInfo::defaultPrinterName();
    return !watching.silent();
}

QString queueProblem(const QString& name, const ServiceWatch& watch)
{
    Watching watching(watch);
    // The scheduler first: one that does not answer lists no queue at all, and the queue would
    // otherwise be taken for one removed.
    http_t* http = connectToScheduler(watching);
    if (!http)
        return noScheduler(name);
    // The queues as QPrinter knows them: it prints a job for a queue it does not know on the
    // system default instead.
    cancelAbandonedJobs(watching);
    QString problem;
    const std::optional<QStringList> listed = listedQueues(watching);
    if (!listed) {
        problem = noScheduler(name);
    } else if (!listed->contains(name)) {
        problem = noSuchQueue(name);
    } else if (cups_dest_t* dest = cupsGetNamedDest(http, name.toLocal8Bit().constData(), nullptr)) {
        // A queue set to reject jobs (cupsreject; a disabled one still takes jobs and keeps
        // them until it is enabled again) refuses the job it is sent.
        const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        if (accepting && qstrcmp(accepting, "false") == 0)
            problem = notAccepting(name);
        cupsFreeDests(1, dest);
    }
    closeConnection(watching, http);
    return watching.silent() ? noScheduler(name) : problem;
}

// The print system's answer to a request of the job that it refused: empty when it took it.
QString jobRefusal(const QString& name)
{
    const ipp_status_t status = cupsLastError();
    if (status < IPP_STATUS_ERROR_BAD_REQUEST)
        return QString();
    switch (status) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return noScheduler(name);
    case IPP_STATUS_ERROR_NOT_FOUND:
        return noSuchQueue(name);
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return notAccepting(name);
    default:
        return QStringLiteral("打印系统没有接受打印机“%1”的打印作业（%2）")
            .arg(name, QString::fromUtf8(cupsLastErrorString()));
    }
}

// Sets the printer up for the job: the job's paper, or for a job that sets none the queue's own
// default paper, portrait, drawn on the whole sheet; gives the queue's printable rectangle on
// it in points. The queue's own margins are asked for the paper chosen (never another queue's,
// such as the system default's), so every form on one queue has one origin.
bool setUpPage(QPrinter& printer, const QString& name, const PrintJob& job, QRectF* printable, QString* error,
               const PrintingCalls& calls, Watching& watching)
{
    // QPrinter asked for a queue the print system does not have (removed or renamed since it
    // was chosen) keeps the queue it had, the system default: that is no print on this queue.
    watching.alive();
    printer.setPrinterName(name);
    if (watching.silent()) {
        *error = noScheduler(name);
        return false;
    }
    if (!printer.isValid() || printer.printerName() != name) {
        *error = QStringLiteral("打印机“%1”不可用").arg(name);
        return false;
    }
    printer.setFullPage(true);
    watching.alive();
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
    // A page set up from answers cut short is not the queue's.
    if (watching.silent()) {
        *error = noScheduler(name);
        return false;
    }
    return true;
}

bool printableSize(const QString& name, const PrintJob& job, QSizeF* size, QString* error, const PrintingCalls& calls,
                   const ServiceWatch& watch)
{
    Watching watching(watch);
    QPrinter printer(QPrinter::HighResolution);
    QRectF printable;
    if (!setUpPage(printer, name, job, &printable, error, calls, watching))
        return false;
    *size = printable.size() * 20;
    return true;
}

// The options Qt's print engine for CUPS sends with a document it prints, as it makes them.
class JobOptions {
public:
    explicit JobOptions(QPrinter& printer)
    {
        const QPageLayout layout = printer.pageLayout();
        add("media", layout.pageSize().key().toLocal8Bit());
        switch (printer.duplex()) {
        case QPrinter::DuplexAuto:
            add("sides", layout.orientation() == QPageLayout::Portrait ? "two-sided-long-edge" : "two-sided-short-edge");
            break;
        case QPrinter::DuplexLongSide:
            add("sides", "two-sided-long-edge");
            break;
        case QPrinter::DuplexShortSide:
            add("sides", "two-sided-short-edge");
            break;
        default:
            add("sides", "one-sided");
            break;
        }
        if (layout.orientation() == QPageLayout::Landscape)
            add("landscape", "");
        // The options a print dialog would have set (the engine's CUPS options key).
        const QStringList more = printer.printEngine()->property(QPrintEngine::PrintEnginePropertyKey(0xfe00)).toStringList();
        for (qsizetype i = 0; i + 1 < more.size(); i += 2)
            add(more[i].toLocal8Bit(), more[i + 1].toLocal8Bit());
        for (std::size_t i = 0; i < names_.size(); ++i)
            options_.push_back(cups_option_t{names_[i].data(), values_[i].data()});
    }
    int count() const { return int(options_.size()); }
    cups_option_t* options() { return options_.empty() ? nullptr : options_.data(); }

private:
    void add(const QByteArray& name, const QByteArray& value)
    {
        names_.push_back(name);
        values_.push_back(value);
    }
    std::vector<QByteArray> names_, values_;
    std::vector<cups_option_t> options_;
};

// Cancels a job whose document never became whole, so that it does not wait in its queue; it
// cannot print either way. A print system that does not answer now leaves it for the next call
// it answers.
void cancelJob(const QByteArray& queue, const QByteArray& title, int job, Watching& watching)
{
    bool cancelled = false;
    if (!watching.silent()) {
        if (http_t* http = connectToScheduler(watching)) {
            cancelled = cupsCancelJob2(http, queue.constData(), job, 0) == IPP_STATUS_OK;
            closeConnection(watching, http);
        }
    }
    if (!cancelled)
        abandonedJobs().push_back({queue, title, job, nowMs()});
}

// Sends the document in `file` as a job on the queue, as Qt's print engine for CUPS does
// (cupsPrintFile: Create-Job, then the whole file with Send-Document), on a connection of its
// own. The scheduler takes the document only once its last byte has come (the end of its
// request): a document given up before that never prints, and its job is cancelled.
JobOutcome sendJob(const QString& name, const QString& title, QFile& file, JobOptions& options, Watching& watching,
                   QString* error)
{
    // The queue without its instance, as Qt sends it.
    const QByteArray queue = name.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray jobName = title.toLocal8Bit();
    if (watching.givenUp() || watching.silent()) {
        *error = noScheduler(name);
        return JobOutcome::NotSent;
    }
    http_t* http = connectToScheduler(watching);
    if (!http) {
        *error = noScheduler(name);
        return JobOutcome::NotSent;
    }
    if (!watching.reached(JobStage::JobAsked)) {
        *error = noScheduler(name);
        closeConnection(watching, http);
        return JobOutcome::NotSent;
    }
    const int job = cupsCreateJob(http, queue.constData(), jobName.constData(), options.count(), options.options());
    watching.alive();
    if (job <= 0 || watching.silent()) {
        const QString refusal = jobRefusal(name);
        *error = watching.silent() || refusal.isEmpty() ? noScheduler(name) : refusal;
        closeConnection(watching, http);
        if (job > 0)
            cancelJob(queue, jobName, job, watching);
        else if (watching.silent())
            abandonedJobs().push_back({queue, jobName, 0, nowMs()});
        return JobOutcome::NotSent;
    }
    // From here on the document goes; it cannot print before its end has gone too.
    bool whole = watching.reached(JobStage::DocumentBegun)
                 && cupsStartDocument(http, queue.constData(), job, QFileInfo(file.fileName()).fileName().toLocal8Bit().constData(),
                                      CUPS_FORMAT_AUTO, 1)
                        == HTTP_STATUS_CONTINUE;
    while (whole && !file.atEnd()) {
        const QByteArray part = file.read(64 * 1024);
        whole = !part.isEmpty() && !watching.givenUp() && !watching.silent()
                && cupsWriteRequestData(http, part.constData(), size_t(part.size())) == HTTP_STATUS_CONTINUE;
        watching.alive();
    }
    // The program may have stopped waiting meanwhile: then the end is not sent either. From
    // here on, a call the program stops waiting for is one that may print.
    if (!whole || watching.silent() || !watching.reached(JobStage::DocumentEnding)) {
        const QString refusal = jobRefusal(name);
        *error = watching.silent() || watching.givenUp() || refusal.isEmpty() ? noScheduler(name) : refusal;
        closeConnection(watching, http);
        cancelJob(queue, jobName, job, watching);
        return JobOutcome::NotSent;
    }
    // The end of the document and the scheduler's answer to it, as cupsFinishDocument has them.
    ipp_t* response = cupsGetResponse(http, ("/printers/" + queue).constData());
    // The scheduler's own answer to the document, not a status left from an earlier request.
    const ipp_status_t status = response ? ippGetStatusCode(response) : cupsLastError();
    ippDelete(response);
    closeConnection(watching, http);
    if (response && !watching.silent() && status < IPP_STATUS_REDIRECTION_OTHER_SITE)
        return JobOutcome::Printed;
    if (!response || watching.silent()) {
        // The whole document went; no answer came, or the connection was lost before it.
        *error = printServiceSilentAfterJob(name);
        return JobOutcome::MayPrint;
    }
    // Refused at its end: it does not print.
    const QString refusal = jobRefusal(name);
    *error = refusal.isEmpty() ? QStringLiteral("打印机“%1”打印失败").arg(name) : refusal;
    cancelJob(queue, jobName, job, watching);
    return JobOutcome::NotSent;
}

JobOutcome print(const QString& name, const PrintJob& job, QString* error, const PrintingCalls& calls,
                 const ServiceWatch& watch)
{
    Watching watching(watch);
    QPrinter printer(QPrinter::HighResolution);
    QRectF printable;
    if (!setUpPage(printer, name, job, &printable, error, calls, watching))
        return JobOutcome::NotSent;
    // The program stopped waiting while the queue was looked up: it has told the user that
    // nothing was printed, so nothing is sent now that the print system answers again.
    if (watching.givenUp()) {
        *error = noScheduler(name);
        return JobOutcome::NotSent;
    }
    // The document, drawn by Qt's print engine for CUPS as it draws every job (a file name that
    // does not end in .pdf keeps that engine), into a file readable by its owner only (it may
    // carry a payment password) that goes as soon as it has been sent.
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("wexo-print-XXXXXX")));
    if (!file.open()) {
        *error = QStringLiteral("打印机“%1”无法开始打印（%2）").arg(name, file.errorString());
        return JobOutcome::NotSent;
    }
    printer.setDocName(job.documentName);
    printer.setOutputFileName(file.fileName());
    QPainter painter;
    if (!painter.begin(&printer)) {
        *error = QStringLiteral("打印机“%1”无法开始打印").arg(name);
        return JobOutcome::NotSent;
    }
    // Every position from the top-left corner of the printable page.
    painter.translate(printable.topLeft() * (printer.resolution() / 72.0));
    calls.renderPrintJob(job, printer, painter, printer.resolution() / 1440.0);
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        *error = QStringLiteral("打印机“%1”打印失败").arg(name);
        return JobOutcome::NotSent;
    }
    watching.alive();
    JobOptions options(printer);
    file.seek(0);
    return sendJob(name, job.documentName, file, options, watching, error);
}

const PrintingModule module{printerNames, queueProblem, print, printableSize};

} // namespace
} // namespace wexo

extern "C" __attribute__((visibility("default"))) const wexo::PrintingModule* wexo_printing_module()
{
    return &wexo::module;
}

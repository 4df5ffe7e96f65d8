// A voucher printed through a queue of a private print service (CUPS), with the program's
// watch on the print service and without it: the time and the processor time of each print,
// and their ratios. The queue is disabled, so that it keeps the jobs and no filter runs
// meanwhile; its jobs are cancelled at the end. A print's processor time counts the paint of
// the windows after it (the event loop's first tenth of a second after the print). With
// `windows`, twelve other forms and the report window listing 2,000 records are open on screen
// beside the printed form, as on a busy desk.
//
//     bench_print_queue [rounds] [windows]
#include "platform/system_printers.h"
#include "support/form_fixture.h"
#include "support/private_cups.h"
#include "history/history_windows.h"
#include "platform/window_registry.h"
#include "vouchers/payin/payin_forms.h"
#include "vouchers/vouchers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

using namespace wexo;

namespace {

double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Runs the event loop for `ms` (what is due, the windows' paint included, is done meanwhile).
void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Runs {
    std::vector<double> wall, cpu;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const bool windows = argc > 2 && QByteArray(argv[2]) == "windows";
    if (qEnvironmentVariableIsEmpty("WEXO_PRINTING_MODULE"))
        qputenv("WEXO_PRINTING_MODULE", (QCoreApplication::applicationDirPath() + "/../../app/libwexo-printing.so").toLocal8Bit());
    const QString queue = QStringLiteral("wexo-bench-queue");
    test::PrivateCups cups;
    QString error;
    if (!cups.start(queue, &error) || !cups.setQueue("cupsdisable", queue, &error)) {
        std::fprintf(stderr, "no private print service: %s\n", qPrintable(error));
        return 1;
    }
    test::FormFixture f(paymentNotice(), {}, test::TwoCustomers, test::TwoOwnAccounts);
    installSystemPrinters();
    if (!Printers::instance().current() || Printers::instance().current()->deviceName() != queue) {
        std::fprintf(stderr, "the private queue is not the current printer\n");
        return 1;
    }
    if (windows) {
        f.env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                   "INSERT INTO dyb (fkrq, pzlx, pzhm, fkje, skrmc) SELECT '2026-12-16', '交款单', 'N' || i, '10.00', 'P' || i FROM n");
        registerVoucherForms();
        registerHistoryWindows();
        for (const char* name : {"zpdy", "zpdy2", "jzddy", "jzdgs3", "jzdgs4", "jzdgs5", "sksj", "xjjkd", "jkpz", "hkpz",
                                 "lxpz", "tydhpz"})
            WindowRegistry::instance().load(QString::fromLatin1(name))->show();
        QWidget* report = WindowRegistry::instance().load(QStringLiteral("bbdy"));
        report->show();
        for (QPushButton* b : report->findChildren<QPushButton*>()) {
            if (b->text() == QStringLiteral("刷新(&R)"))
                b->click();
        }
        f.form->show();
        runEventLoop(1000);
    }
    const PrintButtonDef& button = f.form->definition().printButtons.front();
    Runs watched, unwatched;
    // One print of each first, then the two in turn, so that neither pays for the start.
    for (int i = -1; i < rounds; ++i) {
        for (bool watch : {true, false}) {
            qputenv("WEXO_PRINT_SERVICE_WATCH", watch ? "on" : "off");
            test::fillForPrint(*f.form, {.boxes = {{"Text40", QStringLiteral("JK-%1").arg(i + 2)}, {"Text8", "10.00"}}});
            f.env.messages.clear();
            const double cpu = processCpuMs();
            QElapsedTimer t;
            t.start();
            const bool printed = f.form->print(button);
            const double wall = t.nsecsElapsed() / 1e6;
            runEventLoop(100);
            const double used = processCpuMs() - cpu;
            if (!printed || !f.env.messages.texts().isEmpty()) {
                std::fprintf(stderr, "the print failed: %s\n", qPrintable(f.env.messages.texts().join('\n')));
                return 1;
            }
            if (i < 0)
                continue;
            Runs& runs = watch ? watched : unwatched;
            runs.wall.push_back(wall);
            runs.cpu.push_back(used);
        }
    }
    cups.cancelJobs(queue, &error);
    const double w = median(watched.wall), u = median(unwatched.wall);
    const double wc = median(watched.cpu), uc = median(unwatched.cpu);
    std::printf("a voucher (交款单) printed through a private queue%s, %d prints each, medians:\n",
                windows ? ", twelve forms and a report of 2,000 records open" : "", rounds);
    std::printf("  with the watch:    %7.1f ms, processor %7.1f ms\n", w, wc);
    std::printf("  without the watch: %7.1f ms, processor %7.1f ms\n", u, uc);
    std::printf("  ratio: time %.2f, processor %.2f (goal: at most 1.10)\n", w / u, wc / uc);
    return 0;
}

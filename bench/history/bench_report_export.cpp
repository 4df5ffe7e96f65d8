// The export of 65,535 history records as the user makes it: the report window ("bbdy") is on
// screen, its search ("查找") has listed every record, and the timed span runs from the click on
// "确认导出" until the export's message (a real message box) has been painted. Yardstick, in the same run, taking turns:
// the whole-process export helper (history_export_run: start a process, open the file, list the
// records as the report does, export through the same code, exit). Goal: at most 1.2 times the
// helper. Each is run once (the first run, printed beside) and then seven times (the median).
//   <build>/bench/history/bench_report_export
#include "on_screen.h"
#include "history/history_fixture.h"
#include "history/history_windows.h"
#include "history/report_window.h"
#include "platform/window_registry.h"
#include "shell/main_window.h"
#include "store/database.h"
#include "sample_records.h"
#include "store/row_list.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <cstdio>

using namespace wexo;
using bench::Stopwatch;

namespace {

constexpr int Records = 65535;

// Records as the voucher forms write them, as the export helper's benchmark makes them.
void fill(test::TestEnv& env)
{
    env.exec(bench::sampleRecordsSql(),
             {Records});
    env.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// Message boxes as the program shows them (QMessageBox), each shown until it has been painted
// and then closed, noting when that was on the benchmark's stopwatch; answers the default.
class PaintedMessages final : public MessageBoxes {
public:
    explicit PaintedMessages(bench::PaintWatch& paints) : paints_(paints) {}
    MsgResult show(QWidget* parent, const MessageRequest& request) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(request.title);
        box.setText(request.text);
        box.setIcon(QMessageBox::Information);
        box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        paints_.reset();
        box.show();
        if (!paints_.waitUntilPainted({&box}))
            qFatal("the message was never painted");
        paintedAt = watch ? watch->ms() : 0;
        texts << request.text;
        box.close();
        return request.defaultButton;
    }
    const Stopwatch* watch = nullptr;
    double paintedAt = 0;
    QStringList texts;

private:
    bench::PaintWatch& paints_;
};

} // namespace

int main(int argc, char** argv)
{
    test::prepareEnvironment();
    QApplication app(argc, argv);
    bench::setUpLikeTheProgram();
    test::TestEnv env;
    fill(env);
    registerHistoryWindows();
    bench::PaintWatch paints;
    MainWindow mainWindow;
    paints.showPainted(&mainWindow);

    WindowRegistry& windows = WindowRegistry::instance();
    windows.open(QStringLiteral("bbdy"));
    auto* report = qobject_cast<ReportWindow*>(windows.loaded(QStringLiteral("bbdy")));
    if (!report || !paints.waitUntilPainted({report, bench::gridViewport(report)}))
        qFatal("bbdy was never painted");
    test::child<QDateEdit>(report, "DTPicker1")->setDate(QDate(2000, 1, 1));
    test::child<QDateEdit>(report, "DTPicker2")->setDate(QDate(2030, 12, 31));
    test::child<QLineEdit>(report, "Text13")->clear();
    paints.reset();
    test::child<QAbstractButton>(report, "Command3")->click();
    paints.waitUntilPainted({bench::gridViewport(report)});
    const QString path = env.file(QStringLiteral("export.xls"));
    const QString helperOut = env.file(QStringLiteral("helper.xls"));
    const QString helper = QCoreApplication::applicationDirPath() + QStringLiteral("/history_export_run");

    PaintedMessages messages(paints);
    setMessageBoxes(&messages);
    const auto byButton = [&] {
        QFile::remove(path);
        test::child<QLineEdit>(report, "Text15")->setText(path);
        messages.texts.clear();
        Stopwatch w;
        messages.watch = &w;
        test::child<QAbstractButton>(report, "Command7")->click();
        messages.watch = nullptr;
        if (messages.texts != QStringList{QStringLiteral("数据成功导出")})
            qFatal("export said: %s", qPrintable(messages.texts.join(u' ')));
        return messages.paintedAt;
    };
    const auto byHelper = [&] {
        QFile::remove(helperOut);
        QProcess p;
        Stopwatch w;
        p.start(helper, {databasePath(), helperOut});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            qFatal("history_export_run failed");
        return w.ms();
    };
    std::vector<double> button, process;
    const double firstButton = byButton(), firstProcess = byHelper();
    for (int i = 0; i < 7; ++i) {
        button.push_back(byButton());
        process.push_back(byHelper());
    }
    std::sort(button.begin(), button.end());
    std::sort(process.begin(), process.end());
    const double a = button[3], b = process[3];
    std::printf("export of %d records (bbdy after its search), click to message: first %.1f ms, median %.1f ms\n",
                Records, firstButton, a);
    std::printf("export helper, whole process:                              first %.1f ms, median %.1f ms\n",
                firstProcess, b);
    // The same after the list was read to its end (the user went to the last record).
    report->history()->count();
    std::vector<double> whole;
    for (int i = 0; i < 5; ++i)
        whole.push_back(byButton());
    std::sort(whole.begin(), whole.end());
    setMessageBoxes(&env.messages);
    std::printf("the same with the list read to its end:                    median %.1f ms\n", whole[2]);
    std::printf("ratio %.2f (goal at most 1.20) %s; workbooks %lld and %lld bytes\n", a / b, a / b <= 1.2 ? "ok" : "SLOW",
                QFileInfo(path).size(), QFileInfo(helperOut).size());
    return 0;
}

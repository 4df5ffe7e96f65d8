// Forms through the real print path: a CUPS scheduler of the test's own with PostScript queues
// that write their jobs to files, one with an unprintable border (the scheduler's default,
// chosen by the program as its printer at start) and one without, and the page a queue
// produced compared with the built-in PDF printer's page of the same form, moved by the
// queue's printable corner: every form prints from the top-left corner of the chosen
// printer's printable page, whether it sets its paper (the cheque) or not (the payment
// notice), whichever queue is the default.
#include "platform/printing_module.h"
#include "platform/window_registry.h"
#include "shell/main_window.h"
#include "shell/shell_windows.h"
#include "platform/system_printers.h"
#include "support/form_fixture.h"
#include "support/pdf_probe.h"
#include "support/private_cups.h"
#include "support/test_env.h"
#include "voucher/voucher_form.h"
#include "vouchers/cheque/cheque_forms.h"
#include "vouchers/payin/payin_forms.h"
#include "vouchers/vouchers.h"

#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTimer>

#include <dlfcn.h>
#include <sys/stat.h>

using namespace wexo;

namespace {

const QString Queue = QStringLiteral("wexo-test-queue");          // 12 pt border, the default
const QString Borderless = QStringLiteral("wexo-test-borderless");
// Which of a voucher's fetches of the queue's PPD (GET) is the print's own, after the record:
// the three before it (Qt's print support fetches it for each printer object it makes) are the
// printable page's, before the record.
const int PrintsOwnPpd = 4;

// Half a millimetre in points.
const double Tolerance = 0.5 * 72 / 25.4;

QString describe(const test::PdfGlyph& g)
{
    return QStringLiteral("glyph \"%1\" at %2, %3 pt").arg(g.code).arg(g.x, 0, 'f', 1).arg(g.y, 0, 'f', 1);
}

// Every glyph of the printed page starts within the tolerance of where `place` puts a glyph
// of the PDF page, each PDF glyph used once. Empty when they agree, else the first glyph astray.
// (The printed fonts went through PostScript and no longer say which character a glyph is:
// places are what is compared. Blanks leave no glyph on the printed page, so the PDF page may
// have more.)
template <typename Place>
QString compareGlyphs(const std::vector<test::PdfGlyph>& pdf, const std::vector<test::PdfGlyph>& printed, Place place)
{
    if (printed.size() < 20 || printed.size() > pdf.size())
        return QStringLiteral("%1 glyphs on the PDF page, %2 on the printed page").arg(pdf.size()).arg(printed.size());
    std::vector<QPointF> expected;
    for (const test::PdfGlyph& g : pdf)
        expected.push_back(place(QPointF(g.x, g.y)));
    std::vector<bool> used(pdf.size(), false);
    for (const test::PdfGlyph& g : printed) {
        std::size_t best = pdf.size();
        double bestDistance = 1e9;
        for (std::size_t i = 0; i < pdf.size(); ++i) {
            const double d = std::max(std::abs(expected[i].x() - g.x), std::abs(expected[i].y() - g.y));
            if (!used[i] && d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        if (bestDistance > Tolerance)
            return QStringLiteral("%1 of the printed page has no glyph of the PDF page there; nearest: %2 of the PDF page, "
                                  "which belongs at %3, %4 pt")
                .arg(describe(g), best < pdf.size() ? describe(pdf[best]) : QStringLiteral("none"))
                .arg(best < pdf.size() ? expected[best].x() : 0, 0, 'f', 1)
                .arg(best < pdf.size() ? expected[best].y() : 0, 0, 'f', 1);
        used[best] = true;
    }
    return QString();
}

} // namespace

class TestChequeCups : public QObject {
    Q_OBJECT

    QTemporaryDir temporaries_;
    test::PrivateCups cups_;
    QHash<QString, int> jobs_;

private slots:
    // Before anything asks CUPS for its printers: Qt's print support then sees this scheduler,
    // through a proxy that can make it slow or hang at a chosen request. The print service's
    // wait is a second here, so that a request left unanswered is given up soon.
    void initTestCase()
    {
        qputenv("WEXO_PRINT_SERVICE_WAIT_MS", "1000");
        // The documents' temporary files go here, where the test sees them.
        QVERIFY(temporaries_.isValid());
        qputenv("TMPDIR", QFile::encodeName(temporaries_.path()));
        QString error;
        QVERIFY2(cups_.start(Queue, &error), qPrintable(error));
        QVERIFY2(cups_.addQueue(Borderless, 0, &error), qPrintable(error));
        QVERIFY2(cups_.startProxy(&error), qPrintable(error));
    }

    // The cheque's paper is 17100 x 5000 twips (855 x 250 pt), printed "横向" (1) as it lies
    // ("纵向" would put most of its fields off the turned page: such a print is refused before
    // anything is recorded or sent, the cheque form's tests). The payment notice sets no paper:
    // it prints on the printer's own (A4 on both queues and for the PDF printer).
    void formsThroughCupsMatchThePdfPage_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<double>("border");   // points
        QTest::addColumn<QSizeF>("paper");    // points
        QTest::newRow("cheque, 12 pt border") << "zpdy" << Queue << 12.0 << QSizeF(855, 250);
        QTest::newRow("cheque, borderless") << "zpdy" << Borderless << 0.0 << QSizeF(855, 250);
        QTest::newRow("notice, 12 pt border") << "jkddy" << Queue << 12.0 << QSizeF(595, 842);
        QTest::newRow("notice, borderless") << "jkddy" << Borderless << 0.0 << QSizeF(595, 842);
    }
    void formsThroughCupsMatchThePdfPage()
    {
        QFETCH(QString, form);
        QFETCH(QString, queue);
        QFETCH(double, border);
        QFETCH(QSizeF, paper);
        test::TestEnv env;
        if (form == u"zpdy") {
            QFile ini(env.file("wexo.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[MyApp]\r\ntext32=1\r\ntext100=1\r\n");
            ini.close();
        }
        env.exec("INSERT INTO khb (gsmc, zhh, khh, sheng, shi, gsmczmjc) VALUES (?, ?, ?, '', '', ?)",
                 {"岑沃软件有限公司", "6222001", "工商银行城西支行", "CWRJYXGS"});
        env.exec("INSERT INTO bssz (gsmc, zhh, khh, hp, hc) VALUES ('本公司甲', '1001', '农业银行城东支行', '', '')");

        // The program's own start-up choice of printer: the system's default, the bordered queue.
        installSystemPrinters();
        QVERIFY(Printers::instance().current());
        QCOMPARE(Printers::instance().current()->deviceName(), Queue);
        QVERIFY(Printers::instance().setCurrent(queue));

        VoucherForm voucher(form == u"zpdy" ? firstChequeForm() : paymentNotice());
        voucher.show();
        if (form == u"zpdy") {
            voucher.box("Text21")->setText("10203040");
            voucher.button("Command1")->click();
        } else {
            voucher.button("Command1")->click();
            voucher.box("Text40")->setText("JK-001");
        }
        voucher.box("Text8")->setText("1234.56");
        voucher.box("Text19")->setText("货款");
        const PrintButtonDef& button = voucher.definition().printButtons.front();
        QVERIFY(voucher.print(button));
        QString error;
        QVERIFY2(cups_.waitForCompletedJobs(++jobs_[queue], 120000, &error, queue), qPrintable(error));
        // What the queue received, as PDF: Ghostscript reads the PostScript as a printer
        // would, and must not turn the page on its own (AutoRotatePages).
        const QString printed = env.file("printed.pdf");
        QProcess ps2pdf;
        ps2pdf.start("ps2pdf", {"-dAutoRotatePages=/None", cups_.outputFile(queue), printed});
        QVERIFY(ps2pdf.waitForFinished(60000));
        QVERIFY2(ps2pdf.exitCode() == 0 && QFile::exists(printed), ps2pdf.readAllStandardError().constData());

        QVERIFY(Printers::instance().setCurrent(PdfPrintDevice::defaultName()));
        QVERIFY(voucher.print(button));
        const QString pdf = voucher.lastPrintedFile();
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(env.messages.shown.size(), 0);
        if (!qEnvironmentVariableIsEmpty("WEXO_SHOTS")) {
            const QString shot = qEnvironmentVariable("WEXO_SHOTS") + "/cups-" + QTest::currentDataTag();
            QFile::remove(shot + ".pdf");
            QFile::copy(printed, shot + ".pdf");
            QFile::remove(shot + "-pdf.pdf");
            QFile::copy(pdf, shot + "-pdf.pdf");
        }

        // The paper: the form's own to the point (or the printer's), as it lies, one sheet.
        // (Paper cut short by a point makes the printer shrink the whole print to fit it.)
        const test::PdfPage pdfPage = test::readPdfWords(pdf);
        const test::PdfPage printedPage = test::readPdfWords(printed);
        QCOMPARE(QSizeF(qRound(pdfPage.width), qRound(pdfPage.height)), paper);
        QCOMPARE(QSizeF(qRound(printedPage.width), qRound(printedPage.height)), paper);
        QCOMPARE(test::readPdfWords(printed, 2).width, 0.0);

        // Every glyph where the PDF page has it, moved by the queue's printable corner.
        const std::vector<test::PdfGlyph> pdfGlyphs = test::readPdfGlyphs(pdf);
        QVERIFY(pdfGlyphs.size() >= 20);
        const QString astray = compareGlyphs(pdfGlyphs, test::readPdfGlyphs(printed),
                                             [&](QPointF p) { return p + QPointF(border, border); });
        QVERIFY2(astray.isEmpty(), qPrintable(astray));
    }

    // A queue chosen and then removed from the system (renamed is the same: its name is gone).
    // QPrinter keeps the system default for a queue name it does not know; the print must not
    // go there. It is refused before anything is recorded, naming the queue, and so is every
    // other print on it (the print adjustment's test print, the report: the same device).
    // It stays the chosen printer until another is chosen, while the list read again no
    // longer offers it and offers a queue added since start.
    void aChosenQueueRemovedIsRefusedBeforeTheRecord()
    {
        const QString gone = QStringLiteral("wexo-test-gone");
        const QString added = QStringLiteral("wexo-test-added");
        const QString refusal = QStringLiteral("系统中已没有打印机“wexo-test-gone”（可能已被删除或改名），请重新选择打印机。");
        test::FormFixture f(paymentNotice(), {}, test::TwoCustomers, test::TwoOwnAccounts);
        QString error;
        QVERIFY2(cups_.addQueue(gone, 0, &error), qPrintable(error));
        installSystemPrinters();
        QVERIFY(Printers::instance().setCurrent(gone));
        QVERIFY2(cups_.removeQueue(gone, &error), qPrintable(error));
        int jobs = 0;
        QVERIFY2(cups_.countJobs(&jobs, &error), qPrintable(error));

        test::fillForPrint(*f.form, {.boxes = {{"Text40", "JK-002"}, {"Text8", "88.00"}}});
        QVERIFY(!f.form->print(f.form->definition().printButtons.front()));
        QCOMPARE(f.env.messages.texts(), QStringList(refusal + "\n凭证没有打印，也没有记录。"));
        QCOMPARE(f.historyRows(), 0);

        Printer test(Printers::instance().current(), QStringLiteral("打印测试"));
        test.printAt(1440, 1440, QStringLiteral("打印测试"));
        QVERIFY(!test.endDoc(&error));
        QCOMPARE(error, refusal);
        int jobsAfter = -1;
        QVERIFY2(cups_.countJobs(&jobsAfter, &error), qPrintable(error));
        QCOMPARE(jobsAfter, jobs);

        QVERIFY2(cups_.addQueue(added, 0, &error), qPrintable(error));
        Printers::instance().refresh();
        QCOMPARE(Printers::instance().deviceNames(),
                 QStringList({added, Borderless, Queue, PdfPrintDevice::defaultName()}));
        QCOMPARE(Printers::instance().current()->deviceName(), gone);
        f.env.messages.clear();
        QVERIFY(!f.form->print(f.form->definition().printButtons.front()));
        QCOMPARE(f.env.messages.texts(), QStringList(refusal + "\n凭证没有打印，也没有记录。"));
        QCOMPARE(f.historyRows(), 0);
    }

    // A voucher printed through a queue waits for the print service several times (the check of
    // the printer, its printable page, the job), each answered at once: the windows are held
    // once through them all. The focused amount box loses the focus and gets it back once, the
    // form and the main window are disabled and enabled once, and afterwards they paint.
    void aPrintHoldsTheWindowsOnce()
    {
        test::FormFixture f(paymentNotice(), {}, test::TwoCustomers, test::TwoOwnAccounts);
        installSystemPrinters();
        QCOMPARE(Printers::instance().current()->deviceName(), Queue);
        registerShellWindows();
        auto forget = qScopeGuard([] { WindowRegistry::instance().clearRegistrations(); });
        MainWindow main;
        main.show();
        test::fillForPrint(*f.form, {.boxes = {{"Text40", "JK-012"}, {"Text8", "12.00"}}});
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QLineEdit* amount = f.form->box("Text8");
        amount->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), amount);
        test::EventCount focus(amount, {QEvent::FocusOut, QEvent::FocusIn});
        test::EventCount formChanges(f.form.get(), {QEvent::EnabledChange});
        test::EventCount mainChanges(&main, {QEvent::EnabledChange});
        const int jobsBefore = cups_.printedJobs();

        QVERIFY(f.form->print(f.form->definition().printButtons.front()));
        QCOMPARE(f.env.messages.texts(), QStringList());
        QCOMPARE(focus.count, 2);
        QCOMPARE(formChanges.count, 2);
        QCOMPARE(mainChanges.count, 2);
        QCOMPARE(QApplication::focusWidget(), amount);
        QTRY_COMPARE(cups_.printedJobs(), jobsBefore + 1);

        test::EventCount paints(amount, {QEvent::Paint});
        amount->setText(QStringLiteral("12.005"));
        QTRY_VERIFY_WITH_TIMEOUT(paints.count > 0, 1000);
    }

    // A chosen queue that is there but would not take the job: set to reject jobs (alone, or
    // also disabled), or its scheduler stopped, or hanging (its socket takes connections,
    // nothing answers: the program gives up after its wait rather than hanging with it). The
    // print is refused before anything is recorded, naming the queue and saying why (a
    // stopped scheduler is not a removed printer), and so is every other print on it; nothing
    // reaches the scheduler.
    void aQueueThatTakesNoJobIsRefusedBeforeTheRecord_data()
    {
        QTest::addColumn<QStringList>("commands");   // on the queue; "stop" stops the scheduler, "pause" hangs it
        QTest::addColumn<QString>("refusal");
        const QString rejecting = QStringLiteral(
            "打印机“wexo-test-refusing”现在不接受打印作业（在系统中被设为拒绝作业），请让它接受作业或重新选择打印机。");
        QTest::newRow("rejecting") << QStringList{"cupsreject"} << rejecting;
        QTest::newRow("disabled and rejecting") << QStringList{"cupsdisable", "cupsreject"} << rejecting;
        const QString noAnswer =
            QStringLiteral("系统的打印服务（CUPS）没有响应，无法在打印机“wexo-test-refusing”上打印，请确认打印服务已经启动。");
        QTest::newRow("scheduler stopped") << QStringList{"stop"} << noAnswer;
        QTest::newRow("scheduler hanging") << QStringList{"pause"} << noAnswer;
    }
    void aQueueThatTakesNoJobIsRefusedBeforeTheRecord()
    {
        QFETCH(QStringList, commands);
        QFETCH(QString, refusal);
        const bool stops = commands == QStringList{"stop"};
        const bool pauses = commands == QStringList{"pause"};
        const QString refusing = QStringLiteral("wexo-test-refusing");
        test::FormFixture f(paymentNotice(), {}, test::TwoCustomers, test::TwoOwnAccounts);
        QString error;
        QVERIFY2(cups_.addQueue(refusing, 0, &error), qPrintable(error));
        installSystemPrinters();
        QVERIFY(Printers::instance().setCurrent(refusing));
        int jobs = 0;
        QVERIFY2(cups_.countJobs(&jobs, &error), qPrintable(error));
        // A hanging scheduler goes on again whatever becomes of the test.
        auto resume = qScopeGuard([&] {
            QString ignored;
            if (pauses)
                cups_.resume(&ignored);
        });
        for (const QString& command : commands)
            QVERIFY2(stops    ? cups_.stop(&error)
                     : pauses ? cups_.pause(&error)
                              : cups_.setQueue(command, refusing, &error),
                     qPrintable(error));

        test::fillForPrint(*f.form, {.boxes = {{"Text40", "JK-003"}, {"Text8", "66.00"}}});
        const bool printed = f.form->print(f.form->definition().printButtons.front());
        Printer test(Printers::instance().current(), QStringLiteral("打印测试"));
        test.printAt(1440, 1440, QStringLiteral("打印测试"));
        QString testError;
        const bool testPrinted = test.endDoc(&testError);
        // The queue as it was, for the next tests.
        QVERIFY2(stops    ? cups_.restart(&error)
                 : pauses ? cups_.resume(&error)
                          : cups_.setQueue("cupsaccept", refusing, &error) && cups_.setQueue("cupsenable", refusing, &error),
                 qPrintable(error));

        QVERIFY(!printed);
        QCOMPARE(f.env.messages.texts(), QStringList(refusal + "\n凭证没有打印，也没有记录。"));
        QCOMPARE(f.historyRows(), 0);
        QVERIFY(!testPrinted);
        QCOMPARE(testError, refusal);
        // No job went to another queue instead (a restarted scheduler lists no earlier jobs).
        if (!stops) {
            int jobsAfter = -1;
            QVERIFY2(cups_.countJobs(&jobsAfter, &error), qPrintable(error));
            QCOMPARE(jobsAfter, jobs);
        }
    }

    // A print service that answers each request late, stops answering at a request or inside the
    // document, or refuses the document at its end. A print goes on while each request is
    // answered within the wait, however long the whole print takes; a request left unanswered
    // for the wait ends the print then, on whatever connection it waits (the queue's PPD is
    // fetched on one libcups makes itself), not only once the call has shown no sign of life for
    // long. The user is told the truth about it: stopped before the record, nothing is recorded;
    // a job stopped before its document was whole, or refused, never prints (not printed); one
    // whose whole document was handed over may print when the service goes on (not known).
    // Either way the record is kept, and a job left waiting for a document is cancelled by the
    // next print the service answers, never a job of another print.
    //
    // Meanwhile nothing a user starts runs: a second press of the print button (an accessibility
    // press, a click, alt+P), a press of the form's 选择打印机 and of a main-window voucher
    // button, typed keys, a look at the printers and a close of the window start nothing, then or
    // afterwards; a message that appears meanwhile is closed by a click; a notice says that the
    // print is under way while it takes long, and goes with it; the document's temporary file
    // is the user's own and is removed.
    void aPrintTheServiceHoldsUpIsToldTruly_data()
    {
        QTest::addColumn<QString>("how");      // stop-at, error-at (each answer late too), late
        QTest::addColumn<QString>("request");  // the request it happens at
        QTest::addColumn<int>("nth");          // the nth such request of the print
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("jobs");         // jobs the scheduler has once it answers again
        QTest::addColumn<int>("printed");      // of which printed
        QTest::addColumn<bool>("holding");     // the queue holds an earlier voucher's job meanwhile
        QTest::addColumn<double>("late");      // each answer late by this much of the wait
        QTest::addColumn<bool>("shown");       // the kernel shows what the print's thread waits for
        const QString noAnswer = QStringLiteral("系统的打印服务（CUPS）没有响应，无法在打印机“wexo-test-queue”上打印，请确认打印服务已经启动。");
        const QString notPrinted = "交款单（号码 JK-010）没有打印出来：" + noAnswer + "\n打印记录已经保存，可在打印查询中看到。";
        const QString mayPrint =
            QStringLiteral("不能确定交款单（号码 JK-010）是否已经打印出来：打印作业已经全部交给系统的打印服务（CUPS），"
                           "但它没有再响应，不能确定打印机“wexo-test-queue”是否会打印出来。\n"
                           "打印记录已经保存，可在打印查询中看到。请先查看打印机和它的打印队列，确认没有打印出来后再重新打印。");
        const QString noPage = "无法取得打印机“wexo-test-queue”的可打印范围：" + noAnswer + "\n凭证没有打印，也没有记录。";
        // Where the kernel does not show the thread, a call is given up only once it has shown
        // no sign of life for long; what the user is told holds all the same.
        for (const bool shown : {true, false}) {
            const QString where = shown ? QString() : QStringLiteral(", the thread not shown");
            QTest::newRow(qPrintable("stops at Create-Job" + where))
                << "stop-at" << "Create-Job" << 1 << notPrinted << 1 << 1 << 0 << false << 0.0 << shown;
            QTest::newRow(qPrintable("stops at Create-Job, an earlier job held" + where))
                << "stop-at" << "Create-Job" << 1 << notPrinted << 1 << 1 << 0 << true << 0.0 << shown;
            QTest::newRow(qPrintable("stops at Send-Document" + where))
                << "stop-at" << "Send-Document" << 1 << mayPrint << 1 << 1 << 1 << false << 0.0 << shown;
            QTest::newRow(qPrintable("stops at the printable page's PPD" + where))
                << "stop-at" << "GET" << 1 << noPage << 0 << 0 << 0 << false << 0.0 << shown;
            QTest::newRow(qPrintable("stops at the print's own PPD" + where))
                << "stop-at" << "GET" << PrintsOwnPpd << notPrinted << 1 << 0 << 0 << false << 0.0 << shown;
        }
        QTest::newRow("refuses the document at its end")
            << "error-at" << "Send-Document" << 1
            << QStringLiteral("交款单（号码 JK-010）没有打印出来：打印系统没有接受打印机“wexo-test-queue”的打印作业（refused by the test）\n"
                              "打印记录已经保存，可在打印查询中看到。")
            << 1 << 1 << 0 << false << 0.7 << true;
        // A print makes some thirty requests: each answered within the wait, however late.
        QTest::newRow("each answer late by 0.7 of the wait") << "late" << "" << 0 << "" << 1 << 1 << 1 << false << 0.7 << true;
        QTest::newRow("each answer late by 0.85 of the wait") << "late" << "" << 0 << "" << 1 << 1 << 1 << false << 0.85 << true;
        QTest::newRow("each answer late by 0.95 of the wait") << "late" << "" << 0 << "" << 1 << 1 << 1 << false << 0.95 << true;
    }
    void aPrintTheServiceHoldsUpIsToldTruly()
    {
        QFETCH(QString, how);
        QFETCH(QString, request);
        QFETCH(int, nth);
        QFETCH(QString, message);
        QFETCH(int, records);
        QFETCH(int, jobs);
        QFETCH(int, printed);
        QFETCH(bool, holding);
        QFETCH(double, late);
        QFETCH(bool, shown);
        if (!shown)
            qputenv("WEXO_PRINT_SERVICE_WATCH", "off");
        auto show = qScopeGuard([] { qunsetenv("WEXO_PRINT_SERVICE_WATCH"); });
        test::FormFixture f(paymentNotice(), {}, test::TwoCustomers, test::TwoOwnAccounts);
        installSystemPrinters();
        QCOMPARE(Printers::instance().current()->deviceName(), Queue);
        QString error;
        const int printedBefore = cups_.printedJobs();
        if (holding) {
            // An earlier voucher of its own, recorded as printed, waits in the stopped queue.
            QVERIFY2(cups_.setQueue("cupsdisable", Queue, &error), qPrintable(error));
            test::fillForPrint(*f.form, {.boxes = {{"Text40", "JK-009"}, {"Text8", "9.00"}}});
            QVERIFY(f.form->print(f.form->definition().printButtons.front()));
        }
        auto enable = qScopeGuard([this] {
            QString ignored;
            cups_.setQueue("cupsenable", Queue, &ignored);
        });
        int jobsBefore = 0;
        QVERIFY2(cups_.countJobs(&jobsBefore, &error), qPrintable(error));
        const int recordsBefore = f.historyRows();
        auto release = qScopeGuard([this] {
            cups_.answerLate(0);
            cups_.release();
        });

        // The main window, and what its buttons and the form's printer button would open.
        registerShellWindows();
        registerVoucherForms();
        auto forget = qScopeGuard([] {
            WindowRegistry::instance().unloadAll();
            WindowRegistry::instance().clearRegistrations();
        });
        MainWindow main;
        main.show();

        if (late > 0)
            cups_.answerLate(late);
        if (how == u"stop-at")
            cups_.stopAt(request, nth);
        else if (how == u"error-at")
            cups_.errorAt(request);

        test::fillForPrint(*f.form, {.boxes = {{"Text40", "JK-010"}, {"Text8", "10.00"}}});
        QPushButton* press = f.form->button(f.form->definition().printButtons.front().button);
        bool refreshed = true;
        QPointer<VoucherForm> form = f.form.get();
        QTimer::singleShot(300, [&] {
            press->animateClick();
            QTest::mouseClick(press, Qt::LeftButton);
            QTest::keyClick(form, Qt::Key_P, Qt::AltModifier);
            form->button("Command12")->animateClick();   // 选择打印机
            main.button(10)->animateClick();              // 支票(一)
            QTest::keyClicks(form->box("Text8"), "99");
            refreshed = Printers::instance().refresh();
            form->close();
        });
        // A message of the program's own that appears meanwhile is closed by a click.
        bool messageClosedByClick = false;
        QTimer::singleShot(500, [&] {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("岑沃凭证打印"), QStringLiteral("消息"), QMessageBox::Ok);
            QTimer::singleShot(100, &box, [&box] { QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton); });
            QTimer::singleShot(3000, &box, [&box] { box.done(-1); });
            messageClosedByClick = box.exec() == QMessageBox::Ok;
        });
        // What the print leaves meanwhile: the notice and the document's temporary file.
        bool noticeSeen = false;
        QHash<QString, int> temporaries;   // name → mode, -1 where it went before its look
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                noticeSeen = noticeSeen || (w->objectName() == u"printUnderWay" && w->isVisible());
            for (const QString& name : QDir(QDir::tempPath()).entryList({"wexo-print-*"}, QDir::Files | QDir::Hidden)) {
                // The file may go between the listing and the look at its mode.
                struct stat st {};
                if (::stat(QFile::encodeName(QDir::temp().filePath(name)).constData(), &st) == 0)
                    temporaries.insert(name, st.st_mode & 07777);
                else if (!temporaries.contains(name))
                    temporaries.insert(name, -1);
            }
        });
        look.start(50);
        QElapsedTimer took;
        took.start();
        press->click();
        const qint64 elapsed = took.elapsed();
        look.stop();
        QTest::qWait(300);   // a press kept for afterwards would come now

        QVERIFY(!refreshed);
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->box("Text8")->text(), QStringLiteral("10.00"));
        const QWidget* choice = WindowRegistry::instance().loaded("xzdyj");
        QVERIFY(!choice || !choice->isVisible());
        const QWidget* cheque = WindowRegistry::instance().loaded("zpdy");
        QVERIFY(!cheque || !cheque->isVisible());
        QVERIFY(messageClosedByClick);
        QCOMPARE(f.env.messages.texts(), message.isEmpty() ? QStringList() : QStringList(message));
        QCOMPARE(f.historyRows(), recordsBefore + records);
        if (how == u"stop-at") {
            QVERIFY(cups_.stopped());
            // Given up at the wait (a second here), not when the call had shown no sign of life
            // for six times as long; where the thread is not shown, at those six seconds.
            QVERIFY2(elapsed < (shown ? 5000 : 12000), qPrintable(QString::number(elapsed)));
        }
        if (how == u"error-at")
            QVERIFY(cups_.refused());
        if (how != u"stop-at")
            QVERIFY(noticeSeen);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != u"printUnderWay" || !w->isVisible());
        const bool documentDrawn = request != u"GET";
        QCOMPARE(temporaries.isEmpty(), !documentDrawn);
        for (auto it = temporaries.cbegin(); it != temporaries.cend(); ++it)
            QVERIFY2(it.value() == -1 || it.value() == 0600, qPrintable(QString::number(it.value(), 8)));
        // The document's file goes with the call that drew it: a call given up where the thread
        // is not shown is still under way until the service answers again.
        const auto noTemporaries = [] { return QDir(QDir::tempPath()).entryList({"wexo-print-*"}, QDir::Files | QDir::Hidden).isEmpty(); };
        if (shown)
            QVERIFY(noTemporaries());

        // The service answers again: what was held reaches the scheduler.
        release.dismiss();
        cups_.answerLate(0);
        cups_.release();
        QTRY_VERIFY_WITH_TIMEOUT(noTemporaries(), 20000);
        int jobsAfter = 0;
        if (jobs > 0)
            QTRY_VERIFY_WITH_TIMEOUT(cups_.countJobs(&jobsAfter, &error) && jobsAfter == jobsBefore + jobs, 20000);
        // A job left waiting for a document that never comes is cancelled by the next print, and
        // only what was printed whole prints.
        Printer test(Printers::instance().current(), QStringLiteral("打印测试"));
        test.printAt(1440, 1440, QStringLiteral("打印测试"));
        QVERIFY2(test.endDoc(&error), qPrintable(error));
        enable.dismiss();
        if (holding)
            QVERIFY2(cups_.setQueue("cupsenable", Queue, &error), qPrintable(error));
        QVERIFY2(cups_.waitForCompletedJobs(0, 60000, &error), qPrintable(error));
        QCOMPARE(cups_.printedJobs(), printedBefore + (holding ? 1 : 0) + printed + 1);
        QVERIFY2(cups_.countJobs(&jobsAfter, &error), qPrintable(error));
        QCOMPARE(jobsAfter, jobsBefore + jobs + 1);
        QCOMPARE(f.historyRows(), recordsBefore + records);
    }

    // A document the print service stops taking part-way (it hangs while the document comes in,
    // one too large for the connection to take whole meanwhile) never prints: the print says it
    // was not printed, and its job, waiting for the rest, is cancelled by the next print the
    // service answers. So where the kernel does not show the print's thread and the print is
    // given up only once it has shown no sign of life for long.
    void aDocumentStoppedPartWayNeverPrints_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("the thread shown") << true;
        QTest::newRow("the thread not shown") << false;
    }
    void aDocumentStoppedPartWayNeverPrints()
    {
        QFETCH(bool, shown);
        if (!shown)
            qputenv("WEXO_PRINT_SERVICE_WATCH", "off");
        auto show = qScopeGuard([] { qunsetenv("WEXO_PRINT_SERVICE_WATCH"); });
        test::TestEnv env;
        installSystemPrinters();
        QCOMPARE(Printers::instance().current()->deviceName(), Queue);
        QString error;
        int jobsBefore = 0;
        QVERIFY2(cups_.countJobs(&jobsBefore, &error), qPrintable(error));
        const int printedBefore = cups_.printedJobs();
        auto release = qScopeGuard([this] { cups_.release(); });
        cups_.stopInside("Send-Document");
        // Some megabytes of drawing that packs badly: lines from a fixed sequence of numbers.
        Printer big(Printers::instance().current(), QStringLiteral("大文档"));
        quint32 n = 12345;
        const auto next = [&n] { return double((n = n * 1103515245u + 12345u) >> 8) / double(1u << 24); };
        for (int page = 0; page < 40; ++page) {
            if (page > 0)
                big.newPage();
            for (int i = 0; i < 4000; ++i)
                big.line(next() * 11000, next() * 15000, next() * 11000, next() * 15000);
        }
        bool mayHavePrinted = true;
        QVERIFY(!big.endDoc(&error, &mayHavePrinted));
        QVERIFY(cups_.stopped());
        QVERIFY(!mayHavePrinted);
        QCOMPARE(error, QStringLiteral("系统的打印服务（CUPS）没有响应，无法在打印机“wexo-test-queue”上打印，请确认打印服务已经启动。"));

        release.dismiss();
        cups_.release();
        Printer test(Printers::instance().current(), QStringLiteral("打印测试"));
        test.printAt(1440, 1440, QStringLiteral("打印测试"));
        QVERIFY2(test.endDoc(&error), qPrintable(error));
        QVERIFY2(cups_.waitForCompletedJobs(0, 60000, &error), qPrintable(error));
        QCOMPARE(cups_.printedJobs(), printedBefore + 1);
        int jobsAfter = 0;
        QVERIFY2(cups_.countJobs(&jobsAfter, &error), qPrintable(error));
        QCOMPARE(jobsAfter, jobsBefore + 2);
    }

    // The print service hangs when the program starts: the printers are not known, and the
    // system's default is not replaced by the PDF printer. Once the service answers, a print
    // reads the list and goes to the system's default.
    void aServiceThatHangsAtStartKeepsTheDefaultPrinter()
    {
        test::FormFixture f(paymentNotice(), {}, test::TwoCustomers, test::TwoOwnAccounts);
        cups_.stopAt(QString());
        installSystemPrinters();
        cups_.release();
        QVERIFY(!Printers::instance().current());
        const int printedBefore = cups_.printedJobs();
        test::fillForPrint(*f.form, {.boxes = {{"Text40", "JK-011"}, {"Text8", "11.00"}}});
        QVERIFY(f.form->print(f.form->definition().printButtons.front()));
        QVERIFY(f.env.messages.texts().isEmpty());
        QCOMPARE(Printers::instance().current()->deviceName(), Queue);
        QTRY_COMPARE_WITH_TIMEOUT(cups_.printedJobs(), printedBefore + 1, 60000);
        QVERIFY(QDir(PdfPrintDevice::defaultFolder()).entryList(QDir::Files).isEmpty());
    }

    // A job the scheduler refuses though its queue took jobs when the print was checked (set to
    // reject them in between): the printing module tells it from the scheduler's answer to the
    // job instead of taking the job for printed, in the words of the check before the print.
    void aJobTheSchedulerRefusesIsNotTakenForPrinted()
    {
        const QString refusing = QStringLiteral("wexo-test-refusing");
        QString error;
        QVERIFY2(cups_.addQueue(refusing, 0, &error), qPrintable(error));
        QVERIFY2(cups_.setQueue("cupsreject", refusing, &error), qPrintable(error));
        void* library = dlopen(qgetenv("WEXO_PRINTING_MODULE").constData(), RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(library, dlerror());
        const auto entry = reinterpret_cast<WexoPrintingModuleEntry>(dlsym(library, WEXO_PRINTING_MODULE_ENTRY));
        QVERIFY(entry);
        PrintJob job;
        job.documentName = QStringLiteral("打印测试");
        job.ops.push_back({.kind = PrintOp::Kind::Text, .x = 1440, .y = 1440, .text = QStringLiteral("打印测试")});
        const bool printed = entry()->print(refusing, job, &error, PrintingCalls{applyPageLayout, keepsPrinterPage, renderPrintJob},
                                            ServiceWatch{})
                             == JobOutcome::Printed;
        QString ignored;
        QVERIFY2(cups_.setQueue("cupsaccept", refusing, &ignored), qPrintable(ignored));
        dlclose(library);

        QVERIFY(!printed);
        QCOMPARE(error, QStringLiteral("打印机“wexo-test-refusing”现在不接受打印作业（在系统中被设为拒绝作业），"
                                       "请让它接受作业或重新选择打印机。"));
    }
};

WEXO_TEST_MAIN(TestChequeCups)
#include "test_cheque_cups.moc"

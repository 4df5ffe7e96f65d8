#include "platform/print.h"
#include "support/pdf_probe.h"
#include "support/test_env.h"

using namespace wexo;

class TestPrint : public QObject {
    Q_OBJECT
private slots:
    void recordsWhatWasDrawn()
    {
        test::TestEnv env;
        Printer p(Printers::instance().current(), "支票");
        p.setPaperHeight(5000);
        p.setPaperWidth(16000);
        p.setOrientation(1);
        p.setFontSize(12);
        p.currentX = 100.5;
        p.currentY = 200;
        p.print("壹佰元整");
        p.newPage();
        p.line(0, 0, 10, 10);
        QVERIFY(p.endDoc());
        QCOMPARE(env.printer->jobs.size(), size_t(1));
        const PrintJob& job = env.printer->jobs[0];
        QCOMPARE(job.documentName, QString("支票"));
        QCOMPARE(job.pageCount(), 2);
        QCOMPARE(job.texts().at(0).x, 100.5);
        QCOMPARE(job.texts().at(0).fontSize, 12.0);
    }

    void currentPrinterIsChosenByExactName()
    {
        test::TestEnv env;
        auto& printers = Printers::instance();
        QCOMPARE(printers.deviceNames(), QStringList({env.printer->deviceName(), PdfPrintDevice::defaultName()}));
        QVERIFY(!printers.setCurrent(PdfPrintDevice::defaultName().toLower()));
        QCOMPARE(printers.current(), env.printer);
        QVERIFY(printers.setCurrent(PdfPrintDevice::defaultName()));
        QCOMPARE(printers.current(), env.pdf);
    }

    // Text printed at (x, y) twips lands with its top-left at (x/20, y/20) points.
    void pdfTextLandsAtItsTopLeft()
    {
        test::TestEnv env;
        Printer p(env.pdf, "测试");
        p.setPaperWidth(16000);
        p.setPaperHeight(5000);
        p.setOrientation(1);
        p.setFontSize(20);
        p.printAt(1701, 1701, "T");
        p.setFontSize(9);
        p.printAt(4000, 3000, "壹");
        QVERIFY(p.endDoc());
        const auto page = test::readPdfWords(env.pdf->lastFile());
        QCOMPARE(qRound(page.width), 800);
        QCOMPARE(qRound(page.height), 250);
        const auto t = page.find("T");
        QVERIFY(t.has_value());
        QVERIFY2(qAbs(t->xMin - 1701 / 20.0) < 1.0, qPrintable(QString::number(t->xMin)));
        QVERIFY2(qAbs(t->yMin - 1701 / 20.0) < 1.0, qPrintable(QString::number(t->yMin)));
        const auto c = page.find("壹");
        QVERIFY(c.has_value());
        QVERIFY(qAbs(c->xMin - 200) < 1.0);
        QVERIFY(qAbs(c->yMin - 150) < 1.0);
    }

    void landscapeTurnsTheCustomPage()
    {
        test::TestEnv env;
        Printer p(env.pdf, "测试");
        p.setPaperWidth(16000);
        p.setPaperHeight(5000);
        p.setOrientation(2);
        p.printAt(100, 100, "A");
        QVERIFY(p.endDoc());
        const auto page = test::readPdfWords(env.pdf->lastFile());
        QCOMPARE(qRound(page.width), 250);
        QCOMPARE(qRound(page.height), 800);
    }

    void failingPrinterReportsWhy()
    {
        test::TestEnv env;
        env.printer->failNext = true;
        Printer p(env.printer);
        p.print("x");
        QString error;
        QVERIFY(!p.endDoc(&error));
        QVERIFY(!error.isEmpty());
        QVERIFY(env.printer->jobs.empty());
    }
};

WEXO_TEST_MAIN(TestPrint)
#include "test_print.moc"

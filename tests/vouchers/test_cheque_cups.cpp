// One cheque through the real print path: a CUPS scheduler of the test's own with a PostScript
// queue that writes its jobs to a file, chosen by the program as its printer at start, and the
// page the queue produced compared with the built-in PDF printer's page of the same cheque.
#include "platform/system_printers.h"
#include "support/pdf_probe.h"
#include "support/private_cups.h"
#include "support/test_env.h"
#include "voucher/voucher_form.h"
#include "vouchers/cheque/cheque_forms.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace wexo;

namespace {

const QString Queue = QStringLiteral("wexo-test-queue");

// Half a millimetre in points.
const double Tolerance = 0.5 * 72 / 25.4;

QString describe(const test::PdfGlyph& g)
{
    return QStringLiteral("glyph \"%1\" at %2, %3 pt").arg(g.code).arg(g.x, 0, 'f', 1).arg(g.y, 0, 'f', 1);
}

// Every glyph of the PDF page has one of its own on the printed page, starting within the
// tolerance of where `place` puts it. Empty when they agree, else the first glyph astray.
// (The printed fonts went through PostScript and no longer say which character a glyph is:
// places are what is compared.)
template <typename Place>
QString compareGlyphs(const std::vector<test::PdfGlyph>& pdf, const std::vector<test::PdfGlyph>& printed, Place place)
{
    if (pdf.size() != printed.size())
        return QStringLiteral("%1 glyphs on the PDF page, %2 on the printed page").arg(pdf.size()).arg(printed.size());
    std::vector<bool> used(printed.size(), false);
    for (const test::PdfGlyph& g : pdf) {
        const QPointF expected = place(QPointF(g.x, g.y));
        std::size_t best = printed.size();
        double bestDistance = 1e9;
        for (std::size_t i = 0; i < printed.size(); ++i) {
            const double d = std::max(std::abs(printed[i].x - expected.x()), std::abs(printed[i].y - expected.y()));
            if (!used[i] && d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        if (bestDistance > Tolerance)
            return QStringLiteral("%1 of the PDF page belongs at %2, %3 pt on the printed page; nearest there: %4")
                .arg(describe(g))
                .arg(expected.x(), 0, 'f', 1)
                .arg(expected.y(), 0, 'f', 1)
                .arg(describe(printed[best]));
        used[best] = true;
    }
    return QString();
}

} // namespace

class TestChequeCups : public QObject {
    Q_OBJECT

    test::PrivateCups cups_;
    int jobs_ = 0;

private slots:
    // Before anything asks CUPS for its printers: Qt's print support then sees this scheduler.
    void initTestCase()
    {
        QString error;
        QVERIFY2(cups_.start(Queue, &error), qPrintable(error));
    }

    // The cheque's paper is 16000 x 5000 twips (800 x 250 pt). "横向" (1) prints on it as it
    // lies. "纵向" (2) would turn the page (the PDF printer makes a page 250 wide and 800 high,
    // the printer turns the print on its paper a quarter to the left, its description saying
    // landscape is Plus90), which puts most of the cheque's fields off the page: such a print is
    // refused before anything is recorded or sent (the cheque form's tests), so only the turned
    // comparison's machinery stays here for a form whose fields fit the turned page.
    void chequeThroughCupsMatchesThePdfPage_data()
    {
        QTest::addColumn<QByteArray>("orientation");
        QTest::addColumn<bool>("turned");
        QTest::newRow("横向") << QByteArray("1") << false;
    }
    void chequeThroughCupsMatchesThePdfPage()
    {
        QFETCH(QByteArray, orientation);
        QFETCH(bool, turned);
        test::TestEnv env;
        QFile ini(env.file("wexo.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[MyApp]\r\ntext32=" + orientation + "\r\ntext100=1\r\n");
        ini.close();
        env.exec("INSERT INTO khb (gsmc, zhh, khh, sheng, shi, gsmczmjc) VALUES (?, ?, ?, '', '', ?)",
                 {"岑沃软件有限公司", "6222001", "工商银行城西支行", "CWRJYXGS"});
        env.exec("INSERT INTO bssz (gsmc, zhh, khh, hp, hc) VALUES ('本公司甲', '1001', '农业银行城东支行', '', '')");

        // The program's own start-up choice of printer: the system's default, here the queue.
        installSystemPrinters();
        QVERIFY(Printers::instance().current());
        QCOMPARE(Printers::instance().current()->deviceName(), Queue);

        VoucherForm form(firstChequeForm());
        form.show();
        form.box("Text21")->setText("10203040");
        form.button("Command1")->click();
        form.box("Text8")->setText("1234.56");
        form.box("Text19")->setText("货款");
        const PrintButtonDef& button = form.definition().printButtons.front();
        QVERIFY(form.print(button));
        QString error;
        QVERIFY2(cups_.waitForCompletedJobs(++jobs_, 120000, &error), qPrintable(error));

        QVERIFY(Printers::instance().setCurrent(PdfPrintDevice::defaultName()));
        QVERIFY(form.print(button));
        const QString pdf = form.lastPrintedFile();
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(env.messages.shown.size(), 0);

        // What the queue received, as PDF: Ghostscript reads the PostScript as a printer
        // would, and must not turn the page on its own (AutoRotatePages).
        const QString printed = env.file("printed.pdf");
        QProcess ps2pdf;
        ps2pdf.start("ps2pdf", {"-dAutoRotatePages=/None", cups_.outputFile(), printed});
        QVERIFY(ps2pdf.waitForFinished(60000));
        QVERIFY2(ps2pdf.exitCode() == 0 && QFile::exists(printed), ps2pdf.readAllStandardError().constData());
        if (!qEnvironmentVariableIsEmpty("WEXO_SHOTS")) {
            const QString shot = qEnvironmentVariable("WEXO_SHOTS") + "/cheque-cups-" + QTest::currentDataTag();
            QFile::remove(shot + ".pdf");
            QFile::copy(printed, shot + ".pdf");
        }

        // The paper: the cheque's own to the point, as it lies in the printer, one sheet. (Paper
        // cut short by a point makes the printer shrink the whole print to fit it.)
        const test::PdfPage pdfPage = test::readPdfWords(pdf);
        const test::PdfPage printedPage = test::readPdfWords(printed);
        QCOMPARE(QSizeF(pdfPage.width, pdfPage.height), turned ? QSizeF(250, 800) : QSizeF(800, 250));
        QCOMPARE(QSizeF(printedPage.width, printedPage.height), QSizeF(800, 250));
        QCOMPARE(test::readPdfWords(printed, 2).width, 0.0);

        // Every glyph where the PDF page has it, the page turned where the print is turned.
        // Turned, much of the cheque lies beyond the page's edge, and what starts there (or
        // within the tolerance of it) is on neither page.
        std::vector<test::PdfGlyph> pdfGlyphs;
        for (const test::PdfGlyph& g : test::readPdfGlyphs(pdf))
            if (g.x < pdfPage.width - Tolerance && g.y < pdfPage.height - Tolerance)
                pdfGlyphs.push_back(g);
        QVERIFY(pdfGlyphs.size() >= 20);
        const QString astray = compareGlyphs(pdfGlyphs, test::readPdfGlyphs(printed), [&](QPointF p) {
            return turned ? QPointF(p.y(), 250 - p.x()) : p;
        });
        QVERIFY2(astray.isEmpty(), qPrintable(astray));
    }
};

WEXO_TEST_MAIN(TestChequeCups)
#include "test_cheque_cups.moc"

// What the drawn payment notice added to the print sheet and the printers: separator lines
// moved by a layout key of their own, copies named as a whole in the refusals, and a job
// without paper or orientation printed on the printer's own paper.
#include "platform/print.h"
#include "support/pdf_probe.h"
#include "support/test_env.h"
#include "voucher/print_model.h"

#include <QPageSize>
#include <QtTest>

using namespace wexo;

namespace {

std::optional<PlacedPrint> place(const PrintLayout& layout, const QMap<QString, QString>& stored, QString* error)
{
    static LayoutValues values;
    values = LayoutValues();
    for (auto it = stored.begin(); it != stored.end(); ++it)
        values.setStored(it.key(), it.value());
    PrintInputs in;
    in.values = &values;
    in.boxText = [](const QString& b) { return b; };
    return PlaceFields(layout, in, {}, error);
}

// Two separator lines, the second one moved by "text39"; one copy named as a whole.
PrintLayout sheet()
{
    PrintLayout layout;
    layout.separators = {{1140, 456, 10830, 456}, {1140, 6270, 10830, 6270, "text39", "间隔线二"}};
    layout.copies = {{OffsetSource::LayoutKeys, "text1", "text31", false, 0, "主联整体", true}};
    PrintFieldDef box;
    box.box = "Text3";
    box.baseX = 2387;
    box.baseY = 1899;
    box.caption = "全称";
    layout.fields = {box};
    return layout;
}

} // namespace

class TestPayinMechanisms : public QObject {
    Q_OBJECT
private slots:
    void separatorLineMovedByItsKey_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("y");
        QTest::newRow("missing") << QString() << 6270.0;
        QTest::newRow("3 mm down") << "171" << 6441.0;
        QTest::newRow("up, fraction kept") << "-28.5" << 6241.5;
        QTest::newRow("not a number") << "abc" << 6270.0;
    }
    void separatorLineMovedByItsKey()
    {
        QFETCH(QString, value);
        QFETCH(double, y);
        QString error;
        const auto placed = place(sheet(), {{"text39", value}, {"text1", "57"}}, &error);
        QVERIFY2(placed, qPrintable(error));
        QCOMPARE(placed->fields.size(), std::size_t(3));
        // Line one stays where it is; line two moves at both ends; no copy offset reaches them.
        QCOMPARE(placed->fields[0].y, 456.0);
        QCOMPARE(placed->fields[0].x, 1140.0);
        QCOMPARE(placed->fields[1].y, y);
        QCOMPARE(placed->fields[1].y2, y);
        QCOMPARE(placed->fields[1].x2, 10830.0);
        QCOMPARE(placed->fields[2].x, 2387.0 + 57);
    }

    // The refusals name what the user moves: the separator line's row, or the whole copy
    // rather than the element that left the range or the page.
    void refusalsNameTheWhole_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("separator line") << "text39" << "26498"
                                        << "“间隔线二”的打印位置超出打印机的范围（-32768 到 32767 缇），请检查偏移设置。";
        QTest::newRow("copy beyond 16 bits") << "text31" << "31000"
                                             << "“主联整体”的打印位置超出打印机的范围（-32768 到 32767 缇），请检查偏移设置。";
        QTest::newRow("copy off the page") << "text1" << "-3000" << "“主联整体”的打印位置落在纸张之外，请检查偏移设置。";
    }
    void refusalsNameTheWhole()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, error);
        QString message;
        QVERIFY(!place(sheet(), {{key, value}}, &message));
        QCOMPARE(message, error);
    }

    // A job that sets no paper and no orientation keeps the printer's page; the PDF printer's
    // own paper is the system's default size.
    void pdfPaperOfAJobWithoutPaper_data()
    {
        QTest::addColumn<QByteArray>("papersize");
        QTest::addColumn<bool>("setsPaper");
        QTest::addColumn<QSize>("points");
        QTest::newRow("letter") << QByteArray("letter") << false << QSize(612, 792);
        QTest::newRow("a5, any case") << QByteArray("A5") << false << QSize(420, 595);
        QTest::newRow("the job's own paper wins") << QByteArray("letter") << true << QSize(500, 300);
    }
    void pdfPaperOfAJobWithoutPaper()
    {
        QFETCH(QByteArray, papersize);
        QFETCH(bool, setsPaper);
        QFETCH(QSize, points);
        test::TestEnv env;
        qputenv("PAPERSIZE", papersize);
        PrintJob job;
        job.documentName = "paper";
        if (setsPaper) {
            job.paperWidth = 10000;
            job.paperHeight = 6000;
        }
        job.ops.push_back({.kind = PrintOp::Kind::Text, .x = 1440, .y = 1440, .text = "纸"});
        QCOMPARE(keepsPrinterPage(job), !setsPaper);
        PdfPrintDevice pdf(env.folder());
        QString error;
        const bool printed = pdf.print(job, &error);
        qunsetenv("PAPERSIZE");
        QVERIFY2(printed, qPrintable(error));
        const test::PdfPage page = test::readPdfWords(pdf.lastFile());
        QCOMPARE(QSize(qRound(page.width), qRound(page.height)), points);
        const auto word = page.find("纸");
        QVERIFY(word);
        QVERIFY(std::abs(word->xMin - 72) < 1.5);   // one inch from the page's corner
    }
};

WEXO_TEST_MAIN(TestPayinMechanisms)
#include "test_payin_mechanisms.moc"

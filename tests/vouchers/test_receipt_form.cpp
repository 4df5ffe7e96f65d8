// The receipt sksj: drawn whole on blank paper (texts and lines moved by 整体), the receipt
// number made at "确定日期", the history row, the carried keys and one receipt through the real
// PDF printer. The checks in order: test_every_form.
#include "platform/ini_file.h"
#include "support/form_fixture.h"
#include "support/pdf_probe.h"
#include "vouchers/receipt/receipt_forms.h"

#include <QImage>
#include <QProcess>
#include <QTabWidget>

using namespace wexo;

namespace {

const QString Payer = QStringLiteral("岑沃软件有限公司");

struct Receipt : test::FormFixture {
    explicit Receipt(const QByteArray& ini = QByteArray())
        : FormFixture(receiptForm(), ini,
                      {{Payer, "6222001", "工商银行城西支行", "", "", "CWRJYXGS"},
                       {"北京测试科技有限公司", "6222002", "建设银行海淀支行", "", "", "BJCSKJYXGS"}},
                      {})
    {
    }
};

struct Drawn {
    bool line;
    QString text;
    double x, y, x2, y2;
};

} // namespace

class TestReceiptForm : public QObject {
    Q_OBJECT
private slots:
    // Every element of the drawing at zero offsets and at 28.5 / 28.5 (X keeps its fraction,
    // Y rounds half to even): texts at their places and sizes, lines with both ends moved.
    void drawing_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::newRow("zero") << QByteArray() << 0.0 << 0.0;
        QTest::newRow("half a millimetre") << QByteArray("[MyApp]\ntext1=28.5\ntext31=28.5\n") << 28.5 << 28.0;
        QTest::newRow("Y 29.5 rounds to 30") << QByteArray("[MyApp]\ntext31=29.5\n") << 0.0 << 30.0;
        QTest::newRow("10 mm right, 5 mm up") << QByteArray("[MyApp]\ntext1=570\ntext31=-285\n") << 570.0 << -285.0;
    }
    void drawing()
    {
        QFETCH(QByteArray, ini);
        QFETCH(double, dx);
        QFETCH(double, dy);
        Receipt r(ini);
        r.fill({.boxes = {{"Text8", "1234.5"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
        r.click("Command11");
        QCOMPARE(r.env.printer->jobs.size(), std::size_t(1));
        const PrintJob& job = r.lastJob();
        QCOMPARE(job.paperWidth.value_or(0), 15000.0);
        QCOMPARE(job.paperHeight.value_or(0), 9000.0);
        QCOMPARE(job.orientation, 0);   // not set

        const QString blanks53(53, u' ');
        const QString five(5, u' ');
        const Drawn expected[] = {
            {false, "收   款   收   据", 3876, 741, 0, 0},
            {false, "入帐日期:", 3534, 1140, 0, 0},
            {false, "2026年3月5日", 4560, 1140, 0, 0},
            {true, {}, 342, 1482, 9975, 1482},
            {true, {}, 342, 3192, 9975, 3192},
            {true, {}, 342, 1482, 342, 3192},
            {true, {}, 9975, 1482, 9975, 3192},
            {false, "交 款 单 位", 627, 1710, 0, 0},
            {false, Payer, 1995, 1710, 0, 0},
            {true, {}, 1995, 1995, 6270, 1995},
            {false, "收款方式", 6498, 1710, 0, 0},
            {false, "支票", 7581, 1710, 0, 0},
            {true, {}, 7581, 1995, 9690, 1995},
            {false, "人 民 币", 627, 2166, 0, 0},
            {false, "(大写)", 1653, 2166, 0, 0},
            {false, "壹仟贰佰叁拾肆元伍角整", 2451, 2166, 0, 0},
            {true, {}, 2451, 2451, 7410, 2451},
            {false, "¥1,234.50", 7410, 2166, 0, 0},
            {false, "收 款 事 由", 627, 2565, 0, 0},
            {false, "货款", 1995, 2565, 0, 0},
            {true, {}, 1995, 2850, 9690, 2850},
            {false, "单" + blanks53 + "财" + five + "记" + five + "出" + five + "审" + five + "经", 456, 3306, 0, 0},
            {false, "位" + blanks53 + "会", 456, 3591, 0, 0},
            {false, "盖" + blanks53 + "主", 456, 3876, 0, 0},
            {false, "章" + blanks53 + "管" + five + "帐" + five + "纳" + five + "核" + five + "办", 456, 4104, 0, 0},
        };
        QCOMPARE(job.ops.size(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            const PrintOp& op = job.ops[i];
            const Drawn& e = expected[i];
            QCOMPARE(op.kind, e.line ? PrintOp::Kind::Line : PrintOp::Kind::Text);
            QCOMPARE(op.x, e.x + dx);
            QCOMPARE(op.y, e.y + dy);
            if (e.line) {
                QCOMPARE(op.x2, e.x2 + dx);
                QCOMPARE(op.y2, e.y2 + dy);
            } else {
                QCOMPARE(op.text, e.text);
            }
        }
        QCOMPARE(job.ops[21].text.size(), 79);
        QCOMPARE(job.ops[22].text.size(), 55);
        const double sizes[] = {14, 11, 10};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(job.ops[std::size_t(i)].fontSize, sizes[i]);
        QCOMPARE(job.ops[8].fontSize, 12.0);
        QCOMPARE(job.ops[14].fontSize, 11.0);
        QCOMPARE(job.ops[24].fontSize, 10.0);
    }

    // The receipt number: confirmed year, month, day and the clock's hour, minute, second,
    // without leading zeros; 11 January and 1 November give the same number.
    void receiptNumber_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("number");
        QTest::newRow("11 January") << QDate(2026, 1, 11) << QTime(9, 5, 7) << "20261119" "57";
        QTest::newRow("1 November") << QDate(2026, 11, 1) << QTime(9, 5, 7) << "20261119" "57";
        QTest::newRow("midnight") << QDate(2026, 12, 16) << QTime(0, 0, 0) << "202612160" "00";
    }
    void receiptNumber()
    {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QString, number);
        Receipt r;
        r.env.clock.set(QDateTime(QDate(2026, 12, 16), time));
        r.setDate(date);
        r.click("Command1");
        QCOMPARE(r.text("Text9"), number);
        QCOMPARE(r.focused(), QStringLiteral("Text8"));
    }

    // The receipt has no settings row of its own for its elements: a position message names an
    // element by the caption printed beside it. Nothing is recorded or printed.
    void refusalsNameTheField_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("payer");
        QTest::addColumn<QString>("message");
        // The frame's top line ends at 9975 + 22800 twips, beyond 16 bits; the caption nearest it
        // is 交 款 单 位's.
        QTest::newRow("整体 at 22800") << QByteArray("[MyApp]\r\ntext1=22800\r\ntext31=22800\r\n") << Payer
                                       << QStringLiteral("“交款单位”的打印位置超出打印机的范围（-32768 到 32767 缇），请检查偏移设置。");
        // The name prints at 1995 on the caption row of 收款方式, which stands at 6498: 4503
        // twips, where 1000 characters are 120000 wide even at 6 points.
        QTest::newRow("a name too long for its row") << QByteArray() << QString(1000, QChar(u'岑'))
                                                     << QStringLiteral("“交款单位”的文字太长，缩小到 6 磅仍会压到“收款方式”，请缩短文字或检查偏移设置。");
    }
    void refusalsNameTheField()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, payer);
        QFETCH(QString, message);
        Receipt r(ini);
        r.fill({.boxes = {{"Text8", "88.8"}}, .date = QDate(2026, 3, 5)});
        r.type("Text3", payer);
        r.click("Command11");
        QCOMPARE(r.env.messages.last().text, message + QStringLiteral("\n凭证没有打印，也没有记录。"));
        QCOMPARE(r.historyRows(), 0);
        QVERIFY(r.env.printer->jobs.empty());
    }

    // The history row: the confirmed date, the receipt number, the paying customer; the party
    // columns the receipt knows nothing of stay empty.
    void historyRow()
    {
        Receipt r;
        r.pick("DataGrid1", 1);
        r.fill({.boxes = {{"Text8", "88.8"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
        r.setDate(QDate(2025, 1, 1));   // changed but not confirmed: the confirmed date records
        r.click("Command11");
        r.click("Command11");
        QCOMPARE(r.historyRows(), 2);
        QCOMPARE(r.env.scalar("SELECT fkrq || '|' || pzlx || '|' || pzhm || '|' || fkje || '|' || fkyt || '|' || fkrmc "
                              "|| '|' || fkrzhh || fkrkhh || skrmc || skrzhh || skrkhh FROM dyb ORDER BY id DESC")
                     .toString(),
                 QStringLiteral("2026-03-05|收款收据|20263510300|88.8|货款|北京测试科技有限公司|"));
    }

    // 整体 is saved in twips; the 22 carried keys go back as the numbers they were read as,
    // a missing one as 0.
    void settingsAndCarriedKeys()
    {
        Receipt r("[MyApp]\ntext1=570\ntext31=-285\ntext27=285\ntext80=12.50\n");
        QCOMPARE(r.text("Text57"), QStringLiteral("10"));
        QCOMPARE(r.text("Text58"), QStringLiteral("-5"));
        QVERIFY(!r.box("Text57")->isEnabled());
        r.click("Command10");
        r.type("Text57", "1.5");
        r.click("Command6");
        QVERIFY(!r.box("Text57")->isEnabled());
        const QString file = r.env.file("sksj.ini");
        QCOMPARE(readIniValue(file, "MyApp", "text1"), QStringLiteral("85.5"));
        QCOMPARE(readIniValue(file, "MyApp", "text31"), QStringLiteral("-285"));
        QCOMPARE(readIniValue(file, "MyApp", "text27"), QStringLiteral("285"));
        QCOMPARE(readIniValue(file, "MyApp", "text80"), QStringLiteral("12.5"));
        QCOMPARE(readIniValue(file, "MyApp", "text79"), QStringLiteral("0"));
    }

    // "退出(&X)" hides the form with everything in it; the close box closes it.
    void exitHides()
    {
        Receipt r;
        r.fill({.boxes = {{"Text8", "5"}}, .date = QDate(2026, 3, 5)});
        r.click("Command7");
        QVERIFY(!r.form->isVisible());
        r.form->show();
        QCOMPARE(r.text("Text33"), QStringLiteral("2026"));
        QCOMPARE(r.text("Text8"), QStringLiteral("5"));
    }

    // One receipt through the PDF printer: the texts where the drawing puts them, and the
    // frame's top line drawn.
    void pdfPage()
    {
        Receipt r;
        Printers::instance().setCurrent(r.env.pdf->deviceName());
        r.fill({.boxes = {{"Text8", "1234.5"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
        r.click("Command11");
        const QString pdf = r.form->lastPrintedFile();
        QVERIFY(QFile::exists(pdf));
        const test::PdfPage page = test::readPdfWords(pdf);
        QCOMPARE(qRound(page.width), 750);    // 15000 twips
        QCOMPARE(qRound(page.height), 450);   // 9000 twips
        const struct {
            const char* word;
            double x, y;
        } spots[] = {{"2026年3月5日", 4560, 1140}, {"货款", 1995, 2565}, {"壹仟贰佰叁拾肆元伍角整", 2451, 2166}};
        for (const auto& s : spots) {
            const auto w = page.find(QString::fromUtf8(s.word));
            QVERIFY2(w, s.word);
            QVERIFY2(std::abs(w->xMin - s.x / 20) < 1.5, s.word);   // 0.5 mm
            QVERIFY2(std::abs(w->yMin - s.y / 20) < 1.5, s.word);
        }
        // The frame's top line at y = 1482 twips = 74.1 pt: dark pixels across its span.
        const QString png = r.env.file("page");
        QCOMPARE(QProcess::execute("pdftoppm", {"-png", "-r", "72", "-singlefile", pdf, png}), 0);
        const QImage image(png + ".png");
        QVERIFY(!image.isNull());
        const int y = qRound(1482 / 20.0);
        int dark = 0;
        for (int x = 20; x < 495; ++x)
            for (int dy = -1; dy <= 1; ++dy)
                if (qGray(image.pixel(x, y + dy)) < 128) {
                    ++dark;
                    break;
                }
        QVERIFY2(dark > 450, qPrintable(QString::number(dark)));
    }
};

WEXO_TEST_MAIN(TestReceiptForm)
#include "test_receipt_form.moc"

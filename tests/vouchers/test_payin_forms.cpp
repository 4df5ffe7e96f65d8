// The payment-in slips as the user works them: the payment notice drawn whole in two copies
// (every line and text, the copies' offsets, the separator lines), the cash slips' fields,
// checks, history records, hide and close, and the notice through the real PDF printer.
#include "platform/ini_file.h"
#include "platform/window_registry.h"
#include "support/form_fixture.h"
#include "support/pdf_probe.h"
#include "support/test_env.h"
#include "voucher/voucher_form.h"
#include "vouchers/payin/payin_forms.h"
#include "vouchers/vouchers.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QPushButton>
#include <QTabWidget>

using namespace wexo;

namespace {

FormDefinition definitionOf(const QString& name)
{
    Q_UNUSED(name);
    return paymentNotice();
}

struct Form : test::FormFixture {
    explicit Form(const QString& name, const QByteArray& ini = QByteArray())
        : FormFixture(definitionOf(name), ini,
                      {{"岑沃软件有限公司", "6222001", "工商银行城西支行", "浙江", "杭州", "CWRJYXGS"},
                       {"北京测试科技有限公司", "6222002", "建设银行海淀支行", "北京", "海淀", "BJCSKJYXGS"}},
                      {{"本公司甲", "1001", "农业银行城东支行", "江苏", "南京"}, {"本公司乙", "1002", "中国银行城南支行", "上海", "浦东"}})
    {
    }
    void confirmDate() const
    {
        setDate(QDate(2026, 3, 5));
        click("Command1");
    }
    // A notice ready to print.
    void fillNotice() const
    {
        confirmDate();
        type("Text8", "1234.5");
        type("Text40", "JK-001");
        type("Text19", "货款");
    }
    QStringList historyRow(int row = 0)
    {
        QSqlQuery q(env.db());
        q.exec("SELECT dyrq, fkrq, pzlx, pzhm, fkje, fkyt, fkrmc, fkrzhh, fkrkhh, skrmc, skrzhh, skrkhh, sheng, shi "
               "FROM dyb ORDER BY rowid");
        for (int i = 0; i <= row; ++i)
            q.next();
        QStringList out;
        for (int c = 0; c < 14; ++c)
            out << q.value(c).toString();
        return out;
    }
};

// One element of the drawn notice as the printer gets it: a line "x1,y1,x2,y2", or a text
// with its position and size.
struct Drawn {
    bool line;
    QString text;
    double x, y, x2, y2, size;
};

// The notice's 26 frame lines, relative to its copy's origin, in drawing order.
const char* const NoticeLines =
    "1140,1710,10830,1710 1539,2166,5985,2166 6384,2166,10830,2166 1539,2622,5985,2622 6384,2622,10830,2622 "
    "1140,3078,10830,3078 1140,3819,10830,3819 1140,1710,1140,5130 1539,1710,1539,3819 2337,1710,2337,3078 "
    "5985,1710,5985,3078 6384,1710,6384,3078 7182,1710,7182,3078 10830,1710,10830,5130 7695,3078,7695,3819 "
    "7695,3363,10830,3363 7980,3078,7980,3819 8265,3078,8265,3819 8550,3078,8550,3819 8835,3078,8835,3819 "
    "9120,3078,9120,3819 9405,3078,9405,3819 9690,3078,9690,3819 9975,3078,9975,3819 10260,3078,10260,3819 "
    "10545,3078,10545,3819";

// Its 61 texts in drawing order: fixed captions as they print, and boxes as "=Text33" (the
// test writes each box's own name into it). Size 9 unless given.
const struct {
    const char* text;
    int x, y;
    double size = 9;
} NoticeTexts[] = {
    {"交  款  通  知  单", 4719, 1000, 15}, {"开票日期：", 4834, 1500}, {"年", 6259, 1500}, {"月", 6710, 1500},
    {"日", 7198, 1500}, {"=Text33", 5803, 1500}, {"=Text34", 6482, 1500}, {"=Text35", 6970, 1500},
    {"交", 1260, 1878}, {"款", 1260, 2337}, {"人", 1260, 2780}, {"全 称", 1596, 1899}, {"=Text3", 2387, 1899},
    {"账 号", 1596, 2334}, {"=Text22", 2387, 2334}, {"汇出行", 1596, 2784}, {"=Text30", 2387, 2784},
    {"金", 1240, 3169}, {"额", 1240, 3454}, {"人民币", 1596, 3169}, {"(大写)", 1596, 3454}, {"=Text28", 2327, 3300},
    {"收", 6085, 1878}, {"款", 6085, 2337}, {"人", 6085, 2780}, {"全 称", 6484, 1899}, {"=Text25", 7282, 1899},
    {"账 号", 6484, 2334}, {"=Text2", 7282, 2334}, {"汇入行", 6484, 2784}, {"=Text23", 7282, 2784},
    {"亿", 7752, 3164}, {"=Text29", 7752, 3454}, {"千", 8037, 3164}, {"=Text18", 8037, 3454},
    {"百", 8322, 3164}, {"=Text17", 8322, 3454}, {"十", 8607, 3164}, {"=Text16", 8607, 3454},
    {"万", 8892, 3164}, {"=Text15", 8892, 3454}, {"千", 9177, 3164}, {"=Text14", 9177, 3454},
    {"百", 9462, 3164}, {"=Text13", 9462, 3454}, {"十", 9747, 3164}, {"=Text12", 9747, 3454},
    {"元", 10032, 3164}, {"=Text11", 10032, 3454}, {"角", 10317, 3164}, {"=Text10", 10317, 3454},
    {"分", 10602, 3164}, {"=Text9", 10602, 3454},
    {"票据种类：", 1710, 4033}, {"=Text21", 2565, 4033}, {"单位地址：", 3705, 4033}, {"=Text24", 4550, 4033},
    {"用  途：", 1710, 4503}, {"=Text20", 2565, 4503}, {"备  注：", 3705, 4503}, {"=Text26", 4550, 4503},
};

// One copy of the notice at the whole-form offset (dx, dy).
std::vector<Drawn> noticeCopy(double dx, double dy)
{
    std::vector<Drawn> out;
    for (const QString& l : QString::fromLatin1(NoticeLines).split(' ')) {
        const QStringList v = l.split(',');
        out.push_back({true, {}, v[0].toDouble() + dx, v[1].toDouble() + dy, v[2].toDouble() + dx, v[3].toDouble() + dy, 0});
    }
    for (const auto& t : NoticeTexts) {
        QString text = QString::fromUtf8(t.text);
        if (text.startsWith('='))
            text = text.mid(1);
        out.push_back({false, text, t.x + dx, t.y + dy, 0, 0, t.size});
    }
    return out;
}

std::vector<Drawn> drawnOf(const PrintJob& job)
{
    std::vector<Drawn> out;
    for (const PrintOp& op : job.ops)
        if (op.kind != PrintOp::Kind::NewPage)
            out.push_back({op.kind == PrintOp::Kind::Line, op.text, op.x, op.y, op.x2, op.y2,
                           op.kind == PrintOp::Kind::Line ? 0 : op.fontSize});
    return out;
}

QString describe(const Drawn& d)
{
    return d.line ? QStringLiteral("line %1,%2-%3,%4").arg(d.x).arg(d.y).arg(d.x2).arg(d.y2)
                  : QStringLiteral("\"%1\" at %2,%3 size %4").arg(d.text).arg(d.x).arg(d.y).arg(d.size);
}

// The boxes the notice prints, each holding its own name.
const QStringList NoticeBoxes = {"Text33", "Text34", "Text35", "Text3", "Text22", "Text30", "Text28", "Text25",
                                 "Text2", "Text23", "Text29", "Text18", "Text17", "Text16", "Text15", "Text14",
                                 "Text13", "Text12", "Text11", "Text10", "Text9", "Text21", "Text24", "Text20", "Text26"};

} // namespace

class TestPayinForms : public QObject {
    Q_OBJECT
private slots:
    // The drawn notice: separator lines, then the main part, then the second copy, element for
    // element; the offsets of each copy and of the separator lines, the second copy's Y rounded
    // half to even.
    void drawnNotice_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QPointF>("main");
        QTest::addColumn<QPointF>("second");
        QTest::addColumn<QPointF>("separators");   // Y shift of line one, line two
        QTest::newRow("no layout file") << QByteArray() << QPointF(0, 0) << QPointF(0, 6270) << QPointF(0, 0);
        QTest::newRow("main part 570 right") << QByteArray("[MyApp]\ntext1=570\n") << QPointF(570, 0) << QPointF(0, 6270)
                                             << QPointF(0, 0);
        QTest::newRow("main part 28.5 down, kept") << QByteArray("[MyApp]\ntext31=28.5\n") << QPointF(0, 28.5)
                                                   << QPointF(0, 6270) << QPointF(0, 0);
        QTest::newRow("second copy 28.5 down gives 28") << QByteArray("[MyApp]\ntext32=28.5\n") << QPointF(0, 0)
                                                        << QPointF(0, 6298) << QPointF(0, 0);
        QTest::newRow("second copy 29.5 down gives 30") << QByteArray("[MyApp]\ntext32=29.5\n") << QPointF(0, 0)
                                                        << QPointF(0, 6300) << QPointF(0, 0);
        QTest::newRow("second copy 28.5 up gives 28") << QByteArray("[MyApp]\ntext32=-28.5\n") << QPointF(0, 0)
                                                      << QPointF(0, 6242) << QPointF(0, 0);
        QTest::newRow("second copy 57 right, X kept") << QByteArray("[Myapp]\ntext27=57.5\n") << QPointF(0, 0)
                                                      << QPointF(57.5, 6270) << QPointF(0, 0);
        QTest::newRow("separator lines moved") << QByteArray("[MyApp]\ntext38=171\ntext39=-57\ntext1=-114\ntext31=85.5\n")
                                               << QPointF(-114, 85.5) << QPointF(0, 6270) << QPointF(171, -57);
    }
    void drawnNotice()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QPointF, main);
        QFETCH(QPointF, second);
        QFETCH(QPointF, separators);
        Form f("jkddy", ini);
        f.fillNotice();
        for (const QString& box : NoticeBoxes)
            f.form->setText(box, box);
        f.click("Command11");
        QCOMPARE(f.env.messages.shown.size(), 0);
        QCOMPARE(f.env.printer->jobs.size(), std::size_t(1));
        const PrintJob& job = f.lastJob();
        // The printer's own paper and orientation, one page.
        QVERIFY(!job.paperWidth && !job.paperHeight);
        QCOMPARE(job.orientation, 0);
        QCOMPARE(job.pageCount(), 1);

        std::vector<Drawn> expected = {{true, {}, 1140, 456 + separators.x(), 10830, 456 + separators.x(), 0},
                                       {true, {}, 1140, 6270 + separators.y(), 10830, 6270 + separators.y(), 0}};
        for (const Drawn& d : noticeCopy(main.x(), main.y()))
            expected.push_back(d);
        for (const Drawn& d : noticeCopy(second.x(), second.y()))
            expected.push_back(d);
        QCOMPARE(expected.size(), std::size_t(2 + 2 * (26 + 61)));
        const std::vector<Drawn> drawn = drawnOf(job);
        QCOMPARE(drawn.size(), expected.size());
        for (std::size_t i = 0; i < drawn.size(); ++i)
            QVERIFY2(describe(drawn[i]) == describe(expected[i]),
                     qPrintable(QStringLiteral("element %1: %2, expected %3").arg(i).arg(describe(drawn[i]), describe(expected[i]))));
    }

    // Offsets the printer cannot take, or that push the notice off the paper, stop the print
    // before anything is recorded, naming what the user moves.
    void noticeRefusals_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("message");
        const QString range = QStringLiteral("“%1”的打印位置超出打印机的范围（-32768 到 32767 缇），请检查偏移设置。\n凭证没有打印，也没有记录。");
        const QString off = QStringLiteral("“%1”的打印位置落在纸张之外，请检查偏移设置。\n凭证没有打印，也没有记录。");
        QTest::newRow("second copy beyond 16 bits") << QByteArray("[MyApp]\ntext32=26498\n") << range.arg("副联整体");
        QTest::newRow("second copy far up") << QByteArray("[MyApp]\ntext32=-40000\n") << range.arg("副联整体");
        QTest::newRow("second copy off the paper") << QByteArray("[MyApp]\ntext32=20000\n") << off.arg("副联整体");
        QTest::newRow("main part off to the left") << QByteArray("[MyApp]\ntext1=-2000\n") << off.arg("主联整体");
        QTest::newRow("main part beyond 16 bits") << QByteArray("[MyApp]\ntext31=40000\n") << range.arg("主联整体");
        QTest::newRow("separator line beyond 16 bits") << QByteArray("[MyApp]\ntext39=30000\n") << range.arg("间隔线二");
    }
    void noticeRefusals()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, message);
        Form f("jkddy", ini);
        f.fillNotice();
        f.click("Command11");
        QCOMPARE(f.env.messages.shown.size(), 1);
        QCOMPARE(f.env.messages.last().text, message);
        QCOMPARE(f.historyRows(), 0);
        QVERIFY(f.env.printer->jobs.empty());
    }

    // The notice's checks in order: the first failing one speaks, with its focus; nothing is
    // recorded or printed. Blanks pass.
    void noticeChecks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("purpose");
        QTest::addColumn<QString>("message");   // empty: prints
        QTest::addColumn<QString>("focus");
        QTest::newRow("nothing") << "" << false << "" << "" << "请输入单号" << "Text40";
        QTest::newRow("number only") << "1" << false << "" << "" << "请确认日期" << "Command1";
        QTest::newRow("no amount") << "1" << true << "" << "" << "请输入金额" << "Text8";
        QTest::newRow("three decimals") << "1" << true << "1.234" << "x" << amountRefusal("1.234", 11) << "Text8";
        QTest::newRow("no purpose") << "1" << true << "5" << "" << "请输入用途" << "Text19";
        QTest::newRow("blanks pass") << " " << true << "5" << " " << "" << "";
    }
    void noticeChecks()
    {
        QFETCH(QString, number);
        QFETCH(bool, date);
        QFETCH(QString, amount);
        QFETCH(QString, purpose);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Form f("jkddy");
        f.type("Text40", number);
        if (date)
            f.confirmDate();
        f.type("Text8", amount);
        f.type("Text19", purpose);
        f.click("Command11");
        const bool prints = message.isEmpty();
        QCOMPARE(f.historyRows(), prints ? 1 : 0);
        QCOMPARE(f.env.printer->jobs.size(), std::size_t(prints ? 1 : 0));
        QCOMPARE(f.env.messages.shown.size(), prints ? 0 : 1);
        if (prints)
            return;
        QCOMPARE(f.env.messages.last().text, message);
        QCOMPARE(f.env.messages.last().title, QStringLiteral("打印"));
        QCOMPARE(f.env.messages.last().icon, MsgIcon::Information);
        QCOMPARE(f.focused(), focus);
    }

    // The record keeps the notice's sides: the picked customer pays, the first own account
    // receives; the printed purpose; two prints give two records. A printer failing after the
    // record keeps the record and says so.
    void noticeHistory()
    {
        Form f("jkddy");
        f.pick("DataGrid1", 1);
        f.fillNotice();
        f.form->setText("Text20", "货款(改)");   // typed over the purpose copy
        f.click("Command11");
        f.click("Command11");
        QCOMPARE(f.env.messages.shown.size(), 0);
        QCOMPARE(f.historyRows(), 2);
        const QStringList expected = {"2026-12-16", "2026-03-05", "交款单", "JK-001", "1234.5", "货款(改)",
                                      "北京测试科技有限公司", "6222002", "建设银行海淀支行",
                                      "本公司甲", "1001", "农业银行城东支行", "", ""};
        QCOMPARE(f.historyRow(0), expected);
        QCOMPARE(f.historyRow(1), expected);

        f.env.printer->failNext = true;
        f.click("Command11");
        QCOMPARE(f.historyRows(), 3);
        QCOMPARE(f.env.messages.last().text,
                 QStringLiteral("交款单（号码 JK-001）没有打印出来：打印机未响应\n打印记录已经保存，可在打印查询中看到。"));
    }

    // The window: the party fill, the copies into the printed boxes, the amount, the Enter
    // chain and the searches' focus, the settings tab's six keys.
    void noticeWindow()
    {
        Form f("jkddy", "[MyApp]\ntext1=570\ntext38=100\n");
        QCOMPARE(f.text("Text3"), QStringLiteral("岑沃软件有限公司"));
        QCOMPARE(f.text("Text30"), QStringLiteral("工商银行城西支行"));
        QCOMPARE(f.text("Text25"), QStringLiteral("本公司甲"));
        QCOMPARE(f.text("Text21"), QStringLiteral("支票"));
        QCOMPARE(f.text("Text8"), QString());
        QCOMPARE(f.text("Text9"), QString());
        for (const auto& [source, target] : {std::pair{"Text4", "Text21"}, {"Text5", "Text24"}, {"Text6", "Text26"},
                                             {"Text19", "Text20"}}) {
            f.type(source, QStringLiteral("甲乙"));
            QCOMPARE(f.text(target), QStringLiteral("甲乙"));
        }
        f.type("Text21", "汇票");   // typed into the printed box: nothing else changes
        QCOMPARE(f.text("Text4"), QStringLiteral("甲乙"));

        f.type("Text8", "1234.5");
        QCOMPARE(f.text("Text28"), QStringLiteral("壹仟贰佰叁拾肆元伍角整"));
        QStringList digits;
        for (const char* b : {"Text29", "Text18", "Text17", "Text16", "Text15", "Text14", "Text13", "Text12", "Text11", "Text10", "Text9"})
            digits << f.text(b);
        QCOMPARE(digits, (QStringList{"", "", "", "", "￥", "1", "2", "3", "4", "5", "0"}));

        // Initials search: the payer changes, the payee stays; the focus moves to 确定日期.
        f.type("Text43", "bj");
        f.click("Command8");
        QCOMPARE(f.focused(), QStringLiteral("Command1"));
        QCOMPARE(f.text("Text3"), QStringLiteral("北京测试科技有限公司"));
        QCOMPARE(f.text("Text25"), QStringLiteral("本公司甲"));
        f.click("Command1");
        QCOMPARE(f.focused(), QStringLiteral("Text8"));
        const std::pair<const char*, const char*> chain[] = {
            {"Text43", "Command8"}, {"Text8", "Text40"}, {"Text40", "Text5"}, {"Text5", "Command9"}, {"Text6", "Command11"},
            {"Text4", "Text4"}, {"Text19", "Text19"}};
        for (const auto& [from, to] : chain) {
            f.box(from)->setFocus();
            QTest::keyClick(f.box(from), Qt::Key_Return);
            QCOMPARE(f.focused(), QString::fromLatin1(to));
        }

        // The settings tab shows the keys in millimetres and saves them times 57.
        QCOMPARE(f.text("Text57"), QStringLiteral("10"));
        QCOMPARE(f.text("Text36"), QStringLiteral("1.75438596491228"));
        f.click("Command10");
        f.type("Text57", "-2");
        f.type("Text58", "1.5");
        f.type("Text36", "3");
        f.click("Command6");
        QVERIFY(!f.box("Text57")->isEnabled());
        QStringList written;
        for (const char* k : {"text1", "text31", "text27", "text32", "text38", "text39"})
            written << readIniValue(f.env.file("jkddy.ini"), "MyApp", k);
        QCOMPARE(written, (QStringList{"-114", "85.5", "0", "0", "171", "0"}));
    }

    // 退出 hides each of the three windows with everything in it; the close box closes them.
    void hideAndClose_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("jkddy") << "jkddy";
    }
    void hideAndClose()
    {
        QFETCH(QString, form);
        test::TestEnv env;
        registerVoucherForms();
        auto& registry = WindowRegistry::instance();
        auto* w = qobject_cast<VoucherForm*>(registry.load(form));
        QVERIFY(w);
        QVERIFY(registry.open(form));
        w->box("Text8")->setText("88");
        w->box("Text19")->setText("用途");
        w->button("Command10")->click();
        w->box("Text57")->setText("3");   // typed, never saved
        w->button("Command7")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(registry.loaded(form), w);
        QVERIFY(!w->isVisible());

        QVERIFY(registry.open(form));
        QVERIFY(w->isVisible());
        QCOMPARE(w->text("Text8"), QStringLiteral("88"));
        QCOMPARE(w->text("Text20"), QStringLiteral("用途"));
        QCOMPARE(w->text("Text57"), QStringLiteral("3"));
        QVERIFY(!w->box("Text57")->isEnabled());
        QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QStringLiteral("Text43"));

        w->close();   // the close box
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!registry.loaded(form));
        QVERIFY(registry.open(form));
        QCOMPARE(qobject_cast<VoucherForm*>(registry.loaded(form))->text("Text8"), QString());
    }

    // The notice through the PDF printer, which takes the system's default paper: the texts
    // of both copies where they belong, and the frame lines on the page.
    void noticeOnPdf()
    {
        qputenv("PAPERSIZE", "letter");
        Form f("jkddy", "[MyApp]\ntext27=57\n");
        Printers::instance().setCurrent(f.env.pdf->deviceName());
        f.fillNotice();
        f.type("Text6", "月结");
        QVERIFY(f.form->print(f.form->definition().printButtons.front()));
        qunsetenv("PAPERSIZE");
        const QString file = f.form->lastPrintedFile();
        const test::PdfPage page = test::readPdfWords(file);
        QCOMPARE(qRound(page.width), 612);    // letter, 8.5 × 11 inches
        QCOMPARE(qRound(page.height), 792);
        const double tolerance = 0.5 * 72 / 25.4;
        auto found = [&](const QString& text, double x, double y) {
            for (const test::PdfWord& w : page.words)
                if (w.text == text && std::abs(w.xMin - x / 20) < tolerance && std::abs(w.yMin - y / 20) < tolerance)
                    return true;
            return false;
        };
        const struct {
            QString text;
            double x, y;
        } expected[] = {{"开票日期：", 4834, 1500},       {"岑沃软件有限公司", 2387, 1899},   {"本公司甲", 7282, 1899},
                        {"壹仟贰佰叁拾肆元伍角整", 2327, 3300}, {"月结", 4550, 4503}, {"2026", 5803, 1500},
                        {"汇入行", 6484, 2784},           {"货款", 2565, 4503}};
        for (const auto& e : expected) {
            QVERIFY2(found(e.text, e.x, e.y), qPrintable("main part: " + e.text));
            QVERIFY2(found(e.text, e.x + 57, e.y + 6270), qPrintable("second copy: " + e.text));
        }

        // The frame lines: the top edge of each copy crosses the page; between them it is blank.
        const QString png = QDir(f.env.folder()).filePath("notice");
        QCOMPARE(QProcess::execute("pdftoppm", {"-png", "-r", "144", "-f", "1", "-l", "1", "-singlefile", file, png}), 0);
        const QImage image(png + ".png");
        QVERIFY(!image.isNull());
        auto darkNear = [&](double xTwips, double yTwips) {
            const int x = qRound(xTwips / 10);   // 144 dpi: 10 twips a pixel
            for (int y = qRound(yTwips / 10) - 2; y <= qRound(yTwips / 10) + 2; ++y)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
            return false;
        };
        QVERIFY(darkNear(3000, 1710));            // main part, top edge
        QVERIFY(darkNear(3000 + 57, 1710 + 6270)); // second copy, top edge
        QVERIFY(darkNear(1140, 4500));            // main part, left side
        QVERIFY(darkNear(6000, 456));             // separator line one
        QVERIFY(!darkNear(3000, 1200));
        if (!qEnvironmentVariableIsEmpty("WEXO_SHOTS"))
            QFile::copy(file, qEnvironmentVariable("WEXO_SHOTS") + "/jkddy.pdf");
    }
};

WEXO_TEST_MAIN(TestPayinForms)
#include "test_payin_forms.moc"

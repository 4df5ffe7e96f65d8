// The payment-in slips as the user works them: the payment notice drawn whole in two copies
// (every line and text, the copies' offsets, the separator lines), the cash slips' fields,
// history records, and the notice through the real PDF printer. Checks, hide and close:
// test_every_form.
#include "platform/ini_file.h"
#include "platform/window_registry.h"
#include "reference/reference_windows.h"
#include "store/row_list.h"
#include "support/form_fixture.h"
#include "support/pdf_probe.h"
#include "support/test_env.h"
#include "voucher/voucher_form.h"
#include "vouchers/payin/payin_forms.h"
#include "vouchers/vouchers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>

using namespace wexo;

namespace {

// Picks the form under test by its short name. The two cash slips are matched by name; another
// name, such as "jkddy", falls through to the payment notice, so a new form needs its own branch
// here before a test can ask for it.
FormDefinition definitionOf(const QString& name)
{
    if (name == u"xjjkd")
        return firstCashSlip();
    if (name == u"xjjkdgs2")
        return secondCashSlip();
    return paymentNotice();
}

// A fresh window per test, on a store with two customers and two own accounts. ini is the text of
// the form's layout file; left empty, the form runs without one and keeps its base positions. Two
// customers are needed so that picking row 1 or searching by initials visibly changes the party.
struct Form : test::FormFixture {
    explicit Form(const QString& name, const QByteArray& ini = QByteArray())
        : FormFixture(definitionOf(name), ini,
                      test::TwoCustomers, test::TwoOwnAccounts)
    {
    }
};

// One element of the drawn notice as the printer gets it: a line "x1,y1,x2,y2", or a text
// with its position and size.
struct Drawn {
    // Tells the two kinds apart. A line has an empty text and size 0; a text from the expected
    // tables has x2 and y2 at 0. noticeCopy and drawnOf fill the members by position, so their
    // order here matters to both.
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
// test writes each box's tag into it and reads the page back by box). Size 9 unless given.
const struct {
    // A leading "=" marks a box and is cut off by noticeCopy, which leaves the bare box name for
    // comparison. A caption must therefore not begin with "=". The digit texts stand 57 to the
    // right of their column's left line: 7695 + 57 = 7752, then 285 further for each column.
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
    // Builds the expected elements in the order the printer must receive them, all lines before
    // all texts. The offsets are added as they are: where the form rounds, the caller passes the
    // rounded value, as with 6298 for 6270 + 28.5.
    std::vector<Drawn> out;
    for (const QString& l : QString::fromLatin1(NoticeLines).split(' ')) {
        // The four numbers are x1, y1, x2, y2. Both ends get the same offset, so a copy moves
        // without being stretched: with dx = 570 the top edge 1140 to 10830 becomes 1710 to 11400.
        const QStringList v = l.split(',');
        out.push_back({true, {}, v[0].toDouble() + dx, v[1].toDouble() + dy, v[2].toDouble() + dx, v[3].toDouble() + dy, 0});
    }
    for (const auto& t : NoticeTexts) {
        QString text = QString::fromUtf8(t.text);
        if (text.startsWith('='))
            text = text.mid(1);
        // The size goes along as well, so the 15 of the heading is checked against the 9 of the
        // other texts.
        out.push_back({false, text, t.x + dx, t.y + dy, 0, 0, t.size});
    }
    return out;
}

std::vector<Drawn> drawnOf(const PrintJob& job)
{
    // Brings the recorded print operations into the same shape as the expected ones, in their
    // original order. Page breaks are dropped, which is why the caller checks the page count
    // separately. A line's font size is set to 0 to agree with noticeCopy.
    std::vector<Drawn> out;
    for (const PrintOp& op : job.ops)
        if (op.kind != PrintOp::Kind::NewPage)
            out.push_back({op.kind == PrintOp::Kind::Line, op.text, op.x, op.y, op.x2, op.y2,
                           op.kind == PrintOp::Kind::Line ? 0 : op.fontSize});
    return out;
}

QString describe(const Drawn& d)
{
    // Elements are compared through this text, so a failure can show both sides. What it leaves
    // out is not compared: the end point of a text and the size of a line. Numbers get Qt's
    // default six significant digits, enough for 1738.5 and coarse enough to hide floating point
    // noise.
    return d.line ? QStringLiteral("line %1,%2-%3,%4").arg(d.x).arg(d.y).arg(d.x2).arg(d.y2)
                  : QStringLiteral("\"%1\" at %2,%3 size %4").arg(d.text).arg(d.x).arg(d.y).arg(d.size);
}

// The boxes the notice prints, each holding its own tag.
const QStringList NoticeBoxes = {"Text33", "Text34", "Text35", "Text3", "Text22", "Text30", "Text28", "Text25",
                                 "Text2", "Text23", "Text29", "Text18", "Text17", "Text16", "Text15", "Text14",
                                 "Text13", "Text12", "Text11", "Text10", "Text9", "Text21", "Text24", "Text20", "Text26"};


// The cash slips' fields in print order at their base positions.
const QString FirstCashFields =
    "Text33:4275,1083 Text34:4959,1083 Text35:5586,1083 Text25:2565,1425 Text2:2565,1710 Text3:7125,1425 "
    "Text20:7125,1710 Text28:1881,2166 Text29:6840,2394 Text18:7125,2394 Text17:7410,2394 Text16:7695,2394 "
    "Text15:7980,2394 Text14:8265,2394 Text13:8550,2394 Text12:8835,2394 Text11:9120,2394 Text10:9405,2394 "
    "Text9:9690,2394";
// Here Text33 is the bank of the own account, where the first slip has the year, and there are no
// month and day boxes: 17 fields against 19. The eleven digit boxes start at 6840 and stand 285
// apart, the step that text34 widens.
const QString SecondCashFields =
    "Text33:5700,2850 Text25:1710,2850 Text2:1710,3420 Text3:1710,3990 Text20:5700,3420 Text28:1881,5130 "
    "Text29:6840,5700 Text18:7125,5700 Text17:7410,5700 Text16:7695,5700 Text15:7980,5700 Text14:8265,5700 "
    "Text13:8550,5700 Text12:8835,5700 Text11:9120,5700 Text10:9405,5700 Text9:9690,5700";

} // namespace

// Qt Test runs the private slots one by one, and a slot named with _data supplies the rows for the
// slot of the same name. The tests build their own Form, so layout file, history and recorded
// print jobs start anew for each row.
class TestPayinForms : public QObject {
    Q_OBJECT
private slots:
    // The drawn notice: separator lines, then the main part, then the second copy, element for
    // element; the offsets of each copy and of the separator lines, the second copy's Y rounded
    // half to even.
    void drawnNotice_data()
    {
        // Six layout keys move the notice: text1 and text31 shift the main copy right and down,
        // text27 and text32 the second copy, text38 and text39 the two separator lines, which move
        // only up or down. Without keys the second copy lies 6270 below the main one.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QPointF>("main");
        QTest::addColumn<QPointF>("second");
        QTest::addColumn<QPointF>("separators");   // Y shift of line one, line two
        QTest::newRow("no layout file") << QByteArray() << QPointF(0, 0) << QPointF(0, 6270) << QPointF(0, 0);
        QTest::newRow("main part 570 right") << QByteArray("[MyApp]\ntext1=570\n") << QPointF(570, 0) << QPointF(0, 6270)
                                             << QPointF(0, 0);
        QTest::newRow("main copy: 28.5 down, kept") << QByteArray("[MyApp]\ntext31=28.5\n") << QPointF(0, 28.5)
                                                   << QPointF(0, 6270) << QPointF(0, 0);
        // 6270 + 28.5 = 6298.5 lies halfway and goes to the even 6298. Rounding halves upwards
        // would give 6299 and fail here.
        QTest::newRow("second copy 28.5 down gives 28") << QByteArray("[MyApp]\ntext32=28.5\n") << QPointF(0, 0)
                                                        << QPointF(0, 6298) << QPointF(0, 0);
        // The counterpart of the row before: 6299.5 goes up to the even 6300, so simply cutting
        // off the fraction, which would also give 6298 above, fails here.
        QTest::newRow("second copy 29.5 down gives 30") << QByteArray("[MyApp]\ntext32=29.5\n") << QPointF(0, 0)
                                                        << QPointF(0, 6300) << QPointF(0, 0);
        // 6270 - 28.5 = 6241.5 goes to the even 6242, so the same rule holds for a shift upwards.
        QTest::newRow("second copy 28.5 up gives 28") << QByteArray("[MyApp]\ntext32=-28.5\n") << QPointF(0, 0)
                                                      << QPointF(0, 6242) << QPointF(0, 0);
        // The half in 57.5 stays, as only the second copy's Y is rounded. The section is spelt
        // [Myapp] here and [MyApp] elsewhere, and the key must be found under either spelling.
        QTest::newRow("second copy 57 right, X kept") << QByteArray("[Myapp]\ntext27=57.5\n") << QPointF(0, 0)
                                                      << QPointF(57.5, 6270) << QPointF(0, 0);
        // Sets the main copy's keys together with the separators' to show that they are
        // independent: line one moves by its own 171 and not by the main copy's 85.5, and the
        // second copy stays where it was.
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
        // Fills in what the print needs first. Typing the amount and the purpose also writes the
        // capitals, the digit boxes and the printed purpose, so tags set before this step would be
        // overwritten.
        f.fill({.boxes = {{"Text8", "1234.5"}, {"Text40", "JK-001"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
        // Each box shows its tag; the capitals keep the amount's, which a print needs.
        const test::BoxTags tags(NoticeBoxes);
        for (const QString& box : NoticeBoxes)
            if (box != u"Text28")
                f.form->setText(box, tags.of(box));
        f.click("Command11");
        // No message may appear: a refused print would leave no job, and lastJob would have
        // nothing to return.
        QCOMPARE(f.env.messages.shown.size(), 0);
        QCOMPARE(f.env.printer->jobs.size(), std::size_t(1));
        const PrintJob& job = f.lastJob();
        // The printer's own paper and orientation, one page.
        QVERIFY(!job.paperWidth && !job.paperHeight);
        // 0 stands for an orientation left to the printer, in line with the paper size that is not
        // set either.
        QCOMPARE(job.orientation, 0);
        QCOMPARE(job.pageCount(), 1);

        // The separators come first, one at 456 and one at 6270, both from 1140 to 10830. Both
        // ends take the same Y shift so that the line stays level.
        std::vector<Drawn> expected = {{true, {}, 1140, 456 + separators.x(), 10830, 456 + separators.x(), 0},
                                       {true, {}, 1140, 6270 + separators.y(), 10830, 6270 + separators.y(), 0}};
        for (const Drawn& d : noticeCopy(main.x(), main.y()))
            expected.push_back(d);
        for (const Drawn& d : noticeCopy(second.x(), second.y()))
            expected.push_back(d);
        // Text28 was not tagged, so the page carries the capitals of 1234.5 there. The loop runs
        // over both copies and replaces the name in each.
        for (Drawn& d : expected)
            if (d.text == u"Text28")
                d.text = QStringLiteral("壹仟贰佰叁拾肆元伍角整");
        // Guards the tables above against a lost or doubled entry: 2 separators and 2 copies of 26
        // lines and 61 texts make 176 elements.
        QCOMPARE(expected.size(), std::size_t(2 + 2 * (26 + 61)));
        std::vector<Drawn> drawn = drawnOf(job);
        // Turns the printed tags back into box names, so that a wrong element is reported as the
        // box it came from. Captions and the capitals have to come through unchanged for the
        // comparison to hold.
        for (Drawn& d : drawn)
            d.text = tags.boxOf(d.text);
        // Checked before the loop, which uses one index for both lists.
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
        // Two different refusals: a position that does not fit the printer's signed 16-bit
        // coordinates, and one that fits but lies off the paper. %1 takes the name of the part to
        // be moved.
        const QString range = QStringLiteral("“%1”的打印位置超出打印机的范围（-32768 到 32767 缇），请检查偏移设置。\n凭证没有打印，也没有记录。");
        const QString off = QStringLiteral("“%1”的打印位置落在纸张之外，请检查偏移设置。\n凭证没有打印，也没有记录。");
        // The edge case: 6270 + 26498 = 32768, one more than the largest value allowed.
        QTest::newRow("second copy beyond 16 bits") << QByteArray("[MyApp]\ntext32=26498\n") << range.arg("副联整体");
        // 6270 - 40000 = -33730 is both out of range and above the paper. The range message is
        // expected, so that check takes precedence.
        QTest::newRow("second copy far up") << QByteArray("[MyApp]\ntext32=-40000\n") << range.arg("副联整体");
        // The second copy starts at 26270 and its frame ends at 31400. Both still fit into 16
        // bits, so this one is about the paper.
        QTest::newRow("second copy off the paper") << QByteArray("[MyApp]\ntext32=20000\n") << off.arg("副联整体");
        // The frame's left side lands at 1140 - 2000 = -860 while most of the copy is still on the
        // page. Sticking out partly is enough for a refusal.
        QTest::newRow("main part off to the left") << QByteArray("[MyApp]\ntext1=-2000\n") << off.arg("主联整体");
        QTest::newRow("main part beyond 16 bits") << QByteArray("[MyApp]\ntext31=40000\n") << range.arg("主联整体");
        // 6270 + 30000 = 36270. The separator lines are checked like the copies, and the message
        // names the line itself.
        QTest::newRow("separator line beyond 16 bits") << QByteArray("[MyApp]\ntext39=30000\n") << range.arg("间隔线二");
    }
    void noticeRefusals()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, message);
        Form f("jkddy", ini);
        f.fill({.boxes = {{"Text8", "1234.5"}, {"Text40", "JK-001"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
        f.click("Command11");
        QCOMPARE(f.env.messages.shown.size(), 1);
        QCOMPARE(f.env.messages.last().text, message);
        // History and printer are both checked because a print saves its record before it reaches
        // the printer: an empty job list alone would not show that no record was left behind.
        QCOMPARE(f.historyRows(), 0);
        QVERIFY(f.env.printer->jobs.empty());
    }

    // The record keeps the notice's sides: the picked customer pays, the first own account
    // receives; the printed purpose; two prints give two records. A printer failing after the
    // record keeps the record and says so.
    void noticeHistory()
    {
        Form f("jkddy");
        // Row 1 is the second customer. The window opens with the first one filled in, so the
        // record can hold this name only if the pick took effect.
        f.pick("DataGrid1", 1);
        f.fill({.boxes = {{"Text8", "1234.5"}, {"Text40", "JK-001"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
        // Has to follow the fill: typing into Text19 copies the purpose into Text20 and would wipe
        // this text. The record must show the printed box, not its source.
        f.form->setText("Text20", "货款(改)");   // typed over the purpose copy
        f.click("Command11");
        f.click("Command11");
        QCOMPARE(f.env.messages.shown.size(), 0);
        QCOMPARE(f.historyRows(), 2);
        // The first date is the day of printing in the test environment, the second the date on
        // the voucher. Then come kind, number, amount and purpose, the payer's name, account and
        // bank, and the same three for the payee. The last two columns stay empty.
        const QStringList expected = {"2026-12-16", "2026-03-05", "交款单", "JK-001", "1234.5", "货款(改)",
                                      "北京测试科技有限公司", "6222002", "建设银行海淀支行",
                                      "本公司甲", "1001", "农业银行城东支行", "", ""};
        QCOMPARE(f.record(0), expected);
        QCOMPARE(f.record(1), expected);

        // The third print fails at the printer. The count still goes from 2 to 3, since the record
        // was saved before, and the message has to tell the user both things.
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
        // Before an amount is typed, the digit boxes are blank rather than showing zeros.
        QCOMPARE(f.text("Text8"), QString());
        QCOMPARE(f.text("Text9"), QString());
        // What is typed on the entry part appears at once in the box that gets printed. Each pair
        // is typed and checked in turn.
        for (const auto& [source, target] : {std::pair{"Text4", "Text21"}, {"Text5", "Text24"}, {"Text6", "Text26"},
                                             {"Text19", "Text20"}}) {
            f.type(source, QStringLiteral("甲乙"));
            QCOMPARE(f.text(target), QStringLiteral("甲乙"));
        }
        f.type("Text21", "汇票");   // typed into the printed box: nothing else changes
        QCOMPARE(f.text("Text4"), QStringLiteral("甲乙"));

        f.type("Text8", "1234.5");
        QCOMPARE(f.text("Text28"), QStringLiteral("壹仟贰佰叁拾肆元伍角整"));
        // From the hundred-million column down to the cents. 1234.5 fills the last six places with
        // 1 2 3 4 5 0, the currency sign goes directly before the first digit, and the four
        // columns to its left stay blank.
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
        // Where Enter leads from each box. A pair with the same name twice means that Enter leaves
        // the focus where it is.
        const std::pair<const char*, const char*> chain[] = {
            {"Text43", "Command8"}, {"Text8", "Text40"}, {"Text40", "Text5"}, {"Text5", "Command9"}, {"Text6", "Command11"},
            {"Text4", "Text4"}, {"Text19", "Text19"}};
        // The focus is set by hand before each key press, so one wrong step does not disturb the
        // pairs after it.
        for (const auto& [from, to] : chain) {
            f.box(from)->setFocus();
            QTest::keyClick(f.box(from), Qt::Key_Return);
            QCOMPARE(f.focused(), QString::fromLatin1(to));
        }

        // The settings tab shows the keys in millimetres and saves them times 57.
        QCOMPARE(f.text("Text57"), QStringLiteral("10"));
        QCOMPARE(f.text("Text36"), QStringLiteral("1.75438596491228"));
        // Command10 opens the settings for editing and has to come before the typing. Command6
        // saves them and locks the boxes again, which the check on Text57 shows.
        f.click("Command10");
        f.type("Text57", "-2");
        f.type("Text58", "1.5");
        f.type("Text36", "3");
        f.click("Command6");
        QVERIFY(!f.box("Text57")->isEnabled());
        QStringList written;
        // The order is X and Y of the main copy, X and Y of the second, then the two separators.
        // -2, 1.5 and 3 become -114, 85.5 and 171. The keys that were in neither the file nor the
        // typed boxes are written as 0.
        for (const char* k : {"text1", "text31", "text27", "text32", "text38", "text39"})
            written << readIniValue(f.env.file("jkddy.ini"), "MyApp", k);
        QCOMPARE(written, (QStringList{"-114", "85.5", "0", "0", "171", "0"}));
    }

    // The cash slips' fields through the recording printer: order, base positions, sizes and
    // the keys that move them (no rounding, the second slip's digit spacing).
    void cashPositions_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("moved");   // the fields away from their base positions
        QTest::newRow("xjjkd: no layout file") << "xjjkd" << QByteArray() << QString();
        QTest::newRow("xjjkd: date row up 1 mm") << "xjjkd" << QByteArray("[MyApp]\ntext27=-57\n")
                                                  << "Text33:4275,1026 Text34:4959,1026 Text35:5586,1026";
        // text49 moves all eleven digit boxes sideways and text51 down: Text29 goes from 6840,2394
        // to 7125,2404, and the spacing between the boxes stays 285.
        QTest::newRow("xjjkd: digits one box right") << "xjjkd" << QByteArray("[MyApp]\ntext49=285\ntext51=10\n")
            << "Text29:7125,2404 Text18:7410,2404 Text17:7695,2404 Text16:7980,2404 Text15:8265,2404 Text14:8550,2404 "
               "Text13:8835,2404 Text12:9120,2404 Text11:9405,2404 Text10:9690,2404 Text9:9975,2404";
        QTest::newRow("xjjkd: capitals 0.5 mm right, kept") << "xjjkd" << QByteArray("[MyApp]\ntext44=28.5\n")
                                                            << "Text28:1909.5,2166";
        // Every key gets a different number, so a key applied to the wrong field or axis shows up
        // as a wrong sum. On this slip the year, month and day have an X key each: 4275 + 1, 4959
        // + 2 and 5586 + 3.
        QTest::newRow("xjjkd: every other key")
            << "xjjkd"
            << QByteArray("[MyApp]\ntext1=1\ntext31=2\ntext41=3\ntext45=4\ntext48=5\ntext50=6\ntext38=7\ntext32=8\n"
                          "text39=9\ntext54=10\ntext55=11\ntext47=12\n")
            << "Text33:4276,1083 Text34:4961,1083 Text35:5589,1083 Text25:2569,1430 Text2:2571,1717 Text3:7133,1434 "
               "Text20:7135,1721 Text28:1881,2178";
        // The first slip does not know text34, so setting it must leave all fields at their base
        // positions.
        QTest::newRow("xjjkd: no digit spacing") << "xjjkd" << QByteArray("[MyApp]\ntext34=57\n") << QString();
        QTest::newRow("xjjkdgs2: no layout file") << "xjjkdgs2" << QByteArray() << QString();
        // The step between digits grows from 285 to 285 + 57 = 342. The first box stays at 6840
        // and the shift adds up from box to box, until Text9 stands at 6840 + 10 × 342 = 10260.
        QTest::newRow("xjjkdgs2: digit spacing 1 mm") << "xjjkdgs2" << QByteArray("[MyApp]\ntext34=57\n")
            << "Text29:6840,5700 Text18:7182,5700 Text17:7524,5700 Text16:7866,5700 Text15:8208,5700 Text14:8550,5700 "
               "Text13:8892,5700 Text12:9234,5700 Text11:9576,5700 Text10:9918,5700 Text9:10260,5700";
        // Start and step together: 6840 - 57 = 6783, then 285 + 5.7 = 290.7 per box, so Text18 is
        // at 7073.7 and Text9 at 6783 + 2907 = 9690. The fractions must reach the printer
        // unrounded.
        QTest::newRow("xjjkdgs2: digit row and spacing")
            << "xjjkdgs2" << QByteArray("[MyApp]\ntext49=-57\ntext51=30\ntext34=5.7\n")
            << "Text29:6783,5730 Text18:7073.7,5730 Text17:7364.4,5730 Text16:7655.1,5730 Text15:7945.8,5730 Text14:8236.5,5730 "
               "Text13:8527.2,5730 Text12:8817.9,5730 Text11:9108.6,5730 Text10:9399.3,5730 Text9:9690,5730";
        // Distinct numbers again. On this slip text1 and text27 move the bank in Text33, not a
        // date: 5700 + 1 and 2850 + 2.
        QTest::newRow("xjjkdgs2: every other key")
            << "xjjkdgs2"
            << QByteArray("[MyApp]\ntext1=1\ntext27=2\ntext45=3\ntext48=4\ntext50=5\ntext38=6\ntext32=7\ntext39=8\n"
                          "text54=9\ntext55=10\ntext44=11\ntext47=12\n")
            << "Text33:5701,2852 Text25:1713,2854 Text2:1715,3426 Text3:1717,3998 Text20:5709,3430 Text28:1892,5142";
    }
    void cashPositions()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, ini);
        QFETCH(QString, moved);
        Form f(form, ini);
        // Only the first slip has date controls, so filling a date makes sense for that one alone.
        const bool dated = form == u"xjjkd";
        if (dated)
            f.fill({.date = QDate(2026, 3, 5), .checkedBoxes = false});
        // Typed before the tags are set: the amount writes the capitals and digit boxes, and
        // Text19 writes Text20, which would otherwise replace their tags.
        f.type("Text8", "5");
        f.type("Text19", "x");
        const auto fields = test::spots(dated ? FirstCashFields : SecondCashFields);
        const test::BoxTags tags(fields);
        // The date boxes keep the filled date as well, so the loop further down can check how it
        // is printed.
        for (const auto& [box, at] : fields)
            if ((!dated || !QStringList{"Text33", "Text34", "Text35"}.contains(box)) && box != u"Text28")
                f.form->setText(box, tags.of(box));   // the capitals keep the amount's
        QHash<QString, QPointF> expected;
        for (const auto& [box, at] : fields)
            expected.insert(box, at);
        // insert replaces the position already stored for a box, so a data row lists just the
        // fields that move and the others keep their base position.
        for (const auto& [box, at] : test::spots(moved))
            expected.insert(box, at);
        f.click("Command11");
        QCOMPARE(f.env.messages.shown.size(), 0);
        const PrintJob& job = f.lastJob();
        QVERIFY(!job.paperWidth && !job.paperHeight);
        QCOMPARE(job.orientation, 0);
        const std::vector<PrintOp> texts = job.texts();
        QCOMPARE(texts.size(), fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const QString box = fields[i].box;
            // The index test relies on year, month and day being the first three entries of
            // FirstCashFields. Month and day print without a leading zero. The capitals of 5 are
            // 伍元整, and every other field shows its own tag.
            const QString shown = dated && i < 3 ? QStringList{"2026", "3", "5"}[int(i)] : box == u"Text28" ? "伍元整" : box;
            QCOMPARE(tags.boxOf(texts[i].text), shown);
            // The capitals are one size larger here, 10 against 9; on the notice they print at 9
            // like the other boxes.
            QCOMPARE(texts[i].fontSize, box == u"Text28" ? 10.0 : 9.0);
            // A small tolerance instead of equality, since positions such as 7073.7 have no exact
            // binary form. It is far too small to let a rounded position through.
            QVERIFY2(std::abs(texts[i].x - expected[box].x()) < 0.01 && std::abs(texts[i].y - expected[box].y()) < 0.01,
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(box).arg(texts[i].x).arg(texts[i].y)));
        }
    }

    // The typed payer pays, the picked customer receives; fixed texts where the slip has no
    // box; the second slip's voucher date is the day of printing.
    void cashHistory_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("expected");
        // Same columns as the notice's record, from the number on. The slips have no number box
        // and record the fixed "hm"; 无 stands for the payer's account and bank and for the payee's
        // bank.
        const QStringList rest = {"hm", "500", "现金", "张三", "无", "无", "北京测试科技有限公司", "6222002", "无", "", ""};
        QTest::newRow("xjjkd") << "xjjkd" << QStringList{"2026-12-16", "2026-03-05", "现金交款单"} + rest;
        // No date box here, so both dates are the day of printing. The kind also differs from the
        // first slip's, although both windows pass the same tag to the pick lists.
        QTest::newRow("xjjkdgs2") << "xjjkdgs2" << QStringList{"2026-12-16", "2026-12-16", "现金交缴款单"} + rest;
    }
    void cashHistory()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, expected);
        Form f(form);
        f.pick("DataGrid1", 1);
        if (form == u"xjjkd")
            f.fill({.date = QDate(2026, 3, 5), .checkedBoxes = false});
        f.type("Text4", "张三");
        f.type("Text8", "500");
        f.type("Text19", "现金");
        f.click("Command11");
        // A second print of the same slip adds a second, identical record instead of replacing the
        // first.
        f.click("Command11");
        QCOMPARE(f.env.messages.shown.size(), 0);
        QCOMPARE(f.historyRows(), 2);
        QCOMPARE(f.record(0), expected);
        QCOMPARE(f.record(1), expected);
    }

    // What tells the cash slips apart on screen, and what they share.
    void cashWindows_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("titles");   // window, entry tab, settings tab, heading
        QTest::addColumn<QString>("payeeBank");    // Text33 after the party fill
        QTest::addColumn<QString>("afterInitials");
        QTest::addColumn<QString>("keys");         // key:millimetre box:row caption:左右|上下, in file order
        // Text33 is the year on this slip and stays blank until a date is set, hence the empty
        // bank. A search by initials leads to the date button, Command1.
        QTest::newRow("xjjkd") << "xjjkd"
                               << QStringList{"现金交款(一)", "现金交款(一)打印", "现金交款(一)打印设置", "现金交款(一)"}
                               << "" << "Command1"
                               << "text1:Text57:日期年:左右 text27:Text58:日期年:上下 text31:Text21:日期月:左右 "
                                  "text41:Text46:日期日:左右 text45:Text36:收款单位:左右 text48:Text37:收款单位:上下 "
                                  "text50:Text5:帐号:左右 text38:Text6:帐号:上下 text32:Text42:交款人:左右 "
                                  "text39:Text22:交款人:上下 text44:Text23:金额大写:左右 text47:Text24:金额大写:上下 "
                                  "text49:Text26:金额小写:左右 text51:Text30:金额小写:上下 text54:Text52:款项来源:左右 "
                                  "text55:Text53:款项来源:上下";
        // Without a date button the search leads straight to the amount. The month and day keys
        // text31 and text41 are gone, text34 comes last, and its millimetre box is Text21, which
        // belongs to text31 on the first slip.
        QTest::newRow("xjjkdgs2") << "xjjkdgs2"
                                  << QStringList{"现金缴款单(二)", "现金缴款单(二)打印", "现金缴款单(二)打印设置", "现金缴款单(二)"}
                                  << "农业银行城东支行" << "Text8"
                                  << "text1:Text57:开户行:左右 text27:Text58:开户行:上下 text45:Text36:收款单位:左右 "
                                     "text48:Text37:收款单位:上下 text50:Text5:帐号:左右 text38:Text6:帐号:上下 "
                                     "text32:Text42:交款人:左右 text39:Text22:交款人:上下 text44:Text23:金额大写:左右 "
                                     "text47:Text24:金额大写:上下 text49:Text26:金额小写:左右 text51:Text30:金额小写:上下 "
                                     "text54:Text52:款项来源:左右 text55:Text53:款项来源:上下 text34:Text21:小写间隔:左右";
    }
    void cashWindows()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, titles);
        QFETCH(QString, payeeBank);
        QFETCH(QString, afterInitials);
        QFETCH(QString, keys);
        // text1 has a box on both slips and shows the conversion to millimetres; text99 belongs to
        // neither and is there to show that saving leaves it in the file.
        Form f(form, "[MyApp]\ntext1=570\ntext99=7\n");
        QCOMPARE(f.form->windowTitle(), titles[0]);
        QCOMPARE(f.form->tabs()->tabText(0), titles[1]);
        QCOMPARE(f.form->tabs()->tabText(1), titles[2]);
        QCOMPARE(f.form->findChild<QLabel*>("Label62")->text(), titles[3]);
        QCOMPARE(f.form->definition().pickLists.customerTag, QStringLiteral("现金交款单"));
        const bool dated = form == u"xjjkd";
        // Checks both directions with one loop: these controls must exist on the first slip and
        // must be absent from the second.
        for (const char* dateControl : {"DTPicker1", "Command1", "Text34", "Text35", "Command9"})
            QCOMPARE(f.form->widget(dateControl) != nullptr, dated);

        // The customer is the payee; the second slip adds the first own account's bank.
        QCOMPARE(f.text("Text25"), QStringLiteral("岑沃软件有限公司"));
        QCOMPARE(f.text("Text2"), QStringLiteral("6222001"));
        QCOMPARE(f.text("Text33"), payeeBank);
        f.type("Text43", "bj");
        f.click("Command8");
        QCOMPARE(f.focused(), afterInitials);
        QCOMPARE(f.text("Text25"), QStringLiteral("北京测试科技有限公司"));
        // Changing the customer must not touch Text33: on the second slip it holds the bank of the
        // own account, which does not depend on the payee.
        QCOMPARE(f.text("Text33"), payeeBank);
        f.type("Text4", "李四");
        f.type("Text19", "营业款");
        QCOMPARE(f.text("Text3"), QStringLiteral("李四"));
        QCOMPARE(f.text("Text20"), QStringLiteral("营业款"));

        // Enter: search text to 简称查找, amount to the payer; nowhere else.
        for (const auto& [from, to] : {std::pair{"Text43", "Command8"}, {"Text8", "Text4"}, {"Text4", "Text4"}, {"Text19", "Text19"}}) {
            f.box(from)->setFocus();
            QTest::keyClick(f.box(from), Qt::Key_Return);
            QCOMPARE(f.focused(), QString::fromLatin1(to));
        }
        // The settings page has to be in front and unlocked first, because Qt gives no keyboard
        // focus to a widget that is hidden or disabled.
        f.form->tabs()->setCurrentIndex(1);
        f.click("Command10");
        // On these slips Text5 and Text6 are millimetre boxes. On the notice the boxes of the same
        // names lead on with Enter, and that chain must not apply here.
        for (const char* box : {"Text5", "Text6"}) {
            f.box(box)->setFocus();
            QTest::keyClick(f.box(box), Qt::Key_Return);
            QCOMPARE(f.focused(), QString::fromLatin1(box));
        }

        // The key table: each key's millimetre box in its row and column; 保存 writes each key
        // from its box times 57 and leaves the keys the slip does not list.
        QCOMPARE(f.text("Text57"), QStringLiteral("10"));
        const QStringList table = keys.split(' ', Qt::SkipEmptyParts);
        // Catches a key missing from the table or from the form, and keeps the index in the loop
        // within the form's key list.
        QCOMPARE(int(f.form->definition().layoutFile.keys.size()), table.size());
        for (int i = 0; i < table.size(); ++i) {
            const QStringList k = table[i].split(':');
            QCOMPARE(f.form->definition().layoutFile.keys[std::size_t(i)].key, k[0]);
            QLineEdit* box = f.box(k[1]);
            QVERIFY2(box && box->isEnabled(), qPrintable(k[1]));
            // The key is put in front on both sides so that a failure message says which one is in
            // the wrong row or column.
            QCOMPARE(k[0] + " " + test::settingsRowOf(*f.form, box) + " " + test::settingsColumnOf(*f.form, box), k[0] + " " + k[2] + " " + k[3]);
            // A different value for each key, 0.5, 1.5, 2.5 and so on, shows a mix-up between
            // boxes when the file is read back.
            box->setText(QString::number(i) + ".5");
        }
        f.click("Command6");
        // (i + 0.5) × 57 = 57i + 28.5, so the first key is saved as 28.5 and the fourth as 199.5.
        // The half must survive the saving.
        for (int i = 0; i < table.size(); ++i)
            QCOMPARE(readIniValue(f.env.file(form + ".ini"), "MyApp", table[i].section(':', 0, 0)),
                     QString::number(57 * i + 28.5));
        QCOMPARE(readIniValue(f.env.file(form + ".ini"), "MyApp", "text99"), QStringLiteral("7"));
    }

    // The pick lists show each window's caller tag and hand back their choice: a company name
    // narrows the customer list and fills the party boxes, a purpose reaches the printed copy.
    // The second cash slip offers no purpose pick list.
    void pickLists_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("customerBox");
        QTest::addColumn<bool>("purposeList");
        QTest::newRow("jkddy") << "jkddy" << "交款单" << "Text3" << true;
        QTest::newRow("xjjkd") << "xjjkd" << "现金交款单" << "Text25" << true;
        QTest::newRow("xjjkdgs2") << "xjjkdgs2" << "现金交款单" << "Text25" << false;
    }
    void pickLists()
    {
        QFETCH(QString, form);
        QFETCH(QString, tag);
        QFETCH(QString, customerBox);
        QFETCH(bool, purposeList);
        Form f(form);
        // The purposes have to be in the store before their pick list is opened further down.
        f.env.exec("INSERT INTO ytb (yt) VALUES ('货款'), ('差旅费')");
        // The buttons open the pick lists through the window registry, so these windows must be
        // registered before the first click.
        registerReferenceWindows();
        // Looks the window up anew at each use instead of keeping a pointer. It can be used only
        // after the button that opens the window has been clicked, as the result is used without a
        // null check.
        auto window = [](const char* name) { return WindowRegistry::instance().loaded(name); };
        f.click("Command2");
        QCOMPARE(window("xzgsmc")->findChild<QLabel*>("Label2")->text(), tag);
        window("xzgsmc")->findChild<QLineEdit*>("Text1")->setText("北京");
        window("xzgsmc")->findChild<QPushButton*>("Command1")->click();
        // Down from two customers to the one whose name contains the chosen text; the party boxes
        // follow it.
        QCOMPARE(f.form->customers()->count(), 1);
        QCOMPARE(f.text(customerBox), QStringLiteral("北京测试科技有限公司"));
        QCOMPARE(f.focused(), QStringLiteral("Text43"));

        // The button must exist exactly where the row says so. Without it there is nothing left to
        // test, and the slot ends here.
        QCOMPARE(f.form->button("Command9") != nullptr, purposeList);
        if (!purposeList)
            return;
        f.click("Command9");
        QCOMPARE(window("xzyt")->findChild<QLabel*>("Label1")->text(), tag);
        window("xzyt")->findChild<QLineEdit*>("Text1")->setText("差旅费");
        window("xzyt")->findChild<QPushButton*>("Command1")->click();
        // The choice has to arrive in the entry box and, through the same copying as typed text,
        // in the box that is printed.
        QCOMPARE(f.text("Text19"), QStringLiteral("差旅费"));
        QCOMPARE(f.text("Text20"), QStringLiteral("差旅费"));
    }

    // The notice through the PDF printer, which takes the system's default paper: the texts
    // of both copies where they belong, and the frame lines on the page.
    void noticeOnPdf()
    {
        // Set before the form and printer are used, so that the default paper is the same on every
        // machine; removed after the print so that other tests do not see it.
        qputenv("PAPERSIZE", "letter");
        Form f("jkddy", "[MyApp]\ntext27=57\n");
        // Replaces the recording printer of the other tests by the one that writes a real PDF
        // file.
        Printers::instance().setCurrent(f.env.pdf->deviceName());
        f.fill({.boxes = {{"Text8", "1234.5"}, {"Text40", "JK-001"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
        f.type("Text6", "月结");
        QVERIFY(f.form->print(f.form->definition().printButtons.front()));
        qunsetenv("PAPERSIZE");
        const QString file = f.form->lastPrintedFile();
        const test::PdfPage page = test::readPdfWords(file);
        QCOMPARE(qRound(page.width), 612);    // letter, 8.5 × 11 inches
        QCOMPARE(qRound(page.height), 792);
        // Half a millimetre in points: 0.5 × 72 / 25.4 is about 1.42. Fonts and PDF rounding shift
        // a text slightly, so an exact match is not possible.
        const double tolerance = 0.5 * 72 / 25.4;
        // Positions come in twips, 20 to a point: 4834,1500 is looked for at 241.7,75. The text
        // must match as a whole, and its upper left corner is what is compared.
        auto found = [&](const QString& text, double x, double y) {
            for (const test::PdfWord& w : page.words)
                if (w.text == text && std::abs(w.xMin - x / 20) < tolerance && std::abs(w.yMin - y / 20) < tolerance)
                    return true;
            return false;
        };
        // A sample rather than the whole page: captions, both parties, the capitals, the remark
        // copied from Text6, the year and the purpose, spread over the form. The full list is
        // checked in drawnNotice.
        const struct {
            QString text;
            double x, y;
        } expected[] = {{"开票日期：", 4834, 1500},       {"岑沃软件有限公司", 2387, 1899},   {"本公司甲", 7282, 1899},
                        {"壹仟贰佰叁拾肆元伍角整", 2327, 3300}, {"月结", 4550, 4503}, {"2026", 5803, 1500},
                        {"汇入行", 6484, 2784},           {"货款", 2565, 4503}};
        for (const auto& e : expected) {
            QVERIFY2(found(e.text, e.x, e.y), qPrintable("main part: " + e.text));
            // The extra 57 comes from text27 in the layout file above, and 6270 is the base
            // distance between the copies.
            QVERIFY2(found(e.text, e.x + 57, e.y + 6270), qPrintable("second copy: " + e.text));
        }

        // The frame lines: the top edge of each copy crosses the page; between them it is blank.
        const QString png = QDir(f.env.folder()).filePath("notice");
        // Needs pdftoppm on the search path; if it cannot be started, execute returns a value
        // other than 0 and the test fails here. With -singlefile the picture is called notice.png,
        // without a page number.
        QCOMPARE(QProcess::execute("pdftoppm", {"-png", "-r", "144", "-f", "1", "-l", "1", "-singlefile", file, png}), 0);
        const QImage image(png + ".png");
        QVERIFY(!image.isNull());
        // Looks for a dark pixel in one column, from two pixels above to two below the point,
        // which allows for a line falling between pixels. That suits level lines; for an upright
        // one the X has to hit the line itself.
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
        // A point between the separator and the top edge, left of the heading. It must be blank,
        // otherwise an all-dark picture would pass the checks above.
        QVERIFY(!darkNear(3000, 1200));
        // Runs only when WEXO_SHOTS names an existing folder. Use an empty one: QFile::copy does
        // not replace a file that is already there.
        if (!qEnvironmentVariableIsEmpty("WEXO_SHOTS")) {
            // Pictures to look at: each window's two tabs and each form's page.
            const QString dir = qEnvironmentVariable("WEXO_SHOTS");
            QFile::copy(file, dir + "/jkddy.pdf");
            for (const QString& name : {QStringLiteral("jkddy"), QStringLiteral("xjjkd"), QStringLiteral("xjjkdgs2")}) {
                Form shot(name);
                Printers::instance().setCurrent(shot.env.pdf->deviceName());
                // The button exists on the forms with a date, so its presence decides whether a
                // date is filled in.
                if (shot.form->widget("Command1"))
                    shot.fill({.date = QDate(2026, 3, 5), .checkedBoxes = false});
                // The same box has two meanings: the kind of payment paper on the notice, the
                // payer on the cash slips.
                shot.type("Text4", name == u"jkddy" ? "支票" : "张三");
                shot.type("Text8", "1234.56");
                shot.type("Text19", "货款");
                if (name == u"jkddy")
                    shot.type("Text40", "JK-1");
                shot.form->grab().save(dir + "/" + name + ".png");
                // Index 1 is the settings tab; it must be in front before the second picture is
                // taken.
                shot.form->tabs()->setCurrentIndex(1);
                shot.form->grab().save(dir + "/" + name + "-settings.png");
                QVERIFY(shot.form->print(shot.form->definition().printButtons.front()));
                QFile::copy(shot.form->lastPrintedFile(), dir + "/" + name + "-page.pdf");
            }
        }
    }
};

// Supplies the program's main function. The moc output is included after it because a class with
// Q_OBJECT declared in a .cpp file needs its generated code in the same file.
WEXO_TEST_MAIN(TestPayinForms)
#include "test_payin_forms.moc"

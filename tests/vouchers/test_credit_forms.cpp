// The two credit voucher forms as the user works them: both parts of the sheet at zero and
// moved offsets through both print buttons, long names and bank names at their thresholds,
// the orientation and payer options, the layout file from nothing, history records,
// the payer boxes of the second form, and one sheet through the real PDF printer. The checks
// in order: test_every_form.
#include "platform/ini_file.h"
#include "platform/window_registry.h"
#include "reference/reference_windows.h"
#include "shell/main_window.h"
#include "store/row_list.h"
#include "support/form_fixture.h"
#include "support/pdf_probe.h"
#include "support/test_env.h"
#include "voucher/voucher_form.h"
#include "vouchers/credit/credit_forms.h"
#include "vouchers/vouchers.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>

using namespace wexo;

namespace {

// A name other than djpz02 falls through to the first form; the data rows use djwexo for it.
FormDefinition definitionOf(const QString& name)
{
    return name == u"djpz02" ? secondCreditVoucher() : firstCreditVoucher();
}

// A program folder with three customers (the last with a name of 16 characters) and two own accounts, and one open credit voucher form.
struct Credit : test::FormFixture {
    // The order of these rows matters, because tests pick them by a row number counted from 0: row
    // 1 of the customers is 北京测试科技有限公司 and row 1 of the own accounts is 本公司乙. Row 0 of each list
    // is what a form shows once it has loaded, so changing it breaks fromTheMainWindow and the
    // "load" rows of payerBoxes. Leaving out the ini argument means there is no layout file.
    explicit Credit(const QString& name, const QByteArray& ini = QByteArray())
        : FormFixture(definitionOf(name), ini,
                      {{"岑沃软件有限公司", "6222001", "工商银行城西支行", "", "", "CWRJYXGS"},
                       {"北京测试科技有限公司", "6222002", "建设银行海淀支行", "", "", "BJCSKJYXGS"},
                       {"上海浦东新区华兴国际贸易有限公司", "6222003", "交通银行浦东支行", "", "", "SHPDXQHXGJMYYXGS"}},
                      {{"本公司甲", "1001", "农业银行城东支行"}, {"本公司乙", "1002", "中国银行城南支行"}})
    {
    }

    QString history(const QString& column)
    {
        return env.scalar(QStringLiteral("SELECT %1 FROM dyb ORDER BY rowid DESC LIMIT 1").arg(column)).toString();
    }
};

// One expected text of a print job. In the sheet tables text holds a box name, in the name tables
// the printed words themselves; x and y are in twips and size in points. 9 is the size meant when
// a table entry gives none.
struct Op {
    QString text;
    double x = 0, y = 0, size = 9;
};

// "Text38:1220,850 Text27:1069,3850@10" as printed texts in order.
std::vector<Op> opsOf(const QString& table)
{
    // Entries are separated by spaces and split at the first colon, so a text in a table can hold
    // neither. "Text27:1069,3850@10" gives the text Text27, x 1069, y 3850 and size 10; without
    // the "@10" the size would be 9. An empty table gives an empty list, which printPositions
    // reads as "nothing moved".
    std::vector<Op> out;
    for (const QString& item : table.split(' ', Qt::SkipEmptyParts)) {
        const QString place = item.section(':', 1);
        const QStringList xy = place.section('@', 0, 0).split(',');
        const double size = place.contains('@') ? place.section('@', 1).toDouble() : 9;
        // Both coordinates must be present: an entry without a comma would leave xy with one
        // element and make xy[1] an index out of range.
        out.push_back({item.section(':', 0, 0), xy[0].toDouble(), xy[1].toDouble(), size});
    }
    return out;
}

// Offsets such as 0.5 or 36.9 are added in floating point, so positions are compared with a
// hundredth of a twip of slack instead of exactly.
bool near(double a, double b) { return std::abs(a - b) < 0.01; }

// Writes a printed text in the notation of the tables, so a failure message can be held against
// the expected entry directly.
QString describe(const PrintOp& op)
{
    return QStringLiteral("%1:%2,%3@%4").arg(op.text).arg(op.x).arg(op.y).arg(op.fontSize);
}

// The sheets of both forms, every field showing its box's tag, every key 0: the rows in
// print order with their base positions and sizes. The first six are the date rows.
const QString FirstDigits = "Text18:10019,2500 Text17:10239,2500 Text16:10459,2500 Text15:10679,2500 "
                            "Text14:10899,2500 Text13:11119,2500 Text12:11339,2500 Text11:11559,2500 "
                            "Text10:11779,2500 Text9:11999,2500";
// The digit row is appended last because it prints last. It is a constant built at start-up in the
// order of definition, so FirstDigits has to stay above this one. With its ten digits the sheet
// has 33 texts, the count longNames relies on.
const QString FirstSheet = "Text38:1220,850 Text39:1945,850 Text40:2470,850 Text33:5970,800 Text34:7110,800 "
                           "Text35:7920,800 Text26:1069,1150 Text24:1069,1500 Text21:1069,1850 Text29:1069,2250 "
                           "Text5:1069,2650 Text6:1069,3000 Text4:1069,3350 Text27:1069,3850@10 Text3:5109,1150 "
                           "Text22:5109,1500 Text30:5109,1850 Text28:5009,2400@11 Text25:9169,1150 Text2:9169,1500 "
                           "Text23:9169,1850 Text20:4549,2850@10 Text108:8835,3036.9@10 "
                           + FirstDigits;
// The digit boxes run from the highest place, Text18 on the left, to the lowest, Text9 on the
// right, 285 twips apart; on the first form the step is 220.
const QString SecondDigits = "Text18:9120,4275 Text17:9405,4275 Text16:9690,4275 Text15:9975,4275 "
                             "Text14:10260,4275 Text13:10545,4275 Text12:10830,4275 Text11:11115,4275 "
                             "Text10:11400,4275 Text9:11685,4275";
// The receipt part sits at x 13965 and beyond, right of the main part, yet its rows still print
// before the main part's. Tests that tell the parts apart by print order depend on this.
const QString SecondSheet = "Text38:14250,1140 Text39:15105,1140 Text40:15390,1140 Text33:4845,1140 "
                            "Text34:6555,1140 Text35:7695,1140 Text26:13965,1539 Text24:13965,2109 "
                            "Text21:13965,2679 Text29:13965,3249 Text5:13965,3705 Text6:13965,4389 "
                            "Text4:13965,4959 Text27:13965,5529@10 Text3:1710,1710 Text22:1710,2565 "
                            "Text30:1710,3135 Text28:1425,3990@11 Text25:7980,1710 Text2:7980,2565 "
                            "Text23:7980,3135 Text20:1710,5130@10 Text108:1425,4584@10 "
                            + SecondDigits;

QString sheetOf(const QString& form) { return form == u"djpz02" ? SecondSheet : FirstSheet; }

// Prints with the named button and gives the texts of the one job.
std::vector<PrintOp> printed(Credit& c, const QString& button)
{
    // Jobs pile up in the recording printer during a test, so the count before the click is what
    // shows that this click made a job.
    const std::size_t before = c.env.printer->jobs.size();
    c.click(button);
    // No job, or more than one, gives an empty list. The callers compare the number of texts with
    // a count above zero or check for emptiness, so a refused print fails there and not through
    // reading an older job.
    if (c.env.printer->jobs.size() != before + 1)
        return {};
    // The click has just added exactly one job, so the last job is the one this button printed.
    return c.lastJob().texts();
}

} // namespace

// Qt Test runs the private slots in order of declaration and calls each function once for every
// row of its matching _data slot. Each test body builds its own Credit, so boxes, layout file and
// history do not carry over from one row to the next.
class TestCreditForms : public QObject {
    Q_OBJECT
private slots:
    // Every field of both parts through the form to the recording printer: print order,
    // positions and sizes at zero offsets, and how the keys move them. "*" moves every field.
    void printPositions_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("moved");   // box:x,y of the fields that leave their base
        // Four rows, each form through each print button. The empty ini stands for a missing
        // layout file, and the empty moved table leaves all fields at their base positions.
        for (const QString form : {"djwexo", "djpz02"})
            for (const QString button : {"Command9", "Command11"})
                QTest::newRow(qPrintable(form + " " + button + ": no layout file"))
                    << form << button << QByteArray() << QString();
        // The offsets are stored in twips at 57 to the millimetre, so 0.5 mm is 28.5 and 3 mm up
        // is -171. The half twip must survive: Text38 is expected at 1220 + 28.5 = 1248.5 and 850
        // - 171 = 679.
        QTest::newRow("djwexo: whole form 0.5 mm right, 3 mm up, unrounded")
            << "djwexo" << "Command9" << QByteArray("[MyApp]\ntext103=28.5\ntext104=-171\n") << "*:28.5,-171";
        // The section is written in lower case here on purpose of the check: the offsets must be
        // found whatever the case of its name.
        QTest::newRow("djwexo without date: whole form")
            << "djwexo" << "Command11" << QByteArray("[myapp]\ntext103=-57\ntext104=85.5\n") << "*:-57,85.5";
        // The moved table gives final positions, not distances. text80=57 takes the receipt rows
        // from 1069 to 1126, but Text29 is unlisted and stays, and Text27 follows text89 instead,
        // to 1072. Two keys can meet in one field: Text26 also gets text81=10 and ends at
        // 1126,1160. Some keys reach both parts of a row: text37=114 lowers Text3 and Text25
        // together, to 1264.
        QTest::newRow("djwexo: field keys")
            << "djwexo" << "Command9"
            << QByteArray("[MyApp]\ntext76=1\ntext77=2\ntext80=57\ntext81=10\ntext86=-10\ntext37=114\ntext96=-57\n"
                          "text99=-10\ntext100=20\ntext111=5.5\ntext112=-3\ntext32=7\ntext89=3\ntext98=4\n")
            << "Text38:1221,852 Text39:1945,852 Text40:2470,852 Text35:7927,800 Text26:1126,1160 Text24:1126,1500 "
               "Text21:1126,1850 Text5:1126,2640 Text6:1126,3000 Text4:1126,3350 Text27:1072,3850 "
               "Text3:5109,1264 Text25:9112,1264 Text2:9112,1500 Text23:9112,1850 Text28:5009,2404 "
               "Text108:8840.5,3033.9 Text18:10009,2520 Text17:10229,2520 Text16:10449,2520 Text15:10669,2520 "
               "Text14:10889,2520 Text13:11109,2520 Text12:11329,2520 Text11:11549,2520 Text10:11769,2520 "
               "Text9:11989,2520";
        QTest::newRow("djpz02: whole form 1 mm right, 3 mm up")
            << "djpz02" << "Command9" << QByteArray("[MyApp]\ntext103=57\ntext104=-171\n") << "*:57,-171";
        // Keys absent from the ini count as no shift. text80=171 takes six receipt rows from 13965
        // to 14136 while Text29 and Text27 keep their places; text94=1 lowers Text22 and Text2
        // together from 2565 to 2566, and text36=10 shifts the main payer's three rows but not
        // Text25, Text2 or Text23.
        QTest::newRow("djpz02: field keys move only their rows")
            << "djpz02" << "Command9"
            << QByteArray("[MyApp]\ntext37=114\ntext86=57\ntext80=171\ntext81=-5\ntext36=10\ntext94=1\n"
                          "text100=-20\ntext112=0.5\ntext78=2\n")
            << "Text39:15107,1140 Text26:14136,1534 Text24:14136,2109 Text21:14136,2679 Text5:14136,3762 "
               "Text6:14136,4389 Text4:14136,4959 Text3:1720,1824 Text22:1720,2566 Text30:1720,3135 "
               "Text25:7980,1824 Text2:7980,2566 Text108:1425,4584.5 Text18:9120,4255 Text17:9405,4255 "
               "Text16:9690,4255 Text15:9975,4255 Text14:10260,4255 Text13:10545,4255 Text12:10830,4255 "
               "Text11:11115,4255 Text10:11400,4255 Text9:11685,4255";
    }
    void printPositions()
    {
        QFETCH(QString, form);
        QFETCH(QString, button);
        QFETCH(QByteArray, ini);
        QFETCH(QString, moved);
        Credit c(form, ini);
        // Filled before the tags go in, because the amount also sets the boxes derived from it,
        // the capitals among them; filling later would write over the tags.
        c.fill({.boxes = {{"Text8", "1234.5"}}, .date = QDate(2026, 3, 5)});
        // From here until the capitals are swapped in below, text holds a box name, which is what
        // the moves are matched by.
        std::vector<Op> expected = opsOf(sheetOf(form));
        // Each box shows its tag; the capitals keep the amount's, which a print needs.
        const QString capitals = c.form->definition().amount.capitalsBox;
        QStringList boxes;
        for (const Op& op : expected)
            boxes << op.text;
        // A tag is a text belonging to one box, so a printed text can be traced back to the box it
        // came from even where two boxes would normally hold the same words.
        const test::BoxTags tags(boxes);
        for (const Op& op : expected)
            if (op.text != capitals)
                c.form->setText(op.text, tags.of(op.text));
        // The second button prints the sheet without its date, so the first six entries of the
        // table go, and 27 of the 33 remain.
        if (button == u"Command11")
            expected.erase(expected.begin(), expected.begin() + 6);
        // A star applies one distance to the whole sheet. mid(2) skips the "*:" and leaves
        // "28.5,-171" to be split into x and y.
        if (moved.startsWith('*')) {
            const QStringList d = moved.mid(2).split(',');
            for (Op& op : expected) {
                op.x += d[0].toDouble();
                op.y += d[1].toDouble();
            }
        } else {
            // Here the table lists new positions for single boxes. The size is not taken over,
            // since these entries carry none and opsOf would have filled in 9 for a field that
            // prints at 10 or 11.
            for (const Op& m : opsOf(moved))
                for (Op& op : expected)
                    if (op.text == m.text) {
                        op.x = m.x;
                        op.y = m.y;
                    }
        }
        // The capitals box carries no tag, so its expected text is what the box really shows. This
        // has to follow the moves above, which find the box by its name: the row with text98=4
        // moves Text28 to 5009,2404.
        for (Op& op : expected)
            if (op.text == capitals)
                op.text = c.text(capitals);
        const std::vector<PrintOp> texts = printed(c, button);
        // A refused print would show a message, so this is checked first and gives the clearer
        // failure.
        QCOMPARE(c.env.messages.shown.size(), 0);
        // Both papers are square: 21200 twips for djpz02 and 16400 for djwexo. A job with no paper
        // size set counts as 0 and fails.
        QCOMPARE(c.lastJob().paperWidth.value_or(0), form == u"djpz02" ? 21200.0 : 16400.0);
        QCOMPARE(c.lastJob().paperHeight.value_or(0), form == u"djpz02" ? 21200.0 : 16400.0);
        // The counts must agree before the loop, which uses one index for both lists.
        QCOMPARE(int(texts.size()), int(expected.size()));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Op& e = expected[i];
            PrintOp op = texts[i];
            // Turns a printed tag back into its box name. The capitals are the one text without a
            // tag, and the comparison relies on boxOf handing such a text back unchanged.
            op.text = tags.boxOf(op.text);
            QVERIFY2(op.text == e.text && near(op.x, e.x) && near(op.y, e.y) && op.fontSize == e.size,
                     qPrintable(describe(op) + " expected " + e.text + QStringLiteral(":%1,%2@%3").arg(e.x).arg(e.y).arg(e.size)));
        }
    }

    // Party names of 15 and 16 characters in every name row, through both buttons: one line at
    // 9 points, or the first 15 characters and the rest on two lines at 7 points, each part
    // at its own shifts. The names are what the boxes hold when the print runs.
    void longNames_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("payerLength");
        QTest::addColumn<int>("payeeLength");
        QTest::addColumn<QString>("pieces");   // the name texts printed, in order: text:x,y@size
        // The limit counts characters, not width or bytes: Latin letters, digits and brackets
        // count one each, like the Chinese characters. "Northwind" is 9, "商贸" 2 and "（杭州）" 4,
        // together 15. The names hold no space or colon, as opsOf requires.
        const QString p15 = "华兴(A1)贸易有限公司上海分", p16 = p15 + "部";
        const QString q15 = "Northwind商贸（杭州）", q16 = q15 + "有";
        // The pieces follow the print order: receipt payer, receipt payee, main payer, main payee.
        QTest::newRow("djwexo: both 15") << "djwexo" << "Command9" << 15 << 15
                                         << p15 + ":1069,1150 " + q15 + ":1069,2650 " + p15 + ":5109,1150 " + q15
                                                + ":9169,1150";
        // The two lines stand around the place of the single one, by amounts that differ between
        // the parts. In the receipt part 1150 becomes 1140 and 1300, in the main part 1100 and
        // 1260; both pairs are 160 apart. The payee keeps its one line, so each name is judged by
        // its own length.
        QTest::newRow("djwexo: payer 16")
            << "djwexo" << "Command9" << 16 << 15
            << p15 + ":1069,1140@7 部:1069,1300@7 " + q15 + ":1069,2650 " + p15 + ":5109,1100@7 部:5109,1260@7 " + q15
                   + ":9169,1150";
        QTest::newRow("djwexo: payee 16")
            << "djwexo" << "Command9" << 15 << 16
            << p15 + ":1069,1150 " + q15 + ":1069,2640@7 有:1069,2800@7 " + p15 + ":5109,1150 " + q15
                   + ":9169,1100@7 有:9169,1260@7";
        QTest::newRow("djwexo without date: both 16")
            << "djwexo" << "Command11" << 16 << 16
            << p15 + ":1069,1140@7 部:1069,1300@7 " + q15 + ":1069,2640@7 有:1069,2800@7 " + p15
                   + ":5109,1100@7 部:5109,1260@7 " + q15 + ":9169,1100@7 有:9169,1260@7";
        QTest::newRow("djpz02: both 15") << "djpz02" << "Command9" << 15 << 15
                                         << p15 + ":13965,1539 " + q15 + ":13965,3705 " + p15 + ":1710,1710 " + q15
                                                + ":7980,1710";
        // On this form the lines lie 114 twips above and below the single line in both parts: 1539
        // becomes 1425 and 1653, 1710 becomes 1596 and 1824.
        QTest::newRow("djpz02: both 16")
            << "djpz02" << "Command9" << 16 << 16
            << p15 + ":13965,1425@7 部:13965,1653@7 " + q15 + ":13965,3591@7 有:13965,3819@7 " + p15
                   + ":1710,1596@7 部:1710,1824@7 " + q15 + ":7980,1596@7 有:7980,1824@7";
        QTest::newRow("djpz02 without date: payee 16")
            << "djpz02" << "Command11" << 15 << 16
            << p15 + ":13965,1539 " + q15 + ":13965,3591@7 有:13965,3819@7 " + p15 + ":1710,1710 " + q15
                   + ":7980,1596@7 有:7980,1824@7";
    }
    void longNames()
    {
        QFETCH(QString, form);
        QFETCH(QString, button);
        QFETCH(int, payerLength);
        QFETCH(int, payeeLength);
        QFETCH(QString, pieces);
        // The full names are longer than 16 characters, so left() gives exactly the length asked
        // for: 16 yields the 15 characters of the first line and "部" for the second.
        const QString payer = QStringLiteral("华兴(A1)贸易有限公司上海分部门").left(payerLength);
        const QString payee = QStringLiteral("Northwind商贸（杭州）有限公司").left(payeeLength);
        Credit c(form);
        // The amount and date matter to the filter below, which takes any printed text found
        // inside a name. The payer contains "(A1)", so a lone "1" from a day, month or digit box
        // would be mistaken for a piece of it.
        c.fill({.boxes = {{"Text41", "DJ-0007"}, {"Text8", "5"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
        // Set after the fill and in both parts, since each part prints from its own box. Without a
        // layout file the payer boxes start empty.
        for (const char* box : {"Text26", "Text3"})
            c.form->setText(box, payer);
        for (const char* box : {"Text5", "Text25"})
            c.form->setText(box, payee);
        const std::vector<PrintOp> texts = printed(c, button);
        std::vector<PrintOp> names;
        // An empty string is contained in every string, so boxes that print nothing have to be
        // ruled out first.
        for (const PrintOp& op : texts)
            if (!op.text.isEmpty() && (payer.contains(op.text) || payee.contains(op.text)))
                names.push_back(op);
        const std::vector<Op> expected = opsOf(pieces);
        QCOMPARE(int(names.size()), int(expected.size()));
        for (std::size_t i = 0; i < names.size(); ++i)
            QVERIFY2(names[i].text == expected[i].text && near(names[i].x, expected[i].x)
                         && near(names[i].y, expected[i].y) && names[i].fontSize == expected[i].size,
                     qPrintable(describe(names[i])));
        // Each long name adds one text to the sheet.
        const int dated = button == u"Command9" ? 33 : 27;
        // A long name adds two texts in all because it stands in both parts. With both names at 16
        // characters the dated sheet has 33 + 2 + 2 = 37 texts, the undated one 31.
        QCOMPARE(int(texts.size()), dated + (payerLength > 15 ? 2 : 0) + (payeeLength > 15 ? 2 : 0));
    }

    // The receipt part's bank names print smaller when long, the main part's never.
    void bankNames_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("receiptSize");
        // The limit and the smaller size depend on the form, and on djwexo on the button as well:
        // from 13 characters its receipt banks print at 8 points with the date and at 7 without
        // it. djpz02 changes at 16 characters, to 7 points.
        QTest::newRow("djwexo 12") << "djwexo" << "Command9" << 12 << 9.0;
        QTest::newRow("djwexo 13") << "djwexo" << "Command9" << 13 << 8.0;
        QTest::newRow("djwexo without date 12") << "djwexo" << "Command11" << 12 << 9.0;
        QTest::newRow("djwexo without date 13") << "djwexo" << "Command11" << 13 << 7.0;
        QTest::newRow("djpz02 15") << "djpz02" << "Command9" << 15 << 9.0;
        QTest::newRow("djpz02 16") << "djpz02" << "Command9" << 16 << 7.0;
        QTest::newRow("djpz02 without date 16") << "djpz02" << "Command11" << 16 << 7.0;
    }
    void bankNames()
    {
        QFETCH(QString, form);
        QFETCH(QString, button);
        QFETCH(int, length);
        QFETCH(double, receiptSize);
        // The full name has 16 characters, the longest length in the rows, so left() always has
        // enough to cut from.
        const QString bank = QStringLiteral("中国工商银行股份有限公司杭州分行").left(length);
        Credit c(form);
        c.fill({.boxes = {{"Text41", "DJ-0007"}, {"Text8", "5"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
        // Text21 and Text4 are the payer's and payee's bank in the receipt part, Text30 and Text23
        // the same two in the main part.
        const QStringList receipt = {"Text21", "Text4"}, main = {"Text30", "Text23"};
        for (const QString& box : receipt + main)
            c.form->setText(box, bank + box);   // each box its own text, of the length under test
        for (const QString& box : receipt + main)
            c.form->setText(box, c.text(box).left(length));
        std::vector<PrintOp> texts = printed(c, button);
        QVERIFY(!texts.empty());
        int seen = 0;
        // After the cut all four boxes hold the same words as bank, so the text alone cannot tell
        // the parts apart; the order of printing does.
        for (const PrintOp& op : texts)
            if (op.text == bank) {
                // Counted before the comparison, so the first two matches are 1 and 2, the receipt
                // part, and the next two are 3 and 4, the main part at 9 points.
                ++seen;
                // Receipt rows print before the main part's in both forms.
                QCOMPARE(op.fontSize, seen <= 2 ? receiptSize : 9.0);
            }
        // Without this count a print holding none of the four names would pass, because the loop
        // would compare nothing.
        QCOMPARE(seen, 4);
    }

    // The history record: voucher type, the confirmed date or the day of printing, and the
    // payer: djwexo the own account chosen in the grid (printed or not), djpz02 the receipt
    // part's payer boxes as they print.
    void historyRecord_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("printPayer");
        QTest::addColumn<QStringList>("expected");   // pzlx, fkrq, payer name, account, bank
        // The second own account of the fixture, the one historyRecord picks in DataGrid2.
        const QStringList second = {"本公司乙", "1002", "中国银行城南支行"};
        QTest::newRow("djwexo") << "djwexo" << "Command9" << true
                                << QStringList{"贷记凭证", "2026-03-05"} + second;
        // Without a date the record takes the day of printing, the same 2026-12-16 that the test
        // expects in dyrq. The payer is still recorded, although its boxes are empty on the sheet.
        QTest::newRow("djwexo without date, payer not printed")
            << "djwexo" << "Command11" << false << QStringList{"贷记凭证", "2026-12-16"} + second;
        QTest::newRow("djpz02") << "djpz02" << "Command9" << true << QStringList{"贷记凭证二", "2026-03-05"} + second;
        QTest::newRow("djpz02 without date, payer not printed")
            << "djpz02" << "Command11" << false << QStringList{"贷记凭证二", "2026-12-16", "", "", ""};
    }
    void historyRecord()
    {
        QFETCH(QString, form);
        QFETCH(QString, button);
        QFETCH(bool, printPayer);
        QFETCH(QStringList, expected);
        // text106 is the stored payer option: 1 prints the payer, 0 leaves its boxes empty.
        Credit c(form, printPayer ? "[MyApp]\ntext106=1\n" : "[MyApp]\ntext106=0\n");
        c.pick("DataGrid1", 1);
        c.pick("DataGrid2", 1);
        c.fill({.boxes = {{"Text41", "DJ-0007"}, {"Text8", "1200.5"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
        // "8888" occurs in no other value of this test, neither in the accounts nor in the voucher
        // number, so finding it in the history could only come from this box.
        c.type("Text108", "8888-1234");
        // Printed twice without touching the form in between: each print must add its own record,
        // hence the two rows expected below.
        c.click(button);
        c.click(button);
        QCOMPARE(c.env.messages.shown.size(), 0);
        QCOMPARE(c.historyRows(), 2);
        QSqlQuery q(c.env.db());
        QVERIFY(q.exec("SELECT dyrq, pzlx, fkrq, pzhm, fkje, fkyt, fkrmc, fkrzhh, fkrkhh, skrmc, skrzhh, skrkhh, "
                       "sheng, shi FROM dyb"));
        QVERIFY(q.next());
        // Follows the column order of the SELECT: print day, voucher type and payment date, the
        // three entries, the payer's three columns, then the payee's three and two empty ones, 14
        // in all. The amount is expected as typed, 1200.5, not in the printed form with
        // separators.
        const QStringList row = QStringList{"2026-12-16"} + expected.mid(0, 2) + QStringList{"DJ-0007", "1200.5", "货款"}
                                + expected.mid(2)
                                + QStringList{"北京测试科技有限公司", "6222002", "建设银行海淀支行", "", ""};
        // A NULL column reads as an empty string here, so the "" entries accept both.
        for (int i = 0; i < row.size(); ++i)
            QCOMPARE(q.value(i).toString(), row[i]);
        // The password printed is stored nowhere.
        QCOMPARE(c.env.scalar("SELECT COUNT(*) FROM dyb WHERE "
                              "(pzhm || fkje || fkyt || fkrmc || fkrzhh || fkrkhh || skrmc) LIKE '%8888%'")
                     .toInt(),
                 0);
    }

    // The payer boxes of both parts and the own-account copies after each action, the print
    // option stored on or off: the receipt part's name box, the main part's and the copy.
    // An own-account pick renews the copies, and djpz02's second pick obeys the option.
    void payerBoxes_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QStringList>("expected");   // Text26, Text3, Text1
        const QString a = "本公司甲", b = "本公司乙";
        // Starts a row with the name and form columns; the caller adds the other three. It returns
        // a pointer because a lambda without a declared return type would return a copy of the
        // row, and QTestData cannot be copied.
        auto row = [](const char* form, const char* name) {
            return &(QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(form, name))) << QString(form));
        };
        // Seven rows that hold alike on both forms. Text1 keeps the chosen own account even while
        // nothing is printed, which is how 打印付款人 can fill the boxes again after a pick made with
        // the option off.
        for (const char* form : {"djwexo", "djpz02"}) {
            *row(form, "load, on") << true << "" << QStringList{a, a, a};
            *row(form, "load, off") << false << "" << QStringList{"", "", a};
            *row(form, "own pick, on") << true << "own 1" << QStringList{b, b, b};
            *row(form, "own pick, off") << false << "own 1" << QStringList{"", "", b};
            *row(form, "own pick off, then 打印付款人") << false << "own 1,on" << QStringList{b, b, b};
            *row(form, "不打印付款人") << true << "off" << QStringList{"", "", a};
            *row(form, "own pick, activation") << true << "own 1,activate" << QStringList{b, b, b};
        }
        *row("djwexo", "customer pick, off") << false << "customer 1" << QStringList{"", "", a};
        *row("djwexo", "activation, off, after a customer pick") << false << "customer 1,activate"
                                                                 << QStringList{"", "", a};
        *row("djpz02", "customer pick, off: receipt payer filled") << false << "customer 1" << QStringList{a, "", a};
        *row("djpz02", "customer pick, off, activation") << false << "customer 1,activate" << QStringList{"", "", a};
        *row("djpz02", "customer pick then own pick, off") << false << "customer 1,own 1" << QStringList{"", "", b};
        *row("djpz02", "second pick, on") << true << "second 1" << QStringList{b, b, b};
        *row("djpz02", "second pick, off") << false << "second 1" << QStringList{"", "", b};
        *row("djpz02", "Enter on a row, on") << true << "enter 1" << QStringList{b, b, b};
        *row("djpz02", "Enter on a row, off") << false << "enter 1" << QStringList{"", "", b};
    }
    void payerBoxes()
    {
        QFETCH(QString, form);
        QFETCH(bool, on);
        QFETCH(QString, actions);
        QFETCH(QStringList, expected);
        Credit c(form, on ? "[MyApp]\ntext106=1\n" : "[MyApp]\ntext106=0\n");
        auto* own = c.form->findChild<QTableView*>("DataGrid2");
        // Actions run from left to right: "customer 1,own 1" picks a customer and then an own
        // account. An empty string runs none and checks the form as loaded.
        for (const QString& action : actions.split(',', Qt::SkipEmptyParts)) {
            const QString verb = action.section(' ', 0, 0);
            // A verb without a number, such as "activate", gives 0 here, and those verbs do not
            // use it.
            const int row = action.section(' ', 1).toInt();
            if (verb == u"customer")
                c.pick("DataGrid1", row);
            else if (verb == u"own")
                c.pick("DataGrid2", row);
            else if (verb == u"second") {
                // The row is made current first, so that the signal carries the index of the row
                // under test.
                own->setCurrentIndex(own->model()->index(row, 0));
                emit own->doubleClicked(own->currentIndex());
            } else if (verb == u"enter") {
                // Same current row as for a double click, but the choice is made with the
                // keyboard, so the grid gets the focus and a real key event.
                own->setCurrentIndex(own->model()->index(row, 0));
                own->setFocus();
                QTest::keyClick(own, Qt::Key_Return);
            } else if (verb == u"on" || verb == u"off")
                c.option(verb == u"on" ? "Option1" : "Option2");
            else if (verb == u"activate")
                c.form->activationReset();
        }
        // Compared as one list, so a failure shows at which of the three places the first
        // difference lies.
        QCOMPARE((QStringList{c.text("Text26"), c.text("Text3"), c.text("Text1")}), expected);
        // The two parts of a party are one in the account and bank rows as well.
        QCOMPARE(c.text("Text22"), expected[1].isEmpty() ? QString() : c.text("Text31"));
        // Text31 and Text107 are the account and bank copies that go with the name in Text1. A row
        // is empty exactly when the name of its part is expected empty, and otherwise equals the
        // copy.
        QCOMPARE(c.text("Text30"), expected[1].isEmpty() ? QString() : c.text("Text107"));
        QCOMPARE(c.text("Text24"), expected[0].isEmpty() ? QString() : c.text("Text31"));
    }

    // Each part prints the name its own box holds when the print runs: a long name typed over
    // djwexo's receipt payer prints as typed while the main part keeps the filled name, and
    // djpz02's main part prints no payer under "不打印付款人" however long the receipt's is.
    void eachPartPrintsItsOwnName_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("pieces");
        // The first 15 characters of the 17-character name typed in the test; the remaining two,
        // "部门", make the second line.
        const QString typed = "华兴(A1)贸易有限公司上海分";
        QTest::newRow("djwexo: typed over the receipt payer")
            << "djwexo" << typed + ":1069,1140@7 部门:1069,1300@7 本公司甲:5109,1150";
        QTest::newRow("djpz02: main payer empty") << "djpz02" << typed + ":13965,1425@7 部门:13965,1653@7";
    }
    void eachPartPrintsItsOwnName()
    {
        QFETCH(QString, form);
        QFETCH(QString, pieces);
        const QString longName = QStringLiteral("华兴(A1)贸易有限公司上海分部门");
        Credit c(form, "[MyApp]\ntext106=1\n");
        c.fill({.boxes = {{"Text41", "DJ-0007"}, {"Text8", "5"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
        // The option has to come before the name is typed, since choosing it empties both payer
        // boxes. Text3 then stays empty while Text26 gets the long name.
        if (form == u"djpz02")
            c.option("Option2");
        c.form->setText("Text26", longName);
        const std::vector<PrintOp> texts = printed(c, "Command9");
        std::vector<PrintOp> names;
        // "本公司甲" is looked for as well, because it is the filled name that djwexo's main part must
        // still print.
        for (const PrintOp& op : texts)
            if (!op.text.isEmpty() && (longName.contains(op.text) || op.text == u"本公司甲"))
                names.push_back(op);
        const std::vector<Op> expected = opsOf(pieces);
        QCOMPARE(int(names.size()), int(expected.size()));
        for (std::size_t i = 0; i < names.size(); ++i)
            QVERIFY2(names[i].text == expected[i].text && near(names[i].x, expected[i].x)
                         && near(names[i].y, expected[i].y) && names[i].fontSize == expected[i].size,
                     qPrintable(describe(names[i])));
    }

    // Without a layout file every millimetre box shows 0, the label says 纵向, the payer boxes
    // are empty and the print is upright (1).
    // The orientation buttons reach the next print at once, the file only through 保存.
    void layoutFileAndOrientation_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("file");
        // The layout file is named after the form here, but not for djpz02, which uses
        // djpztwo.ini.
        QTest::newRow("djwexo") << "djwexo" << "djwexo.ini";
        QTest::newRow("djpz02") << "djpz02" << "djpztwo.ini";
    }
    void layoutFileAndOrientation()
    {
        QFETCH(QString, form);
        QFETCH(QString, file);
        const QStringList millimetreBoxes = {
            "Text44", "Text45", "Text46", "Text47", "Text48", "Text49", "Text50", "Text51", "Text52",
            "Text53", "Text54", "Text55", "Text56", "Text57", "Text58", "Text59", "Text60", "Text61",
            "Text62", "Text63", "Text64", "Text65", "Text66", "Text67", "Text68", "Text69", "Text70",
            "Text71", "Text72", "Text73", "Text74", "Text75", "Text109", "Text110"};
        Credit c(form);
        // The box is tested for existence first, so a missing one fails with its name instead of
        // being read through a null pointer.
        for (const QString& box : millimetreBoxes)
            QVERIFY2(c.box(box) && c.text(box) == u"0" && !c.box(box)->isEnabled(), qPrintable(box));
        // Looked up afresh at each call, because the label changes several times below.
        auto label = [&] { return c.form->findChild<QLabel*>("Label42")->text(); };
        QCOMPARE(label(), QStringLiteral("打印方向为纵向"));
        for (const char* payer : {"Text26", "Text24", "Text21", "Text3", "Text22", "Text30"})
            QCOMPARE(c.text(payer), QString());
        // The print needs its entries filled in; the orientation itself comes from the form's
        // state without a file.
        c.fill({.boxes = {{"Text41", "DJ-0007"}, {"Text8", "5"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
        c.click("Command9");
        QCOMPARE(c.lastJob().orientation, 1);

        c.click("Command8");   // the keys it writes: test_every_form
        // Saving has stored text105 as 1, and a stored 1 is shown as 横向. The start without a file
        // showed 纵向.
        QCOMPARE(label(), QStringLiteral("打印方向为横向"));

        // Option6 selects orientation 2 and Option5 selects 1.
        c.option("Option6");
        QCOMPARE(label(), QStringLiteral("打印方向为纵向"));
        c.click("Command9");
        QCOMPARE(c.lastJob().orientation, 2);
        // The file still holds the 1 written by the save: choosing Option6 changed the label and
        // the next print, not the file.
        QCOMPARE(readIniValue(c.env.file(file), "MyApp", "text105"), QStringLiteral("1"));
        c.option("Option5");
        c.click("Command9");
        QCOMPARE(c.lastJob().orientation, 1);
        // Leaves the open form at 2 while the file holds 1, so the form opened next shows which of
        // the two it reads.
        c.option("Option6");
        // Opened again without 保存: the stored orientation.
        VoucherForm again(definitionOf(form));
        QCOMPARE(again.findChild<QLabel*>("Label42")->text(), QStringLiteral("打印方向为横向"));
    }

    // Amount, date and purpose fill their boxes on both forms alike.
    void entries_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("djwexo") << "djwexo";
        QTest::newRow("djpz02") << "djpz02";
    }
    void entries()
    {
        QFETCH(QString, form);
        Credit c(form);
        // The date is set before Command1, which confirms it, fills the date boxes and moves the
        // focus on to the amount.
        c.setDate(QDate(2024, 1, 5));
        c.click("Command1");
        QCOMPARE(c.focused(), QStringLiteral("Text8"));
        c.type("Text8", "1234.5");
        c.type("Text19", "差旅费");
        // Box and expected value are paired by position, so both lists have to be changed
        // together.
        const QStringList boxes = {"Text38", "Text39", "Text40", "Text33", "Text34", "Text35", "Text9", "Text10",
                                   "Text11", "Text12", "Text13", "Text14", "Text15", "Text16", "Text28", "Text29",
                                   "Text20", "Text27"};
        // 1234.5 fills the digit boxes from the lowest place: Text9 gets 0, Text10 5, Text11 4, up
        // to 1 in Text14. The currency sign goes into the next box, Text15, and Text16 stays
        // empty. That sign is the full-width ￥, while the formatted amount starts with the narrow
        // ¥; they are different characters. The capital month and day take a leading zero, 零壹 and
        // 零伍, the plain ones do not.
        const QStringList expected = {"2024", "1", "5", "贰零贰肆", "零壹", "零伍", "0", "5", "4", "3", "2", "1", "￥", "",
                                      "壹仟贰佰叁拾肆元伍角整", "¥1,234.50", "差旅费", "差旅费"};
        // The box name is put on both sides so that a failure says which box is wrong.
        for (int i = 0; i < boxes.size(); ++i)
            QCOMPARE(boxes[i] + "=" + c.text(boxes[i]), boxes[i] + "=" + expected[i]);
        // Only these take typing on djpz02; djwexo lets the receipt payer and the capitals be typed over.
        const bool first = form == u"djwexo";
        QCOMPARE(c.box("Text26")->isReadOnly(), !first);
        QCOMPARE(c.box("Text28")->isReadOnly(), !first);
        for (const char* typed : {"Text43", "Text41", "Text8", "Text19", "Text108"})
            QVERIFY(!c.box(typed)->isReadOnly());
    }

    // From the main window's buttons; the pick lists answer each form's own tag.
    void fromTheMainWindow()
    {
        // Kept for its database and folder: the forms opened by the buttons read their customers
        // from there, so it must live to the end of the test.
        Credit data("djwexo");
        registerVoucherForms();
        MainWindow main;
        // Each entry ties the number of a main window button to the registry name and title of the
        // form it must open.
        const struct {
            int button;
            const char* form;
            const char* title;
        } buttons[] = {{9, "djwexo", "贷记凭证打印(一)"}, {29, "djpz02", "贷记凭证格式(二)"}};
        for (const auto& b : buttons) {
            main.button(b.button)->click();
            // The cast gives null if the form was not loaded or is of another type, and the check
            // below reports that before w is used.
            auto* w = qobject_cast<VoucherForm*>(WindowRegistry::instance().loaded(b.form));
            QVERIFY2(w && w->isVisible(), b.form);
            QCOMPARE(w->windowTitle(), QString::fromUtf8(b.title));
            // The first customer of the fixture, filled in by loading alone.
            QCOMPARE(w->text("Text5"), QStringLiteral("岑沃软件有限公司"));
            w->button("Command7")->click();
        }
    }

    // The pick lists show each form's own tag and answer into that form: a customer with a
    // 16-character name chosen there prints on two lines in both parts, a purpose reaches both
    // printed purpose boxes.
    void pickLists_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("pieces");
        // Only the payee is expected here, in the receipt part and then in the main part. The name
        // is cut after 15 characters, leaving "司" for the second line.
        QTest::newRow("djwexo") << "djwexo" << "贷记凭证"
                                << "上海浦东新区华兴国际贸易有限公:1069,2640@7 司:1069,2800@7 "
                                   "上海浦东新区华兴国际贸易有限公:9169,1100@7 司:9169,1260@7";
        QTest::newRow("djpz02") << "djpz02" << "贷记凭证二"
                                << "上海浦东新区华兴国际贸易有限公:13965,3591@7 司:13965,3819@7 "
                                   "上海浦东新区华兴国际贸易有限公:7980,1596@7 司:7980,1824@7";
    }
    void pickLists()
    {
        QFETCH(QString, form);
        QFETCH(QString, tag);
        QFETCH(QString, pieces);
        const QString chosen = QStringLiteral("上海浦东新区华兴国际贸易有限公司");
        Credit c(form);
        // Both purposes are in the table before Command3 opens the list that offers them.
        c.env.exec("INSERT INTO ytb (yt) VALUES ('货款'), ('差旅费')");
        // The two pick windows must be known to the registry before the form's buttons ask for
        // them.
        registerReferenceWindows();
        auto window = [](const char* name) { return WindowRegistry::instance().loaded(name); };
        c.click("Command2");
        // The label has to match the form that opened the list; the tags are the same words as the
        // voucher types in the history records.
        QCOMPARE(window("xzgsmc")->findChild<QLabel*>("Label2")->text(), tag);
        auto* rows = window("xzgsmc")->findChild<QTableView*>("DataGrid1");
        rows->setCurrentIndex(rows->model()->index(2, 0));   // the credit vouchers take the picked row
        window("xzgsmc")->findChild<QPushButton*>("Command1")->click();
        QCOMPARE(c.text("Text5"), chosen);
        QCOMPARE(c.text("Text25"), chosen);
        c.click("Command3");
        QCOMPARE(window("xzyt")->findChild<QLabel*>("Label1")->text(), tag);
        window("xzyt")->findChild<QLineEdit*>("Text1")->setText("差旅费");
        window("xzyt")->findChild<QPushButton*>("Command1")->click();
        QCOMPARE(c.text("Text20"), QStringLiteral("差旅费"));
        QCOMPARE(c.text("Text27"), QStringLiteral("差旅费"));

        c.fill({.boxes = {{"Text41", "DJ-0007"}, {"Text8", "5"}}, .date = QDate(2026, 3, 5)});   // the purpose as chosen
        std::vector<PrintOp> names;
        for (const PrintOp& op : printed(c, "Command9"))
            if (!op.text.isEmpty() && chosen.contains(op.text))
                names.push_back(op);
        // The counts are compared first, so an extra or missing piece fails before the lists are
        // read side by side.
        const std::vector<Op> expected = opsOf(pieces);
        QCOMPARE(int(names.size()), int(expected.size()));
        for (std::size_t i = 0; i < names.size(); ++i)
            QVERIFY2(names[i].text == expected[i].text && near(names[i].x, expected[i].x)
                         && near(names[i].y, expected[i].y) && names[i].fontSize == expected[i].size,
                     qPrintable(describe(names[i])));
    }

    // djpz02 through the real PDF printer: the receipt part beyond 12000 twips prints whole.
    void pdfPage()
    {
        Credit c("djpz02", "[MyApp]\ntext103=57\ntext106=1\n");
        // Sends the prints to the PDF printer instead of the recording one, so it has to happen
        // before the click and the result is read back from a file.
        Printers::instance().setCurrent(c.env.pdf->deviceName());
        c.fill({.boxes = {{"Text8", "1234.56"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
        c.type("Text108", "7788");
        c.click("Command9");
        QCOMPARE(c.env.messages.shown.size(), 0);
        const QString file = c.form->lastPrintedFile();
        const test::PdfPage page = test::readPdfWords(file);
        // 20 twips make a point, so 21200 / 20 = 1060.
        QCOMPARE(qRound(page.width), 1060);   // 21200 twips
        QCOMPARE(qRound(page.height), 1060);
        // Half a millimetre in points, about 1.42: 72 points to the inch and 25.4 mm to the inch.
        const double tolerance = 0.5 * 72 / 25.4;
        // Base positions in twips as in SecondSheet, without the offset from the ini; the
        // comparison below adds it.
        const struct {
            QString text;
            double x, y;
        } expected[] = {{"2026", 14250, 1140},         {"本公司甲", 13965, 1539},  {"岑沃软件有限公司", 13965, 3705},
                        {"¥1,234.56", 13965, 3249},    {"货款", 13965, 5529},      {"贰零贰陆", 4845, 1140},
                        {"壹仟贰佰叁拾肆元伍角陆分", 1425, 3990}, {"7788", 1425, 4584}, {"￥", 9975, 4275}};
        // Both parts carry some of the same texts: each must stand where it belongs.
        for (const auto& e : expected) {
            // text103=57 moves x only, so 57 is added there before dividing by 20. "2026" is
            // looked for at (14250 + 57) / 20 = 715.35 points from the left and 1140 / 20 = 57
            // from the top.
            const bool found = std::any_of(page.words.begin(), page.words.end(), [&](const test::PdfWord& w) {
                return w.text == e.text && std::abs(w.xMin - (e.x + 57) / 20) < tolerance
                       && std::abs(w.yMin - e.y / 20) < tolerance;
            });
            QVERIFY2(found, qPrintable(e.text));
        }
        // Runs only when WEXO_SHOTS names a folder, and checks nothing: it leaves the PDFs and
        // pictures of both forms there to be looked at. QFile::copy does not replace an existing
        // file, so give it an empty folder.
        if (!qEnvironmentVariableIsEmpty("WEXO_SHOTS")) {
            const QString dir = qEnvironmentVariable("WEXO_SHOTS");
            QFile::copy(file, dir + "/djpz02.pdf");
            for (const QString name : {"djwexo", "djpz02"}) {
                Credit shot(name, "[MyApp]\ntext106=1\n");
                shot.fill({.boxes = {{"Text8", "1234.56"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
                shot.type("Text108", "7788");
                // Each fixture brings its own PDF printer, so the current one has to be set again
                // for this form before it prints.
                Printers::instance().setCurrent(shot.env.pdf->deviceName());
                shot.click("Command9");
                QFile::copy(shot.form->lastPrintedFile(), dir + "/" + name + "-sheet.pdf");
                shot.form->grab().save(dir + "/" + name + ".png");
                // Switches to the second tab, so the next picture shows the settings instead of
                // the voucher.
                shot.form->tabs()->setCurrentIndex(1);
                shot.form->grab().save(dir + "/" + name + "-settings.png");
            }
        }
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc output included below has to be
// compiled into this same source; it must come after the class.
WEXO_TEST_MAIN(TestCreditForms)
#include "test_credit_forms.moc"

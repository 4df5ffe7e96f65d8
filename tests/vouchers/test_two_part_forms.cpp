// The vouchers with a receipt part and a main part on one sheet, as the user works them: print
// positions at zero and non-zero offsets, digit rows, the layout file, history and one page
// through the real PDF printer. The checks in order: test_every_form.
#include "platform/ini_file.h"
#include "platform/window_registry.h"
#include "reference/reference_windows.h"
#include "store/row_list.h"
#include "support/form_fixture.h"
#include "support/pdf_probe.h"
#include "support/test_env.h"
#include "voucher/voucher_form.h"
#include "vouchers/two_part/two_part_forms.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>

using namespace wexo;

namespace {

// The first row is the one a form shows when it loads; picking row 1 in DataGrid2 therefore
// switches from 本公司甲 to 本公司乙, and a test can tell a kept pick from a refilled default.
const std::vector<test::OwnAccountRow> OwnAccounts = {{"本公司甲", "1001", "农业银行城东支行"},
                                                      {"本公司乙", "1002", "中国银行城南支行"}};

// "Text33:4166,525 Text34:5241,525 ..." as box -> position.
QHash<QString, QPointF> positions(const QString& table)
{
    // The hash loses the order of the table, so it serves only for looking up a position; the
    // print order comes from boxesOf. A box listed twice would keep its last position.
    QHash<QString, QPointF> out;
    for (const test::Spot& s : test::spots(table))
        out.insert(s.box, s.at);
    return out;
}

// Keeps the order of the table, which callers use as the print order and as the left-to-right
// order of a digit row.
QStringList boxesOf(const QString& table)
{
    QStringList boxes;
    for (const test::Spot& s : test::spots(table))
        boxes << s.box;
    return boxes;
}

// Prints with every printed box showing its tag (the date boxes their date) and compares
// each field with the expected spots; the print order is that of `fields`.
void comparePrint(const test::FormFixture& f, const PrintButtonDef& button, const QString& fields, const QString& spots,
                  const QHash<QString, QString>& dates, const test::BoxTags& tags)
{
    // The order comes from the full field list, not from `spots`, which may name just the few
    // fields a data row is about.
    const QStringList order = boxesOf(fields);
    // The capitals keep the amount's, which a print needs.
    const QString capitals = f.form->definition().amount.capitalsBox;
    // Setting a main box can also fill its receipt copy. On jzdgs2 Text41 fills Text85, which
    // stands earlier in the list; going backwards sets Text41 first and Text85 after it, so Text85
    // ends with its own tag and the two can be told apart on the page.
    for (auto it = order.crbegin(); it != order.crend(); ++it)   // main boxes before their copies
        if (!dates.contains(*it) && *it != capitals)
            f.form->setText(*it, tags.of(*it));
    QVERIFY(f.form->print(button));
    // Empty `spots` means that no field has moved, so the base table itself is the expectation and
    // every field is checked by position.
    const QHash<QString, QPointF> expected = positions(spots.isEmpty() ? fields : spots);
    const std::vector<PrintOp> texts = f.lastJob().texts();
    // The count must match before the loop indexes `texts`, and it also catches a field printed
    // twice or left out.
    QCOMPARE(int(texts.size()), order.size());
    for (int i = 0; i < order.size(); ++i) {
        const PrintOp& op = texts[std::size_t(i)];
        // A tag is turned back into its box name. The date boxes and the capitals carry real text
        // instead of a tag, so those are compared as the text itself, which relies on boxOf
        // returning a text that is no tag unchanged.
        QCOMPARE(tags.boxOf(op.text), order[i] == capitals ? f.text(capitals) : dates.value(order[i], order[i]));
        // A field the data row does not name has been checked for its place in the order, but not
        // for its position.
        if (!expected.contains(order[i]))
            continue;
        // Millimetres times 57 may leave a rounding error, hence the fuzzy comparison. It is
        // relative and so unfit for an expected value of zero, but no coordinate in these tables
        // is zero.
        QVERIFY2(qFuzzyCompare(op.x, expected[order[i]].x()) && qFuzzyCompare(op.y, expected[order[i]].y()),
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(order[i]).arg(op.x).arg(op.y)));
    }
}

// ---- jzdgs2 -------------------------------------------------------------------------------------

struct Slip : test::FormFixture {
    // `ini` becomes the layout file before the form opens. When it is empty no file is created,
    // which the refusal test relies on when it checks that nothing was written.
    explicit Slip(const QByteArray& ini = QByteArray()) : FormFixture(twoPartDepositSlip(), ini, test::TwoCustomers, OwnAccounts) {}

    QString file() const { return env.file("jzdgs2.ini"); }
};

// Eleven boxes from the highest place to 分, 200 twips apart: box k stands at 869 + 200k, so k = 10
// gives 2869. The spacing setting adds k × value × 6 to that. The trailing space is needed because
// the string is joined into SlipFields.
const QString SlipReceiptDigits = "Text83:869,2250 Text82:1069,2250 Text81:1269,2250 Text80:1469,2250 "
                                  "Text79:1669,2250 Text78:1869,2250 Text77:2069,2250 Text76:2269,2250 "
                                  "Text37:2469,2250 Text36:2669,2250 Text32:2869,2250 ";
// The main row has its own pitch of 220 twips, 9799 + 220k up to 11999 for k = 10, and the
// receipt's spacing setting does not reach it.
const QString SlipMainDigits = "Text84:9799,2500 Text18:10019,2500 Text17:10239,2500 Text16:10459,2500 "
                               "Text15:10679,2500 Text14:10899,2500 Text13:11119,2500 Text12:11339,2500 "
                               "Text11:11559,2500 Text10:11779,2500 Text9:11999,2500";
// Print order and base positions of the 48 fields.
const QString SlipFields = "Text38:1220,850 Text39:1945,850 Text40:2470,850 Text33:5970,800 Text34:7110,800 "
                           "Text35:7920,800 Text26:1069,1150 Text24:1069,1500 Text21:1069,1850 "
                           + SlipReceiptDigits
                           + "Text5:1069,2650 Text6:1069,3000 Text4:1069,3350 Text27:1069,3850 Text29:1869,3850 "
                             "Text85:1069,4150 Text3:5109,1150 Text22:5109,1500 Text30:5109,1850 Text28:5009,2400 "
                             "Text25:9169,1150 Text2:9169,1500 Text23:9169,1850 Text19:4549,2850 Text86:5549,2850 "
                             "Text41:4549,3150 Text87:4549,3450 "
                           + SlipMainDigits;
// These are the texts for 5 March 2026, the date each position test fills in. The capital day is
// padded to 零伍 while the capital month stays 叁, and the plain digits have no leading zero.
const QHash<QString, QString> SlipDates = {{"Text38", "2026"}, {"Text39", "3"},  {"Text40", "5"},
                                           {"Text33", "贰零贰陆"}, {"Text34", "叁"}, {"Text35", "零伍"}};

// A word with this text whose top-left corner lies within half a millimetre of (x, y) twips.
bool wordAt(const test::PdfPage& page, const QString& text, double x, double y)
{
    // Half a millimetre in PDF points, about 1.42, or some 28 twips. That is less than the 57
    // twips by which the PDF tests shift the form, so a shift that was not applied still fails.
    const double tolerance = 0.5 * 72 / 25.4;
    // The same text can stand on the page more than once, such as the payer's name on the receipt
    // and on the main part, so all words are searched instead of stopping at the first with that
    // text.
    return std::any_of(page.words.begin(), page.words.end(), [&](const test::PdfWord& w) {
        // Twenty twips make one point: an expected x of 1126 twips is looked for at 56.3 points.
        return w.text == text && std::abs(w.xMin - x / 20) < tolerance && std::abs(w.yMin - y / 20) < tolerance;
    });
}

// Reads the boxes in the order given. It is not tied to digits; the tests also use it to compare a
// whole party or a group of copies at once.
QStringList digitsOf(const test::FormFixture& f, const QStringList& boxes)
{
    QStringList out;
    for (const QString& b : boxes)
        out << f.text(b);
    return out;
}

// Globals in one source file are initialised in the order of their definitions, so the two rows
// must stay below the strings they are cut from.
const QStringList SlipReceiptRow = boxesOf(SlipReceiptDigits);
const QStringList SlipMainRow = boxesOf(SlipMainDigits);


// ---- dhpz02 -------------------------------------------------------------------------------------

struct Wire : test::FormFixture {
    // As with Slip, an empty `ini` means the form starts without a layout file. The values passed
    // here are twips, whereas those of Slip are millimetres.
    explicit Wire(const QByteArray& ini = QByteArray())
        : FormFixture(secondWireTransferForm(), ini, test::TwoCustomers, OwnAccounts)
    {
    }

    QString file() const { return env.file("dhpztwo.ini"); }
};

// Ten boxes, one fewer than on jzdgs2, at 8265 + 285k up to 10830. This form has no spacing
// setting, so the pitch stays fixed. The trailing space separates the row from Text113 in
// WireFields.
const QString WireDigits = "Text18:8265,4560 Text17:8550,4560 Text16:8835,4560 Text15:9120,4560 Text14:9405,4560 "
                           "Text13:9690,4560 Text12:9975,4560 Text11:10260,4560 Text10:10545,4560 Text9:10830,4560 ";
// Print order and base positions of the 33 fields, the six date fields first.
const QString WireFields = "Text38:11970,6270 Text39:12540,6270 Text40:12825,6270 Text33:9120,1425 Text34:9975,1425 "
                           "Text35:10545,1425 Text26:11970,1995 Text24:11970,2850 Text29:11970,5415 Text5:11970,3705 "
                           "Text6:11970,4560 Text27:11970,6555 Text3:1995,2280 Text22:1995,2850 Text30:1995,3420 "
                           "Text28:2850,4560 Text25:7410,2280 Text2:7410,2850 Text23:7410,3420 Text20:2850,5130 "
                           "Text108:7410,5157 "
                           + WireDigits + "Text113:7695,3990 Text114:9120,3990";
// The six date boxes have the same names and the same text forms on both vouchers, so one table
// serves both.
const QHash<QString, QString> WireDates = SlipDates;
const QStringList WireRow = boxesOf(WireDigits);

// A file that is missing or cannot be opened gives an empty array, so a check that something is
// absent from the file has to test for the file's existence as well.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots in the order of declaration, and a slot named with _data supplies
// the rows for the slot of the same name. Each test builds its own fixture, so a test does not
// depend on settings or history left by an earlier one.
class TestTwoPartForms : public QObject {
    Q_OBJECT
private slots:
    // jzdgs2: every field through the recording printer, its order, base position and how the
    // millimetre values move it (× 57 twips, the receipt digit spacing × 6 twips a unit).
    void slipPositions_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("spots");   // empty: every field at its base position
        QTest::newRow("no layout file") << QByteArray() << QString();
        // One millimetre is 57 twips, so Text38 goes from 1220 to 1277; half a millimetre is 28.5,
        // so its y goes from 850 to 878.5. The fraction must reach the printer.
        QTest::newRow("whole form 1 mm right, 0.5 mm down, nothing rounded")
            << QByteArray("[MyApp]\ntext74=1\ntext75=0.5\n")
            << "Text38:1277,878.5 Text32:2926,2278.5 Text9:12056,2528.5 Text28:5066,2428.5 Text87:4606,3478.5";
        // Three units are 18 twips a place. The first box (k = 0) stays at 869, the next goes from
        // 1069 to 1087, and the last from 2869 to 2869 + 180 = 3049.
        QTest::newRow("receipt spacing 3: 分 180 further, main row stays")
            << QByteArray("[MyApp]\ntext93=3\n")
            << "Text83:869,2250 Text82:1087,2250 Text81:1305,2250 Text32:3049,2250 Text84:9799,2500 "
               "Text18:10019,2500 Text9:11999,2500";
        // A negative spacing draws the row together and adds to the row's own offset. Text82: 1069
        // + 57 − 60 = 1066; Text32: 2869 + 57 − 600 = 2326. The row key takes 57 from y, giving
        // 2193.
        QTest::newRow("spacing -10 with the receipt row's keys")
            << QByteArray("[MyApp]\ntext93=-10\ntext48=1\ntext54=-1\n")
            << "Text83:926,2193 Text82:1066,2193 Text32:2326,2193 Text9:11999,2500";
        // text47 moves the whole column by 85.5, while each row listens to its own key: 1850 − 114
        // = 1736 for Text21. "abc" counts as zero, so Text4 keeps its y of 3350, and Text24 has no
        // row key set.
        QTest::newRow("receipt parties: one column key, a row key each")
            << QByteArray("[MyApp]\ntext47=1.5\ntext51=1\ntext53=-2\ntext55=2\ntext57=abc\n")
            << "Text26:1154.5,1207 Text24:1154.5,1500 Text21:1154.5,1736 Text5:1154.5,2764 Text4:1154.5,3350";
        // Text27 and Text29 share a base line but not a row key: text58 lifts Text27 to 3850 − 114
        // = 3736, while text20 lowers Text29 to 3850 + 171 = 4021. The column key text49 moves
        // both, and Text85 too.
        QTest::newRow("receipt bills: text20 moves 票据张数 down only")
            << QByteArray("[MyApp]\ntext49=1\ntext58=-2\ntext20=3\ntext88=-1\n")
            << "Text27:1126,3736 Text29:1926,4021 Text85:1126,4093";
        // A value is read up to where its number ends: "12mm" counts as 12, so Text87 goes to 4549
        // + 684 = 5233. It takes its x from text66 and not from text89, the column key of the
        // boxes above it.
        QTest::newRow("main bills: text90 both, text91 张数 across")
            << QByteArray("[MyApp]\ntext89=1\ntext90=1\ntext91=2\ntext92=1.5\ntext66=12mm\ntext73=1\n")
            << "Text19:4606,2907 Text86:5663,2907 Text41:4606,3235.5 Text87:5233,3507";
        // The section is written in lower case here to show that its name is matched without
        // regard to case. The middle row has no key set and stays at 1500, while the outer rows
        // move for payer and payee alike.
        QTest::newRow("main parties: a column key each, shared row keys")
            << QByteArray("[myapp]\ntext62=1\ntext63=-1\ntext68=2\ntext70=1\n")
            << "Text3:5166,1264 Text25:9112,1264 Text22:5166,1500 Text2:9112,1500 Text30:5166,1907 Text23:9112,1907";
        // Each group has one row key, but not each box has a column key set: Text39 and Text34
        // keep their x while their neighbours move, Text40 to 2470 − 57 = 2413 and Text33 to 5970
        // + 114 = 6084.
        QTest::newRow("dates and capitals")
            << QByteArray("[MyApp]\ntext44=1\ntext50=1\ntext46=-1\ntext59=2\ntext67=-2\ntext61=1\ntext64=1\ntext71=1\n")
            << "Text38:1277,907 Text39:1945,907 Text40:2413,907 Text33:6084,686 Text34:7110,686 Text35:7977,686 "
               "Text28:5066,2457";
    }
    void slipPositions()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, spots);
        Slip s(ini);
        // The date and the amount must be real before comparePrint runs, since it leaves the date
        // boxes and the capitals as they are and tags the rest.
        s.fill({.boxes = {{"Text8", "1234.5"}}, .date = QDate(2026, 3, 5)});
        comparePrint(s, s.form->definition().printButtons.front(), SlipFields, spots, SlipDates,
                     test::BoxTags(boxesOf(SlipFields)));
        const PrintJob& job = s.lastJob();
        // value_or(0) turns a paper size that was never set into a plain failed comparison.
        QCOMPARE(job.paperWidth.value_or(0), 16400.0);
        QCOMPARE(job.paperHeight.value_or(0), 16400.0);
        QCOMPARE(job.orientation, 1);   // no orientation stored
        for (const PrintOp& op : job.texts())
            QCOMPARE(op.fontSize, op.text == s.text("Text28") ? 11.0 : 9.0);
    }

    // The print reads the millimetre boxes as they stand: an edit not saved prints at once,
    // also after an activation has locked the boxes, and the file is not touched.
    void slipUnsavedEditsPrint()
    {
        // The file says 1 mm while the box will say 2, so the printed x tells which of the two was
        // used.
        Slip s("[MyApp]\ntext74=1\n");
        s.fill({.boxes = {{"Text8", "5"}}, .date = QDate(2026, 3, 5)});
        // Command10 unlocks the millimetre boxes for editing; slipLayoutFile counts them after the
        // same click.
        s.click("Command10");
        s.type("Text74", "2");
        s.type("Text93", "10");
        // An activation locks the boxes again but must not put the stored values back into them.
        // The check that follows proves that the lock really happened before the print.
        s.form->activationReset();
        QVERIFY(!s.box("Text74")->isEnabled());
        s.option("Option6");
        s.click("Command9");
        // The first text printed is Text38, so its x shows the 2 mm offset as 114 twips.
        const std::vector<PrintOp> texts = s.lastJob().texts();
        QCOMPARE(texts.at(0).x, 1220.0 + 114);
        QCOMPARE(s.lastJob().orientation, 2);
        // 5.00 yuan: the receipt's 元 box (k = 8) at 869 + 8 × 200, the whole 2 mm and 8 × 10 × 6.
        const auto yuan = std::find_if(texts.begin(), texts.end(), [](const PrintOp& op) { return op.text == u"5" && op.y == 2250; });
        // The day box prints a "5" as well, which is why the search also asks for the receipt
        // row's y of 2250. The main digit row stands at 2500 and cannot match either.
        QVERIFY(yuan != texts.end());
        QCOMPARE(yuan->x, 869.0 + 1600 + 114 + 480);
        // Printing used the new value, yet the stored one is still the old one.
        QCOMPARE(readIniValue(s.file(), "MyApp", "text74"), QStringLiteral("1"));
    }

    // jzdgs2.ini keeps millimetres as typed; a missing key shows 0, an empty value empty.
    void slipLayoutFile()
    {
        // Three different cases in one file: a key with an empty value, a value with a unit behind
        // the number, and an orientation. The other keys are missing.
        Slip s("[MyApp]\r\ntext44=\r\ntext50=1.5mm\r\ntext105=2\r\n");
        QCOMPARE(s.text("Text44"), QString());
        QCOMPARE(s.text("Text50"), QStringLiteral("1.5mm"));
        QCOMPARE(s.text("Text45"), QStringLiteral("0"));
        QCOMPARE(s.form->findChild<QLabel*>("Label42")->text(), QStringLiteral("打印方向为纵向"));
        s.click("Command10");
        int enabled = 0;
        // The settings are on the second tab. Its 39 line edits, together with the orientation
        // that the option buttons hold, make up the 40 keys counted in the file below.
        for (QLineEdit* e : s.form->tabs()->widget(1)->findChildren<QLineEdit*>())
            enabled += e->isEnabled();
        QCOMPARE(enabled, 39);
        s.type("Text93", "-2.50");
        s.type("Text20", " 0.1 ");
        s.option("Option5");
        QCOMPARE(s.form->findChild<QLabel*>("Label42")->text(), QStringLiteral("打印方向为横向"));
        s.click("Command8");
        // Saving ends the editing and locks the boxes again.
        QVERIFY(!s.box("Text93")->isEnabled());
        QFile f(s.file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(f.readAll());
        // The text is stored as it was typed, so -2.50 keeps its last zero and 1.5mm its unit. The
        // empty value stays empty instead of becoming 0, while the key that was missing is now
        // written as 0.
        QVERIFY2(written.contains("text93=-2.50") && written.contains("text44=\r\n") && written.contains("text50=1.5mm")
                     && written.contains("text105=1") && written.contains("text45=0"),
                 qPrintable(written));
        QCOMPARE(written.split("\r\n", Qt::SkipEmptyParts).filter("=").size(), 40);
        // The first form is closed before another opens on the same layout file. The environment
        // belongs to the fixture and lives on, so the second form reads what the first one saved.
        s.form.reset();
        VoucherForm again(twoPartDepositSlip());
        QCOMPARE(again.text("Text93"), QStringLiteral("-2.50"));
    }

    // A line break or other control character in a millimetre box would add lines to the file:
    // 保存 refuses it, names the row, writes nothing and leaves the box to be mended.
    void slipControlCharactersRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("row");
        // Written as it stands, this value would end its own line and begin a section of its own
        // with a key in it. The test later checks that no such key can be read.
        QTest::newRow("line break") << "Text44" << "1\n[Other]\ntext1=5" << "签发日期年";
        // A lone carriage return has to count as a line break too, since the rest of the value
        // looks like a setting for text74.
        QTest::newRow("carriage return") << "Text93" << "3\rtext74=9" << "人民币小写间隔单位为0.1mm";
        QTest::newRow("tab, main half") << "Text62" << "1\t" << "付款人全称";
        QTest::newRow("escape") << "Text75" << QString("2") + QChar(0x1b) << "整体调整";
    }
    void slipControlCharactersRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, row);
        Slip s;
        // The boxes must be unlocked first. The value is then typed and saved, and the refusal is
        // expected from the save, not from the typing.
        s.click("Command10");
        s.type(box, value);
        s.click("Command8");
        QCOMPARE(s.env.messages.shown.size(), 1);
        QCOMPARE(s.env.messages.last().text,
                 QStringLiteral("“%1”一栏的值含有换行或其他控制字符，不能保存。设置没有保存，请改正后再按“保存”。").arg(row));
        QCOMPARE(s.env.messages.last().title, QStringLiteral("进帐单（二）"));
        // The fixture started without a layout file, so its absence shows that nothing was
        // written, not even the rows before the faulty one.
        QVERIFY(!QFile::exists(s.file()));
        // The focus goes to the faulty box, and editing stays unlocked, so the user can correct it
        // and save again without another click on Command10.
        QCOMPARE(s.focused(), box);
        QVERIFY(s.box(box)->isEnabled());
        s.type(box, "1");
        s.click("Command8");
        // On this voucher the key is the box name in lower case. That does not hold for
        // dhpztwo.ini, where Text74 is stored under text103.
        QCOMPARE(readIniValue(s.file(), "MyApp", box.toLower()), QStringLiteral("1"));
        QCOMPARE(readIniValue(s.file(), "Other", "text1"), QString());
        // A new file: forty keys, the orientation first and the digit spacing last.
        QFile f(s.file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Splitting on any run of line ends counts the lines whichever line end the file uses. The
        // section line makes the forty keys 41 entries.
        const QStringList keys = QString::fromUtf8(f.readAll()).split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
        QCOMPARE(keys.size(), 41);
        QCOMPARE(keys.first(), QStringLiteral("[MyApp]"));
        QVERIFY(keys.at(1).startsWith("text105=") && keys.last().startsWith("text93="));
    }

    // The receipt's names (and on jzdgs2 its banks) print at 9 points up to 12 characters and
    // at 7 beyond, each by its own length; the main part's names always at 9.
    void longNames_data()
    {
        QTest::addColumn<bool>("wire");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("size");
        // Twelve and thirteen characters lie on either side of the limit, so a limit that is off
        // by one fails in one of the two rows.
        for (const char* box : {"Text26", "Text21", "Text5", "Text4"}) {
            QTest::newRow(qPrintable(QStringLiteral("jzdgs2 %1 12").arg(box))) << false << box << 12 << 9.0;
            QTest::newRow(qPrintable(QStringLiteral("jzdgs2 %1 13").arg(box))) << false << box << 13 << 7.0;
        }
        QTest::newRow("jzdgs2 Text25 20, main part") << false << "Text25" << 20 << 9.0;
        QTest::newRow("jzdgs2 Text3 13, main part") << false << "Text3" << 13 << 9.0;
        // This voucher prints neither Text21 nor Text4, so just the two names are tried.
        for (const char* box : {"Text26", "Text5"}) {
            QTest::newRow(qPrintable(QStringLiteral("dhpz02 %1 12").arg(box))) << true << box << 12 << 9.0;
            QTest::newRow(qPrintable(QStringLiteral("dhpz02 %1 13").arg(box))) << true << box << 13 << 7.0;
        }
        QTest::newRow("dhpz02 Text25 20, main part") << true << "Text25" << 20 << 9.0;
    }
    void longNames()
    {
        QFETCH(bool, wire);
        QFETCH(QString, box);
        QFETCH(int, length);
        QFETCH(double, size);
        // Slip and Wire differ in their constructor and file name; after the set-up the test needs
        // nothing but what the common base offers.
        std::unique_ptr<test::FormFixture> f;
        if (wire) {
            auto w = std::make_unique<Wire>();
            w->fill({.boxes = {{"Text8", "5"}}, .date = QDate(2026, 3, 5)});
            f = std::move(w);
        } else {
            auto s = std::make_unique<Slip>();
            s->fill({.boxes = {{"Text8", "5"}}, .date = QDate(2026, 3, 5)});
            f = std::move(s);
        }
        // Characters outside the basic plane count one each.
        const QString name = QString(length - 1, QChar(0x4E2D)) + QString::fromUcs4(U"\U00020000");
        // The last character of the name takes two UTF-16 units, so the name of 12 characters has
        // a QString size of 13. A form that counted units would print it at 7 points and fail the
        // row that expects 9.
        f->form->setText(box, name);
        f->click("Command9");
        // The other fields are checked along with the long one, so a long name must not shrink its
        // neighbours. Empty texts are passed over, as their size does not show.
        for (const PrintOp& op : f->lastJob().texts())
            if (op.text == name)
                QCOMPARE(op.fontSize, size);
            else if (op.fontSize != 9.0 && !op.text.isEmpty())   // the capitals at 11, purposes at 10
                QVERIFY(op.text == f->text("Text28") || (wire && op.text == f->text("Text20")));
    }

    // Both digit rows follow the amount; a shorter amount leaves nothing of the longer one.
    void slipDigitRows()
    {
        Slip s;
        s.type("Text8", "123456.78");
        // 123456.78 has eight digits counted down to 分. They stand at the right end, ￥ takes the
        // box before them, and the first two of the eleven boxes stay empty.
        const QStringList longer = {"", "", "￥", "1", "2", "3", "4", "5", "6", "7", "8"};
        QCOMPARE(digitsOf(s, SlipMainRow), longer);
        QCOMPARE(digitsOf(s, SlipReceiptRow), longer);
        s.type("Text8", "12");
        // 12 yuan is written as 1200 down to 分, so four digits and the ￥ use five boxes, and the
        // six before them must be cleared of the longer amount.
        const QStringList shorter = {"", "", "", "", "", "", "￥", "1", "2", "0", "0"};
        QCOMPARE(digitsOf(s, SlipMainRow), shorter);
        QCOMPARE(digitsOf(s, SlipReceiptRow), shorter);
        QCOMPARE(s.text("Text28"), QStringLiteral("壹拾贰元整"));
        // The largest amount the row holds: eleven digits fill all eleven boxes and leave none for
        // the ￥.
        s.type("Text8", "999999999.99");
        QCOMPARE(digitsOf(s, SlipReceiptRow), QStringList(11, "9"));
        QCOMPARE(s.text("Text28"), QStringLiteral("玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"));
    }

    // The window: the party fill at load, the own-account pick fills its half alone and stays
    // chosen across an activation; the copies into the receipt; search and Enter chain.
    void slipWindow()
    {
        Slip s;
        // The first customer fills both halves at load, Text5 on the receipt and Text25 on the
        // main part, and the first own account does the same for the payer.
        QCOMPARE(s.text("Text5"), QStringLiteral("岑沃软件有限公司"));
        QCOMPARE(s.text("Text25"), QStringLiteral("岑沃软件有限公司"));
        QCOMPARE(s.text("Text26"), QStringLiteral("本公司甲"));
        QCOMPARE(s.text("Text30"), QStringLiteral("农业银行城东支行"));
        s.pick("DataGrid2", 1);
        // The activation refills the parties from the chosen rows. Text typed over the customer's
        // name is lost, while the own account stays on the picked row and does not fall back to
        // the first.
        s.type("Text5", "typed over");
        s.form->activationReset();
        QCOMPARE(s.text("Text5"), QStringLiteral("岑沃软件有限公司"));
        for (const char* own : {"Text26", "Text3"})
            QCOMPARE(s.text(own), QStringLiteral("本公司乙"));
        QCOMPARE(s.text("Text24"), QStringLiteral("1002"));
        QCOMPARE(s.text("Text21"), QStringLiteral("中国银行城南支行"));

        s.type("Text19", "转账支票");
        s.type("Text41", "A-1");
        s.type("Text86", "2");
        QCOMPARE(digitsOf(s, {"Text27", "Text85", "Text29"}), (QStringList{"转账支票", "A-1", "2"}));
        // The copy runs one way. A number typed into the receipt box does not change the main box,
        // and the next change of the main box overwrites it, even when that change clears it.
        s.type("Text85", "B-2");
        s.type("Text41", "");
        QCOMPARE(s.text("Text85"), QString());

        // The search goes by the initials of the customer's name: "bj" finds 北京测试科技有限公司, whose
        // account then fills Text2, and the focus moves on to the next box to type in.
        s.type("Text43", "bj");
        s.click("Command6");
        QCOMPARE(s.text("Text2"), QStringLiteral("6222002"));
        QCOMPARE(s.focused(), QStringLiteral("Text41"));
        // An empty search text brings the hint and puts the focus back in the search box, from
        // which Enter then leads to the button.
        s.type("Text43", "");
        s.click("Command6");
        QCOMPARE(s.env.messages.last().text, QStringLiteral("请输入公司名称的首字母，如岑沃软件输入cwrj"));
        QCOMPARE(s.focused(), QStringLiteral("Text43"));
        QTest::keyClick(s.box("Text43"), Qt::Key_Return);
        QCOMPARE(s.focused(), QStringLiteral("Command6"));
        // The focus has to start in Text8, so that its arrival in Text19 can be put down to the
        // Enter key.
        s.box("Text8")->setFocus();
        QTest::keyClick(s.box("Text8"), Qt::Key_Return);
        QCOMPARE(s.focused(), QStringLiteral("Text19"));
        QTest::keyClick(s.box("Text19"), Qt::Key_Return);
        QCOMPARE(s.focused(), QStringLiteral("Command9"));
        // The list window must be registered before the click, because Command2 opens it through
        // the registry. Its Label2 then names the voucher that asked for it.
        registerReferenceWindows();
        s.click("Command2");
        auto* pickList = WindowRegistry::instance().loaded("xzgsmc");
        QCOMPARE(pickList->findChild<QLabel*>("Label2")->text(), QStringLiteral("进账单2"));
    }

    // The history names the own account as payer and the customer as payee, as printed; the
    // purpose column holds the kind of instrument.
    void slipHistory()
    {
        Slip s;
        // Row 1 is picked in both lists, so a record filled from the default rows would show the
        // wrong names.
        s.pick("DataGrid1", 1);
        s.pick("DataGrid2", 1);
        s.fill({.boxes = {{"Text41", "00012345"}, {"Text8", "1200.5"}}, .date = QDate(2026, 3, 5)});
        s.type("Text19", "转账支票");
        // Printing the same voucher twice gives two records and no message.
        s.click("Command9");
        s.click("Command9");
        QCOMPARE(s.env.messages.shown.size(), 0);
        QCOMPARE(s.historyRows(), 2);
        // The first date is the day of printing in the test environment and the second the date on
        // the voucher. The amount is stored as typed, 1200.5, and not with two decimals.
        const QStringList expected = {"2026-12-16", "2026-03-05", "进帐单", "00012345", "1200.5", "转账支票",
                                      "本公司乙", "1002", "中国银行城南支行", "北京测试科技有限公司", "6222002",
                                      "建设银行海淀支行", "", ""};
        QCOMPARE(s.record(), expected);
    }

    // One slip through the real PDF printer, read back from the page.
    void slipPdf()
    {
        Slip s("[MyApp]\ntext74=1\ntext93=3\n");
        // The PDF printer must be made the current one before the print; otherwise the fixture's
        // recording printer would take the job and there would be no file to read back.
        Printers::instance().setCurrent(s.env.pdf->deviceName());
        s.fill({.boxes = {{"Text41", "00012345"}, {"Text8", "1234.56"}}, .date = QDate(2026, 3, 5)});
        s.type("Text19", "转账支票");
        s.click("Command9");
        const QString file = s.form->lastPrintedFile();
        QVERIFY(QFile::exists(file));
        const test::PdfPage page = test::readPdfWords(file);
        // 16400 twips divided by 20 are 820 points. Rounding absorbs small differences in the page
        // size that the file states.
        QCOMPARE(qRound(page.width), 820);    // 16400 twips
        QCOMPARE(qRound(page.height), 820);
        // The positions are the base ones; the whole-form offset is added in the loop below.
        // Copied texts are listed twice, once for each half.
        const struct {
            QString text;
            double x, y;
        } expected[] = {{"壹仟贰佰叁拾肆元伍角陆分", 5009, 2400}, {"2026", 1220, 850}, {"贰零贰陆", 5970, 800},
                        {"本公司甲", 1069, 1150},  {"本公司甲", 5109, 1150},  {"岑沃软件有限公司", 9169, 1150},
                        {"岑沃软件有限公司", 1069, 2650}, {"转账支票", 4549, 2850}, {"转账支票", 1069, 3850},
                        {"00012345", 4549, 3150}, {"00012345", 1069, 4150},
                        // The receipt's 分 box (k = 10) spread by 3 tenths of a millimetre a place.
                        {"6", 2869 + 180, 2250}};
        // text74=1 shifts the form by 57 twips to the right and leaves y alone, so the offset goes
        // on x only.
        for (const auto& e : expected)
            QVERIFY2(wordAt(page, e.text, e.x + 57, e.y), qPrintable(e.text));
        // With WEXO_SHOTS set, the printed page and pictures of both tabs are left in that folder
        // for viewing. They take no part in the checks, and the folder must exist already.
        if (!qEnvironmentVariableIsEmpty("WEXO_SHOTS")) {
            const QString dir = qEnvironmentVariable("WEXO_SHOTS");
            QFile::copy(file, dir + "/jzdgs2.pdf");
            s.form->grab().save(dir + "/jzdgs2.png");
            // The settings tab has to be brought to the front before the second picture, since
            // grab takes the form as it is shown.
            s.form->tabs()->setCurrentIndex(1);
            s.form->grab().save(dir + "/jzdgs2-settings.png");
        }
    }
    // dhpz02: every field through the recording printer, in twips from dhpztwo.ini; the print
    // without date leaves out the six date fields and nothing else.
    void wirePositions_data()
    {
        QTest::addColumn<bool>("withDate");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("spots");
        QTest::newRow("no layout file") << true << QByteArray() << QString();
        QTest::newRow("without date, no layout file") << false << QByteArray() << QString();
        // The values are twips and are added as they stand: 28.5 takes Text38 from 11970 to
        // 11998.5, with no factor of 57 as on jzdgs2.
        QTest::newRow("whole form 28.5 twips right, 28.5 down")
            << true << QByteArray("[MyApp]\ntext103=28.5\ntext104=28.5\n")
            << "Text38:11998.5,6298.5 Text26:11998.5,2023.5 Text9:10858.5,4588.5 Text114:9148.5,4018.5";
        // Text113 follows the payee column, 7695 + 570 = 8265, but Text114 beside it does not: it
        // moves by text118 alone, 9120 − 57 = 9063. The row key text37 is shared, so Text3 goes
        // down together with Text25.
        QTest::newRow("payee column, province row, city")
            << true << QByteArray("[MyApp]\ntext96=570\ntext117=57\ntext118=-57\ntext37=57\n")
            << "Text25:7980,2337 Text2:7980,2850 Text23:7980,3420 Text113:8265,4047 Text114:9063,4047 "
               "Text3:1995,2337";
        // The two keys are loaded and saved, yet no printed field uses them. Empty spots demand
        // that all fields stay at their base positions.
        QTest::newRow("bank rows of the receipt move nothing")
            << true << QByteArray("[MyApp]\ntext83=570\ntext88=570\n") << QString();
        // Each digit box moves by the same 100 twips, so the gaps stay at 285: 8365, 8650 and so
        // on. The small, distinct values show which key feeds which coordinate.
        QTest::newRow("digit row together, no spacing; password; purpose")
            << true << QByteArray("[MyApp]\ntext99=100\ntext100=-50\ntext111=1\ntext112=2\ntext101=3\ntext102=4\n")
            << "Text18:8365,4510 Text17:8650,4510 Text9:10930,4510 Text108:7411,5159 Text20:2853,5134";
        // The date keys are set to 99 so that a print which wrongly applied them to another field
        // would show it. Text29 has its own column key, 11970 + 3, and does not follow text80.
        QTest::newRow("without date: receipt keys, dates keys idle")
            << false << QByteArray("[MyApp]\ntext76=99\ntext92=99\ntext80=-57\ntext81=1\ntext86=2\ntext84=3\ntext85=4\n")
            << "Text26:11913,1996 Text24:11913,2850 Text5:11913,3707 Text6:11913,4560 Text29:11973,5419";
    }
    void wirePositions()
    {
        QFETCH(bool, withDate);
        QFETCH(QByteArray, ini);
        QFETCH(QString, spots);
        Wire w(ini);
        w.fill({.boxes = {{"Text8", "1234.56"}}, .date = QDate(2026, 3, 5)});
        // Cuts the first six entries, which are the date fields. This holds as long as they stand
        // first in WireFields and the entries are separated by single spaces.
        const QString fields = withDate ? WireFields : WireFields.section(' ', 6);
        const test::BoxTags tags(boxesOf(fields));
        // The first print button prints with the date, the second without it.
        comparePrint(w, w.form->definition().printButtons.at(withDate ? 0 : 1), fields, spots, WireDates, tags);
        const PrintJob& job = w.lastJob();
        QCOMPARE(job.paperWidth.value_or(0), 19200.0);
        QCOMPARE(job.paperHeight.value_or(0), 19200.0);
        QCOMPARE(job.orientation, 1);
        // The capitals carry no tag, so they are looked up by their text and the others by box
        // name. Whatever is not listed, the dates included, is expected at 9 points.
        const QHash<QString, double> sizes = {{"Text27", 10}, {w.text("Text28"), 11}, {"Text20", 10}, {"Text108", 10}};
        for (const PrintOp& op : job.texts())
            QCOMPARE(op.fontSize, sizes.value(tags.boxOf(op.text), 9));
    }

    // The offsets print from the values last loaded or saved: a millimetre box typed over
    // moves nothing until 保存, which stores millimetres × 57.
    void wireUnsavedEditsDoNotPrint()
    {
        // 57 twips in the file must appear as 1 in the millimetre box.
        Wire w("[MyApp]\ntext103=57\ntext105=2\n");
        QCOMPARE(w.text("Text74"), QStringLiteral("1"));
        QCOMPARE(w.form->findChild<QLabel*>("Label42")->text(), QStringLiteral("打印方向为纵向"));
        w.fill({.boxes = {{"Text8", "5"}}, .date = QDate(2026, 3, 5)});
        w.click("Command10");
        w.type("Text74", "1.5");
        // Printed before the save, so the offset is still the loaded 57 and not the 85.5 that the
        // box now stands for. jzdgs2 behaves the other way round.
        w.click("Command9");
        QCOMPARE(w.lastJob().texts().at(0).x, 11970.0 + 57);
        QCOMPARE(w.lastJob().orientation, 2);
        // Saving makes the new value the one that prints, 1.5 × 57 = 85.5. It also writes the keys
        // the file did not have, such as text106 with 0.
        w.click("Command8");
        w.click("Command9");
        QCOMPARE(w.lastJob().texts().at(0).x, 11970.0 + 85.5);
        QCOMPARE(readIniValue(w.file(), "MyApp", "text103"), QStringLiteral("85.5"));
        QCOMPARE(readIniValue(w.file(), "MyApp", "text106"), QStringLiteral("0"));
    }

    // dhpztwo.ini holds twips: the boxes show ÷ 57, 保存 writes × 57 in its own key order, the
    // receipt's bank rows kept like every other offset.
    void wireLayoutFile()
    {
        Wire w("[MyApp]\r\ntext103=100\r\ntext83=-285\r\ntext88=28.5\r\n");
        // 100 / 57 is shown with fifteen significant digits. That is precise enough for an
        // untouched box to be written back as exactly 100, which the stored values below confirm.
        QCOMPARE(w.text("Text74"), QStringLiteral("1.75438596491228"));
        QCOMPARE(w.text("Text53"), QStringLiteral("-5"));
        QCOMPARE(w.text("Text57"), QStringLiteral("0.5"));
        QCOMPARE(w.text("Text61"), QStringLiteral("0"));
        w.click("Command10");
        // A number followed by a unit counts as the number, 12 × 57 = 684, and a text without a
        // number is stored as 0. jzdgs2 instead keeps what was typed.
        w.type("Text116", "12mm");
        w.type("Text109", "abc");
        w.type("Text47", "-3");
        w.click("Command8");
        const QHash<QString, QString> stored = {{"text103", "100"}, {"text83", "-285"}, {"text88", "28.5"},
                                                {"text118", "684"},  {"text111", "0"},   {"text80", "-171"},
                                                {"text106", "0"},    {"text32", "0"}};
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            QCOMPARE(readIniValue(w.file(), "MyApp", it.key()), it.value());
        const QStringList lines =
            QString::fromUtf8(readAll(w.file())).split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
        // The section line and 38 keys: saving completes a file that held just three of them.
        QCOMPARE(lines.size(), 39);
        // A second environment without a layout file shows the order in which a new file is
        // written; in the first one the keys already there could keep their places. The inner
        // block closes the form before the file is read.
        test::TestEnv fresh;
        {
            VoucherForm form(secondWireTransferForm());
            form.saveSettings();
        }
        const QStringList keys =
            QString::fromUtf8(readAll(fresh.file("dhpztwo.ini"))).split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
        QCOMPARE(keys.size(), 39);
        QCOMPARE(keys.mid(1, 4), (QStringList{"text105=1", "text106=0", "text32=0", "text76=0"}));
        QCOMPARE(keys.last(), QStringLiteral("text118=0"));
    }

    // The main part's payer boxes hold the own account only while "打印付款人" is on; every
    // own-account pick, the second pick included, refreshes the receipt's payer and the copies
    // at once; the history names the own account chosen when the voucher printed.
    void wirePayer_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("secondPick");
        QTest::addColumn<bool>("printed");   // the main part shows the payer
        // Without a file the option is off, the same as with a stored 0.
        QTest::newRow("off, row pick") << QByteArray() << false << false;
        QTest::newRow("off, second pick") << QByteArray("[MyApp]\ntext106=0\n") << true << false;
        QTest::newRow("on, row pick") << QByteArray("[MyApp]\ntext106=1\n") << false << true;
        QTest::newRow("on, second pick") << QByteArray("[MyApp]\ntext106=1\n") << true << true;
    }
    void wirePayer()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, secondPick);
        QFETCH(bool, printed);
        Wire w(ini);
        QCOMPARE(w.text("Text3"), printed ? QStringLiteral("本公司甲") : QString());
        auto* grid = w.form->findChild<QTableView*>("DataGrid2");
        // A double click picks the row with its first click, then makes the second pick.
        w.pick("DataGrid2", 1);
        // The name is typed over and the signal sent for the row that is already chosen. As the
        // row does not change, just the handling of the second pick can bring the name back.
        if (secondPick) {
            w.type("Text26", "typed over");
            emit grid->doubleClicked(grid->model()->index(1, 0));
        }
        const QStringList own = {"本公司乙", "1002", "中国银行城南支行"};
        const QStringList none = {"", "", ""};
        // The receipt's payer and the copies show the own account whether or not the option is on;
        // the main part's boxes alone depend on it.
        QCOMPARE(digitsOf(w, {"Text26", "Text24", "Text21"}), own);
        QCOMPARE(digitsOf(w, {"Text1", "Text31", "Text107"}), own);
        QCOMPARE(digitsOf(w, {"Text3", "Text22", "Text30"}), (printed ? own : none));
        // Enter in the grid is a second pick too: it brings the payer boxes back to the row.
        w.type("Text26", "typed over");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(w.text("Text26"), QStringLiteral("本公司乙"));
        // An activation must neither fill the main part's payer while the option is off nor empty
        // it while it is on.
        w.form->activationReset();
        QCOMPARE(digitsOf(w, {"Text3", "Text22", "Text30"}), (printed ? own : none));

        // The option buttons act at once, either way round.
        w.option(printed ? "Option2" : "Option1");
        // The option has now been switched to the opposite of `printed`, and the boxes follow
        // without a save. The rest of the test goes by the new state, which is why the last check
        // compares with !printed.
        QCOMPARE(digitsOf(w, {"Text3", "Text22", "Text30"}), (printed ? none : own));
        w.fill({.boxes = {{"Text8", "5"}}, .date = QDate(2026, 3, 5)});
        w.click("Command9");
        // The record must name the own account even when the main part was printed without a
        // payer.
        QSqlQuery q(w.env.db());
        QVERIFY(q.exec("SELECT fkrmc, fkrzhh, fkrkhh FROM dyb"));
        QVERIFY(q.next());
        QCOMPARE((QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}), own);
        const std::vector<PrintOp> texts = w.lastJob().texts();
        // The name is also printed on the receipt at x = 11970, so the x of 1995 is needed to find
        // the one on the main part.
        const bool payerPrinted = std::any_of(texts.begin(), texts.end(), [](const PrintOp& op) {
            return op.text == u"本公司乙" && op.x == 1995.0;
        });
        QCOMPARE(payerPrinted, !printed);
    }

    // Both prints record under one voucher type; the print without date records the day of
    // printing. The payment password prints and is stored nowhere.
    void wireHistory()
    {
        Wire w;
        w.pick("DataGrid1", 1);
        w.fill({.boxes = {{"Text41", "HD-0001"}, {"Text8", "1234.56"}, {"Text19", "差旅费"}}, .date = QDate(2026, 3, 5)});
        w.type("Text108", "PW-778899");
        // Command9 prints with the date and Command11 without it, giving the jobs 0 and 1 and the
        // history rows in the same order.
        w.click("Command9");
        w.click("Command11");
        QCOMPARE(w.env.messages.shown.size(), 0);
        const auto printedPassword = [&](const PrintJob& job) {
            const std::vector<PrintOp> texts = job.texts();
            return std::any_of(texts.begin(), texts.end(), [](const PrintOp& op) { return op.text == u"PW-778899"; });
        };
        // The password must really be on both pages; otherwise the checks that it is stored
        // nowhere would prove nothing.
        QVERIFY(printedPassword(w.env.printer->jobs.at(0)) && printedPassword(w.env.printer->jobs.at(1)));
        for (const int row : {0, 1}) {
            const QString date = row == 0 ? QStringLiteral("2026-03-05") : QStringLiteral("2026-12-16");
            QCOMPARE(w.record(row), (QStringList{"2026-12-16", date, "电汇凭证二", "HD-0001", "1234.56", "差旅费",
                                                 "本公司甲", "1001", "农业银行城东支行", "北京测试科技有限公司",
                                                 "6222002", "建设银行海淀支行", "", ""}));
        }
        // The settings are saved so that there is a layout file to search. Its existence is
        // checked first, because readAll would give an empty text for a missing one.
        w.click("Command8");
        QVERIFY(QFile::exists(w.file()) && !readAll(w.file()).contains("778899"));
        // Joining the twelve columns lets one LIKE search the whole record for the password's
        // digits.
        QCOMPARE(w.env.scalar("SELECT COUNT(*) FROM dyb WHERE (dyrq || fkrq || pzlx || pzhm || fkje || fkyt || fkrmc || "
                              "fkrzhh || fkrkhh || skrmc || skrzhh || skrkhh) LIKE '%778899%'").toInt(), 0);
    }

    // The amount in capitals, ten digit boxes and the receipt's currency text follow the amount;
    // a shorter amount leaves nothing of a longer one.
    void wireAmount()
    {
        Wire w;
        w.type("Text8", "1234.56");
        // Six digits and the ￥ leave three of the ten boxes empty; for 5 yuan, written 500, it is
        // six.
        QCOMPARE(digitsOf(w, WireRow), (QStringList{"", "", "", "￥", "1", "2", "3", "4", "5", "6"}));
        QCOMPARE(w.text("Text28"), QStringLiteral("壹仟贰佰叁拾肆元伍角陆分"));
        // The receipt text uses the half-width ¥ with a thousands separator, while the digit row
        // uses the full-width ￥. They are different characters, so one does not match the other.
        QCOMPARE(w.text("Text29"), QStringLiteral("¥1,234.56"));
        w.type("Text8", "5");
        QCOMPARE(digitsOf(w, WireRow), (QStringList{"", "", "", "", "", "", "￥", "5", "0", "0"}));
        QCOMPARE(w.text("Text28"), QStringLiteral("伍元整"));
        w.type("Text19", "货款");
        QCOMPARE(digitsOf(w, {"Text20", "Text27"}), (QStringList{"货款", "货款"}));
    }

    // One voucher through the real PDF printer, read back from the page.
    void wirePdf()
    {
        // The offset of 57 twips is what the loop below adds to x, and text106=1 is needed for the
        // payer's name to be found on the main part.
        Wire w("[MyApp]\ntext103=57\ntext106=1\n");
        Printers::instance().setCurrent(w.env.pdf->deviceName());
        w.pick("DataGrid1", 1);
        w.fill({.boxes = {{"Text8", "1234.56"}, {"Text19", "差旅费"}}, .date = QDate(2026, 3, 5)});
        w.click("Command9");
        const QString file = w.form->lastPrintedFile();
        QVERIFY(QFile::exists(file));
        const test::PdfPage page = test::readPdfWords(file);
        QCOMPARE(qRound(page.width), 960);   // 19200 twips
        QCOMPARE(qRound(page.height), 960);
        // The names expected twice stand once on each part. The last digit, 6, is looked for at
        // 10830, the right end of the digit row.
        const struct {
            QString text;
            double x, y;
        } expected[] = {{"壹仟贰佰叁拾肆元伍角陆分", 2850, 4560}, {"2026", 11970, 6270}, {"贰零贰陆", 9120, 1425},
                        {"本公司甲", 11970, 1995}, {"本公司甲", 1995, 2280}, {"北京测试科技有限公司", 11970, 3705},
                        {"北京测试科技有限公司", 7410, 2280}, {"差旅费", 11970, 6555}, {"差旅费", 2850, 5130},
                        {"北京", 7695, 3990}, {"海淀", 9120, 3990}, {"1001", 11970, 2850}, {"6", 10830, 4560}};
        for (const auto& e : expected)
            QVERIFY2(wordAt(page, e.text, e.x + 57, e.y), qPrintable(e.text));
        if (!qEnvironmentVariableIsEmpty("WEXO_SHOTS")) {
            const QString dir = qEnvironmentVariable("WEXO_SHOTS");
            QFile::copy(file, dir + "/dhpz02.pdf");
            w.form->grab().save(dir + "/dhpz02.png");
            w.form->tabs()->setCurrentIndex(1);
            w.form->grab().save(dir + "/dhpz02-settings.png");
        }
    }
};

// The class is declared in a source file and not in a header, so the generated moc code has to be
// included after it.
WEXO_TEST_MAIN(TestTwoPartForms)
#include "test_two_part_forms.moc"

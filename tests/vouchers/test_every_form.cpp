// The registered voucher forms as rows of tables, each row with its form's own values written
// out (never taken from the definition under test):
//   fieldOnThePage    every form: one field's page position at zero offsets and at a non-zero one
//   printPositions    every field in print order at its base position, and the keys that move them
//   checks            every form as it opens, and the checks in order
//   printRefusals     offsets that cannot print, refused before the record
//   historyRecord     the record after a print, parties picked
//   historyColumns    which box lands in which history column, every other form
//   hideAndClose      what 退出 and the close box keep
//   firstSave         the keys the first 保存 writes, in their order
//   layoutKeys        the key table: key, millimetre box, settings row and column
// What only one family of forms does is tested in that family's file.
#include "platform/ini_file.h"
#include "platform/window_registry.h"
#include "support/form_fixture.h"
#include "support/test_env.h"
#include "voucher/voucher_form.h"
#include "vouchers/vouchers.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

using namespace wexo;

namespace {

// Walks the registered entries and builds the definition of the first one whose window name
// matches, so a row can name any form the program registers. A misspelt name ends the whole test
// run through qFatal, which does not return; that is why no return follows the loop.
FormDefinition definitionOf(const QString& name)
{
    for (const VoucherFormEntry& e : voucherForms())
        if (name == QLatin1String(e.windowName))
            return e.definition();
    qFatal("no form %s", qPrintable(name));
}

// A program folder with two customers and two own accounts, and one open form.
struct Form : test::FormFixture {
    // An empty ini stands for a program folder without a layout file for this form, so each offset
    // starts at zero. The two customers and two own accounts are needed by the tests that pick the
    // second row of either grid.
    explicit Form(const QString& name, const QByteArray& ini = QByteArray())
        : FormFixture(definitionOf(name), ini,
                      test::TwoCustomers, test::TwoOwnAccounts)
    {
    }
    // Takes the first entry of the definition's print buttons, so the definition must have at
    // least one. Tests that need another button, such as Command11 or Command14, name it in their
    // row instead.
    QString printButton() const { return form->definition().printButtons.front().button; }
};

// "Text8=1.234|Text5=" as the boxes of a fill, each with its text (empty after the '='), on
// top of what a print needs, the date 2026-03-05; "!Text8=5|..." gives the date and these
// boxes only; "date=2024/2/30|..." types that date on a form whose date is typed.
test::Fill fillOf(QString boxes, bool confirmDate = true)
{
    // The date is set here on every path, also for a leading '!', so what decides whether a form
    // counts as dated is confirmDate and not a missing date. With confirmDate false the rows reach
    // the message 请确认日期.
    test::Fill f{.date = QDate(2026, 3, 5), .confirmDate = confirmDate};
    // The mark has to come off before the split, or it would become part of the first box's name:
    // "!Text40=1" must give the box Text40 with the text 1.
    if (boxes.startsWith(u'!')) {
        f.checkedBoxes = false;
        boxes.remove(0, 1);
    }
    // Empty parts are skipped, so an empty string adds no box at all. An item with nothing after
    // its '=' is different: "Text5=" adds Text5 with an empty text, which is how a row empties a
    // box that the standard fill has filled.
    for (const QString& item : boxes.split('|', Qt::SkipEmptyParts)) {
        // The date is cut at its slashes without being checked: "2024/2/30" becomes the three
        // texts 2024, 2 and 30. It must stay text, because a QDate could not carry 30 February to
        // the form that has to refuse it.
        if (item.startsWith(u"date="))
            f.typedDate = item.section('=', 1).split('/');
        else
            f.boxes.emplace_back(item.section('=', 0, 0), item.section('=', 1));
    }
    return f;
}

// ---- the deposit slips' fields ----
const QString Digits1 = "Text29:6508,2450 Text18:6800,2450 Text17:7092,2450 Text16:7384,2450 Text15:7676,2450 "
                        "Text14:7968,2450 Text13:8260,2450 Text12:8552,2450 Text11:8844,2450 Text10:9136,2450 "
                        "Text9:9428,2450 ";
// The digit X positions are the same on the one-column slips, and only the row differs:
// "Text29:6508,2450" becomes "Text29:6508,2916". The comma in the search text ties the match to
// the Y value. The trailing space of Digits1 survives and separates the last digit from the field
// appended after it.
const QString Digits4 = QString(Digits1).replace(",2450", ",2916");

// The print order and base positions of every field, as the banks' slips want them.
const QString FirstSlipFields = "Text33:4166,525 Text34:5241,525 Text35:5925,525 Text3:1675,816 Text22:1675,1166 "
                                "Text30:1675,1516 Text28:1575,2316 Text25:6066,816 Text2:6066,1166 Text23:6066,1516 "
                                + Digits1 + "Text21:1575,2850 Text24:2575,2850 Text26:1575,3250 Text20:2575,3250";
// Same places as on the first slip, with the parties exchanged: Text25, Text2 and Text23 take the
// left column at 1675, and Text3, Text22 and Text30 the right one at 6066. The boxes of the left
// column come first in the print order too, which printPositions checks index by index.
const QString ThirdSlipFields = "Text33:4166,525 Text34:5241,525 Text35:5925,525 Text25:1675,816 Text2:1675,1166 "
                                "Text23:1675,1516 Text28:1575,2316 Text3:6066,816 Text22:6066,1166 Text30:6066,1516 "
                                + Digits1 + "Text21:1575,2850 Text24:2575,2850 Text26:1575,3250 Text20:2575,3250";
// One column instead of two: the party rows run down from 816 in steps of 350 to 2566. The last of
// them holds three fields side by side, Text82, Text83 and the second party's bank in Text30. The
// amount therefore moves down to 2916, where the capitals share the row with the digits.
const QString FourthSlipFields = "Text33:4166,525 Text34:5241,525 Text35:5925,525 Text25:1675,816 Text2:1675,1166 "
                                 "Text23:1675,1516 Text3:1675,1866 Text22:1675,2216 Text82:1675,2566 "
                                 "Text83:2675,2566 Text30:3675,2566 Text28:1675,2916 "
                                 + Digits4 + "Text26:1675,3266 Text20:3675,3266 Text21:5675,3266 Text24:1675,3616";
// The fourth slip's places with the two parties exchanged, so here Text23 is the bank that shares
// the row at 2566 with Text82 and Text83.
const QString FifthSlipFields = "Text33:4166,525 Text34:5241,525 Text35:5925,525 Text3:1675,816 Text22:1675,1166 "
                                "Text30:1675,1516 Text25:1675,1866 Text2:1675,2216 Text82:1675,2566 "
                                "Text83:2675,2566 Text23:3675,2566 Text28:1675,2916 "
                                + Digits4 + "Text26:1675,3266 Text20:3675,3266 Text21:5675,3266 Text24:1675,3616";

// ---- the loan vouchers' fields ----
const QString DateRow = "Text33:4560,1425 Text34:5130,1425 Text35:5700,1425 Text24:8550,1425 ";
// Rows stand 570 twips apart, at 1710, 2280 and 2850. Each of these pieces ends in a space because
// they are joined with a plain +; without it the last position and the next box name would run
// together.
const QString LenderLeft = "Text25:1425,1710 Text2:1425,2280 Text23:1425,2850 "
                           "Text3:7410,1710 Text22:7410,2280 Text30:7410,2850 ";
// The same six places as LenderLeft with the box groups exchanged. The order of the entries
// matters as well as the places, since the left column is expected to print first.
const QString BorrowerLeft = "Text3:1425,1710 Text22:1425,2280 Text30:1425,2850 "
                             "Text25:7410,1710 Text2:7410,2280 Text23:7410,2850 ";
// The eleven digit boxes stand 285 twips apart, from Text29 at 7980 to Text9 at 7980 + 10 * 285 =
// 10830. That order is also the one in which the digit spacing key adds up, once for Text18 and
// ten times for Text9.
const QString LoanAmount = "Text28:2850,3420 Text29:7980,3990 Text18:8265,3990 Text17:8550,3990 Text16:8835,3990 "
                       "Text15:9120,3990 Text14:9405,3990 Text13:9690,3990 Text12:9975,3990 Text11:10260,3990 "
                       "Text10:10545,3990 Text9:10830,3990 ";

// Every field of each voucher in print order at its base position, as the banks' stock wants it.
const QString LoanFields = DateRow + LenderLeft + LoanAmount
                           + "Text21:1425,4560 Text4:5700,4560 Text5:6270,4560 Text6:6840,4560 Text19:7410,4560 "
                             "Text82:7980,4560 Text83:8550,4560 Text20:1425,5130 Text26:9690,5130";
// Ends with five fields on the row at 4560, where the loan voucher has seven, and has nothing at
// 5130. The box names are reused with other places: Text21 stands at 5700 here and at 1425 on the
// loan voucher.
const QString RepaymentFields = DateRow + BorrowerLeft + LoanAmount
                                + "Text4:2850,4560 Text5:3990,4560 Text6:4845,4560 Text21:5700,4560 Text26:8550,4560";
// The same five closing boxes as the repayment voucher, in the same order, but on the row at 5130
// and at other X positions.
const QString InterestFields = DateRow + BorrowerLeft + LoanAmount
                               + "Text4:1140,5130 Text5:2280,5130 Text6:4560,5130 Text21:5130,5130 Text26:6270,5130";

// Every field in print order at its base position, where the tests have written it out.
QString fieldsOf(const QString& name)
{
    // The table is built at the first call, when the strings above already have their values.
    // Those strings themselves depend on their order in the file: Digits1 must come before
    // Digits4, and both before the slips joined from them.
    static const QHash<QString, QString> fields = {
        {"jzddy", FirstSlipFields}, {"jzdgs3", ThirdSlipFields}, {"jzdgs4", FourthSlipFields},
        {"jzdgs5", FifthSlipFields}, {"jkpz", LoanFields}, {"hkpz", RepaymentFields}, {"lxpz", InterestFields}};
    // A name without an entry yields an empty string, not a failure here. A form added to
    // printPositions_data therefore needs its field list in this table first.
    return fields.value(name);
}

} // namespace

// Qt Test runs each slot once for every row of the _data slot of the same name. Each run builds
// its own form and test environment, so rows do not lean on one another and can be run alone by
// their tag. What they do share is the process-wide window registry, which hideAndClose has to
// leave tidy by closing its windows.
class TestEveryForm : public QObject {
    Q_OBJECT
private slots:
    // Every form: one field's page position in twips at zero offsets (no layout file) and with
    // the whole-form offset of its layout file (or, for jhdhpz, of the print settings), each
    // found by the text it prints.
    void fieldOnThePage_data()
    {
        // The values streamed into a row are matched to these columns by position and type, so a
        // column added here has to be added at the same place in each row below and fetched in the
        // test.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("box");     // set to its own name; empty: the text below prints by itself
        QTest::addColumn<QString>("text");    // what the field prints
        QTest::addColumn<QPointF>("atZero");
        // Where a row sets many keys, their values differ so that the result tells which ones
        // acted. The xjjkdgs2 row gives twelve keys the values 1 to 12 and expects (5701, 2852)
        // from (5700, 2850): text1=1 moved X and text27=2 moved Y, and the other ten left this
        // field alone.
        QTest::addColumn<QByteArray>("ini");
        // Run on the test's database after the form has opened. In the jhdhpz row djpzup = 570
        // moves X, from 4473 to 5043, and djpzleft = -285 moves Y, from 875 to 590.
        QTest::addColumn<QString>("sql");     // print settings in the database instead of the file
        // Layout values are twips for most forms and add directly. The jzdgs2 row differs: its
        // keys count in millimetres of 57 twips, so text74=1 turns 1220 into 1277 and text75=0.5
        // turns 850 into 878.5.
        QTest::addColumn<QPointF>("moved");
        // A tie on purpose. X keeps the half, so 4166 becomes 4194.5, while Y goes to the even
        // neighbour, so 525 becomes 553 and neither 553.5 nor 554.
        const QByteArray half = "[MyApp]\ntext1=28.5\ntext31=28.5\n";   // Y rounds to 28
        // The same offset under the keys text76 and text77. Whether Y is rounded depends on the
        // form: whhkpz expects 525 + 28 = 553, while dhpz03 and czzfpz keep the half and expect
        // 553.5.
        const QByteArray halfOwn = "[MyApp]\ntext76=28.5\ntext77=28.5\n";
        // Returns the address of the new row because newRow gives a reference, and a plain auto
        // return would try to copy the row object, which cannot be copied. Callers write *row(...)
        // and go on streaming. The form name is already streamed in, so the next value belongs to
        // the box column.
        auto row = [](const char* form, const char* what) {
            return &(QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(form, QString::fromUtf8(what)))) << form);
        };
        *row("zpdy", "capital year") << "" << "贰零贰陆" << QPointF(5596, 916) << QByteArray("[MyApp]\ntext1=28.5\n") << ""
                                     << QPointF(5624.5, 916);
        *row("zpdy2", "capital year") << "" << "贰零贰陆" << QPointF(5596, 916) << QByteArray("[MyApp]\ntext1=28.5\n") << ""
                                      << QPointF(5624.5, 916);
        for (const char* slip : {"jzddy", "jzdgs3", "jzdgs4", "jzdgs5"})
            *row(slip, "year") << "" << "2026" << QPointF(4166, 525) << half << "" << QPointF(4194.5, 553);
        *row("sksj", "title") << "" << "收   款   收   据" << QPointF(3876, 741) << half << "" << QPointF(3904.5, 769);
        *row("jkddy", "title, main part 10 mm right") << "" << "交  款  通  知  单" << QPointF(4719, 1000)
                                                      << QByteArray("[MyApp]\ntext1=570\n") << "" << QPointF(5289, 1000);
        *row("xjjkd", "year, date row 1 mm up") << "" << "2026" << QPointF(4275, 1083) << QByteArray("[MyApp]\ntext27=-57\n")
                                               << "" << QPointF(4275, 1026);
        *row("xjjkdgs2", "Text33") << "Text33" << "Text33" << QPointF(5700, 2850)
                                   << QByteArray("[MyApp]\ntext1=1\ntext27=2\ntext45=3\ntext48=4\ntext50=5\ntext38=6\n"
                                                 "text32=7\ntext39=8\ntext54=9\ntext55=10\ntext44=11\ntext47=12\n")
                                   << "" << QPointF(5701, 2852);
        // lxpz has the same year position but gets a row of its own below with negative offsets:
        // -28.5 rounds to -28, so Y ends at 1425 - 28 = 1397 while X ends at 4531.5.
        for (const char* loan : {"jkpz", "hkpz"})
            *row(loan, "year") << "" << "2026" << QPointF(4560, 1425) << half << "" << QPointF(4588.5, 1453);
        *row("lxpz", "year, 0.5 mm left and up") << "" << "2026" << QPointF(4560, 1425)
                                                 << QByteArray("[MyApp]\ntext1=-28.5\ntext31=-28.5\n") << ""
                                                 << QPointF(4531.5, 1397);
        *row("jzdgs2", "receipt year") << "" << "2026" << QPointF(1220, 850) << QByteArray("[MyApp]\ntext74=1\ntext75=0.5\n")
                                       << "" << QPointF(1277, 878.5);
        *row("dhpz02", "receipt year") << "" << "2026" << QPointF(11970, 6270)
                                       << QByteArray("[MyApp]\ntext103=28.5\ntext104=28.5\n") << ""
                                       << QPointF(11998.5, 6298.5);
        *row("tydhpz", "year, its own section") << "" << "2026" << QPointF(4166, 525)
                                                << QByteArray("[tydhpz]\ntext77=-28.5\n") << "" << QPointF(4166, 497);
        *row("tyywsqs", "year, Y 85.5 rounds to 86") << "" << "2026" << QPointF(4166, 525)
                                                     << QByteArray("[Myapp]\ntext76=28.5\ntext77=85.5\n") << ""
                                                     << QPointF(4194.5, 611);
        *row("dhpz03", "year, neither rounded") << "" << "2026" << QPointF(4166, 525) << halfOwn << ""
                                                << QPointF(4194.5, 553.5);
        *row("djwexo", "year") << "" << "2026" << QPointF(1220, 850) << QByteArray("[MyApp]\ntext103=28.5\ntext104=-171\n")
                               << "" << QPointF(1248.5, 679);
        *row("djpz02", "year") << "" << "2026" << QPointF(14250, 1140) << QByteArray("[MyApp]\ntext103=57\ntext104=-171\n")
                               << "" << QPointF(14307, 969);
        *row("whhkpz", "year") << "" << "2026" << QPointF(4166, 525) << halfOwn << "" << QPointF(4194.5, 553);
        *row("tspz", "year") << "" << "2026" << QPointF(4275, 1140) << halfOwn << "" << QPointF(4303.5, 1168);
        *row("czzfpz", "year, neither rounded") << "" << "2026" << QPointF(4166, 525) << halfOwn << ""
                                                << QPointF(4194.5, 553.5);
        *row("nhjsywsqs", "year") << "" << "2026" << QPointF(2136, 640) << half << "" << QPointF(2164.5, 668);
        *row("jhdhpz", "year, 10 mm right and 5 mm up") << "" << "2026" << QPointF(4473, 875) << QByteArray()
                                                        << "UPDATE dytj SET djpzup = '570', djpzleft = '-285'"
                                                        << QPointF(5043, 590);
    }
    void fieldOnThePage()
    {
        QFETCH(QString, form);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QPointF, atZero);
        QFETCH(QByteArray, ini);
        QFETCH(QString, sql);
        QFETCH(QPointF, moved);
        // Two separate forms, first without and then with the offset, because the layout file has
        // to be in the folder when the form is built. Checking the zero case first shows that the
        // moved position comes from the offset and not from a wrong base.
        for (const bool offset : {false, true}) {
            Form f(form, offset ? ini : QByteArray());
            // The settings change while the form is already open, so the row passes only if the
            // form takes these offsets from the database after opening and not from a value read
            // when it was built.
            if (offset && !sql.isEmpty())
                f.env.exec(sql);
            // The fill satisfies the checks before printing, and the box under test is overwritten
            // after it; the other way round the fill could replace the marker text.
            test::fillForPrint(*f.form);
            if (!box.isEmpty())
                f.form->setText(box, box);
            f.click(f.printButton());
            // Looking at the messages first means a refused print fails with the refusal's own
            // text. The job count then makes sure there is a job before lastJob is read.
            QCOMPARE(f.env.messages.texts(), QStringList());
            QCOMPARE(f.env.printer->jobs.size(), std::size_t(1));
            // Kept in a variable because the iterator found next points into it; searching a
            // temporary list would leave that iterator dangling. The search takes the first
            // printed text that equals the expected one, so a row's text must not be printed
            // earlier by another field.
            const std::vector<PrintOp> texts = f.lastJob().texts();
            const auto op = std::find_if(texts.begin(), texts.end(), [&](const PrintOp& o) { return o.text == text; });
            QVERIFY2(op != texts.end(), qPrintable(text));
            const QPointF expected = offset ? moved : atZero;
            // qFuzzyCompare is relative and does not work against zero, so a row must not expect a
            // coordinate of 0. The tolerance only absorbs floating-point noise: a half twip lost
            // to rounding, 553 instead of 553.5, still fails.
            QVERIFY2(qFuzzyCompare(op->x, expected.x()) && qFuzzyCompare(op->y, expected.y()),
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(text).arg(op->x).arg(op->y)));
        }
    }

    // Every field through the form to the recording printer: print order, base positions with
    // every key 0 (no layout file), and how the keys move them. The whole-form Y is rounded to a
    // whole twip, halves to even; every other offset keeps its fraction.
    void printPositions_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("spots");   // empty: every field at its base position
        // These rows leave the spots empty, which makes the test compare each field of the form
        // with its base position. The rows after them name only the boxes that tell something
        // about the keys they set.
        for (const QString f : {"jzddy", "jzdgs3", "jzdgs4", "jzdgs5", "jkpz", "hkpz", "lxpz"})
            QTest::newRow(qPrintable(f + ": no layout file")) << f << QByteArray() << QString();
        // Boxes from four parts of the slip show that both offsets reach the date, the digits, the
        // last row and a party: Text9 goes from 9428,2450 to 9456.5,2478.
        QTest::newRow("jzddy: whole form, Y 28.5 rounds to 28")
            << "jzddy" << QByteArray("[MyApp]\ntext1=28.5\ntext31=28.5\n")
            << "Text33:4194.5,553 Text9:9456.5,2478 Text20:2603.5,3278 Text25:6094.5,844";
        // The sum for Text28 is 2316 + 86 + 28.5 = 2430.5. Rounding the total instead of the
        // whole-form part would give 2430, so the row fixes where the rounding happens.
        QTest::newRow("jzddy: whole Y 85.5 rounds to 86, field Y keeps its fraction")
            << "jzddy" << QByteArray("[MyApp]\ntext31=85.5\ntext62=28.5\n") << "Text28:1575,2430.5 Text33:4166,611";
        // text59 moves the right column sideways, 6066 + 57 = 6123, for all three of its rows.
        // text39 lifts only the name row, and on both sides: 816 - 57 = 759 for Text25 and Text3,
        // while Text2 and Text22 stay at 1166.
        QTest::newRow("jzddy: payee column and name row")
            << "jzddy" << QByteArray("[MyApp]\ntext59=57\ntext39=-57\n")
            << "Text25:6123,759 Text2:6123,1166 Text23:6123,1516 Text3:1675,759 Text22:1675,1166";
        // text38 belongs to the left column, whoever stands in it. On this slip that is Text25, so
        // 1675 becomes 1732 for the own account, and the customer's Text3 stays at 6066.
        QTest::newRow("jzdgs3: payer column moves the own account")
            << "jzdgs3" << QByteArray("[MyApp]\ntext38=57\n") << "Text25:1732,816 Text23:1732,1516 Text3:6066,816";
        // The spacing adds up from digit to digit while the row offset is added once: Text29 gets
        // 6508 + 10, Text18 gets 6800 + 10 + 57 = 6867, and Text9, ten steps on, gets 9428 + 10 +
        // 570 = 10008.
        QTest::newRow("jzddy: digit spacing 1 mm, digit row")
            << "jzddy" << QByteArray("[MyApp]\ntext80=57\ntext64=10\ntext69=-20\n")
            << "Text29:6518,2430 Text18:6867,2430 Text9:10008,2430";
        // On the place row each field has its own X key, 1, 2 and 3 for Text82, Text83 and Text30,
        // and all three share text93 for Y: 2566 + 57 = 2623. The section is written [myapp] here,
        // so the row also needs the section name to be found regardless of case.
        QTest::newRow("jzdgs4: text38 moves five party fields, not the place row")
            << "jzdgs4" << QByteArray("[myapp]\ntext38=100\ntext93=57\ntext92=1\ntext94=2\ntext91=3\n")
            << "Text25:1775,816 Text22:1775,2216 Text82:1676,2623 Text83:2677,2623 Text30:3678,2623";
        // On the one-column slips text59 is a vertical offset, 1866 + 5 = 1871, whereas on the
        // two-column slips it moves a column sideways. text32 moves the whole date row to 532, but
        // text27 moves only the year, so Text35 keeps its X of 5925.
        QTest::newRow("jzdgs5: own account's rows and the date row")
            << "jzdgs5" << QByteArray("[MyApp]\ntext59=5\ntext90=6\ntext32=7\ntext27=8\n")
            << "Text25:1675,1871 Text2:1675,2222 Text33:4174,532 Text35:5925,532";
        // Capitals and digits share the base row 2916 here, so unequal offsets are needed to tell
        // their keys apart: text62 gives 2927 and text69 gives 2938.
        QTest::newRow("jzdgs4: amount in capitals and digit row keep their own Y keys")
            << "jzdgs4" << QByteArray("[MyApp]\ntext62=11\ntext69=22\ntext80=10\n")
            << "Text28:1675,2927 Text29:6508,2938 Text9:9528,2938";
        QTest::newRow("jkpz: whole form 0.5 mm, Y 28.5 rounds to 28")
            << "jkpz" << QByteArray("[MyApp]\ntext1=28.5\ntext31=28.5\n")
            << "Text33:4588.5,1453 Text9:10858.5,4018 Text26:9718.5,5158 Text25:1453.5,1738";
        QTest::newRow("jkpz: whole Y 85.5 rounds to 86, a field Y keeps its fraction")
            << "jkpz" << QByteArray("[Myapp]\ntext31=85.5\ntext62=28.5\n") << "Text28:2850,3534.5 Text33:4560,1511";
        // One Y key, text32, carries the whole row from 1425 to 1482, the contract number in
        // Text24 included. The X keys are separate, with text70 taking Text24 from 8550 to 8650.
        QTest::newRow("jkpz: date row and contract number")
            << "jkpz" << QByteArray("[MyApp]\ntext32=57\ntext27=1\ntext36=2\ntext37=3\ntext70=100\n")
            << "Text33:4561,1482 Text34:5132,1482 Text35:5703,1482 Text24:8650,1482";
        // The columns have a key each, text59 for the left and text38 for the right one, while
        // text39, text40 and text41 move a row on both sides at once: 2280 + 20 = 2300 for Text2
        // and for Text22.
        QTest::newRow("jkpz: lender and borrower columns, shared rows")
            << "jkpz" << QByteArray("[MyApp]\ntext59=57\ntext38=-57\ntext39=10\ntext40=20\ntext41=30\n")
            << "Text25:1482,1720 Text2:1482,2300 Text23:1482,2880 Text3:7353,1720 Text22:7353,2300 Text30:7353,2880";
        // The loan vouchers keep the spacing under text78, where the deposit slips use text80.
        // Text15 is the fourth step after Text29, so it lands at 9120 + 10 + 4 * 57 = 9358.
        QTest::newRow("jkpz: digit spacing 1 mm")
            << "jkpz" << QByteArray("[MyApp]\ntext78=57\ntext64=10\ntext69=-20\n")
            << "Text29:7990,3970 Text18:8332,3970 Text15:9358,3970 Text9:11410,3970";
        // Each of the nine fields has its own X key with a value different from its neighbours',
        // so two exchanged keys show up. The Y comes from text75 for the upper row, 4617, and from
        // text93 for the lower one, 5135.
        QTest::newRow("jkpz: loan row and purpose row")
            << "jkpz"
            << QByteArray("[MyApp]\ntext75=57\ntext74=7\ntext73=8\ntext77=9\ntext88=11\ntext89=1\ntext90=2\n"
                          "text91=3\ntext92=4\ntext93=5\ntext94=6\n")
            << "Text21:1432,4617 Text4:5708,4617 Text5:6279,4617 Text6:6851,4617 Text19:7411,4617 "
               "Text82:7982,4617 Text83:8553,4617 Text20:1429,5135 Text26:9696,5135";
        // The keys follow the party and not the side: text38 still moves the borrower's boxes
        // Text3, Text22 and Text30, which stand on the left here and on the right on the loan
        // voucher.
        QTest::newRow("hkpz: borrower column on the left, lender on the right")
            << "hkpz" << QByteArray("[MyApp]\ntext38=57\ntext59=-57\ntext39=10\n")
            << "Text3:1482,1720 Text22:1482,2280 Text30:1482,2850 Text25:7353,1720 Text2:7353,2280 Text23:7353,2850";
        QTest::newRow("hkpz: loan date, amount and balance")
            << "hkpz" << QByteArray("[MyApp]\ntext73=1\ntext77=2\ntext88=3\ntext74=4\ntext94=5\ntext75=-57\n")
            << "Text4:2851,4503 Text5:3992,4503 Text6:4848,4503 Text21:5704,4503 Text26:8555,4503";
        QTest::newRow("hkpz: digit spacing 1 mm")
            << "hkpz" << QByteArray("[MyApp]\ntext78=57\n") << "Text29:7980,3990 Text18:8322,3990 Text9:11400,3990";
        // The negative tie also goes to the even number, -28 and not -29: 1425 - 28 = 1397 for
        // Text33.
        QTest::newRow("lxpz: whole form -0.5 mm, Y -28.5 rounds to -28")
            << "lxpz" << QByteArray("[MyApp]\ntext1=-28.5\ntext31=-28.5\n")
            << "Text33:4531.5,1397 Text3:1396.5,1682 Text26:6241.5,5102";
        QTest::newRow("lxpz: interest line")
            << "lxpz" << QByteArray("[MyApp]\ntext73=1\ntext77=2\ntext88=3\ntext74=4\ntext94=5\ntext75=57\n")
            << "Text4:1141,5187 Text5:2282,5187 Text6:4563,5187 Text21:5134,5187 Text26:6275,5187";
        // text32 is added to the date row only, 1425 + 86 + 5 = 1516, and the interest line gets
        // the whole-form part alone, 5130 + 86 = 5216.
        QTest::newRow("lxpz: date row with the contract number, whole Y 85.5 rounds to 86")
            << "lxpz" << QByteArray("[MyApp]\ntext32=5\ntext31=85.5\n")
            << "Text33:4560,1516 Text24:8550,1516 Text4:1140,5216";
    }
    // Prints one filled form on the recording printer and compares the job with the field list of
    // fieldsOf. The number, order and contents of the printed texts are checked for every field in
    // each row; positions are checked for the boxes the row names, or for all when it names none.
    void printPositions()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, ini);
        QFETCH(QString, spots);
        Form f(form, ini);
        f.fill(fillOf("Text8=1234.5"));
        const auto all = test::spots(fieldsOf(form));
        // Each printed box shows its own tag, so the page says which field went where.
        // The capitals keep the amount's, which a print needs.
        const QString capitals = f.form->definition().amount.capitalsBox;
        const test::BoxTags tags(all);
        // The date boxes keep their values because the print checks them again: a month typed over
        // is refused, as a row of checks shows for the deposit slips. A tag in one of them could
        // stop the print.
        for (const auto& [box, at] : all)
            if (!f.form->definition().date.numericBoxes.contains(box) && box != capitals)
                f.form->setText(box, tags.of(box));
        QVERIFY(f.form->print(f.form->definition().printButtons.front()));
        const PrintJob& job = f.lastJob();
        // value_or(0) turns a paper size that was never set into a failed comparison with 0
        // instead of a read from an empty optional.
        QCOMPARE(job.paperHeight.value_or(0), 9000.0);
        QCOMPARE(job.paperWidth.value_or(0), 15000.0);
        QCOMPARE(job.orientation, 0);
        const std::vector<PrintOp> texts = job.texts();
        // Has to come before the loop below, which reads texts and the field list with the same
        // index. An extra or missing field stops the test here.
        QCOMPARE(int(texts.size()), int(all.size()));
        QHash<QString, QPointF> expected;
        for (const auto& [box, at] : spots.isEmpty() ? all : test::spots(spots))
            expected.insert(box, at);
        // The list is in print order, so the index alone pairs a printed text with its box. Each
        // list starts with Text33, Text34 and Text35, hence i < 3 for the date; month and day are
        // expected as 3 and 5, without a leading zero.
        for (std::size_t i = 0; i < all.size(); ++i) {
            const PrintOp& op = texts[i];
            const QString box = all[i].box;
            const QStringList date = {"2026", "3", "5"};
            QCOMPARE(tags.boxOf(op.text), i < 3 ? date[int(i)] : box == capitals ? QStringLiteral("壹仟贰佰叁拾肆元伍角整") : box);
            QCOMPARE(op.fontSize, 9.0);
            // Text, order and font size have been checked by now for this field; only the position
            // is left out when the row does not name the box.
            if (!expected.contains(box))
                continue;
            QVERIFY2(qFuzzyCompare(op.x, expected[box].x()) && qFuzzyCompare(op.y, expected[box].y()),
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(box).arg(op.x).arg(op.y)));
        }
    }

    // The checks stop the print in order with their message, title and focus; nothing is
    // recorded or printed. Every form as it opens, and the checks in order where a family's
    // tests wrote them out.
    void checks_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("button");     // empty: the form's first print button
        QTest::addColumn<bool>("filled");        // false: the form as it opens
        QTest::addColumn<bool>("confirmDate");
        QTest::addColumn<QString>("boxes");      // box=text|..., given after the fill
        QTest::addColumn<QString>("message");    // empty: it prints
        QTest::addColumn<QString>("focus");
        // The button becomes part of the tag, which keeps rows apart that test the same thing on
        // two buttons: "zpdy: no purpose" and "zpdy Command11: no purpose". Form and button are
        // both streamed here, so a row goes on with filled.
        auto row = [](const QString& f, const char* name, const char* button = "") {
            return &(QTest::newRow(qPrintable(f + (*button ? QStringLiteral(" %1").arg(button) : QString()) + ": " + name))
                     << f << QString(button));
        };
        // What a form asks for first when nothing has been typed. Forms that check a number begin
        // with it, those without begin with the date, and the undated xjjkdgs2 begins with the
        // amount. Reordering a form's checks shows up in this table first.
        const struct {
            const char* form;
            const char* message;
            const char* focus;
        } opened[] = {
            {"zpdy", "请输入支票号码", "Text21"},   {"zpdy2", "请输入支票号码", "Text21"},
            {"jzddy", "请确认日期", "Command1"},     {"jzdgs3", "请确认日期", "Command1"},
            {"jzdgs4", "请确认日期", "Command1"},    {"jzdgs5", "请确认日期", "Command1"},
            {"sksj", "请确认日期", "Command1"},      {"jkddy", "请输入单号", "Text40"},
            {"xjjkd", "请确认日期", "Command1"},     {"xjjkdgs2", "请输入金额", "Text8"},
            {"jkpz", "请输入凭证号", "Text24"},      {"hkpz", "请输入凭证号", "Text24"},
            {"lxpz", "请输入凭证号", "Text24"},      {"jzdgs2", "请输入票据号码", "Text41"},
            {"dhpz02", "请输入凭证号", "Text41"},    {"tydhpz", "请输入凭证号", "Text39"},
            {"tyywsqs", "请输入凭证号", "Text39"},   {"dhpz03", "请输入凭证号", "Text39"},
            {"djwexo", "请输入凭证号", "Text41"},    {"djpz02", "请输入凭证号", "Text41"},
            {"whhkpz", "请输入凭证号", "Text39"},    {"tspz", "请输入凭证号", "Text39"},
            {"czzfpz", "请输入凭证号", "Text39"},    {"nhjsywsqs", "请输入申请书号码", "Text39"},
            {"jhdhpz", "请输入凭证号", "Text39"},
        };
        // With filled false the test does no fill, so confirmDate and the boxes are placeholders
        // in these rows. The empty button stands for the form's first print button.
        for (const auto& o : opened)
            *row(o.form, "as it opens") << false << false << "" << QString::fromUtf8(o.message) << o.focus;
        // The print buttons without the date ask for no date either.
        *row("djwexo", "as it opens", "Command11") << false << false << "" << "请输入凭证号" << "Text41";
        *row("djpz02", "as it opens", "Command11") << false << false << "" << "请输入凭证号" << "Text41";
        *row("tydhpz", "as it opens", "Command14") << false << false << "" << "请输入凭证号" << "Text39";

        // Shown when the date was confirmed and then spoilt, as with Text34=13 typed over the
        // month. A date that was never confirmed gets 请确认日期 instead; both put the focus on
        // Command1.
        const QString badDate = QStringLiteral("委托日期不是有效的日期，请按“确定日期”重新确定");
        // Covers text that is not a plain amount: three decimals as in 1.234, letters as in abc,
        // and also -5, which is refused for its format and not for being below zero.
        const QString format = QStringLiteral("金额格式不正确，请输入大于零、最多两位小数的金额");
        // For amounts that are well formed but nothing, 0 as well as 0.00.
        const QString notPositive = QStringLiteral("金额必须大于零，请重新输入");
        // The limit counts the fen: 99999999.99 has ten digits, so 100000000 is the first whole
        // yuan amount beyond it. Among the rows here it applies to zpdy.
        const QString tenPlaces = QStringLiteral("金额超出本凭证的位数，最大金额为99999999.99，请重新输入");
        // One place more, matching the eleven digit boxes from Text29 to Text9 on the slips and
        // loan vouchers. 1000000000 yuan would need twelve digits with its fen.
        const QString elevenPlaces = QStringLiteral("金额超出本凭证的位数，最大金额为999999999.99，请重新输入");

        *row("zpdy", "number only") << true << false << "Text8=" << "请确认日期" << "Command1";
        *row("zpdy", "no amount") << true << true << "Text8=|Text19=" << "请输入金额" << "Text8";
        *row("zpdy", "three decimals") << true << true << "Text8=12.345" << format << "Text8";
        *row("zpdy", "zero") << true << true << "Text8=0" << notPositive << "Text8";
        // Beyond the places the amount has no capitals; the message says why rather than asking for one.
        *row("zpdy", "beyond ten places") << true << true << "Text8=100000000" << tenPlaces << "Text8";
        *row("zpdy", "no purpose") << true << true << "Text8=5|Text19=" << "请输入用途" << "Text19";
        *row("zpdy", "no date needed", "Command11") << true << false << "Text8=" << "请输入金额" << "Text8";
        *row("zpdy", "no purpose", "Command11") << true << false << "Text8=5|Text19=" << "请输入用途" << "Text19";

        // Each row leaves out or spoils one thing and keeps the rest, so the message can only come
        // from that check. The rows stand in the order date, amount, bill number, purpose.
        for (const QString f : {"jzddy", "jzdgs3", "jzdgs4", "jzdgs5"}) {
            *row(f, "all but the date") << true << false << "Text8=5" << "请确认日期" << "Command1";
            *row(f, "month typed over") << true << true << "Text8=5|Text34=13" << badDate << "Command1";
            *row(f, "no amount") << true << true << "Text8=" << "请输入金额" << "Text8";
            *row(f, "three decimals") << true << true << "Text8=1.234" << format << "Text8";
            *row(f, "no bill number") << true << true << "Text8=5|Text5=" << "请票据号码" << "Text5";
            *row(f, "no purpose") << true << true << "Text8=5|Text19=" << "请输入用途" << "Text19";
        }

        *row("sksj", "no amount") << true << true << "Text8=" << "请输入金额" << "Text8";
        *row("sksj", "three decimals") << true << true << "Text8=1.234" << format << "Text8";
        *row("sksj", "no reason") << true << true << "Text8=5|Text19=" << "请输入用途" << "Text19";

        // The payment notice and the cash slips: the date and the boxes named, nothing else. A
        // box of blanks is not empty; the cash slips' source is checked in the box the user
        // types into, not in its copy on the slip.
        *row("jkddy", "number only", "Command11") << true << false << "!Text40=1" << "请确认日期" << "Command1";
        *row("jkddy", "no amount", "Command11") << true << true << "!Text40=1" << "请输入金额" << "Text8";
        *row("jkddy", "three decimals", "Command11") << true << true << "!Text40=1|Text8=1.234|Text19=x" << format << "Text8";
        *row("jkddy", "no purpose", "Command11") << true << true << "!Text40=1|Text8=5" << "请输入用途" << "Text19";
        *row("jkddy", "blanks pass", "Command11") << true << true << "!Text40= |Text8=5|Text19= " << "" << "";
        *row("xjjkd", "nothing but the copy", "Command11") << true << false << "!Text20=typed over" << "请确认日期"
                                                           << "Command1";
        *row("xjjkd", "all but the date", "Command11") << true << false << "!Text8=5|Text19=x|Text20=typed over"
                                                       << "请确认日期" << "Command1";
        *row("xjjkd", "no amount", "Command11") << true << true << "!Text20=typed over" << "请输入金额" << "Text8";
        *row("xjjkd", "amount too long", "Command11") << true << true << "!Text8=1000000000|Text19=x|Text20=typed over"
                                                      << elevenPlaces << "Text8";
        *row("xjjkd", "no source", "Command11") << true << true << "!Text8=5|Text20=typed over" << "请输入款项来源"
                                                << "Text19";
        *row("xjjkd", "a blank source passes", "Command11") << true << true << "!Text8=5|Text19= |Text20=typed over"
                                                            << "" << "";
        *row("xjjkdgs2", "nothing but the copy", "Command11") << true << false << "!Text20=typed over" << "请输入金额"
                                                              << "Text8";
        *row("xjjkdgs2", "no source", "Command11") << true << false << "!Text8=5|Text20=typed over" << "请输入款项来源"
                                                   << "Text19";
        *row("xjjkdgs2", "a blank source passes", "Command11") << true << false << "!Text8=5|Text19= |Text20=typed over"
                                                               << "" << "";

        // The agricultural bank's application: its date typed, then confirmed.
        const QString badTyped = QStringLiteral("申请日期不是有效的日期，请重新输入年月日并按“确定日期”确认");
        *row("nhjsywsqs", "no number, no date") << true << false << "Text39=|Text8=5" << "请输入申请书号码" << "Text39";
        *row("nhjsywsqs", "date not confirmed") << true << false << "Text8=5" << "请确认日期" << "Command1";
        *row("nhjsywsqs", "30 February") << true << true << "date=2024/2/30|Text8=5" << badTyped << "Command1";
        *row("nhjsywsqs", "month 13") << true << true << "date=2024/13/1|Text8=5" << badTyped << "Command1";
        *row("nhjsywsqs", "no amount") << true << true << "Text8=" << "请输入金额" << "Text8";
        *row("nhjsywsqs", "no purpose") << true << true << "Text8=5|Text19=" << "请输入用途" << "Text19";

        *row("jkpz", "all but the number") << true << true << "Text8=5|Text24=" << "请输入凭证号" << "Text24";
        *row("jkpz", "date never confirmed") << true << false << "Text8=5" << "请确认日期" << "Command1";
        *row("jkpz", "no amount") << true << true << "Text8=" << "请输入金额" << "Text8";
        *row("jkpz", "three decimals") << true << true << "Text8=1.234" << format << "Text8";
        *row("jkpz", "beyond eleven places") << true << true << "Text8=1000000000" << elevenPlaces << "Text8";
        *row("jkpz", "no purpose") << true << true << "Text8=5|Text20=" << "请输入用途" << "Text20";
        // No purpose row for these two: they record the contract number as the purpose, as
        // historyRecord shows, and that number is already asked for first.
        for (const QString f : {"hkpz", "lxpz"}) {
            *row(f, "date never confirmed") << true << false << "Text8=5" << "请确认日期" << "Command1";
            *row(f, "no amount") << true << true << "Text8=" << "请输入金额" << "Text8";
            *row(f, "no amount in fen") << true << true << "Text8=0.00" << notPositive << "Text8";
        }

        *row("jzdgs2", "no number, all else") << true << true << "Text41=|Text8=5" << "请输入票据号码" << "Text41";
        *row("jzdgs2", "no date") << true << false << "Text8=5" << "请确认日期" << "Command1";
        *row("jzdgs2", "no amount") << true << true << "Text8=" << "请输入金额" << "Text8";
        *row("jzdgs2", "amount 0") << true << true << "Text8=0" << notPositive << "Text8";
        *row("jzdgs2", "ten digits of yuan") << true << true << "Text8=1000000000" << elevenPlaces << "Text8";
        *row("dhpz02", "no date") << true << false << "Text8=5" << "请确认日期" << "Command1";
        *row("dhpz02", "no amount") << true << true << "Text8=" << "请输入金额" << "Text8";
        *row("dhpz02", "no purpose") << true << true << "Text8=5|Text19=" << "请输入用途" << "Text19";
        *row("dhpz02", "no number, no amount", "Command11") << true << true << "Text41=|Text8=" << "请输入凭证号" << "Text41";
        *row("dhpz02", "no purpose", "Command11") << true << false << "Text8=5|Text19=" << "请输入用途" << "Text19";
        *row("dhpz02", "no date needed", "Command11") << true << false << "Text8=5" << "" << "";

        // Text39 with a single blank counts as given. The row empties the amount as well, so that
        // the next message, the one for the amount, shows that the number check was passed.
        for (const QString f : {"tydhpz", "tyywsqs", "dhpz03"}) {
            *row(f, "no date") << true << false << "Text39=1|Text8=5" << "请确认日期" << "Command1";
            *row(f, "blank number passes") << true << true << "Text39= |Text8=" << "请输入金额" << "Text8";
            *row(f, "three decimals") << true << true << "Text39=1|Text8=1.234" << format << "Text8";
            *row(f, "no purpose") << true << true << "Text39=1|Text8=5|Text19=" << "请输入用途" << "Text19";
        }
        *row("tydhpz", "no date check", "Command14") << true << false << "Text39=1|Text8=" << "请输入金额" << "Text8";
        *row("tydhpz", "no purpose", "Command14") << true << false << "Text39=1|Text8=5|Text19=" << "请输入用途" << "Text19";

        // Command9 asks for the date after the number and Command11 leaves the date out; amount
        // and purpose follow in the same order on both. The last row of the loop prints without a
        // confirmed date.
        for (const QString f : {"djwexo", "djpz02"}) {
            *row(f, "number only", "Command9") << true << false << "Text8=|Text19=" << "请确认日期" << "Command1";
            *row(f, "no amount", "Command9") << true << true << "Text8=" << "请输入金额" << "Text8";
            *row(f, "three decimals", "Command9") << true << true << "Text8=1.234" << format << "Text8";
            *row(f, "no purpose", "Command9") << true << true << "Text8=5|Text19=" << "请输入用途" << "Text19";
            *row(f, "no date, no amount", "Command11") << true << false << "Text8=" << "请输入金额" << "Text8";
            *row(f, "no date, no purpose", "Command11") << true << false << "Text8=5|Text19=" << "请输入用途" << "Text19";
            *row(f, "no date", "Command11") << true << false << "Text8=5" << "" << "";
        }

        *row("whhkpz", "number only") << true << false << "Text8=5" << "请确认日期" << "Command1";
        *row("whhkpz", "no amount") << true << true << "Text8=" << "请输入金额" << "Text8";
        *row("whhkpz", "three decimals") << true << true << "Text8=1.234" << format << "Text8";
        *row("whhkpz", "beyond eleven places") << true << true << "Text8=1000000000" << elevenPlaces << "Text8";
        *row("whhkpz", "no purpose") << true << true << "Text8=5|Text19=" << "请输入用途" << "Text19";
        *row("tspz", "number only") << true << false << "Text8=|Text19=" << "请确认日期" << "Command1";
        *row("tspz", "no amount") << true << true << "Text8=" << "请输入金额" << "Text8";
        *row("tspz", "negative") << true << true << "Text8=-5" << format << "Text8";
        *row("tspz", "no purpose") << true << true << "Text8=5|Text19=" << "请输入用途" << "Text19";
        *row("czzfpz", "date picked, not confirmed") << true << false << "Text8=5" << "请确认日期" << "Command1";
        *row("czzfpz", "no amount") << true << true << "Text8=" << "请输入金额" << "Text8";
        *row("czzfpz", "letters") << true << true << "Text8=abc" << format << "Text8";
        *row("czzfpz", "no purpose") << true << true << "Text8=5|Text19=" << "请输入用途" << "Text19";
    }
    // One click per row: either it prints, with one record, one job and no message, or it is
    // refused, with one message and nothing recorded or printed. Checking all three counts also
    // catches a record written before a refusal.
    void checks()
    {
        QFETCH(QString, form);
        QFETCH(QString, button);
        QFETCH(bool, filled);
        QFETCH(bool, confirmDate);
        QFETCH(QString, boxes);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Form f(form);
        // The row's empty button is replaced before the fill, since the fill is given the button
        // as well as the click.
        if (button.isEmpty())
            button = f.printButton();
        if (filled)
            f.fill(fillOf(boxes, confirmDate), button);
        f.click(button);
        const bool prints = message.isEmpty();
        QCOMPARE(f.historyRows(), prints ? 1 : 0);
        QCOMPARE(f.env.printer->jobs.size(), std::size_t(prints ? 1 : 0));
        // The whole list is compared, so a second message after the first refusal fails the row
        // too.
        QCOMPARE(f.env.messages.texts(), prints ? QStringList() : QStringList(message));
        // A print that went through has shown no message, so there is no last message whose title
        // and icon could be read.
        if (prints)
            return;
        QCOMPARE(f.env.messages.last().title, QStringLiteral("打印"));
        QCOMPARE(f.env.messages.last().icon, MsgIcon::Information);
        QCOMPARE(f.focused(), focus);
    }

    // The whole-form Y offset and its sums with the base rows must stay within 16 bits, and no
    // field with text may fall off the 9000-twip paper: the print is refused before anything
    // is recorded, with what is wrong. A printer failing afterwards keeps the record and says
    // so, naming the voucher's number.
    void printRefusals_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("number");   // box=text
        // Answers a position the printer could take but which lies off the sheet. The other text
        // is for a position that does not fit 16 bits at all, and the rows on either side of 32767
        // show where one gives way to the other.
        const QString offPage = QStringLiteral("的打印位置落在纸张之外");
        const QString range = QStringLiteral("的打印位置超出打印机的范围");
        const QString slip = QStringLiteral("Text5=00012345");
        const QString loan = QStringLiteral("Text24=JK-2026-007");
        // 2850 twips are 50 mm at 57 twips each. The lowest row of this slip goes from 3250 to
        // 6100, which is still on the 9000-twip sheet, so the refusal is empty.
        QTest::newRow("jzddy: 50 mm down prints") << "jzddy" << QByteArray("[MyApp]\ntext31=2850\n") << "" << slip;
        // 3250 + 29517 = 32767, the largest 16-bit value, so the range check passes and the paper
        // check refuses. One more twip in the next row makes 32768 and changes the message.
        QTest::newRow("jzddy: lowest row at 32767, off the paper") << "jzddy" << QByteArray("[MyApp]\ntext31=29517\n") << offPage << slip;
        QTest::newRow("jzddy: one twip further") << "jzddy" << QByteArray("[MyApp]\ntext31=29518\n") << range << slip;
        // The one-column slips reach lower, to 3616, so the limit comes sooner: 3616 + 29151 =
        // 32767. The jzdgs5 row after this one is the same slip height with one twip more.
        QTest::newRow("jzdgs4: lowest row at 32767, off the paper") << "jzdgs4" << QByteArray("[MyApp]\ntext31=29151\n") << offPage << slip;
        QTest::newRow("jzdgs5: one twip further") << "jzdgs5" << QByteArray("[MyApp]\ntext31=29152\n") << range << slip;
        // The offset alone lies below -32768, so it is out of range before a base row is added.
        QTest::newRow("jzdgs3: far up") << "jzdgs3" << QByteArray("[MyApp]\ntext31=-40000\n") << range << slip;
        // A sideways case: 22800 twips put the first column at 1675 + 22800 = 24475, past the
        // 15000-twip width. It is expected to be off the paper and not out of range.
        QTest::newRow("jzdgs3: 400 mm right") << "jzdgs3" << QByteArray("[MyApp]\ntext1=22800\n") << offPage << slip;
        QTest::newRow("jkpz: 50 mm down prints") << "jkpz" << QByteArray("[MyApp]\ntext31=2850\n") << "" << loan;
        // The lowest row of the loan voucher is 5130, so 27637 is the last offset that still gives
        // 32767.
        QTest::newRow("jkpz: lowest row at 32767, off the paper") << "jkpz" << QByteArray("[MyApp]\ntext31=27637\n") << offPage << loan;
        QTest::newRow("jkpz: one twip further") << "jkpz" << QByteArray("[MyApp]\ntext31=27638\n") << range << loan;
        QTest::newRow("jkpz: far up") << "jkpz" << QByteArray("[MyApp]\ntext31=-40000\n") << range << loan;
    }
    void printRefusals()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, ini);
        QFETCH(QString, refusal);
        QFETCH(QString, number);
        Form f(form, ini);
        f.fill(fillOf("Text8=5|" + number));
        // Only the text after '=' goes to the helper, for example JK-2026-007, since the message
        // about a failing printer is expected to name the voucher by its number. An empty refusal
        // stands for a print that goes through.
        f.checkRefusalAndFailedPrinter(f.printButton(), refusal, number.section('=', 1));
    }

    // The history names the parties as the voucher prints them: two presses make two records
    // and two pages. The deposit slips record the date boxes as they stand (the day typed over).
    void historyRecord_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QStringList>("record");   // dyrq, fkrq, pzlx, pzhm, fkje, fkyt, payer, payee, sheng, shi
        // The second customer and the second own account of the test data, matching row 1 picked
        // in the test. The form opens with the first of each, so a record that ignored the picks
        // would not match.
        const QStringList customer = {"北京测试科技有限公司", "6222002", "建设银行海淀支行"};
        const QStringList own = {"本公司乙", "1002", "中国银行城南支行"};
        // Text35=7 is typed over the day of 2026-03-05, and the record is expected to hold
        // 2026-03-07, padded to two digits. The amount is recorded as typed, 1200.5, without a
        // second decimal.
        const QString slip = QStringLiteral("Text5=00012345|Text8=1200.5|Text19=货款|Text35=7");
        QTest::newRow("jzddy") << "jzddy" << slip
                               << QStringList{"2026-12-16", "2026-03-07", "进账单", "00012345", "1200.5", "货款",
                                              "北京测试科技有限公司", "6222002", "建设银行海淀支行",
                                              "本公司乙", "1002", "中国银行城南支行", "", ""};
        // On this slip and the fourth the own account pays and the customer is paid, the reverse
        // of the first and fifth. The typed boxes are the same for all four, so only the form's
        // own mapping can make the records differ.
        QTest::newRow("jzdgs3") << "jzdgs3" << slip
                                << QStringList{"2026-12-16", "2026-03-07", "进账单", "00012345", "1200.5", "货款",
                                               "本公司乙", "1002", "中国银行城南支行",
                                               "北京测试科技有限公司", "6222002", "建设银行海淀支行", "", ""};
        QTest::newRow("jzdgs4") << "jzdgs4" << slip
                                << QStringList{"2026-12-16", "2026-03-07", "进账单格式四", "00012345", "1200.5", "货款",
                                               "本公司乙", "1002", "中国银行城南支行",
                                               "北京测试科技有限公司", "6222002", "建设银行海淀支行", "", ""};
        QTest::newRow("jzdgs5") << "jzdgs5" << slip
                                << QStringList{"2026-12-16", "2026-03-07", "进账单格式5", "00012345", "1200.5", "货款",
                                               "北京测试科技有限公司", "6222002", "建设银行海淀支行",
                                               "本公司乙", "1002", "中国银行城南支行", "", ""};
        // The borrower (the customer) pays, the lender (the own account) is paid. Purpose: jkpz
        // its purpose, the others the contract number again.
        QTest::newRow("jkpz") << "jkpz" << "Text24=JK-2026-007|Text8=1200.5|Text20=流动资金"
                              << QStringList{"2026-12-16", "2026-03-05", "借款单", "JK-2026-007", "1200.5", "流动资金",
                                             "北京测试科技有限公司", "6222002", "建设银行海淀支行",
                                             "本公司乙", "1002", "中国银行城南支行", "", ""};
        // No purpose is typed for this voucher, and the contract number appears twice in the
        // record: as the voucher number and as the purpose.
        QTest::newRow("hkpz") << "hkpz" << "Text24=JK-2026-007|Text8=1200.5"
                              << QStringList{"2026-12-16", "2026-03-05", "还款凭证", "JK-2026-007", "1200.5", "JK-2026-007",
                                             "北京测试科技有限公司", "6222002", "建设银行海淀支行",
                                             "本公司乙", "1002", "中国银行城南支行", "", ""};
        QTest::newRow("lxpz") << "lxpz" << "Text24=JK-2026-007|Text8=1200.5"
                              << QStringList{"2026-12-16", "2026-03-05", "利息凭证", "JK-2026-007", "1200.5", "JK-2026-007",
                                             "北京测试科技有限公司", "6222002", "建设银行海淀支行",
                                             "本公司乙", "1002", "中国银行城南支行", "", ""};
    }
    void historyRecord()
    {
        QFETCH(QString, form);
        QFETCH(QString, boxes);
        QFETCH(QStringList, record);
        Form f(form);
        // Grid rows count from 0, so this picks the second customer, and the next line the second
        // own account. The picks come before the fill, so the boxes named in the row have the last
        // word.
        f.pick("DataGrid1", 1);
        f.pick("DataGrid2", 1);
        f.fill(fillOf(boxes));
        f.click(f.printButton());
        // The same form is printed again without a new fill: the first print must leave the boxes
        // and the confirmed date usable for a second one.
        f.click(f.printButton());
        QCOMPARE(f.env.messages.texts(), QStringList());
        QCOMPARE(f.historyRows(), 2);
        QCOMPARE(f.env.printer->jobs.size(), std::size_t(2));
        QCOMPARE(f.record(), record);
    }

    // Which box lands in which history column, on every form the rows of historyRecord leave
    // out: after a fill (the date 2026-03-05, the amount 100) each box named here shows its own
    // name, and the record holds the names as the row places them; a column no box fills holds
    // the form's fixed text or stays empty.
    void historyColumns_data()
    {
        QTest::addColumn<QString>("form");
        // fkrq pzlx pzhm fkje fkyt | fkrmc fkrzhh fkrkhh | skrmc skrzhh skrkhh, a box's name where
        // the box fills the column
        QTest::addColumn<QStringList>("record");
        auto row = [](const char* form, const QStringList& record) { QTest::newRow(form) << form << record; };
        // The six party columns in record order: payer's name, account and bank, then the payee's.
        // They are appended to the five values before them, which makes the eleven values the test
        // compares.
        const QStringList chequeParties = {"Text23", "Text41", "Text30", "Text25", "Text24", "Text26"};
        row("zpdy", QStringList{"2026-03-05", "支票", "Text21", "100", "Text20"} + chequeParties);
        row("zpdy2", QStringList{"2026-03-05", "支票", "Text21", "100", "Text20"} + chequeParties);
        // Only the paying customer is known.
        row("sksj", {"2026-03-05", "收款收据", "Text9", "100", "Text20", "Text3", "", "", "", "", ""});
        row("jkddy", {"2026-03-05", "交款单", "Text40", "100", "Text20", "Text3", "Text22", "Text30", "Text25", "Text2", "Text23"});
        // The cash slips: no number, no account or bank of the payer and no bank of the payee.
        row("xjjkd", {"2026-03-05", "现金交款单", "hm", "100", "Text20", "Text3", "无", "无", "Text25", "Text2", "无"});
        // Undated: the day of printing.
        row("xjjkdgs2", {"2026-12-16", "现金交缴款单", "hm", "100", "Text20", "Text3", "无", "无", "Text25", "Text2", "无"});
        // The purpose comes from Text19 here, where the other rows that name a purpose box take it
        // from Text20, so the two must not be evened out.
        row("jzdgs2", {"2026-03-05", "进帐单", "Text41", "100", "Text19", "Text26", "Text24", "Text21", "Text25", "Text2", "Text23"});
        row("dhpz02", {"2026-03-05", "电汇凭证二", "Text41", "100", "Text20", "Text26", "Text24", "Text21", "Text25", "Text2", "Text23"});
        const QStringList wireParties = {"Text32", "Text36", "Text56", "Text25", "Text2", "Text23"};
        row("tydhpz", QStringList{"2026-03-05", "电汇凭证", "Text39", "100", "Text20"} + wireParties);
        row("tyywsqs", QStringList{"2026-03-05", "业务申请书", "Text39", "100", "Text20"} + wireParties);
        row("dhpz03", QStringList{"2026-03-05", "电汇凭证", "Text39", "100", "Text20"} + wireParties);
        // Like djpz02 in the payee's boxes but not in the payer's: this form records Text117,
        // Text118 and Text119, the other Text26, Text24 and Text21.
        row("djwexo", {"2026-03-05", "贷记凭证", "Text41", "100", "Text20", "Text117", "Text118", "Text119", "Text25", "Text2", "Text23"});
        row("djpz02", {"2026-03-05", "贷记凭证二", "Text41", "100", "Text20", "Text26", "Text24", "Text21", "Text25", "Text2", "Text23"});
        row("whhkpz", {"2026-03-05", "外汇汇划凭证", "Text39", "100", "Text20", "Text3", "Text22", "Text30", "Text25", "Text2", "Text23"});
        row("tspz", {"2026-03-05", "托收凭证", "Text39", "100", "Text20", "Text32", "Text36", "Text56", "Text25", "Text2", "Text23"});
        row("czzfpz", {"2026-03-05", "财政支付凭证", "Text39", "100", "Text20", "Text3", "Text22", "Text30", "Text25", "Text2", "Text23"});
        row("nhjsywsqs", {"2026-03-05", "农行申请书", "Text39", "100", "Text20", "Text3", "Text22", "Text30", "Text25", "Text2", "Text23"});
        row("jhdhpz", {"2026-03-05", "建行电汇", "Text39", "100", "Text20", "Text3", "Text22", "Text30", "Text25", "Text2", "Text23"});
    }
    void historyColumns()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, record);
        Form f(form);
        // An empty list adds no boxes of the row's own, so the form gets just what a print needs,
        // with the date confirmed.
        f.fill(fillOf(QString()));
        // A value that starts with Text is a box name and the expected content at once: writing
        // Text25 into the box Text25 proves which box reached the column. Other values, such as
        // the date, 100 and the fixed texts, are left as the form produces them. This runs after
        // the fill so that the markers stay.
        for (const QString& value : record)
            if (value.startsWith(u"Text"))
                f.form->setText(value, value);
        f.click(f.printButton());
        QCOMPARE(f.env.messages.texts(), QStringList());
        QCOMPARE(f.historyRows(), 1);
        // The record has fourteen columns. mid(1, 11) leaves out the first, the day of printing,
        // and the last two, province and city, which these rows do not state.
        QCOMPARE(f.record().mid(1, 11), record);
    }

    // 退出 hides a form with everything typed and the layout as loaded (the next opening runs
    // only the activation reset), or closes it; the close box always closes, and the next
    // opening starts afresh with the layout file as it now stands.
    void hideAndClose_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("hides");
        QTest::addColumn<QString>("typed");      // box=text|...
        QTest::addColumn<QString>("kept");       // what the boxes show after a hide
        QTest::addColumn<QString>("layoutFile"); // text1=570 written there while the form is open; empty: none
        QTest::addColumn<double>("firstX");      // the first printed text's X after a hide; 0: no print
        // The one row where 退出 closes the form. Nothing typed may come back, so kept is empty, and
        // there is no hidden form to print from.
        QTest::newRow("jzddy") << "jzddy" << false << "Text8=88" << "" << "jzddy.ini" << 0.0;
        // The character at index 5 is the slip's digit, so jzdgs3 gives jzddy3.ini. The expected X
        // is the bare base 4166; had the form taken up the changed file, it would be 4166 + 570 =
        // 4736.
        for (const char* slip : {"jzdgs3", "jzdgs4", "jzdgs5"})
            QTest::newRow(slip) << slip << true << "Text8=88" << "Text8=88" << QStringLiteral("jzddy%1.ini").arg(slip[5])
                                << 4166.0;
        // Text24 is typed but not listed under kept, so the test makes no claim about the contract
        // number after the reopening. The amount and Text6 must still be there.
        for (const char* loan : {"jkpz", "hkpz", "lxpz"})
            QTest::newRow(loan) << loan << true << "Text8=88|Text24=C-1|Text6=12" << "Text8=88|Text6=12"
                                << QStringLiteral("%1.ini").arg(loan) << 4560.0;
        // The purpose is typed into Text19 and looked for in Text20, its copy on the slip. These
        // rows name no layout file, so nothing is written while the form is open and the last
        // check of Text57 is skipped.
        for (const char* payin : {"jkddy", "xjjkd", "xjjkdgs2"})
            QTest::newRow(payin) << payin << true << "Text8=88|Text19=用途" << "Text8=88|Text20=用途" << "" << 0.0;
    }
    // Works through the window registry and not through the Form fixture, because hiding, closing
    // and reopening are what the registry sees. It goes through three openings: the first, one
    // after 退出, and one after the close box.
    void hideAndClose()
    {
        QFETCH(QString, form);
        QFETCH(bool, hides);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, layoutFile);
        QFETCH(double, firstX);
        auto boxes = [](const QString& list) {
            std::vector<std::pair<QString, QString>> out;
            for (const QString& item : list.split('|', Qt::SkipEmptyParts))
                out.emplace_back(item.section('=', 0, 0), item.section('=', 1));
            return out;
        };
        // Set up before a window is loaded, since the forms opened below work in its program
        // folder.
        test::TestEnv env;
        registerVoucherForms();
        auto& registry = WindowRegistry::instance();
        auto* voucher = qobject_cast<VoucherForm*>(registry.load(form));
        QVERIFY(voucher);
        QVERIFY(registry.open(form));
        // Not each form in the rows has a date picker, so the date steps here and after the
        // reopening depend on finding one.
        auto* picker = voucher->findChild<QDateEdit*>("DTPicker1");
        if (picker) {
            // A date other than the test's day, 2026-12-16, so that a value kept and a value reset
            // cannot look alike later.
            picker->setDate(QDate(2025, 1, 2));
            voucher->button("Command1")->click();
        }
        for (const auto& [box, text] : boxes(typed))
            voucher->box(box)->setText(text);
        // Leaves the form in edit mode with an unsaved value, to see what each way out does with
        // both.
        voucher->button("Command10")->click();
        voucher->box("Text57")->setText("3");   // typed, never saved
        // 570 twips are 10 mm, so a form that reads the file afresh shows 10 in Text57, while the
        // hidden form still shows the 3 typed into it.
        if (!layoutFile.isEmpty())
            QVERIFY(writeIniValues(env.file(layoutFile), "MyApp", {{"text1", "570"}}));
        voucher->button("Command7")->click();
        // Qt carries out deleteLater from a running event loop, and a test slot does not return to
        // one by itself. Without this call a closed form would still exist when the registry is
        // asked for it on the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The pointer is only compared here; after a close it no longer refers to a live form, so
        // it is used again only where the row says that the form hides.
        QCOMPARE(registry.loaded(form) == voucher, hides);
        if (hides)
            QVERIFY(!voucher->isVisible());

        QVERIFY(registry.open(form));
        auto* again = qobject_cast<VoucherForm*>(registry.loaded(form));
        QVERIFY(again && again->isVisible());
        if (hides)
            QCOMPARE(again, voucher);
        // Checked only after a close, where each box typed into must be empty again. After a hide
        // the boxes in kept are compared instead.
        for (const auto& [box, text] : boxes(typed))
            if (!hides)
                QCOMPARE(again->text(box), QString());
        for (const auto& [box, text] : boxes(kept))
            QCOMPARE(again->text(box), text);
        if (picker) {
            // The year box keeps the confirmed 2025 on a hidden form, but the picker goes back to
            // the test's day either way. The date already confirmed on the slip therefore does not
            // follow the picker until Command1 is pressed.
            QCOMPARE(again->text("Text33"), hides ? QStringLiteral("2025") : QString());
            QCOMPARE(again->findChild<QDateEdit*>("DTPicker1")->date(), QDate(2026, 12, 16));
        }
        // A closed form has read the changed file, hence 10. This holds because the closing row
        // names a layout file; one without would need another value here.
        QCOMPARE(again->text("Text57"), hides ? QStringLiteral("3") : QStringLiteral("10"));
        // Edit mode does not outlive 退出, even on a form that was only hidden and still shows the
        // unsaved value.
        QVERIFY(!again->box("Text57")->isEnabled());
        QCOMPARE(again->focusWidget() ? again->focusWidget()->objectName() : QString(), QStringLiteral("Text43"));
        // A hidden form prints with the layout it loaded, not the file changed meanwhile.
        if (firstX != 0) {
            // The date is not confirmed again: the print has to go through on the one confirmed
            // before the form was hidden.
            test::fillForPrint(*again, {.boxes = {{"Text8", "88"}}, .confirmDate = false});
            QVERIFY(again->print(again->definition().printButtons.front()));
            // The first text printed is the year, so its X is the date's base position plus the
            // form's whole offset. It has to be the base alone, since the layout was loaded when
            // no file existed.
            QCOMPARE(env.printer->jobs.back().texts().front().x, firstX);
        }

        again->close();   // the close box
        // Needed for the same reason as after 退出. Here the form must be gone for every row, also
        // where 退出 only hid it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!registry.loaded(form));
        QVERIFY(registry.open(form));
        auto* fresh = qobject_cast<VoucherForm*>(registry.loaded(form));
        QCOMPARE(fresh->text("Text8"), QString());
        if (!layoutFile.isEmpty())
            QCOMPARE(fresh->text("Text57"), QStringLiteral("10"));
        // The registry is one object for the whole process, so the last window is closed before
        // env, whose folder it works in, goes out of scope.
        fresh->close();
    }

    // The first 保存 on a fresh program folder writes the form's own file with every key of its
    // layout in the save order: "key" where only the order is written out, "key=value" where
    // the value is too (the credit vouchers' orientation 1 and payer option 0). jhdhpz keeps no
    // layout file: its offsets are the print settings' (fieldOnThePage).
    void firstSave_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("written");
        // Values are written out for all the keys, so the test compares whole entries here. The
        // two options come before the offsets, and text105=1 is the one value that is not 0.
        const QString credit =
            "[MyApp] text105=1 text106=0 text32=0 text76=0 text77=0 text78=0 text79=0 "
            "text80=0 text81=0 text82=0 text83=0 text84=0 text85=0 text86=0 text87=0 "
            "text88=0 text89=0 text90=0 text91=0 text92=0 text93=0 text94=0 text95=0 "
            "text96=0 text97=0 text98=0 text99=0 text100=0 text101=0 text102=0 text103=0 "
            "text104=0 text36=0 text37=0 text111=0 text112=0";
        // The cheques: the whole form, the 28 keys of the fields and options, the orientation and
        // the stub's whole offset.
        const QString cheque =
            "[MyApp] text1 text31 text73 text74 text75 text76 text77 text78 text79 text80 text81 "
            "text82 text83 text84 text85 text86 text87 text88 text89 text90 text91 text92 text93 "
            "text94 text95 text96 text97 text98 text99 text100 text32 text104 text105";
        // Both cheques save the same keys in the same order and differ only in the file, so saving
        // one does not touch the layout of the other.
        QTest::newRow("zpdy") << "zpdy" << "wexo.ini" << cheque;
        QTest::newRow("zpdy2") << "zpdy2" << "wexo2.ini" << cheque;
        // The receipt: the whole form, then the keys it keeps for the other forms of its file.
        QTest::newRow("sksj") << "sksj" << "sksj.ini"
                              << "[MyApp] text1 text31 text27 text32 text36 text37 text38 text39 text59 text40 text41 "
                                 "text60 text62 text70 text73 text76 text77 text80 text64 text69 text74 text75 text78 text79";
        QTest::newRow("jkddy") << "jkddy" << "jkddy.ini" << "[MyApp] text1 text31 text27 text32 text38 text39";
        QTest::newRow("xjjkd") << "xjjkd" << "xjjkd.ini"
                               << "[MyApp] text1 text27 text31 text41 text45 text48 text50 text38 text32 text39 text44 "
                                  "text47 text49 text51 text54 text55";
        // The second cash slip: no text31 and text41; the digit spacing last.
        QTest::newRow("xjjkdgs2") << "xjjkdgs2" << "xjjkdgs2.ini"
                                  << "[MyApp] text1 text27 text45 text48 text50 text38 text32 text39 text44 text47 "
                                     "text49 text51 text54 text55 text34";
        // jzdgs2: the orientation, then every offset as typed.
        QTest::newRow("jzdgs2") << "jzdgs2" << "jzdgs2.ini"
                                << "[MyApp] text105 text44 text50 text45 text46 text47 text51 text52 text53 text55 "
                                   "text56 text57 text49 text58 text20 text88 text48 text54 text59 text67 text60 "
                                   "text61 text62 text68 text69 text70 text63 text89 text90 text91 text92 text65 "
                                   "text72 text64 text71 text66 text73 text74 text75 text93";
        // dhpz02: the orientation and the print-payer option first.
        QTest::newRow("dhpz02") << "dhpz02" << "dhpztwo.ini"
                                << "[MyApp] text105=1 text106=0 text32 text76 text77 text78 text79 text80 text81 "
                                   "text82 text83 text84 text85 text86 text87 text88 text89 text90 text91 text92 "
                                   "text93 text94 text95 text96 text97 text98 text99 text100 text101 text102 "
                                   "text103 text104 text36 text37 text111 text112 text117 text118";
        // The wire transfers: the print-payer option first; the print-places option never (its
        // own button writes it); dhpz03 adds the low-digit spacing.
        const QString wire = "text57 text76 text77 text41 text42 text44 text46 text48 text49 text51 text52 text53 "
                             "text54 text45 text47 text62 text64 text66 text69 text70 text71 text72 text73 text74 "
                             "text50 text79";
        // Same file name as the first cheque, which is why this form writes under its own section
        // [tydhpz] and not [MyApp]. In a fresh folder that section is all the file holds.
        QTest::newRow("tydhpz") << "tydhpz" << "wexo.ini" << "[tydhpz] " + wire;
        QTest::newRow("tyywsqs") << "tyywsqs" << "tyywsqs.ini" << "[MyApp] " + wire;
        QTest::newRow("dhpz03") << "dhpz03" << "wexo03.ini" << "[MyApp] " + wire + " text59";
        // The whole-form keys text1 and text31 come last here, where the slips and cheques write
        // them first.
        QTest::newRow("nhjsywsqs") << "nhjsywsqs" << "nhjsywsqs.ini"
                                   << "[MyApp] text71 text72 text73 text74 text75 text76 text79 text80 text81 text82 "
                                      "text83 text84 text85 text86 text87 text88 text89 text90 text91 text92 text93 "
                                      "text94 text95 text96 text97 text98 text99 text1 text31";
        QTest::newRow("djwexo") << "djwexo" << "djwexo.ini" << credit;
        QTest::newRow("djpz02") << "djpz02" << "djpztwo.ini" << credit;
        // The file name is spelt whhhpz.ini, unlike the window name whhkpz; the test opens exactly
        // this file, so renaming it in the definition fails here.
        QTest::newRow("whhkpz") << "whhkpz" << "whhhpz.ini"
                                << "[MyApp] "
                                   "text76 text77 text41 text42 text44 text46 text48 text49 text51 text45 text47 "
                                   "text66 text69 text70 text54 text64 text53 text71 text72 text73 text74 text50";
        QTest::newRow("tspz") << "tspz" << "tspz.ini"
                              << "[MyApp] "
                                 "text57 text76 text77 text41 text42 text44 text46 text48 text49 text51 text52 "
                                 "text53 text54 text45 text47 text62 text64 text66 text69 text70 text71 text72 "
                                 "text73 text74 text50 text79 text63 text65 text67 text68";
        QTest::newRow("czzfpz") << "czzfpz" << "czzfpz.ini"
                                << "[MyApp] "
                                   "text76 text77 text41 text42 text44 text46 text48 text49 text51 text45 text47 "
                                   "text66 text69 text70 text71 text72 text73 text74 text50 text79 text59";
    }
    void firstSave()
    {
        QFETCH(QString, form);
        QFETCH(QString, fileName);
        QFETCH(QString, written);
        Form f(form);
        // The button names come from the definition because this test runs over all the families
        // of forms. What the file must contain is still written out in the row.
        const EditModeDef& edit = f.form->definition().editMode;
        f.click(edit.editButton);
        f.click(edit.saveButton);
        QFile file(f.env.file(fileName));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Splitting at any white space puts the section line and each key=value line into the list
        // as one entry, whatever the line ending. It relies on keys and values that contain no
        // blanks.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        const QStringList expected = written.split(' ');
        QCOMPARE(lines.size(), expected.size());
        // The section header and entries with a value are compared whole; of the others only the
        // key counts. An expected text31 accepts the line text31=0, while an expected text105=1
        // accepts nothing else.
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(expected[i].contains(u'=') || i == 0 ? lines[i] : lines[i].section(u'=', 0, 0), expected[i]);
    }

    // The key table of each form: every key with its millimetre box and the settings row and
    // column (左右 or 上下) in which the user finds it. Without a layout file every box shows 0
    // and the first 保存 writes every key as 0, in the form's save order; edited values go back
    // in the same order, into the form's own file, and show in the same boxes at the next load.
    void layoutKeys_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("keys");        // key:box:row caption:左右|上下, in load order
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("saveOrder");   // empty: the load order
        // The keys that the four deposit slips share. %1 keeps the place of text59 in the load
        // order, because that key moves something sideways on two of the slips and up or down on
        // the other two.
        const QString common =
            "text1:Text57:整体:左右 text31:Text58:整体:上下 text27:Text42:日期年:左右 text32:Text46:日期年:上下 "
            "text36:Text44:日期月:左右 text37:Text45:日期日:左右 text38:Text47:付款人名称:左右 "
            "text39:Text48:付款人名称:上下 %1 text40:Text49:付款人账号:上下 text41:Text50:汇出行名称:上下 "
            "text60:Text51:人民币大写:左右 text62:Text52:人民币大写:上下 text70:Text53:票据种类:左右 "
            "text73:Text54:票据种类:上下 text76:Text55:票据张数:左右 text77:Text56:票据张数:上下 "
            "text80:Text66:小写间隔:左右 text64:Text67:人民币小写:左右 text69:Text68:人民币小写:上下 "
            "text74:Text71:票据号码:左右 text75:Text72:票据号码:上下 text78:Text63:用途:左右 text79:Text65:用途:上下";
        // With text59 filled in this makes 24 keys, the number of millimetre boxes on the
        // two-column slips.
        const QString twoColumns = common.arg("text59:Text61:收款人名称:左右");
        // The single column needs a vertical key for the second party's name and five more for its
        // account, bank and place, 29 keys in all.
        const QString oneColumn = common.arg("text59:Text61:收款人名称:上下")
                                  + " text90:Text84:收款人账号:上下 text91:Text85:汇入行名称:左右 text92:Text87:省:左右 "
                                    "text93:Text86:省:上下 text94:Text88:市:左右";
        QTest::newRow("jzddy") << "jzddy" << twoColumns << "jzddy.ini" << QString();
        QTest::newRow("jzdgs3") << "jzdgs3" << twoColumns << "jzddy3.ini" << QString();
        QTest::newRow("jzdgs4") << "jzdgs4" << oneColumn << "jzddy4.ini" << QString();
        QTest::newRow("jzdgs5") << "jzdgs5" << oneColumn << "jzddy5.ini" << QString();
        QTest::newRow("jkpz")
            << "jkpz"
            << "text1:Text57:整体:左右 text31:Text58:整体:上下 text27:Text42:日期年:左右 text32:Text46:日期年:上下 "
               "text36:Text44:日期月:左右 text37:Text45:日期日:左右 text70:Text53:合同编号:左右 "
               "text59:Text61:贷款人名称:左右 text39:Text48:贷款人名称:上下 text40:Text49:收款人账号:上下 "
               "text41:Text50:汇入行名称:上下 text38:Text47:借款人名称:左右 text60:Text51:人民币大写:左右 "
               "text62:Text52:人民币大写:上下 text64:Text67:人民币小写:左右 text69:Text68:人民币小写:上下 "
               "text74:Text71:借款期限:左右 text75:Text72:借款期限:上下 text73:Text54:贷款开始年:左右 "
               "text77:Text56:贷款开始月:左右 text88:Text84:贷款开始日:左右 text89:Text85:贷款结束年:左右 "
               "text90:Text86:贷款结束月:左右 text91:Text87:贷款结束日:左右 text92:Text63:用途:左右 "
               "text93:Text65:用途:上下 text94:Text55:月利率:左右 text78:Text66:小写间隔:左右"
            << "jkpz.ini" << QString();
        QTest::newRow("hkpz")
            << "hkpz"
            << "text1:Text57:整体:左右 text31:Text58:整体:上下 text27:Text42:日期年:左右 text32:Text46:日期年:上下 "
               "text36:Text44:日期月:左右 text37:Text45:日期日:左右 text70:Text53:合同编号:左右 "
               "text59:Text61:贷款人名称:左右 text39:Text48:借款人名称:上下 text40:Text49:借款人账号:上下 "
               "text41:Text50:借款人银行:上下 text38:Text47:借款人名称:左右 text60:Text51:人民币大写:左右 "
               "text62:Text52:人民币大写:上下 text64:Text67:人民币小写:左右 text69:Text68:人民币小写:上下 "
               "text74:Text71:贷款金额:左右 text75:Text72:贷款日期年:上下 text73:Text54:贷款日期年:左右 "
               "text77:Text56:贷款日期月:左右 text88:Text84:贷款日期日:左右 text94:Text55:贷款余额:左右 "
               "text78:Text66:小写间隔:左右"
            << "hkpz.ini" << QString();
        // The one form here that saves in another order than it loads: text59 is the twelfth key
        // in the table but the eighth in the file. Both lists must name the same keys.
        QTest::newRow("lxpz")
            << "lxpz"
            << "text1:Text57:整体:左右 text31:Text58:整体:上下 text27:Text42:日期年:左右 text32:Text46:日期年:上下 "
               "text36:Text44:日期月:左右 text37:Text45:日期日:左右 text70:Text53:合同编号:左右 "
               "text38:Text47:借款人名称:左右 text39:Text48:借款人名称:上下 text40:Text49:借款人账号:上下 "
               "text41:Text50:借款人银行:上下 text59:Text61:贷款人名称:左右 text60:Text51:人民币大写:左右 "
               "text62:Text52:人民币大写:上下 text64:Text67:人民币小写:左右 text69:Text68:人民币小写:上下 "
               "text78:Text66:小写间隔:左右 text73:Text54:起息日期:左右 text75:Text72:起息日期:上下 "
               "text77:Text56:止息日期:左右 text88:Text84:月数:左右 text74:Text71:利率:左右 text94:Text55:还贷余额:左右"
            << "lxpz.ini"
            << "text1 text31 text27 text32 text36 text37 text70 text59 text40 text41 text38 text39 text60 text62 "
               "text64 text69 text74 text75 text73 text77 text78 text88 text94";
    }
    // Goes round once: no file, a save of zeros, different values typed in, a second save, and a
    // new form that reads them back. The row's table is the reference throughout, so a box tied to
    // the wrong key shows up on the way out as well as on the way back.
    void layoutKeys()
    {
        QFETCH(QString, form);
        QFETCH(QString, keys);
        QFETCH(QString, fileName);
        QFETCH(QString, saveOrder);
        Form f(form);
        const QStringList table = keys.split(' ', Qt::SkipEmptyParts);
        QStringList order;   // the keys as 保存 writes them
        // Remembers each key's place in the table, because the value typed for a key depends on
        // that place while the file may list the keys in another order.
        QHash<QString, int> index;
        for (int i = 0; i < table.size(); ++i) {
            index.insert(table[i].section(':', 0, 0), i);
            order << table[i].section(':', 0, 0);
        }
        if (!saveOrder.isEmpty())
            order = saveOrder.split(' ');
        // Guards the row itself: a key forgotten in a separate save order would otherwise show up
        // later as a puzzling difference between file contents.
        QCOMPARE(order.size(), table.size());
        const QString file = f.env.file(fileName);
        // Opens the file anew at each call, since it is read after two saves. A missing file gives
        // an empty list, which then fails the comparison instead of ending the test elsewhere.
        auto written = [&] {
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly))
                return QStringList();
            return QString::fromUtf8(in.readAll()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        };

        // No file: every box shows 0; 保存 outside edit mode writes every key as 0.
        for (const QString& item : table)
            QCOMPARE(f.text(item.section(':', 1, 1)), QStringLiteral("0"));
        f.click("Command6");
        QStringList zeros = {"[MyApp]"};
        for (const QString& k : order)
            zeros << k + "=0";
        QCOMPARE(written(), zeros);

        f.click("Command10");
        // Box i gets i + 1 millimetres, so no two boxes hold the same value and a mix-up cannot
        // cancel out. It also differs from the 0 saved before, so an unwritten key is noticed.
        for (int i = 0; i < table.size(); ++i) {
            const QStringList k = table[i].split(':');
            QLineEdit* box = f.box(k[1]);
            QVERIFY2(box && box->isEnabled(), qPrintable(k[1]));
            // The key stands in front on both sides only so that a failure names it; row caption
            // and column are what is compared. Captions in the table must not contain a blank or a
            // colon, as both are used for splitting.
            QCOMPARE(k[0] + " " + test::settingsRowOf(*f.form, box) + " " + test::settingsColumnOf(*f.form, box), k[0] + " " + k[2] + " " + k[3]);
            box->setText(QString::number(i + 1));
        }
        f.click("Command6");
        QVERIFY(!f.box(table[0].section(':', 1, 1))->isEnabled());
        QStringList expected = {"[MyApp]"};
        // Millimetres become twips at 57 each. For lxpz the key text59 has index 11, so it is
        // saved as 57 * 12 = 684, although it stands eighth in the file.
        for (const QString& k : order)
            expected << k + "=" + QString::number(57 * (index.value(k) + 1));
        QCOMPARE(written(), expected);

        // A second form built while the first still holds the test folder, so it loads the file
        // just saved. Twips turn back into the typed numbers, 684 / 57 = 12, as whole millimetres
        // without decimals.
        VoucherForm again(definitionOf(form));
        for (int i = 0; i < table.size(); ++i)
            QCOMPARE(again.text(table[i].section(':', 1, 1)), QString::number(i + 1));
    }
};

// The include after it brings in the code moc generates for this class; it is needed because a
// class with Q_OBJECT is defined in a source file here and not in a header.
WEXO_TEST_MAIN(TestEveryForm)
#include "test_every_form.moc"

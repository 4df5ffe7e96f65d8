/*
 * Checks how a typed amount turns into whole fen, Chinese capitals and a row of digit boxes. Each
 * function ending in _data fills a table, and Qt Test runs the slot of the same name once for each
 * row. Amount judges the typed text before giving out anything, while AmountToCapitals and
 * AmountToDigitBoxes convert a fen text as it comes, so both paths are tested. The places, 10 or
 * 11, are the number of digit boxes and so set the largest amount: ten boxes end at 99999999.99.
 */
#include "voucher/amount.h"
#include "support/test_env.h"

using namespace wexo;

namespace {

// Digit boxes written left to right, "·" for an empty box: "········￥5".
QStringList boxes(const QString& picture)
{
    // Each character becomes one box, so a picture must be exactly as long as the row of boxes it
    // stands for.
    QStringList result;
    for (const QChar c : picture)
        result << (c == u'·' ? QString() : QString(c));
    return result;
}

} // namespace

// The class has no fields and each slot makes its own Amount values, so the slots do not depend on
// their order.
class TestAmount : public QObject {
    Q_OBJECT
private slots:
    void capitals_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("places");
        // The fen are text, not a number, so that rows can also hold texts such as "123.4" and
        // "-500".
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("capitals");
        // The places and the amount form the row's name, so a failure shows the input that caused
        // it.
        auto row = [](const char* amount, int places, const char* fen, const char* capitals) {
            QTest::addRow("%d: %s", places, amount) << QString::fromUtf8(amount) << places << QString::fromUtf8(fen)
                                                    << QString::fromUtf8(capitals);
        };
        // An amount ending in fen gets no 整; one ending in jiao or yuan does, as the next rows
        // show.
        row("0.05", 10, "5", "伍分");
        row("0.5", 10, "50", "伍角整");
        row("1", 10, "100", "壹元整");
        // The empty jiao place between yuan and fen is spoken as 零: 107 is one yuan, no jiao,
        // seven fen.
        row("1.07", 10, "107", "壹元零柒分");
        row("10.00", 10, "1000", "壹拾元整");
        row("12.30", 10, "1230", "壹拾贰元叁角整");
        row("12.3", 10, "1230", "壹拾贰元叁角整");
        row("12.300", 10, "1230", "壹拾贰元叁角整");
        row("15", 10, "1500", "壹拾伍元整");
        // Zeros just before 元 give their 零 only when a digit follows: 10050 puts it between 元 and
        // 伍角, while 1000 below 壹拾元 has none.
        row("100.50", 10, "10050", "壹佰元零伍角整");
        row("1001.01", 10, "100101", "壹仟零壹元零壹分");
        row("3000.50", 10, "300050", "叁仟元零伍角整");
        // Several zeros in a row make a single 零: the two between 万 and 壹拾 are written once.
        row("10010.01", 10, "1001001", "壹万零壹拾元零壹分");
        row("20000", 10, "2000000", "贰万元整");
        row("105000", 10, "10500000", "壹拾万零伍仟元整");
        row("101010.10", 10, "10101010", "壹拾万零壹仟零壹拾元零壹角整");
        row("1000000", 10, "100000000", "壹佰万元整");
        row("10000000", 10, "1000000000", "壹仟万元整");
        row("99999999.99", 10, "9999999999", "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分");
        // With no digit above zero only 整 is left. Amount refuses such texts, so these rows check
        // the free function alone.
        row("", 10, "0", "整");
        row("0", 10, "0", "整");
        row("0.00", 10, "0", "整");
        row("12.30", 11, "1230", "壹拾贰元叁角整");
        // The eleventh place is the 亿, which ten places cannot reach.
        row("123456789.12", 11, "12345678912", "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分");
        row("999999999.99", 11, "99999999999", "玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分");
        // An all-zero 万 group writes no 万; its zeros still give the one 零 before the next digit.
        row("100000000", 11, "10000000000", "壹亿元整");
        row("100000001", 11, "10000000100", "壹亿零壹元整");
        row("100000100", 11, "10000010000", "壹亿零壹佰元整");
        row("100000000.50", 11, "10000000050", "壹亿元零伍角整");
        row("100050000", 11, "10005000000", "壹亿零伍万元整");
        // The 万 group is 1000 here and follows 亿 without a gap, so there is no 零; in the next row
        // it is 0100 and there is one.
        row("110000000", 11, "11000000000", "壹亿壹仟万元整");
        row("101000000", 11, "10100000000", "壹亿零壹佰万元整");
        row("200000000.01", 11, "20000000001", "贰亿元零壹分");
        // Beyond the places: no capitals rather than units that do not match the digits.
        row("100000000", 10, "10000000000", "");
        // These are twelve digits for eleven places; the row above has eleven for ten.
        row("1000000000", 11, "100000000000", "");
        // Malformed amounts as they come: "." and "-" count as zero digits.
        row("1.234", 10, "123.4", "壹佰贰拾叁元零肆分");
        // A character's unit comes from its place counted from the right. In "-500" the two zeros
        // are fen and jiao, 5 is the yuan and "-" falls on the tens, giving 零伍元整. In "123.4" the
        // point falls on the jiao, giving 零肆分.
        row("-5", 10, "-500", "零伍元整");
        row("12abc", 10, "1200", "壹拾贰元整");
    }
    void capitals()
    {
        QFETCH(QString, amount);
        QFETCH(int, places);
        QFETCH(QString, fen);
        QFETCH(QString, capitals);
        // The fen of every amount that prints is read from the text; the other rows give the
        // capitals of fen texts as such.
        const Amount read(amount, places);
        // A refused amount has an empty fenText, so comparing it with the row's fen would fail.
        if (read.printable()) {
            QCOMPARE(read.fenText(), fen);
            QCOMPARE(read.capitals(), capitals);
        }
        // This runs for every row, so printable amounts must give the same capitals both ways.
        QCOMPARE(AmountToCapitals(fen, places), capitals);
    }

    // What a change of the amount box shows: capitals and digits only for an amount that can
    // print; for any other text nothing, so no figures show that differ from what was typed.
    void shownOnlyForPrintableAmounts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("capitals");
        QTest::addColumn<QString>("picture");
        auto row = [](const char* amount, int places, const char* capitals, const char* picture) {
            QTest::addRow("%d: '%s'", places, amount) << QString::fromUtf8(amount) << places << QString::fromUtf8(capitals)
                                                      << QString::fromUtf8(picture);
        };
        // 10000 fen take five boxes and the sign a sixth, which leaves four of the ten empty.
        row("100", 10, "壹佰元整", "····￥10000");
        row("0.05", 10, "伍分", "········￥5");
        // All ten boxes hold digits, so the sign is left out rather than a digit.
        row("99999999.99", 10, "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分", "9999999999");
        row("123456789.12", 11, "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分", "12345678912");
        row("1.234", 10, "", "··········");
        // The third decimal is refused even when it is zero, although the value would fit whole
        // fen.
        row("12.300", 10, "", "··········");
        row("abc", 10, "", "··········");
        row("12abc", 10, "", "··········");
        row("-5", 10, "", "··········");
        row("+5", 10, "", "··········");
        row("1e5", 10, "", "··········");
        row("1,000", 10, "", "··········");
        row(" 12", 10, "", "··········");
        row("12.", 10, "", "··········");
        row("0", 10, "", "··········");
        row("", 11, "", "···········");
        // The form is right here, but ten places end one fen below this amount; with eleven it
        // would print.
        row("100000000", 10, "", "··········");
        row("1000000000", 11, "", "···········");
    }
    void shownOnlyForPrintableAmounts()
    {
        QFETCH(QString, amount);
        QFETCH(int, places);
        QFETCH(QString, capitals);
        QFETCH(QString, picture);
        const Amount read(amount, places);
        // Both calls are made without asking printable() first: Amount itself holds back the
        // figures of a refused text.
        QCOMPARE(read.capitals(), capitals);
        QCOMPARE(read.digitBoxes(), boxes(picture));
    }

    // The capitals as they stand against the typed amount's: the same passes; any other text
    // is refused naming both, each shortened when long.
    void capitalsMustBeTheAmounts()
    {
        const Amount hundred(QStringLiteral("100"), TenPlaces);
        QCOMPARE(hundred.capitalsRefusal("壹佰元整"), QString());
        // "100.5" has one decimal, yet its capitals are those of 100.50.
        QCOMPARE(Amount("100.5", ElevenPlaces).capitalsRefusal("壹佰元零伍角整"), QString());
        QCOMPARE(hundred.capitalsRefusal("壹佰万元整"),
                 QStringLiteral("大写金额“壹佰万元整”与小写金额 100 的大写“壹佰元整”不一致，请改正后再打印"));
        // Empty capitals count as a mismatch, not as nothing to compare.
        QCOMPARE(hundred.capitalsRefusal(""),
                 QStringLiteral("大写金额“”与小写金额 100 的大写“壹佰元整”不一致，请改正后再打印"));
        // The comparison is exact: a single blank at the end is enough for a refusal.
        QVERIFY(!hundred.capitalsRefusal("壹佰元整 ").isEmpty());
        // The message must stay short whatever was entered, yet keep the start of the text, a mark
        // that it was cut and the whole of the expected capitals.
        const QString refusal = hundred.capitalsRefusal(QString(5000, u'壹'));
        QVERIFY2(refusal.size() < 100, qPrintable(refusal));
        QVERIFY(refusal.contains(u"“壹壹壹") && refusal.contains(u"…") && refusal.contains(u"壹佰元整"));
    }

    // The digit boxes of fen texts; the text goes as it is, one character a box.
    void digitBoxes_data()
    {
        QTest::addColumn<QString>("fen");
        QTest::addColumn<int>("places");
        QTest::addColumn<QChar>("sign");
        // This is the number of identical box rows asked of AmountToDigitBoxRows; the single-row
        // call ignores it.
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("picture");
        auto row = [](const char* name, const char* fen, int places, QChar sign, int rows, const char* picture) {
            QTest::newRow(name) << QString::fromUtf8(fen) << places << sign << rows << QString::fromUtf8(picture);
        };
        row("fen only", "5", 10, YuanSign, 1, "········￥5");
        row("jiao", "50", 10, YuanSign, 1, "·······￥50");
        row("yuan", "107", 10, YuanSign, 1, "······￥107");
        row("hundred", "10050", 10, YuanSign, 1, "····￥10050");
        // Nine digits leave exactly one box, which the sign takes.
        row("sign in the leftmost box", "100000000", 10, YuanSign, 1, "￥100000000");
        row("every box full", "1000000000", 10, YuanSign, 1, "1000000000");
        row("largest ten", "9999999999", 10, YuanSign, 1, "9999999999");
        // The free function does not judge the amount, so zero gets its sign and digit here, while
        // an Amount of zero shows empty boxes.
        row("zero", "0", 10, YuanSign, 1, "········￥0");
        row("eleven, yi box empty", "1230", 11, YuanSign, 1, "······￥1230");
        row("eleven full", "12345678900", 11, YuanSign, 1, "12345678900");
        row("eleven after a full amount", "123456", 11, YuanSign, 1, "····￥123456");
        row("dollar, two rows", "123456", 11, DollarSign, 2, "····＄123456");
        // A null QChar stands for no sign, and the box left of the digit stays empty.
        row("no sign", "5", 10, QChar(), 1, "·········5");
        row("two sets", "880", 11, YuanSign, 2, "·······￥880");
        // Eleven digits do not fit ten boxes, and all stay empty; a cut number would show a wrong
        // amount.
        row("too long for ten", "10000000000", 10, YuanSign, 1, "··········");
        row("too long for eleven", "100000000000", 11, DollarSign, 2, "···········");
        // The point takes a box of its own: five characters and the sign fill six of ten.
        row("other characters kept as they come", "123.4", 10, YuanSign, 1, "····￥123.4");
    }
    void digitBoxes()
    {
        QFETCH(QString, fen);
        QFETCH(int, places);
        QFETCH(QChar, sign);
        QFETCH(int, rows);
        QFETCH(QString, picture);
        const QStringList expected = boxes(picture);
        // This guards the table itself: a miscounted picture fails here with a plain message about
        // its length.
        QCOMPARE(expected.size(), places);
        QCOMPARE(AmountToDigitBoxes(fen, places, sign), expected);
        QCOMPARE(AmountToDigitBoxRows(fen, places, sign, rows), QList<QStringList>(rows, expected));
    }

    // The one reading of the amount box: whole fen for every text that prints, else the
    // reason, with the message the user sees.
    void readOnce_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("places");
        // 64 bits are needed, as the largest eleven-place amount is 99999999999 fen.
        QTest::addColumn<qint64>("fen");
        QTest::addColumn<int>("refusal");
        const auto accepted = [](const char* amount, int places, qint64 fen) {
            QTest::addRow("%d: '%s'", places, amount) << QString::fromUtf8(amount) << places << fen
                                                      << int(Amount::Refusal::None);
        };
        // A refused amount must read as 0 fen, so the row needs only the reason.
        const auto refused = [](const char* amount, int places, Amount::Refusal refusal) {
            QTest::addRow("%d: '%s'", places, amount) << QString::fromUtf8(amount) << places << qint64(0)
                                                      << int(refusal);
        };
        accepted("0.01", 10, 1);
        accepted("0.1", 10, 10);
        // In binary floating point 0.29 * 100 falls just below 29, so a reading that multiplied
        // and cut off would give 28.
        accepted("0.29", 10, 29);
        accepted("1", 10, 100);
        accepted("12.3", 10, 1230);
        accepted("12.30", 10, 1230);
        accepted("007", 10, 700);
        // Leading zeros do not count towards the size, however many there are.
        accepted("00000000000000000001.5", 10, 150);
        accepted("1200.05", 11, 120005);
        accepted("99999999.99", 10, 9999999999);
        accepted("999999999.99", 11, 99999999999);
        accepted("12\n", 10, 1200);   // a final line feed has always counted for nothing
        using R = Amount::Refusal;
        // An empty text is reported as not above zero, not as malformed.
        refused("", 10, R::NotAboveZero);
        refused("0", 10, R::NotAboveZero);
        refused("000.00", 11, R::NotAboveZero);
        // Once the final line feed is dropped nothing is left, so this is judged like the empty
        // text.
        refused("\n", 10, R::NotAboveZero);
        // A point needs digits on both sides, so "12." and ".5" are both malformed.
        refused("12.", 10, R::Malformed);
        refused(".5", 10, R::Malformed);
        refused("1.234", 10, R::Malformed);
        refused("12.300", 10, R::Malformed);
        refused("1,000", 10, R::Malformed);
        refused(" 12", 10, R::Malformed);
        refused("12\r", 10, R::Malformed);
        // Only one final line feed is dropped; a second one, or a carriage return, makes the text
        // malformed.
        refused("12\n\n", 10, R::Malformed);
        refused("-5", 10, R::Malformed);
        refused("+5", 10, R::Malformed);
        refused("1e5", 10, R::Malformed);
        // Full-width digits are digits to Unicode, but only 0 to 9 in ASCII are taken.
        refused("１２", 10, R::Malformed);
        refused("100000000", 10, R::TooLarge);
        refused("100000000.5x", 10, R::Malformed);   // the form is judged before the size
        refused("1000000000", 11, R::TooLarge);
        // This has more digits than a qint64 can hold and must come out as too large, not wrap
        // round to some smaller number.
        refused("99999999999999999999999999", 11, R::TooLarge);
    }
    void readOnce()
    {
        QFETCH(QString, amount);
        QFETCH(int, places);
        QFETCH(qint64, fen);
        QFETCH(int, refusal);
        const Amount read(amount, places);
        QCOMPARE(int(read.refusal()), refusal);
        QCOMPARE(read.fen(), fen);
        // Accepted rows all have fen above zero and refused ones have 0, so the fen alone tell
        // whether the amount prints.
        QCOMPARE(read.printable(), fen > 0);
        const QString largest = places == TenPlaces ? QStringLiteral("99999999.99") : QStringLiteral("999999999.99");
        const QHash<int, QString> messages = {
            {int(Amount::Refusal::None), QString()},
            {int(Amount::Refusal::Malformed), QStringLiteral("金额格式不正确，请输入大于零、最多两位小数的金额")},
            {int(Amount::Refusal::TooLarge), QStringLiteral("金额超出本凭证的位数，最大金额为%1，请重新输入").arg(largest)},
            {int(Amount::Refusal::NotAboveZero), QStringLiteral("金额必须大于零，请重新输入")},
        };
        QCOMPARE(read.refusalText(), messages.value(refusal));
        if (!read.printable()) {
            QCOMPARE(read.fenText(), QString());
            QCOMPARE(read.capitals(), QString());
            // QStringList(places) is a list of that many empty strings, so the number of boxes
            // stays the same for a refused amount.
            QCOMPARE(read.digitBoxes(DollarSign), QStringList(places));
        }
    }

    // The sign goes just left of the highest digit of a printable amount.
    void digitBoxesOfAnAmount()
    {
        // 123456 takes six boxes and the sign one, leaving four of eleven empty.
        QCOMPARE(Amount("1234.56", ElevenPlaces).digitBoxes(DollarSign), boxes("····＄123456"));
        QCOMPARE(Amount("0.05", TenPlaces).digitBoxes(QChar()), boxes("·········5"));
        // 10000000 yuan are ten digits in fen, so no box is left for the sign.
        QCOMPARE(Amount("10000000", TenPlaces).digitBoxes(), boxes("1000000000"));
    }

    void printable_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("places");
        QTest::addColumn<bool>("printable");
        auto row = [](const char* amount, int places, bool printable) {
            QTest::addRow("%d: '%s'", places, amount) << QString::fromUtf8(amount) << places << printable;
        };
        row("0", 10, false);
        row("0.00", 10, false);
        row("-1", 10, false);
        row("1.234", 10, false);
        row("1e5", 10, false);
        row(" 12", 10, false);
        // Blanks are not trimmed on either side.
        row("12 ", 10, false);
        row("12abc", 10, false);
        row("", 10, false);
        row("1,000", 10, false);
        row("12.", 10, false);
        row("+5", 10, false);
        row("１２", 10, false);
        row("0.01", 10, true);
        row("1200.5", 10, true);
        row("007", 10, true);
        row("99999999.99", 10, true);
        // The same text is refused with ten places and printed with eleven in the next row.
        row("100000000", 10, false);
        row("100000000", 11, true);
        row("999999999.99", 11, true);
        row("1000000000", 11, false);
        row("100000000000000000000000000000000000000000000000000", 11, false);
        row(".5", 10, false);
        row(".", 10, false);
    }
    void printable()
    {
        QFETCH(QString, amount);
        QFETCH(int, places);
        QFETCH(bool, printable);
        const Amount read(amount, places);
        QCOMPARE(read.printable(), printable);
        // There is a message exactly when the amount cannot print.
        QCOMPARE(read.refusalText().isEmpty(), printable);
    }

    void refusalNamesTheLargestAmount()
    {
        QVERIFY(Amount(QStringLiteral("100000000"), TenPlaces).refusalText().contains(u"99999999.99"));
        QVERIFY(Amount(QStringLiteral("1000000000"), ElevenPlaces).refusalText().contains(u"999999999.99"));
        // 400 nines are beyond even a double, so the size has to be judged without turning the
        // text into a number that overflows.
        QVERIFY(Amount(QString(400, u'9'), ElevenPlaces).refusalText().contains(u"999999999.99"));
    }
};

// The macro expands to main(), so an executable holds one such class. The moc output is included
// after it because the Q_OBJECT class is defined in this source file.
WEXO_TEST_MAIN(TestAmount)
#include "test_amount.moc"

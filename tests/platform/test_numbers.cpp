/*
 * Checks how numbers are read from text, written as text, added up exactly, rounded and converted
 * between millimetres and twips, at 57 twips a millimetre. The table-driven tests come in pairs:
 * the _data function fills the rows and Qt Test runs its partner once for each, fetching the
 * columns by name. Texts to be read are tried both as QString and as UTF-8, and the two must
 * agree.
 */
#include "platform/numbers.h"
#include "support/test_env.h"

using namespace wexo;

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void numericValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << "570" << 570.0;
        QTest::newRow("fraction") << "28.5" << 28.5;
        QTest::newRow("negative") << "-285" << -285.0;
        // Reading stops at the first character that cannot continue the number and keeps what came
        // before; with no digits by then, the value is 0.
        QTest::newRow("trailing text") << "12abc" << 12.0;
        QTest::newRow("not a number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("leading blanks") << "  10.5" << 10.5;
        QTest::newRow("only point") << "." << 0.0;
        QTest::newRow("point fraction") << ".5" << 0.5;
        QTest::newRow("sign only") << "-" << 0.0;
        QTest::newRow("two points") << "1.2.3" << 1.2;
        QTest::newRow("thousands separator stops") << "1,000" << 1.0;
        // Blanks, tabs and line breaks are skipped wherever they stand, even between digits or
        // after the sign, whereas a comma ends the number.
        QTest::newRow("blanks inside") << "1 000" << 1000.0;
        QTest::newRow("tabs and line breaks inside") << "\t1\n2\r\n3.5" << 123.5;
        QTest::newRow("blank after the sign") << "- 5" << -5.0;
        QTest::newRow("exponent letter stops") << "1e2" << 1.0;
        QTest::newRow("other characters stop") << "12元5" << 12.0;
        QTest::newRow("only ASCII digits count") << "１２" << 0.0;
    }
    void numericValue()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // The slot has the same name as the function under test and hides it inside the class,
        // hence the wexo:: prefix.
        QCOMPARE(wexo::numericValue(text), value);
        // The same text as a database hands it over, in UTF-8.
        QCOMPARE(wexo::numericValue(QByteArrayView(text.toUtf8())), value);
    }

    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("10 mm") << 10 * 57.0 << "570";
        QTest::newRow("-5 mm") << -5 * 57.0 << "-285";
        QTest::newRow("10.5 mm") << 10.5 * 57 << "598.5";
        // Products such as this may be slightly off in binary; the text must not show it.
        QTest::newRow("10.1 mm") << 10.1 * 57 << "575.7";
        QTest::newRow("zero") << 0.0 << "0";
        // No sign is written for a zero.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("100/57") << 100 / 57.0 << "1.75438596491228";
        // Small values are written out in full, without an exponent.
        QTest::newRow("tiny") << 0.00001 << "0.00001";
        QTest::newRow("fen of 1234.56") << 1234.56 * 100 << "123456";
        QTest::newRow("large") << 123456789012.0 << "123456789012";
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(wexo::numberText(value), text);
    }

    // Numbers added up exactly, each for its leading number, and the sum written as the
    // program writes numbers: at most 15 significant digits, the rest rounded off.
    void decimalSum_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("sum");
        QTest::newRow("none") << QStringList{} << "0";
        QTest::newRow("tenths") << QStringList{"0.1", "0.2"} << "0.3";
        // Adds up as 100 + 200.5 + 30 + 1 + 0 + 1000: the comma ends "1,000.00" after its 1, while
        // the blank in "1 000" is skipped.
        QTest::newRow("leading numbers") << QStringList{"100", "200.5", " 30元", "1,000.00", "abc", "1 000"} << "1331.5";
        QTest::newRow("places of every length") << QStringList{"1.005", "2", "0.0050", ".5"} << "3.51";
        QTest::newRow("negative sum") << QStringList{"1", "-3.25", "- 0.5"} << "-2.75";
        QTest::newRow("cancelling out") << QStringList{"-0.5", "+0.5", "-0"} << "0";
        QTest::newRow("carry through") << QStringList{"99999.99", "0.01"} << "100000";
        QTest::newRow("a borrow") << QStringList{"100", "-0.5"} << "99.5";
        QTest::newRow("borrow through") << QStringList{"1000", "-0.01"} << "999.99";
        QTest::newRow("15 digits") << QStringList{"9999999999999.99"} << "9999999999999.99";
        QTest::newRow("16 digits rounded") << QStringList{"12345678901234.56"} << "12345678901234.6";
        // A half at the 16th digit goes up, from .25 to .3, unlike roundHalfEven, which would
        // choose the even digit.
        QTest::newRow("16 digits, a half up") << QStringList{"12345678901234.25"} << "12345678901234.3";
        // Rounded once from all its digits: going by way of .55 would wrongly give .6.
        QTest::newRow("16 digits, below a half") << QStringList{"12345678901234.549"} << "12345678901234.5";
        // The carry runs through all the nines, so the result has 16 digits, the last of them a
        // zero.
        QTest::newRow("rounded up to a new digit") << QStringList{"999999999999999.5"} << "1000000000000000";
        QTest::newRow("negative rounded") << QStringList{"-12345678901234.56"} << "-12345678901234.6";
        // The two huge numbers must cancel digit by digit to leave 0.07, which a sum kept in a
        // double could not do.
        QTest::newRow("more digits than a double holds")
            << QStringList{"100000000000000000000000000000000000000000000000000000000000000000000000000000"
                           "0000000000000000000000000000000000000000000000000000000000000000000000000000000"
                           "0000000000000000000000000000000000000000000000000000000000000000000000000000000"
                           "0000000000000000000000000000000000000000000000000000000000000000000000000000000",
                           "-100000000000000000000000000000000000000000000000000000000000000000000000000000"
                           "0000000000000000000000000000000000000000000000000000000000000000000000000000000"
                           "0000000000000000000000000000000000000000000000000000000000000000000000000000000"
                           "0000000000000000000000000000000000000000000000000000000000000000000000000000000",
                           "0.07"}
            << "0.07";
    }
    void decimalSum()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, sum);
        // One total for each overload of add. With no texts both stay as constructed and must read
        // "0".
        DecimalSum total;
        DecimalSum fromUtf8;
        for (const QString& text : texts) {
            total.add(text);
            fromUtf8.add(QByteArrayView(text.toUtf8()));
        }
        QCOMPARE(total.text(), sum);
        QCOMPARE(fromUtf8.text(), sum);
    }

    void roundsHalvesToEvenWithin16Bits()
    {
        // 28.5 and 85.5 lie halfway and go to the even neighbour, 28 and 86; 28.6 is no half and
        // goes to the nearest.
        QCOMPARE(roundHalfEven(28.5), 28.0);
        QCOMPARE(roundHalfEven(85.5), 86.0);
        QCOMPARE(roundHalfEven(-28.5), -28.0);
        QCOMPARE(roundHalfEven(28.6), 29.0);
        // The range is checked after rounding: 32767.4 becomes 32767 and fits, while 32767.6
        // becomes 32768 and gives no value.
        QCOMPARE(toInt16(32767.4).value(), std::int16_t(32767));
        QVERIFY(!toInt16(32767.6).has_value());
        QCOMPARE(toInt16(-32768.5).value(), std::int16_t(-32768)); // halves to even: -32768
        QVERIFY(!toInt16(-32769).has_value());
    }

    void millimetres()
    {
        QCOMPARE(millimetresToTwips(10), 570.0);
        QCOMPARE(wholeMillimetresDown(570), 10LL);
        // 598.5 / 57 is 10.5, and the part of a millimetre is dropped.
        QCOMPARE(wholeMillimetresDown(598.5), 10LL);
        QCOMPARE(wholeMillimetresDown(-285), -5LL);
        // Down means towards minus infinity, not towards zero: -100 / 57 is about -1.75 and gives
        // -2.
        QCOMPARE(wholeMillimetresDown(-100), -2LL);
    }
};

WEXO_TEST_MAIN(TestNumbers)
#include "test_numbers.moc"

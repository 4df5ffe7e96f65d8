#include "voucher/amount.h"
#include "support/test_env.h"

using namespace wexo;

namespace {

// Digit boxes written left to right, "·" for an empty box: "········￥5".
QStringList boxes(const QString& picture)
{
    QStringList result;
    for (const QChar c : picture)
        result << (c == u'·' ? QString() : QString(c));
    return result;
}

} // namespace

class TestAmount : public QObject {
    Q_OBJECT
private slots:
    void capitals_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("fen");
        QTest::addColumn<QString>("capitals");
        auto row = [](const char* amount, int places, const char* fen, const char* capitals) {
            QTest::addRow("%d: %s", places, amount) << QString::fromUtf8(amount) << places << QString::fromUtf8(fen)
                                                    << QString::fromUtf8(capitals);
        };
        row("0.05", 10, "5", "伍分");
        row("0.5", 10, "50", "伍角整");
        row("1", 10, "100", "壹元整");
        row("1.07", 10, "107", "壹元零柒分");
        row("10.00", 10, "1000", "壹拾元整");
        row("12.30", 10, "1230", "壹拾贰元叁角整");
        row("12.3", 10, "1230", "壹拾贰元叁角整");
        row("12.300", 10, "1230", "壹拾贰元叁角整");
        row("15", 10, "1500", "壹拾伍元整");
        row("100.50", 10, "10050", "壹佰元零伍角整");
        row("1001.01", 10, "100101", "壹仟零壹元零壹分");
        row("3000.50", 10, "300050", "叁仟元零伍角整");
        row("10010.01", 10, "1001001", "壹万零壹拾元零壹分");
        row("20000", 10, "2000000", "贰万元整");
        row("105000", 10, "10500000", "壹拾万零伍仟元整");
        row("101010.10", 10, "10101010", "壹拾万零壹仟零壹拾元零壹角整");
        row("1000000", 10, "100000000", "壹佰万元整");
        row("10000000", 10, "1000000000", "壹仟万元整");
        row("99999999.99", 10, "9999999999", "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分");
        row("", 10, "0", "整");
        row("0", 10, "0", "整");
        row("0.00", 10, "0", "整");
        row("12.30", 11, "1230", "壹拾贰元叁角整");
        row("123456789.12", 11, "12345678912", "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分");
        row("999999999.99", 11, "99999999999", "玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分");
        // An all-zero 万 group writes no 万; its zeros still give the one 零 before the next digit.
        row("100000000", 11, "10000000000", "壹亿元整");
        row("100000001", 11, "10000000100", "壹亿零壹元整");
        row("100000100", 11, "10000010000", "壹亿零壹佰元整");
        row("100000000.50", 11, "10000000050", "壹亿元零伍角整");
        row("100050000", 11, "10005000000", "壹亿零伍万元整");
        row("110000000", 11, "11000000000", "壹亿壹仟万元整");
        row("101000000", 11, "10100000000", "壹亿零壹佰万元整");
        row("200000000.01", 11, "20000000001", "贰亿元零壹分");
        // Beyond the places: no capitals rather than units that do not match the digits.
        row("100000000", 10, "10000000000", "");
        row("1000000000", 11, "100000000000", "");
        // Malformed amounts as they come: "." and "-" count as zero digits.
        row("1.234", 10, "123.4", "壹佰贰拾叁元零肆分");
        row("-5", 10, "-500", "零伍元整");
        row("12abc", 10, "1200", "壹拾贰元整");
    }
    void capitals()
    {
        QFETCH(QString, amount);
        QFETCH(int, places);
        QFETCH(QString, fen);
        QFETCH(QString, capitals);
        QCOMPARE(AmountToFenText(amount), fen);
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
        row("100", 10, "壹佰元整", "····￥10000");
        row("0.05", 10, "伍分", "········￥5");
        row("99999999.99", 10, "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分", "9999999999");
        row("123456789.12", 11, "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分", "12345678912");
        row("1.234", 10, "", "··········");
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
        row("100000000", 10, "", "··········");
        row("1000000000", 11, "", "···········");
    }
    void shownOnlyForPrintableAmounts()
    {
        QFETCH(QString, amount);
        QFETCH(int, places);
        QFETCH(QString, capitals);
        QFETCH(QString, picture);
        const AmountView view = convertAmount(amount, places);
        QCOMPARE(view.capitals, capitals);
        QCOMPARE(view.boxes, boxes(picture));
    }

    // The capitals as they stand against the typed amount's: the same passes; any other text
    // is refused naming both, each shortened when long.
    void capitalsMustBeTheAmounts()
    {
        QCOMPARE(capitalsRefusal("100", "壹佰元整", TenPlaces), QString());
        QCOMPARE(capitalsRefusal("100.5", "壹佰元零伍角整", ElevenPlaces), QString());
        QCOMPARE(capitalsRefusal("100", "壹佰万元整", TenPlaces),
                 QStringLiteral("大写金额“壹佰万元整”与小写金额 100 的大写“壹佰元整”不一致，请改正后再打印"));
        QCOMPARE(capitalsRefusal("100", "", TenPlaces),
                 QStringLiteral("大写金额“”与小写金额 100 的大写“壹佰元整”不一致，请改正后再打印"));
        QVERIFY(!capitalsRefusal("100", "壹佰元整 ", TenPlaces).isEmpty());
        const QString refusal = capitalsRefusal("100", QString(5000, u'壹'), TenPlaces);
        QVERIFY2(refusal.size() < 100, qPrintable(refusal));
        QVERIFY(refusal.contains(u"“壹壹壹") && refusal.contains(u"…") && refusal.contains(u"壹佰元整"));
    }

    void digitBoxes_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("places");
        QTest::addColumn<QChar>("sign");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("picture");
        auto row = [](const char* name, const char* amount, int places, QChar sign, int rows, const char* picture) {
            QTest::newRow(name) << QString::fromUtf8(amount) << places << sign << rows << QString::fromUtf8(picture);
        };
        row("fen only", "0.05", 10, YuanSign, 1, "········￥5");
        row("jiao", "0.5", 10, YuanSign, 1, "·······￥50");
        row("yuan", "1.07", 10, YuanSign, 1, "······￥107");
        row("hundred", "100.50", 10, YuanSign, 1, "····￥10050");
        row("sign in the leftmost box", "1000000", 10, YuanSign, 1, "￥100000000");
        row("every box full", "10000000", 10, YuanSign, 1, "1000000000");
        row("largest ten", "99999999.99", 10, YuanSign, 1, "9999999999");
        row("empty amount", "", 10, YuanSign, 1, "········￥0");
        row("eleven, yi box empty", "12.30", 11, YuanSign, 1, "······￥1230");
        row("eleven full", "123456789.00", 11, YuanSign, 1, "12345678900");
        row("eleven after a full amount", "1234.56", 11, YuanSign, 1, "····￥123456");
        row("dollar, two rows", "1234.56", 11, DollarSign, 2, "····＄123456");
        row("no sign", "0.05", 10, QChar(), 1, "·········5");
        row("two sets", "8.8", 11, YuanSign, 2, "·······￥880");
        row("too long for ten", "100000000", 10, YuanSign, 1, "··········");
        row("too long for eleven", "1000000000", 11, DollarSign, 2, "···········");
        row("malformed kept as it comes", "1.234", 10, YuanSign, 1, "····￥123.4");
    }
    void digitBoxes()
    {
        QFETCH(QString, amount);
        QFETCH(int, places);
        QFETCH(QChar, sign);
        QFETCH(int, rows);
        QFETCH(QString, picture);
        const QStringList expected = boxes(picture);
        QCOMPARE(expected.size(), places);
        const QString fen = AmountToFenText(amount);
        QCOMPARE(AmountToDigitBoxes(fen, places, sign), expected);
        QCOMPARE(AmountToDigitBoxRows(fen, places, sign, rows), QList<QStringList>(rows, expected));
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
        QCOMPARE(IsPrintableAmount(amount, places), printable);
        QCOMPARE(amountRefusal(amount, places).isEmpty(), printable);
    }

    void refusalNamesTheLargestAmount()
    {
        QVERIFY(amountRefusal(QStringLiteral("100000000"), TenPlaces).contains(u"99999999.99"));
        QVERIFY(amountRefusal(QStringLiteral("1000000000"), ElevenPlaces).contains(u"999999999.99"));
        QVERIFY(amountRefusal(QString(400, u'9'), ElevenPlaces).contains(u"999999999.99"));
    }
};

WEXO_TEST_MAIN(TestAmount)
#include "test_amount.moc"

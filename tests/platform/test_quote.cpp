/*
 * Feeds shortQuote a table of texts and limits and compares each result with the exact string
 * expected: short text kept whole, long text cut in the middle around one ellipsis, line breaks
 * and tabs turned into blanks.
 */
#include "platform/quote.h"
#include "support/test_env.h"

using namespace wexo;

class TestQuote : public QObject {
    Q_OBJECT
private slots:
    void shortQuote_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("short kept") << "10203040" << 40 << "10203040";
        QTest::newRow("empty") << "" << 40 << "";
        QTest::newRow("exactly the limit") << QString(40, u'9') << 40 << QString(40, u'9');
        // Over the limit: 26 characters of the start, "…", 13 of the end.
        QTest::newRow("one over") << "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcde" << 40
                                  << "0123456789ABCDEFGHIJKLMNOP…STUVWXYZabcde";
        // Fourteen characters against a limit of 10: the ellipsis takes one, and the other nine
        // are split 6 from the start and 3 from the end.
        QTest::newRow("chinese, limit 10") << "杭州西湖文化创意产业发展公司" << 10 << "杭州西湖文化…展公司";
        const QString wide = QStringLiteral("𠀀");   // outside the BMP: two UTF-16 units, one character
        // The limit counts characters, not UTF-16 units: 26 + 1 + 13 = 40.
        QTest::newRow("never splits a character") << wide.repeated(50) << 40
                                                  << wide.repeated(26) + "…" + wide.repeated(13);
        QTest::newRow("line breaks made blanks") << "甲\n乙\t丙" << 40 << "甲 乙 丙";
    }
    void shortQuote()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, quoted);
        QCOMPARE(wexo::shortQuote(text, limit), quoted);
    }
};

WEXO_TEST_MAIN(TestQuote)
#include "test_quote.moc"

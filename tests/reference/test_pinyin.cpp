#include "reference/pinyin.h"
#include "reference/xls_sheet.h"
#include "support/test_env.h"

using namespace wexo;

class TestPinyin : public QObject {
    Q_OBJECT
private slots:
    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        // First GB2312 level: the boundary table.
        QTest::newRow("boundaries") << "啊芭擦搭蛾发噶哈击喀垃妈拿哦啪期然撒塌挖昔压匝" << "ABCDEFGHJKLMNOPQRSTWXYZ";
        QTest::newRow("last before 芭 (B0C4)") << "澳" << "A";
        QTest::newRow("last before 匝 (D4D0)") << "孕" << "Y";
        QTest::newRow("end of level 1 (D7F9)") << "座" << "Z";
        QTest::newRow("行 in the X range") << "中国银行" << "ZGYX";
        QTest::newRow("company") << "北京华兴公司" << "BJHXGS";
        // Symbol rows of GB2312 below the first boundary.
        QTest::newRow("full-width parentheses") << "（北京）公司" << "0BJ0GS";
        QTest::newRow("full-width blank") << "\u3000" << "0";
        // Single-byte characters.
        QTest::newRow("latin, blank, full stop") << "abc Co." << "ABC CO.";
        QTest::newRow("letters and digit") << "aZ5(" << "AZ5(";
        QTest::newRow("blanks kept") << " 北京 " << " BJ ";
        QTest::newRow("quote") << "O'Neil" << "O'NEIL";
        // Chinese characters outside level 1 take the initial of their reading, not Z or 0.
        QTest::newRow("level 2 (岑沃软件)") << "岑沃软件" << "CWRJ";
        QTest::newRow("level 2 names") << "鑫淼琦" << "XMQ";
        QTest::newRow("first of level 2 (D8A1)") << "亍" << "C";
        QTest::newRow("GBK below the first boundary (B0A0)") << "盃" << "B";
        QTest::newRow("GBK extensions") << "玥堃" << "YK";
        QTest::newRow("traditional forms") << "國際銀行" << "GJYX";
        // Not Chinese and not in code page 936: one "?" for the whole character.
        QTest::newRow("outside the code page") << "a\U0001F600b" << "A?B";
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(companyInitials(name), initials);
        if (name.size() == 1)
            QCOMPARE(QString(py(name.at(0))), initials);
    }

    void numberCellsAsText_data()
    {
        // digits: the digits without the leading zeros, the zeros ending a whole number counted
        // (more than 15: Excel may not have kept the number as typed).
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("digits");
        QTest::newRow("whole") << 6222021234.0 << "6222021234" << 10;
        QTest::newRow("15 digits") << 123456789012345.0 << "123456789012345" << 15;
        QTest::newRow("15 nines") << 999999999999999.0 << "999999999999999" << 15;
        QTest::newRow("1e15") << 1e15 << "1000000000000000" << 16;
        QTest::newRow("16 digits") << 1234567890123456.0 << "1234567890123456" << 16;
        QTest::newRow("19 digits") << 6.2220212345678901e18 << "6222021234567890000" << 19;
        QTest::newRow("fraction") << 12.5 << "12.5" << 3;
        QTest::newRow("fraction of 16") << 1234567890.123456 << "1234567890.123456" << 16;
        QTest::newRow("small") << 0.001 << "0.001" << 1;
        QTest::newRow("sum with an error") << 0.1 + 0.2 << "0.30000000000000004" << 17;
        QTest::newRow("negative") << -3.0 << "-3" << 1;
        QTest::newRow("negative 15 digits") << -123456789012345.0 << "-123456789012345" << 15;
        QTest::newRow("zero") << 0.0 << "0" << 0;
    }
    void numberCellsAsText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(int, digits);
        QCOMPARE(xlsNumberText(value), text);
        QCOMPARE(xlsNumberDigits(value), digits);
    }
};

WEXO_TEST_MAIN(TestPinyin)
#include "test_pinyin.moc"

/*
 * Checks the conversion of a date into Chinese capitals and into plain number texts, and the way
 * back from those texts to a date. Cheques and vouchers use different month tables, while year and
 * day are the same for both. A month or day that cannot be written comes back as an empty optional
 * and does not stop the other parts. The tests are tables of rows, each run by the slot of the
 * same name without _data.
 */
#include "voucher/capital_date.h"
#include "support/test_env.h"

using namespace wexo;

class TestCapitalDate : public QObject {
    Q_OBJECT
private slots:
    void capitals_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("year");
        // The tables differ only for March to September, where the cheque form puts 零 in front and
        // the voucher form does not. January, February and October have the 零 in both, November
        // and December in neither.
        QTest::addColumn<QString>("chequeMonth");
        QTest::addColumn<QString>("voucherMonth");
        QTest::addColumn<QString>("day");
        auto row = [](int y, int m, int d, const char* year, const char* cheque, const char* voucher, const char* day) {
            QTest::addRow("%d-%d-%d", y, m, d) << QDate(y, m, d) << QString::fromUtf8(year) << QString::fromUtf8(cheque)
                                               << QString::fromUtf8(voucher) << QString::fromUtf8(day);
        };
        // The year is written digit by digit, without units. The day gets a leading 零 from 1 to 9
        // and for 10, 20 and 30, as in 零壹拾, but not for 11 to 19, 21 to 29 or 31, as in 壹拾玖.
        row(2024, 1, 5, "贰零贰肆", "零壹", "零壹", "零伍");
        row(2023, 3, 10, "贰零贰叁", "零叁", "叁", "零壹拾");
        row(2025, 9, 19, "贰零贰伍", "零玖", "玖", "壹拾玖");
        row(2019, 10, 31, "贰零壹玖", "零壹拾", "零壹拾", "叁拾壹");
        row(2021, 11, 30, "贰零贰壹", "壹拾壹", "壹拾壹", "零叁拾");
        row(2000, 12, 20, "贰零零零", "壹拾贰", "壹拾贰", "零贰拾");
        row(2026, 2, 1, "贰零贰陆", "零贰", "零贰", "零壹");
        row(2026, 4, 9, "贰零贰陆", "零肆", "肆", "零玖");
        row(2026, 5, 11, "贰零贰陆", "零伍", "伍", "壹拾壹");
        row(2026, 6, 15, "贰零贰陆", "零陆", "陆", "壹拾伍");
        row(2026, 7, 21, "贰零贰陆", "零柒", "柒", "贰拾壹");
        row(2026, 8, 29, "贰零贰陆", "零捌", "捌", "贰拾玖");
        row(1987, 8, 22, "壹玖捌柒", "零捌", "捌", "贰拾贰");
    }
    void capitals()
    {
        QFETCH(QDate, date);
        QFETCH(QString, year);
        QFETCH(QString, chequeMonth);
        QFETCH(QString, voucherMonth);
        QFETCH(QString, day);
        const CapitalDate cheque = DateToCapitals(date, MonthTable::Cheque);
        const CapitalDate voucher = DateToCapitals(date, MonthTable::Voucher);
        QCOMPARE(cheque.year, year);
        // Comparing with a filled optional checks both that there is a text and what it says.
        QCOMPARE(cheque.month, std::optional<QString>(chequeMonth));
        QCOMPARE(voucher.month, std::optional<QString>(voucherMonth));
        QCOMPARE(cheque.day, std::optional<QString>(day));
        QCOMPARE(voucher.day, std::optional<QString>(day));
        const NumericDate n = numericDate(date);
        QCOMPARE(n.year, QString::number(date.year()));
        QCOMPARE(n.month, QString::number(date.month()));
        QCOMPARE(n.day, QString::number(date.day()));
        // The number texts must lead back to the same date, so the two functions are checked
        // against each other.
        QCOMPARE(dateOfNumericDate(n), std::optional<QDate>(date));
    }

    // A month or day outside the tables gives no capital text (the form shows its message and
    // keeps the box); the rest is still converted.
    void outsideTheTables_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        // Month and day have separate flags, since one may fail while the other is still
        // converted.
        QTest::addColumn<bool>("monthOk");
        QTest::addColumn<bool>("dayOk");
        QTest::newRow("month 13") << "13" << "5" << false << true;
        QTest::newRow("day 32") << "3" << "32" << true << false;
        QTest::newRow("zeros") << "0" << "0" << false << false;
        // Fractions are refused, not rounded or cut to a whole number.
        QTest::newRow("fractions") << "2.5" << "1.5" << false << false;
        QTest::newRow("not numbers") << "abc" << "" << false << false;
        // The texts are read as numbers, so "03" and " 7" count as 3 and 7.
        QTest::newRow("leading zeros and blanks") << "03" << " 7" << true << true;
    }
    void outsideTheTables()
    {
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(bool, monthOk);
        QFETCH(bool, dayOk);
        // This overload takes the three texts as typed; the blank before the year must not show in
        // the capitals.
        const CapitalDate c = DateToCapitals(QStringLiteral(" 2024"), month, day, MonthTable::Voucher);
        QCOMPARE(c.year, QStringLiteral("贰零贰肆"));
        QCOMPARE(c.month.has_value(), monthOk);
        QCOMPARE(c.day.has_value(), dayOk);
        // These two do not depend on the row: they call the month and day functions directly, just
        // outside their ranges.
        QCOMPARE(monthToCapitals(13, MonthTable::Cheque), std::nullopt);
        QCOMPARE(dayToCapitals(0), std::nullopt);
    }

    void recordedDate_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QDate>("date");
        QTest::newRow("plain") << "2009" << "3" << "7" << QDate(2009, 3, 7);
        QTest::newRow("leap day") << "2024" << "2" << "29" << QDate(2024, 2, 29);
        QTest::newRow("typed with zeros and blanks") << " 2024 " << "03" << "05" << QDate(2024, 3, 5);
        // Each part is in range by itself, but together they are no calendar date. QDate() in a
        // row means that no date is expected.
        QTest::newRow("no leap day") << "2023" << "2" << "29" << QDate();
        QTest::newRow("month 13") << "2024" << "13" << "1" << QDate();
        QTest::newRow("day 31 in April") << "2024" << "4" << "31" << QDate();
        QTest::newRow("empty") << "" << "" << "" << QDate();
        QTest::newRow("fraction") << "2024" << "1.5" << "1" << QDate();
        // A minus sign is refused, although Qt itself can represent negative years.
        QTest::newRow("sign") << "-2024" << "1" << "1" << QDate();
        // Chinese numerals in the year are not read as digits.
        QTest::newRow("text") << "二〇二四" << "1" << "1" << QDate();
    }
    void recordedDate()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QDate, date);
        const auto result = dateOfNumericDate({year, month, day});
        // value_or turns an empty result into the invalid QDate the rows use, so one comparison
        // serves both outcomes.
        QCOMPARE(result.value_or(QDate()), date);
    }
};

// main() comes from this macro, which sets the environment and the locale before the tests run.
WEXO_TEST_MAIN(TestCapitalDate)
#include "test_capital_date.moc"

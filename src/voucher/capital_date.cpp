/*
 * Turns dates into the texts a voucher shows, plain or in Chinese capitals, and reads date boxes
 * back into a calendar date. Typed text goes through one of two readers: plainNumber takes a short
 * run of ASCII digits, while wholeValue takes a numeric value and then asks for a whole number in
 * range. Month and day share one routine for their capitals and differ in when it puts a zero
 * before a single digit.
 */
#include "voucher/capital_date.h"

#include "platform/numbers.h"

#include <QRegularExpression>
#include <cmath>

namespace wexo {

namespace {

const QString DigitTable = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
const QChar Zero(0x96F6); // 零
const QChar Ten(0x62FE);  // 拾

// 1 to 31 as the date tables write them: "零" before a single digit and before a whole ten
// ("零伍", "零壹拾", "零贰拾"), the ten's "壹" always written ("壹拾壹", "贰拾壹").
QString dateNumberCapitals(int n, bool zeroBeforeDigit)
{
    const int tens = n / 10;
    const int ones = n % 10;
    if (tens == 0)
        return zeroBeforeDigit ? QString(Zero) + DigitTable[ones] : QString(DigitTable[ones]);
    // With 20, tens is 2 and ones is 0, giving 零贰拾 whatever zeroBeforeDigit says; the flag matters
    // for 1 to 9 alone.
    if (ones == 0)
        return QString(Zero) + DigitTable[tens] + Ten;
    return QString(DigitTable[tens]) + Ten + DigitTable[ones];
}

// The whole number a date box's text stands for, read as its numeric value.
std::optional<int> wholeValue(const QString& text, int low, int high)
{
    const double v = numericValue(text);
    // A NaN differs from its own floor and an infinity lies outside the bounds, so neither reaches
    // the cast to int.
    if (v != std::floor(v) || v < low || v > high)
        return std::nullopt;
    return static_cast<int>(v);
}

std::optional<int> plainNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    // At most four digits cannot overflow an int.
    return t.toInt();
}

} // namespace

NumericDate numericDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return {QString::number(date.year()), QString::number(date.month()), QString::number(date.day())};
}

std::optional<QDate> dateOfNumericDate(const NumericDate& date)
{
    const auto y = plainNumber(date.year);
    const auto m = plainNumber(date.month);
    const auto d = plainNumber(date.day);
    if (!y || !m || !d || *y < 1)
        return std::nullopt;
    const QDate result(*y, *m, *d);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

QString yearToCapitals(const QString& yearText)
{
    QString result;
    for (const QChar c : yearText) {
        if (c >= u'0' && c <= u'9')
            result += DigitTable[c.unicode() - u'0'];
    }
    return result;
}

std::optional<QString> monthToCapitals(int month, MonthTable table)
{
    if (month < 1 || month > 12)
        return std::nullopt;
    // Month 3 is 零叁 in the cheque table and 叁 in the other; month 10 is 零壹拾 in both.
    return dateNumberCapitals(month, table == MonthTable::Cheque || month <= 2);
}

std::optional<QString> dayToCapitals(int day)
{
    if (day < 1 || day > 31)
        return std::nullopt;
    return dateNumberCapitals(day, true);
}

CapitalDate DateToCapitals(const QString& yearText, const QString& monthText, const QString& dayText,
                           MonthTable table)
{
    CapitalDate result;
    result.year = yearToCapitals(yearText);
    if (const auto m = wholeValue(monthText, 1, 12))
        result.month = monthToCapitals(*m, table);
    if (const auto d = wholeValue(dayText, 1, 31))
        result.day = dayToCapitals(*d);
    return result;
}

CapitalDate DateToCapitals(const QDate& date, MonthTable table)
{
    const NumericDate n = numericDate(date);
    // An invalid date arrives here as three empty texts, so its year comes out empty.
    return DateToCapitals(n.year, n.month, n.day, table);
}

} // namespace wexo

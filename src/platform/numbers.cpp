/*
 * Converts between text and numbers by way of decimal digits, and rounds doubles with a range
 * check. One digit reader serves both numericValue(), which passes the digits on to Qt's
 * conversion to double, and DecimalSum, which never uses a double. DecimalSum collects positive
 * and negative magnitudes in two digit arrays that share one count of decimal places; they are
 * subtracted and rounded only when the text is asked for.
 */
#include "platform/numbers.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wexo {

namespace {

// The number at the start of a text, as its sign and digits: only ASCII counts, so texts of
// 16-bit and of 8-bit (UTF-8) characters read alike. Blanks, tabs and line breaks count for
// nothing wherever they stand ("1 000" is 1000).
struct LeadingDigits {
    bool negative = false;
    QVarLengthArray<char, 32> whole;
    QVarLengthArray<char, 32> fraction;
    bool any() const { return !whole.isEmpty() || !fraction.isEmpty(); }
};

// Stops at the first character that does not fit: "- 1 2.5x" gives negative, whole "12" and
// fraction "5". A lone "-" or "." gives no digits.
template <typename Char>
LeadingDigits leadingDigits(const Char* text, qsizetype n)
{
    const auto isBlank = [](Char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const auto isDigit = [](Char c) { return c >= '0' && c <= '9'; };
    LeadingDigits number;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        number.negative = text[i++] == '-';
        skipBlanks();
    }
    for (; i < n && isDigit(text[i]); skipBlanks())
        number.whole.append(char(text[i++]));
    if (i < n && text[i] == '.') {
        ++i;
        for (skipBlanks(); i < n && isDigit(text[i]); skipBlanks())
            number.fraction.append(char(text[i++]));
    }
    return number;
}

template <typename Char>
double leadingNumber(const Char* text, qsizetype n)
{
    const LeadingDigits digits = leadingDigits(text, n);
    if (!digits.any())
        return 0.0;
    QVarLengthArray<char, 64> number;
    if (digits.negative)
        number.append('-');
    number.append(digits.whole.data(), digits.whole.size());
    if (!digits.fraction.isEmpty()) {
        number.append('.');
        number.append(digits.fraction.data(), digits.fraction.size());
    }
    bool ok = false;
    const double v = QByteArrayView(number.data(), number.size()).toDouble(&ok);
    // A number beyond the range of a double fails the conversion and counts as 0, not as infinity.
    return ok ? v : 0.0;
}

} // namespace

double numericValue(const QString& text) { return leadingNumber(text.utf16(), text.size()); }

double numericValue(QByteArrayView utf8) { return leadingNumber(utf8.data(), utf8.size()); }

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    QString s = QString::fromLatin1(buf);
    // %g turns to an exponent for small values such as 0.000015, and for large ones from 1e15.
    // Zero prints as "0", so the logarithm below never gets it.
    if (s.contains(u'e') || s.contains(u'E')) {
        // Write the same 15 significant digits without an exponent.
        const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
        // For 0.000015 the exponent is -5, so 19 decimals hold the 15 digits; the zeros at the end
        // are then cut off.
        const int decimals = std::max(0, 14 - exponent);
        std::snprintf(buf, sizeof buf, "%.*f", std::min(decimals, 40), value);
        s = QString::fromLatin1(buf);
        // Without a point the zeros at the end belong to the whole number and must stay.
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
    }
    // Also reached by a tiny negative value such as -1e-50, whose 40 decimals are all zero.
    if (s == u"-0")
        s = QStringLiteral("0");
    return s;
}

namespace {

// Decimal digits, the lowest first: a -= b, where a >= b.
void subtract(std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // 2 minus 5 gives -3: the digit becomes 7 and 1 is borrowed from the next place.
        int d = a[i] - borrow - (i < b.size() ? b[i] : 0);
        borrow = d < 0;
        a[i] = std::uint8_t(d + 10 * borrow);
    }
}

// Compares two digit strings, the lowest digit first, of any length (high zeros count for nothing).
int compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    for (std::size_t i = std::max(a.size(), b.size()); i-- > 0;) {
        const int x = i < a.size() ? a[i] : 0;
        const int y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace

void DecimalSum::add(const QString& text) { add(QByteArrayView(text.toUtf8())); }

void DecimalSum::add(QByteArrayView utf8)
{
    const LeadingDigits d = leadingDigits(utf8.data(), utf8.size());
    add(d.negative, {d.whole.data(), std::size_t(d.whole.size())}, {d.fraction.data(), std::size_t(d.fraction.size())});
}

void DecimalSum::add(bool negative, std::string_view whole, std::string_view fraction)
{
    // Zeros that carry no value are dropped, so "1.500" asks for one decimal place, not three.
    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    if (whole.empty() && fraction.empty())
        return;
    // More places than so far: both sums take them on (as zeros).
    if (fraction.size() > places_) {
        // Both arrays must shift together, as index places_ is the units digit in each. Going from
        // one place to two, 12.3 changes from {3,2,1} to {0,3,2,1}.
        const std::size_t more = fraction.size() - places_;
        plus_.insert(plus_.begin(), more, 0);
        minus_.insert(minus_.begin(), more, 0);
        places_ = fraction.size();
    }
    std::vector<std::uint8_t>& sum = negative ? minus_ : plus_;
    // Lines the lowest digit up with its place: with places_ at 3, adding 1.5 starts at index 2,
    // the tenths.
    std::size_t at = places_ - fraction.size();
    sum.resize(std::max(sum.size(), at + fraction.size() + whole.size()), 0);
    int carry = 0;
    const auto addDigit = [&](int digit) {
        const int d = sum[at] + digit + carry;
        sum[at++] = std::uint8_t(d % 10);
        carry = d / 10;
    };
    for (std::size_t i = fraction.size(); i-- > 0;)
        addDigit(fraction[i] - '0');
    for (std::size_t i = whole.size(); i-- > 0;)
        addDigit(whole[i] - '0');
    // The carry can run past the top: 99 plus 1 turns {9,9} into {0,0,1}.
    for (; carry; ) {
        if (at == sum.size())
            sum.push_back(0);
        addDigit(0);
    }
}

QString DecimalSum::text() const
{
    // The smaller magnitude is taken from the larger, as subtract() requires; the comparison gives
    // the sign.
    const int order = compare(plus_, minus_);
    const bool negative = order < 0;
    std::vector<std::uint8_t> digits = negative ? minus_ : plus_;
    subtract(digits, negative ? plus_ : minus_);
    // High zeros must go first, since the size is taken below as the number of significant digits.
    while (!digits.empty() && digits.back() == 0)
        digits.pop_back();
    if (digits.empty())
        return QStringLiteral("0");
    // At most 15 significant digits: the rest rounded off, a half and more upwards.
    constexpr std::size_t Significant = 15;
    if (digits.size() > Significant) {
        const std::size_t lowest = digits.size() - Significant;
        const bool up = digits[lowest - 1] >= 5;
        std::fill(digits.begin(), digits.begin() + lowest, 0);
        // Carries through nines: 999999999999999.5 becomes 1000000000000000, one digit longer.
        for (std::size_t i = lowest; up; ++i) {
            if (i == digits.size())
                digits.push_back(0);
            const bool carry = digits[i] == 9;
            digits[i] = carry ? 0 : digits[i] + 1;
            if (!carry)
                break;
        }
    }
    QString s;
    if (negative)
        s += u'-';
    if (digits.size() <= places_)
        s += u'0';
    for (std::size_t i = digits.size(); i-- > places_;)
        s += QChar(u'0' + digits[i]);
    std::size_t last = 0;   // the lowest place after the point that is not zero
    while (last < places_ && last < digits.size() && digits[last] == 0)
        ++last;
    if (last < places_) {
        s += u'.';
        // Places above the highest stored digit are written as zeros: {5} with three places gives
        // "0.005".
        for (std::size_t i = places_; i-- > last;)
            s += QChar(u'0' + (i < digits.size() ? digits[i] : 0));
    }
    return s;
}

double roundHalfEven(double value) { return std::nearbyint(value); } // default rounding: to nearest, ties to even

std::optional<std::int16_t> toInt16(double value)
{
    // Rounding comes before the range check: 32767.4 passes as 32767, while 32767.5 becomes 32768
    // and is refused. The check must precede the cast, which is undefined outside the range.
    const double r = roundHalfEven(value);
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

bool inInt16Range(double value) { return toInt16(value).has_value(); }

// floor() rather than the cast does the rounding, so -1 twip gives -1, not 0.
long long wholeMillimetresDown(double twips) { return static_cast<long long>(std::floor(twips / TwipsPerMillimetre)); }

} // namespace wexo

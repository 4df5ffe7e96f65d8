#include "platform/numbers.h"

#include <QVarLengthArray>

#include <cmath>
#include <cstdio>

namespace wexo {

namespace {

// The number at the start of a text of 16-bit or 8-bit (UTF-8) characters: only ASCII counts,
// so both read alike. Blanks, tabs and line breaks count for nothing wherever they stand
// ("1 000" is 1000).
template <typename Char>
double leadingNumber(const Char* text, qsizetype n)
{
    const auto isBlank = [](Char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const auto isDigit = [](Char c) { return c >= '0' && c <= '9'; };
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    QVarLengthArray<char, 64> number;
    skipBlanks();
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        number.append(char(text[i++]));
        skipBlanks();
    }
    bool digits = false;
    for (; i < n && isDigit(text[i]); skipBlanks()) {
        number.append(char(text[i++]));
        digits = true;
    }
    if (i < n && text[i] == '.') {
        number.append(char(text[i++]));
        for (skipBlanks(); i < n && isDigit(text[i]); skipBlanks()) {
            number.append(char(text[i++]));
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (number.back() == '.')
        number.removeLast();
    bool ok = false;
    const double v = QByteArrayView(number.data(), number.size()).toDouble(&ok);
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
    if (s.contains(u'e') || s.contains(u'E')) {
        // Write the same 15 significant digits without an exponent.
        const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
        const int decimals = std::max(0, 14 - exponent);
        std::snprintf(buf, sizeof buf, "%.*f", std::min(decimals, 40), value);
        s = QString::fromLatin1(buf);
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
    }
    if (s == u"-0")
        s = QStringLiteral("0");
    return s;
}

double roundHalfEven(double value) { return std::nearbyint(value); } // default rounding: to nearest, ties to even

std::optional<std::int16_t> toInt16(double value)
{
    const double r = roundHalfEven(value);
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

bool inInt16Range(double value) { return toInt16(value).has_value(); }

long long wholeMillimetresDown(double twips) { return static_cast<long long>(std::floor(twips / TwipsPerMillimetre)); }

} // namespace wexo

#include "platform/numbers.h"

#include <cmath>
#include <cstdio>

namespace wexo {

double numericValue(const QString& raw)
{
    // Blanks, tabs and line breaks count for nothing wherever they stand ("1 000" is 1000).
    QString text;
    text.reserve(raw.size());
    for (QChar c : raw)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            text += c;
    int i = 0;
    const int n = text.size();
    QString number;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        number += text[i++];
    bool digits = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        number += text[i++];
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        number += text[i++];
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            number += text[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (number.endsWith(u'.'))
        number.chop(1);
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0.0;
}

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

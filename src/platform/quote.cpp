#include "platform/quote.h"

#include <QList>
#include <algorithm>

namespace wexo {

QString shortQuote(const QString& text, int limit)
{
    limit = std::max(limit, 3);
    const QList<uint> all = text.toUcs4();
    QList<uint> kept;
    if (all.size() <= limit) {
        kept = all;
    } else {
        // Two thirds from the start, one third from the end: a number's or a name's start and a
        // file name's end both stay readable.
        const qsizetype tail = limit / 3;
        const qsizetype head = limit - 1 - tail;
        kept = all.first(head);
        kept.append(0x2026);   // …
        kept.append(all.last(tail));
    }
    for (uint& c : kept)
        if (QChar::category(char32_t(c)) == QChar::Other_Control || c == 0x2028 || c == 0x2029)
            c = u' ';
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size());
}

} // namespace wexo

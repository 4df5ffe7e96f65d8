/*
 * Turns characters into pinyin initials, one code point at a time. companyInitials joins surrogate
 * pairs and hands each code point to py, which asks one InitialTable shared by the whole process.
 * The table converts the character to code page 936, then places the code among sorted boundaries
 * or takes the first letter of an ICU transliteration. One mutex guards its cache and both ICU
 * objects.
 */
#include "reference/pinyin.h"

#include <QMutex>
#include <QMutexLocker>

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <array>
#include <memory>

namespace wexo {
namespace {

// The first character of each pinyin initial in GB2312 level 1, by its code in code page 936.
struct Boundary {
    quint16 code;
    char letter;
};
// Must stay in ascending code order, since letterOfCode stops at the first larger entry. I, U and
// V have no entry, so the table cannot yield them.
constexpr Boundary boundaries[] = {
    {0xB0A1, 'A'}, // 啊
    {0xB0C5, 'B'}, // 芭
    {0xB2C1, 'C'}, // 擦
    {0xB4EE, 'D'}, // 搭
    {0xB6EA, 'E'}, // 蛾
    {0xB7A2, 'F'}, // 发
    {0xB8C1, 'G'}, // 噶
    {0xB9FE, 'H'}, // 哈
    {0xBBF7, 'J'}, // 击
    {0xBFA6, 'K'}, // 喀
    {0xC0AC, 'L'}, // 垃
    {0xC2E8, 'M'}, // 妈
    {0xC4C3, 'N'}, // 拿
    {0xC5B6, 'O'}, // 哦
    {0xC5BE, 'P'}, // 啪
    {0xC6DA, 'Q'}, // 期
    {0xC8BB, 'R'}, // 然
    {0xC8F6, 'S'}, // 撒
    {0xCBFA, 'T'}, // 塌
    {0xCDDA, 'W'}, // 挖
    {0xCEF4, 'X'}, // 昔
    {0xD1B9, 'Y'}, // 压
    {0xD4D1, 'Z'}, // 匝
};

// Keeps the letter of the last boundary not above code: 0xB0F0 passes A and B, stops at C (0xB2C1)
// and gives B. Codes past Z's boundary all give Z, so compute tries the reading first for
// ideographs outside level one.
char letterOfCode(quint16 code)
{
    char letter = '0';
    for (const Boundary& b : boundaries) {
        if (code < b.code)
            break;
        letter = b.letter;
    }
    return letter;
}

bool isFirstLevel(quint16 code)
{
    // The trail test drops GBK extension codes such as 0xB040, which lie numerically among the
    // boundaries; 0xD7FA passes both byte tests and is cut off by the last one.
    const int lead = code >> 8, trail = code & 0xFF;
    return lead >= 0xB0 && lead <= 0xD7 && trail >= 0xA1 && trail <= 0xFE && code <= 0xD7F9;
}

class InitialTable {
public:
    InitialTable()
    {
        UErrorCode err = U_ZERO_ERROR;
        gbk_ = ucnv_open("windows-936-2000", &err);
        if (U_FAILURE(err))
            gbk_ = nullptr;
        if (gbk_) {
            err = U_ZERO_ERROR;
            // ICU's default would write a substitute for an unmappable character and report
            // success; stopping makes codeOf see the failure and return 0x3F.
            ucnv_setFromUCallBack(gbk_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
        }
        err = U_ZERO_ERROR;
        // Latin-ASCII strips the tone marks: 安 becomes ān, then an. Without it ā would fail the
        // letter tests in readingInitial.
        reading_.reset(icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, err));
        if (U_FAILURE(err))
            reading_.reset();
    }
    ~InitialTable()
    {
        if (gbk_)
            ucnv_close(gbk_);
    }

    QChar initial(char32_t c)
    {
        QMutexLocker lock(&mutex_);
        if (c < cache_.size()) {
            char16_t& slot = cache_[c];
            // Zero marks a slot not computed yet; characters above U+FFFF have no slot and are
            // computed on each call.
            if (!slot)
                slot = compute(c);
            return QChar(slot);
        }
        return QChar(compute(c));
    }

private:
    // The code of c in code page 936: one byte or two (lead byte high); 0x3F when it has none.
    quint16 codeOf(char32_t c, int* bytes)
    {
        *bytes = 1;
        if (!gbk_)
            return c < 0x80 ? quint16(c) : quint16(0x3F);
        UChar units[2];
        int32_t n = 0;
        if (c > 0xFFFF) {
            // 0xD7C0 is 0xD800 less 0x40, the part of c >> 10 that stands for 0x10000: U+20000
            // gives D840 DC00.
            units[0] = UChar(0xD7C0 + (c >> 10));
            units[1] = UChar(0xDC00 | (c & 0x3FF));
            n = 2;
        } else {
            units[0] = UChar(c);
            n = 1;
        }
        char out[8];
        UErrorCode err = U_ZERO_ERROR;
        ucnv_resetFromUnicode(gbk_);
        const int32_t len = ucnv_fromUChars(gbk_, out, sizeof out, units, n, &err);
        if (U_FAILURE(err) || len < 1 || len > 2)
            return 0x3F;
        *bytes = len;
        if (len == 1)
            return quint8(out[0]);
        return quint16((quint8(out[0]) << 8) | quint8(out[1]));
    }

    // The initial of the character's reading, or 0 when there is none.
    char16_t readingInitial(char32_t c)
    {
        if (!reading_)
            return 0;
        icu::UnicodeString s{static_cast<UChar32>(c)};
        reading_->transliterate(s);
        if (s.isEmpty())
            return 0;
        const UChar first = s.charAt(0);
        if (first >= u'a' && first <= u'z')
            return char16_t(first - u'a' + u'A');
        if (first >= u'A' && first <= u'Z')
            return char16_t(first);
        return 0;
    }

    char16_t compute(char32_t c)
    {
        int bytes = 1;
        const quint16 code = codeOf(c, &bytes);
        // Level-one characters skip the reading and use the table. An ideograph without a reading
        // falls through to the cases below.
        if (u_hasBinaryProperty(UChar32(c), UCHAR_UNIFIED_IDEOGRAPH) && !(bytes == 2 && isFirstLevel(code))) {
            if (const char16_t r = readingInitial(c))
                return r;
        }
        if (bytes == 2)
            return char16_t(letterOfCode(code));
        if (code == 0x3F && c != U'?')
            return u'?';
        if (c >= U'a' && c <= U'z')
            return char16_t(c - U'a' + U'A');
        return char16_t(c);
    }

    QMutex mutex_;
    UConverter* gbk_ = nullptr;
    std::unique_ptr<icu::Transliterator> reading_;
    std::array<char16_t, 0x10000> cache_{};
};

InitialTable& table()
{
    static InitialTable t;
    return t;
}

} // namespace

QChar py(char32_t c) { return table().initial(c); }

QString companyInitials(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name.at(i).unicode();
        // A lone surrogate is passed on as it is and comes out as "?".
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name.at(i), name.at(i + 1));
            ++i;
        }
        out += py(c);
    }
    return out;
}

} // namespace wexo

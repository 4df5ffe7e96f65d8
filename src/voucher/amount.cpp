#include "voucher/amount.h"

#include "platform/quote.h"

namespace wexo {

namespace {

const QString DigitTable = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
// The 11-place table; the 10-place table is its last ten characters.
const QString UnitTable = QStringLiteral("亿仟佰拾万仟佰拾元角分");
const QString KeptUnits = QStringLiteral("亿万元");
const QChar Wan(0x4E07);   // 万
const QChar Zero(0x96F6);  // 零
const QChar Whole(0x6574); // 整

int clampedPlaces(int places) { return std::clamp(places, 1, int(UnitTable.size())); }

// The digit of a fen text character; anything that is not a digit counts as zero.
int digitOf(QChar c) { return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0; }

// Whether the 万 group (仟万, 佰万, 拾万, 万) holds a non-zero digit. Only then is "万"
// written for a zero 万 digit; 100,000,000.00 is 壹亿元整, not 壹亿万元整 (which reads as
// 10^12).
bool wanGroupUsed(const QString& fen, const QString& units)
{
    const int wan = units.indexOf(Wan);
    if (wan < 0)
        return false;
    for (int i = std::max(0, wan - 3); i <= wan; ++i) {
        if (digitOf(fen[i]) != 0)
            return true;
    }
    return false;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

// Zeros: at most one "零" for a run of zero digits, written before the next non-zero digit,
// also across a kept unit (100.50 is 壹佰元零伍角整). When the whole 万 group is zero its
// "万" is dropped but its zeros still belong to the run, so 100,000,001.00 reads 壹亿零壹元整
// and 100,000,100.00 壹亿零壹佰元整: the one "零" stands for the gap in the figures, as the
// banks require.
QString AmountToCapitals(const QString& fenText, int places)
{
    const QString table = UnitTable.right(clampedPlaces(places));
    if (fenText.size() > table.size())
        return {};
    const QString units = table.right(fenText.size());
    const bool wanUsed = wanGroupUsed(fenText, units);
    QString result;
    int zeros = 0;
    for (int i = 0; i < fenText.size(); ++i) {
        const QChar unit = units[i];
        const int digit = digitOf(fenText[i]);
        if (digit == 0) {
            ++zeros;
            if (KeptUnits.contains(unit) && (unit != Wan || wanUsed))
                result += unit;
            continue;
        }
        if (zeros > 0)
            result += Zero;
        zeros = 0;
        result += DigitTable[digit];
        result += unit;
    }
    if (fenText.endsWith(u'0'))
        result += Whole;
    return result;
}

QStringList AmountToDigitBoxes(const QString& fenText, int places, QChar sign)
{
    const int n = std::max(places, 0);
    QStringList boxes(n);
    const int length = fenText.size();
    if (length > n)
        return boxes;
    for (int k = 0; k < length; ++k)
        boxes[n - 1 - k] = fenText[length - 1 - k];
    if (length < n && !sign.isNull())
        boxes[n - 1 - length] = sign;
    return boxes;
}

QList<QStringList> AmountToDigitBoxRows(const QString& fenText, int places, QChar sign, int rows)
{
    return QList<QStringList>(std::max(rows, 0), AmountToDigitBoxes(fenText, places, sign));
}

QString maximumAmountText(int places)
{
    return QString(std::max(clampedPlaces(places) - 2, 1), u'9') + QStringLiteral(".99");
}

Amount::Amount(const QString& text, int places) : text_(text), places_(places)
{
    // Plain decimal text: leading zeros, the whole yuan, then "." and one or two decimals. A
    // single line feed at the very end has always passed and counts for nothing.
    QStringView s(text);
    if (s.endsWith(u'\n'))
        s.chop(1);
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && s[i] == u'0')
        ++i;
    const qsizetype wholeStart = i;
    while (i < n && isDigit(s[i]))
        ++i;
    const qsizetype wholeDigits = i - wholeStart;
    const bool point = i < n && s[i] == u'.';
    const qsizetype decimalStart = point ? ++i : i;
    while (point && i < n && isDigit(s[i]))
        ++i;
    const qsizetype decimalDigits = i - decimalStart;
    if (i != n || (point && (decimalDigits < 1 || decimalDigits > 2)) || text.startsWith(u'.')) {
        refusal_ = Refusal::Malformed;
        return;
    }
    // Whole yuan digits beyond the form's places, judged on the text so that no amount is too
    // long to be caught.
    if (wholeDigits > clampedPlaces(places) - 2) {
        refusal_ = Refusal::TooLarge;
        return;
    }
    qint64 fen = 0;
    for (qsizetype k = wholeStart; k < wholeStart + wholeDigits; ++k)
        fen = fen * 10 + (s[k].unicode() - u'0');
    for (qsizetype k = decimalStart; k < decimalStart + 2; ++k)
        fen = fen * 10 + (k < decimalStart + decimalDigits ? s[k].unicode() - u'0' : 0);
    if (fen == 0) {
        refusal_ = Refusal::NotAboveZero;
        return;
    }
    fen_ = fen;
}

QString Amount::refusalText() const
{
    switch (refusal_) {
    case Refusal::None: return {};
    case Refusal::Malformed: return QStringLiteral("金额格式不正确，请输入大于零、最多两位小数的金额");
    case Refusal::TooLarge:
        return QStringLiteral("金额超出本凭证的位数，最大金额为%1，请重新输入").arg(maximumAmountText(places_));
    case Refusal::NotAboveZero: return QStringLiteral("金额必须大于零，请重新输入");
    }
    return {};
}

QString Amount::fenText() const { return printable() ? QString::number(fen_) : QString(); }

QString Amount::capitals() const { return printable() ? AmountToCapitals(fenText(), places_) : QString(); }

QStringList Amount::digitBoxes(QChar sign) const
{
    if (!printable())
        return QStringList(std::max(places_, 0));
    return AmountToDigitBoxes(fenText(), places_, sign);
}

QString Amount::capitalsRefusal(const QString& capitalsText) const
{
    const QString expected = capitals();
    if (capitalsText == expected)
        return {};
    return QStringLiteral("大写金额“%1”与小写金额 %2 的大写“%3”不一致，请改正后再打印")
        .arg(shortQuote(capitalsText), shortQuote(text_), expected);
}

} // namespace wexo

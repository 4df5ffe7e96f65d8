#include "voucher/amount.h"

#include "platform/numbers.h"
#include "platform/quote.h"

#include <QRegularExpression>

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

} // namespace

QString AmountToFenText(const QString& amountText) { return numberText(numericValue(amountText) * 100.0); }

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

AmountView convertAmount(const QString& amountText, int places, QChar sign)
{
    AmountView view;
    view.fenText = AmountToFenText(amountText);
    if (!IsPrintableAmount(amountText, places)) {
        view.boxes = QStringList(std::max(places, 0));
        return view;
    }
    view.capitals = AmountToCapitals(view.fenText, places);
    view.boxes = AmountToDigitBoxes(view.fenText, places, sign);
    return view;
}

QString maximumAmountText(int places)
{
    return QString(std::max(clampedPlaces(places) - 2, 1), u'9') + QStringLiteral(".99");
}

QString amountRefusal(const QString& amountText, int places)
{
    static const QRegularExpression plain(QStringLiteral("^0*([0-9]*)(\\.[0-9]{1,2})?$"));
    const QRegularExpressionMatch match = plain.match(amountText);
    if (!match.hasMatch() || amountText.startsWith(u'.'))
        return QStringLiteral("金额格式不正确，请输入大于零、最多两位小数的金额");
    // Whole yuan digits beyond the form's places, judged on the text so that no amount is too
    // long to be caught.
    if (match.capturedLength(1) > clampedPlaces(places) - 2)
        return QStringLiteral("金额超出本凭证的位数，最大金额为%1，请重新输入").arg(maximumAmountText(places));
    if (AmountToFenText(amountText) == u"0")
        return QStringLiteral("金额必须大于零，请重新输入");
    return {};
}

bool IsPrintableAmount(const QString& amountText, int places) { return amountRefusal(amountText, places).isEmpty(); }

QString capitalsRefusal(const QString& amountText, const QString& capitalsText, int places)
{
    const QString expected = AmountToCapitals(AmountToFenText(amountText), places);
    if (capitalsText == expected)
        return {};
    return QStringLiteral("大写金额“%1”与小写金额 %2 的大写“%3”不一致，请改正后再打印")
        .arg(shortQuote(capitalsText), shortQuote(amountText), expected);
}

} // namespace wexo

#pragma once
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace wexo {

// The amount of a voucher: the text typed in yuan, read once into whole fen (Amount), the
// amount in Chinese capitals and the digit boxes. Everything here is pure and widget-free.

// Number of places (digit boxes, units of the capital amount) a form has.
constexpr int TenPlaces = 10;      // 仟佰拾万仟佰拾元角分 (cheques, credit vouchers, ...)
constexpr int ElevenPlaces = 11;   // 亿仟佰拾万仟佰拾元角分 (deposit slips, wire transfers, ...)

// Amount signs written just left of the highest digit.
constexpr QChar YuanSign(0xFFE5);    // "￥"
constexpr QChar DollarSign(0xFF04);  // "＄" (foreign-exchange transfer voucher)

// The amount box's text read against a form's places: either whole fen or why it does not
// print. An amount prints only when it is plain decimal text (ASCII digits, optionally "." and
// one or two decimals, no sign, blanks, separators or exponent), greater than zero and within
// the form's places. The digit boxes, the capitals, the print checks and the history record
// all take this one reading; whatever is refused shows no figures and never prints.
class Amount {
public:
    enum class Refusal {
        None,
        Malformed,     // "金额格式不正确，..."
        TooLarge,      // "金额超出本凭证的位数，最大金额为..., ..."
        NotAboveZero,  // "金额必须大于零，..."
    };

    Amount(const QString& text, int places);

    const QString& text() const { return text_; }   // as typed
    int places() const { return places_; }
    bool printable() const { return refusal_ == Refusal::None; }
    Refusal refusal() const { return refusal_; }
    // The message for a refused amount ("" when it prints); shown with the title "打印",
    // information icon, focus on the amount box.
    QString refusalText() const;
    // Whole fen: "12.3" is 1230, "0.07" is 7. 0 when refused.
    qint64 fen() const { return fen_; }
    // The fen as decimal text ("1230"); empty when refused.
    QString fenText() const;
    // The amount in capitals ("壹拾贰元叁角整"); empty when refused.
    QString capitals() const;
    // The digit boxes, left to right (AmountToDigitBoxes); every box empty when refused.
    QStringList digitBoxes(QChar sign = YuanSign) const;
    // The amount in capitals as it stands in its box (some forms let the user type over it)
    // against this amount's: "" when they are the same, else the message naming both. Only
    // for a printable amount; a voucher whose capitals and figures differ is void.
    QString capitalsRefusal(const QString& capitalsText) const;

private:
    QString text_;
    int places_ = TenPlaces;
    qint64 fen_ = 0;
    Refusal refusal_ = Refusal::None;
};

// The amount in capitals for a fen text and the number of places (10 or 11):
// "1230" gives "壹拾贰元叁角整", "10050" gives "壹佰元零伍角整", "0" gives "整".
// A fen text longer than the places gives an empty text (the amount does not fit the form).
// A character that is not a digit ("-", ".") counts as a zero digit.
QString AmountToCapitals(const QString& fenText, int places);

// The digit boxes of one row, LEFT TO RIGHT: index 0 is the highest place (仟万 or 亿), the
// last index the 分 box. The fen text goes right-aligned, one character a box; the box just
// left of its first character holds the sign; boxes further left are empty; no sign when the
// text fills every box (or the sign is a null QChar). A fen text longer than the places
// leaves every box empty.
QStringList AmountToDigitBoxes(const QString& fenText, int places, QChar sign = YuanSign);

// The digit boxes of a form that has several rows filled alike (two on the foreign-exchange
// transfer voucher and the two-part deposit slip): one list per row, each as above.
QList<QStringList> AmountToDigitBoxRows(const QString& fenText, int places, QChar sign, int rows);

// The largest amount a form takes: "99999999.99" for 10 places, "999999999.99" for 11.
QString maximumAmountText(int places);

} // namespace wexo

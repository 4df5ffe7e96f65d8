#pragma once
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace wexo {

// The amount of a voucher: the text typed in yuan, its fen text, the amount in Chinese
// capitals and the digit boxes. Everything here is pure and widget-free; a form calls
// AmountToFenText once per change of its amount box and feeds the result to the others.

// Number of places (digit boxes, units of the capital amount) a form has.
constexpr int TenPlaces = 10;      // 仟佰拾万仟佰拾元角分 (cheques, credit vouchers, ...)
constexpr int ElevenPlaces = 11;   // 亿仟佰拾万仟佰拾元角分 (deposit slips, wire transfers, ...)

// Amount signs written just left of the highest digit.
constexpr QChar YuanSign(0xFFE5);    // "￥"
constexpr QChar DollarSign(0xFF04);  // "＄" (foreign-exchange transfer voucher)

// The amount in fen as decimal text: the number at the start of the amount text times 100,
// written as number text (15 significant digits, no trailing zeros). "12.3", "12.30" give
// "1230"; "0.07" gives "7"; "", "0" and "abc" give "0". A malformed amount keeps what the
// arithmetic gives ("1.234" gives "123.4", "-5" gives "-500").
QString AmountToFenText(const QString& amountText);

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

// Everything one change of the amount box writes, for forms that want it in one call. Only a
// printable amount (IsPrintableAmount) shows capitals and digits: for any other text ("1.234",
// "abc", "-5", "0", an empty box, too many places) the capitals are empty and every box is
// empty, so the form never shows figures that differ from what was typed.
struct AmountView {
    QString fenText;
    QString capitals;     // AmountToCapitals
    QStringList boxes;    // AmountToDigitBoxes, left to right
};
AmountView convertAmount(const QString& amountText, int places, QChar sign = YuanSign);

// The largest amount a form takes: "99999999.99" for 10 places, "999999999.99" for 11.
QString maximumAmountText(int places);

// Print check of the amount, run after the form's other amount checks and before anything is
// recorded. An amount prints only when it is plain decimal text (ASCII digits, optionally "."
// and one or two decimals, no sign, blanks, separators or exponent), greater than zero and
// within the form's places. The live conversion while typing is not checked.
bool IsPrintableAmount(const QString& amountText, int places);
// The message for a refused amount ("" when the amount prints); shown with the title "打印",
// information icon, focus on the amount box.
QString amountRefusal(const QString& amountText, int places);

// Print check of the amount in capitals as it stands in its box (some forms let the user type
// over it) against the capitals of a printable amount: "" when they are the same, else the
// message naming both. A voucher whose capitals and figures differ is void.
QString capitalsRefusal(const QString& amountText, const QString& capitalsText, int places);

} // namespace wexo

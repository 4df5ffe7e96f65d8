#pragma once
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace wexo {

// One millimetre counts as 57 twips, across and down.
constexpr double TwipsPerMillimetre = 57.0;

// The numeric value of a text: the number written at its start (an optional sign, digits, an
// optional "." and fraction); blanks, tabs and line breaks are skipped wherever they stand. A
// text that does not start with a number counts as 0: "12abc" is 12, "abc" is 0, "-5.5mm" is
// -5.5, "1 000" is 1000.
double numericValue(const QString& text);
// The same for UTF-8 text (a database value).
double numericValue(QByteArrayView utf8);

// A number as the program writes it: plain decimal, at most 15 significant digits, no
// trailing zeros, no exponent, no blanks or separators, "-" before a negative value:
// 570, 28.5, 1.75438596491228, -285.
QString numberText(double value);

// Adds up the numbers at the start of texts (as numericValue() reads each: "12.30元" adds 12.3)
// exactly, as decimals, whatever their number of places: 280 times 1234.56 is 345676.8, never
// a binary fraction off it.
class DecimalSum {
public:
    void add(const QString& text);
    void add(QByteArrayView utf8);
    // The sum as numberText() writes a number: plain decimal, no trailing zeros, "0" for none;
    // a sum of more than 15 significant digits is rounded to 15, halves away from zero.
    QString text() const;

private:
    void add(bool negative, std::string_view whole, std::string_view fraction);
    // The sums of the positive and of the negative numbers' magnitudes: decimal digits, the
    // lowest first, the last `places_` of them after the point.
    std::vector<std::uint8_t> plus_;
    std::vector<std::uint8_t> minus_;
    std::size_t places_ = 0;
};

// Rounds to the nearest whole number, halves to the even neighbour (28.5 -> 28, 85.5 -> 86).
double roundHalfEven(double value);

// Rounds halves to even and checks the 16-bit signed range; nullopt outside -32768..32767.
std::optional<std::int16_t> toInt16(double value);
bool inInt16Range(double value);

// Millimetres to twips (x 57) and back.
inline double millimetresToTwips(double mm) { return mm * TwipsPerMillimetre; }
inline double twipsToMillimetres(double twips) { return twips / TwipsPerMillimetre; }
// Whole millimetres rounded down (towards minus infinity), as the print adjustment shows them.
long long wholeMillimetresDown(double twips);

} // namespace wexo

#pragma once
#include <QChar>
#include <QString>

namespace wexo {

// The pinyin initial of one character, as stored in the customers' initials column:
// - a character of the first GB2312 level (the one ordered by pinyin) is placed by the
//   boundary table of its code in code page 936: "啊" (B0A1) gives A, ..., "匝" (D4D1) gives Z;
// - any other Chinese character (second level, GBK extensions, traditional forms, characters
//   outside GBK) gets the initial of its reading, so that 岑 gives C and 鑫 gives X;
// - a Latin letter gives its upper-case form;
// - any other double-byte sign of code page 936 below the first boundary (full-width
//   punctuation, blanks, letters, digits) gives "0";
// - every other single-byte character (digit, blank, punctuation) is the result unchanged, and
//   a character that code page 936 cannot represent (and that is not Chinese) gives "?".
QChar py(char32_t c);
inline QChar py(QChar c) { return py(char32_t(c.unicode())); }

// The initials of a company name: py of every character, in order, one for each character
// (blanks and signs included, nothing trimmed). 北京华兴公司 -> BJHXGS, abc Co. -> ABC CO.
QString companyInitials(const QString& name);

} // namespace wexo

#pragma once
#include <QString>

namespace wexo {

// A text the user typed or chose (a voucher number, a name, an amount, a file name), as a
// message quotes it: unchanged up to `limit` characters; a longer one keeps its start and its
// end with "…" between, so that no text fills the message box. Line breaks and other control
// characters become blanks. A character outside the Basic Multilingual Plane counts as one
// and is never split.
QString shortQuote(const QString& text, int limit = 40);

} // namespace wexo

#pragma once
#include <QLocale>

namespace wexo {

// The locale of every date, number and amount the program shows or prints: Chinese (China),
// whatever the machine's locale (LANG, LC_ALL) says.
QLocale chineseLocale();

// Makes the program speak Chinese whatever the machine's locale: chineseLocale() becomes the
// default locale (dates, numbers, currency, the date pickers' calendars), the C library writes
// numbers with a decimal point, and Qt's own texts (standard buttons, file dialogs, edit menus)
// come from Qt's Chinese translations (qtbase_zh_CN.qm in Qt's translations folder, Debian's
// qt6-translations-l10n). Call once, right after the application object exists and before any
// window. False when Qt's translations were not found: Qt's own texts then stay English.
bool useChineseLocale();

} // namespace wexo

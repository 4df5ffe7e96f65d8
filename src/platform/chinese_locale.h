#pragma once
#include <QLocale>

namespace wexo {

// The locale of every date, number and amount the program shows or prints: Chinese (China),
// whatever the machine's locale (LANG, LC_ALL) says.
QLocale chineseLocale();

// Makes the program speak Chinese whatever the machine's locale, in two steps around the
// application object's creation:
//  - prepareChineseLocale(), before it: Qt reads the machine's locale (QLocale::system(), which
//    its file dialogs use for the files' dates and sizes) from LC_ALL, LANG, ... as the
//    application starts; they name Chinese (China) while it does.
//  - useChineseLocale(), right after it and before any window: the machine's settings come back
//    for the programs this one starts, and for the C library, which takes the machine's locale
//    (its character set among them) but writes numbers with a decimal point; chineseLocale()
//    becomes the default locale (dates, numbers, currency, the date pickers' calendars); Qt's
//    own texts (standard buttons, file dialogs, edit menus) come from Qt's Chinese translations
//    (qtbase_zh_CN.qm in Qt's translations folder, Debian's qt6-translations-l10n). False when
//    those were not found: Qt's own texts then stay English.
void prepareChineseLocale();
bool useChineseLocale();

} // namespace wexo

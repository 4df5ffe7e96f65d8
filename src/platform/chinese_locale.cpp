#include "platform/chinese_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <clocale>

namespace wexo {

QLocale chineseLocale() { return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China); }

bool useChineseLocale()
{
    QLocale::setDefault(chineseLocale());
    // Qt sets the C library's locale from the environment; printf and strtod would then write and
    // read numbers by the machine's locale (a decimal comma in some). They keep the point.
    std::setlocale(LC_NUMERIC, "C");

    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(chineseLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

} // namespace wexo

#include "platform/chinese_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <clocale>
#include <optional>

namespace wexo {
namespace {

// The variables that name the machine's locale, as they were before prepareChineseLocale().
const char* const LocaleVariables[] = {"LC_ALL", "LANGUAGE"};
std::optional<std::optional<QByteArray>> saved[std::size(LocaleVariables)];

// The few texts of Qt's file dialogs that Qt's Chinese translations lack (the type column).
class FileTypeTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        static const struct {
            const char* source;
            const char* chinese;
        } texts[] = {{"Folder", "文件夹"}, {"Drive", "驱动器"}, {"Unknown", "未知"}, {"Shortcut", "快捷方式"},
                     {"Alias", "替身"}};
        for (const auto& t : texts)
            if (qstrcmp(sourceText, t.source) == 0)
                return QString::fromUtf8(t.chinese);
        return QString();
    }
};

} // namespace

QLocale chineseLocale() { return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China); }

void prepareChineseLocale()
{
    for (std::size_t i = 0; i < std::size(LocaleVariables); ++i) {
        if (saved[i])
            continue;
        const char* name = LocaleVariables[i];
        saved[i] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }
    qputenv("LC_ALL", "zh_CN.UTF-8");
    qputenv("LANGUAGE", "zh_CN");
}

bool useChineseLocale()
{
    QLocale::system();   // read now, while the variables name Chinese, should Qt not have read them yet
    for (std::size_t i = 0; i < std::size(LocaleVariables); ++i) {
        if (!saved[i])
            continue;
        if (*saved[i])
            qputenv(LocaleVariables[i], **saved[i]);
        else
            qunsetenv(LocaleVariables[i]);
        saved[i].reset();
    }
    QLocale::setDefault(chineseLocale());
    // Qt set the C library's locale from the environment while it named Chinese, which the
    // machine may lack: the C library would then keep plain ASCII "C" for the whole run. It takes
    // the machine's own locale now, whose character set window titles (WM_NAME) and input methods
    // are encoded in. Numbers keep the point: printf and strtod would otherwise write and read them
    // by the machine's locale (a decimal comma in some).
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");

    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    static QPointer<QTranslator> fileTypes;
    if (!fileTypes) {
        fileTypes = new FileTypeTexts(QCoreApplication::instance());
        QCoreApplication::installTranslator(fileTypes);
    }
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

#include "store/failure_text.h"

#include <QSqlError>
#include <QStringList>
#include <cerrno>
#include <sqlite3.h>

namespace wexo {

FailureKind failureKind(const QSqlError& error)
{
    bool ok = false;
    // The driver gives SQLite's result code; its low byte is the primary code.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (ok) {
        switch (code) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return FailureKind::InUse;
        case SQLITE_FULL: return FailureKind::DiskFull;
        case SQLITE_READONLY: return FailureKind::ReadOnly;
        default: break;
        }
    }
    return failureKind(error.text());
}

FailureKind failureKind(const QString& rawText)
{
    struct Sign {
        QString text;
        FailureKind kind;
    };
    // SQLite's own texts are English whatever the language; the system's are in the language
    // the program runs in, so they are asked of the system.
    static const QList<Sign> signs = {
        {QString::fromLatin1(sqlite3_errstr(SQLITE_BUSY)), FailureKind::InUse},
        {QString::fromLatin1(sqlite3_errstr(SQLITE_LOCKED)), FailureKind::InUse},
        {QString::fromLatin1(sqlite3_errstr(SQLITE_FULL)), FailureKind::DiskFull},
        {QString::fromLatin1(sqlite3_errstr(SQLITE_READONLY)), FailureKind::ReadOnly},
        {qt_error_string(ENOSPC), FailureKind::DiskFull},
        {qt_error_string(EDQUOT), FailureKind::DiskFull},
        {qt_error_string(EROFS), FailureKind::ReadOnly},
        {qt_error_string(EACCES), FailureKind::ReadOnly},
        {qt_error_string(EPERM), FailureKind::ReadOnly},
    };
    for (const Sign& s : signs)
        if (!s.text.isEmpty() && rawText.contains(s.text, Qt::CaseInsensitive))
            return s.kind;
    return FailureKind::Other;
}

QString failureAdvice(FailureKind kind, bool database)
{
    switch (kind) {
    case FailureKind::Other: return QString();
    case FailureKind::InUse:
        return QStringLiteral("数据库正被占用：可能另有一个本程序（在这台或别的电脑上）正在使用它。"
                              "请稍候，或关闭另一个本程序后再试。");
    case FailureKind::DiskFull: return QStringLiteral("磁盘已满。请删除不需要的文件，腾出磁盘空间后再试。");
    case FailureKind::ReadOnly:
        return database ? QStringLiteral("数据库文件或它所在的文件夹是只读的（或没有写入权限），改动无法保存。"
                                         "请取消只读属性或取得写入权限后再试。")
                        : QStringLiteral("文件或它所在的文件夹是只读的（或没有写入权限）。"
                                         "请换一个位置，或取消只读属性后再试。");
    }
    return QString();
}

namespace {

QString withAdvice(const QString& advice, const QString& rawText)
{
    if (advice.isEmpty())
        return rawText;
    if (rawText.trimmed().isEmpty())
        return advice;
    return QStringLiteral("%1\n（详细信息：%2）").arg(advice, rawText.trimmed());
}

} // namespace

QString databaseFailureText(const QSqlError& error)
{
    return withAdvice(failureAdvice(failureKind(error), true), error.text());
}

QString databaseFailureText(const QString& rawText)
{
    return withAdvice(failureAdvice(failureKind(rawText), true), rawText);
}

QString fileFailureText(const QString& rawText)
{
    return withAdvice(failureAdvice(failureKind(rawText), false), rawText);
}

} // namespace wexo

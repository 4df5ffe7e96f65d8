/*
 * Turns a failed operation's error into a message for the user. The error is classed as a
 * FailureReason, advice() picks the sentence for it, and withAdvice() puts the raw text behind it.
 * A reason without advice falls back to reasonText(). The wording for the database and for other
 * files differs only where writing is not permitted.
 */
#include "store/failure_text.h"

#include "platform/failure_reason.h"

#include <QSqlError>

namespace wexo {
namespace {

// The sentence saying what to do (empty for a reason the user can do nothing about);
// database: the wording for the database file.
QString advice(FailureReason reason, bool database)
{
    switch (reason) {
    case FailureReason::InUse:
        return QStringLiteral("数据库正被占用：可能另有一个本程序（在这台或别的电脑上）正在使用它。"
                              "请稍候，或关闭另一个本程序后再试。");
    case FailureReason::DiskFull: return QStringLiteral("磁盘已满。请删除不需要的文件，腾出磁盘空间后再试。");
    case FailureReason::ReadOnlyFile:
    case FailureReason::ReadOnlyFileSystem:
    case FailureReason::NoPermission:
        return database ? QStringLiteral("数据库文件或它所在的文件夹是只读的（或没有写入权限），改动无法保存。"
                                         "请取消只读属性或取得写入权限后再试。")
                        : QStringLiteral("文件或它所在的文件夹是只读的（或没有写入权限）。"
                                         "请换一个位置，或取消只读属性后再试。");
    default: return QString();
    }
}

// Blank raw text drops the whole bracketed part, so no empty brackets are shown.
QString withAdvice(const QString& advice, const QString& rawText)
{
    if (rawText.trimmed().isEmpty())
        return advice;
    // One arg() call takes both texts, so a %1 or %2 inside the raw text is not mistaken for a
    // placeholder.
    return QStringLiteral("%1\n（详细信息：%2）").arg(advice, rawText.trimmed());
}

QString failureText(const QString& rawText, bool database)
{
    const QString what = advice(textReason(rawText), database);
    return what.isEmpty() ? reasonText(rawText) : withAdvice(what, rawText);
}

} // namespace

QString databaseFailureText(const QSqlError& error)
{
    // Classed from the whole error object, where failureText() has only a text to go by.
    const QString what = advice(failureReason(error), true);
    return what.isEmpty() ? reasonText(error) : withAdvice(what, error.text());
}

QString databaseFailureText(const QString& rawText) { return failureText(rawText, true); }

QString fileFailureText(const QString& rawText) { return failureText(rawText, false); }

} // namespace wexo

/*
 * Sorts an errno, an SQLite result code, a QSqlError or a plain message into a FailureReason and
 * words it in Chinese. The meanings table drives both kinds of lookup: numbers are compared with
 * it directly, and signs() derives from it the message texts to search for. Where both a code and
 * a text are at hand, the text is searched only if the code tells nothing. explained() then joins
 * the Chinese wording with the system's own text.
 */
#include "platform/failure_reason.h"

#include <QList>
#include <QSqlError>
#include <cerrno>
#include <initializer_list>
#include <sqlite3.h>

namespace wexo {
namespace {

// Every reason with the error numbers and SQLite result codes that mean it.
struct Meaning {
    FailureReason reason;
    std::initializer_list<int> osErrors;
    std::initializer_list<int> sqliteCodes;
};

// Lookups take the first row that matches, so a number belongs in one row only. A new reason also
// needs its wording in reasonExplanation().
const Meaning meanings[] = {
    {FailureReason::InUse, {}, {SQLITE_BUSY, SQLITE_LOCKED}},
    {FailureReason::Damaged, {}, {SQLITE_CORRUPT}},
    {FailureReason::NotADatabase, {}, {SQLITE_NOTADB}},
    {FailureReason::DiskFull, {ENOSPC, EDQUOT}, {SQLITE_FULL}},
    {FailureReason::ReadOnlyFile, {}, {SQLITE_READONLY}},
    {FailureReason::ReadOnlyFileSystem, {EROFS}, {}},
    {FailureReason::NoPermission, {EACCES, EPERM}, {SQLITE_PERM}},
    {FailureReason::Missing, {ENOENT}, {}},
    {FailureReason::CannotOpen, {}, {SQLITE_CANTOPEN}},
    {FailureReason::DiskError, {EIO}, {SQLITE_IOERR}},
};

struct Sign {
    QString text;
    FailureReason reason;
};

// The texts that tell each reason: SQLite's own (English whatever the language) and the
// system's, asked of the system, as they read in the language the program runs in.
const QList<Sign>& signs()
{
    // Built once, on the first call: the system's texts stay in the language in force at that
    // moment.
    static const QList<Sign> all = [] {
        QList<Sign> list;
        for (const Meaning& m : meanings) {
            for (int code : m.sqliteCodes)
                list.append({QString::fromLatin1(sqlite3_errstr(code)), m.reason});
            for (int e : m.osErrors)
                list.append({qt_error_string(e), m.reason});
        }
        return list;
    }();
    return all;
}

QString explained(FailureReason reason, const QString& systemText)
{
    const QString why = reasonExplanation(reason);
    // Unknown has no wording, so the system's text goes back as it came, not even trimmed.
    if (why.isEmpty())
        return systemText;
    const QString own = systemText.trimmed();
    // A blank system text gives the Chinese alone, without empty brackets.
    return own.isEmpty() ? why : QStringLiteral("%1（%2）").arg(why, own);
}

} // namespace

FailureReason osErrorReason(int osError)
{
    for (const Meaning& m : meanings)
        for (int e : m.osErrors)
            if (e == osError)
                return m.reason;
    return FailureReason::Unknown;
}

FailureReason sqliteReason(int resultCode)
{
    // An extended result code carries its primary code in its low byte.
    const int primary = resultCode & 0xff;
    // For example 266 (SQLITE_IOERR_READ) was masked to 10, SQLITE_IOERR, which gives DiskError.
    for (const Meaning& m : meanings)
        for (int code : m.sqliteCodes)
            if (code == primary)
                return m.reason;
    return FailureReason::Unknown;
}

FailureReason textReason(const QString& text)
{
    // The first sign found anywhere in the text wins, in the table's order. Empty signs are
    // skipped because contains() finds an empty string in every text.
    for (const Sign& s : signs())
        if (!s.text.isEmpty() && text.contains(s.text, Qt::CaseInsensitive))
            return s.reason;
    return FailureReason::Unknown;
}

FailureReason failureReason(const QSqlError& error)
{
    bool ok = false;
    // The SQLite driver gives SQLite's result code.
    const int code = error.nativeErrorCode().toInt(&ok);
    const FailureReason reason = ok ? sqliteReason(code) : FailureReason::Unknown;
    // The text is searched both when the code is no number and when it is one the table lacks,
    // such as SQLITE_ERROR.
    return reason != FailureReason::Unknown ? reason : textReason(error.text());
}

QString reasonExplanation(FailureReason reason)
{
    switch (reason) {
    case FailureReason::Unknown: return QString();
    case FailureReason::InUse: return QStringLiteral("数据库正被占用");
    case FailureReason::Damaged: return QStringLiteral("数据库文件已损坏");
    case FailureReason::NotADatabase: return QStringLiteral("不是数据库文件");
    case FailureReason::DiskFull: return QStringLiteral("磁盘已满");
    case FailureReason::NoPermission: return QStringLiteral("没有访问权限");
    case FailureReason::ReadOnlyFile: return QStringLiteral("文件是只读的");
    case FailureReason::ReadOnlyFileSystem: return QStringLiteral("磁盘是只读的");
    case FailureReason::Missing: return QStringLiteral("文件或文件夹不存在");
    case FailureReason::CannotOpen: return QStringLiteral("文件不存在或没有访问权限");
    case FailureReason::DiskError: return QStringLiteral("磁盘读写出错");
    }
    // Reached only by a value outside the enumeration; with no default label above, the compiler
    // can warn of a reason left out.
    return QString();
}

QString reasonText(int osError) { return explained(osErrorReason(osError), qt_error_string(osError)); }

QString reasonText(const QSqlError& error) { return explained(failureReason(error), error.text()); }

QString sqliteReasonText(int resultCode, const QString& text)
{
    const FailureReason reason = sqliteReason(resultCode);
    return explained(reason != FailureReason::Unknown ? reason : textReason(text), text);
}

QString reasonText(const QString& text)
{
    const FailureReason reason = textReason(text);
    // An explained text still carries the system's words in its brackets, so its reason is found
    // again; the Chinese beside them is what stops a second round.
    if (reason == FailureReason::Unknown || text.contains(reasonExplanation(reason)))
        return text;
    return explained(reason, text);
}

} // namespace wexo

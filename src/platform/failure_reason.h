#pragma once
#include <QString>

class QSqlError;

namespace wexo {

// Why the system refused a file or the database, as the user is told it: in Chinese, with the
// system's own text kept after it in brackets, e.g. "数据库文件已损坏（database disk image is
// malformed）". The reason is told apart by the system's error number, by SQLite's result
// code, or else by the texts of SQLite (English whatever the language) and of the system (in
// the language the program runs in).
enum class FailureReason {
    Unknown,
    InUse,              // another copy of the program holds the database (busy, locked)
    Damaged,            // the database file is damaged
    NotADatabase,       // the file is no database
    DiskFull,           // the disk (or the user's quota) is full
    NoPermission,       // the user may not read or write the file or its folder
    ReadOnlyFile,       // the database file (or its folder) can only be read
    ReadOnlyFileSystem, // the disk (file system) can only be read
    Missing,            // the file or a folder on its path does not exist
    CannotOpen,         // SQLite could not open the file (missing, or no permission)
    DiskError,          // the disk failed to read or write
};

FailureReason failureReason(const QSqlError& error);
FailureReason osErrorReason(int osError);
FailureReason sqliteReason(int resultCode);   // primary or extended result code
FailureReason textReason(const QString& text);

// The Chinese for a reason ("磁盘已满"); empty for Unknown.
QString reasonExplanation(FailureReason reason);

// A system's reason for a message: the Chinese explanation, then the system's text in
// brackets. A reason of no known kind keeps the system's text alone.
QString reasonText(int osError);                               // errno
QString reasonText(const QSqlError& error);                    // its text()
QString sqliteReasonText(int resultCode, const QString& text); // sqlite3_errmsg / sqlite3_errstr
// A text that carries a system's reason (a QFile's or QProcess's errorString, a library's
// message). A text already holding the Chinese explanation of its reason is kept as it is, so
// a message is never explained twice.
QString reasonText(const QString& text);

} // namespace wexo

#pragma once
#include <QString>

class QSqlError;

namespace wexo {

// Failures the user can do something about, told apart from SQLite's result codes and from the
// English texts of SQLite and of the system ("database is locked", "No space left on device").
enum class FailureKind {
    Other,
    InUse,      // another copy of the program holds the database (busy, locked)
    DiskFull,   // the disk (or the user's quota) is full
    ReadOnly,   // the file or its folder cannot be written
};
FailureKind failureKind(const QSqlError& error);
FailureKind failureKind(const QString& rawText);

// The text of a failed database operation for a message: a sentence saying what to do, with
// the raw text after it for reference. A failure of no known kind keeps its raw text alone.
QString databaseFailureText(const QSqlError& error);
QString databaseFailureText(const QString& rawText);
// The same for writing a file the user chose (an export, a backup copy).
QString fileFailureText(const QString& rawText);

// The sentence alone for a kind (empty for Other); database: the wording for the database file.
QString failureAdvice(FailureKind kind, bool database);

} // namespace wexo

#pragma once
#include <QString>

class QSqlError;

namespace wexo {

// The text of a failed database operation for a message. A failure the user can do something
// about (another copy holds the database, the disk is full, the file or its folder cannot be
// written) gets a sentence saying what to do, with the raw text after it for reference; any
// other reason the system gives is told as reasonText (failure_reason.h) tells it.
QString databaseFailureText(const QSqlError& error);
QString databaseFailureText(const QString& rawText);
// The same for writing a file the user chose (an export, a backup copy).
QString fileFailureText(const QString& rawText);

} // namespace wexo

#pragma once
#include <QString>
#include <functional>

namespace wexo {

// Progress of a copy: pages copied so far out of all pages.
using CopyProgress = std::function<void(int done, int total)>;

// True when both paths name the same file: the same device and inode (through symbolic links
// and hard links alike); when one is not there (yet), the same name in the same folder, the
// folders told by their device and inode (a link to a folder, or the folder's real path when it
// is reached through a link, is the folder). Opens neither.
bool sameFile(const QString& a, const QString& b);

// True when path names sjk.mdb or one of the files SQLite keeps beside it (sjk.mdb-wal,
// sjk.mdb-shm, sjk.mdb-journal), by sameFile, whatever its name. None of them may be chosen as
// a file to write or to read: replacing one loses data, and opening and closing one drops the
// locks SQLite holds on it.
bool isDatabaseFile(const QString& path);

// Copies an SQLite database with SQLite's online backup, so the copy is consistent and holds
// every committed change (also those still in the write-ahead log) while other connections
// stay open. Writes through a staging file beside target (writeThroughStagingFile) and renames
// it over target; the copy is a single self-contained file with the mode of the file it replaces
// (or the umask's). Nothing at target changes when it fails, and no staging file stays behind.
bool copyDatabase(const QString& source, const QString& target, const CopyProgress& progress, QString* error);

// The backup of sjk.mdb to target. Refuses the database and its side files (isDatabaseFile)
// as target. An index the
// background is making meanwhile is given up and begun again afterwards (BackgroundPause).
enum class BackupOutcome { Done, SameFile, Failed };
BackupOutcome backupDatabase(const QString& target, const CopyProgress& progress, QString* error);

// Puts a copy of source in place of sjk.mdb. The source must be one of this program's
// databases (checkDatabaseFile), not sjk.mdb or one of its side files (isDatabaseFile, never
// opened); otherwise nothing changes. Every connection of the program
// lets go (DatabaseEvents::aboutToReplace), the old database is folded into one file (its
// write-ahead log applied and removed) and kept beside as sjk-<date>-<time>.mdb, the copy is
// renamed over sjk.mdb in one step, and every connection opens again and queries again
// (DatabaseEvents::replaced). The background making the old file's indexes ends first
// (BackgroundPause). The restored file keeps the mode sjk.mdb had. A source in
// write-ahead-log mode that SQLite cannot open where it lies (a read-only folder) is copied as
// it is (with its log) into the program folder first, and that copy checked and restored.
enum class RestoreOutcome { Done, SameFile, NotADatabase, Failed };
RestoreOutcome restoreDatabase(const QString& source, const CopyProgress& progress, QString* keptCopy,
                               QString* error);

} // namespace wexo

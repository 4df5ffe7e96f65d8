#include "history/database_copy.h"

#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/failure_reason.h"
#include "platform/staging_file.h"
#include "store/customer_search.h"
#include "store/database.h"
#include "store/database_events.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QThread>
#include <climits>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wexo {
namespace {

// An sqlite3 handle closed on scope exit.
class Handle {
public:
    Handle(const QString& path, int flags, QString* error)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            *error = QStringLiteral("无法打开 %1：%2")
                         .arg(path, sqliteReasonText(rc, QString::fromUtf8(sqlite3_errmsg(db_))));
            sqlite3_close(db_);
            db_ = nullptr;
        } else {
            sqlite3_busy_timeout(db_, 3000);
        }
    }
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    sqlite3* get() const { return db_; }
    bool exec(const char* sql, QString* error)
    {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            return true;
        *error = sqliteReasonText(rc, QString::fromUtf8(sqlite3_errmsg(db_)));
        return false;
    }
    void close()
    {
        if (db_)
            sqlite3_close_v2(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

bool backupPages(sqlite3* from, sqlite3* to, const CopyProgress& progress, QString* error)
{
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b) {
        *error = sqliteReasonText(sqlite3_errcode(to), QString::fromUtf8(sqlite3_errmsg(to)));
        return false;
    }
    int rc = SQLITE_OK;
    int busy = 0;
    while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        const int total = sqlite3_backup_pagecount(b);
        rc = sqlite3_backup_step(b, qMax(16, total / 200));
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (++busy > 300)
                break;
            QThread::msleep(10);
            continue;
        }
        if (progress) {
            const int all = sqlite3_backup_pagecount(b);
            progress(all - sqlite3_backup_remaining(b), all);
        }
    }
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        *error = sqliteReasonText(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        return false;
    }
    return true;
}

// Side files SQLite keeps next to a database in WAL mode.
QStringList sideFiles(const QString& path)
{
    return {path + QStringLiteral("-wal"), path + QStringLiteral("-shm"), path + QStringLiteral("-journal")};
}

// Applies the old database's log to it and leaves it a single file, so no log of it can ever
// be applied to the file that replaces it.
bool foldIntoOneFile(const QString& path, QString* error)
{
    if (QFileInfo::exists(path)) {
        Handle db(path, SQLITE_OPEN_READWRITE, error);
        if (!db.get() || !db.exec("PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode = DELETE;", error))
            return false;
    }
    for (const QString& side : sideFiles(path)) {
        if (QFileInfo::exists(side) && !QFile::remove(side)) {
            *error = QStringLiteral("无法删除 %1").arg(side);
            return false;
        }
    }
    return true;
}

QString keptCopyPath()
{
    const QString stamp = clock().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = programFile(QStringLiteral("sjk-%1.mdb").arg(stamp));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = programFile(QStringLiteral("sjk-%1-%2.mdb").arg(stamp).arg(n));
    return path;
}

bool keepCopy(const QString& database, const QString& kept, QString* error)
{
    if (!QFileInfo::exists(database))
        return true;
    if (::link(QFile::encodeName(database).constData(), QFile::encodeName(kept).constData()) == 0)
        return true;
    if (QFile::copy(database, kept))
        return true;
    *error = QStringLiteral("无法保留原数据库 %1").arg(kept);
    return false;
}

// Closes the connections no window closed on aboutToReplace, and opens them again afterwards.
class StrayConnections {
public:
    StrayConnections()
    {
        for (const QString& name : openConnectionNames()) {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen()) {
                db.close();
                names_ << name;
            }
        }
    }
    ~StrayConnections()
    {
        for (const QString& name : names_) {
            QSqlDatabase::database(name, false).open();
        }
    }

private:
    QStringList names_;
};

// Copies source into the empty file at path with SQLite's online backup, so the copy is
// consistent and holds every committed change, and leaves it a single file.
bool backupInto(const QString& source, const QString& path, const CopyProgress& progress, QString* error)
{
    {
        // Read only: the chosen file is never changed by reading it.
        Handle from(source, SQLITE_OPEN_READONLY, error);
        if (!from.get())
            return false;
        Handle copy(path, SQLITE_OPEN_READWRITE, error);
        if (!copy.get() || !backupPages(from.get(), copy.get(), progress, error))
            return false;
        // The copy carries the source's WAL flag; make it an ordinary single file.
        if (!copy.exec("PRAGMA journal_mode = DELETE", error))
            return false;
    }
    for (const QString& side : sideFiles(path))
        QFile::remove(side);
    return true;
}

// True when the file's header marks an SQLite database in write-ahead-log mode.
bool walMarked(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = f.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") && header[18] == 2 && header[19] == 2;
}

// Copies a database file and its log (when there is one) byte for byte to path and path-wal.
bool copyWithLog(const QString& source, const QString& path, const CopyProgress& progress, QString* error)
{
    const QString log = source + QStringLiteral("-wal");
    QList<QPair<QString, QString>> files = {{source, path}};
    if (QFileInfo::exists(log))
        files.append({log, path + QStringLiteral("-wal")});
    qint64 total = 0, done = 0;
    for (const auto& f : files)
        total += QFileInfo(f.first).size();
    const auto kib = [](qint64 bytes) { return int(qMin<qint64>(bytes / 1024, INT_MAX)); };
    for (const auto& [from, to] : files) {
        QFile in(from), out(to);
        if (!in.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("无法读取 %1：%2")
                         .arg(QDir::toNativeSeparators(from), reasonText(in.errorString()));
            return false;
        }
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = QStringLiteral("无法写入 %1：%2")
                         .arg(QDir::toNativeSeparators(to), reasonText(out.errorString()));
            return false;
        }
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(1 << 20);
            if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
                *error = QStringLiteral("无法读取 %1：%2")
                             .arg(QDir::toNativeSeparators(from), reasonText(in.errorString()));
                return false;
            }
            if (out.write(chunk) != chunk.size()) {
                *error = QStringLiteral("无法写入 %1：%2")
                             .arg(QDir::toNativeSeparators(to), reasonText(out.errorString()));
                return false;
            }
            done += chunk.size();
            if (progress)
                progress(kib(done), kib(total));
        }
        if (!out.flush()) {
            *error = QStringLiteral("无法写入 %1：%2")
                         .arg(QDir::toNativeSeparators(to), reasonText(out.errorString()));
            return false;
        }
    }
    return true;
}

// The device and inode of the file at path, through symbolic links; nothing when it is not there.
std::optional<std::pair<dev_t, ino_t>> identityOf(const QByteArray& path)
{
    struct stat s = {};
    if (::stat(path.constData(), &s) != 0)
        return std::nullopt;
    return std::pair(s.st_dev, s.st_ino);
}

// The folder a path names its file in, as the system finds it when the file is made: the path
// up to its last slash, links and ".." in it taken as they come.
QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArrayLiteral(".") : slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

} // namespace

bool sameFile(const QString& a, const QString& b)
{
    const QByteArray pa = QFile::encodeName(a), pb = QFile::encodeName(b);
    const auto ia = identityOf(pa), ib = identityOf(pb);
    if (ia && ib)
        return *ia == *ib;
    // One of them is not there (yet): it is the other when it would be made under the same name
    // in the same folder, however the folder is reached.
    const QByteArray name = nameOf(pa);
    if (name.isEmpty() || name == "." || name == ".." || name != nameOf(pb))
        return false;
    const auto folderA = identityOf(folderOf(pa)), folderB = identityOf(folderOf(pb));
    return folderA && folderB && *folderA == *folderB;
}

bool isDatabaseFile(const QString& path)
{
    const QString database = databasePath();
    if (sameFile(path, database))
        return true;
    for (const QString& side : sideFiles(database))
        if (sameFile(path, side))
            return true;
    return false;
}

bool copyDatabase(const QString& source, const QString& target, const CopyProgress& progress, QString* error)
{
    return writeThroughStagingFile(
        target, [&](const QString& temp, QString* e) { return backupInto(source, temp, progress, e); }, error);
}

BackupOutcome backupDatabase(const QString& target, const CopyProgress& progress, QString* error)
{
    if (isDatabaseFile(target))
        return BackupOutcome::SameFile;
    // An index the background makes meanwhile would make the copy begin again at its commit.
    const BackgroundPause pause;
    return copyDatabase(databasePath(), target, progress, error) ? BackupOutcome::Done : BackupOutcome::Failed;
}

RestoreOutcome restoreDatabase(const QString& source, const CopyProgress& progress, QString* keptCopy,
                               QString* error)
{
    const QString database = databasePath();
    // Checked before anything opens source: closing a descriptor of sjk.mdb-shm would drop
    // the locks SQLite holds on it for the program's connections.
    if (isDatabaseFile(source))
        return RestoreOutcome::SameFile;
    QString problem;
    const bool readable = checkDatabaseFile(source, &problem);
    // SQLite cannot open a database in write-ahead-log mode in a folder it may not write to (a
    // CD, a read-only share): it has to make its shared-memory file beside it. Nobody can be
    // writing such a file there either, so a plain copy of it (with its log, should one lie
    // beside it) is the same database; that copy is checked and restored instead.
    const bool plainCopy = !readable && walMarked(source);
    if (!readable && !plainCopy) {
        *error = problem;
        return RestoreOutcome::NotADatabase;
    }
    // The copy is made beside sjk.mdb first, so the last step is one rename; it takes the mode
    // of the database it replaces.
    const QString folder = programFolder();
    removeStaleStagingFiles(folder);
    StagingFile staged(folder, database);
    if (!staged.isOpen()) {
        *error = QStringLiteral("无法在文件夹 %1 中写入：%2")
                     .arg(QDir::toNativeSeparators(folder), staged.errorString());
        return RestoreOutcome::Failed;
    }
    if (plainCopy) {
        if (!copyWithLog(source, staged.path(), progress, error))
            return RestoreOutcome::Failed;
        if (!checkDatabaseFile(staged.path(), &problem)) {
            *error = problem.replace(staged.path(), source);
            return RestoreOutcome::NotADatabase;
        }
        if (!foldIntoOneFile(staged.path(), error))
            return RestoreOutcome::Failed;
    } else if (!backupInto(source, staged.path(), progress, error)) {
        return RestoreOutcome::Failed;
    }
    // A copy from an older version loses the customer search index and its triggers before it
    // takes the database's place, so that no write of khb pays for them or fails on them.
    if (!removeOldSearchIndexInFile(staged.path(), error))
        return RestoreOutcome::Failed;
    bool ok = true;
    const QString kept = keptCopyPath();
    // The background's connection lets go of the file too; a restored file that lacks indexes
    // gets them at the next start.
    const BackgroundPause pause(BackgroundPause::Then::End);
    emit DatabaseEvents::instance().aboutToReplace();
    {
        StrayConnections strays;
        ok = foldIntoOneFile(database, error) && keepCopy(database, kept, error);
        if (ok && !staged.renameOver(database, error)) {
            QFile::remove(kept);
            ok = false;
        }
    }
    emit DatabaseEvents::instance().replaced();
    if (!ok)
        return RestoreOutcome::Failed;
    if (keptCopy)
        *keptCopy = QFileInfo::exists(kept) ? kept : QString();
    return RestoreOutcome::Done;
}

} // namespace wexo

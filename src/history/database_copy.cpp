#include "history/database_copy.h"

#include "history/atomic_file.h"

#include "platform/app_paths.h"
#include "platform/clock.h"
#include "store/database.h"
#include "store/database_events.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

namespace wexo {
namespace {

// An sqlite3 handle closed on scope exit.
class Handle {
public:
    Handle(const QString& path, int flags, QString* error)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr) != SQLITE_OK) {
            *error = QStringLiteral("无法打开 %1：%2").arg(path, QString::fromUtf8(sqlite3_errmsg(db_)));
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
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        *error = QString::fromUtf8(sqlite3_errmsg(db_));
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

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

bool renameOver(const QString& from, const QString& to, QString* error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *error = QStringLiteral("无法写入 %1：%2").arg(to, systemError());
    return false;
}

bool backupPages(sqlite3* from, sqlite3* to, const CopyProgress& progress, QString* error)
{
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b) {
        *error = QString::fromUtf8(sqlite3_errmsg(to));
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
        *error = QString::fromUtf8(sqlite3_errstr(rc));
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

} // namespace

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

bool copyDatabase(const QString& source, const QString& target, const CopyProgress& progress, QString* error)
{
    const auto write = [&](const QString& temp, QString* e) {
        {
            // Read only: a backup on read-only media must restore, and the chosen file is
            // never changed by reading it.
            Handle from(source, SQLITE_OPEN_READONLY, e);
            if (!from.get())
                return false;
            Handle copy(temp, SQLITE_OPEN_READWRITE, e);
            if (!copy.get() || !backupPages(from.get(), copy.get(), progress, e))
                return false;
            // The copy carries the source's WAL flag; make it an ordinary single file.
            if (!copy.exec("PRAGMA journal_mode = DELETE", e))
                return false;
        }
        for (const QString& side : sideFiles(temp))
            QFile::remove(side);
        return true;
    };
    return writeThroughTemporaryFile(target, write, error);
}

BackupOutcome backupDatabase(const QString& target, const CopyProgress& progress, QString* error)
{
    if (sameFile(target, databasePath()))
        return BackupOutcome::SameFile;
    return copyDatabase(databasePath(), target, progress, error) ? BackupOutcome::Done : BackupOutcome::Failed;
}

RestoreOutcome restoreDatabase(const QString& source, const CopyProgress& progress, QString* keptCopy,
                               QString* error)
{
    const QString database = databasePath();
    if (sameFile(source, database))
        return RestoreOutcome::SameFile;
    if (!checkDatabaseFile(source, error))
        return RestoreOutcome::NotADatabase;
    // The copy is made beside sjk.mdb first, so the last step is one rename.
    const QString staged = programFile(QStringLiteral(".sjk.mdb.restore"));
    if (!copyDatabase(source, staged, progress, error)) {
        QFile::remove(staged);
        return RestoreOutcome::Failed;
    }
    bool ok = true;
    const QString kept = keptCopyPath();
    emit DatabaseEvents::instance().aboutToReplace();
    {
        StrayConnections strays;
        ok = foldIntoOneFile(database, error) && keepCopy(database, kept, error);
        if (ok && !renameOver(staged, database, error)) {
            QFile::remove(kept);
            ok = false;
        }
    }
    emit DatabaseEvents::instance().replaced();
    QFile::remove(staged);
    if (!ok)
        return RestoreOutcome::Failed;
    if (keptCopy)
        *keptCopy = QFileInfo::exists(kept) ? kept : QString();
    return RestoreOutcome::Done;
}

} // namespace wexo

/*
 * Builds and tears down the surroundings a test runs in: a temporary program folder with its
 * database, a fixed clock and two print devices. The TestEnv constructor points process-wide
 * settings at its own members and the destructor takes them back, so two objects alive at once
 * would disturb each other. The SQL helpers all go through db(), which opens one named connection
 * on first use. The rest stands alone: running the program as a child process, making a path
 * read-only, and adding a full-text index by plain SQL.
 */
#include "support/test_env.h"

#include "platform/app_paths.h"
#include "platform/window_registry.h"
#include "store/database.h"

#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace wexo::test {

bool startAndEndProgram(const QString& program, const QString& home)
{
    QProcess process;
    // setProcessEnvironment replaces the child's whole environment, so the copy starts from the
    // current one to keep paths and the like.
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("WEXO_HOME", home);
    e.insert("WEXO_EXIT_AFTER_SHOW", "1");
    e.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(e);
    process.start(program, {});
    // A program that cannot start makes waitForFinished return false as well. The exit code means
    // something only after a normal exit, so the status is checked first. After 60 s without an
    // end, the QProcess destructor kills the child.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void prepareEnvironment()
{
    // A platform already set wins, so a test can still be run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString dir = QDir::tempPath() + QStringLiteral("/wexo-runtime-%1").arg(getuid());
        QDir().mkpath(dir);
        // Qt expects the runtime folder to be open to its owner alone, whatever the umask left on
        // it.
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir.toLocal8Bit());
    }
}

TestEnv::TestEnv() : clock(QDateTime(QDate(2026, 12, 16), QTime(10, 30, 0)))
{
    // The folder comes before ensureDatabase, so that the database is made in the temporary
    // folder.
    setProgramFolder(dir_.path());
    setClock(&clock);
    setModalBlocking(false);
    QString error;
    if (!ensureDatabase(&error))
        qFatal("test database: %s", qPrintable(error));
    std::vector<std::unique_ptr<PrintDevice>> devices;
    auto rec = std::make_unique<RecordingPrintDevice>();
    // The plain pointer is taken before the move, which leaves rec null; the same goes for pdf
    // below.
    printer = rec.get();
    auto p = std::make_unique<PdfPrintDevice>();
    pdf = p.get();
    devices.push_back(std::move(rec));
    devices.push_back(std::move(p));
    Printers::instance().install(std::move(devices), printer->deviceName());
}

TestEnv::~TestEnv()
{
    // Windows go first, while the clock, the database and the scripted dialogs still exist.
    WindowRegistry::instance().unloadAll();
    if (!connection_.isEmpty())
        closeConnection(connection_);
    // clock is a member and dies after this body, so the global pointer to it must be cleared
    // here.
    setClock(nullptr);
    setProgramFolder(QString());
    Printers::instance().installPdfOnly();
}

namespace {

// Sets or clears the immutable flag, which keeps even root from writing.
bool setImmutable(const QString& path, bool on)
{
    // Reading is enough for the flag calls and works on folders too; opening for writing would
    // fail once the flag is set. O_NONBLOCK keeps open() from waiting on a pipe.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Only the one bit changes, so the flags read above are written back with the others
        // intact.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace

// permissions_ is read through path_, which relies on path_ being declared first in the class.
ReadOnlyPath::ReadOnlyPath(QString path) : path_(std::move(path)), permissions_(QFile::permissions(path_))
{
    QFile::setPermissions(path_, permissions_ & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup |
                                                  QFile::WriteOther));
    // Root still passes this check after the permissions are gone. immutable_ becomes true only if
    // the flag was really set, so the destructor clears no flag it did not set.
    if (QFileInfo(path_).isWritable())
        immutable_ = setImmutable(path_, true);
}

ReadOnlyPath::~ReadOnlyPath()
{
    // The flag must go first: an immutable file refuses a change of permissions.
    if (immutable_)
        setImmutable(path_, false);
    QFile::setPermissions(path_, permissions_);
}

bool ReadOnlyPath::writable() const { return QFileInfo(path_).isWritable(); }

QString TestEnv::file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

QSqlDatabase TestEnv::db()
{
    if (connection_.isEmpty())
        connection_ = newConnectionName(QStringLiteral("test"));
    // The name is kept for the object's life; if the connection was removed meanwhile, it is
    // opened again under that name.
    if (!QSqlDatabase::contains(connection_))
        openConnection(connection_);
    return QSqlDatabase::database(connection_);
}

void TestEnv::dropNameIndexes()
{
    // There is no IF EXISTS, so a missing index ends the run through exec().
    for (const char* index : {"khb_gsmc", "khb_gsmc_nocase", "dyb_report", "dyb_skrmc"})
        exec(QStringLiteral("DROP INDEX %1").arg(QLatin1StringView(index)));
}

void TestEnv::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db());
    if (!q.prepare(sql))
        qFatal("prepare %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("exec %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

QVariant TestEnv::scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db());
    // An error and an empty result both give an invalid QVariant here; column() reports the error.
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

QStringList TestEnv::column(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db());
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    QStringList out;
    if (!q.exec()) {
        // qFail records the failure but does not leave the calling test, which goes on with an
        // empty list.
        QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
        return out;
    }
    while (q.next())
        out << q.value(0).toString();
    return out;
}

namespace {

// The pieces an older version's triggers took a name or its initials apart into.
QString oldPieces(const QString& value, const QString& tag)
{
    // For each position the SQL writes the one- and two-character pieces in hex behind the tag:
    // 'ab' with tag n gives "n61 n6162 n62 n62". The helper table ends at 1000, so a longer value
    // gets the extra piece "nx". For null or empty text group_concat is null, and coalesce turns
    // that into ''.
    return QStringLiteral(
               "coalesce((SELECT group_concat('%2' || hex(substr(l, n, 1)) || ' %2' || hex(substr(l, n, 2)), ' ') "
               "FROM khb_search_pos, (SELECT lower(%1) AS l) WHERE n <= length(l)) || "
               "CASE WHEN length(%1) > 1000 THEN ' %2x' ELSE '' END, '')")
        .arg(value, tag);
}

QString oldDocument(const QString& row)
{
    return oldPieces(row + QStringLiteral("gsmc"), QStringLiteral("n")) + QStringLiteral(" || ' ' || ") +
           oldPieces(row + QStringLiteral("gsmczmjc"), QStringLiteral("i"));
}

} // namespace

bool addOldSearchIndex(QSqlDatabase db)
{
    const QString add = QStringLiteral("INSERT INTO khb_search (rowid, grams) VALUES (new.rowid, %1);").arg(oldDocument("new."));
    // The table stores no content, so FTS5 must be handed exactly the text it once indexed; hence
    // the same expression over the old row.
    const QString remove = QStringLiteral("INSERT INTO khb_search (khb_search, rowid, grams) VALUES ('delete', old.rowid, %1);")
                               .arg(oldDocument("old."));
    // The positions are filled before the last statement, since without them each customer would
    // be indexed as empty text. An update removes the old pieces before adding the new ones.
    const QStringList statements = {
        QStringLiteral("CREATE TABLE khb_search_pos (n INTEGER PRIMARY KEY)"),
        QStringLiteral("CREATE VIRTUAL TABLE khb_search USING fts5(grams, content='', tokenize='ascii', detail=none, "
                       "columnsize=0)"),
        QStringLiteral("CREATE TRIGGER khb_search_insert AFTER INSERT ON khb BEGIN %1 END").arg(add),
        QStringLiteral("CREATE TRIGGER khb_search_delete AFTER DELETE ON khb BEGIN %1 END").arg(remove),
        QStringLiteral("CREATE TRIGGER khb_search_update AFTER UPDATE OF gsmc, gsmczmjc ON khb BEGIN %1 %2 END")
            .arg(remove, add),
        QStringLiteral("INSERT INTO khb_search_pos (n) WITH RECURSIVE p(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM p "
                       "WHERE n < 1000) SELECT n FROM p"),
        QStringLiteral("INSERT INTO khb_search (rowid, grams) SELECT rowid, %1 FROM khb").arg(oldDocument("khb.")),
    };
    for (const QString& sql : statements)
        if (!QSqlQuery(db).exec(sql))
            return false;
    return true;
}

} // namespace wexo::test

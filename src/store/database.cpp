#include "store/database.h"

#include "platform/app_paths.h"
#include "platform/failure_reason.h"
#include "platform/numbers.h"
#include "store/customer_search.h"
#include "store/failure_text.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

namespace wexo {

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

const std::vector<TableDef>& databaseSchema()
{
    static const std::vector<TableDef> schema = {
        {QStringLiteral("khb"),
         {"gsmc", "zhh", "khh", "sheng", "shi", "gsmczmjc"},
         QStringLiteral("CREATE TABLE khb (gsmc TEXT, zhh TEXT, khh TEXT, sheng TEXT, shi TEXT, gsmczmjc TEXT)")},
        {QStringLiteral("bssz"),
         {"id", "gsmc", "zhh", "khh", "hp", "hc"},
         QStringLiteral("CREATE TABLE bssz (id INTEGER PRIMARY KEY AUTOINCREMENT, gsmc TEXT, zhh TEXT, khh TEXT, "
                        "hp TEXT, hc TEXT)")},
        {QStringLiteral("ytb"), {"yt"}, QStringLiteral("CREATE TABLE ytb (yt TEXT)")},
        {QStringLiteral("dyb"),
         {"id", "dyrq", "fkrq", "pzlx", "pzhm", "fkje", "fkyt", "fkrmc", "fkrzhh", "fkrkhh", "skrmc", "skrzhh",
          "skrkhh", "sheng", "shi"},
         QStringLiteral("CREATE TABLE dyb (id INTEGER PRIMARY KEY AUTOINCREMENT, dyrq DATE, fkrq DATE, pzlx TEXT, "
                        "pzhm TEXT, fkje TEXT, fkyt TEXT, fkrmc TEXT, fkrzhh TEXT, fkrkhh TEXT, skrmc TEXT, "
                        "skrzhh TEXT, skrkhh TEXT, sheng TEXT, shi TEXT)")},
        {QStringLiteral("dytj"), {"djpzup", "djpzleft"}, QStringLiteral("CREATE TABLE dytj (djpzup TEXT, djpzleft TEXT)")},
    };
    return schema;
}

QString databaseFileName() { return QStringLiteral("sjk.mdb"); }

QString databasePath() { return programFile(databaseFileName()); }

namespace {

QSet<QString> openNames;

bool isSqliteFile(const QString& path, QString* problem)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("无法打开：%1").arg(reasonText(f.errorString()));
        return false;
    }
    const QByteArray head = f.read(32);
    if (head.size() == 0) {
        *problem = QStringLiteral("文件是空的");
        return false;
    }
    if (head.left(16) != QByteArray("SQLite format 3\0", 16)) {
        if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
            *problem = QStringLiteral("这是旧版 Access 数据库，本程序无法使用");
        else
            *problem = QStringLiteral("不是本程序的数据库文件");
        return false;
    }
    return true;
}

// How often so far a connection of the program found the file locked by another writer: an
// index being made in the background gives way when it grows.
std::atomic<quint64> writesKeptWaiting{0};

// Waits up to three seconds for another writer (another copy of the program, the background).
int waitForTheFile(void*, int tries)
{
    ++writesKeptWaiting;
    if (tries >= 300)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 1;
}

// Waits a while for another copy of the program that is writing.
void setBusyTimeout(QSqlDatabase& db)
{
    if (sqlite3* handle = sqliteHandle(db))
        sqlite3_busy_handler(handle, waitForTheFile, nullptr);
}

// The settings of every connection. The journal mode is kept in the file itself, so it is set
// only on a file the program has accepted.
void applyPragmas(QSqlDatabase& db)
{
    QSqlQuery q(db);
    setBusyTimeout(db);
    q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    // Room for a whole large customer table, so that a search that reads every row (name
    // contains, initials contain) finds its pages in memory the next time.
    q.exec(QStringLiteral("PRAGMA cache_size = -32768"));
}

// amount_total(fkje): the amounts' leading numbers, as numericValue() reads each, added up
// exactly (DecimalSum), as text ("345676.8"); "0" for no amount. Deliberately never written
// into the file (no index, view or trigger uses it): the file stays readable by any program
// that does not have the function.
void amountTotalStep(sqlite3_context* context, int, sqlite3_value** args)
{
    auto** sum = static_cast<DecimalSum**>(sqlite3_aggregate_context(context, sizeof(DecimalSum*)));
    if (!sum) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (sqlite3_value_type(args[0]) == SQLITE_NULL)
        return;
    try {
        if (!*sum)
            *sum = new DecimalSum;
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
        (*sum)->add(QByteArrayView(text, sqlite3_value_bytes(args[0])));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    }
}

void amountTotalFinal(sqlite3_context* context)
{
    auto** sum = static_cast<DecimalSum**>(sqlite3_aggregate_context(context, 0));
    const std::unique_ptr<DecimalSum> owned(sum ? *sum : nullptr);
    try {
        const QByteArray text = owned ? owned->text().toLatin1() : QByteArrayLiteral("0");
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    }
}

void addAmountFunction(const QSqlDatabase& db)
{
    if (sqlite3* handle = sqliteHandle(db))
        sqlite3_create_function_v2(handle, "amount_total", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, nullptr, amountTotalStep, amountTotalFinal, nullptr);
}

// Tables and columns present; empty problem when all is as the schema says.
QString schemaProblem(QSqlDatabase& db)
{
    for (const TableDef& t : databaseSchema()) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(t.name)))
            return q.lastError().text();
        QStringList cols;
        while (q.next())
            cols << q.value(1).toString().toLower();
        if (cols.isEmpty())
            return QStringLiteral("缺少数据表 %1").arg(t.name);
        for (const QString& c : t.columns)
            if (!cols.contains(c))
                return QStringLiteral("数据表 %1 缺少字段 %2").arg(t.name, c);
    }
    return QString();
}

// The indexes the searches rely on. The history searches and the report total run over a
// range of voucher dates; dyb_report also holds the columns they filter and add up, so a
// year's total reads the index alone. A new file gets them with its tables; a file that lacks
// them (from an older version or another program) gets them in the background once the main
// window is shown: building one over a large table takes seconds.
struct SearchIndex {
    const char* name;
    const char* sql;
};
const SearchIndex searchIndexes[] = {
    {"khb_gsmc", "CREATE INDEX IF NOT EXISTS khb_gsmc ON khb (gsmc)"},
    // The customer-name prefix filter (gsmc LIKE 'text%', letter case ignored) searches this one.
    {"khb_gsmc_nocase", "CREATE INDEX IF NOT EXISTS khb_gsmc_nocase ON khb (gsmc COLLATE NOCASE)"},
    {"dyb_report", "CREATE INDEX IF NOT EXISTS dyb_report ON dyb (fkrq, skrmc, pzlx, fkje)"},
    {"dyb_skrmc", "CREATE INDEX IF NOT EXISTS dyb_skrmc ON dyb (skrmc)"},
};

// Indexes of earlier versions, dropped at start. dyb_report took dyb_fkrq's place. Earlier
// versions listed the amounts SQL's CAST read otherwise than the program; the total now reads
// every amount with the program's own function (amount_total).
void dropRetiredIndexes(QSqlDatabase& db)
{
    QSqlQuery q(db);
    for (const char* name : {"dyb_fkrq", "dyb_amount_unusual", "dyb_amount_odd"})
        q.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1StringView(name)));
}

bool createSchema(QSqlDatabase& db, QString* error)
{
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    for (const TableDef& t : databaseSchema()) {
        if (!q.exec(t.createSql)) {
            *error = q.lastError().text();
            db.rollback();
            return false;
        }
    }
    for (const SearchIndex& index : searchIndexes)
        q.exec(QString::fromLatin1(index.sql));
    if (!q.exec(QStringLiteral("INSERT INTO dytj (djpzup, djpzleft) VALUES ('0', '0')"))) {
        *error = q.lastError().text();
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        *error = db.lastError().text();
        return false;
    }
    return true;
}

} // namespace

QSqlDatabase openFileConnection(const QString& name, const QString& path, QString* error)
{
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (!db.open()) {
        if (error)
            *error = QStringLiteral("无法打开数据库 %1：%2").arg(path, databaseFailureText(db.lastError()));
        return db;
    }
    applyPragmas(db);
    addAmountFunction(db);
    return db;
}

QString databaseWriteProblem(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (file.exists() && !file.isWritable())
        return QStringLiteral("数据库文件 %1 是只读的（或没有写入权限）").arg(QDir::toNativeSeparators(path));
    if (!folder.isWritable())
        return QStringLiteral("数据库文件所在的文件夹 %1 是只读的（或没有写入权限）")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    return QString();
}

bool ensureDatabase(QString* error, QString* warning)
{
    const QString path = databasePath();
    const bool exists = QFileInfo::exists(path);
    QString problem;
    if (exists && !isSqliteFile(path, &problem)) {
        *error = QStringLiteral("数据库文件 %1 无法使用：%2。").arg(path, problem);
        return false;
    }
    const QString readOnly = databaseWriteProblem(path);
    const QString name = QStringLiteral("wexo-setup");
    bool ok = true;
    {
        // Opened without the connection settings: an existing file is only read until its
        // tables have passed the check, so a file the program refuses stays as it was.
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            *error = QStringLiteral("无法打开数据库 %1：%2").arg(path, databaseFailureText(db.lastError()));
            ok = false;
        } else if (!exists) {
            applyPragmas(db);
            if (!createSchema(db, &problem)) {
                *error = QStringLiteral("无法创建数据库 %1：%2").arg(path, databaseFailureText(problem));
                ok = false;
            }
        } else {
            setBusyTimeout(db);
            problem = schemaProblem(db);
            if (!problem.isEmpty()) {
                *error = QStringLiteral("数据库文件 %1 无法使用：%2。").arg(path, databaseFailureText(problem));
                ok = false;
            } else {
                applyPragmas(db);
                dropRetiredIndexes(db);
                // A file from an older version loses the triggers on khb that kept that
                // version's customer search index current, so that no write pays for them or
                // fails on a damaged index; the index's tables go in the background once the
                // main window is shown. (A file the program may only read is never written.)
                if (readOnly.isEmpty())
                    dropOldSearchTriggers(db);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok && !exists)
        QFile::remove(path);
    if (!readOnly.isEmpty()) {
        if (!ok)
            *error += QStringLiteral("\n%1。请取消只读属性或取得写入权限后再启动本程序。").arg(readOnly);
        else if (warning)
            *warning = QStringLiteral("%1。\n程序可以查看其中的数据，但客户、本司、用途和打印记录的改动都无法保存，"
                                      "打印的凭证也无法记录。请退出程序，取消只读属性或取得写入权限后再启动。")
                           .arg(readOnly);
    }
    return ok;
}

namespace {

// The thread doing what the start left for later; the program waits for it when it ends, and
// an index being made is then given up (it is made at the next start). While a BackgroundPause
// lives it keeps off the file.
struct Background {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> stop{false};
    std::atomic<int> pauses{0};
    bool onTheFile = false;   // a step has the file open (under mutex)

    void end()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        changed.notify_all();
        if (thread.joinable())
            thread.join();
    }
    ~Background() { end(); }
};

Background& background()
{
    static Background b;
    return b;
}

// Sleeps, unless the program ends meanwhile; false when it does.
bool pause(const std::atomic<bool>& stop, int milliseconds)
{
    for (int slept = 0; slept < milliseconds && !stop; slept += 50)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return !stop;
}

// Runs one step that opens the file and closes it again, once no pause keeps the background off
// it; false when the background is to end first.
template <class Step>
bool onTheFile(Background& bg, Step&& step)
{
    {
        std::unique_lock<std::mutex> lock(bg.mutex);
        bg.changed.wait(lock, [&] { return bg.pauses == 0 || bg.stop; });
        if (bg.stop)
            return false;
        bg.onTheFile = true;
    }
    step();
    {
        std::lock_guard<std::mutex> lock(bg.mutex);
        bg.onTheFile = false;
    }
    bg.changed.notify_all();
    return true;
}

// The background's own wait for another program's write: up to ten seconds, unless it has to
// let go of the file.
int waitUnlessPaused(void* background, int tries)
{
    const auto* bg = static_cast<const Background*>(background);
    if (bg->stop || bg->pauses > 0 || tries >= 1000)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 1;
}

// An index being made: given up as soon as a write of the program waits for the file, a pause
// begins, or the program ends.
struct IndexBuild {
    quint64 waitsBefore;
    const Background* bg;
    bool mustGiveWay() const { return writesKeptWaiting != waitsBefore || bg->stop || bg->pauses > 0; }
};

// Tests: an index being made stays unfinished while set (indexHeldForTests then says so),
// until it has to give way.
std::atomic<bool> holdIndexForTests{false};
std::atomic<bool> indexHeldForTests{false};

int giveWay(void* build)
{
    const auto* b = static_cast<const IndexBuild*>(build);
    while (holdIndexForTests && !b->mustGiveWay()) {
        indexHeldForTests = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    indexHeldForTests = false;
    return b->mustGiveWay() ? 1 : 0;
}

bool hasIndex(sqlite3* db, const char* name)
{
    sqlite3_stmt* st = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'index' AND name = ?1", -1, &st, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
        found = sqlite3_step(st) == SQLITE_ROW;
    }
    sqlite3_finalize(st);
    return found;
}

// Makes one index in a transaction of its own. It changes no customer: the copy of the
// customers the searches use stays current across its commit.
int makeIndex(sqlite3* db, const SearchIndex& index, const Background& bg)
{
    IndexBuild build{writesKeptWaiting, &bg};
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    CustomersUnchanged unchanged(db);
    sqlite3_progress_handler(db, 1000, giveWay, &build);
    rc = sqlite3_exec(db, index.sql, nullptr, nullptr, nullptr);
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    unchanged.written();
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }
    unchanged.committed();
    return SQLITE_OK;
}

// Makes the search indexes the file lacks, one statement each: an index is there whole or not
// at all, whenever the program stops. Each is made by a connection of its own, closed when it
// is done or given up. One given up for a write is begun again a second later, up to ten times
// (then at the next start); one given up for a pause, once the pause is over. Another program
// holding the file longer than the busy timeout, or a failure, leaves the rest for the next
// start as well.
void makeSearchIndexes(const QByteArray& path, Background& bg)
{
    bool madeOne = false;
    for (const SearchIndex& index : searchIndexes) {
        // Another program waiting to write gets its turn between two indexes.
        if (madeOne && !pause(bg.stop, 250))
            return;
        madeOne = false;
        int rc = SQLITE_INTERRUPT;
        for (int attempt = 0; attempt < 10;) {
            bool paused = false;
            const bool ran = onTheFile(bg, [&] {
                sqlite3* db = nullptr;
                if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
                    sqlite3_db_readonly(db, "main") != 0) {
                    rc = SQLITE_READONLY;
                } else if (hasIndex(db, index.name)) {
                    rc = SQLITE_OK;
                } else {
                    sqlite3_busy_handler(db, waitUnlessPaused, &bg);
                    rc = makeIndex(db, index, bg);
                    madeOne = rc == SQLITE_OK;
                    paused = bg.pauses > 0;
                }
                sqlite3_close(db);
            });
            if (!ran)
                return;
            if (paused && (rc == SQLITE_INTERRUPT || rc == SQLITE_BUSY))
                continue;   // begun again once the pause is over
            if (rc != SQLITE_INTERRUPT || ++attempt == 10 || !pause(bg.stop, 1000))
                break;
        }
        if (rc != SQLITE_OK)
            return;
    }
}

} // namespace

void completeDatabaseInBackground(const QString& path)
{
    Background& bg = background();
    // Ended before the static objects it uses are gone (the copy of the customers).
    static const bool endedWithTheApplication = [] {
        qAddPostRoutine([] { background().end(); });
        return true;
    }();
    Q_UNUSED(endedWithTheApplication);
    if (bg.thread.joinable())
        bg.thread.join();
    bg.stop = false;
    bg.thread = std::thread([path = QFile::encodeName(path), &bg] {
        if (!onTheFile(bg, [&] { removeOldSearchIndexInFile(QFile::decodeName(path)); }))
            return;
        makeSearchIndexes(path, bg);
    });
}

BackgroundPause::BackgroundPause(Then then)
{
    Background& bg = background();
    std::unique_lock<std::mutex> lock(bg.mutex);
    ++bg.pauses;
    if (then == Then::End)
        bg.stop = true;
    bg.changed.wait(lock, [&] { return !bg.onTheFile; });
}

BackgroundPause::~BackgroundPause()
{
    Background& bg = background();
    {
        std::lock_guard<std::mutex> lock(bg.mutex);
        --bg.pauses;
    }
    bg.changed.notify_all();
}

void holdBackgroundIndexForTests(bool hold) { holdIndexForTests = hold; }

bool backgroundIndexHeldForTests() { return indexHeldForTests; }

bool checkDatabaseFile(const QString& path, QString* error)
{
    QString problem;
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("文件 %1 不存在。").arg(path);
        return false;
    }
    if (!isSqliteFile(path, &problem)) {
        *error = QStringLiteral("文件 %1 不是有效的数据库：%2。").arg(path, problem);
        return false;
    }
    const QString name = QStringLiteral("wexo-check");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            problem = db.lastError().text();
            ok = false;
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next() || q.value(0).toString() != u"ok") {
                problem = QStringLiteral("数据库已损坏");
                ok = false;
            } else {
                problem = schemaProblem(db);
                ok = problem.isEmpty();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok)
        *error = QStringLiteral("文件 %1 不是有效的数据库：%2。").arg(path, reasonText(problem));
    return ok;
}

QString newConnectionName(const QString& window)
{
    static int counter = 0;
    return QStringLiteral("%1#%2").arg(window).arg(++counter);
}

QSqlDatabase openConnection(const QString& name, QString* error)
{
    QSqlDatabase db = openFileConnection(name, databasePath(), error);
    if (db.isOpen())
        openNames.insert(name);
    return db;
}

void closeConnection(const QString& name)
{
    openNames.remove(name);
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QStringList openConnectionNames() { return QStringList(openNames.begin(), openNames.end()); }

QString likeEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

QString isoDate(const QDate& d) { return d.toString(Qt::ISODate); }
QDate fromIsoDate(const QString& s) { return QDate::fromString(s.left(10), Qt::ISODate); }

} // namespace wexo

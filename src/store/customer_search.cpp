#include "store/customer_search.h"

#include "store/database.h"
#include "store/database_events.h"
#include "store/row_list.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>
#include <sys/stat.h>

namespace wexo {
namespace {

// ---- The copy in memory -------------------------------------------------------------------

// One column of every customer, in rowid order: each value's UTF-8 bytes as LIKE reads them
// (the text SQLite makes of the value, up to a NUL should one be stored; NULL as nothing) with
// A–Z made lower case, each followed by a NUL. A text without a NUL so never spans two values.
struct Texts {
    std::string bytes;
    std::vector<quint32> starts;   // where value i begins
    std::array<quint64, 256> counts{};   // how often each byte occurs in bytes
};

// Which state of the file a copy shows: the watching connection (made again when the file is
// replaced) and its data_version when the copy was begun.
struct Version {
    quint64 watch = 0;
    sqlite3_int64 data = -1;
    bool operator==(const Version& o) const { return watch == o.watch && data == o.data; }
};

struct Copy {
    Version version;
    std::vector<sqlite3_int64> rowids;
    Texts names, initials;
};

void appendFolded(Texts& t, const unsigned char* text, int bytes)
{
    const size_t length = text ? strnlen(reinterpret_cast<const char*>(text), size_t(bytes)) : 0;
    const size_t at = t.bytes.size();
    t.starts.push_back(quint32(at));
    t.bytes.append(reinterpret_cast<const char*>(text ? text : reinterpret_cast<const unsigned char*>("")), length);
    for (size_t i = at; i < t.bytes.size(); ++i)
        if (t.bytes[i] >= 'A' && t.bytes[i] <= 'Z')
            t.bytes[i] = char(t.bytes[i] + ('a' - 'A'));
    t.bytes.push_back('\0');
}

std::atomic<int> copiesMade{0};

// Reads every customer's rowid, name and initials through a connection of its own. Null when
// the file cannot be read, the copy would not fit the offsets, or stop was set.
std::shared_ptr<Copy> readCopy(const QByteArray& path, const std::atomic<bool>& stop)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 3000);
    auto copy = std::make_shared<Copy>();
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, "SELECT rowid, gsmc, gsmczmjc FROM khb ORDER BY rowid", -1, &st, nullptr) == SQLITE_OK;
    int rc = SQLITE_ROW;
    for (int n = 0; ok && (rc = sqlite3_step(st)) == SQLITE_ROW; ++n) {
        copy->rowids.push_back(sqlite3_column_int64(st, 0));
        const unsigned char* name = sqlite3_column_text(st, 1);
        appendFolded(copy->names, name, sqlite3_column_bytes(st, 1));
        const unsigned char* initials = sqlite3_column_text(st, 2);
        appendFolded(copy->initials, initials, sqlite3_column_bytes(st, 2));
        if (copy->names.bytes.size() > 0xF0000000u || copy->initials.bytes.size() > 0xF0000000u ||
            ((n & 4095) == 0 && stop.load()))
            ok = false;
    }
    ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (!ok)
        return nullptr;
    for (Texts* t : {&copy->names, &copy->initials}) {
        t->bytes.shrink_to_fit();
        t->starts.shrink_to_fit();
        for (const char ch : t->bytes)
            ++t->counts[static_cast<unsigned char>(ch)];
    }
    copy->rowids.shrink_to_fit();
    ++copiesMade;
    return copy;
}

// The rowids of the values of t holding needle (bytes, A–Z in lower case, no NUL), in order.
void find(const Texts& t, const std::vector<sqlite3_int64>& rowids, const std::string& needle,
          std::vector<sqlite3_int64>& out)
{
    const char* hay = t.bytes.data();
    const size_t size = t.bytes.size(), count = t.starts.size(), length = needle.size();
    // The needle is looked for by its rarest byte in the copy (memchr runs through memory far
    // faster than a substring search), each place it occurs then compared whole.
    size_t rare = 0;
    for (size_t i = 1; i < length; ++i)
        if (t.counts[static_cast<unsigned char>(needle[i])] < t.counts[static_cast<unsigned char>(needle[rare])])
            rare = i;
    const auto next = [&](size_t from) -> const char* {
        while (from + length <= size) {
            const void* p = memchr(hay + from + rare, needle[rare], size - from - rare - (length - rare - 1));
            if (!p)
                return nullptr;
            const char* start = static_cast<const char*>(p) - rare;
            if (std::memcmp(start, needle.data(), length) == 0)
                return start;
            from = size_t(start - hay) + 1;
        }
        return nullptr;
    };
    size_t pos = 0, entry = 0;
    while (pos < size && entry < count) {
        const char* hit = next(pos);
        if (!hit)
            break;
        const quint32 at = quint32(hit - hay);
        // The value holding the hit: the last one beginning at or before it, found by galloping
        // on from the value the search went on from.
        size_t lo = entry, step = 1;
        while (lo + step < count && t.starts[lo + step] <= at) {
            lo += step;
            step *= 2;
        }
        const auto first = t.starts.begin();
        entry = size_t(std::upper_bound(first + lo, first + std::min(lo + step, count), at) - first) - 1;
        out.push_back(rowids[entry]);
        if (++entry < count)
            pos = t.starts[entry];
    }
}

// A database file and the copy of its customers. Used by the thread that made it; the copy is
// made by a thread of its own.
class WatchedFile {
public:
    explicit WatchedFile(QString path) : path_(std::move(path)) {}
    ~WatchedFile() { release(); }

    // Lets go of the file (before a restore replaces it): the copy is made again afterwards.
    void release()
    {
        stop_ = true;
        if (reader_.joinable())
            reader_.join();
        stop_ = false;
        {
            std::lock_guard<std::mutex> lock(watchMutex_);
            closeWatch();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        copy_.reset();
    }

    // The copy when it shows the file as it is now; else null, and a new copy is begun.
    std::shared_ptr<const Copy> current()
    {
        Version now;
        if (!version(&now))
            return nullptr;
        if (std::shared_ptr<const Copy> copy = copyAt(now))
            return copy;
        if (!reading_ && !committingUnchanged())
            begin(now);
        return nullptr;
    }

    qint64 memory()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!copy_)
            return 0;
        return qint64(copy_->rowids.capacity() * sizeof(sqlite3_int64) + copy_->names.bytes.capacity() +
                      copy_->initials.bytes.capacity() +
                      (copy_->names.starts.capacity() + copy_->initials.starts.capacity()) * sizeof(quint32));
    }

    // Makes the copy now unless it is current.
    bool loadNow()
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            Version now;
            if (!version(&now))
                return false;
            if (copyAt(now))
                return true;
            if (reader_.joinable())
                reader_.join();
            std::shared_ptr<Copy> made = readCopy(QFile::encodeName(path_), stop_);
            if (!made)
                return false;
            made->version = now;
            keep(std::move(made));
        }
        return false;
    }

    // The state of the file now, as the watching connection sees it (any thread). A file
    // replaced under the same name (a restore) gets a new watching connection, and so a new
    // version.
    bool version(Version* v)
    {
        std::lock_guard<std::mutex> lock(watchMutex_);
        struct stat st {};
        if (::stat(QFile::encodeName(path_).constData(), &st) != 0) {
            closeWatch();
            return false;
        }
        if (watch_ && (st.st_dev != device_ || st.st_ino != inode_))
            closeWatch();
        if (!watch_) {
            if (sqlite3_open_v2(QFile::encodeName(path_).constData(), &watch_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
                sqlite3_prepare_v2(watch_, "PRAGMA data_version", -1, &dataVersion_, nullptr) != SQLITE_OK) {
                closeWatch();
                return false;
            }
            sqlite3_busy_timeout(watch_, 1000);
            device_ = st.st_dev;
            inode_ = st.st_ino;
            ++watchCount_;
        }
        const bool ok = sqlite3_step(dataVersion_) == SQLITE_ROW;
        v->watch = watchCount_;
        v->data = ok ? sqlite3_column_int64(dataVersion_, 0) : -1;
        sqlite3_reset(dataVersion_);
        return ok;
    }

    // A connection that will change no customer holds the write lock from `before` on: until
    // it has written (committingUnchanged), whatever the watching connection sees is the file as
    // it was at before (no commit can come meanwhile; SQLite may start its log afresh, which the
    // watching connection sees as a change). While it commits, until endUnchanged(), what it
    // sees is not known to be the same yet: the copy is not made again meanwhile.
    void beginUnchanged(const Version& before)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        unchangedFrom_ = before;
        committing_ = false;
    }
    void committingUnchanged(const Version& before, const Version& now)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        addSame(before, now);
        unchangedFrom_.reset();
        committing_ = true;
    }
    void endUnchanged()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        unchangedFrom_.reset();
        committing_ = false;
    }
    // The file at every version from `before` to `after` holds the same customers.
    void sameCustomers(const Version& before, const Version& after)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        addSame(before, after);
    }

private:
    void addSame(const Version& before, const Version& after)
    {
        if (before.watch == after.watch && before.data < after.data)
            same_.emplace_back(before, after);
    }

    bool committingUnchanged()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return committing_;
    }

    // The earliest version known to hold the same customers as v (mutex_ held).
    Version earliestSame(Version v) const
    {
        if (unchangedFrom_ && v.watch == unchangedFrom_->watch && v.data >= unchangedFrom_->data)
            v = *unchangedFrom_;
        // Learnt in order, each beginning where the file was when it was learnt.
        for (auto it = same_.rbegin(); it != same_.rend(); ++it)
            if (v.watch == it->first.watch && v.data >= it->first.data && v.data <= it->second.data)
                v = it->first;
        return v;
    }

    // The copy when it shows the file at this version; else null.
    std::shared_ptr<const Copy> copyAt(const Version& now)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return copy_ && earliestSame(copy_->version) == earliestSame(now) ? copy_ : nullptr;
    }

    void keep(std::shared_ptr<const Copy> made)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        copy_ = std::move(made);
    }

    void begin(Version now)
    {
        if (reader_.joinable())
            reader_.join();
        reading_ = true;
        reader_ = std::thread([this, now, path = QFile::encodeName(path_)] {
            std::shared_ptr<Copy> made = readCopy(path, stop_);
            if (made) {
                made->version = now;
                keep(std::move(made));
            }
            reading_ = false;
        });
    }

    void closeWatch()
    {
        sqlite3_finalize(dataVersion_);
        dataVersion_ = nullptr;
        sqlite3_close(watch_);
        watch_ = nullptr;
    }

    const QString path_;
    sqlite3* watch_ = nullptr;
    sqlite3_stmt* dataVersion_ = nullptr;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    quint64 watchCount_ = 0;
    std::mutex watchMutex_;   // the watching connection and what describes it
    std::mutex mutex_;        // the copy and what is known of the file's versions
    std::shared_ptr<const Copy> copy_;
    std::optional<Version> unchangedFrom_;
    bool committing_ = false;
    std::vector<std::pair<Version, Version>> same_;   // from, to: the same customers
    std::thread reader_;
    std::atomic<bool> reading_{false};
    std::atomic<bool> stop_{false};
};

// The watched files, by canonical path; never removed. Made and looked at by the main thread,
// looked up by the background that makes the file's indexes too.
std::mutex filesMutex;
std::map<QString, std::unique_ptr<WatchedFile>>& watchedFiles()
{
    static std::map<QString, std::unique_ptr<WatchedFile>> files;
    return files;
}

std::vector<WatchedFile*> allWatchedFiles()
{
    std::lock_guard<std::mutex> lock(filesMutex);
    std::vector<WatchedFile*> all;
    for (auto& [path, file] : watchedFiles())
        all.push_back(file.get());
    return all;
}

// Looks at every watched file a few times a second, so that a copy is made again soon after a
// write rather than at the next search.
void startWatching()
{
    static bool started = false;
    if (started || !QCoreApplication::instance())
        return;
    started = true;
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        for (WatchedFile* file : allWatchedFiles())
            file->current();
    });
    timer->start(250);
    QObject::connect(&DatabaseEvents::instance(), &DatabaseEvents::aboutToReplace, timer, [] {
        for (WatchedFile* file : allWatchedFiles())
            file->release();
    });
}

QString keyOf(const QString& path)
{
    const QFileInfo info(path);
    return info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
}

WatchedFile* watchedFile(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    const QString key = keyOf(path);
    WatchedFile* file = nullptr;
    {
        std::lock_guard<std::mutex> lock(filesMutex);
        auto& files = watchedFiles();
        auto it = files.find(key);
        if (it == files.end())
            it = files.emplace(key, std::make_unique<WatchedFile>(key)).first;
        file = it->second.get();
    }
    startWatching();
    return file;
}

// The file's entry when it is watched already; else null (any thread).
WatchedFile* watchedAlready(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    const QString key = keyOf(path);
    std::lock_guard<std::mutex> lock(filesMutex);
    const auto it = watchedFiles().find(key);
    return it == watchedFiles().end() ? nullptr : it->second.get();
}

std::atomic<int> fromMemory{0};

// ---- The table-valued function khb_containing(column, text) --------------------------------
// Lists the rowids of the customers whose column contains the text, in rowid order: from the
// copy when it is current, else by SQLite's LIKE over every row.

QString fileOf(sqlite3* db)
{
    const char* name = sqlite3_db_filename(db, "main");
    return name && *name ? QFile::decodeName(name) : QString();
}

struct FoundTable {
    sqlite3_vtab base{};
    sqlite3* db = nullptr;
};

struct FoundCursor {
    sqlite3_vtab_cursor base{};
    std::vector<sqlite3_int64> rowids;
    size_t at = 0;
};

int foundConnect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** out, char**)
{
    const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(id INTEGER, col HIDDEN, needle HIDDEN)");
    if (rc != SQLITE_OK)
        return rc;
    auto* t = new FoundTable;
    t->db = db;
    *out = &t->base;
    return SQLITE_OK;
}

int foundDisconnect(sqlite3_vtab* t)
{
    delete reinterpret_cast<FoundTable*>(t);
    return SQLITE_OK;
}

int foundBestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    int column = -1, text = -1;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (c.op != SQLITE_INDEX_CONSTRAINT_EQ || !c.usable)
            continue;
        if (c.iColumn == 1)
            column = i;
        else if (c.iColumn == 2)
            text = i;
    }
    if (column < 0 || text < 0)
        return SQLITE_CONSTRAINT;
    info->aConstraintUsage[column].argvIndex = 1;
    info->aConstraintUsage[column].omit = 1;
    info->aConstraintUsage[text].argvIndex = 2;
    info->aConstraintUsage[text].omit = 1;
    info->estimatedCost = 100;
    info->estimatedRows = 100;
    if (info->nOrderBy == 1 && (info->aOrderBy[0].iColumn == 0 || info->aOrderBy[0].iColumn == -1) &&
        !info->aOrderBy[0].desc)
        info->orderByConsumed = 1;
    return SQLITE_OK;
}

int foundOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    auto* c = new FoundCursor;
    *out = &c->base;
    return SQLITE_OK;
}

int foundClose(sqlite3_vtab_cursor* c)
{
    delete reinterpret_cast<FoundCursor*>(c);
    return SQLITE_OK;
}

// Every row read as SQLite's LIKE reads it.
int scanRows(sqlite3* db, bool initials, const QString& text, std::vector<sqlite3_int64>& out)
{
    sqlite3_stmt* st = nullptr;
    const char* sql = initials ? "SELECT rowid FROM khb WHERE gsmczmjc LIKE ?1 ESCAPE '\\' ORDER BY rowid"
                               : "SELECT rowid FROM khb WHERE gsmc LIKE ?1 ESCAPE '\\' ORDER BY rowid";
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray pattern = likeContains(text).toUtf8();
        sqlite3_bind_text(st, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out.push_back(sqlite3_column_int64(st, 0));
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

int foundFilter(sqlite3_vtab_cursor* base, int, const char*, int argc, sqlite3_value** argv)
{
    auto* c = reinterpret_cast<FoundCursor*>(base);
    sqlite3* db = reinterpret_cast<FoundTable*>(base->pVtab)->db;
    c->rowids.clear();
    c->at = 0;
    if (argc != 2)
        return SQLITE_ERROR;
    const char* column = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const bool initials = column && std::strcmp(column, "gsmczmjc") == 0;
    if (!initials && !(column && std::strcmp(column, "gsmc") == 0))
        return SQLITE_ERROR;
    const auto* raw = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    std::string needle(raw ? raw : "", size_t(sqlite3_value_bytes(argv[1])));
    // LIKE reads its pattern up to a NUL; an empty text finds every value that is not NULL.
    if (!needle.empty() && needle.find('\0') == std::string::npos) {
        if (WatchedFile* file = watchedFile(fileOf(db))) {
            if (const std::shared_ptr<const Copy> copy = file->current()) {
                for (char& ch : needle)
                    if (ch >= 'A' && ch <= 'Z')
                        ch = char(ch + ('a' - 'A'));
                find(initials ? copy->initials : copy->names, copy->rowids, needle, c->rowids);
                ++fromMemory;
                return SQLITE_OK;
            }
        }
    }
    return scanRows(db, initials, QString::fromUtf8(needle.data(), qsizetype(needle.size())), c->rowids);
}

int foundNext(sqlite3_vtab_cursor* base)
{
    ++reinterpret_cast<FoundCursor*>(base)->at;
    return SQLITE_OK;
}

int foundEof(sqlite3_vtab_cursor* base)
{
    auto* c = reinterpret_cast<FoundCursor*>(base);
    return c->at >= c->rowids.size();
}

int foundColumn(sqlite3_vtab_cursor* base, sqlite3_context* ctx, int column)
{
    auto* c = reinterpret_cast<FoundCursor*>(base);
    if (column == 0)
        sqlite3_result_int64(ctx, c->rowids[c->at]);
    else
        sqlite3_result_null(ctx);
    return SQLITE_OK;
}

int foundRowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid)
{
    auto* c = reinterpret_cast<FoundCursor*>(base);
    *rowid = c->rowids[c->at];
    return SQLITE_OK;
}

sqlite3_module foundModule()
{
    sqlite3_module m{};
    m.iVersion = 1;
    m.xCreate = nullptr;   // a table-valued function only
    m.xConnect = foundConnect;
    m.xBestIndex = foundBestIndex;
    m.xDisconnect = foundDisconnect;
    m.xDestroy = foundDisconnect;
    m.xOpen = foundOpen;
    m.xClose = foundClose;
    m.xFilter = foundFilter;
    m.xNext = foundNext;
    m.xEof = foundEof;
    m.xColumn = foundColumn;
    m.xRowid = foundRowid;
    return m;
}

// The connections that have the function. Never destroyed: a connection still open when the
// program ends is closed after every static object is gone, and tells it then.
QSet<sqlite3*>& withFunction()
{
    static auto* handles = new QSet<sqlite3*>;
    return *handles;
}

bool hasFunction(sqlite3* db)
{
    if (!db)
        return false;
    if (withFunction().contains(db))
        return true;
    static const sqlite3_module module = foundModule();
    const auto forget = [](void* handle) { withFunction().remove(static_cast<sqlite3*>(handle)); };
    if (sqlite3_create_module_v2(db, "khb_containing", &module, db, forget) != SQLITE_OK)
        return false;
    withFunction().insert(db);
    return true;
}

QString quoted(QString name) { return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"'; }

} // namespace

// ---- Older versions' index --------------------------------------------------------------------

bool dropOldSearchTriggers(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'trigger' AND "
                               "(name LIKE 'khb\\_search%' ESCAPE '\\' OR sql LIKE '%khb\\_search%' ESCAPE '\\')")))
        return false;
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    q.finish();
    bool dropped = false;
    for (const QString& name : names)
        dropped = q.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoted(name))) || dropped;
    return dropped;
}

namespace {

bool run(sqlite3* db, const char* sql, QString* error = nullptr)
{
    char* message = nullptr;
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok && error)
        *error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return ok;
}

bool removeOldSearchIndex(sqlite3* db, QString* error)
{
    // The triggers first: then nothing writes the tables any more.
    std::vector<std::string> triggers;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_schema WHERE type = 'trigger' AND "
                           "(name LIKE 'khb\\_search%' ESCAPE '\\' OR sql LIKE '%khb\\_search%' ESCAPE '\\')",
                           -1, &st, nullptr) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        triggers.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string& name : triggers) {
        char* sql = sqlite3_mprintf("DROP TRIGGER IF EXISTS \"%w\"", name.c_str());
        const bool ok = run(db, sql, error);
        sqlite3_free(sql);
        if (!ok)
            return false;
    }
    // The full-text table drops its own tables with it. A damaged one refuses to: its tables are
    // then emptied as a new one has them, and it is dropped again (should that fail too, it is
    // left: nothing reads or writes it any more).
    if (!run(db, "DROP TABLE IF EXISTS khb_search")) {
        for (const char* sql : {"DELETE FROM khb_search_idx", "DELETE FROM khb_search_data",
                                "INSERT INTO khb_search_data (id, block) VALUES (10, x'0000000000')",
                                "DELETE FROM khb_search_config",
                                "INSERT INTO khb_search_config (k, v) VALUES ('version', 4)"})
            run(db, sql);
        run(db, "DROP TABLE IF EXISTS khb_search");
    }
    run(db, "DROP TABLE IF EXISTS khb_search_pos");
    return true;
}

} // namespace

bool removeOldSearchIndexInFile(const QString& path, QString* error)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (!ok) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        sqlite3_busy_timeout(db, 10000);
        ok = removeOldSearchIndex(db, error);
    }
    sqlite3_close(db);
    return ok;
}

// ---- Commits that change no customer --------------------------------------------------------

namespace {

// The connection's PRAGMA data_version: the same as long as no other connection committed.
sqlite3_int64 dataVersionOf(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_int64 version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return version;
}

} // namespace

// The watching connection's version is read once the writer holds the write lock, so no other
// commit comes between it and the writer's; whatever the watching connection sees until the
// writer is done writing is the same file. After the commit it is read again, and then the
// writer's own data_version tells whether any other connection committed meanwhile (the
// writer's own commit does not change it).
CustomersUnchanged::CustomersUnchanged(sqlite3* writer) : writer_(writer)
{
    auto* file = watchedAlready(fileOf(writer));
    Version before;
    if (!file || (ownVersion_ = dataVersionOf(writer)) < 0 || !file->version(&before))
        return;
    file_ = file;
    watch_ = before.watch;
    data_ = before.data;
    file->beginUnchanged(before);
}

CustomersUnchanged::~CustomersUnchanged()
{
    if (file_)
        static_cast<WatchedFile*>(file_)->endUnchanged();
}

void CustomersUnchanged::written()
{
    auto* file = static_cast<WatchedFile*>(file_);
    if (!file)
        return;
    Version now;
    // Still holding the write lock: the file is as it was.
    if (sqlite3_get_autocommit(writer_) == 0 && file->version(&now))
        file->committingUnchanged(Version{watch_, data_}, now);
    else
        file->endUnchanged();
}

void CustomersUnchanged::committed()
{
    auto* file = static_cast<WatchedFile*>(file_);
    Version after;
    if (file && file->version(&after) && dataVersionOf(writer_) == ownVersion_)
        file->sameCustomers(Version{watch_, data_}, after);
    if (file)
        file->endUnchanged();
}

// ---- Searches -----------------------------------------------------------------------------------

void preloadCustomerNames(const QString& path)
{
    if (WatchedFile* file = watchedFile(path))
        file->current();
}

bool loadCustomerNamesNow(QSqlDatabase db)
{
    WatchedFile* file = watchedFile(fileOf(sqliteHandle(db)));
    return file && file->loadNow();
}

int customerSearchesFromMemory() { return fromMemory.load(); }

int customerCopiesMade() { return copiesMade.load(); }

qint64 customerNamesMemory(QSqlDatabase db)
{
    WatchedFile* file = watchedFile(fileOf(sqliteHandle(db)));
    return file ? file->memory() : 0;
}

CustomerSearch customersContainingByScan(const QString& column, const QString& text)
{
    CustomerSearch s;
    s.from = QStringLiteral("khb");
    s.where = QStringLiteral("khb.%1 LIKE ? ESCAPE '\\'").arg(column);
    s.order = QStringLiteral("khb.rowid");
    s.values = {likeContains(text)};
    return s;
}

CustomerSearch customersContaining(QSqlDatabase db, const QString& column, const QString& text)
{
    sqlite3* handle = sqliteHandle(db);
    WatchedFile* file = handle ? watchedFile(fileOf(handle)) : nullptr;
    // While the copy is being made, the rows are read as they come, the first ones at once.
    if (text.isEmpty() || text.contains(QChar(0)) || !file || !file->current() || !hasFunction(handle))
        return customersContainingByScan(column, text);
    CustomerSearch s;
    // The function hands its rowids over in order, each found once: the rows stream without a
    // sort. Each row is tested again as it is read, so that a row changed in the meantime is
    // never listed under a text it no longer holds.
    s.from = QStringLiteral("khb_containing(?, ?) AS found CROSS JOIN khb ON khb.rowid = found.id");
    s.where = QStringLiteral("khb.%1 LIKE ? ESCAPE '\\'").arg(column);
    s.order = QStringLiteral("found.id");
    s.values = {column, text, likeContains(text)};
    s.inMemory = true;
    return s;
}

bool listCustomersContaining(RowList& list, const QString& columns, const QString& column, const QString& text)
{
    // Made for each connection the list reads through: a restore's new one has the function
    // only once a search asks for it, and its file's copy of the names is not ready at once.
    return list.setQuery([columns, column, text](const QSqlDatabase& db) {
        const CustomerSearch found = customersContaining(db, column, text);
        QList<BoundQuery> choices{{customerSearchSql(columns, found), found.values}};
        if (found.inMemory) {
            const CustomerSearch scan = customersContainingByScan(column, text);
            choices.append({customerSearchSql(columns, scan), scan.values});
        }
        return choices;
    });
}

} // namespace wexo

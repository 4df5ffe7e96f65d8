#include "platform/app_paths.h"
#include "store/database.h"
#include "store/database_events.h"
#include "store/row_list.h"
#include "store/window_connection.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace wexo;
using wexo::test::ReadOnlyPath;

namespace {

// While it lives, counts the database files that other threads than the test's open (the
// connections of the background's steps): SQLite's default file system, with its opening
// counted, stands in as the default.
class BackgroundOpens {
public:
    BackgroundOpens()
    {
        system_ = sqlite3_vfs_find(nullptr);
        counting_ = *system_;
        counting_.zName = "wexo-counting-opens";
        counting_.xOpen = open;
        test_ = std::this_thread::get_id();
        sqlite3_vfs_register(&counting_, 1);
    }
    ~BackgroundOpens()
    {
        sqlite3_vfs_register(system_, 1);
        sqlite3_vfs_unregister(&counting_);
    }
    int count() const { return opened_; }

private:
    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        if ((flags & SQLITE_OPEN_MAIN_DB) && std::this_thread::get_id() != test_)
            ++opened_;
        return system_->xOpen(system_, name, file, flags, outFlags);
    }
    // Kept for the whole run: a connection opened through it may outlive the object.
    static inline sqlite3_vfs* system_ = nullptr;
    static inline sqlite3_vfs counting_{};
    static inline std::atomic<int> opened_{0};
    static inline std::thread::id test_;
};

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void firstRunCreatesTheTablesInColumnOrder()
    {
        test::TestEnv env;
        const QStringList expected[] = {
            {"gsmc", "zhh", "khh", "sheng", "shi", "gsmczmjc"},
            {"id", "gsmc", "zhh", "khh", "hp", "hc"},
            {"yt"},
            {"id", "dyrq", "fkrq", "pzlx", "pzhm", "fkje", "fkyt", "fkrmc", "fkrzhh", "fkrkhh", "skrmc", "skrzhh",
             "skrkhh", "sheng", "shi"},
            {"djpzup", "djpzleft"},
        };
        const QStringList tables = {"khb", "bssz", "ytb", "dyb", "dytj"};
        for (int i = 0; i < tables.size(); ++i) {
            QSqlQuery q(env.db());
            QVERIFY(q.exec(QString("SELECT * FROM %1").arg(tables[i])));
            QStringList cols;
            for (int c = 0; c < q.record().count(); ++c)
                cols << q.record().fieldName(c);
            QCOMPARE(cols, expected[i]);
        }
        QCOMPARE(env.scalar("SELECT COUNT(*) FROM dytj").toInt(), 1);
        QCOMPARE(env.scalar("SELECT djpzup || ',' || djpzleft FROM dytj").toString(), QString("0,0"));
    }

    void foreignFilesAreReportedAndLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("says");
        QByteArray jet(2048, '\0');
        jet.replace(4, 15, "Standard Jet DB");
        QTest::newRow("access file") << jet << "Access";
        QTest::newRow("text file") << QByteArray("hello\n") << "不是";
    }
    void foreignFilesAreReportedAndLeftAlone()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QFile f(dir.filePath("sjk.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        QString error;
        QVERIFY(!ensureDatabase(&error));
        QVERIFY2(error.contains("sjk.mdb") && error.contains(says), qPrintable(error));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
        setProgramFolder(QString());
    }

    // A database the program refuses is never written: not its journal mode, not its indexes.
    void databaseWithoutTablesIsRefusedUntouched_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("create");
        QTest::addColumn<QString>("says");
        QTest::newRow("no tables, rollback journal") << "DELETE" << "CREATE TABLE other (x)" << "khb";
        QTest::newRow("column missing, write-ahead log")
            << "WAL" << "CREATE TABLE khb (gsmc, zhh, khh, sheng, shi)" << "gsmczmjc";
    }
    void databaseWithoutTablesIsRefusedUntouched()
    {
        QFETCH(QString, journal);
        QFETCH(QString, create);
        QFETCH(QString, says);
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        const QString path = dir.filePath("sjk.mdb");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "raw");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("PRAGMA journal_mode = " + journal));
            QVERIFY(q.exec(create));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("raw");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        const QDateTime modified = QFileInfo(path).lastModified();
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(files, QStringList{"sjk.mdb"});
        QTest::qWait(20);   // a write now would show in the modification time

        QString error;
        QVERIFY(!ensureDatabase(&error));
        QVERIFY2(error.contains(says) && error.contains(path), qPrintable(error));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == before);
        f.close();
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), files);   // no journal or log left
        QVERIFY(!checkDatabaseFile(path, &error));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == before);
        setProgramFolder(QString());
    }

    // A database file whose pages are damaged: the start names it damaged, in Chinese, with
    // SQLite's own words after it, and leaves it as it is.
    void damagedDatabaseIsNamedSoAtStart()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        const QString path = dir.filePath("sjk.mdb");
        QString error;
        QVERIFY2(ensureDatabase(&error), qPrintable(error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() > 4096);
        QVERIFY(f.seek(100));   // the first page's tree, after the file header
        f.write(QByteArray(4096 - 100, '\xff'));
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray damaged = f.readAll();
        f.close();

        QVERIFY(!ensureDatabase(&error));
        const QString start = "数据库文件 " + path + " 无法使用：数据库文件已损坏（database disk image is malformed";
        QVERIFY2(error.startsWith(start) && error.endsWith("）。"), qPrintable(error));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == damaged);
        setProgramFolder(QString());
    }

    // The file, or the folder SQLite keeps its journal in, cannot be written: the start says so.
    void readOnlyDatabaseIsReportedAtStart_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("file") << false;
        QTest::newRow("folder") << true;
    }
    void readOnlyDatabaseIsReportedAtStart()
    {
        QFETCH(bool, folder);
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QString error, warning;
        QVERIFY(ensureDatabase(&error, &warning));
        QVERIFY(warning.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"sjk.mdb"});
        const QString path = databasePath();
        {
            ReadOnlyPath readOnly(folder ? dir.path() : path);
            if (readOnly.writable())
                QSKIP("this system lets the test write a read-only file");
            if (folder) {
                // A folder without room for the write-ahead log: the file cannot even be read.
                QVERIFY(!ensureDatabase(&error, &warning));
                QVERIFY2(error.endsWith(QString("\n数据库文件所在的文件夹 %1 是只读的（或没有写入权限）。"
                                                "请取消只读属性或取得写入权限后再启动本程序。")
                                            .arg(dir.path())),
                         qPrintable(error));
                QVERIFY(warning.isEmpty());
            } else {
                QVERIFY2(ensureDatabase(&error, &warning), qPrintable(error));
                QCOMPARE(warning,
                         QString("数据库文件 %1 是只读的（或没有写入权限）。\n程序可以查看其中的数据，但客户、本司、"
                                 "用途和打印记录的改动都无法保存，打印的凭证也无法记录。请退出程序，取消只读属性"
                                 "或取得写入权限后再启动。")
                             .arg(path));
            }
        }
        setProgramFolder(QString());
    }

    void rowListAddressesRowsByRowid()
    {
        test::TestEnv env;
        for (int i = 0; i < 2; ++i)
            env.exec("INSERT INTO khb (gsmc, zhh) VALUES ('同名', '1')");
        env.exec("INSERT INTO khb (gsmc, zhh) VALUES ('别家', NULL)");
        RowList list(env.db(), "khb");
        QVERIFY(list.setQuery("SELECT rowid, gsmc, zhh FROM khb ORDER BY rowid"));
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.currentRow(), 0);
        QCOMPARE(list.deleteCurrent(), RowWrite::Written);
        QCOMPARE(env.scalar("SELECT COUNT(*) FROM khb WHERE gsmc = '同名'").toInt(), 1);
        list.moveLast();
        QCOMPARE(list.text("gsmc"), QString("别家"));
        QCOMPARE(list.text("zhh"), QString()); // NULL reads as ""
        QCOMPARE(list.updateCurrent({{"zhh", "9"}}), RowWrite::Written);
        QCOMPARE(env.scalar("SELECT zhh FROM khb WHERE gsmc = '别家'").toString(), QString("9"));
        QCOMPARE(list.text("zhh"), QString("9"));
        // The row as it now reads takes a second change.
        QCOMPARE(list.updateCurrent({{"gsmc", "别家二"}}), RowWrite::Written);
        QCOMPARE(env.scalar("SELECT gsmc FROM khb WHERE zhh = '9'").toString(), QString("别家二"));
    }

    // Copy A of the program lists the customers; copy B (the test's own connection to the same
    // file) changes the file under it. A's change or delete of the row it shows touches that
    // row only as A read it; otherwise nothing is written and A reads its list again.
    void rowListWritesOnlyTheRowAsItWasRead_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QStringList>("left");
        const QString replaced = "DELETE FROM khb WHERE gsmc = '乙'; INSERT INTO khb (gsmc, zhh) VALUES ('丙', '3')";
        QTest::newRow("change: deleted, rowid taken by a new row") << replaced << false << QStringList{"甲|1", "丙|3"};
        QTest::newRow("change: deleted") << "DELETE FROM khb WHERE gsmc = '乙'" << false << QStringList{"甲|1"};
        QTest::newRow("change: a column changed") << "UPDATE khb SET zhh = '7' WHERE gsmc = '乙'" << false
                                                  << QStringList{"甲|1", "乙|7"};
        QTest::newRow("change: a NULL filled in") << "UPDATE khb SET khh = '工行' WHERE gsmc = '乙'" << false
                                                  << QStringList{"甲|1", "乙|2"};
        QTest::newRow("delete: deleted, rowid taken by a new row") << replaced << true << QStringList{"甲|1", "丙|3"};
        QTest::newRow("delete: a column changed") << "UPDATE khb SET zhh = '7' WHERE gsmc = '乙'" << true
                                                  << QStringList{"甲|1", "乙|7"};
    }
    void rowListWritesOnlyTheRowAsItWasRead()
    {
        QFETCH(QString, elsewhere);
        QFETCH(bool, deleting);
        QFETCH(QStringList, left);
        test::TestEnv env;
        env.exec("INSERT INTO khb (gsmc, zhh) VALUES ('甲', '1'), ('乙', '2')");
        const QString name = newConnectionName("copy-a");
        QSqlDatabase a = openConnection(name);
        {
            RowList list(a, "khb");
            QVERIFY(list.setQuery("SELECT rowid, gsmc, zhh, khh FROM khb ORDER BY rowid"));
            list.setCurrentRow(1);
            QCOMPARE(list.text("gsmc"), QString("乙"));
            for (const QString& sql : elsewhere.split("; "))
                env.exec(sql);
            QString error;
            const RowWrite result = deleting ? list.deleteCurrent(&error) : list.updateCurrent({{"zhh", "9"}}, &error);
            QCOMPARE(result, RowWrite::Stale);
            QVERIFY(error.isEmpty());
            QStringList rows;
            QSqlQuery q(env.db());
            q.exec("SELECT gsmc || '|' || zhh FROM khb ORDER BY rowid");
            while (q.next())
                rows << q.value(0).toString();
            QCOMPARE(rows, left);
            // The list was read again: it shows the file as it now is.
            QCOMPARE(list.count(), left.size());
            QCOMPARE(list.text(list.count() - 1, "zhh"), left.last().section('|', 1));
        }
        a = QSqlDatabase();
        closeConnection(name);
    }

    void rowListFetchesLargeListsInChunks()
    {
        test::TestEnv env;
        env.db().transaction();
        for (int i = 0; i < 1000; ++i)
            env.exec("INSERT INTO ytb (yt) VALUES (?)", {QString::number(i)});
        env.db().commit();
        RowList list(env.db(), "ytb");
        QVERIFY(list.setQuery("SELECT rowid, yt FROM ytb WHERE yt LIKE ? ESCAPE '\\'", {likePrefix("")}));
        QVERIFY(list.rowCount() < 1000);
        QVERIFY(list.canFetchMore());
        QCOMPARE(list.count(), 1000);
        // Another connection can write while a list is open.
        env.exec("INSERT INTO ytb (yt) VALUES ('x')");
        QVERIFY(list.requery());
        QCOMPARE(list.count(), 1001);
    }

    // A list's query made for the connection it reads through: each query runs the first choice
    // that runs, made anew; a plain query set afterwards replaces it. A query that fails leaves
    // no rows under the columns and headers the list had.
    void aListsQueryIsMadeForEachQuery()
    {
        test::TestEnv env;
        env.exec("INSERT INTO ytb (yt) VALUES ('甲')");
        env.exec("INSERT INTO ytb (yt) VALUES ('乙')");
        RowList list(env.db(), "ytb");
        list.setHeaders({"用途"});
        int made = 0;
        QVERIFY(list.setQuery([&made](const QSqlDatabase&) {
            ++made;
            return QList<BoundQuery>{{"SELECT rowid, yt FROM no_such_table", {}},
                                    {"SELECT rowid, yt FROM ytb WHERE yt = ?", {"乙"}}};
        }));
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.text("yt"), QString("乙"));
        env.exec("INSERT INTO ytb (yt) VALUES ('乙')");
        QVERIFY(list.requery());
        QCOMPARE(made, 2);
        QCOMPARE(list.count(), 2);
        QVERIFY(list.setQuery("SELECT rowid, yt FROM ytb"));
        QVERIFY(list.requery());
        QCOMPARE(made, 2);
        QCOMPARE(list.count(), 3);

        env.exec("DROP TABLE ytb");
        QVERIFY(!list.requery());
        QCOMPARE(list.rowCount(), 0);
        QVERIFY(!list.hasCurrent());
        QCOMPARE(list.columnCount(), 1);
        QCOMPARE(list.headerData(0, Qt::Horizontal).toString(), QString("用途"));
    }

    void windowConnectionsLetGoAndRequeryAroundAReplace()
    {
        test::TestEnv env;
        env.exec("INSERT INTO ytb (yt) VALUES ('旧')");
        WindowConnection conn("test-window");
        RowList* list = conn.makeList("ytb");
        QVERIFY(list->setQuery("SELECT rowid, yt FROM ytb"));
        int reopened = 0;
        connect(&conn, &WindowConnection::reopened, this, [&] { ++reopened; });
        emit DatabaseEvents::instance().aboutToReplace();
        QVERIFY(!conn.isOpen());
        // Another file takes the database's place.
        {
            QSqlDatabase other = openFileConnection("other", env.file("new.mdb"));
            for (const auto& t : databaseSchema())
                QSqlQuery(other).exec(t.createSql);
            QSqlQuery(other).exec("INSERT INTO ytb (yt) VALUES ('新')");
            other.close();
        }
        QSqlDatabase::removeDatabase("other");
        QVERIFY(QFile::remove(databasePath()));
        QFile::remove(databasePath() + "-wal");
        QFile::remove(databasePath() + "-shm");
        QVERIFY(QFile::rename(env.file("new.mdb"), databasePath()));
        emit DatabaseEvents::instance().replaced();
        QVERIFY(conn.isOpen());
        QCOMPARE(reopened, 1);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->text("yt"), QString("新"));
    }

    // The value a stored amount counts for in a total, on every connection the program opens:
    // the number at its start, whatever the text (records of earlier versions hold anything),
    // added up exactly.
    void storedAmountsCountForTheirLeadingNumber_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("total");
        const auto row = [](const char* amount, const char* total) {
            QTest::addRow("'%s'", amount) << QString::fromUtf8(amount) << QString::fromUtf8(total);
        };
        row("12.30", "12.3");
        row("0.07", "0.07");
        row("007", "7");
        row("999999999.99", "999999999.99");
        row("1.234", "1.234");
        row("1e2", "1");
        row("\t2E1", "2");
        row("1 000", "1000");
        row("2\n0", "20");
        row(" 30元", "30");
        row("1,000.00", "1");
        row("-5", "-5");
        row("abc", "0");
        row("元12", "0");
        row("", "0");
    }
    void storedAmountsCountForTheirLeadingNumber()
    {
        QFETCH(QString, amount);
        QFETCH(QString, total);
        test::TestEnv env;
        QCOMPARE(env.scalar("SELECT amount_total(?)", {amount}).toString(), total);
        // A record without an amount counts for nothing.
        env.exec("INSERT INTO dyb (fkje) VALUES (?), (NULL)", {amount});
        QCOMPARE(env.scalar("SELECT amount_total(fkje) FROM dyb").toString(), total);
        QCOMPARE(env.scalar("SELECT amount_total(fkje) FROM dyb WHERE fkje IS NULL").toString(), QString("0"));
    }

    // A file of an earlier version loses its index of unusual amounts when the program opens
    // it, and nothing the program leaves in the file needs the amount function: a plain SQLite
    // connection still writes and reads history records.
    void olderFilesLoseTheAmountIndexAndStayPlainSqlite()
    {
        test::TestEnv env;
        env.exec("CREATE INDEX dyb_amount_odd ON dyb (fkrq) WHERE (instr(fkje, 'e') OR instr(fkje, ' '))");
        env.exec("INSERT INTO dyb (fkrq, fkje) VALUES ('2026-12-16', '1e2'), ('2026-12-16', '12.30')");
        QString error;
        QVERIFY2(ensureDatabase(&error), qPrintable(error));
        QCOMPARE(env.scalar("SELECT COUNT(*) FROM sqlite_schema WHERE name LIKE 'dyb_amount%'").toInt(), 0);
        QCOMPARE(env.scalar("SELECT amount_total(fkje) FROM dyb").toString(), QString("13.3"));
        {
            QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
            plain.setDatabaseName(databasePath());
            QVERIFY(plain.open());
            QSqlQuery q(plain);
            QVERIFY2(q.exec("INSERT INTO dyb (fkrq, fkje) VALUES ('2026-12-17', '5 e')"), qPrintable(q.lastError().text()));
            QVERIFY(q.exec("SELECT COUNT(*) FROM sqlite_schema WHERE sql LIKE '%amount_total%'") && q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            QVERIFY(q.exec("PRAGMA integrity_check") && q.next());
            QCOMPARE(q.value(0).toString(), QString("ok"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("plain"));
        QCOMPARE(env.scalar("SELECT amount_total(fkje) FROM dyb").toString(), QString("18.3"));
    }

    // A file without the search indexes (an older version's, another program's) opens without
    // making them: that takes seconds over a large table. They are made in the background once
    // the main window is shown, after another copy of the program has finished writing, and the
    // searches answer alike before and after.
    void missingSearchIndexesAreMadeInTheBackground()
    {
        test::TestEnv env;
        const QString listed = "SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY name";
        const QStringList indexes = {"dyb_report", "dyb_skrmc", "khb_gsmc", "khb_gsmc_nocase"};
        QCOMPARE(env.column(listed), indexes);   // a new file has them
        for (const QString& index : indexes)
            env.exec("DROP INDEX " + index);
        env.exec("INSERT INTO khb (gsmc) VALUES ('Abc 公司'), ('abd'), ('华兴'), ('ABC二'), ('xab')");
        env.exec("INSERT INTO dyb (fkrq, skrmc, fkje) VALUES ('2026-12-01', '华兴', '1.50'), "
                 "('2026-12-02', '华兴科技', '2'), ('2026-11-30', '华兴', '4'), ('2026-12-03', '东方', '8')");
        // The customer-name filter, the import's look-up of a stored name, a history search's total.
        const auto answers = [&] {
            return QStringList{
                env.scalar("SELECT group_concat(gsmc, '|') FROM (SELECT gsmc FROM khb "
                           "WHERE gsmc LIKE ? ESCAPE '\\' ORDER BY gsmc)", {likePrefix("ab")}).toString(),
                env.scalar("SELECT count(*) FROM khb WHERE gsmc = ? COLLATE NOCASE", {"abc 公司"}).toString(),
                env.scalar("SELECT count(*) || '|' || amount_total(fkje) FROM dyb "
                           "WHERE fkrq BETWEEN ? AND ? AND skrmc LIKE ? ESCAPE '\\'",
                           {"2026-12-01", "2026-12-31", likePrefix("华兴")}).toString(),
            };
        };
        const QStringList expected = {"ABC二|Abc 公司|abd", "1", "2|3.5"};
        QCOMPARE(answers(), expected);

        QString error;
        QVERIFY2(ensureDatabase(&error), qPrintable(error));
        QCOMPARE(env.column(listed), QStringList());
        QCOMPARE(answers(), expected);

        {
            // Another copy of the program is writing: the indexes wait for it.
            sqlite3* other = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(databasePath()).constData(), &other), SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            completeDatabaseInBackground(databasePath());
            QTest::qWait(300);
            QCOMPARE(env.column(listed), QStringList());
            QCOMPARE(sqlite3_exec(other, "INSERT INTO khb (gsmc) VALUES ('abe'); COMMIT", nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(other);
        }
        QTRY_COMPARE_WITH_TIMEOUT(env.column(listed), indexes, 20000);
        QCOMPARE(answers(), (QStringList{"ABC二|Abc 公司|abd|abe", "1", "2|3.5"}));
        QCOMPARE(env.scalar("PRAGMA integrity_check").toString(), QString("ok"));
    }

    // A pause (a backup, the customer import) that begins while an index waits for another
    // copy of the program's write makes the index give way; it is begun again once the pause is
    // over, and made once the other copy is done.
    void anIndexWaitingForTheFileIsBegunAgainAfterAPause()
    {
        test::TestEnv env;
        const QString listed = "SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY name";
        env.dropNameIndexes();
        env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                 "INSERT INTO khb (gsmc) SELECT '客户' || i FROM n");
        const BackgroundOpens opens;
        holdBackgroundIndexForTests(true);
        completeDatabaseInBackground(databasePath());
        QTRY_VERIFY(backgroundIndexHeldForTests());
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(databasePath()).constData(), &other), SQLITE_OK);
        int opened = 0;
        {
            // The index gives way inside its statement; meanwhile the other copy begins to write.
            const BackgroundPause first;
            QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            opened = opens.count();
        }
        // Begun again (its connection opened), the index waits for the other copy's write lock
        // when the next pause begins.
        QTRY_VERIFY(opens.count() > opened);
        { const BackgroundPause second; }
        holdBackgroundIndexForTests(false);
        QCOMPARE(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        QTRY_COMPARE(env.column(listed), (QStringList{"dyb_report", "dyb_skrmc", "khb_gsmc", "khb_gsmc_nocase"}));
    }

    void likeEscapesWildcards()
    {
        test::TestEnv env;
        env.exec("INSERT INTO ytb (yt) VALUES ('100%'), ('a_b'), ('abb'), ('c\\d'), ('plain')");
        auto matches = [&](const QString& text) {
            return env.scalar("SELECT COUNT(*) FROM ytb WHERE yt LIKE ? ESCAPE '\\'", {likeContains(text)}).toInt();
        };
        QCOMPARE(matches("%"), 1);
        QCOMPARE(matches("_"), 1);
        QCOMPARE(matches("\\"), 1);
        QCOMPARE(matches(""), 5);
    }
};

WEXO_TEST_MAIN(TestDatabase)
#include "test_database.moc"

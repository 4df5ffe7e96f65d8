// Backup and restore of sjk.mdb through the windows sjbf and sjhf.
#include "history/copy_window.h"
#include "history/history_query_window.h"
#include "history/history_windows.h"
#include "history/report_window.h"
#include "history_fixture.h"
#include "platform/window_registry.h"
#include "store/customer_search.h"
#include "store/database.h"
#include "store/row_list.h"
#include "voucher/voucher_form.h"
#include "vouchers/vouchers.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>

#include <csignal>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace wexo;
using namespace wexo::test;

namespace {

QByteArray hashOf(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every row of every table, as text, to compare two databases by content.
QStringList contentOf(const QString& path)
{
    QStringList out;
    {
        QSqlDatabase db = openFileConnection(QStringLiteral("content"), path);
        for (const TableDef& t : databaseSchema()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t.name));
            while (q.next()) {
                QStringList row{t.name};
                for (int i = 0; i < t.columns.size(); ++i)
                    row << q.value(i).toString();
                out << row.join(u'|');
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("content"));
    return out;
}

CopyWindow* openCopyWindow(const QString& name) { return openWindow<CopyWindow>(name); }

// Chooses path in the window's dialog and starts the copy.
void copyWith(TestEnv& env, CopyWindow* w, const QString& path)
{
    env.dialogs.answers.push_back(path);
    w->choose();
    QVERIFY(w->startButton()->isEnabled());
    w->start();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Runs a backup to path (or a restore from path) in a process of its own that is killed
// (SIGKILL) halfway through the copy.
bool killedHalfway(TestEnv& env, const QString& kind, const QString& path)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("WEXO_HOME", env.folder());
    p.setProcessEnvironment(e);
    p.start(COPY_AND_DIE_EXE, {kind, path});
    if (!p.waitForFinished(60000))
        return false;
    if (p.exitStatus() != QProcess::CrashExit)
        qWarning("%s", p.readAllStandardError().constData());
    return p.exitStatus() == QProcess::CrashExit;
}

// The hidden files of a folder.
QStringList hiddenFiles(const QString& folder)
{
    return QDir(folder).entryList({".*"}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QStringList visibleFiles(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// Sets the files' modification time back by seconds.
void makeOlder(const QString& folder, const QStringList& names, int seconds)
{
    for (const QString& name : names) {
        const timeval back[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
        QVERIFY(::utimes(QFile::encodeName(QDir(folder).filePath(name)).constData(), back) == 0);
    }
}

// The name indexes sjk.mdb has.
int nameIndexes(TestEnv& env)
{
    return env.scalar("SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND name IN "
                      "('khb_gsmc', 'khb_gsmc_nocase', 'dyb_report', 'dyb_skrmc')").toInt();
}

// A file without its name indexes, 300 customers and about a megabyte of history: the
// background is making the first index (khb_gsmc) and held inside it when this returns.
void startMakingTheIndexes(TestEnv& env)
{
    addBulk(env);
    env.dropNameIndexes();
    env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
             "INSERT INTO khb (gsmc, zhh) SELECT '客户' || i, i FROM n");
    holdBackgroundIndexForTests(true);
    completeDatabaseInBackground(databasePath());
    QTRY_VERIFY(backgroundIndexHeldForTests());
}

mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// While it lives, file access of this thread gets the rights of an ordinary user: root passes
// every folder permission, so under root the test's folder is given to the user "nobody" and
// file access runs as nobody (setfsuid drops root's override of permissions).
class OrdinaryUser {
public:
    explicit OrdinaryUser(const QString& tree)
    {
        if (::geteuid() != 0)
            return;
        const QByteArray top = QFile::encodeName(tree);
        bool given = ::lchown(top.constData(), Nobody, Nobody) == 0;
        for (QDirIterator it(tree, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            given = ::lchown(QFile::encodeName(it.next()).constData(), Nobody, Nobody) == 0 && given;
        QVERIFY(given);
        ::setfsgid(Nobody);
        ::setfsuid(Nobody);
        active_ = true;
    }
    ~OrdinaryUser()
    {
        if (active_) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }

private:
    static constexpr uid_t Nobody = 65534;
    bool active_ = false;
};

} // namespace

class TestBackupRestore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerHistoryWindows(); }

    void backupWhileOtherConnectionsAreOpen()
    {
        TestEnv env;
        addHistory(env, {{"甲"}, {"乙"}});
        openWindow("lsjlcx");   // holds its own connection
        addHistory(env, {{"丙"}}); // still in the write-ahead log
        QVERIFY(QFileInfo::exists(databasePath() + "-wal"));
        // An existing, longer file is replaced entirely.
        writeFile(env.file("old.mdb"), QByteArray(4 << 20, 'x'));
        CopyWindow* w = openCopyWindow("sjbf");
        QVERIFY(!w->startButton()->isEnabled());
        copyWith(env, w, env.file("old.mdb"));
        QCOMPARE(env.messages.texts(), QStringList{"数据备份完成!!"});
        QCOMPARE(env.messages.last().title, QString("岑沃凭证打印"));
        QCOMPARE(w->progressBar()->value(), w->progressBar()->maximum());
        QCOMPARE(w->startButton()->text(), QString("开始备份"));
        QVERIFY(QFileInfo(env.file("old.mdb")).size() < (4 << 20));
        QString error;
        QVERIFY2(checkDatabaseFile(env.file("old.mdb"), &error), qPrintable(error));
        QCOMPARE(contentOf(env.file("old.mdb")), contentOf(databasePath()));
        QVERIFY(contentOf(env.file("old.mdb")).join(' ').contains("丙"));
        QVERIFY(!QFileInfo::exists(env.file("old.mdb-wal")));
    }

    void failedBackupSaysSo()
    {
        TestEnv env;
        CopyWindow* w = openCopyWindow("sjbf");
        copyWith(env, w, env.file("无此文件夹/b.mdb"));
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(env.messages.last().text.startsWith("数据备份失败"));
        QCOMPARE(w->progressBar()->value(), 0);
    }

    void copyOntoTheDatabaseItselfDoesNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("backup") << "sjbf";
        QTest::newRow("restore") << "sjhf";
    }
    void copyOntoTheDatabaseItselfDoesNothing()
    {
        QFETCH(QString, window);
        TestEnv env;
        addHistory(env, {{"甲"}});
        closeConnection(env.db().connectionName());
        const QByteArray before = hashOf(databasePath());
        copyWith(env, openCopyWindow(window), databasePath());
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(env.messages.last().text.contains("sjk.mdb"));
        QCOMPARE(hashOf(databasePath()), before);
        QCOMPARE(QDir(env.folder()).entryList({"*.mdb"}), QStringList{"sjk.mdb"});
    }

    void restoreRefusesWhatIsNotOurDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("text file") << "text" << "不是本程序的数据库文件";
        QTest::newRow("Access file") << "jet" << "Access";
        QTest::newRow("database without the tables") << "bare" << "缺少数据表";
        QTest::newRow("damaged database") << "damaged" << "损坏";
    }
    void restoreRefusesWhatIsNotOurDatabase()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        TestEnv env;
        addHistory(env, {{"甲"}});
        const QString source = env.file("source.mdb");
        if (kind == "text") {
            writeFile(source, "姓名,金额\n甲,1\n");
        } else if (kind == "jet") {
            QByteArray jet(4096, '\0');
            jet.replace(4, 15, "Standard Jet DB");
            writeFile(source, jet);
        } else {
            {
                QSqlDatabase db = openFileConnection("src", source);
                QSqlQuery q(db);
                q.exec("PRAGMA journal_mode = DELETE");
                q.exec("CREATE TABLE other (a TEXT)");
                q.exec("CREATE INDEX other_a ON other (a)");
                db.transaction();
                for (int i = 0; i < 2000; ++i)
                    q.exec(QString("INSERT INTO other VALUES ('%1')").arg(QString(40, QChar('a' + i % 26))));
                db.commit();
                db.close();
            }
            QSqlDatabase::removeDatabase("src");
            if (kind == "damaged") {
                QFile::remove(source);
                QVERIFY(QFile::copy(databasePath(), source));   // a real database of ours ...
                {
                    QSqlDatabase db = openFileConnection("src", source);
                    QSqlQuery q(db);
                    q.exec("PRAGMA journal_mode = DELETE");
                    q.exec("CREATE TABLE filler (a TEXT)");
                    q.exec("CREATE INDEX filler_a ON filler (a)");
                    db.transaction();
                    for (int i = 0; i < 2000; ++i)
                        q.exec(QString("INSERT INTO filler VALUES ('%1')").arg(i * 7919));
                    db.commit();
                    db.close();
                }
                QSqlDatabase::removeDatabase("src");
                QFile f(source);   // ... with pages overwritten in the middle
                QVERIFY(f.open(QIODevice::ReadWrite));
                f.seek(f.size() / 2);
                f.write(QByteArray(8192, char(0x5A)));
            }
        }
        QStringList before = contentOf(databasePath());
        closeConnection(env.db().connectionName());
        const QByteArray hash = hashOf(databasePath());
        copyWith(env, openCopyWindow("sjhf"), source);
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY2(env.messages.last().text.contains(says), qPrintable(env.messages.last().text));
        QCOMPARE(env.messages.last().icon, MsgIcon::Exclamation);
        QCOMPARE(hashOf(databasePath()), hash);
        QCOMPARE(contentOf(databasePath()), before);
    }

    void restoreOfAGoodBackupReachesEveryLoadedWindow()
    {
        TestEnv env;
        addHistory(env, {{"甲"}, {"乙"}});
        copyWith(env, openCopyWindow("sjbf"), env.file("backup.mdb"));
        addHistory(env, {{"丙"}, {"丁"}});   // after the backup, partly only in the log
        auto* query = openWindow<HistoryQueryWindow>("lsjlcx");
        QCOMPARE(query->list()->count(), 4);
        query->list()->setCurrentRow(3);
        click(query, "Command2");   // hidden, still loaded
        QVERIFY(!query->isVisible());
        env.messages.clear();

        QFile backupFile(env.file("backup.mdb"));
        QVERIFY(backupFile.open(QIODevice::ReadOnly));
        const QByteArray backupBytes = backupFile.readAll();
        backupFile.close();

        CopyWindow* restore = openCopyWindow("sjhf");
        copyWith(env, restore, env.file("backup.mdb"));
        QCOMPARE(env.messages.texts(), QStringList{"数据恢复完成!!"});
        // The chosen file is only read: same bytes, no side files beside it.
        QVERIFY(backupFile.open(QIODevice::ReadOnly));
        QCOMPARE(backupFile.readAll(), backupBytes);
        for (const char* side : {"-wal", "-shm", "-journal"})
            QVERIFY(!QFile::exists(env.file(QStringLiteral("backup.mdb") + side)));
        QCOMPARE(restore->progressBar()->value(), 10000);
        // The hidden window queried again before anyone acts on it.
        QCOMPARE(query->list()->count(), 2);
        QCOMPARE(textOf(query, "Text10"), QString("甲"));
        QCOMPARE(contentOf(databasePath()), contentOf(env.file("backup.mdb")));
        // The replaced database is kept beside, with everything it held.
        const QStringList kept = QDir(env.folder()).entryList({"sjk-*.mdb"});
        QCOMPARE(kept, QStringList{"sjk-20261216-103000.mdb"});
        QCOMPARE(contentOf(env.file(kept[0])).filter(QRegularExpression("^dyb")).size(), 4);
        // The test's own connection works on the restored file, and backing up again gives the same.
        QCOMPARE(env.scalar("SELECT COUNT(*) FROM dyb").toInt(), 2);
        copyWith(env, openCopyWindow("sjbf"), env.file("again.mdb"));
        QCOMPARE(contentOf(env.file("again.mdb")), contentOf(env.file("backup.mdb")));
    }


    // A customer list narrowed by a search in a window that stays loaded (the report, hidden by
    // its exit button; a voucher form) shows that search again on the restored file, with its
    // columns and headers, whether the copy of the names in memory is ready or not.
    void aSearchedListShowsItsSearchOnTheRestoredFile()
    {
        TestEnv env;
        registerVoucherForms();
        addCustomer(env, "北京华兴科技有限公司", "BJHXKJYXGS");
        addCustomer(env, "上海东方贸易公司", "SHDFMYGS");
        addCustomer(env, "北京华夏建设公司", "BJHXJSGS");
        copyWith(env, openCopyWindow("sjbf"), env.file("backup.mdb"));
        addCustomer(env, "北京华光电器厂", "BJHGDQC");   // not in the backup
        // The searches read the copy in memory, as they do once it is made after the start.
        QVERIFY(loadCustomerNamesNow(env.db()));

        auto* report = openWindow<ReportWindow>("bbdy");
        type(report, "Text1", "bjh");
        click(report, "Command1");
        QCOMPARE(report->customers()->count(), 3);
        click(report, "Command2");
        QVERIFY(!report->isVisible());
        auto* form = openWindow<VoucherForm>("jzddy");
        QVERIFY(form);
        const SearchDef& search = form->definition().search;
        type(form, qPrintable(search.searchBox), "bjhx");
        click(form, qPrintable(search.initialsButton));
        QCOMPARE(form->customers()->count(), 2);
        env.messages.clear();

        copyWith(env, openCopyWindow("sjhf"), env.file("backup.mdb"));
        QCOMPARE(env.messages.texts(), QStringList{"数据恢复完成!!"});
        const auto listed = [](RowList* list) {
            QStringList names;
            for (int row = 0; row < list->count(); ++row)
                names << list->text(row, QStringLiteral("gsmc"));
            return names;
        };
        const auto headers = [](RowList* list) {
            QStringList captions;
            for (int c = 0; c < list->columnCount(); ++c)
                captions << list->headerData(c, Qt::Horizontal).toString();
            return captions;
        };
        QCOMPARE(listed(report->customers()), (QStringList{"北京华兴科技有限公司", "北京华夏建设公司"}));
        QCOMPARE(headers(report->customers()), (QStringList{"客户名称", "账号"}));
        QCOMPARE(textOf(report, "Text13"), QString("北京华兴科技有限公司"));
        QCOMPARE(listed(form->customers()), (QStringList{"北京华兴科技有限公司", "北京华夏建设公司"}));
        QCOMPARE(headers(form->customers()).mid(0, 3), (QStringList{"客户名称", "账号", "开户行"}));

        // Searched again on the restored file, once its copy of the names is made too.
        QVERIFY(loadCustomerNamesNow(env.db()));
        const int fromMemory = customerSearchesFromMemory();
        report->show();
        type(report, "Text1", "shdf");
        click(report, "Command1");
        QCOMPARE(listed(report->customers()), QStringList{"上海东方贸易公司"});
        QCOMPARE(customerSearchesFromMemory(), fromMemory + 1);
    }

    // The report's total shown for a search is that of the restored file once a restore has
    // replaced the file under it, on the screen and on the printed report. A later search that
    // found nothing (answered 否: every record listed, no total) leaves no total to read again.
    void theReportsTotalIsTheRestoredFiles_data()
    {
        QTest::addColumn<bool>("thenNothingFound");
        QTest::addColumn<QString>("total");
        QTest::newRow("after a search") << false << "300.5";
        QTest::newRow("after a search that found nothing") << true << "";
    }
    void theReportsTotalIsTheRestoredFiles()
    {
        QFETCH(bool, thenNothingFound);
        QFETCH(QString, total);
        TestEnv env;
        addHistory(env, {{"甲", "2026-12-16", "100"}, {"乙", "2026-12-16", "200.5"}});
        copyWith(env, openCopyWindow("sjbf"), env.file("backup.mdb"));
        addHistory(env, {{"丙", "2026-12-16", "1234.56"}});   // not in the backup
        auto* report = openWindow<ReportWindow>("bbdy");
        click(report, "Command3");
        QCOMPARE(textOf(report, "Text11"), QString("1535.06"));
        if (thenNothingFound) {
            type(report, "Text13", "无此单位");
            env.messages.answer(MsgResult::No);
            click(report, "Command3");
            QCOMPARE(env.messages.last().text, QString("没有查询到客户，是否重新查询？"));
            QCOMPARE(report->history()->count(), 3);
            QCOMPARE(textOf(report, "Text11"), QString());
        }
        env.messages.clear();

        copyWith(env, openCopyWindow("sjhf"), env.file("backup.mdb"));
        QCOMPARE(env.messages.texts(), QStringList{"数据恢复完成!!"});
        QCOMPARE(report->history()->count(), 2);
        QCOMPARE(textOf(report, "Text11"), total);
        click(report, "Command5");
        QCOMPARE(int(env.printer->jobs.size()), 1);
        QStringList printed;
        for (const auto& op : env.printer->jobs[0].texts())
            printed << op.text;
        QCOMPARE(printed.contains("300.5"), !thenNothingFound);
        QVERIFY(!printed.contains("1535.06"));
    }

    // A file without its name indexes gets them in the background after the start; a backup
    // and a restore made while an index is being made succeed.
    void backupAndRestoreWhileTheIndexesAreMade()
    {
        TestEnv env;
        addHistory(env, {{"甲"}});
        copyWith(env, openCopyWindow("sjbf"), env.file("backup.mdb"));
        env.dropNameIndexes();
        env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                 "INSERT INTO khb (gsmc, zhh) SELECT '客户' || i, i FROM n");
        env.messages.clear();
        holdBackgroundIndexForTests(true);
        completeDatabaseInBackground(databasePath());
        QTRY_VERIFY(backgroundIndexHeldForTests());
        copyWith(env, openCopyWindow("sjbf"), env.file("during.mdb"));
        copyWith(env, openCopyWindow("sjhf"), env.file("backup.mdb"));
        holdBackgroundIndexForTests(false);
        QCOMPARE(env.messages.texts(), (QStringList{"数据备份完成!!", "数据恢复完成!!"}));
        QCOMPARE(contentOf(env.file("during.mdb")).filter(QRegularExpression("^khb")).size(), 300);
        QCOMPARE(contentOf(databasePath()), contentOf(env.file("backup.mdb")));
        QCOMPARE(env.scalar("SELECT count(*) FROM khb").toInt(), 0);
        QCOMPARE(env.scalar("PRAGMA integrity_check").toString(), QString("ok"));
    }

    // A backup started while the background makes a name index: the index gives way, so its
    // commit never falls within the copy, which would make SQLite begin the copy again (its
    // progress going back to the start). Should the background still be inside its index when
    // the copy is half done, it is let go to commit it there. The copy, made in one pass, is a
    // sound database with every row.
    void aBackupIsNeverBegunAgainByAnIndexsCommit()
    {
        TestEnv env;
        startMakingTheIndexes(env);
        CopyWindow* w = openCopyWindow("sjbf");
        QList<int> progress;
        bool halfway = false;   // the copy is half done
        connect(w->progressBar(), &QProgressBar::valueChanged, w, [&](int value) {
            if (value >= 5000 && !halfway) {
                halfway = true;
                if (backgroundIndexHeldForTests()) {
                    holdBackgroundIndexForTests(false);
                    QTRY_VERIFY(nameIndexes(env) >= 1);
                }
            }
            progress << value;
        });
        copyWith(env, w, env.file("during.mdb"));
        holdBackgroundIndexForTests(false);
        { const BackgroundPause end(BackgroundPause::Then::End); }   // the rest of the indexes is not this test's
        QCOMPARE(env.messages.texts(), QStringList{"数据备份完成!!"});
        QVERIFY2(progress.size() > 3, qPrintable(QString::number(progress.size())));
        for (int i = 1; i < progress.size(); ++i)
            QVERIFY2(progress[i] >= progress[i - 1], qPrintable(QStringLiteral("%1 after %2").arg(progress[i]).arg(progress[i - 1])));
        QCOMPARE(progress.last(), 10000);
        QString error;
        QVERIFY2(checkDatabaseFile(env.file("during.mdb"), &error), qPrintable(error));
        const QStringList copy = contentOf(env.file("during.mdb"));
        QCOMPARE(copy.filter(QRegularExpression("^khb")).size(), 300);
        QCOMPARE(copy.filter(QRegularExpression("^dyb")).size(), 3000);
    }

    // The index given up for a backup is begun again once the backup is done, and the
    // background goes on to make the others.
    void anIndexGivenUpForABackupIsMadeAfterwards()
    {
        TestEnv env;
        startMakingTheIndexes(env);
        copyWith(env, openCopyWindow("sjbf"), env.file("during.mdb"));
        QCOMPARE(env.messages.texts(), QStringList{"数据备份完成!!"});
        holdBackgroundIndexForTests(false);
        QTRY_COMPARE(nameIndexes(env), 4);
        QCOMPARE(env.scalar("PRAGMA integrity_check").toString(), QString("ok"));
    }

    void aRestoredFileFromAnOlderVersionLosesItsSearchIndex()
    {
        TestEnv env;
        env.exec("INSERT INTO khb (gsmc, zhh, khh, gsmczmjc) VALUES ('北京华兴科技有限公司', '1', '2', 'BJHXKJYXGS')");
        copyWith(env, openCopyWindow("sjbf"), env.file("backup.mdb"));
        {
            // The backup as an older version made it: a search index kept by triggers on khb,
            // here a damaged one that fails every write of khb.
            QSqlDatabase old = openFileConnection("old", env.file("backup.mdb"));
            QVERIFY(addOldSearchIndex(old));
            QVERIFY(QSqlQuery(old).exec("DELETE FROM khb_search_config"));
            QVERIFY(QSqlQuery(old).exec("PRAGMA journal_mode = DELETE"));
            old.close();
            QSqlDatabase fresh = openFileConnection("fresh", env.file("backup.mdb"));
            QVERIFY(!QSqlQuery(fresh).exec("INSERT INTO khb (gsmc) VALUES ('x')"));
            fresh.close();
        }
        QSqlDatabase::removeDatabase("old");
        QSqlDatabase::removeDatabase("fresh");
        env.exec("DELETE FROM khb");
        env.messages.clear();
        copyWith(env, openCopyWindow("sjhf"), env.file("backup.mdb"));
        QCOMPARE(env.messages.texts(), QStringList{"数据恢复完成!!"});
        QCOMPARE(env.scalar("SELECT count(*) FROM sqlite_schema WHERE name LIKE 'khb_search%' OR type = 'trigger'").toInt(), 0);
        const CustomerSearch s = customersContaining(env.db(), "gsmc", "华兴");
        const QString found = customerSearchSql("khb.gsmc", s);
        QCOMPARE(env.column(found, s.values), QStringList{"北京华兴科技有限公司"});
        // Writes go through, and searches follow them.
        env.exec("UPDATE khb SET gsmc = '上海华兴贸易有限公司'");
        env.exec("INSERT INTO khb (gsmc) VALUES ('深圳华兴物流有限公司')");
        QVERIFY(loadCustomerNamesNow(env.db()));
        const CustomerSearch again = customersContaining(env.db(), "gsmc", "华兴");
        QVERIFY(again.inMemory);
        QCOMPARE(env.column(customerSearchSql("khb.gsmc", again), again.values),
                 (QStringList{"上海华兴贸易有限公司", "深圳华兴物流有限公司"}));
    }

    void killedCopiesLeaveNothingBehind()
    {
        TestEnv env;
        addBulk(env);
        const QString backups = env.file("备份");
        QVERIFY(QDir().mkpath(backups));
        copyWith(env, openCopyWindow("sjbf"), backups + "/good.mdb");
        env.messages.clear();
        const QStringList database = contentOf(databasePath());
        QVERIFY(killedHalfway(env, "backup", backups + "/b.mdb"));
        QVERIFY(killedHalfway(env, "restore", backups + "/good.mdb"));

        // A killed copy leaves its staging file (and SQLite's side file of it) under a name of
        // the program's own, and nothing else.
        const QStringList leftInBackups = hiddenFiles(backups), leftInProgram = hiddenFiles(env.folder());
        QVERIFY(!leftInBackups.isEmpty());
        QVERIFY(!leftInProgram.isEmpty());
        const QRegularExpression staging("^\\.wexo-tmp-[A-Za-z0-9]{8}(-journal)?$");
        for (const QString& name : leftInBackups + leftInProgram)
            QVERIFY2(staging.match(name).hasMatch(), qPrintable(name));
        QCOMPARE(visibleFiles(backups), QStringList{"good.mdb"});
        QCOMPARE(contentOf(databasePath()), database);

        // Their writer holds no lock on them any more: the next backup into that folder removes
        // them, a moment after they last changed (not ten minutes, as on a network share), and
        // so does the next start of the program in its folder.
        makeOlder(backups, leftInBackups, 20);
        makeOlder(env.folder(), leftInProgram, 20);
        copyWith(env, openCopyWindow("sjbf"), backups + "/c.mdb");
        QCOMPARE(env.messages.texts(), QStringList{"数据备份完成!!"});
        QCOMPARE(hiddenFiles(backups), QStringList{});
        QCOMPARE(visibleFiles(backups), (QStringList{"c.mdb", "good.mdb"}));
        QCOMPARE(hiddenFiles(env.folder()), leftInProgram);

        QVERIFY(test::startAndEndProgram(WEXO_APP_EXE, env.folder()));
        QCOMPARE(hiddenFiles(env.folder()), QStringList{});
        QCOMPARE(contentOf(databasePath()), database);
    }

    void aCopyThatRunsOutOfSpaceLeavesNothing()
    {
        TestEnv env;
        addBulk(env);
        const QString backups = env.file("备份");
        QVERIFY(QDir().mkpath(backups));
        // Files of this process may grow to 256 KiB only: the disk is "full" halfway.
        rlimit before;
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
        rlimit small = before;
        small.rlim_cur = 256 * 1024;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        copyWith(env, openCopyWindow("sjbf"), backups + "/b.mdb");
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY2(env.messages.last().text.startsWith("数据备份失败"), qPrintable(env.messages.last().text));
        QVERIFY(QDir(backups).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    }

    void copiesTakeTheUsualPermissions_data()
    {
        QTest::addColumn<QString>("kind");     // "backup" to b.mdb, "restore" over sjk.mdb
        QTest::addColumn<int>("oldMode");      // of the file replaced, 0 for none
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("mode");
        QTest::newRow("new backup, umask 022") << "backup" << 0 << 022 << 0644;
        QTest::newRow("new backup, umask 027") << "backup" << 0 << 027 << 0640;
        QTest::newRow("backup over a file") << "backup" << 0604 << 077 << 0604;
        QTest::newRow("restore") << "restore" << 0664 << 077 << 0664;
    }
    void copiesTakeTheUsualPermissions()
    {
        QFETCH(QString, kind);
        QFETCH(int, oldMode);
        QFETCH(int, umask);
        QFETCH(int, mode);
        TestEnv env;
        addHistory(env, {{"甲"}});
        copyWith(env, openCopyWindow("sjbf"), env.file("source.mdb"));
        env.messages.clear();
        const QString target = kind == "backup" ? env.file("b.mdb") : databasePath();
        if (oldMode != 0) {
            if (!QFileInfo::exists(target))
                writeFile(target, "old");
            QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(oldMode)) == 0);
        }
        const mode_t saved = ::umask(mode_t(umask));
        copyWith(env, openCopyWindow(kind == "backup" ? "sjbf" : "sjhf"),
                 kind == "backup" ? target : env.file("source.mdb"));
        ::umask(saved);
        QCOMPARE(env.messages.texts().size(), 1);
        QVERIFY2(env.messages.last().text.endsWith("完成!!"), qPrintable(env.messages.last().text));
        QCOMPARE(QString::number(modeOf(target), 8), QString::number(mode, 8));
    }

    void restoresFromAReadOnlyFolder_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("a backup") << "backup";
        QTest::newRow("a copy of the database file") << "copy";
        QTest::newRow("a copy of the database file with its log") << "copy with log";
    }
    void restoresFromAReadOnlyFolder()
    {
        QFETCH(QString, source);
        TestEnv env;
        addHistory(env, {{"甲"}, {"乙"}});
        const QString folder = env.file("光盘");
        const QString chosen = folder + "/sjk.mdb";
        QVERIFY(QDir().mkpath(folder));
        const QStringList saved = contentOf(databasePath());
        if (source == "backup") {
            copyWith(env, openCopyWindow("sjbf"), chosen);
            env.messages.clear();
        } else {
            if (source == "copy")
                closeConnection(env.db().connectionName());   // the log goes into the file
            QVERIFY(QFile::copy(databasePath(), chosen));
            if (source == "copy with log") {
                QVERIFY(QFileInfo(databasePath() + "-wal").size() > 0);
                QVERIFY(QFile::copy(databasePath() + "-wal", chosen + "-wal"));
            }
        }
        addHistory(env, {{"丙"}});
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        {
            OrdinaryUser user(env.folder());
            QFile probe(folder + "/probe");
            QVERIFY2(!probe.open(QIODevice::WriteOnly), "the folder must not be writable");
            copyWith(env, openCopyWindow("sjhf"), chosen);
            QCOMPARE(env.messages.texts(), QStringList{"数据恢复完成!!"});
            QCOMPARE(contentOf(databasePath()), saved);
        }
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
        QCOMPARE(hiddenFiles(env.folder()), QStringList{});
    }
};

WEXO_TEST_MAIN(TestBackupRestore)
#include "test_backup_restore.moc"

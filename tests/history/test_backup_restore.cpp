// Backup and restore of sjk.mdb through the windows sjbf and sjhf.
#include "history/copy_window.h"
#include "history/history_query_window.h"
#include "history/history_windows.h"
#include "history_fixture.h"
#include "platform/window_registry.h"
#include "store/database.h"
#include "store/row_list.h"

#include <QCryptographicHash>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>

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

};

WEXO_TEST_MAIN(TestBackupRestore)
#include "test_backup_restore.moc"

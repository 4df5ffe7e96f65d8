// Failures of the database and of files, made for real, told to the user with a sentence to act on.
#include "store/database.h"
#include "store/failure_text.h"
#include "support/test_env.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

using namespace wexo;

namespace {

const QString InUse = "数据库正被占用：可能另有一个本程序（在这台或别的电脑上）正在使用它。请稍候，或关闭另一个本程序后再试。";
const QString Full = "磁盘已满。请删除不需要的文件，腾出磁盘空间后再试。";
const QString ReadOnlyDatabase = "数据库文件或它所在的文件夹是只读的（或没有写入权限），改动无法保存。"
                                 "请取消只读属性或取得写入权限后再试。";
const QString ReadOnlyFile = "文件或它所在的文件夹是只读的（或没有写入权限）。请换一个位置，或取消只读属性后再试。";

// Runs sql on a second connection to the test's database, opened with the given options; the
// error it ends with.
QSqlError failOn(const QString& options, const QStringList& setup, const QString& sql)
{
    QSqlError error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "second");
        db.setDatabaseName(databasePath());
        db.setConnectOptions(options);
        if (!db.open())
            return db.lastError();
        QSqlQuery q(db);
        for (const QString& s : setup)
            q.exec(s);
        if (!q.exec(sql))
            error = q.lastError();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("second");
    return error;
}

} // namespace

class TestFailureText : public QObject {
    Q_OBJECT
private slots:
    void databaseFailuresSayWhatToDo_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("advice");
        QTest::addColumn<QString>("raw");   // the part of the raw text SQLite gives
        QTest::newRow("another copy writing") << "locked" << InUse << "database is locked";
        QTest::newRow("no room left") << "full" << Full << "database or disk is full";
        QTest::newRow("opened read-only") << "read-only" << ReadOnlyDatabase << "attempt to write a readonly database";
        QTest::newRow("a fault of no known kind") << "other" << QString() << "no such table: missing";
    }
    void databaseFailuresSayWhatToDo()
    {
        QFETCH(QString, condition);
        QFETCH(QString, advice);
        QFETCH(QString, raw);
        test::TestEnv env;
        const QString insert = "INSERT INTO ytb (yt) VALUES (zeroblob(100000))";
        QSqlError error;
        if (condition == "locked") {
            // The test's own connection holds a write transaction.
            QSqlQuery hold(env.db());
            QVERIFY(hold.exec("BEGIN IMMEDIATE"));
            QVERIFY(hold.exec("INSERT INTO ytb (yt) VALUES ('x')"));
            error = failOn(QString(), {"PRAGMA busy_timeout = 0"}, insert);
            QVERIFY(hold.exec("ROLLBACK"));
        } else if (condition == "full") {
            // The file may grow no further than it is.
            error = failOn(QString(), {"PRAGMA max_page_count = 1"}, insert);
        } else if (condition == "read-only") {
            error = failOn("QSQLITE_OPEN_READONLY", {}, insert);
        } else {
            error = failOn(QString(), {}, "INSERT INTO missing VALUES (1)");
        }
        QVERIFY(error.type() != QSqlError::NoError);
        QVERIFY2(error.text().contains(raw), qPrintable(error.text()));
        const QString expected = advice.isEmpty() ? error.text() : advice + "\n（详细信息：" + error.text() + "）";
        QCOMPARE(databaseFailureText(error), expected);
        // A window holding only the text tells the same.
        QCOMPARE(databaseFailureText(error.text()), expected);
    }

    // Writing a file the user chose: onto a full disk, where the system lets no one write.
    void fileFailuresSayWhatToDo()
    {
        QFile full("/dev/full");
        if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            QSKIP("no /dev/full here");
        QVERIFY(full.write(QByteArray(4096, 'x')) < 0);
        QString raw = full.errorString();
        QCOMPARE(fileFailureText(raw), Full + "\n（详细信息：" + raw + "）");
        QFile closed("/sys/kernel/notes");   // read-only for root as well
        if (closed.open(QIODevice::WriteOnly))
            QSKIP("a system file is writable here");
        raw = closed.errorString();
        QCOMPARE(fileFailureText(raw), ReadOnlyFile + "\n（详细信息：" + raw + "）");
        QCOMPARE(fileFailureText("Unknown error"), QString("Unknown error"));
    }
};

WEXO_TEST_MAIN(TestFailureText)
#include "test_failure_text.moc"

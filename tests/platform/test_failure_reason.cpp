// The system's reasons for a failure, told in Chinese with the system's own text in brackets.
#include "platform/failure_reason.h"

#include <QSqlError>
#include <QtTest>
#include <cerrno>
#include <sqlite3.h>

using namespace wexo;

class TestFailureReason : public QObject {
    Q_OBJECT
private slots:
    // An error number, and the system's text for it (a QFile's errorString) alone. The system's
    // text is in the language the program runs in, so it is asked of the system.
    void systemErrorsAreExplained_data()
    {
        QTest::addColumn<int>("osError");
        QTest::addColumn<QString>("explanation");   // empty: the system's text alone
        QTest::newRow("disk full") << ENOSPC << "磁盘已满";
        QTest::newRow("quota used up") << EDQUOT << "磁盘已满";
        QTest::newRow("no permission") << EACCES << "没有访问权限";
        QTest::newRow("not permitted (immutable)") << EPERM << "没有访问权限";
        QTest::newRow("read-only file system") << EROFS << "磁盘是只读的";
        QTest::newRow("missing") << ENOENT << "文件或文件夹不存在";
        QTest::newRow("disk failing") << EIO << "磁盘读写出错";
        QTest::newRow("of no known kind") << EBUSY << "";
    }
    void systemErrorsAreExplained()
    {
        QFETCH(int, osError);
        QFETCH(QString, explanation);
        const QString system = qt_error_string(osError);
        QVERIFY(!system.isEmpty());
        const QString expected = explanation.isEmpty() ? system : explanation + "（" + system + "）";
        QCOMPARE(reasonText(osError), expected);
        QCOMPARE(reasonText(system), expected);
    }

    // SQLite's result code (primary or extended) with its text, a QSqlError carrying both, and
    // the text alone; a text that already says its reason in Chinese is left as it is.
    void databaseAndOtherTextsAreExplained_data()
    {
        QTest::addColumn<int>("code");   // -1: the text alone
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("damaged") << SQLITE_CORRUPT << "database disk image is malformed"
                                 << "数据库文件已损坏（database disk image is malformed）";
        QTest::newRow("not a database") << SQLITE_NOTADB << "file is not a database"
                                        << "不是数据库文件（file is not a database）";
        QTest::newRow("full") << SQLITE_FULL << "database or disk is full" << "磁盘已满（database or disk is full）";
        QTest::newRow("read-only file") << SQLITE_READONLY << "attempt to write a readonly database"
                                        << "文件是只读的（attempt to write a readonly database）";
        QTest::newRow("locked") << SQLITE_BUSY << "database is locked" << "数据库正被占用（database is locked）";
        QTest::newRow("cannot open") << SQLITE_CANTOPEN << "unable to open database file"
                                     << "文件不存在或没有访问权限（unable to open database file）";
        QTest::newRow("extended code") << SQLITE_IOERR_WRITE << "disk I/O error" << "磁盘读写出错（disk I/O error）";
        QTest::newRow("the code decides") << SQLITE_CORRUPT << "malformed database schema (khb)"
                                          << "数据库文件已损坏（malformed database schema (khb)）";
        QTest::newRow("a fault of no known kind") << SQLITE_ERROR << "no such table: missing" << "no such table: missing";
        QTest::newRow("damaged, text alone") << -1 << "database disk image is malformed Unable to execute statement"
                                             << "数据库文件已损坏（database disk image is malformed Unable to "
                                                "execute statement）";
        QTest::newRow("library message, text alone") << -1 << "libx.so: cannot open shared object file: " +
                                                                  qt_error_string(ENOENT)
                                                     << "文件或文件夹不存在（libx.so: cannot open shared object file: " +
                                                            qt_error_string(ENOENT) + "）";
        QTest::newRow("explained already") << -1 << "无法写入 /a/b.xls：磁盘已满（" + qt_error_string(ENOSPC) + "）"
                                           << "无法写入 /a/b.xls：磁盘已满（" + qt_error_string(ENOSPC) + "）";
        QTest::newRow("Chinese only") << -1 << "缺少数据表 khb" << "缺少数据表 khb";
    }
    void databaseAndOtherTextsAreExplained()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        if (code < 0) {
            QCOMPARE(reasonText(text), expected);
            return;
        }
        QCOMPARE(sqliteReasonText(code, text), expected);
        // The SQLite driver's error: its text is SQLite's, then the driver's own.
        const QSqlError error("Unable to execute statement", text, QSqlError::StatementError, QString::number(code));
        const QString own = text + " Unable to execute statement";
        QCOMPARE(reasonText(error), expected == text ? own : expected.chopped(1) + " Unable to execute statement）");
    }
};

QTEST_GUILESS_MAIN(TestFailureReason)
#include "test_failure_reason.moc"

// The file dialogs and the files chosen in them, while the program works on its database in
// write-ahead-log mode: SQLite's locks on sjk.mdb-shm tell other processes (another copy of the
// program, the sqlite3 shell) that the database is in use. Opening and closing any descriptor
// of that file in the program drops them, and the next process to open the database resets the
// shared memory under the running program.
#include "history/history_query_window.h"
#include "history/history_windows.h"
#include "history_fixture.h"
#include "store/database.h"

#include <QCryptographicHash>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTimer>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace wexo;
using namespace wexo::test;

namespace {

QString shmFile() { return databasePath() + QStringLiteral("-shm"); }

// Whether another process finds byte 128 of sjk.mdb-shm locked: every connection holds a read
// lock there while it is open, the one by which a process opening the database knows it is not
// the first. The other process is a child that asks the kernel (F_GETLK) and exits.
bool lockedForOtherProcesses()
{
    const QByteArray name = QFile::encodeName(shmFile());
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(name.constData(), O_RDWR);
        struct flock probe = {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = 128;
        probe.l_len = 1;
        ::_exit(fd >= 0 && ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Read with a descriptor of the test's own: only for files that SQLite holds no lock on.
QByteArray hashOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// What a dialog showed before it was cancelled.
struct SeenDialog {
    bool shown = false;
    QString title;
    QString folder;
    QString listedType;   // the type the dialog gave the file it was expected to list
};

// Waits, inside the dialog's own event loop, for the real file dialog; lets it read the folder
// until `listed` shows with its type (the files of the folder are looked at in one batch), and
// a little longer, then cancels it.
void cancelWhenRead(SeenDialog& seen, const QString& listed)
{
    QTimer::singleShot(0, [&seen, listed] {
        QFileDialog* dialog = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) != nullptr; },
            20000);
        if (!dialog)
            return;
        seen.shown = true;
        seen.title = dialog->windowTitle();
        seen.folder = dialog->directory().absolutePath();
        auto* model = dialog->findChild<QFileSystemModel*>();
        (void)QTest::qWaitFor(
            [&] {
                const QModelIndex i = model ? model->index(listed) : QModelIndex();
                return i.isValid() && !model->type(i).isEmpty();
            },
            20000);
        if (model && model->index(listed).isValid())
            seen.listedType = model->type(model->index(listed));
        QTest::qWait(300);
        dialog->reject();
    });
}

} // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerHistoryWindows(); }

    // Each file dialog of the program, the real one, on the program folder with the database
    // open: afterwards the program still holds its locks, and writes.
    void fileDialogsLeaveTheDatabaseLocked_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("listed");   // a file the dialog's filter shows
        QTest::newRow("backup") << "sjbf" << "Command2" << "选择备份文件路径" << "sjk.mdb";
        QTest::newRow("restore") << "sjhf" << "Command1" << "选择恢复的数据" << "sjk.mdb";
        QTest::newRow("history export") << "lsjlcx" << "Command6" << "选择保存位置" << "导出.xls";
        QTest::newRow("report export") << "bbdy" << "Command6" << "选择保存位置" << "导出.xls";
    }
    void fileDialogsLeaveTheDatabaseLocked()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, listed);
        TestEnv env;
        addHistory(env, {{"甲"}});
        QVERIFY(QFile(env.file("导出.xls")).open(QIODevice::WriteOnly));
        QVERIFY(QFileInfo::exists(databasePath() + "-wal"));
        QVERIFY(lockedForOtherProcesses());
        QWidget* w = openWindow(window);
        setFileDialogs(nullptr);   // the program's real dialogs
        SeenDialog seen;
        cancelWhenRead(seen, env.file(listed));
        click(w, button.toLatin1().constData());
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, title);
        QCOMPARE(seen.folder, QDir(env.folder()).absolutePath());
        QVERIFY(!seen.listedType.isEmpty());
        QVERIFY(lockedForOtherProcesses());
        addHistory(env, {{"乙"}});
        QCOMPARE(env.scalar("SELECT count(*) FROM dyb").toInt(), 2);
        QVERIFY(lockedForOtherProcesses());
    }

    // sjk.mdb and the files SQLite keeps beside it, chosen as the backup's target, the restore's
    // source or the export's target, are refused before anything opens or replaces them.
    void theDatabaseFilesAreRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("says");
        const QString backup = "备份文件不能是正在使用的数据库文件 sjk.mdb 本身，也不能是它的附属文件";
        const QString restore = "所选文件是正在使用的数据库 sjk.mdb 或它的附属文件";
        QTest::newRow("backup to -wal") << "sjbf" << "sjk.mdb-wal" << backup;
        QTest::newRow("backup to -shm") << "sjbf" << "sjk.mdb-shm" << backup;
        QTest::newRow("backup to -journal") << "sjbf" << "sjk.mdb-journal" << backup;
        QTest::newRow("restore from -wal") << "sjhf" << "sjk.mdb-wal" << restore;
        QTest::newRow("restore from -shm") << "sjhf" << "sjk.mdb-shm" << restore;
        QTest::newRow("export to sjk.mdb") << "lsjlcx" << "sjk.mdb" << "是正在使用的数据库或它的附属文件";
        QTest::newRow("export to -wal") << "lsjlcx" << "sjk.mdb-wal" << "是正在使用的数据库或它的附属文件";
    }
    void theDatabaseFilesAreRefused()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QString, says);
        TestEnv env;
        addHistory(env, {{"甲"}});
        const QByteArray log = hashOf(databasePath() + "-wal");
        QVERIFY(!log.isEmpty());
        QWidget* w = openWindow(window);
        env.dialogs.answers.push_back(env.file(name));
        env.messages.answer(MsgResult::Yes);   // "replace it?", should the export ask
        if (window == "lsjlcx") {
            click(w, "Command6");
            click(w, "Command7");
        } else {
            click(w, window == "sjbf" ? "Command2" : "Command1");
            click(w, "Command3");
        }
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY2(env.messages.last().text.contains(says), qPrintable(env.messages.last().text));
        QVERIFY(lockedForOtherProcesses());
        QCOMPARE(hashOf(databasePath() + "-wal"), log);
        QVERIFY(!QFileInfo::exists(databasePath() + "-journal"));
        addHistory(env, {{"乙"}});
        QCOMPARE(env.column("SELECT skrmc FROM dyb ORDER BY id"), (QStringList{"甲", "乙"}));
    }
};

WEXO_TEST_MAIN(TestFileDialogs)
#include "test_file_dialogs.moc"

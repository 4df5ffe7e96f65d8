// The file dialogs and the files chosen in them, while the program works on its database in
// write-ahead-log mode: SQLite's locks on sjk.mdb-shm tell other processes (another copy of the
// program, the sqlite3 shell) that the database is in use. Opening and closing any descriptor
// of that file in the program drops them, and the next process to open the database resets the
// shared memory under the running program.
#include "history/history_query_window.h"
#include "history/history_windows.h"
#include "history_fixture.h"
#include "store/database.h"

#include <QAbstractProxyModel>
#include <QDialogButtonBox>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QMessageBox>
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
        QFileDialog* dialog = modalWindow<QFileDialog>();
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

// What the real dialog let a user do with a file it lists.
struct Offered {
    bool listed = false;
    bool rename = false;   // 重命名 enabled in the file's context menu
    bool remove = false;   // 删除 enabled there
    bool edited = false;   // F2 opened the file's name for editing
};

// Waits for the real file dialog, shows every file in it, selects path in its list as a click
// does, opens the list's context menu on it, presses F2 and then Delete (answering Qt's question
// with Yes), and cancels the dialog.
void tryToRemove(const QString& path, Offered& offered)
{
    QTimer::singleShot(0, [path, &offered] {
        QFileDialog* dialog = modalWindow<QFileDialog>();
        if (!dialog)
            return;
        dialog->selectNameFilter("ALL File(*.*)");
        auto* files = dialog->findChild<QFileSystemModel*>();
        auto* list = dialog->findChild<QListView*>("listView");
        const auto item = [&] {
            const QModelIndex i = files->index(path);
            auto* proxy = qobject_cast<QAbstractProxyModel*>(list->model());
            return proxy ? proxy->mapFromSource(i) : i;
        };
        offered.listed = QTest::qWaitFor([&] { return item().isValid() && !files->type(files->index(path)).isEmpty(); },
                                         20000);
        if (offered.listed) {
            list->setCurrentIndex(item());
            list->scrollTo(item());
            // Qt runs the menu in a loop of its own or only shows it; it is closed either way.
            QTimer::singleShot(0, [] {
                if (QWidget* menu = QApplication::activePopupWidget())
                    menu->close();
            });
            const QPoint at = list->visualRect(item()).center();
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
            QApplication::sendEvent(list->viewport(), &menu);
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            offered.rename = dialog->findChild<QAction*>("qt_rename_action")->isEnabled();
            offered.remove = dialog->findChild<QAction*>("qt_delete_action")->isEnabled();

            dialog->activateWindow();
            (void)QTest::qWaitForWindowActive(dialog);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_F2);
            if (QWidget* editor = list->indexWidget(item())) {
                offered.edited = true;
                QTest::keyClick(editor, Qt::Key_Escape);
            }

            QTimer yes;
            QObject::connect(&yes, &QTimer::timeout, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->button(QMessageBox::Yes)->click();
            });
            yes.start(20);
            QTest::keyClick(list, Qt::Key_Delete);
        }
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

    // A file dialog answered while another window's message is up (a press that reaches it
    // behind the modal message, as a screen reader's does): its 保存 closes it at once and the
    // window takes the file chosen. A close asked for from outside meanwhile is held until the
    // message is answered, and then cancels the dialog as a close does, though a dialog of the
    // window was answered before.
    void aDialogsOwnAnswerCountsUnderAMessage_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("pathBox");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("answered");   // 保存 pressed; else the dialog closed from outside
        QTest::newRow("backup's <<, 保存") << "sjbf" << "Command2" << "Text2" << "备份一.mdb" << true;
        QTest::newRow("report's 选择保存位置, 保存") << "bbdy" << "Command6" << "Text15" << "报表一.xls" << true;
        QTest::newRow("backup's <<, closed from outside") << "sjbf" << "Command2" << "Text2" << "备份一.mdb" << false;
    }
    void aDialogsOwnAnswerCountsUnderAMessage()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, pathBox);
        QFETCH(QString, chosen);
        QFETCH(bool, answered);
        TestEnv env;
        addHistory(env, {{"甲"}});
        QWidget* w = openWindow(window);
        const QString before = textOf(w, pathBox.toLatin1().constData());
        QWidget other;
        other.show();
        setFileDialogs(nullptr);   // the program's real dialogs
        // The window's dialog answered once before (cancelled): that answer is over.
        QTimer::singleShot(0, [] {
            if (QFileDialog* dialog = modalWindow<QFileDialog>())
                dialog->reject();
        });
        click(w, button.toLatin1().constData());
        setMessageBoxes(nullptr);   // and message boxes
        const QString path = env.file(chosen);
        bool dialogShown = false, messageShown = false, dialogUpUnderTheMessage = true, boxUpAfterTheAnswer = false;
        // Within the dialog's loop another window's message comes up; within the message's loop
        // the dialog is answered, and then the message.
        QTimer::singleShot(0, [&] {
            const QPointer<QFileDialog> dialog = modalWindow<QFileDialog>();
            if (!(dialogShown = dialog))
                return;
            QTimer::singleShot(0, [&, dialog] {
                const QPointer<QMessageBox> box = modalWindow<QMessageBox>();
                if (!(messageShown = box))
                    return;
                if (answered) {
                    dialog->selectFile(path);
                    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
                } else {
                    dialog->close();
                }
                QCoreApplication::processEvents();
                dialogUpUnderTheMessage = dialog && dialog->isVisible();
                boxUpAfterTheAnswer = box && box->isVisible();
                if (box)
                    box->defaultButton()->click();
            });
            showMessage(&other, QStringLiteral("另一个窗口的消息"), QStringLiteral("信息提示"));
        });
        click(w, button.toLatin1().constData());
        setMessageBoxes(&env.messages);
        QVERIFY(dialogShown);
        QVERIFY(messageShown);
        QVERIFY(boxUpAfterTheAnswer);
        QCOMPARE(dialogUpUnderTheMessage, !answered);
        const QWidgetList windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.begin(), windows.end(), [](QWidget* top) {
            return top->isVisible() && (qobject_cast<QFileDialog*>(top) || qobject_cast<QMessageBox*>(top));
        }));
        QCOMPARE(textOf(w, pathBox.toLatin1().constData()), answered ? QDir::toNativeSeparators(path) : before);
        if (window == "sjbf")
            QCOMPARE(child<QPushButton>(w, "Command3")->isEnabled(), answered);
        QVERIFY(env.messages.shown.isEmpty());
    }

    // The real dialog lists sjk.mdb and the files SQLite keeps beside it but offers neither to
    // rename nor to delete them; another file beside them keeps both.
    void theDialogsKeepTheDatabaseFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("kept");
        QTest::newRow("sjk.mdb") << "sjk.mdb" << true;
        QTest::newRow("-wal") << "sjk.mdb-wal" << true;
        QTest::newRow("-shm") << "sjk.mdb-shm" << true;
        QTest::newRow("another file") << "备份.mdb" << false;
    }
    void theDialogsKeepTheDatabaseFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, kept);
        TestEnv env;
        addHistory(env, {{"甲"}});
        QVERIFY(QFile(env.file("备份.mdb")).open(QIODevice::WriteOnly));
        QWidget* w = openWindow("sjbf");
        setFileDialogs(nullptr);   // the program's real dialogs
        Offered offered;
        tryToRemove(env.file(name), offered);
        click(w, "Command2");
        QVERIFY(offered.listed);
        QCOMPARE(offered.rename, !kept);
        QCOMPARE(offered.remove, !kept);
        QCOMPARE(offered.edited, !kept);
        QCOMPARE(QFileInfo::exists(env.file(name)), kept);
        QVERIFY(lockedForOtherProcesses());
        addHistory(env, {{"乙"}});
        QCOMPARE(env.scalar("SELECT count(*) FROM dyb").toInt(), 2);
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
        const QString exporting = "是正在使用的数据库或它的附属文件";
        QTest::newRow("backup to -wal") << "sjbf" << "sjk.mdb-wal" << backup;
        QTest::newRow("backup to -shm") << "sjbf" << "sjk.mdb-shm" << backup;
        QTest::newRow("backup to -journal") << "sjbf" << "sjk.mdb-journal" << backup;
        QTest::newRow("restore from -wal") << "sjhf" << "sjk.mdb-wal" << restore;
        QTest::newRow("restore from -shm") << "sjhf" << "sjk.mdb-shm" << restore;
        QTest::newRow("export to sjk.mdb") << "lsjlcx" << "sjk.mdb" << exporting;
        QTest::newRow("export to -wal") << "lsjlcx" << "sjk.mdb-wal" << exporting;
        // The same files by other names: "linked" is a link to the program folder, "shm.mdb" a
        // hard link to sjk.mdb-shm. The journal is not there: its folder and name tell it.
        QTest::newRow("backup to -journal, linked folder") << "sjbf" << "linked/sjk.mdb-journal" << backup;
        QTest::newRow("export to -journal, linked folder") << "lsjlcx" << "linked/sjk.mdb-journal" << exporting;
        QTest::newRow("restore from a hard link to -shm") << "sjhf" << "shm.mdb" << restore;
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
        QVERIFY(QFile::link(env.folder(), env.file("linked")));
        QCOMPARE(::link(QFile::encodeName(shmFile()).constData(), QFile::encodeName(env.file("shm.mdb")).constData()),
                 0);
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

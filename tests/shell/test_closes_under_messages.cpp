// A window closed while its own code waits under it (a message of its own, its file dialog, its
// copy), by its exit button pressed by a screen reader, which a modal window does not stop, or by
// the main window's close, which ends the program: it stays until that code has gone on in it and
// returned, and the close is carried out afterwards.
#include "history/copy_window.h"
#include "history/database_copy.h"
#include "history/history_fixture.h"
#include "history/history_windows.h"
#include "platform/messages.h"
#include "platform/window_registry.h"
#include "shell/main_window.h"
#include "shell/shell_windows.h"
#include "shell_test_support.h"
#include "support/form_fixture.h"
#include "voucher/voucher_form.h"
#include "vouchers/vouchers.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

using namespace wexo;

namespace {

QPushButton* buttonOf(QWidget* window, const QString& caption)
{
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == caption && b->isVisibleTo(window))
            return b;
    qFatal("no button %s", qPrintable(caption));
}

// A press as a screen reader makes it, through the button's accessibility interface.
void accessibilityPress(QPushButton* button)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
    QVERIFY(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Answers the program's real message boxes with their default button as they come, and runs
// `meanwhile` while the first is up. Records what the messages said and how the window stood
// while the first was up.
//
// A close that reaches the window itself while its message is up (one not held off) is turned
// away and recorded: the window stays, and the code that showed the message returns into a
// window that is still there, so that the test fails instead of crashing. A message that nobody
// answers (one that came while `meanwhile` ran) is answered after a few seconds with its way out,
// as Escape answers it, and fails the test instead of hanging it.
class Answerer final : public QObject {
public:
    Answerer(QWidget* window, std::function<void()> meanwhile) : window_(window), meanwhile_(std::move(meanwhile))
    {
        setMessageBoxes(nullptr);
        window->installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, &Answerer::look);
        timer_.start(20);
        connect(&leftOver_, &QTimer::timeout, this, &Answerer::answerLeftOver);
        leftOver_.start(100);
    }

    QStringList texts;
    bool windowThereMeanwhile = false;
    bool boxThereMeanwhile = false;
    bool closedMeanwhile = false;   // a close of the window carried out while its message was up

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::Close || !first_)
            return false;
        closedMeanwhile = true;
        event->ignore();
        return true;
    }

private:
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == answered_)
            return;
        answered_ = box;
        texts << box->text();
        if (texts.size() == 1) {
            first_ = box;
            meanwhile_();
            // The message stays up a moment longer: its event loop goes on, and with it anything
            // that would carry out a close too early.
            QTest::qWait(20);
            windowThereMeanwhile = window_ && window_->isVisible();
            boxThereMeanwhile = first_ && first_->isVisible();
            if (!boxThereMeanwhile)
                return;   // answered or gone meanwhile
        }
        box->defaultButton()->click();
    }

    void answerLeftOver()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != waiting_) {
            waiting_ = box;
            since_.start();
            return;
        }
        if (!box || since_.elapsed() < 5000)
            return;
        waiting_ = nullptr;
        const QByteArray text = box->text().toUtf8();
        QTest::keyClick(box, Qt::Key_Escape);
        if (box->isVisible())
            box->defaultButton()->click();
        // A box whose own close is held off would stay: hidden, it ends its loop all the same.
        if (box->isVisible())
            box->hide();
        QTest::qFail(("a message left unanswered: " + text).constData(), __FILE__, __LINE__);
    }

    QPointer<QWidget> window_;
    std::function<void()> meanwhile_;
    QTimer timer_;
    QPointer<QMessageBox> answered_;
    QPointer<QMessageBox> first_;
    QTimer leftOver_;
    QPointer<QMessageBox> waiting_;
    QElapsedTimer since_;
};

// Types path into the file dialog's name box, as a user does, and presses its 保存.
void answerWith(QFileDialog* dialog, const QString& path)
{
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
}

// Whether a window was destroyed while the code the test started in it still ran.
struct DestroyedUnder {
    explicit DestroyedUnder(QWidget* window)
    {
        QObject::connect(window, &QObject::destroyed, [this] { early = running; });
    }
    bool running = true;
    bool early = false;
};

} // namespace

class TestClosesUnderMessages : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        registerShellWindows();
        registerHistoryWindows();
        registerVoucherForms();
    }
    void cleanup()
    {
        WindowRegistry::instance().unloadAll();
        WindowRegistry::instance().clearRegistrations();
    }

    // A window closed while its message is up: by its own exit button pressed through
    // accessibility (a voucher form's check, the print adjustment's test print), or by a close
    // of the window (the report's search; its exit button only hides it).
    void aWindowClosedUnderItsMessageClosesAfterIt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("byExitButton");
        QTest::newRow("进账单(一)") << "jzddy" << "打印(&P)" << "请输入金额" << true;
        QTest::newRow("打印机调节") << "dyjsz" << "打印测试" << "打印测试没有完成：打印机未响应" << true;
        QTest::newRow("报表打印") << "bbdy" << "查找(&F)" << "查询结束，按确定后退出" << false;
    }
    void aWindowClosedUnderItsMessageClosesAfterIt()
    {
        QFETCH(QString, window);
        QFETCH(QString, action);
        QFETCH(QString, message);
        QFETCH(bool, byExitButton);
        test::TestEnv env;
        env.printer->failNext = true;
        env.exec(QStringLiteral("INSERT INTO dyb (fkrq, skrmc, fkje) VALUES ('2026-12-16', '甲', '100')"));
        WindowRegistry::instance().open(window);
        QPointer<QWidget> w = WindowRegistry::instance().loaded(window);
        QVERIFY(w && w->isVisible());
        if (auto* form = qobject_cast<VoucherForm*>(w.data()))
            test::fillForPrint(*form, test::Fill{.boxes = {{QStringLiteral("Text8"), QString()}}});
        QPushButton* exit = buttonOf(w, QStringLiteral("退出(&X)"));
        bool closeAskedMeanwhile = false;
        bool thereAfterTheMessage = false;
        {
            Answerer answerer(w, [&] {
                if (!byExitButton) {
                    w->close();
                    closeAskedMeanwhile = true;
                    return;
                }
                // A screen reader's press is an animated click: it lands a moment later.
                QSignalSpy clicked(exit, &QAbstractButton::clicked);
                accessibilityPress(exit);
                closeAskedMeanwhile = QTest::qWaitFor([&] { return !clicked.isEmpty(); }, 2000);
            });
            buttonOf(w, action)->click();
            // The code that showed the message has gone on in the window, which is still there.
            thereAfterTheMessage = w && w->isVisible();
            QCOMPARE(answerer.texts, QStringList{message});
            QVERIFY(closeAskedMeanwhile);
            QVERIFY(!answerer.closedMeanwhile);
            QVERIFY(answerer.windowThereMeanwhile);
            QVERIFY(answerer.boxThereMeanwhile);
        }
        setMessageBoxes(&env.messages);
        QVERIFY(thereAfterTheMessage);
        // Then it closes, as asked.
        QTRY_VERIFY(!w);
        QVERIFY(env.messages.shown.isEmpty());
    }

    // The main window closed (which ends the program and every window with it) while a form's
    // message is up: its exit question comes once the form's message is answered, and the form
    // goes with the program after that, not under its message.
    void theProgramEndsOnlyAfterAFormsMessage()
    {
        test::TestEnv env;
        MainWindow main;
        main.show();
        WindowRegistry::instance().open(QStringLiteral("jzddy"));
        QPointer<QWidget> form = WindowRegistry::instance().loaded(QStringLiteral("jzddy"));
        QVERIFY(form);
        test::fillForPrint(*qobject_cast<VoucherForm*>(form.data()),
                           test::Fill{.boxes = {{QStringLiteral("Text8"), QString()}}});
        QStringList texts;
        {
            Answerer answerer(form, [&main] { main.close(); });
            buttonOf(form, QStringLiteral("打印(&P)"))->click();
            QVERIFY(form && form->isVisible());
            QVERIFY(main.isVisible());
            // The main window's question comes once the form's code has returned.
            QTRY_COMPARE(answerer.texts.size(), 2);
            texts = answerer.texts;
            QVERIFY(answerer.windowThereMeanwhile);
        }
        setMessageBoxes(&env.messages);
        QCOMPARE(texts, (QStringList{"请输入金额", "是否退出〖岑沃凭证打印〗？"}));
        QTRY_VERIFY(!form);
        QVERIFY(!main.isVisible());
    }

    // Two messages up at once: a form's own and, while it is up, the report window's. The form,
    // asked to close under its own message, stays until that message is answered and the form's
    // code has returned, though the other message is answered first or the form's own is
    // pressed first (its answer then returns only after the other's).
    void aCloseWaitsForItsOwnMessageUnderAnother_data()
    {
        QTest::addColumn<bool>("ownPressedFirst");
        QTest::newRow("the other answered first") << false;
        QTest::newRow("its own pressed first") << true;
    }
    void aCloseWaitsForItsOwnMessageUnderAnother()
    {
        QFETCH(bool, ownPressedFirst);
        test::TestEnv env;
        env.exec(QStringLiteral("INSERT INTO dyb (fkrq, skrmc, fkje) VALUES ('2026-12-16', '甲', '100')"));
        WindowRegistry::instance().open(QStringLiteral("bbdy"));
        QPointer<QWidget> report = WindowRegistry::instance().loaded(QStringLiteral("bbdy"));
        WindowRegistry::instance().open(QStringLiteral("jzddy"));
        QPointer<QWidget> form = WindowRegistry::instance().loaded(QStringLiteral("jzddy"));
        QVERIFY(report && form);
        test::fillForPrint(*qobject_cast<VoucherForm*>(form.data()),
                           test::Fill{.boxes = {{QStringLiteral("Text8"), QString()}}});
        QString other;
        bool thereAfterTheMessage = false, ownGoneAtItsAnswer = false;
        {
            Answerer answerer(form, [&] {
                const QPointer<QMessageBox> own = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                form->close();
                // The other message is answered from its own event loop.
                QTimer answerOther;
                QObject::connect(&answerOther, &QTimer::timeout, [&] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (!box || box == own)
                        return;
                    answerOther.stop();
                    other = box->text();
                    if (ownPressedFirst) {
                        own->defaultButton()->click();
                        // A message box closes at its answer, though another message is up.
                        ownGoneAtItsAnswer = own && !own->isVisible();
                    }
                    box->defaultButton()->click();
                });
                answerOther.start(20);
                buttonOf(report, QStringLiteral("查找(&F)"))->click();
            });
            buttonOf(form, QStringLiteral("打印(&P)"))->click();
            thereAfterTheMessage = form && form->isVisible();
            QCOMPARE(answerer.texts, QStringList{"请输入金额"});
            QCOMPARE(other, QString("查询结束，按确定后退出"));
            QVERIFY(!answerer.closedMeanwhile);
            QVERIFY(answerer.windowThereMeanwhile);
            QCOMPARE(answerer.boxThereMeanwhile, !ownPressedFirst);
            QCOMPARE(ownGoneAtItsAnswer, ownPressedFirst);
        }
        setMessageBoxes(&env.messages);
        QVERIFY(thereAfterTheMessage);
        QTRY_VERIFY(!form);
        QVERIFY(report && report->isVisible());
    }

    // A window whose file dialog is up, closed by its exit button pressed as a screen reader
    // presses it (which reaches a window behind a modal dialog), also while another window's
    // message is up and answered first: the window stays until the dialog is answered and the
    // window's code has taken the answer, then closes.
    void aWindowClosedUnderItsFileDialogClosesAfterIt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("save");             // answered with 保存, else cancelled
        QTest::addColumn<bool>("underAMessage");   // pressed while another window's message is up
        QTest::newRow("数据备份's <<, 保存") << "sjbf" << true << false;
        QTest::newRow("数据恢复's <<, cancelled") << "sjhf" << false << false;
        QTest::newRow("数据备份's <<, under another window's message") << "sjbf" << true << true;
    }
    void aWindowClosedUnderItsFileDialogClosesAfterIt()
    {
        QFETCH(QString, window);
        QFETCH(bool, save);
        QFETCH(bool, underAMessage);
        test::TestEnv env;
        WindowRegistry::instance().open(window);
        QPointer<QWidget> w = WindowRegistry::instance().loaded(window);
        QVERIFY(w);
        QPushButton* exit = buttonOf(w, QStringLiteral("退出"));
        QWidget other;
        other.show();
        setFileDialogs(nullptr);    // the program's real dialogs
        setMessageBoxes(nullptr);   // and message boxes
        const QString path = env.file(QStringLiteral("备份一.mdb"));
        bool pressed = false, thereUnderTheDialog = false;
        QTimer::singleShot(0, [&] {
            const QPointer<QFileDialog> dialog = test::modalWindow<QFileDialog>();
            if (!dialog)
                return;
            QSignalSpy clicked(exit, &QAbstractButton::clicked);
            if (underAMessage) {
                QTimer::singleShot(0, [&] {
                    const QPointer<QMessageBox> box = test::modalWindow<QMessageBox>();
                    if (!box)
                        return;
                    accessibilityPress(exit);
                    pressed = QTest::qWaitFor([&] { return !clicked.isEmpty(); }, 2000);
                    box->defaultButton()->click();
                });
                showMessage(&other, QStringLiteral("另一个窗口的消息"), QStringLiteral("信息提示"));
            } else {
                accessibilityPress(exit);
                pressed = QTest::qWaitFor([&] { return !clicked.isEmpty(); }, 2000);
            }
            QTest::qWait(50);
            thereUnderTheDialog = w && w->isVisible() && dialog && dialog->isVisible();
            if (!dialog)
                return;
            if (save) {
                answerWith(dialog, path);
            } else {
                dialog->reject();
            }
        });
        DestroyedUnder destroyed(w);
        buttonOf(w, QStringLiteral("<<"))->click();
        destroyed.running = false;
        setMessageBoxes(&env.messages);
        setFileDialogs(&env.dialogs);
        QVERIFY(pressed);
        QVERIFY(thereUnderTheDialog);
        QVERIFY(!destroyed.early);
        // The window took the dialog's answer, and then closes as asked.
        QVERIFY(w);
        QCOMPARE(w->findChild<QLineEdit*>()->text(), save ? QDir::toNativeSeparators(path) : QString());
        QTRY_VERIFY(!w);
        QVERIFY(env.messages.shown.isEmpty());
    }

    // The program quit (its menu's 【退出系统】, which a screen reader reaches behind a modal
    // dialog) while a window's file dialog is up: the exit question comes once the dialog is
    // answered and the window has taken the answer; answered 是, every window goes.
    void theProgramEndsOnlyAfterAFileDialog_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("pathBox");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("数据备份's <<") << "sjbf" << "Command2" << "Text2" << "备份一.mdb";
        QTest::newRow("报表打印's 选择保存位置") << "bbdy" << "Command6" << "Text15" << "报表一.xls";
    }
    void theProgramEndsOnlyAfterAFileDialog()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, pathBox);
        QFETCH(QString, chosen);
        test::TestEnv env;
        MainWindow main;
        main.show();
        WindowRegistry::instance().open(window);
        QPointer<QWidget> w = WindowRegistry::instance().loaded(window);
        QVERIFY(w);
        setFileDialogs(nullptr);   // the program's real dialogs
        env.messages.answer(MsgResult::Yes);
        const QString path = env.file(chosen);
        bool askedUnderTheDialog = true, thereUnderTheDialog = false;
        QString taken;
        QTimer::singleShot(0, [&] {
            const QPointer<QFileDialog> dialog = test::modalWindow<QFileDialog>();
            if (!dialog)
                return;
            main.findChild<QAction*>(QStringLiteral("tcxt00"))->trigger();
            QTest::qWait(50);
            askedUnderTheDialog = !env.messages.shown.isEmpty();
            thereUnderTheDialog = w && main.isVisible() && dialog && dialog->isVisible();
            if (!dialog)
                return;
            answerWith(dialog, path);
        });
        DestroyedUnder destroyed(w);
        w->findChild<QAbstractButton*>(button)->click();
        destroyed.running = false;
        if (w)
            taken = w->findChild<QLineEdit*>(pathBox)->text();
        setFileDialogs(&env.dialogs);
        QVERIFY(!askedUnderTheDialog);
        QVERIFY(thereUnderTheDialog);
        QVERIFY(!destroyed.early);
        QCOMPARE(taken, QDir::toNativeSeparators(path));
        QTRY_COMPARE(env.messages.texts(), QStringList{"是否退出〖岑沃凭证打印〗？"});
        QTRY_VERIFY(!w);
        QVERIFY(!main.isVisible());
    }

    // The window opened again (its menu item, which a screen reader reaches behind the modal
    // dialog) while its file dialog is up: it is only brought forward, and once the dialog is
    // answered the window closes, or the program quits, as asked. A window left that nothing
    // closes is hidden after a few seconds, so that the row fails instead of hanging.
    void aWindowOpenedAgainUnderItsFileDialogStillCloses_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<bool>("quit");   // the program quit, answered 是; else the window's 退出
        QTest::newRow("数据备份, closed") << "sjbf" << "sjczc1" << false;
        QTest::newRow("数据恢复, quit") << "sjhf" << "sjczc03" << true;
    }
    void aWindowOpenedAgainUnderItsFileDialogStillCloses()
    {
        QFETCH(QString, window);
        QFETCH(QString, menuItem);
        QFETCH(bool, quit);
        test::TestEnv env;
        MainWindow main;
        main.show();
        setModalBlocking(true);   // every opening waits for its window, as in the program
        setFileDialogs(nullptr);
        env.messages.answer(MsgResult::Yes);
        QPointer<QWidget> w;
        bool openedAgainReturned = false, leftOpen = false;
        QTimer::singleShot(0, [&] {
            w = WindowRegistry::instance().loaded(window);
            if (!w)
                return;
            QTimer::singleShot(0, [&] {
                const QPointer<QFileDialog> dialog = test::modalWindow<QFileDialog>();
                if (!dialog)
                    return;
                QTimer::singleShot(0, [&, dialog] {
                    if (dialog)
                        dialog->reject();
                    if (quit)
                        main.findChild<QAction*>(QStringLiteral("tcxt00"))->trigger();
                    else if (w)
                        accessibilityPress(buttonOf(w, QStringLiteral("退出")));
                });
                QTimer::singleShot(5000, [&] {
                    leftOpen = w && w->isVisible();
                    if (leftOpen)
                        w->hide();   // ends every loop that waits for it
                });
                main.findChild<QAction*>(menuItem)->trigger();
                openedAgainReturned = true;
            });
            buttonOf(w, QStringLiteral("<<"))->click();
        });
        WindowRegistry::instance().open(window);
        setModalBlocking(false);
        setFileDialogs(&env.dialogs);
        QVERIFY(openedAgainReturned);
        QVERIFY(!leftOpen);
        QTRY_VERIFY(!w);
        QCOMPARE(env.messages.texts(), quit ? QStringList{"是否退出〖岑沃凭证打印〗？"} : QStringList());
        QCOMPARE(main.isVisible(), !quit);
    }

    // A backup or restore under way (its progress keeps the windows painting) and its window
    // closed, or the program quit, from inside it: the copy goes on to its end and says so, the
    // window stays until then, and the close or the exit question comes afterwards.
    void aCopyIsNotCutByItsWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("quit");   // the program quit, answered 是; else the window closed
        QTest::addColumn<QString>("done");
        QTest::newRow("数据备份, closed") << "sjbf" << false << "数据备份完成!!";
        QTest::newRow("数据备份, quit") << "sjbf" << true << "数据备份完成!!";
        QTest::newRow("数据恢复, closed") << "sjhf" << false << "数据恢复完成!!";
        QTest::newRow("数据恢复, quit") << "sjhf" << true << "数据恢复完成!!";
    }
    void aCopyIsNotCutByItsWindow()
    {
        QFETCH(QString, window);
        QFETCH(bool, quit);
        QFETCH(QString, done);
        test::TestEnv env;
        test::addBulk(env);
        const QString file = env.file(QStringLiteral("备份.mdb"));
        if (window == "sjhf") {
            QString error;
            QCOMPARE(backupDatabase(file, {}, &error), BackupOutcome::Done);
            env.exec(QStringLiteral("DELETE FROM dyb WHERE id > 10"));   // not in the backup: restored whole
        }
        MainWindow main;
        main.show();
        WindowRegistry::instance().open(window);
        QPointer<CopyWindow> w = qobject_cast<CopyWindow*>(WindowRegistry::instance().loaded(window));
        QVERIFY(w);
        env.dialogs.answers.push_back(file);
        w->choose();
        env.messages.answer(MsgResult::Ok);
        env.messages.answer(MsgResult::Yes);
        int stepsAfter = 0;
        bool asked = false;
        QTimer::singleShot(0, [&] {
            asked = true;
            if (quit)
                main.findChild<QAction*>(QStringLiteral("tcxt00"))->trigger();
            else
                w->close();
            if (w)
                QObject::connect(w->progressBar(), &QProgressBar::valueChanged, [&] { ++stepsAfter; });
        });
        DestroyedUnder destroyed(w);
        w->start();
        destroyed.running = false;
        QVERIFY(asked);
        QVERIFY(!destroyed.early);
        QVERIFY(stepsAfter > 1);   // the copy went on after the close was asked for
        QCOMPARE(w->progressBar()->value(), w->progressBar()->maximum());
        QCOMPARE(env.messages.texts(), QStringList{done});
        QCOMPARE(env.scalar("SELECT count(*) FROM dyb").toInt(), 3000);
        QTRY_VERIFY(!w);
        QStringList texts{done};
        if (quit)
            texts << "是否退出〖岑沃凭证打印〗？";
        QCOMPARE(env.messages.texts(), texts);
        QCOMPARE(main.isVisible(), !quit);
    }
};

WEXO_TEST_MAIN(TestClosesUnderMessages)
#include "test_closes_under_messages.moc"


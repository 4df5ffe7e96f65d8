/*
 * Drives the main window with simulated mouse moves, clicks, keys and menu triggers, and checks
 * what follows: the buttons on show, the windows loaded in the registry, the messages shown and
 * the requests made to the desktop. Navigation takes two steps, a hover that picks the entry and a
 * click on the highlight that acts for it, and the helpers below keep that order. Each test
 * creates its TestEnv before the main window, so the window is destroyed first and the environment
 * it reports to outlives it. Registered windows live in a registry shared by the tests, which is
 * why it is cleared after each one.
 */
#include "platform/window_registry.h"
#include "shell/main_window.h"
#include "shell/navigation.h"
#include "shell/shell_config.h"
#include "shell/shell_windows.h"
#include "shell_test_support.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QMouseEvent>
#include <QPushButton>

using namespace wexo;

namespace {

// Navigation entries, top to bottom.
enum Entry { OwnAccounts, Customers, Vouchers, Data, Purposes, Help, About, HomePage, Tools, Exit };

// The window each button opens, by button number (empty: the three tool buttons).
const QStringList ButtonWindows{
    QString(), "lsjlcx", "khsz1", "khsz2", "jkddy", "whhkpz", "bssz", "sjbf", "nhjsywsqs", "djwexo", "zpdy",
    "jhdhpz", "jzddy", "tydhpz", "bssz1", "tyywsqs", "khxxdr", "sjhf", "ytsz1", "ytsz2", "dyjsz",
    "jzdgs2", "xjjkd", QString(), QString(), QString(), "zpdy2", "jzdgs3", "tspz", "djpz02", "dhpz02",
    "jkpz", "hkpz", "lxpz", "xjjkdgs2", "bbdy", "jzdgs4", "dhpz03", "jzdgs5", "sksj", "czzfpz"};

// Both ends are included: range(20, 22) gives 20, 21, 22. A from greater than to gives an empty
// list.
QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

// Sends the move straight to the entry's label, without moving the real pointer. sendEvent returns
// only after the event was handled, so a click may follow at once.
void hover(MainWindow& w, int entry)
{
    QLabel* label = w.entryLabel(entry);
    const QPointF at(3, 3);
    QMouseEvent move(QEvent::MouseMove, at, label->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &move);
}

// The click goes to the caption widget itself, whatever lies over it on screen, and acts for the
// entry hovered last.
void clickHighlight(MainWindow& w) { QTest::mouseClick(w.highlightCaption(), Qt::LeftButton); }

// The order matters: clicked before the hover, the highlight would still act for the previous
// entry.
void choose(MainWindow& w, int entry)
{
    hover(w, entry);
    clickHighlight(w);
}

// Registers a plain window under each name (the windows other parts of the program build).
void registerStandIns(const QStringList& names)
{
    // Index 0 and the tool buttons 23 to 25 have empty names in ButtonWindows, so they get no
    // window.
    for (const QString& name : names)
        if (!name.isEmpty())
            WindowRegistry::instance().registerWindow(name, [] { return new QWidget; });
}

} // namespace

// Qt Test runs the private slots as tests, apart from cleanup, which it calls after each test row,
// and the slots ending in _data, which fill the rows for the test of the same name.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Without this, the names registered by buttonsOpenTheirWindows would still be there for
    // unbuiltWindowSaysNotAvailable, which needs button 10 to have no window.
    void cleanup() { WindowRegistry::instance().clearRegistrations(); }

    void startsWithNoButtonAndHiddenHighlight()
    {
        test::TestEnv env;
        MainWindow w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("岑沃凭证打印"));
        // The size checked is the central widget plus the status bar below it; the menu bar is not
        // counted.
        QCOMPARE(w.centralWidget()->size() + QSize(0, w.statusBar()->height()), QSize(861, 548));
        QVERIFY(w.shownButtons().isEmpty());
        QCOMPARE(w.findChild<QLabel*>("Panel1")->text(), MainWindow::noticeText());
        // The cover lies over the highlight at its resting place, so a click there does nothing.
        const QPoint rest = w.highlight()->geometry().center();
        QCOMPARE(w.centralWidget()->childAt(rest), w.cover());
        QTest::mouseClick(w.cover(), Qt::LeftButton);
        clickHighlight(w); // the design caption matches no entry
        QVERIFY(w.shownButtons().isEmpty());
        QVERIFY(env.messages.shown.isEmpty());
    }

    void groupShowsExactlyItsButtons_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QList<int>>("buttons");
        QTest::newRow("本司设置") << int(OwnAccounts) << QList<int>{6, 14};
        QTest::newRow("客户设置") << int(Customers) << QList<int>{2, 3};
        // 26 buttons in all: 2 + 6 + 1 + 3 + 9 + 5. Number 35 is left out between the last two
        // ranges because it belongs to 数据操作.
        QTest::newRow("凭证打印") << int(Vouchers)
                              << QList<int>{4, 5} + range(8, 13) + QList<int>{15} + range(20, 22) + range(26, 34)
                                     + range(36, 40);
        QTest::newRow("数据操作") << int(Data) << QList<int>{1, 7, 16, 17, 35};
        QTest::newRow("用途设置") << int(Purposes) << QList<int>{18, 19};
        QTest::newRow("岑沃应用") << int(Tools) << QList<int>{23, 24, 25};
    }

    void groupShowsExactlyItsButtons()
    {
        QFETCH(int, entry);
        QFETCH(QList<int>, buttons);
        test::TestEnv env;
        MainWindow w;
        w.show();
        // Starting from another group proves that the old buttons are hidden as well as the new
        // ones shown. The 凭证打印 row itself starts from 数据操作, the other rows from 凭证打印.
        choose(w, Vouchers == entry ? Data : Vouchers); // another group first
        choose(w, entry);
        QCOMPARE(w.shownButtons(), buttons);
        QCOMPARE(w.highlightCaption()->text(), w.entryLabel(entry)->text());
        // A second click must not toggle the group off.
        clickHighlight(w); // the same group again
        QCOMPARE(w.shownButtons(), buttons);
    }

    void hoverWithoutClickKeepsGroupAndLastEntryRepeats()
    {
        test::TestEnv env;
        MainWindow w;
        w.show();
        choose(w, Vouchers);
        QCOMPARE(w.shownButtons().size(), 26);
        hover(w, Customers);
        QCOMPARE(w.shownButtons().size(), 26);
        // The highlight has moved to the hovered entry although the buttons are still those of the
        // group chosen before.
        QCOMPARE(w.highlight()->pos(), QPoint(px(260), px(2110)));
        // The pointer leaves the panel; the highlight stays and a click acts for "客户设置".
        QMouseEvent move(QEvent::MouseMove, QPointF(400, 300), QPointF(400, 300), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w.centralWidget(), &move);
        clickHighlight(w);
        QCOMPARE(w.shownButtons(), (QList<int>{2, 3}));
    }

    void entriesThatHideAllButtons_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("about");
        QTest::newRow("帮    助") << int(Help) << QString::fromLatin1(HelpPageAddress) << false;
        QTest::newRow("关    于") << int(About) << QString() << true;
        QTest::newRow("网上岑沃") << int(HomePage) << QString::fromLatin1(HomePageAddress) << false;
    }

    void entriesThatHideAllButtons()
    {
        QFETCH(int, entry);
        QFETCH(QString, address);
        QFETCH(bool, about);
        test::TestEnv env;
        registerShellWindows();
        MainWindow w;
        w.show();
        // Puts 26 buttons on show first; otherwise the check for none would hold even if the entry
        // hid nothing.
        choose(w, Vouchers);
        choose(w, entry);
        QVERIFY(w.shownButtons().isEmpty());
        QCOMPARE(env.desktop.addresses, address.isEmpty() ? QStringList() : QStringList{address});
        QWidget* box = WindowRegistry::instance().loaded("about");
        // The box counts as not shown when it was never loaded, as the rows with an address
        // expect.
        QCOMPARE(box && box->isVisible(), about);
    }

    void exitPrompt_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("yes");
        // Three ways out with two answers each give six rows.
        for (const char* how : {"close box", "menu", "navigation"}) {
            QTest::addRow("%s, yes", how) << QString::fromLatin1(how) << true;
            QTest::addRow("%s, no", how) << QString::fromLatin1(how) << false;
        }
    }

    void exitPrompt()
    {
        QFETCH(QString, how);
        QFETCH(bool, yes);
        test::TestEnv env;
        registerStandIns({"lsjlcx"});
        MainWindow w;
        w.show();
        // Gives the window a known group, so that the answer No can be checked to leave its
        // buttons alone.
        choose(w, Data);
        // The history query was left by its exit button: hidden, still loaded.
        QWidget* hidden = WindowRegistry::instance().load("lsjlcx");
        hidden->show();
        hidden->hide();
        env.messages.answer(yes ? MsgResult::Yes : MsgResult::No);
        if (how == u"close box")
            w.close();
        else if (how == u"menu")
            w.findChild<QAction*>("tcxt00")->trigger();
        else
            choose(w, Exit);
        test::expectOneMessage(env, QStringLiteral("是否退出〖岑沃凭证打印〗？"), QStringLiteral("岑沃凭证打印"),
                               MsgIcon::Question, MsgButtons::YesNo, MsgResult::Yes);
        QCOMPARE(w.isVisible(), !yes);
        // Yes unloads the hidden window too; No leaves that one loaded.
        QCOMPARE(WindowRegistry::instance().loadedWindows().size(), yes ? 0 : 1);
        if (!yes)
            QCOMPARE(w.shownButtons(), (QList<int>{1, 7, 16, 17, 35}));
    }

    void yesEndsTheRunningProgram()
    {
        test::TestEnv env;
        registerShellWindows();
        MainWindow w;
        w.show();
        WindowRegistry::instance().open("about");
        WindowRegistry::instance().loaded("about")->hide();
        // The close has to happen inside exec(): a quit asked for before the event loop runs would
        // not end it.
        QTimer::singleShot(0, &w, [&w] { w.close(); });
        QTimer stuck;
        stuck.setSingleShot(true);
        connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        // If the close does not end the loop, this ends it after five seconds with code 1, so the
        // test fails instead of hanging.
        stuck.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(env.messages.shown.size(), 1); // asked once, not again on the way out
        QVERIFY(WindowRegistry::instance().loadedWindows().isEmpty());
    }

    void buttonsOpenTheirWindows()
    {
        test::TestEnv env;
        registerStandIns(ButtonWindows);
        MainWindow w;
        w.show();
        // These five groups hold 37 of the 40 buttons. The tool group is left out, as its three
        // buttons have no window in the table.
        for (int entry : {OwnAccounts, Customers, Vouchers, Data, Purposes}) {
            choose(w, entry);
            for (int number : w.shownButtons()) {
                // The parity of the number picks the way it is pressed: button 7 gets the Return
                // key, button 6 a click.
                const QString name = ButtonWindows.value(number);
                // A click, or Enter on the button that has the focus.
                if (number % 2)
                    QTest::keyClick(w.button(number), Qt::Key_Return);
                else
                    w.button(number)->click();
                QWidget* opened = WindowRegistry::instance().loaded(name);
                QVERIFY2(opened && opened->isVisible(), qPrintable(name));
                opened->close();
            }
        }
        QVERIFY(env.messages.shown.isEmpty());
    }

    void toolButtons()
    {
        test::TestEnv env;
        MainWindow w;
        w.show();
        choose(w, Tools);
        w.button(23)->click();
        w.button(24)->click();
        w.button(25)->click();
        QCOMPARE(env.desktop.calculators, 1);
        // The addresses are compared in order: button 24 opens the first, button 25 the second.
        QCOMPARE(env.desktop.addresses,
                 (QStringList{QString::fromLatin1(NavigationPageAddress), QString::fromLatin1(TopUpPageAddress)}));
        QVERIFY(env.messages.shown.isEmpty());
        // When the desktop cannot help, the user is told and the program goes on.
        env.desktop.succeed = false;
        w.button(23)->click();
        w.button(24)->click();
        // Each failed request gives one message of its own, in the order of the clicks: the
        // calculator's, then the one naming the address.
        QCOMPARE(env.messages.shown.size(), 2);
        QVERIFY(env.messages.shown[0].text.contains(QStringLiteral("计算器")));
        QVERIFY(env.messages.shown[1].text.contains(QString::fromLatin1(NavigationPageAddress)));
        QCOMPARE(w.shownButtons(), (QList<int>{23, 24, 25}));
    }

    // Nothing is registered here, so a button and a menu item both lead to the same message, and
    // the group on show stays.
    void unbuiltWindowSaysNotAvailable()
    {
        test::TestEnv env;
        MainWindow w;
        w.show();
        choose(w, Vouchers);
        w.button(10)->click();
        w.findChild<QAction*>("khszc1")->trigger();
        QCOMPARE(env.messages.texts(), QStringList(2, QStringLiteral("该功能尚未开放")));
        QCOMPARE(env.messages.last().title, QStringLiteral("岑沃凭证打印"));
        QCOMPARE(w.shownButtons().size(), 26);
    }

    // The main window is never shown: its menu actions work without that.
    void menus()
    {
        test::TestEnv env;
        registerStandIns(ButtonWindows);
        MainWindow w;
        const QStringList bar{"【本司设置】", "【客户设置】", "【数据操作】", "【用途设置】", "【帮助与关于】", "【退出系统】"};
        QStringList shown;
        for (QAction* a : w.menuBar()->actions())
            shown << a->text();
        QCOMPARE(shown, bar);
        const QList<QPair<QString, QString>> items{
            {"bssz01", "bssz"},   {"khszc1", "khsz1"},  {"khszc2", "khsz2"},  {"sjczc02", "lsjlcx"},
            {"sjczc04", "khxxdr"}, {"sjczc1", "sjbf"},   {"sjczc03", "sjhf"},  {"ytszc01", "ytsz1"},
            {"ytsc02", "ytsz2"}};
        for (const auto& [action, window] : items) {
            w.findChild<QAction*>(action)->trigger();
            // Only loading is checked here; that windows become visible is checked for the
            // buttons.
            QVERIFY2(WindowRegistry::instance().loaded(window), qPrintable(action));
        }
        for (const char* menu : {"khsz00", "sjcz00", "ytsz00", "xtbz00"})
            QVERIFY(w.findChild<QMenu*>(menu));
        w.findChild<QAction*>("xtbzc1")->trigger();
        QCOMPARE(env.desktop.addresses, QStringList{QString::fromLatin1(HelpPageAddress)});
    }

    void clockText()
    {
        test::TestEnv env;
        // The hour, minute and second have one digit each, so the expected text also checks the
        // padding: 9:05:07 becomes 09:05:07.
        const QDateTime at(QDate(2026, 12, 16), QTime(9, 5, 7));
        // The long date and the long time of the program's locale (Chinese), without a time zone.
        QCOMPARE(MainWindow::clockText(at), QStringLiteral("2026年12月16日星期三    09:05:07"));
        // The status bar shows the program clock within one tick.
        MainWindow w;
        w.show();
        // Both sides are read again at each try, so the expected text follows the clock while the
        // label catches up.
        QTRY_COMPARE_WITH_TIMEOUT(w.findChild<QLabel*>("Panel2")->text(), MainWindow::clockText(env.clock.now()), 500);
    }
};

WEXO_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"

/*
 * Drives the about box, the printer choice and the print adjustment through the window registry.
 * Each test builds its own TestEnv, opens a window by its registered name and checks it against
 * the state behind it: the current device in Printers, the row of dytj, the recorded print jobs or
 * the messages shown. The registrations are made before each test and cleared after it. Tests of
 * the print service start a private CUPS scheduler first, install the printers from it and only
 * then open the window.
 */
#include "platform/print_session.h"
#include "platform/system_printers.h"
#include "platform/window_registry.h"
#include "shell/about_box.h"
#include "shell/print_adjustment.h"
#include "shell/printer_choice.h"
#include "shell/shell_config.h"
#include "shell/shell_windows.h"
#include "shell_test_support.h"
#include "support/private_cups.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace wexo;

namespace {

// Opens the window registered under the name and returns the loaded instance, or null when none is
// loaded or it is not a W. A window that was only hidden comes back as the same object, which the
// tests check by comparing pointers.
template <typename W>
W* open(const char* name)
{
    WindowRegistry::instance().open(QString::fromLatin1(name));
    return qobject_cast<W*>(WindowRegistry::instance().loaded(QString::fromLatin1(name)));
}

void closeAndSettle(QWidget* w)
{
    // The QPointer turns null once the widget is destroyed. QTRY_VERIFY runs the event loop while
    // it waits, so a deletion that close() merely schedules can still happen.
    QPointer<QWidget> guard(w);
    w->close();
    QTRY_VERIFY(!guard);
}

// The print adjustment opened over a record of the given offsets.
PrintAdjustment* openAdjustment(test::TestEnv& env, const QVariant& horizontal, const QVariant& vertical)
{
    // The horizontal offset belongs to djpzup and the vertical one to djpzleft, whatever the
    // column names suggest; swapping them would break the x and y checks of the test print. The
    // row is written before the window opens because the boxes are filled from it.
    env.exec(QStringLiteral("UPDATE dytj SET djpzup = ?, djpzleft = ?"), {horizontal, vertical});
    return open<PrintAdjustment>("dyjsz");
}

// Gives the stored offsets as text, horizontal first, in the order openAdjustment() takes them.
// Text keeps the comparison exact: "570" and "570.0" would differ.
QPair<QString, QString> record(test::TestEnv& env)
{
    return {env.scalar(QStringLiteral("SELECT djpzup FROM dytj")).toString(),
            env.scalar(QStringLiteral("SELECT djpzleft FROM dytj")).toString()};
}

} // namespace

class TestShellWindows : public QObject {
    Q_OBJECT

private slots:
    // A request to the print service left unanswered is given up after a second, not five.
    void initTestCase() { qputenv("WEXO_PRINT_SERVICE_WAIT_MS", "1000"); }
    void init() { registerShellWindows(); }
    void cleanup() { WindowRegistry::instance().clearRegistrations(); }

    // ---- About box

    void aboutBox()
    {
        test::TestEnv env;
        auto* box = open<AboutBox>("about");
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("关于岑沃凭证打印"));
        QTest::mouseClick(box->findChild<QLabel*>("Label1"), Qt::LeftButton);
        QCOMPARE(env.desktop.addresses, QStringList{QString::fromLatin1(HomePageAddress)});
        QVERIFY(box->isVisible());
        // Enter, Esc and "确定" hide it; it stays loaded and shows again as it is.
        for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
            QTest::keyClick(box, Qt::Key(key));
            QVERIFY(!box->isVisible());
            // The same pointer shows that the box was hidden and reused, not built again.
            QCOMPARE(open<AboutBox>("about"), box);
        }
        box->findChild<QPushButton*>("cmdOK")->click();
        QVERIFY(!box->isVisible());
        QCOMPARE(WindowRegistry::instance().loaded("about"), box);
        open<AboutBox>("about");
        closeAndSettle(box);
    }

    // ---- Printer choice

    void printerChoiceConfirmsExactNameOnly()
    {
        test::TestEnv env;
        auto* choice = open<PrinterChoice>("xzdyj");
        QComboBox* combo = choice->combo();
        // The environment installs two devices, the recording printer first and the PDF printer
        // second, and the first one starts out as the current one.
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), env.printer->deviceName());
        QCOMPARE(combo->itemText(1), env.pdf->deviceName());
        QCOMPARE(combo->currentText(), env.printer->deviceName());

        // One name differs in letter case, one has a trailing space and one is empty. Each must
        // leave the window open and the current printer unchanged, without a message.
        for (const QString& wrong : {QStringLiteral("pdf打印机"), QStringLiteral("PDF打印机 "), QString()}) {
            combo->setEditText(wrong);
            choice->confirm();
            QVERIFY(choice->isVisible());
            QCOMPARE(Printers::instance().current(), env.printer);
        }
        QVERIFY(env.messages.shown.isEmpty());

        combo->setEditText(QStringLiteral("PDF打印机"));
        QTest::keyClick(choice->findChild<QPushButton*>("Command1"), Qt::Key_Return);   // Enter on the button
        QVERIFY(!choice->isVisible());
        QCOMPARE(Printers::instance().current(), env.pdf);

        // Hidden, it keeps its list and the last confirmed name.
        QCOMPARE(open<PrinterChoice>("xzdyj"), choice);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentText(), env.pdf->deviceName());

        // The close box discards it: the next opening lists afresh, showing the printer in
        // use, which stays the confirmed one.
        closeAndSettle(choice);
        auto* fresh = open<PrinterChoice>("xzdyj");
        QCOMPARE(fresh->combo()->currentText(), env.pdf->deviceName());
        QCOMPARE(Printers::instance().current(), env.pdf);
    }

    // Each opening reads the printers again: a printer added or removed since start is listed
    // as the system has it now; the name confirmed last stays shown while it is listed, and the
    // current printer stays the confirmed one when it has left the list, shown and said to be
    // gone until another is confirmed.
    void printerChoiceListsThePrintersAsTheyAreNow()
    {
        // The source below captures this list by reference, so assigning to it later changes what
        // the next reading of the printers returns.
        QStringList system = {QStringLiteral("甲打印机")};
        test::TestEnv env;
        // Every call builds new device objects, so a printer has no stable address across
        // readings. This is why the test compares device names and not pointers.
        const Printers::Source source = [&system] {
            Printers::Listed listed;
            for (const QString& name : system)
                listed.devices.push_back(std::make_unique<RecordingPrintDevice>(name));
            listed.devices.push_back(std::make_unique<PdfPrintDevice>());
            return std::optional(std::move(listed));
        };
        // The source is called once here for the initial devices and also handed over, so that
        // Printers can call it again when the window opens.
        Printers::instance().install(std::move(source()->devices), QString(), source);
        const auto listed = [](PrinterChoice* choice) {
            QStringList names;
            for (int i = 0; i < choice->combo()->count(); ++i)
                names << choice->combo()->itemText(i);
            return names;
        };

        auto* choice = open<PrinterChoice>("xzdyj");
        QCOMPARE(listed(choice), QStringList({"甲打印机", "PDF打印机"}));
        // isHidden() tells whether the label itself is hidden, so it does not depend on the window
        // around it being visible.
        QVERIFY(choice->notice()->isHidden());
        choice->combo()->setEditText(QStringLiteral("PDF打印机"));
        choice->confirm();
        QVERIFY(!choice->isVisible());

        // 甲打印机 disappears and 乙打印机 takes its place, while the confirmed PDF printer is still
        // listed and so stays shown.
        system = QStringList{QStringLiteral("乙打印机")};
        QCOMPARE(open<PrinterChoice>("xzdyj"), choice);
        QCOMPARE(listed(choice), QStringList({"乙打印机", "PDF打印机"}));
        QCOMPARE(choice->combo()->currentText(), QStringLiteral("PDF打印机"));
        choice->combo()->setEditText(QStringLiteral("乙打印机"));
        choice->confirm();
        QVERIFY(!choice->isVisible());
        QCOMPARE(Printers::instance().current()->deviceName(), QStringLiteral("乙打印机"));

        system.clear();
        open<PrinterChoice>("xzdyj");
        QCOMPARE(listed(choice), QStringList({"PDF打印机"}));
        // The box is editable, so it can show a name that is no longer among its entries. The list
        // holds the PDF printer alone while the text still reads 乙打印机.
        QCOMPARE(choice->combo()->currentText(), QStringLiteral("乙打印机"));
        QVERIFY(choice->notice()->isVisible());
        QCOMPARE(choice->notice()->text(),
                 QStringLiteral("当前打印机“乙打印机”已不在系统中（可能已被删除或改名），请重新选择打印机。"));
        QCOMPARE(Printers::instance().current()->deviceName(), QStringLiteral("乙打印机"));
        choice->confirm();   // not a printer of the system: nothing changes
        QVERIFY(choice->isVisible());
        // The PDF printer is the only entry left, hence index 0. Choosing it replaces the vanished
        // name in the box, and confirm() then accepts it.
        choice->combo()->setCurrentIndex(0);
        choice->confirm();
        QVERIFY(!choice->isVisible());
        QCOMPARE(Printers::instance().current()->deviceName(), QStringLiteral("PDF打印机"));
        open<PrinterChoice>("xzdyj");
        QCOMPARE(choice->combo()->currentText(), QStringLiteral("PDF打印机"));
        QVERIFY(choice->notice()->isHidden());
        QVERIFY(env.messages.shown.isEmpty());
        closeAndSettle(choice);
    }

    // A print service that hangs (a CUPS scheduler of the test's own stopped in its tracks: its
    // socket takes connections, nothing answers) or has stopped (connections refused): the
    // window opens after the program's wait for the print service, keeps the printers as last
    // listed, and says that the print service does not answer, not that the current printer
    // was removed.
    void printerChoiceWhenThePrintServiceHangs_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("hanging") << false;
        QTest::newRow("stopped") << true;
    }
    void printerChoiceWhenThePrintServiceHangs()
    {
        QFETCH(bool, stopped);
        const QString queue = QStringLiteral("wexo-test-queue");
        test::TestEnv env;
        test::PrivateCups cups;
        QString error;
        QVERIFY2(cups.start(queue, &error), qPrintable(error));
        // The printers are installed while the scheduler still answers, so there is a last good
        // list to fall back on. Stopping or pausing it before this call would test a failed start
        // instead.
        installSystemPrinters();
        QCOMPARE(Printers::instance().current()->deviceName(), queue);
        QVERIFY2(stopped ? cups.stop(&error) : cups.pause(&error), qPrintable(error));
        // A failed check returns from the test at once, so the paused scheduler is resumed by a
        // guard and not by a last statement. Declared after cups, the guard runs before cups is
        // destroyed. A stopped scheduler has nothing to resume.
        auto resume = qScopeGuard([&cups, stopped] {
            QString ignored;
            if (!stopped)
                cups.resume(&ignored);
        });

        auto* choice = open<PrinterChoice>("xzdyj");
        QVERIFY(choice && choice->isVisible());
        QStringList names;
        for (int i = 0; i < choice->combo()->count(); ++i)
            names << choice->combo()->itemText(i);
        QCOMPARE(names, QStringList({queue, QStringLiteral("PDF打印机")}));
        QCOMPARE(choice->combo()->currentText(), queue);
        QVERIFY(choice->notice()->isVisible());
        QCOMPARE(choice->notice()->text(),
                 QStringLiteral("系统的打印服务（CUPS）没有响应，无法在打印机“wexo-test-queue”上打印，请确认打印服务已经启动。"));
        QCOMPARE(Printers::instance().current()->deviceName(), queue);
        QVERIFY(env.messages.shown.isEmpty());
        closeAndSettle(choice);
    }

    // A print service that hung at start leaves no printer current; the window's opening reads
    // the list, which makes the system's default current: it is the one shown, not the first
    // listed, and confirmed as shown it stays current.
    void printerChoiceAfterAHangAtStartShowsTheDefault()
    {
        const QString queue = QStringLiteral("wexo-test-queue");
        test::TestEnv env;
        test::PrivateCups cups;
        QString error;
        QVERIFY2(cups.start(queue, &error), qPrintable(error));
        // The second queue is listed ahead of the default one. With a single queue, showing the
        // first entry and showing the default would look the same, and the test could not tell
        // them apart.
        QVERIFY2(cups.addQueue(QStringLiteral("wexo-a-first"), 0, &error), qPrintable(error));
        QVERIFY2(cups.startProxy(&error), qPrintable(error));
        // The hang covers the installation alone. release() must come before the window opens, or
        // the reading made by the opening would go unanswered as well.
        cups.stopAt(QString());
        installSystemPrinters();
        cups.release();
        QVERIFY(!Printers::instance().current());

        auto* choice = open<PrinterChoice>("xzdyj");
        QVERIFY(choice && choice->isVisible());
        QCOMPARE(choice->combo()->itemText(0), QStringLiteral("wexo-a-first"));
        QCOMPARE(choice->combo()->currentText(), queue);
        QVERIFY(choice->notice()->isHidden());
        // Nothing is typed or selected first: the name the window put in the box by itself must be
        // good enough to confirm.
        choice->findChild<QPushButton*>("Command1")->click();
        QVERIFY(!choice->isVisible());
        QCOMPARE(Printers::instance().current()->deviceName(), queue);
        QVERIFY(env.messages.shown.isEmpty());
        closeAndSettle(choice);
    }

    // Opened while a print is under way (its message up, its session still held), the window
    // shows the printers as last read and says nothing of a print service it did not ask,
    // which answers: neither that the list could not be read nor that the current printer is
    // not answered for. Opened again after the print, it reads the list.
    void printerChoiceDuringAPrintSaysNothingFalse_data()
    {
        QTest::addColumn<bool>("unread");
        QTest::newRow("list unread since start") << true;
        QTest::newRow("a system printer current") << false;
    }
    void printerChoiceDuringAPrintSaysNothingFalse()
    {
        QFETCH(bool, unread);
        const QString queue = QStringLiteral("wexo-test-queue");
        test::TestEnv env;
        test::PrivateCups cups;
        QString error;
        QVERIFY2(cups.start(queue, &error), qPrintable(error));
        // The proxy is needed only to hold back the first reading. In the other row the service
        // answers from the start, so the queue is already current when the print begins.
        if (unread) {
            QVERIFY2(cups.startProxy(&error), qPrintable(error));
            cups.stopAt(QString());
        }
        installSystemPrinters();
        if (unread) {
            cups.release();
            QVERIFY(!Printers::instance().current());
        }
        PrinterChoice* choice = nullptr;
        {
            // The session is held until the end of this block, so the first opening falls inside
            // the print and the second one after it. active() makes sure that this object really
            // holds the session; otherwise the test would prove nothing about a print under way.
            const PrintSession print;
            QVERIFY(print.active());
            choice = open<PrinterChoice>("xzdyj");
            QVERIFY(choice && choice->isVisible());
            QVERIFY2(choice->notice()->isHidden(), qPrintable(choice->notice()->text()));
            // With the list unread there is no current printer to name, so the box is empty;
            // otherwise it shows the queue read at the start.
            QCOMPARE(choice->combo()->currentText(), unread ? QString() : queue);
            // Hidden, not closed, so that the opening after the print meets the same window and
            // has to bring its old contents up to date.
            choice->hide();
        }
        QCOMPARE(open<PrinterChoice>("xzdyj"), choice);
        QCOMPARE(choice->combo()->currentText(), queue);
        QVERIFY(choice->notice()->isHidden());
        QCOMPARE(Printers::instance().current()->deviceName(), queue);
        QVERIFY(env.messages.shown.isEmpty());
        closeAndSettle(choice);
    }

    // Typed text is taken as typed: the list neither completes it in another letter case nor
    // turns it into an entry that differs only in letter case.
    void printerChoiceTakesTypedNamesAsTyped_data()
    {
        // Each row gives the text typed, whether Enter follows it, the text the box must then
        // show, and whether confirming it makes the PDF printer current.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("chosen");   // the PDF printer became current
        QTest::newRow("wrong case, Enter") << "pdf打印机" << true << "pdf打印机" << false;
        QTest::newRow("wrong case") << "pdf打印机" << false << "pdf打印机" << false;
        QTest::newRow("first letter in the wrong case") << "p" << true << "p" << false;
        // Completion respects letter case: "P" is the start of "PDF打印机" and is filled up to the
        // whole name, while "p" in the row above matches nothing and stays a single letter.
        QTest::newRow("first letter, completed") << "P" << true << "PDF打印机" << true;
        QTest::newRow("exact name, Enter") << "PDF打印机" << true << "PDF打印机" << true;
    }
    void printerChoiceTakesTypedNamesAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QString, shown);
        QFETCH(bool, chosen);
        test::TestEnv env;
        auto* choice = open<PrinterChoice>("xzdyj");
        QComboBox* combo = choice->combo();
        choice->activateWindow();
        // A widget has the keyboard focus only in the active window, so the focus check below
        // would fail without this wait.
        QVERIFY(QTest::qWaitForWindowActive(choice));
        QVERIFY(combo->hasFocus());   // inline completion works in the focused box only
        combo->clearEditText();
        for (QChar c : typed) {   // key by key, as typed (keyClicks takes Latin-1 only)
            // Qt's key codes for the letters equal their upper-case ASCII codes, so "p" and "P"
            // both give Qt::Key_P (0x50). Chinese characters have no such code and go as
            // Key_unknown. The case actually typed travels in the text argument of the event.
            const Qt::Key key = c.isLetter() && c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, combo, key, QString(c), Qt::NoModifier);
        }
        if (enter)
            QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(combo->currentText(), shown);
        choice->confirm();
        // An accepted name closes the window and a rejected one leaves it open, so visibility is
        // the opposite of the expected choice.
        QCOMPARE(choice->isVisible(), !chosen);
        // The two devices are of different classes; the cast gives both arms of the conditional
        // the common type PrintDevice*.
        QCOMPARE(Printers::instance().current(), chosen ? static_cast<PrintDevice*>(env.pdf) : env.printer);
        QVERIFY(env.messages.shown.isEmpty());
        closeAndSettle(choice);
    }

    void printerChoiceWithNoPrinter()
    {
        test::TestEnv env;
        // An empty device list stands for a machine without printers. The message is expected from
        // the opening itself, before confirm() is called, and the window still opens.
        Printers::instance().install({});
        auto* choice = open<PrinterChoice>("xzdyj");
        QVERIFY(choice->isVisible());
        QCOMPARE(choice->combo()->count(), 0);
        test::expectOneMessage(env, QStringLiteral("未安装打印机"), QStringLiteral("wexo"), MsgIcon::None,
                               MsgButtons::Ok);
        choice->confirm();
        QVERIFY(choice->isVisible());
    }

    // ---- Print adjustment

    void adjustmentShowsWholeMillimetres_data()
    {
        // A millimetre counts as 57 twips here, and the boxes show the quotient rounded to a whole
        // number: 570 / 57 = 10 and -285 / 57 = -5.
        QTest::addColumn<QVariant>("horizontal");
        QTest::addColumn<QVariant>("vertical");
        QTest::addColumn<QString>("shownHorizontal");
        QTest::addColumn<QString>("shownVertical");
        QTest::newRow("570, -285") << QVariant("570") << QVariant("-285") << "10" << "-5";
        // 598.5 / 57 = 10.5 is shown as 10, the even neighbour, and -100 / 57 = -1.75 as -2, so
        // the value is rounded and not cut off.
        QTest::newRow("598.5, -100") << QVariant("598.5") << QVariant("-100") << "10" << "-2";
        QTest::newRow("numbers, not text") << QVariant(57.0) << QVariant(-57) << "1" << "-1";
        QTest::newRow("empty and NULL") << QVariant("") << QVariant() << "0" << "0";
        // A stored value must be a number as a whole: "12abc" counts as 0 here, although the same
        // text typed into a box is saved as 12 millimetres.
        QTest::newRow("not a number") << QVariant("abc") << QVariant("12abc") << "0" << "0";
    }

    void adjustmentShowsWholeMillimetres()
    {
        QFETCH(QVariant, horizontal);
        QFETCH(QVariant, vertical);
        test::TestEnv env;
        auto* w = openAdjustment(env, horizontal, vertical);
        QTEST(w->horizontalBox()->text(), "shownHorizontal");
        QTEST(w->verticalBox()->text(), "shownVertical");
        QVERIFY(!w->isEditing());
        QVERIFY(!w->horizontalBox()->isEnabled() && !w->verticalBox()->isEnabled());
    }

    void adjustmentSavesMillimetresAsTwips_data()
    {
        // Saving multiplies by 57 without rounding, so fractions survive: 10.1 * 57 = 575.7. Of
        // typed text the leading number counts, so "12abc" gives 12 * 57 = 684, and text without
        // one gives 0.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("10") << "10" << "570";
        QTest::newRow("-5") << "-5" << "-285";
        QTest::newRow("10.5") << "10.5" << "598.5";
        QTest::newRow("10.1") << "10.1" << "575.7";
        QTest::newRow("12abc") << "12abc" << "684";
        QTest::newRow("abc") << "abc" << "0";
        QTest::newRow("empty") << "" << "0";
    }

    void adjustmentSavesMillimetresAsTwips()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        test::TestEnv env;
        auto* w = open<PrintAdjustment>("dyjsz");
        w->findChild<QPushButton*>("Command1")->click();
        QVERIFY(w->isEditing());
        // Command5 leaves the window. It is disabled while editing and comes back after the save.
        QVERIFY(!w->findChild<QPushButton*>("Command5")->isEnabled());
        w->horizontalBox()->setText(typed);
        w->verticalBox()->setText(QStringLiteral("-5"));
        w->findChild<QPushButton*>("Command4")->click();
        QCOMPARE(record(env), qMakePair(stored, QStringLiteral("-285")));
        // The window's own copy must follow the record.
        QCOMPARE(w->storedHorizontal(), stored);
        QCOMPARE(w->horizontalBox()->text(), typed); // the boxes keep what was typed
        QVERIFY(!w->isEditing());
        QVERIFY(w->findChild<QPushButton*>("Command5")->isEnabled());
    }

    void adjustmentSaveWithoutRowPutsItBack()
    {
        test::TestEnv env;
        env.exec(QStringLiteral("DELETE FROM dytj"));
        auto* w = open<PrintAdjustment>("dyjsz");
        QCOMPARE(w->horizontalBox()->text(), QStringLiteral("0"));
        w->startEditing();
        w->horizontalBox()->setText(QStringLiteral("2"));
        w->save();
        // An update alone would change nothing in an empty table, so save() has to insert the row.
        // The 2 typed becomes 2 * 57 = 114, and the untouched vertical box contributes its 0.
        QCOMPARE(env.scalar(QStringLiteral("SELECT COUNT(*) FROM dytj")).toInt(), 1);
        QCOMPARE(record(env), qMakePair(QStringLiteral("114"), QStringLiteral("0")));
    }

    void adjustmentCancelKeepsRecord()
    {
        test::TestEnv env;
        auto* w = openAdjustment(env, "570", "-285");
        w->startEditing();
        w->horizontalBox()->setText(QStringLiteral("40"));
        QTest::keyClick(w->findChild<QPushButton*>("Command3"), Qt::Key_Return);   // Enter on 取消(&C)
        QVERIFY(!w->isEditing());
        // Cancelling ends the editing but does not restore the box: the typed 40 stays visible
        // while the record keeps 570.
        QCOMPARE(w->horizontalBox()->text(), QStringLiteral("40"));
        QCOMPARE(record(env), qMakePair(QStringLiteral("570"), QStringLiteral("-285")));
        // Leaving and opening again shows the stored values.
        w->findChild<QPushButton*>("Command5")->click();
        // The window goes away through the event loop. Opening before the registry has dropped it
        // could return the old one, still showing 40.
        QTRY_VERIFY(!WindowRegistry::instance().loaded("dyjsz"));
        QCOMPARE(open<PrintAdjustment>("dyjsz")->horizontalBox()->text(), QStringLiteral("10"));
    }

    void adjustmentTestPrint_data()
    {
        QTest::addColumn<QString>("horizontal");
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // Both coordinates start from 1701 and add the stored offset: x = 1701 + 570 = 2271 and y
        // = 1701 - 285 = 1416.
        QTest::newRow("570, -285") << "570" << "-285" << 2271.0 << 1416.0;
        // The vertical offset is rounded to the even neighbour before it is added: 28.5 becomes 28
        // and y is 1729, whereas rounding the sum 1729.5 would give 1730. The horizontal offset
        // keeps its fraction: 1701 + 598.5 = 2299.5.
        QTest::newRow("half twip down to even") << "598.5" << "28.5" << 2299.5 << 1729.0;
        QTest::newRow("half twip up to even") << "0" << "85.5" << 1701.0 << 1787.0;
        // 1701 + 31066 = 32767, the largest signed 16-bit value, is the last line accepted; the
        // next row uses the lowest accepted offset, -32768.
        QTest::newRow("lowest line") << "0" << "31066" << 1701.0 << 32767.0;
        QTest::newRow("highest offset") << "0" << "-32768" << 1701.0 << -31067.0;
    }

    void adjustmentTestPrint()
    {
        QFETCH(QString, horizontal);
        QFETCH(QString, vertical);
        test::TestEnv env;
        auto* w = openAdjustment(env, horizontal, vertical);
        // Typed but unsaved millimetres do not move the test print.
        w->startEditing();
        // Had the typed 50 been used, x and y would both have moved by 50 * 57 = 2850 twips.
        w->horizontalBox()->setText(QStringLiteral("50"));
        w->verticalBox()->setText(QStringLiteral("50"));
        w->findChild<QPushButton*>("Command2")->click();
        QCOMPARE(env.printer->jobs.size(), size_t(1));
        const PrintJob& job = env.printer->jobs.front();
        QCOMPARE(job.pageCount(), 1);
        // The job sets neither a paper size nor an orientation.
        QVERIFY(!job.paperWidth && !job.paperHeight && job.orientation == 0);
        const auto texts = job.texts();
        QCOMPARE(texts.size(), size_t(1));
        QCOMPARE(texts[0].text, QStringLiteral("T"));
        QCOMPARE(texts[0].fontSize, 20.0);
        QVERIFY(texts[0].fontName.isEmpty());
        QTEST(texts[0].x, "x");
        QTEST(texts[0].y, "y");
    }

    void adjustmentTestPrintFailures_data()
    {
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<bool>("printerFails");
        QTest::addColumn<QString>("message");
        // 1701 + 31067 = 32768 is one past the highest line. In the next row the offset itself is
        // one below -32768, so it is refused even though the sum, -31068, would fit.
        QTest::newRow("below the page range") << "31067" << false << QStringLiteral("超出打印范围");
        QTest::newRow("above the page range") << "-32769" << false << QStringLiteral("超出打印范围");
        QTest::newRow("printer fails") << "0" << true << QStringLiteral("打印机未响应");
    }

    void adjustmentTestPrintFailures()
    {
        QFETCH(QString, vertical);
        QFETCH(bool, printerFails);
        QFETCH(QString, message);
        test::TestEnv env;
        // Set before testPrint(), the flag makes the recording printer refuse that job. All three
        // rows must end alike: no job, one message under the window's title, and the window still
        // open.
        env.printer->failNext = printerFails;
        auto* w = openAdjustment(env, "0", vertical);
        w->testPrint();
        QVERIFY(env.printer->jobs.empty());
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY2(env.messages.last().text.contains(message), qPrintable(env.messages.last().text));
        QCOMPARE(env.messages.last().title, QStringLiteral("打印机调节"));
        QVERIFY(w->isVisible());
    }

    void adjustmentPrintsOnTheChosenPrinter()
    {
        test::TestEnv env;
        // The PDF printer is made current before the window opens. The recording printer must then
        // stay without a job, and a file that is not empty proves that the page reached the PDF
        // device.
        QVERIFY(Printers::instance().setCurrent(env.pdf->deviceName()));
        open<PrintAdjustment>("dyjsz")->testPrint();
        QVERIFY(env.printer->jobs.empty());
        QVERIFY(QFileInfo(env.pdf->lastFile()).size() > 0);
        QVERIFY(env.messages.shown.isEmpty());
    }
};

WEXO_TEST_MAIN(TestShellWindows)
#include "test_shell_windows.moc"

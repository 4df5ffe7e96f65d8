// The hold on the windows while the program waits for the print service: nothing a user starts
// in them runs meanwhile or afterwards, what the program changes in them meanwhile stays whole,
// a message that appears meanwhile is used as ever, none of them closes, and afterwards every
// window, with all in it, is as it was and is used as ever.
#include "platform/messages.h"
#include "platform/print_session.h"
#include "platform/window_hold.h"
#include "support/test_env.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <optional>

using namespace wexo;
using test::EventCount;

namespace {

// A wait as the print service's lasting about `ms`: the hold is made while an event loop of its
// own runs, looking every tenth of a second whether the wait is over, and then ended.
void holdFor(int ms)
{
    HoldWindows hold;
    QElapsedTimer took;
    took.start();
    while (took.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(std::min<qint64>(100, ms - took.elapsed()), &loop, &QEventLoop::quit);
        loop.exec();
    }
}


void press(QObject* object, const QString& action, int child = -1)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    QVERIFY(iface);
    if (child >= 0)
        iface = iface->child(child);
    QVERIFY(iface && iface->actionInterface());
    iface->actionInterface()->doAction(action);
}

// The pointer over the windows: the program's override, else the ordinary arrow (no widget of
// the tests sets one of its own).
Qt::CursorShape pointer()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// A screen reader for the test's lifetime: accessibility on, as the platform turns it on for a
// screen reader (the offscreen platform knows of none), and the times a field is announced as
// taking the focus counted. Every event goes on as before.
struct ScreenReader {
    static inline const QObject* field = nullptr;
    static inline int announced = 0;
    static inline QAccessible::UpdateHandler before = nullptr;

    explicit ScreenReader(const QObject* watched)
    {
        field = watched;
        announced = 0;
        platform()->setActive(true);
        before = QAccessible::installUpdateHandler(hears);
    }
    ~ScreenReader()
    {
        QAccessible::installUpdateHandler(before);
        platform()->setActive(false);
        field = nullptr;
    }
    static QPlatformAccessibility* platform() { return QGuiApplicationPrivate::platformIntegration()->accessibility(); }
    static void hears(QAccessibleEvent* event)
    {
        announced += event->type() == QAccessible::Focus && event->object() == field;
        if (before)
            before(event);
        else
            platform()->notifyAccessibilityUpdate(event);
    }
};

// A desk as the program's: a main window with a menu, fields, buttons and shortcuts; a dialog of
// its own; and another window behind it with a field that has its focus.
struct Desk {
    QWidget other;
    QLineEdit* otherEdit = new QLineEdit(QStringLiteral("另一个窗口"), &other);
    QMainWindow main;
    QMenu* menu = main.menuBar()->addMenu(QStringLiteral("文件(&F)"));
    QAction* item = menu->addAction(QStringLiteral("打开"));
    QAction* disabledItem = menu->addAction(QStringLiteral("关闭"));
    QWidget* central = new QWidget;
    QLineEdit* edit = new QLineEdit(QStringLiteral("10.00"));
    QComboBox* combo = new QComboBox;
    QDateEdit* date = new QDateEdit(QDate(2024, 3, 5));
    QPushButton* button = new QPushButton(QStringLiteral("打印(&P)"));
    QPushButton* disabledButton = new QPushButton(QStringLiteral("另存"));
    QCheckBox* check = new QCheckBox(QStringLiteral("大写"));
    QLabel* quiet = new QLabel(QStringLiteral("不重画"));
    QShortcut* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+L")), &main);
    QDialog* dialog = new QDialog(&main);
    QDialog* disabledDialog = new QDialog(&main);
    int started = 0;   // signals of what a user starts

    Desk()
    {
        item->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
        disabledItem->setEnabled(false);
        disabledButton->setEnabled(false);
        quiet->setUpdatesEnabled(false);
        combo->addItems({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
        date->setCalendarPopup(true);
        auto* layout = new QVBoxLayout(central);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, combo, date, button, disabledButton, check, quiet})
            layout->addWidget(w);
        main.setCentralWidget(central);
        new QLineEdit(dialog);
        disabledDialog->setEnabled(false);
        for (QAction* a : {item, disabledItem})
            QObject::connect(a, &QAction::triggered, [this] { ++started; });
        QObject::connect(button, &QPushButton::clicked, [this] { ++started; });
        QObject::connect(check, &QCheckBox::toggled, [this] { ++started; });
        QObject::connect(shortcut, &QShortcut::activated, [this] { ++started; });
        QObject::connect(edit, &QLineEdit::textChanged, [this] { ++started; });
        QObject::connect(combo, &QComboBox::currentIndexChanged, [this] { ++started; });
        QObject::connect(date, &QDateEdit::dateChanged, [this] { ++started; });

        other.move(600, 0);
        other.show();
        otherEdit->setFocus();
        main.show();
        dialog->move(700, 300);
        dialog->show();
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main))
            qWarning("the main window is not active");
        edit->setFocus();
        edit->setSelection(1, 3);   // "0.0", the cursor at its end
    }

    // Opens a menu, the combo box's list and the date box's calendar once.
    void openPopups()
    {
        menu->popup(main.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->hide();
        combo->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(combo->view()->window()));
        combo->hidePopup();
        QWidget* calendar = openCalendar();
        QVERIFY(calendar);
        calendar->window()->hide();
    }

    // The date box's calendar, opened by a click on the box's arrow.
    QCalendarWidget* openCalendar()
    {
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
        auto* calendar = date->findChild<QCalendarWidget*>();
        if (!calendar || !QTest::qWaitForWindowExposed(calendar->window()))
            return nullptr;
        return calendar;
    }
};

// What a hold may touch in every object of every window, and where the focus is.
QMap<QString, QString> stateOfTheWindows()
{
    QMap<QString, QString> state;
    auto name = [](const QObject* o) {
        return QStringLiteral("%1 \"%2\" %3")
            .arg(QString::fromLatin1(o->metaObject()->className()), o->objectName())
            .arg(quintptr(o), 0, 16);
    };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QList<QObject*> objects = window->findChildren<QObject*>();
        objects.prepend(window);
        for (const QObject* o : objects) {
            QString s = QStringLiteral("blocked %1").arg(o->signalsBlocked());
            if (o->isWidgetType()) {
                const auto* w = static_cast<const QWidget*>(o);
                s += QStringLiteral(" enabled %1 updates %2").arg(w->isEnabled()).arg(w->updatesEnabled());
                if (w->isWindow())
                    s += " focus " + (w->focusWidget() ? name(w->focusWidget()) : QString());
            } else if (const auto* a = qobject_cast<const QAction*>(o)) {
                s += QStringLiteral(" enabled %1").arg(a->isEnabled());
            }
            if (const auto* e = qobject_cast<const QLineEdit*>(o))
                s += QStringLiteral(" cursor %1 selected \"%2\"").arg(e->cursorPosition()).arg(e->selectedText());
            state.insert(name(o), s);
        }
    }
    QWidget* focus = QApplication::focusWidget();
    state.insert(QStringLiteral("application focus"), focus ? name(focus) : QString());
    return state;
}

QString differences(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList lines;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (after.value(it.key()) != it.value())
            lines << it.key() + ": " + it.value() + " -> " + after.value(it.key(), QStringLiteral("(gone)"));
    }
    return lines.join('\n');
}

} // namespace

class TestWindowHold : public QObject {
    Q_OBJECT

private slots:
    // Every window, and everything in it, is afterwards as it was before: a menu, a combo box's
    // list and a date box's calendar opened once (windows inside the main window), a dialog of
    // its own, and a window behind; what was disabled or not painted stays so; the focus, and the
    // focused field's selection, is back. For a wait answered at once and for one long enough to
    // show the windows greyed.
    void everyWindowIsAsBeforeAfterwards_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("answered at once") << 100;
        QTest::newRow("long enough to grey") << 700;
    }
    void everyWindowIsAsBeforeAfterwards()
    {
        QFETCH(int, ms);
        Desk desk;
        desk.openPopups();
        desk.main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&desk.main));
        desk.edit->setFocus();
        desk.edit->setSelection(4, -3);   // "0.0", the cursor at its start
        const QMap<QString, QString> before = stateOfTheWindows();
        QCOMPARE(before.value(QStringLiteral("application focus")).section(' ', 0, 0), QStringLiteral("QLineEdit"));
        QCOMPARE(desk.edit->selectedText(), QStringLiteral("0.0"));

        holdFor(ms);

        const QMap<QString, QString> after = stateOfTheWindows();
        QVERIFY2(before == after, qPrintable(differences(before, after)));
        QCOMPARE(QApplication::focusWidget(), desk.edit);
        QCOMPARE(desk.edit->cursorPosition(), 1);
        QCOMPARE(desk.otherEdit->window()->focusWidget(), desk.otherEdit);
    }

    // Afterwards a menu item chosen in its menu acts, an item clicked in a combo box's list
    // becomes the box's, and a day clicked in a date box's calendar becomes the box's date.
    void theWindowsAreUsedAsEverAfterwards()
    {
        Desk desk;
        desk.openPopups();
        holdFor(300);

        desk.menu->popup(desk.main.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(desk.menu));
        QTest::mouseClick(desk.menu, Qt::LeftButton, {}, desk.menu->actionGeometry(desk.item).center());
        QCOMPARE(desk.started, 1);

        QSignalSpy chosen(desk.combo, &QComboBox::currentIndexChanged);
        desk.combo->showPopup();
        QAbstractItemView* list = desk.combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
        QCOMPARE(desk.combo->currentText(), QStringLiteral("丙"));
        QCOMPARE(chosen.count(), 1);

        QCalendarWidget* calendar = desk.openCalendar();
        QVERIFY(calendar);
        auto* days = calendar->findChild<QTableView*>();
        QVERIFY(days);
        QModelIndex twentieth;
        for (int row = 0; row < days->model()->rowCount(); ++row) {
            for (int column = 0; column < days->model()->columnCount(); ++column) {
                const QModelIndex cell = days->model()->index(row, column);
                if (cell.data().toString() == u"20")
                    twentieth = cell;
            }
        }
        QVERIFY(twentieth.isValid());
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(twentieth).center());
        QCOMPARE(desk.date->date(), QDate(2024, 3, 20));
    }

    // During the wait nothing a user starts runs, by whatever route, then or afterwards; after it
    // the same route works.
    void nothingAUserStartsRunsMeanwhile_data()
    {
        QTest::addColumn<QString>("route");
        for (const char* route : {"animateClick", "click", "mouse click", "accessibility press of a button",
                                  "accessibility press of a menu item", "accessibility toggle of a check box",
                                  "accessibility press of a combo box, a click in its list",
                                  "shortcut key", "action's shortcut key", "button's mnemonic", "typed keys",
                                  "drop of text"})
            QTest::newRow(route) << QString::fromLatin1(route);
    }
    void nothingAUserStartsRunsMeanwhile()
    {
        QFETCH(QString, route);
        Desk desk;
        const QHash<QString, std::function<void()>> routes{
            {"animateClick", [&] { desk.button->animateClick(); }},
            {"click", [&] { desk.button->click(); }},
            {"mouse click", [&] { QTest::mouseClick(desk.button, Qt::LeftButton); }},
            {"accessibility press of a button", [&] { press(desk.button, QAccessibleActionInterface::pressAction()); }},
            {"accessibility press of a menu item", [&] { press(desk.menu, QAccessibleActionInterface::pressAction(), 0); }},
            {"accessibility toggle of a check box", [&] { press(desk.check, QAccessibleActionInterface::toggleAction()); }},
            {"accessibility press of a combo box, a click in its list",
             [&] {
                 desk.combo->hidePopup();
                 press(desk.combo, QAccessibleActionInterface::showMenuAction());
                 QAbstractItemView* list = desk.combo->view();
                 QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
             }},
            {"shortcut key", [&] { QTest::keyClick(&desk.main, Qt::Key_L, Qt::ControlModifier); }},
            {"action's shortcut key", [&] { QTest::keyClick(&desk.main, Qt::Key_K, Qt::ControlModifier); }},
            {"button's mnemonic", [&] { QTest::keyClick(&desk.main, Qt::Key_P, Qt::AltModifier); }},
            {"typed keys", [&] { QTest::keyClicks(desk.edit, QStringLiteral("99")); }},
            {"drop of text",
             [&] {
                 QMimeData text;
                 text.setText(QStringLiteral("5"));
                 QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
                 QApplication::sendEvent(desk.edit, &enter);
                 QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
                 QApplication::sendEvent(desk.edit, &drop);
             }},
        };
        const std::function<void()> start = routes.value(route);
        QVERIFY(start);

        QTimer::singleShot(150, start);
        holdFor(400);
        QTest::qWait(300);   // a press kept for afterwards would come now
        QCOMPARE(desk.started, 0);
        QCOMPARE(desk.edit->text(), QStringLiteral("10.00"));
        QVERIFY(!desk.check->isChecked());
        QCOMPARE(desk.combo->currentText(), QStringLiteral("甲"));

        // The route itself works.
        QTRY_VERIFY(QApplication::activeWindow() == &desk.main);
        start();
        QTRY_VERIFY(desk.started > 0);
    }

    // What the program changes in a held window meanwhile is whole afterwards: Qt's own wiring
    // and the program's work as ever.
    void whatTheProgramChangesMeanwhileStaysWhole_data()
    {
        QTest::addColumn<QString>("change");
        for (const char* change : {"exclusive pair ticked", "text set through accessibility", "tab made current",
                                   "table rows added", "current item removed", "a held window deleted"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void whatTheProgramChangesMeanwhileStaysWhole()
    {
        QFETCH(QString, change);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new QCheckBox(QStringLiteral("现金"));
        auto* second = new QCheckBox(QStringLiteral("转账"));
        auto* edit = new QLineEdit;
        auto* label = new QLabel;
        auto* tabs = new QTabWidget;
        QWidget* pages[] = {new QLabel(QStringLiteral("一")), new QLabel(QStringLiteral("二")), new QLabel(QStringLiteral("三"))};
        auto* table = new QTableWidget(5, 2);
        auto* combo = new QComboBox;
        for (QWidget* w : std::initializer_list<QWidget*>{first, second, edit, label, tabs, table, combo})
            layout->addWidget(w);
        second->setChecked(true);
        QObject::connect(first, &QCheckBox::toggled, second, [second](bool on) { second->setChecked(!on); });
        QObject::connect(second, &QCheckBox::toggled, first, [first](bool on) { first->setChecked(!on); });
        QObject::connect(edit, &QLineEdit::textChanged, label, &QLabel::setText);
        for (QWidget* page : pages)
            tabs->addTab(page, static_cast<QLabel*>(page)->text());
        table->setFixedHeight(200);
        table->verticalHeader()->setDefaultSectionSize(20);
        combo->addItems({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
        combo->setCurrentIndex(1);
        QObject::connect(combo, &QComboBox::currentIndexChanged, label, [label, combo] { label->setText(combo->currentText()); });
        QPointer<QDialog> dialog = new QDialog(&window);
        dialog->show();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QHash<QString, std::function<void()>> changes{
            {"exclusive pair ticked", [&] { first->setChecked(true); }},
            {"text set through accessibility",
             [&] { QAccessible::queryAccessibleInterface(edit)->setText(QAccessible::Value, QStringLiteral("20.00")); }},
            {"tab made current", [&] { tabs->setCurrentIndex(2); }},
            {"table rows added", [&] { table->setRowCount(105); }},
            {"current item removed", [&] { combo->removeItem(1); }},
            {"a held window deleted", [&] { delete dialog; }},
        };
        QTimer::singleShot(150, changes.value(change));
        holdFor(400);

        QVERIFY(window.isEnabled());
        if (change == u"exclusive pair ticked") {
            QVERIFY(first->isChecked());
            QVERIFY(!second->isChecked());
        } else if (change == u"text set through accessibility") {
            QCOMPARE(edit->text(), QStringLiteral("20.00"));
            QCOMPARE(label->text(), QStringLiteral("20.00"));
        } else if (change == u"tab made current") {
            QCOMPARE(tabs->tabBar()->currentIndex(), 2);
            QCOMPARE(tabs->currentWidget(), pages[2]);
            QVERIFY(pages[2]->isVisible());
            QVERIFY(!pages[0]->isVisible());
        } else if (change == u"table rows added") {
            table->scrollToBottom();
            QCOMPARE(table->rowAt(table->viewport()->height() - 1), 104);
        } else if (change == u"current item removed") {
            QCOMPARE(combo->currentText(), QStringLiteral("丙"));
            QCOMPARE(label->text(), QStringLiteral("丙"));
        } else if (change == u"a held window deleted") {
            QVERIFY(!dialog);
        }
    }

    // A print waits several times in a row (the check of the printer, its page, the job), some
    // waits over in a moment: through each of them the windows go on painting, a change made
    // meanwhile shows at once, greyed.
    void theWindowsPaintThroughWaitsInARow()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new QLineEdit(QStringLiteral("1234.56"));
        layout->addWidget(edit);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        struct Paints : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                count += e->type() == QEvent::Paint;
                return false;
            }
        } paints;
        edit->installEventFilter(&paints);
        int paintedAfterTheChange = -1;
        QTimer::singleShot(1000, [&] {
            edit->setText(QStringLiteral("777"));
            paints.count = 0;
            QTimer::singleShot(300, [&] { paintedAfterTheChange = paints.count; });
        });
        holdFor(100);
        holdFor(200);
        holdFor(1500);
        QVERIFY(paintedAfterTheChange > 0);
    }

    // After waits in a row, as a print makes them (each answered at once, or one of them long),
    // the windows paint what changes: a field set by the program and a clock's label, at once
    // and a while later. Qt drops the paint of a window asked for while its updates are off,
    // and such a window then paints nothing more until something repaints it whole.
    void theWindowsPaintAfterWaitsInARow_data()
    {
        QTest::addColumn<bool>("print");
        QTest::addColumn<QList<int>>("waits");
        QTest::newRow("a print's waits, each answered at once") << true << QList<int>{30, 30, 30, 30, 30};
        QTest::newRow("a print's waits, one long") << true << QList<int>{30, 30, 700, 30};
        QTest::newRow("waits in a row outside a print") << false << QList<int>{30, 30, 30};
        QTest::newRow("waits in a row outside a print, one long") << false << QList<int>{30, 700, 30};
    }
    void theWindowsPaintAfterWaitsInARow()
    {
        QFETCH(bool, print);
        QFETCH(QList<int>, waits);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new QLineEdit(QStringLiteral("1234.56"));
        auto* clock = new QLabel(QStringLiteral("0"));
        layout->addWidget(edit);
        layout->addWidget(clock);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        edit->setFocus();
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, clock, [clock] { clock->setText(QString::number(clock->text().toInt() + 1)); });
        ticks.start(100);
        // What changes just before the print (the press of its button) is waiting to be painted.
        edit->setText(QStringLiteral("1234.5"));
        {
            std::optional<PrintSession> session;
            if (print)
                session.emplace();
            for (int ms : waits)
                holdFor(ms);
        }
        EventCount editPaints(edit, {QEvent::Paint});
        EventCount clockPaints(clock, {QEvent::Paint});
        for (const char* typed : {"1234.567", "1234.5678"}) {
            editPaints.count = 0;
            clockPaints.count = 0;
            edit->setText(QString::fromLatin1(typed));
            QTRY_VERIFY_WITH_TIMEOUT(editPaints.count > 0, 500);
            QTRY_VERIFY_WITH_TIMEOUT(clockPaints.count > 1, 500);
            QTest::qWait(1000);
        }
    }

    // A print answered at once leaves the held windows on screen as they were (no grey flash)
    // and afterwards paints what the program changed meanwhile, not every widget anew; a slow
    // one shows them greyed, and afterwards whole again.
    void aPrintPaintsOnlyWhatChanged_data()
    {
        QTest::addColumn<QList<int>>("waits");
        QTest::addColumn<bool>("greyed");
        QTest::newRow("answered at once") << QList<int>{30, 30, 30} << false;
        QTest::newRow("slow") << QList<int>{30, 600} << true;
    }
    void aPrintPaintsOnlyWhatChanged()
    {
        QFETCH(QList<int>, waits);
        QFETCH(bool, greyed);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel(QStringLiteral("1234.56"));
        auto* button = new QPushButton(QStringLiteral("打印(&P)"));
        button->setFocusPolicy(Qt::NoFocus);   // painted anew for the focus it loses otherwise
        layout->addWidget(label);
        layout->addWidget(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(100);
        EventCount labelPaints(label, {QEvent::Paint});
        EventCount buttonPaints(button, {QEvent::Paint});
        {
            PrintSession session;
            for (int ms : waits) {
                holdFor(ms);
                label->setText(label->text() + u'0');
            }
            QCOMPARE(buttonPaints.count > 0, greyed);
            if (!greyed)
                QCOMPARE(labelPaints.count, 0);
            buttonPaints.count = 0;
        }
        QTRY_VERIFY(labelPaints.count > 0);
        QTest::qWait(200);
        QCOMPARE(buttonPaints.count > 0, greyed);
    }

    // A part of a held window the window system paints anew during a print answered at once (a
    // window over it closed) shows what the program changed there meanwhile disabled: afterwards
    // the window is painted whole, and nothing of it stays greyed.
    void aPartPaintedMeanwhileShowsWholeAfterwards()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* status = new QLabel(QStringLiteral("就绪"));
        auto* button = new QPushButton(QStringLiteral("打印(&P)"));
        button->setFocusPolicy(Qt::NoFocus);   // painted anew for the focus it loses otherwise
        layout->addWidget(status);
        layout->addWidget(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(100);
        EventCount statusPaints(status, {QEvent::Paint});
        EventCount buttonPaints(button, {QEvent::Paint});
        {
            PrintSession session;
            QTimer::singleShot(50, &window, [&] {
                status->setText(QStringLiteral("正在打印"));
                QWindowSystemInterface::handleExposeEvent(window.windowHandle(), QRegion(status->geometry()));
            });
            holdFor(200);
            QCOMPARE(statusPaints.count, 1);   // greyed
            QCOMPARE(buttonPaints.count, 0);
            statusPaints.count = 0;
        }
        QTRY_VERIFY(statusPaints.count > 0);
        QTRY_VERIFY(buttonPaints.count > 0);
    }

    // A print holds the windows once, from its first wait to its end, whatever waits it makes
    // and whatever it does between them: the focused field loses the focus and gets it back
    // once, and a screen reader announces it once, when it gets it back; each window is disabled
    // and enabled once; between the waits nothing a user starts runs and the pointer stays busy;
    // afterwards it is the ordinary one. A single wait outside a print holds once too.
    void aPrintHoldsTheWindowsOnce_data()
    {
        QTest::addColumn<bool>("print");
        QTest::addColumn<QList<int>>("waits");
        QTest::newRow("a print answered at once") << true << QList<int>{30, 30, 30, 30, 30};
        QTest::newRow("a slow print") << true << QList<int>{200, 600, 200};
        QTest::newRow("a wait outside a print") << false << QList<int>{30};
    }
    void aPrintHoldsTheWindowsOnce()
    {
        QFETCH(bool, print);
        QFETCH(QList<int>, waits);
        Desk desk;
        EventCount focus(desk.edit, {QEvent::FocusOut, QEvent::FocusIn});
        EventCount enabledChanges(&desk.main, {QEvent::EnabledChange});
        EventCount otherChanges(&desk.other, {QEvent::EnabledChange});
        ScreenReader reader(desk.edit);
        {
            std::optional<PrintSession> session;
            if (print)
                session.emplace();
            for (int ms : waits) {
                holdFor(ms);
                // Between two waits of a print the windows stay held.
                QCOMPARE(desk.main.isEnabled(), !print);
                QCOMPARE(desk.item->isEnabled(), !print);
                QCOMPARE(pointer(), print ? Qt::BusyCursor : Qt::ArrowCursor);
                desk.button->click();
                desk.item->trigger();
            }
        }
        QCOMPARE(focus.count, 2);
        QCOMPARE(ScreenReader::announced, 1);
        QCOMPARE(pointer(), Qt::ArrowCursor);
        QCOMPARE(enabledChanges.count, 2);
        QCOMPARE(otherChanges.count, 2);
        QCOMPARE(QApplication::focusWidget(), desk.edit);
        QCOMPARE(desk.edit->selectedText(), QStringLiteral("0.0"));
        QVERIFY(desk.main.isEnabled());
        QVERIFY(desk.item->isEnabled());
        QCOMPARE(desk.started, print ? 0 : 2 * waits.size());
    }

    // A message a print shows after a wait is answered in windows that work as ever (the hold
    // is let go first) and leaves the focus where it was; a later wait of the print holds them
    // again.
    void aPrintsMessageIsAnsweredInWindowsThatWork()
    {
        Desk desk;
        bool enabledWhenShown = false;
        QWidget* focusWhenShown = nullptr;
        {
            PrintSession session;
            holdFor(30);
            QTimer::singleShot(200, [&] {
                enabledWhenShown = desk.main.isEnabled() && desk.item->isEnabled();
                focusWhenShown = desk.main.focusWidget();
                QVERIFY(QApplication::activeModalWidget());
                QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
            });
            // Ends it, should the key not; gone with the test, so that it closes no later test's
            // message (a message with one button closed is answered with it).
            QTimer::singleShot(3000, &desk.main, [] {
                if (QWidget* box = QApplication::activeModalWidget())
                    box->close();
            });
            QCOMPARE(showMessage(&desk.main, QStringLiteral("打印结束"), QStringLiteral("岑沃凭证打印")), MsgResult::Ok);
            QVERIFY(enabledWhenShown);
            QCOMPARE(focusWhenShown, desk.edit);
            QCOMPARE(desk.main.focusWidget(), desk.edit);
            desk.main.activateWindow();
            QTRY_COMPARE(QApplication::focusWidget(), desk.edit);
            QTimer::singleShot(50, [&] { enabledWhenShown = desk.main.isEnabled(); });
            holdFor(200);
            QVERIFY(!enabledWhenShown);
        }
        QVERIFY(desk.main.isEnabled());
        QCOMPARE(QApplication::focusWidget(), desk.edit);
    }

    // What the program itself disables or turns off in the held windows during a wait, or
    // between two waits of a print, stays as it left it: an action, a window, a window's
    // updates. An action it enables meanwhile is not pressed until the hold ends, and is
    // enabled afterwards.
    void whatTheProgramTurnsOffMeanwhileStaysOff_data()
    {
        QTest::addColumn<bool>("between");
        QTest::newRow("during a wait") << false;
        QTest::newRow("between two waits of a print") << true;
    }
    void whatTheProgramTurnsOffMeanwhileStaysOff()
    {
        QFETCH(bool, between);
        Desk desk;
        bool enabledMeanwhile = true;
        const auto change = [&] {
            desk.item->setEnabled(false);
            desk.dialog->setEnabled(false);
            desk.other.setEnabled(false);
            desk.other.setUpdatesEnabled(false);
            desk.disabledItem->setEnabled(true);
            enabledMeanwhile = desk.disabledItem->isEnabled();
            desk.disabledItem->trigger();
        };
        if (between) {
            PrintSession session;
            holdFor(30);
            change();
            holdFor(30);
        } else {
            QTimer::singleShot(150, change);
            holdFor(400);
        }
        QVERIFY(!enabledMeanwhile);
        QCOMPARE(desk.started, 0);
        QVERIFY(!desk.item->isEnabled());
        QVERIFY(!desk.dialog->isEnabled());
        QVERIFY(!desk.other.isEnabled());
        QVERIFY(!desk.other.updatesEnabled());
        QVERIFY(desk.main.isEnabled());
        QVERIFY(desk.main.updatesEnabled());
        QVERIFY(desk.disabledItem->isEnabled());
        desk.disabledItem->trigger();
        QCOMPARE(desk.started, 1);
    }

    // A message of the program's own that appears during the wait is closed by a click on its
    // button: one whose parent is a held window, one without a parent, and one made inside a
    // held window before the wait.
    void aMessageThatAppearsMeanwhileIsUsed_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::newRow("a held window") << "held";
        QTest::newRow("none") << "none";
        QTest::newRow("a held window, made before the wait") << "before";
    }
    void aMessageThatAppearsMeanwhileIsUsed()
    {
        QFETCH(QString, parent);
        QWidget window;
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        std::unique_ptr<QMessageBox> early;
        if (parent == u"before")
            early = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("岑沃凭证打印"),
                                                  QStringLiteral("消息"), QMessageBox::Ok, &window);
        int answer = 0;
        QTimer::singleShot(100, [&] {
            std::unique_ptr<QMessageBox> made;
            QMessageBox* box = early.get();
            if (!box) {
                made = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("岑沃凭证打印"), QStringLiteral("消息"),
                                                     QMessageBox::Ok, parent == u"held" ? &window : nullptr);
                box = made.get();
            }
            QTimer::singleShot(100, box, [box] { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); });
            QTimer::singleShot(2000, box, [box] { box->hide(); });   // ends it, should the click not
            answer = box->exec();
        });
        holdFor(600);
        QCOMPARE(answer, int(QMessageBox::Ok));
    }

    // A close of a held window is held off during the wait; afterwards the window closes.
    void aCloseIsHeldOffUntilTheWaitEnds()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool closed = true;
        QTimer::singleShot(150, [&] { closed = window.close(); });
        holdFor(400);
        QVERIFY(!closed);
        QVERIFY(window.isVisible());
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
    }
};

WEXO_TEST_MAIN(TestWindowHold)
#include "test_window_hold.moc"

// The hold on the windows while the program waits for the print service: nothing a user starts
// in them runs meanwhile or afterwards, what the program changes in them meanwhile stays whole,
// a message that appears meanwhile is used as ever, none of them closes, and afterwards every
// window, with all in it, is as it was and is used as ever.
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

#include <functional>

using namespace wexo;

namespace {

// A wait as the print service's lasting about `ms`: the hold is made, told every tenth of a
// second how long the wait has lasted while an event loop of its own runs, and then ended.
void holdFor(int ms)
{
    HoldWindows hold;
    QElapsedTimer took;
    took.start();
    while (took.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
        hold.waited(took.elapsed());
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

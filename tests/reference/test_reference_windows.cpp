/*
 * Tests the windows that add and manage customers, own accounts and purposes: khsz1, bssz and
 * ytsz1 add rows, and khsz2, bssz1 and ytsz2 edit and delete them. A test creates a TestEnv, fills
 * tables with SQL, opens a window by name and works its widgets by object name. Results are read
 * from the messages the environment collects and from the tables themselves. Statements run
 * through env after a window is open also play another copy of the program changing the same
 * database. Rows to be shown on opening, and answers to questions, must be in place before the
 * click that needs them.
 */
#include "reference/manage_windows.h"
#include "reference_test_support.h"

#include "store/database.h"
#include "store/database_events.h"

#include <QSqlQuery>

using namespace wexo;
using namespace wexo::test;

namespace {

// The add windows number their boxes from 0, so boxName(3) is "Text1(3)", the province box. The
// management windows use plain names such as Text1 and Text4 instead.
QString boxName(int i) { return QString("Text1(%1)").arg(i); }

// Fills from box 0 upwards and leaves boxes past the end of the list untouched. Five texts
// therefore do not touch the sixth box of khsz1.
void fillAddBoxes(QWidget* w, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        box(w, boxName(i))->setText(texts[i]);
}

// Returns the first column of the result in query order. A failed query is not reported but gives
// an empty list, which then fails the comparison with the expected rows.
QStringList column(TestEnv& env, const QString& sql)
{
    QSqlQuery q(env.db());
    q.exec(sql);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The management windows, the table each keeps, the column its first box shows, and a row.
struct Managed {
    const char* window;
    // Takes one bound value, for firstColumn. The other columns get fixed, non-empty text, so a
    // later save is not stopped by an empty box.
    const char* insert;
    const char* table;
    const char* firstColumn;
};
// The customer entry must stay first: several tests use managed[0].insert directly to fill khb.
const Managed managed[] = {
    {"khsz2", "INSERT INTO khb (gsmc, zhh, khh, sheng, shi) VALUES (?, '1', 'b', 'p', 'c')", "khb", "gsmc"},
    {"bssz1", "INSERT INTO bssz (gsmc, zhh, khh, hp, hc) VALUES (?, '1', 'b', 'p', 'c')", "bssz", "gsmc"},
    {"ytsz2", "INSERT INTO ytb (yt) VALUES (?)", "ytb", "yt"},
};

// Declares the columns in the order addManagedRows streams its values. A test may add further
// columns after these, as the stale row test does with "deleting", but must then stream its own
// rows.
void addManagedColumns()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("firstColumn");
}

void addManagedRows()
{
    for (const Managed& m : managed)
        QTest::newRow(m.window) << m.window << m.insert << m.table << m.firstColumn;
}

} // namespace

class TestReferenceWindows : public QObject {
    Q_OBJECT
private slots:
    // ---- add windows (khsz1, bssz) ----
    void addChecksEveryBox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("empty");
        QTest::addColumn<QString>("message");
        // The position in this list is the box number, so the message at index 2 is expected when
        // box 2, the bank, is empty.
        const QStringList messages = {"请输入客户名称", "请输入帐号", "请输入开户行", "请输入省/市", "请输入市/县"};
        for (const char* w : {"khsz1", "bssz"})
            for (int i = 0; i < messages.size(); ++i)
                QTest::newRow(qPrintable(QString("%1 box %2").arg(w).arg(i))) << QString(w) << i << messages[i];
    }
    // Exactly one box is empty per case, so the message and the focus must both point to that box.
    // The count at the end proves that nothing was stored.
    void addChecksEveryBox()
    {
        QFETCH(QString, window);
        QFETCH(int, empty);
        QFETCH(QString, message);
        TestEnv env;
        QWidget* w = openReferenceWindow(window);
        QStringList texts = {"甲公司", "123", "工行", "北京", "海淀"};
        texts[empty].clear();
        fillAddBoxes(w, texts);
        // The save button has a different name in the two windows; Command2 belongs to bssz.
        click(w, window == "khsz1" ? "Command1" : "Command2");
        QCOMPARE(env.messages.texts(), QStringList{message});
        QCOMPARE(env.messages.last().title, QString("客户添加"));
        QCOMPARE(env.messages.last().icon, MsgIcon::Information);
        QCOMPARE(w->focusWidget(), box(w, boxName(empty)));
        const QString table = window == "khsz1" ? "khb" : "bssz";
        QCOMPARE(env.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0);
    }

    // The name keeps its outer blanks and its quote, and the account number keeps its leading
    // zeros because it is stored as text. The initials are made from the untrimmed name, so "
    // 北京'华兴 " gives " BJ'HX ".
    void customerAddStoresAsTyped()
    {
        TestEnv env;
        QWidget* w = openReferenceWindow("khsz1");
        fillAddBoxes(w, {" 北京'华兴 ", "0012345678901234567", "工行", "北京", "海淀"});
        // Enter on 保存 adds, as the last step of the Enter chain does.
        QTest::keyClick(child<QPushButton>(w, "Command1"), Qt::Key_Return);
        QCOMPARE(env.messages.shown.size(), 0);
        // Joining with || gives NULL if one of the columns is NULL, so this comparison also proves
        // that all six were written.
        QCOMPARE(env.scalar("SELECT gsmc || '|' || zhh || '|' || khh || '|' || sheng || '|' || shi || '|' || gsmczmjc "
                            "FROM khb").toString(),
                 QString(" 北京'华兴 |0012345678901234567|工行|北京|海淀| BJ'HX "));
        // Covers six boxes, one more than were filled, so the last box must be cleared as well.
        for (int i = 0; i < 6; ++i)
            QVERIFY(box(w, boxName(i))->text().isEmpty());
        // The boxes are empty after the save, so a second click must ask for the name again
        // instead of storing the same customer twice.
        click(w, "Command1");
        QCOMPARE(env.messages.texts(), QStringList{"请输入客户名称"});
        // The same name twice gives two records.
        fillAddBoxes(w, {" 北京'华兴 ", "1", "2", "3", "4"});
        click(w, "Command1");
        QCOMPARE(env.scalar("SELECT COUNT(*) FROM khb WHERE gsmc = ' 北京''华兴 '").toInt(), 2);
    }

    // An account number of two blanks counts as filled in and is stored unchanged; the check for
    // empty boxes does not trim.
    void ownAccountAddStoresBlanks()
    {
        TestEnv env;
        QWidget* w = openReferenceWindow("bssz");
        fillAddBoxes(w, {"本公司", "  ", "工行", "北京", "海淀"});
        click(w, "Command2");
        QCOMPARE(env.scalar("SELECT gsmc || '|' || zhh || '|' || khh || '|' || hp || '|' || hc FROM bssz").toString(),
                 QString("本公司|  |工行|北京|海淀"));
    }

    // Enter moves forward and goes from the city box to the save button. Down moves to the
    // previous box from bank and province, and leaves the focus where it is on name and city.
    void addKeys_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        for (const char* w : {"khsz1", "bssz"}) {
            const QString save = QString(w) == "khsz1" ? "Command1" : "Command2";
            // Captures the loop's window name by reference, which is fine because it is called
            // within the same pass.
            const auto row = [&](const char* what, int from, int key, const QString& to) {
                QTest::newRow(qPrintable(QString("%1 %2").arg(w, what))) << QString(w) << from << key << to;
            };
            row("Enter name", 0, Qt::Key_Return, boxName(1));
            row("Enter province", 3, Qt::Key_Enter, boxName(4));
            row("Enter city", 4, Qt::Key_Return, save);
            row("Down name", 0, Qt::Key_Down, boxName(0));
            row("Down bank", 2, Qt::Key_Down, boxName(1));
            row("Down province", 3, Qt::Key_Down, boxName(2));
            row("Down city", 4, Qt::Key_Down, boxName(4));
        }
    }
    void addKeys()
    {
        QFETCH(QString, window);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        TestEnv env;
        QWidget* w = openReferenceWindow(window);
        QLineEdit* start = box(w, boxName(from));
        start->setFocus();
        QTest::keyClick(start, Qt::Key(key));
        // The window's own focusWidget() is used because it answers even when the window is not
        // the active one on the desktop.
        QCOMPARE(w->focusWidget()->objectName(), to);
    }

    // Opening the window again tells the two endings apart: a hidden window still has the typed
    // text, a closed one starts empty. For bssz the exit button hides, while its close box really
    // closes.
    void exitClosesOrHides_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("exit");
        QTest::addColumn<bool>("keepsText");
        QTest::newRow("khsz1 closes") << "khsz1" << "Command5" << false;
        QTest::newRow("bssz hides") << "bssz" << "Command3" << true;
        QTest::newRow("bssz close box") << "bssz" << "" << false;
        QTest::newRow("ytsz1 closes") << "ytsz1" << "Command3" << false;
    }
    void exitClosesOrHides()
    {
        QFETCH(QString, window);
        QFETCH(QString, exit);
        QFETCH(bool, keepsText);
        TestEnv env;
        QWidget* w = openReferenceWindow(window);
        const QString first = window == "ytsz1" ? "Text1" : boxName(0);
        box(w, first)->setText("typed");
        // An empty button name stands for the window's close box.
        if (exit.isEmpty())
            w->close();
        else
            click(w, exit);
        // Lets a pending close finish first, so that the next opening does not find the old
        // window.
        settle();
        w = openReferenceWindow(window);
        QCOMPARE(box(w, first)->text(), keepsText ? QString("typed") : QString());
        QCOMPARE(w->focusWidget(), box(w, first));
    }

    // ---- purposes ----
    void purposeAddRefusesDuplicates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");   // empty: stored
        QTest::newRow("same") << "Office Rent" << "此用途已存在！";
        QTest::newRow("other letter case") << "office RENT" << "此用途已存在！";
        QTest::newRow("trailing blank is another text") << "Office Rent " << "";
        QTest::newRow("quote") << "it's" << "";
        QTest::newRow("blanks only") << "   " << "";
        QTest::newRow("empty") << "" << "请输入用途";
    }
    // Office Rent is already stored. Letter case is ignored when looking for a duplicate, but a
    // trailing blank makes a different text, and a text of blanks counts as filled in.
    void purposeAddRefusesDuplicates()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestEnv env;
        env.exec("INSERT INTO ytb (yt) VALUES ('Office Rent')");
        QWidget* w = openReferenceWindow("ytsz1");
        box(w, "Text1")->setText(typed);
        click(w, "Command1");
        QCOMPARE(env.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            // The two refusals have different titles: one for an empty box, the other for an
            // existing purpose.
            QCOMPARE(env.messages.last().title, QString(typed.isEmpty() ? "用途添加" : "提示窗口"));
            QCOMPARE(w->focusWidget(), box(w, "Text1"));
        }
        // Starting from one row, an accepted text gives 2 and a refused one leaves 1.
        QCOMPARE(env.scalar("SELECT COUNT(*) FROM ytb").toInt(), message.isEmpty() ? 2 : 1);
        if (message.isEmpty())
            QCOMPARE(env.scalar("SELECT COUNT(*) FROM ytb WHERE yt = ?", {typed}).toInt(), 1);
        // The box is emptied after a refusal too, not just after a successful add.
        QVERIFY(box(w, "Text1")->text().isEmpty());
    }

    // Unlike the add window, this one trims the text and accepts a purpose that already exists.
    void purposeManagementTrimsWithoutDuplicateTest()
    {
        TestEnv env;
        for (const char* p : {"货款", "工资", "差旅费"})
            env.exec("INSERT INTO ytb (yt) VALUES (?)", {QString::fromUtf8(p)});
        QWidget* w = openReferenceWindow("ytsz2");
        QLineEdit* text = box(w, "Text1");
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->focusPolicy(), Qt::NoFocus);
        pickRow(w, 1);
        click(w, "Command1");   // 修改 on 工资
        QVERIFY(!text->isReadOnly());
        // Picking another row during the edit changes the target of the save: row 2 is
        // overwritten, although the edit began on row 1. The window still returns to row 1
        // afterwards.
        pickRow(w, 2);
        text->setText("  货款  ");
        click(w, "Command4");   // 保存
        QCOMPARE(env.messages.shown.size(), 0);
        // The third purpose becomes 货款 without its blanks, equal to the first, and no message
        // appears.
        QCOMPARE(column(env, "SELECT yt FROM ytb ORDER BY rowid"), (QStringList{"货款", "工资", "货款"}));
        QCOMPARE(text->text(), QString("工资"));   // back to the remembered row
        // An empty box in edit mode: message without icon, edit mode goes on.
        click(w, "Command1");
        text->clear();
        click(w, "Command4");
        QCOMPARE(env.messages.texts(), QStringList{"请输入用途"});
        QCOMPARE(env.messages.last().title, QString("用途修改"));
        QCOMPARE(env.messages.last().icon, MsgIcon::None);
        QVERIFY(!text->isReadOnly());
    }

    // ---- management windows (khsz2, bssz1, ytsz2) ----
    void lastRowIsNeverDeleted_data()
    {
        addManagedColumns();
        addManagedRows();
    }
    // With a single row left the delete button gives the warning straight away, without asking for
    // confirmation first, and the row stays.
    void lastRowIsNeverDeleted()
    {
        QFETCH(QString, window);
        QFETCH(QString, insert);
        QFETCH(QString, table);
        TestEnv env;
        env.exec(insert, {"唯一"});
        QWidget* w = openReferenceWindow(window);
        click(w, "Command2");
        QCOMPARE(env.messages.texts(), QStringList{"客户数据库不可为空"});
        QCOMPARE(env.messages.last().title, QString("警告"));
        QCOMPARE(env.messages.last().icon, MsgIcon::None);
        QCOMPARE(env.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 1);
    }

    void deletingOneOfTwoEqualRowsDeletesOne_data()
    {
        addManagedColumns();
        addManagedRows();
    }
    // The first two rows hold the same values, so a delete that matched on values would remove
    // both. Picking row 1 must remove that one row.
    void deletingOneOfTwoEqualRowsDeletesOne()
    {
        QFETCH(QString, window);
        QFETCH(QString, insert);
        QFETCH(QString, table);
        QFETCH(QString, firstColumn);
        TestEnv env;
        env.exec(insert, {"同名"});
        env.exec(insert, {"同名"});
        env.exec(insert, {"别的"});
        QWidget* w = openReferenceWindow(window);
        pickRow(w, 1);
        click(w, "Command2");
        QCOMPARE(env.messages.shown.size(), 1);   // the question, answered with its default OK
        QCOMPARE(env.messages.last().buttons, MsgButtons::OkCancel);
        QCOMPARE(column(env, QString("SELECT %1 FROM %2 ORDER BY rowid").arg(firstColumn, table)),
                 (QStringList{"同名", "别的"}));
        // 别的 was at row 2 and moves up to row 1, the position of the deleted row.
        QCOMPARE(box(w, "Text1")->text(), QString("别的"));   // the row that followed
    }

    // Picks count from 0. Deleting row 1 of A, B, C, D shows C, which moved up into its place.
    // Deleting row 3 leaves nothing at that position, so the first row is shown. Cancelling stays
    // on row 2.
    void deleteReturnsToTheRightRow_data()
    {
        QTest::addColumn<int>("picked");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("shown");
        QTest::newRow("middle row") << 1 << true << QStringList{"A", "C", "D"} << "C";
        QTest::newRow("last row") << 3 << true << QStringList{"A", "B", "C"} << "A";
        QTest::newRow("cancel") << 2 << false << QStringList{"A", "B", "C", "D"} << "C";
    }
    void deleteReturnsToTheRightRow()
    {
        QFETCH(int, picked);
        QFETCH(bool, confirm);
        QFETCH(QStringList, left);
        QFETCH(QString, shown);
        TestEnv env;
        for (const char* n : {"A", "B", "C", "D"})
            env.exec(managed[0].insert, {n});
        QWidget* w = openReferenceWindow("khsz2");
        pickRow(w, picked);
        // The answer has to be given before the click, because the question is asked and answered
        // within it.
        env.messages.answer(confirm ? MsgResult::Ok : MsgResult::Cancel);
        click(w, "Command2");
        QCOMPARE(env.messages.last().text, QString("确定要删除当前数据吗？"));
        QCOMPARE(env.messages.last().title, QString("删除"));
        QCOMPARE(column(env, "SELECT gsmc FROM khb ORDER BY rowid"), left);
        QCOMPARE(box(w, "Text1")->text(), shown);
    }

    // Follows two rows at once: the one where editing began, which is shown again after saving or
    // cancelling, and the one picked last, which the save writes.
    void customerSaveWritesThePickedRowAndReturns()
    {
        TestEnv env;
        for (const char* n : {"北京华兴公司", "B", "C"})
            env.exec(managed[0].insert, {QString::fromUtf8(n)});
        // The cast gives access to editMode() and is not checked at run time, so it relies on
        // khsz2 being a RecordManageWindow.
        auto* w = static_cast<RecordManageWindow*>(openReferenceWindow("khsz2"));
        QCOMPARE(w->focusWidget(), child<QWidget>(w, "Command1"));
        pickRow(w, 1);
        click(w, "Command1");                        // 修改 on B
        QVERIFY(w->editMode());
        // The exit button is disabled during an edit, so the window cannot be left by it halfway.
        QVERIFY(!child<QPushButton>(w, "Command5")->isEnabled());
        box(w, "Text1")->setText("typed");
        pickRow(w, 0);                                // a row pick replaces the typed text
        QCOMPARE(box(w, "Text1")->text(), QString("北京华兴公司"));
        box(w, "Text1")->setText("  上海华兴公司 ");
        box(w, "Text4")->setText(" 上海 ");
        click(w, "Command4");                        // 保存 writes the picked row ...
        QVERIFY(!w->editMode());
        // Name and province are trimmed here, and the initials are worked out again from the new
        // name: 上海华兴公司 gives SHHXGS.
        QCOMPARE(env.scalar("SELECT gsmc || '|' || sheng || '|' || gsmczmjc FROM khb WHERE rowid = 1").toString(),
                 QString("上海华兴公司|上海|SHHXGS"));
        QCOMPARE(box(w, "Text1")->text(), QString("B"));   // ... and shows the remembered one
        // 取消 after typing shows the remembered row's stored values.
        click(w, "Command1");
        box(w, "Text2")->setText("999");
        click(w, "Command3");
        QCOMPARE(box(w, "Text2")->text(), QString("1"));
        // Outside edit mode these boxes are disabled, whereas the purpose window makes its box
        // read-only.
        QVERIFY(!box(w, "Text2")->isEnabled());
        // An empty box stops the save in edit mode.
        click(w, "Command1");
        box(w, "Text4")->clear();
        click(w, "Command4");
        QCOMPARE(env.messages.texts(), QStringList{"请输入省/市"});
        QCOMPARE(env.messages.last().title, QString("客户管理"));
        QCOMPARE(w->focusWidget(), box(w, "Text4"));
        QVERIFY(w->editMode());
    }

    // Another copy of the program deletes the shown row and adds one, which may take the freed
    // rowid; this window's save or delete then writes nothing, says so and reads the list again.
    void staleRowIsNeitherSavedNorDeleted_data()
    {
        addManagedColumns();
        QTest::addColumn<bool>("deleting");
        // Two cases per window, six in all, since a save and a delete each have to notice the
        // change.
        for (const Managed& m : managed) {
            QTest::newRow(qPrintable(QString("%1 save").arg(m.window)))
                << m.window << m.insert << m.table << m.firstColumn << false;
            QTest::newRow(qPrintable(QString("%1 delete").arg(m.window)))
                << m.window << m.insert << m.table << m.firstColumn << true;
        }
    }
    // 乙 has the highest rowid, 2, so once it is deleted SQLite can give 2 to 丙. A save or delete
    // going by rowid alone would then hit 丙, a row the user has not seen.
    void staleRowIsNeitherSavedNorDeleted()
    {
        QFETCH(QString, window);
        QFETCH(QString, insert);
        QFETCH(QString, table);
        QFETCH(QString, firstColumn);
        QFETCH(bool, deleting);
        TestEnv env;
        env.exec(insert, {"甲"});
        env.exec(insert, {"乙"});
        QWidget* w = openReferenceWindow(window);
        pickRow(w, 1);
        // Editing must begin before the row is replaced, so that the window is still holding 乙
        // when it saves.
        if (!deleting)
            click(w, "Command1");
        env.exec(QString("DELETE FROM %1 WHERE %2 = '乙'").arg(table, firstColumn));
        env.exec(insert, {"丙"});
        // Drops what was collected so far, so the count below covers just the save or delete.
        env.messages.clear();
        if (deleting) {
            env.messages.answer(MsgResult::Ok);
            click(w, "Command2");
        } else {
            box(w, "Text1")->setText("改过的乙");
            click(w, "Command4");
        }
        const QString stale = "这条记录已在别处被修改或删除，本次操作没有执行。列表已重新读取，请核对后再操作。";
        QCOMPARE(env.messages.shown.size(), deleting ? 2 : 1);   // after the question to delete
        QCOMPARE(env.messages.last().text, stale);
        QCOMPARE(env.messages.last().icon, MsgIcon::Exclamation);
        // 丙 must be left exactly as inserted, neither overwritten with 改过的乙 nor deleted.
        QCOMPARE(column(env, QString("SELECT %1 FROM %2 ORDER BY rowid").arg(firstColumn, table)),
                 (QStringList{"甲", "丙"}));
        auto* grid = child<QTableView>(w, "DataGrid1");
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->index(1, 0).data().toString(), QString("丙"));
        // The boxes show a row as it is stored.
        QVERIFY2(QStringList({"甲", "丙"}).contains(box(w, "Text1")->text()), qPrintable(box(w, "Text1")->text()));
    }

    // Another copy of the program is writing when this one saves: the message says what to do.
    void saveWhileAnotherCopyWritesSaysSo()
    {
        TestEnv env;
        env.exec(managed[0].insert, {"甲"});
        auto* w = static_cast<RecordManageWindow*>(openReferenceWindow("khsz2"));
        // Without this the click could wait for the lock, and the ROLLBACK that frees it comes
        // later in this same thread.
        QSqlQuery(w->connection()->db()).exec("PRAGMA busy_timeout = 0");   // fail at once
        QSqlQuery other(env.db());
        // Takes the write lock at once, so the window's save is the one that fails.
        QVERIFY(other.exec("BEGIN IMMEDIATE"));
        QVERIFY(other.exec("INSERT INTO ytb (yt) VALUES ('x')"));
        click(w, "Command1");
        box(w, "Text2")->setText("2");
        click(w, "Command4");
        // Frees the lock before the checks and discards the purpose inserted to hold it.
        QVERIFY(other.exec("ROLLBACK"));
        QCOMPARE(env.messages.shown.size(), 1);
        const QString text = env.messages.last().text;
        // Compares just the beginning, because what follows the database's own error text is left
        // open.
        QVERIFY2(text.startsWith("数据库操作没有成功，数据没有改变：数据库正被占用：可能另有一个本程序（在这台或别的电脑上）"
                                 "正在使用它。请稍候，或关闭另一个本程序后再试。\n（详细信息：database is locked"),
                 qPrintable(text));
        QCOMPARE(env.messages.last().title, QString("客户管理"));
        QCOMPARE(env.scalar("SELECT zhh FROM khb").toString(), QString("1"));
    }

    // A file without its name indexes gets them in the background after the start. A 客户管理
    // window opened before, its list read only in part (more customers than a first chunk), saves
    // and deletes while an index is being made after another copy of the program wrote, and
    // after the indexes were made.
    void customerChangesWhileTheIndexesAreMade()
    {
        TestEnv env;
        env.dropNameIndexes();
        // Counts from 1 to 300 and inserts 客户1 to 客户300, so grid row r shows the customer numbered
        // r + 1 until something is deleted.
        env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                 "INSERT INTO khb (gsmc, zhh, khh, sheng, shi) SELECT '客户' || i, '1', 'b', 'p', 'c' FROM n");
        QWidget* w = openReferenceWindow("khsz2");
        // One complete edit: pick the row, start editing, change the account number and save. Edit
        // mode has to be over before the next step.
        const auto save = [&](int row, const QString& account) {
            pickRow(w, row);
            click(w, "Command1");
            box(w, "Text2")->setText(account);
            click(w, "Command4");
        };
        // Set before the background work starts; otherwise the indexes could be finished before
        // the test gets to its changes.
        holdBackgroundIndexForTests(true);
        completeDatabaseInBackground(databasePath());
        QTRY_VERIFY(backgroundIndexHeldForTests());
        env.exec(managed[0].insert, {"另一个程序的客户"});   // the index gives way, and is begun again
        // Waits for the second attempt to be held, so the save and the delete below really fall
        // while an index is being made.
        QTRY_VERIFY(backgroundIndexHeldForTests());
        save(1, "22");
        env.messages.answer(MsgResult::Ok);
        pickRow(w, 2);
        // Deletes 客户3, which was row 2. The rows after it move up by one, so 客户4 becomes row 2 and
        // 客户5 row 3.
        click(w, "Command2");
        holdBackgroundIndexForTests(false);
        QTRY_COMPARE(env.scalar("SELECT count(*) FROM sqlite_schema WHERE type = 'index'").toInt(), 4);
        save(3, "44");   // now row 3 is 客户5
        // The question to delete is the sole message: neither the index work nor the other
        // program's insert made a change fail or look stale.
        QCOMPARE(env.messages.texts(), QStringList{"确定要删除当前数据吗？"});
        QCOMPARE(column(env, "SELECT gsmc || ':' || zhh FROM khb WHERE zhh <> '1' OR rowid > 299"),
                 (QStringList{"客户2:22", "客户5:44", "客户300:1", "另一个程序的客户:1"}));
        // 300 customers, plus one from the other program, minus the deleted one.
        QCOMPARE(env.scalar("SELECT count(*) FROM khb").toInt(), 300);
    }

    // The exit button hides this window, and opening it again gives the same widget with the list
    // read anew: 2 rows, still showing A, with the focus back on the edit button.
    void managementRequeriesWhenShownAgain()
    {
        TestEnv env;
        env.exec(managed[0].insert, {"A"});
        QWidget* w = openReferenceWindow("khsz2");
        pickRow(w, 0);
        click(w, "Command5");   // 退出 hides
        QVERIFY(!w->isVisible());
        env.exec(managed[0].insert, {"新客户"});
        QCOMPARE(openReferenceWindow("khsz2"), w);
        QCOMPARE(w->findChild<QTableView*>("DataGrid1")->model()->rowCount(), 2);
        QCOMPARE(box(w, "Text1")->text(), QString("A"));
        QCOMPARE(w->focusWidget(), child<QWidget>(w, "Command1"));
    }

    // The two signals are emitted around the change, as in a restore. The open window must then
    // show the new rows without being opened again.
    void restoredDatabaseIsShown()
    {
        TestEnv env;
        env.exec(managed[0].insert, {"旧客户"});
        QWidget* w = openReferenceWindow("khsz2");
        QCOMPARE(box(w, "Text1")->text(), QString("旧客户"));
        emit DatabaseEvents::instance().aboutToReplace();
        env.exec("DELETE FROM khb");   // stands for the file put in place by a restore
        env.exec(managed[0].insert, {"新客户"});
        emit DatabaseEvents::instance().replaced();
        QCOMPARE(box(w, "Text1")->text(), QString("新客户"));
        QCOMPARE(w->findChild<QTableView*>("DataGrid1")->model()->rowCount(), 1);
    }

    void emptyTablesAreHarmless_data()
    {
        addManagedColumns();
        addManagedRows();
    }
    void emptyTablesAreHarmless()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        TestEnv env;
        auto* w = static_cast<RecordManageWindow*>(openReferenceWindow(window));
        // Edit is clicked first, so that save and cancel would have something to act on if edit
        // mode had wrongly begun without a row.
        for (const char* b : {"Command1", "Command4", "Command3", "Command2"})
            click(w, b);
        QVERIFY(!w->editMode());
        QVERIFY(box(w, "Text1")->text().isEmpty());
        QCOMPARE(env.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0);
        // Four clicks give one message, from the delete button; edit, save and cancel do nothing
        // and say nothing.
        QCOMPARE(env.messages.texts(), QStringList{"客户数据库不可为空"});
    }
};

WEXO_TEST_MAIN(TestReferenceWindows)
#include "test_reference_windows.moc"

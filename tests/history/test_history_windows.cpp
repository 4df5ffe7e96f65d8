// The history query (search, payee pick list, delete) and the report window (search, total,
// printed report).
#include "history/history_query_window.h"
#include "history/history_windows.h"
#include "history/report_print.h"
#include "history/report_window.h"
#include "history_fixture.h"
#include "platform/window_registry.h"
#include "store/database.h"
#include "store/row_list.h"
#include "support/pdf_probe.h"

#include <QFontMetricsF>

using namespace wexo;
using namespace wexo::test;

namespace {

// Collects one column of the list and sorts it, so a comparison does not depend on the order the
// database returns. Expected lists must therefore be written in QString order, by character code:
// digits, capitals, small letters, then Chinese, with aXb before a_b because X (0x58) comes before
// the underscore (0x5F).
QStringList names(RowList* list, const QString& column = QStringLiteral("skrmc"))
{
    QStringList out;
    for (int r = 0; r < list->count(); ++r)
        out << list->text(r, column);
    out.sort();
    return out;
}

// The dates sit on both sides of March: 02-28 and 04-01 fall just outside, 03-01 and 03-31 on its
// first and last day. a_b and aXb differ in the one character an unescaped underscore would match.
// The first entry is also the record expected in the panel after a failed search, so keep it
// first.
const QList<HistoryRow> SearchRows = {
    {"北京甲公司", "2026-03-01"}, {"北京乙公司", "2026-03-31"}, {"上海丙公司", "2026-04-01"},
    {"100%公司", "2026-03-15"},  {"a_b公司", "2026-03-15"},    {"aXb公司", "2026-03-15"},
    {"abc", "2026-02-28"},        {"ABC Ltd", "2026-03-10"},    {"O'Neil 公司", "2026-03-20"},
};

// Opens by registry key. A window that was hidden is shown again as the same object, which
// exitHidesAndActivationResets relies on.
HistoryQueryWindow* openQuery() { return openWindow<HistoryQueryWindow>("lsjlcx"); }
ReportWindow* openReport() { return openWindow<ReportWindow>("bbdy"); }

} // namespace

// Each slot is a Qt Test function, and one with a matching _data slot runs once per data row.
// Every run builds its own TestEnv and opens its windows after that, so records, queued answers
// and print jobs do not carry over from one row to the next.
class TestHistoryWindows : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test function. The windows have to be registered by
    // then, because the tests reach them by key.
    void initTestCase() { registerHistoryWindows(); }

    void searchByPayeeAndDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("found");
        const QDate mar1(2026, 3, 1), mar31(2026, 3, 31);
        const QStringList march = {"100%公司", "ABC Ltd", "O'Neil 公司", "aXb公司", "a_b公司", "北京乙公司", "北京甲公司"};
        QTest::newRow("empty text, both bounds") << "" << mar1 << mar31 << march;
        QTest::newRow("blanks") << "   " << mar1 << mar31 << march;
        // 北京乙公司 is dated 2026-03-31, so a range ending on the 30th leaves 北京甲公司 alone. With the
        // rows above, which end on the 31st and find both, this pins the end date as inclusive.
        QTest::newRow("day after the range") << "北京" << mar1 << QDate(2026, 3, 30) << QStringList{"北京甲公司"};
        QTest::newRow("one day") << "" << QDate(2026, 3, 15) << QDate(2026, 3, 15)
                                 << QStringList{"100%公司", "aXb公司", "a_b公司"};
        // As a LIKE wildcard this text would match all seven March records; taken literally it
        // matches the one name that contains it.
        QTest::newRow("percent as a character") << "%" << mar1 << mar31 << QStringList{"100%公司"};
        QTest::newRow("underscore as a character") << "_" << mar1 << mar31 << QStringList{"a_b公司"};
        // The range starts in January so that abc, dated 2026-02-28, is inside it. Small letters
        // typed in the box then have to find both spellings.
        QTest::newRow("letter case ignored") << "abc" << QDate(2026, 1, 1) << mar31 << QStringList{"ABC Ltd", "abc"};
        QTest::newRow("quote mark") << "O'N" << mar1 << mar31 << QStringList{"O'Neil 公司"};
        QTest::newRow("trimmed") << " 北京 " << mar1 << mar31 << QStringList{"北京乙公司", "北京甲公司"};
    }
    void searchByPayeeAndDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, found);
        TestEnv env;
        addHistory(env, SearchRows);
        auto* w = openQuery();
        // The window opens with the unfiltered list, so a shorter list after the click can be put
        // down to the search.
        QCOMPARE(w->list()->count(), SearchRows.size());
        type(w, "Text13", text);
        setDates(w, from, to);
        click(w, "Command3");
        QVERIFY(env.messages.shown.isEmpty());
        QCOMPARE(names(w->list()), found);
        // The panel shows the first found record, the dates as short date text.
        QCOMPARE(textOf(w, "Text10"), w->list()->text(0, "skrmc"));
        // The stored date is ISO text and the panel drops leading zeros: 2026-03-01 is expected as
        // 2026/3/1.
        QCOMPARE(textOf(w, "Text2"), fromIsoDate(w->list()->text(0, "fkrq")).toString("yyyy/M/d"));
        QCOMPARE(w->focusWidget(), child(w, "Text13"));
    }

    void searchFindingNothing_data()
    {
        QTest::addColumn<bool>("again");
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<QString>("focus");
        // Yes empties the search box and puts the focus there for another try. No keeps the typed
        // text and moves the focus to the exit button.
        QTest::newRow("yes") << true << "" << "Text13";
        QTest::newRow("no") << false << "无此公司" << "Command2";
    }
    void searchFindingNothing()
    {
        QFETCH(bool, again);
        QFETCH(QString, searchText);
        QFETCH(QString, focus);
        TestEnv env;
        addHistory(env, SearchRows);
        auto* w = openQuery();
        type(w, "Text13", "无此公司");
        // The answer is set before the click because the question is asked and answered while the
        // click is being handled.
        env.messages.answer(again ? MsgResult::Yes : MsgResult::No);
        click(w, "Command3");
        QCOMPARE(env.messages.texts(), QStringList{"没有查询到客户，是否重新查询？"});
        QCOMPARE(env.messages.last().title, QString("客户查询"));
        QCOMPARE(env.messages.last().icon, MsgIcon::Question);
        // A search without a hit falls back to the complete list with its first record in the
        // panel; it does not leave an empty list.
        QCOMPARE(w->list()->count(), SearchRows.size());
        QCOMPARE(textOf(w, "Text10"), SearchRows[0].skrmc);
        QCOMPARE(textOf(w, "Text13"), searchText);
        QCOMPARE(w->focusWidget()->objectName(), focus);
        // Enter then presses what has the focus: after No, 退出(&X) hides the window.
        if (!again) {
            QTest::keyClick(w->focusWidget(), Qt::Key_Return);
            QVERIFY(!w->isVisible());
        }
    }

    void payeePickListFiltersByPrefix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("prefix") << "北京" << QStringList{"北京乙公司", "北京甲公司"};
        QTest::newRow("whole name") << "北京甲公司" << QStringList{"北京甲公司"};
        // 京 occurs in two names but begins neither, so nothing is found. Unlike a failed search in
        // the query window, this leaves the list empty.
        QTest::newRow("contained only") << "京" << QStringList{};
        QTest::newRow("percent") << "100%" << QStringList{"100%公司"};
        QTest::newRow("underscore") << "a_" << QStringList{"a_b公司"};
        // abc is dated 2026-02-28 and still expected: the pick list filters by name and takes no
        // notice of the date range.
        QTest::newRow("letter case") << "AB" << QStringList{"ABC Ltd", "abc"};
    }
    void payeePickListFiltersByPrefix()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, found);
        TestEnv env;
        addHistory(env, SearchRows);
        addCustomer(env, "北京甲公司", "BJJGS");
        auto* w = openQuery();
        // No record falls in this range, so the rows found later show that the dates are not
        // applied. The range also differs from today, which makes the date reset checked at the
        // end visible.
        setDates(w, QDate(2020, 1, 1), QDate(2020, 1, 2));
        click(w, "Command5");
        auto* pick = qobject_cast<PayeePickList*>(WindowRegistry::instance().loaded("lsjlxz"));
        QVERIFY(pick && pick->isVisible());
        QCOMPARE(textOf(pick, "Text1"), QString("北京甲公司"));
        // The box already holds the first customer's name when the pick list opens. The typed text
        // replaces it and need not be the name of a customer.
        type(pick, "Text1", name);
        click(pick, "Command1");
        QVERIFY(!pick->isVisible());
        QCOMPARE(names(w->list()), found);
        QCOMPARE(textOf(w, "Text14"), name);
        // Closing the pick list activated the query again: dates back to today.
        QCOMPARE(child<QDateEdit>(w, "DTPicker1")->date(), env.clock.today());
    }

    void samePayeeAgainFiltersAgainAndCloseBoxChangesNothing()
    {
        TestEnv env;
        addHistory(env, SearchRows);
        addCustomer(env, "北京甲公司", "BJJGS");
        auto* w = openQuery();
        click(w, "Command5");
        auto* pick = qobject_cast<PayeePickList*>(WindowRegistry::instance().loaded("lsjlxz"));
        // Nothing is typed here: the name offered on opening is accepted as it stands, and that
        // alone must filter the list.
        click(pick, "Command1");
        QCOMPARE(names(w->list()), QStringList{"北京甲公司"});
        // Command4 drops the filter and brings the full list back, so the next pick of the same
        // name has something to filter again.
        click(w, "Command4");
        QCOMPARE(w->list()->count(), SearchRows.size());
        // A customer added meanwhile is listed at the next opening; the same name filters again.
        addCustomer(env, "上海丙公司", "SHBGS");
        click(w, "Command5");
        // The pointer from the first opening is still used here, since confirming hides the pick
        // list and keeps the object. Its customer list has to be read again at each opening, or
        // the count would stay at 1.
        QCOMPARE(pick->list()->count(), 2);
        click(pick, "Command1");
        QCOMPARE(names(w->list()), QStringList{"北京甲公司"});
        // The close box returns nothing.
        click(w, "Command4");
        click(w, "Command5");
        pick->close();
        // Closing with the close box destroys the window by deferred deletion. No event loop runs
        // between these lines, so the pending deletion is delivered by hand; otherwise the
        // registry would still find the window. The pick pointer must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!WindowRegistry::instance().loaded("lsjlxz"));
        QCOMPARE(w->list()->count(), SearchRows.size());
    }

    void deleteKeepsTheListRule_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("row");
        QTest::addColumn<MsgResult>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("current");
        const QStringList ask = {"是否删除"};
        // With A, B and C listed, deleting row 1 moves the current record to C, which takes its
        // place. Deleting row 2 leaves nothing after it, so the current record goes back to A.
        QTest::newRow("middle row: the next one") << "" << 1 << MsgResult::Ok << ask << 2 << "C";
        QTest::newRow("last row: the first one") << "" << 2 << MsgResult::Ok << ask << 2 << "A";
        QTest::newRow("cancel") << "" << 1 << MsgResult::Cancel << ask << 3 << "B";
        // The search cuts the list to B while the table still holds three records. The refusal
        // thus depends on the length of the list, not of the table. It comes in place of the
        // confirmation, so the queued answer is not used and three records remain.
        QTest::newRow("a list of one") << "B" << 0 << MsgResult::Ok << QStringList{"客户数据库不可为空"} << 3 << "B";
    }
    void deleteKeepsTheListRule()
    {
        QFETCH(QString, search);
        QFETCH(int, row);
        QFETCH(MsgResult, answer);
        QFETCH(QStringList, messages);
        QFETCH(int, left);
        QFETCH(QString, current);
        TestEnv env;
        addHistory(env, {{"A"}, {"B"}, {"C"}});
        auto* w = openQuery();
        if (!search.isEmpty()) {
            type(w, "Text13", search);
            click(w, "Command3");
        }
        w->list()->setCurrentRow(row);
        env.messages.answer(answer);
        click(w, "Command1");
        QCOMPARE(env.messages.texts(), messages);
        const MessageRequest& m = env.messages.last();
        if (messages == QStringList{"是否删除"}) {
            QCOMPARE(m.title, QString("删除当前"));
            QCOMPARE(m.buttons, MsgButtons::OkCancel);
            // Cancel is the default button, so pressing Enter by habit does not delete the record.
            QCOMPARE(m.defaultButton, MsgResult::Cancel);
        } else {
            QCOMPARE(m.title, QString("警告"));
            QCOMPARE(m.icon, MsgIcon::None);
        }
        QCOMPARE(env.scalar("SELECT COUNT(*) FROM dyb").toInt(), left);
        // The panel and the current row of the list are checked separately, because they could
        // drift apart after a delete.
        QCOMPARE(textOf(w, "Text10"), current);
        QCOMPARE(w->list()->text("skrmc"), current);
    }

    // Another copy of the program deleted the shown record and printed a new one meanwhile.
    void deleteOfAStaleRecordDeletesNothing()
    {
        TestEnv env;
        addHistory(env, {{"A"}, {"B"}, {"C"}});
        auto* w = openQuery();
        w->list()->setCurrentRow(2);
        // The record goes behind the window's back, so the list still shows C as current. D is
        // added after that and may take C's position or a reused key; a delete that went by either
        // would remove D.
        env.exec("DELETE FROM dyb WHERE skrmc = 'C'");
        addHistory(env, {{"D"}});
        env.messages.answer(MsgResult::Ok);
        click(w, "Command1");
        QCOMPARE(env.messages.texts(),
                 (QStringList{"是否删除", "这条记录已在别处被修改或删除，本次操作没有执行。列表已重新读取，请核对后再操作。"}));
        QCOMPARE(env.messages.last().title, QString("删除当前"));
        // The inner query sorts first because group_concat joins the names in the order it
        // receives them. Finding D in the result shows that the new record was not deleted in
        // place of C.
        QCOMPARE(env.scalar("SELECT group_concat(skrmc, ',') FROM (SELECT skrmc FROM dyb ORDER BY id)").toString(),
                 QString("A,B,D"));
        // The count is 3 before and after, but the rows must now be A, B and D: the list was read
        // again, and the panel has to follow its current row.
        QCOMPARE(w->list()->count(), 3);
        QCOMPARE(textOf(w, "Text10"), w->list()->text("skrmc"));
    }

    void exitHidesAndActivationResets()
    {
        TestEnv env;
        addHistory(env, SearchRows);
        auto* w = openQuery();
        type(w, "Text13", "北京");
        setDates(w, QDate(2026, 3, 1), QDate(2026, 3, 31));
        click(w, "Command3");
        type(w, "Text15", "/tmp/x.xls");
        click(w, "Command2");
        QVERIFY(!w->isVisible());
        // Exit only hides the window, so opening it again gives the same object. The filter and
        // the search text survive, while the file box returns to the default folder and the end
        // date to today.
        QCOMPARE(openQuery(), w);
        QCOMPARE(names(w->list()), (QStringList{"北京乙公司", "北京甲公司"}));
        QCOMPARE(textOf(w, "Text13"), QString("北京"));
        QCOMPARE(textOf(w, "Text15"), env.folder());
        QCOMPARE(child<QDateEdit>(w, "DTPicker2")->date(), env.clock.today());
    }

    // The report.
    void reportSearchAndTotal_data()
    {
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("voucherType");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("total");
        // The text is matched anywhere in the voucher type, so the two 格式 variants count as well:
        // 100 + 200.5 + 30 = 330.5. The record dated 12-17 lies outside the range, and 进帐单 is
        // spelled with another character and does not match.
        QTest::newRow("type contained") << "" << "进账单" << 3 << "330.5";
        // Adds three records to the 330.5 above: 1,000.00 counts as 1 because reading stops at the
        // comma, abc counts as 0, and 0.2 is added, which makes 331.7.
        QTest::newRow("every type") << "" << "" << 6 << "331.7";
        // 乙 is also contained in O'乙, so two records match: 1 from 1,000.00 plus 0.2.
        QTest::newRow("payee and type") << "乙" << "支票" << 2 << "1.2";
        QTest::newRow("quote mark") << "O'" << "" << 1 << "0.2";
    }
    void reportSearchAndTotal()
    {
        QFETCH(QString, payee);
        QFETCH(QString, voucherType);
        QFETCH(int, found);
        QFETCH(QString, total);
        TestEnv env;
        addHistory(env, {{"甲", "2026-12-01", "100", "进账单"},
                         {"甲", "2026-12-02", "200.5", "进账单格式四"},
                         {"甲", "2026-12-03", " 30元", "进账单格式5"},
                         {"乙", "2026-12-04", "1,000.00", "支票"},
                         {"乙", "2026-12-16", "abc", "进帐单"},
                         {"O'乙", "2026-12-05", "0.2", "支票"},
                         {"甲", "2026-12-17", "5", "进账单"}});
        auto* w = openReport();
        setDates(w, QDate(2026, 12, 1), QDate(2026, 12, 16));
        type(w, "Text13", payee);
        type(w, "Text2", voucherType);
        click(w, "Command3");
        QCOMPARE(w->history()->count(), found);
        QCOMPARE(textOf(w, "Text11"), total);
        QCOMPARE(env.messages.texts(), QStringList{"查询结束，按确定后退出"});
        QCOMPARE(env.messages.last().title, QString("提示"));
        QCOMPARE(w->history()->currentRow(), 0);
        QCOMPARE(textOf(w, "Text8"), w->history()->text(0, "skrmc"));
    }

    // The total is the amounts' exact sum, in the box and on the printed report alike: sums
    // that binary floating point gets wrong in their 15th significant digit (a payment repeated
    // month after month, a payment and its reversal) as well as everyday ones.
    void reportTotalIsTheExactSum_data()
    {
        // "1234.56*280": that amount 280 times; "NULL": a record without an amount, of a payee
        // the report index holds after the others, so that it is read last
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("total");
        // The exact sum is 345676.80; the expected text drops the trailing zero, just as 60 times
        // 0.10 is written 6.
        QTest::newRow("280 x 1234.56") << QStringList{"1234.56*280"} << "345676.8";
        QTest::newRow("60 x 0.10") << QStringList{"0.10*60"} << "6";
        QTest::newRow("130 x 19.99") << QStringList{"19.99*130"} << "2598.7";
        QTest::newRow("73 x 4999.95") << QStringList{"4999.95*73"} << "364996.35";
        QTest::newRow("a payment and its reversal")
            << QStringList{"123456789.12", "0.01", "-123456789.12"} << "0.01";
        QTest::newRow("a reversal that borrows") << QStringList{"1000", "-0.01"} << "999.99";
        QTest::newRow("no amount, read last") << QStringList{"100", "0.5", "NULL"} << "100.5";
        // Ten times 99999999999.99 is 999999999999.90, and the last 0.10 carries through every
        // digit. The result must be written out in full, without an exponent.
        QTest::newRow("largest amounts") << QStringList{"99999999999.99*10", "0.10"} << "1000000000000";
        // The third decimal place has to take part in the sum: 1.005 + 1.005 + 0.01 = 2.02.
        // Rounding each amount to two places first would give 2.03 or 2.01.
        QTest::newRow("three places of an older record") << QStringList{"1.005*2", "0.01"} << "2.02";
        QTest::newRow("as ever") << QStringList{"100", "200.5", "30"} << "330.5";
    }
    void reportTotalIsTheExactSum()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, total);
        TestEnv env;
        QList<HistoryRow> rows;
        for (const QString& amount : amounts) {
            if (amount == u"NULL") {
                // A null QString stands for a record without an amount. It must add nothing and
                // must not wipe out the sum already reached, which is why it has to be read last.
                rows << HistoryRow(QStringLiteral("收款乙"), QStringLiteral("2026-12-16"), QString());
                continue;
            }
            const QStringList parts = amount.split(u'*');
            for (int i = 0; i < (parts.size() > 1 ? parts[1].toInt() : 1); ++i)
                rows << HistoryRow(QStringLiteral("收款"), QStringLiteral("2026-12-16"), parts[0]);
        }
        addHistory(env, rows);
        auto* w = openReport();
        // The dates are left as the window sets them on opening, so that range has to include
        // 2026-12-16.
        click(w, "Command3");
        QCOMPARE(textOf(w, "Text11"), total);
        click(w, "Command5");
        QCOMPARE(int(env.printer->jobs.size()), 1);
        const auto texts = env.printer->jobs[0].texts();
        // The printed text has to equal the total exactly, so a report that formats the sum in its
        // own way would fail here even if the box is right.
        QVERIFY(std::any_of(texts.begin(), texts.end(), [&](const PrintOp& op) { return op.text == total; }));
    }

    void reportTotalOfTenthsAndFailedSearch()
    {
        TestEnv env;
        addHistory(env, {{"甲", "2026-12-16", "0.1"}, {"甲", "2026-12-16", "0.2"}});
        auto* w = openReport();
        click(w, "Command3");
        // Adding the two as doubles and printing every digit would show 0.30000000000000004.
        QCOMPARE(textOf(w, "Text11"), QString("0.3"));
        // The number ends at the first other character, also at an exponent letter.
        addHistory(env, {{"甲", "2026-12-16", "1e2"}, {"甲", "2026-12-16", "\t2E1"}});
        // 1e2 counts as 1 and the tab-led 2E1 as 2, so the total rises from 0.3 to 3.3. The
        // records stay in the table, and each later total builds on them.
        click(w, "Command3");
        QCOMPARE(textOf(w, "Text11"), QString("3.3"));
        // Blanks and line breaks inside an amount count for nothing.
        addHistory(env, {{"甲", "2026-12-16", "1 000"}, {"甲", "2026-12-16", "2\n0"}});
        // 1 000 is read as 1000 and the broken 2 and 0 as 20: 3.3 + 1020 = 1023.3.
        click(w, "Command3");
        QCOMPARE(textOf(w, "Text11"), QString("1023.3"));
        env.messages.clear();
        type(w, "Text2", "无此类型");
        env.messages.answer(MsgResult::No);
        click(w, "Command3");
        QCOMPARE(env.messages.texts(), QStringList{"没有查询到客户，是否重新查询？"});
        // A failed search empties the total, although the list goes back to all six records. The
        // old sum would otherwise stand beside a list it does not belong to.
        QCOMPARE(textOf(w, "Text11"), QString());
        QCOMPARE(w->history()->count(), 6);
        QCOMPARE(w->focusWidget()->objectName(), QString("Command2"));
    }

    void customerInitialsSearch()
    {
        TestEnv env;
        addCustomer(env, "北京甲公司", "BJJGS");
        addCustomer(env, "上海乙公司", "SHYGS");
        auto* w = openReport();
        QCOMPARE(textOf(w, "Text13"), QString("北京甲公司"));
        click(w, "Command1");
        QCOMPARE(env.messages.texts(), QStringList{"请输入公司名称的首字母，如岑沃软件输入cwrj"});
        // The initials are stored as SHYGS, so small letters have to match capitals and the first
        // few are enough. The payee box then follows the customer found.
        type(w, "Text1", "shy");
        click(w, "Command1");
        QCOMPARE(w->customers()->count(), 1);
        QCOMPARE(textOf(w, "Text13"), QString("上海乙公司"));
        // A completely empty box brings up the hint above, whereas blanks bring back the full
        // customer list.
        type(w, "Text1", "  ");
        click(w, "Command1");
        QCOMPARE(w->customers()->count(), 2);
    }

    void reportPaging_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("lastPageRows");
        // A page takes 30 records. 30 must not produce an empty second page, and 31 puts a single
        // row on page two; 60 and 61 repeat this one page further on.
        QTest::newRow("30") << 30 << 1 << 30;
        QTest::newRow("31") << 31 << 2 << 1;
        QTest::newRow("60") << 60 << 2 << 30;
        QTest::newRow("61") << 61 << 3 << 1;
    }
    void reportPaging()
    {
        QFETCH(int, records);
        QFETCH(int, pages);
        QFETCH(int, lastPageRows);
        TestEnv env;
        QList<HistoryRow> rows;
        // Each amount is 1, so the total equals the number of records. The running number is
        // stored in the name and in a column of its own, which lets the page walk check that both
        // cells of a row belong to the same record.
        for (int i = 1; i <= records; ++i)
            rows << HistoryRow(QStringLiteral("收款%1").arg(i), "2026-12-16", "1", "支票", QString::number(i));
        addHistory(env, rows);
        auto* w = openReport();
        click(w, "Command3");
        QCOMPARE(textOf(w, "Text11"), QString::number(records));
        env.messages.clear();
        setDates(w, QDate(2026, 12, 1), QDate(2026, 12, 16));
        click(w, "Command5");
        QCOMPARE(env.messages.texts(), QStringList{"打印结束，按确定后退出"});
        QCOMPARE(int(env.printer->jobs.size()), 1);
        const PrintJob& job = env.printer->jobs[0];
        QCOMPARE(job.pageCount(), pages);

        // Walk the pages: heading on the first only, frame on each, rows at 1767 + 400 r.
        QList<QList<PrintOp>> page(1);
        // Splits the recorded job into one list per page. Operations before the first NewPage
        // belong to page one, and the NewPage marker itself is dropped.
        for (const PrintOp& op : job.ops) {
            if (op.kind == PrintOp::Kind::NewPage)
                page.append(QList<PrintOp>());
            else
                page.last().append(op);
        }
        // Records print in list order, whatever order the database returns them in.
        QStringList listed;
        for (int r = 0; r < w->history()->count(); ++r)
            listed << w->history()->text(r, "skrmc");
        int record = 0;
        for (int p = 0; p < pages; ++p) {
            // Finds a text on the current page by exact match and gives null if it is absent. The
            // match must be exact because 收款1 is also the beginning of 收款10.
            const auto at = [&](const QString& text) -> const PrintOp* {
                for (const PrintOp& op : page[p])
                    if (op.kind == PrintOp::Kind::Text && op.text == text)
                        return &op;
                return nullptr;
            };
            const PrintOp* heading = at("统 计 报 表");
            QCOMPARE(heading != nullptr, p == 0);
            if (heading) {
                QCOMPARE(QPointF(heading->x, heading->y), QPointF(4104, 855));
                QCOMPARE(heading->fontSize, 14.0);
                QCOMPARE(at("2026/12/1")->x, 7923.0);
                QCOMPARE(at("2026/12/16")->x, 9918.0);
            }
            const PrintOp* caption = at("收款人名称");
            QVERIFY(caption);
            QCOMPARE(QPointF(caption->x, caption->y), QPointF(5928, 1767));
            // Every page but the last must be full. For 61 records the pages hold 30, 30 and 1.
            const int rowsHere = p == pages - 1 ? lastPageRows : 30;
            for (int r = 1; r <= rowsHere; ++r) {
                // The index runs on across the pages and is not reset, so a record repeated or
                // skipped at a page break shows up as a missing name.
                const PrintOp* name = at(listed[record++]);
                QVERIFY2(name, qPrintable(QStringLiteral("record %1").arg(record)));
                QCOMPARE(QPointF(name->x, name->y), QPointF(5928, 1767 + 400 * r));
                QCOMPARE(name->fontSize, 9.0);
                QVERIFY(std::any_of(page[p].begin(), page[p].end(), [&](const PrintOp& op) {
                    return op.text == name->text.mid(2) && op.x == 2622 && op.y == name->y;
                }));
            }
            // The vertical rules end at the closing rule of the page's last row.
            int verticals = 0;
            for (const PrintOp& op : page[p])
                if (op.kind == PrintOp::Kind::Line && op.x == op.x2) {
                    ++verticals;
                    // A page with one row has its vertical lines from 1710 to 2510, and a full
                    // page to 14110. A short last page must not draw the frame at full height.
                    QCOMPARE(QPair(op.y, op.y2), QPair(1710.0, 2110.0 + 400 * rowsHere));
                }
            QCOMPARE(verticals, 8);
            const PrintOp* total = at("总计金额：");
            QCOMPARE(total != nullptr, p == pages - 1);
            if (total) {
                // The total line takes the place of the row after the last one: y is 2567 after
                // one row and 14167 after thirty.
                QCOMPARE(QPointF(total->x, total->y), QPointF(8208, 2167 + 400 * rowsHere));
                const bool amount = std::any_of(page[p].begin(), page[p].end(), [&](const PrintOp& op) {
                    return op.text == QString::number(records) && op.x == 9519 && op.y == total->y;
                });
                QVERIFY(amount);
            }
        }
        QCOMPARE(record, records);
        // Printing starts at the current row, so the list has to stand on its first row afterwards
        // for a second print to be complete again.
        QCOMPARE(w->history()->currentRow(), 0);
    }

    // Every cell of the printed report stays inside its column, on the recorded page and in
    // the PDF as drawn, with the longest values the columns get: the receipt's 14-digit number,
    // the widest voucher types, the largest amount the forms take (whole, at full size), an
    // amount padded with zeros (whole however long), long names and purposes, and a total of
    // 15 significant digits.
    void reportCellsStayInTheirColumns()
    {
        TestEnv env;
        const QString receiptNumber = "20261231235959";   // yyyymdhms of 2026-12-31 23:59:59
        const QString padded = QString(20, u'0') + "999999999.99";
        const QString company = QString("杭州西湖文化创意产业发展有限公司").repeated(2);
        QList<HistoryRow> rows = {
            HistoryRow(company, "2026-12-31", "999999999.99", "收款收据", receiptNumber, company),
            HistoryRow(company + "1", "2026-12-30", padded, "财政支付凭证", QString(30, u'8'), "工程款\n第二期"),
            HistoryRow(QString(30, u'W'), "2026-12-29", "0.01", "现金交缴款单", "1", QString(20, u'm')),
        };
        rows[1].fkrmc = company;
        rows[2].fkrmc = QString(40, u'W');
        addHistory(env, rows);
        auto* w = openReport();
        click(w, "Command4");
        // The total is typed into the box without a search, and the report prints the box text as
        // it is. This gives a 15-digit total that the three amounts could not add up to.
        type(w, "Text11", "9999999999999.99");
        click(w, "Command5");
        QCOMPARE(env.messages.texts(), QStringList{"打印结束，按确定后退出"});

        // Column text X and the rule right of it, in twips; a rule's ink reaches about 8 twips
        // into the column.
        const QList<QPair<double, double>> columns = {{456, 1425},  {1482, 2565}, {2622, 3591}, {3648, 4845},
                                                      {4902, 5871}, {5928, 8265}, {8322, 10830}};
        const auto measured = [](const PrintOp& op) {
            QFont font("AR PL UMing CN");
            // The font size in points times 20 is used as the pixel size, so the measured width
            // comes out in twips and can be added to op.x directly. Hinting is off because it
            // would round the widths.
            font.setPixelSize(qRound(op.fontSize * 20));
            font.setHintingPreference(QFont::PreferNoHinting);
            return QFontMetricsF(font).horizontalAdvance(op.text);
        };
        QStringList amounts, numbers;
        double total = 0;
        for (const PrintOp& op : env.printer->jobs.at(0).texts()) {
            const QString where = QStringLiteral("“%1” at %2, %3").arg(op.text).arg(op.x).arg(op.y);
            // The total amount starts inside the last column, not at a column's text position, so
            // it is checked against the right edge here and kept out of the column lookup.
            if (op.x == 9519) {
                QCOMPARE(op.text, QString("9999999999999.99"));
                QVERIFY2(op.x + measured(op) <= 10830 - 8, qPrintable(where));
                total = op.fontSize;
                continue;
            }
            if (op.y < 1767 + 400 || op.text == "总计金额：")   // heading, captions, total label
                continue;
            const auto column = std::find_if(columns.begin(), columns.end(), [&](auto c) { return c.first == op.x; });
            QVERIFY2(column != columns.end(), qPrintable(where));
            QVERIFY2(op.x + measured(op) <= column->second - 8, qPrintable(where));
            QVERIFY2(!op.text.contains(u'\n'), qPrintable(where));
            // Amounts are exempt from the minimum size of 6: they must be printed whole, and a
            // long padded one may have to shrink further. Size is recorded with the text for the
            // checks after the loop.
            if (op.x == 3648)
                amounts << op.text + "@" + QString::number(op.fontSize);
            else
                QVERIFY2(op.fontSize >= 6, qPrintable(where));
            if (op.x == 2622)
                numbers << op.text;
            // Cutting is the last resort. A text may end in an ellipsis only once it has been
            // shrunk to size 6.
            if (op.text.endsWith(u'…'))
                QVERIFY2(op.fontSize == 6, qPrintable(where));
        }
        QVERIFY(total >= 6);
        // Amounts are never cut; the largest one the forms take prints at full size.
        QCOMPARE(amounts.size(), 3);
        QVERIFY(amounts.contains("999999999.99@9"));
        QVERIFY(amounts.contains("0.01@9"));
        QVERIFY(std::any_of(amounts.begin(), amounts.end(), [&](const QString& a) { return a.startsWith(padded + "@"); }));
        // The receipt number is read whole; a longer typed number is cut.
        numbers.sort();
        // Sorted as text, the numbers come out as 1, the 14-digit receipt number, then the cut row
        // of eights. Without its ellipsis, the last one must still be the beginning of the thirty
        // digits typed.
        QCOMPARE(numbers.size(), 3);
        QCOMPARE(numbers.mid(0, 2), QStringList({"1", receiptNumber}));
        QVERIFY2(numbers[2].endsWith(u'…') && QString(30, u'8').startsWith(numbers[2].chopped(1)), qPrintable(numbers[2]));

        // The same through the PDF printer, measured on the drawn page.
        QVERIFY(Printers::instance().setCurrent(PdfPrintDevice::defaultName()));
        click(w, "Command5");
        const PdfPage page = readPdfWords(env.pdf->lastFile());
        int cells = 0;
        for (const PdfWord& word : page.words) {
            // PDF positions are in points; times 20 they are twips and can be compared with the
            // same column table.
            const double left = word.xMin * 20, right = word.xMax * 20, top = word.yMin * 20;
            if (top < 2110 || (top >= 2110 + 400 * 3 && left < 9519 - 20))   // heading, captions, total label
                continue;
            const QString where = QStringLiteral("“%1” from %2 to %3").arg(word.text).arg(left).arg(right);
            // A drawn word need not start exactly at the column's text position, so the column is
            // the first one whose right-hand line lies beyond the word's left edge.
            const auto column = std::find_if(columns.begin(), columns.end(), [&](auto c) { return left < c.second; });
            QVERIFY2(column != columns.end() && right <= column->second - 8, qPrintable(where));
            ++cells;
        }
        // Texts with blanks may be split into several words, so the count is a lower limit: three
        // rows of seven columns. It also guards against the loop passing because it found no
        // words.
        QVERIFY(cells >= 3 * 7);
        QVERIFY(page.find(receiptNumber));
        QVERIFY(page.find("999999999.99"));
        QVERIFY(page.find("9999999999999.99"));
    }

    void reportOfEmptyListAndFromPickedRow()
    {
        TestEnv env;
        auto* w = openReport();
        click(w, "Command5");
        // An empty list still prints one job, and without the closing message.
        QVERIFY(env.messages.shown.isEmpty());
        QCOMPARE(int(env.printer->jobs.size()), 1);
        QCOMPARE(int(env.printer->jobs[0].texts().size()), 5);   // heading only

        QList<HistoryRow> rows;
        for (int i = 1; i <= 8; ++i)
            rows << HistoryRow(QStringLiteral("收款%1").arg(i), "2026-12-16");
        addHistory(env, rows);
        // The window was opened before these records were added, so the list has to be read again
        // before a row can be picked.
        click(w, "Command4");
        // Row 4 counts from 0 and is 收款5. Printing begins there, so the report holds 收款5 and
        // leaves out 收款4 before it.
        w->history()->setCurrentRow(4);
        click(w, "Command5");
        const auto texts = env.printer->jobs[1].texts();
        QVERIFY(std::none_of(texts.begin(), texts.end(), [](const PrintOp& op) { return op.text == "收款4"; }));
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](const PrintOp& op) { return op.text == "收款5"; }));
        // No search since load: the total line has no amount.
        QCOMPARE(texts.back().text, QString("总计金额："));
    }
};

// The Q_OBJECT class is defined in a source file, so its moc code has to be included below;
// without it the test would not link.
WEXO_TEST_MAIN(TestHistoryWindows)
#include "test_history_windows.moc"

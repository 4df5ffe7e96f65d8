/*
 * Drives the customer and purpose pick lists as a voucher form would: open one with a tag and a
 * callback, pick or type, confirm, then look at what came back. The callback logs into a Received,
 * while the window itself is found by name through WindowRegistry. A test creates its TestEnv
 * first, seeds the tables and registers the windows before opening a list, because the list shows
 * the rows present at that moment. Whether a list was closed or just hidden is read from a
 * QPointer after settle(), which turns null once the widget is destroyed.
 */
#include "reference/pick_list_windows.h"
#include "reference/pick_lists.h"
#include "reference_test_support.h"

using namespace wexo;
using namespace wexo::test;

namespace {

// What a voucher form receives from a pick list, and whether the list was still shown then.
struct Received {
    // Kept in order of arrival, since the purpose list calls back twice for one confirmation.
    QStringList values;
    // Parallel to values: entry i tells whether the list was visible when value i arrived.
    QList<bool> listShown;
};

// Looks the window up when the value arrives, not when the callback is made, so a list that hid or
// closed before calling back is logged as false. The callback holds a bare pointer, so the
// Received must outlive the opened list.
std::function<void(const QString&)> receiverFor(Received* r, const QString& window)
{
    return [r, window](const QString& v) {
        r->values << v;
        QWidget* w = WindowRegistry::instance().loaded(window);
        r->listShown << (w && w->isVisible());
    };
}

// Insertion order matters: in a fresh table these names get rowids 1 to 3, and customerConfirm
// turns a grid row into a rowid by adding one.
void seedCustomers(TestEnv& env)
{
    for (const char* name : {"北京华兴公司", "上海华兴公司", "广州华兴公司"})
        env.exec("INSERT INTO khb (gsmc, zhh, khh) VALUES (?, '1', 'b')", {QString::fromUtf8(name)});
}

void seedPurposes(TestEnv& env)
{
    for (const char* p : {"货款", "工资", "差旅费"})
        env.exec("INSERT INTO ytb (yt) VALUES (?)", {QString::fromUtf8(p)});
}

} // namespace

class TestPickLists : public QObject {
    Q_OBJECT
private slots:
    // With an ordinary tag the text in the box is returned, even when it is unknown or empty. With
    // the two credit tags the picked row's stored name is returned and the typed text is ignored.
    void customerConfirm_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("row");          // picked row, -1: none
        QTest::addColumn<QString>("typed");    // typed over the box, "-": nothing typed
        QTest::addColumn<QString>("result");
        QTest::newRow("at once") << "进账单" << -1 << "-" << "北京华兴公司";
        QTest::newRow("picked row") << "进账单" << 2 << "-" << "广州华兴公司";
        QTest::newRow("typed name") << "进账单" << 1 << "无此公司" << "无此公司";
        QTest::newRow("emptied box") << "支票" << 1 << "" << "";
        QTest::newRow("credit tag takes the row") << "贷记凭证" << 1 << "无此公司" << "上海华兴公司";
        QTest::newRow("second credit tag") << "贷记凭证二" << 2 << "" << "广州华兴公司";
        // The trailing blank makes this an ordinary tag, so the typed 无此公司 comes back instead of
        // row 1's 上海华兴公司.
        QTest::newRow("tags compare exactly") << "贷记凭证 " << 1 << "无此公司" << "无此公司";
    }
    void customerConfirm()
    {
        QFETCH(QString, tag);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        TestEnv env;
        seedCustomers(env);
        registerReferenceWindows();
        Received got;
        openCustomerPickList(nullptr, tag, receiverFor(&got, "xzgsmc"));
        QPointer<QWidget> w = WindowRegistry::instance().loaded("xzgsmc");
        QVERIFY(w && w->isVisible());
        QCOMPARE(child<QLabel>(w, "Label2")->text(), tag);
        QCOMPARE(box(w, "Text1")->text(), QString("北京华兴公司"));
        // Grid rows count from 0 and rowids from 1: picking row 2 must show the name with rowid 3,
        // 广州华兴公司. With -1 the list stays on the first row it opened with.
        if (row >= 0) {
            pickRow(w, row);
            QCOMPARE(box(w, "Text1")->text(), env.scalar("SELECT gsmc FROM khb WHERE rowid = ?", {row + 1}).toString());
        }
        // The "-" marker is needed because an empty string is itself a case: the user clearing the
        // box.
        if (typed != "-")
            box(w, "Text1")->setText(typed);
        click(w, "Command1");
        QCOMPARE(got.values, QStringList{result});
        // One call, made while the list is still on screen; closing comes afterwards.
        QCOMPARE(got.listShown, QList<bool>{true});
        settle();
        QVERIFY(!w);   // closed
    }

    void purposeConfirmWritesTwiceAndCloses()
    {
        TestEnv env;
        seedPurposes(env);
        registerReferenceWindows();
        Received got;
        openPurposePickList(nullptr, "进账单", receiverFor(&got, "xzyt"));
        QPointer<QWidget> w = WindowRegistry::instance().loaded("xzyt");
        QCOMPARE(child<QLabel>(w, "Label1")->text(), QString("进账单"));
        QCOMPARE(box(w, "Text1")->text(), QString("货款"));
        pickRow(w, 2);
        QCOMPARE(box(w, "Text1")->text(), QString("差旅费"));
        click(w, "Command1");
        // An empty string arrives first and the chosen purpose second, so a receiver that stores
        // the latest value ends up with 差旅费.
        QCOMPARE(got.values, (QStringList{"", "差旅费"}));
        QCOMPARE(got.listShown, (QList<bool>{true, true}));
        settle();
        QVERIFY(!w);
        // Opened again it starts from the first row and lists a purpose added meanwhile.
        env.exec("INSERT INTO ytb (yt) VALUES ('运费')");
        // The first window is gone, so this opening builds a new one and queries again: three
        // seeded purposes plus 运费 give 4 rows.
        openPurposePickList(nullptr, "进账单3", receiverFor(&got, "xzyt"));
        w = WindowRegistry::instance().loaded("xzyt");
        QCOMPARE(box(w, "Text1")->text(), QString("货款"));
        QCOMPARE(w->findChild<QTableView*>("DataGrid1")->model()->rowCount(), 4);
    }

    // Confirming under the credit voucher tag hides the purpose list instead of closing it. The
    // next opening reuses the same widget with its picked row and loaded rows, but takes the new
    // tag and the new receiver.
    void purposeListOfCreditVoucherIsKept()
    {
        TestEnv env;
        seedPurposes(env);
        registerReferenceWindows();
        Received first, second;
        auto* form = new QWidget;   // the credit voucher form, which closes before the next opening
        form->show();
        openPurposePickList(form, "贷记凭证", receiverFor(&first, "xzyt"));
        QPointer<QWidget> w = WindowRegistry::instance().loaded("xzyt");
        pickRow(w, 2);
        click(w, "Command1");
        QCOMPARE(first.values, (QStringList{"", "差旅费"}));
        settle();
        QVERIFY(w && !w->isVisible());   // hidden, kept
        // The hidden list must survive the deletion of the form that opened it; otherwise w would
        // be null at the next opening.
        delete form;
        env.exec("INSERT INTO ytb (yt) VALUES ('运费')");
        openPurposePickList(nullptr, "进账单", receiverFor(&second, "xzyt"));
        QCOMPARE(WindowRegistry::instance().loaded("xzyt"), w.data());
        QCOMPARE(child<QLabel>(w, "Label1")->text(), QString("进账单"));
        QCOMPARE(box(w, "Text1")->text(), QString("差旅费"));
        QCOMPARE(w->findChild<QTableView*>("DataGrid1")->model()->rowCount(), 3);   // not queried again
        click(w, "Command1");
        QCOMPARE(second.values, (QStringList{"", "差旅费"}));
        QCOMPARE(first.values.size(), 2);   // the earlier opener hears nothing more
        settle();
        QVERIFY(!w);   // an ordinary tag closes it
    }

    // The credit tag case shows that keeping the list applies to confirming: its close box
    // destroys it like the others.
    void closeBoxReturnsNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("tag");
        QTest::newRow("customers") << "xzgsmc" << "进账单";
        QTest::newRow("purposes") << "xzyt" << "进账单";
        QTest::newRow("purposes, credit tag") << "xzyt" << "贷记凭证";
    }
    void closeBoxReturnsNothing()
    {
        QFETCH(QString, window);
        QFETCH(QString, tag);
        TestEnv env;
        seedCustomers(env);
        seedPurposes(env);
        registerReferenceWindows();
        Received got;
        if (window == "xzgsmc")
            openCustomerPickList(nullptr, tag, receiverFor(&got, window));
        else
            openPurposePickList(nullptr, tag, receiverFor(&got, window));
        QPointer<QWidget> w = WindowRegistry::instance().loaded(window);
        QVERIFY(w->close());
        settle();
        QVERIFY(!w);
        QVERIFY(got.values.isEmpty());
    }

    // Confirming with no row to pick still calls back, with empty text. The customer list is
    // opened with a credit tag, so it has to cope with a missing row rather than read the box.
    void emptyTablesDoNotEndTheProgram()
    {
        TestEnv env;
        registerReferenceWindows();
        Received got;
        openCustomerPickList(nullptr, "贷记凭证", receiverFor(&got, "xzgsmc"));
        click(WindowRegistry::instance().loaded("xzgsmc"), "Command1");
        openPurposePickList(nullptr, "进账单", receiverFor(&got, "xzyt"));
        click(WindowRegistry::instance().loaded("xzyt"), "Command1");
        // One empty value comes from the customer list and two from the purpose list, which writes
        // twice.
        QCOMPARE(got.values, (QStringList{"", "", ""}));
    }
};

WEXO_TEST_MAIN(TestPickLists)
#include "test_pick_lists.moc"

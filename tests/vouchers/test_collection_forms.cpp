// The foreign-exchange transfer voucher, the collection voucher and the treasury payment
// voucher as the user works them: print positions, history rows, settings and what each form
// does of its own. The checks in order: test_every_form.
#include "platform/ini_file.h"
#include "store/row_list.h"
#include "support/form_fixture.h"
#include "support/pdf_probe.h"
#include "support/test_env.h"
#include "voucher/amount.h"
#include "voucher/voucher_form.h"
#include "vouchers/collection/collection_forms.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>

using namespace wexo;

namespace {

// The lines of a layout file's section after the first save.
QList<QByteArray> iniLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = f.readAll().trimmed().split('\n');
    for (QByteArray& l : lines)
        l = l.trimmed();
    return lines;
}

// Prints with every printed box showing its own tag (the date boxes their date) and
// compares order and positions with the table; expected positions of the boxes in `moved`
// replace the table's.
void comparePrint(test::FormFixture& f, const QString& button, const QString& table, const QString& moved,
                  const QStringList& dateBoxes)
{
    const std::vector<test::Spot> order = test::spots(table);
    // Every field at its base position, or only the fields that `moved` names.
    QHash<QString, QPointF> expected;
    for (const test::Spot& s : moved.isEmpty() ? order : test::spots(moved))
        expected.insert(s.box, s.at);
    // The capitals keep the amount's, which a print needs.
    const QString capitals = f.form->definition().amount.capitalsBox;
    const test::BoxTags tags(order);
    for (const test::Spot& s : order)
        if (!dateBoxes.contains(s.box) && s.box != capitals)
            f.form->setText(s.box, tags.of(s.box));
    const std::size_t jobs = f.env.printer->jobs.size();
    f.click(button);
    QCOMPARE(f.env.messages.shown.size(), 0);
    QCOMPARE(f.env.printer->jobs.size(), jobs + 1);
    const std::vector<PrintOp> texts = f.lastJob().texts();
    QCOMPARE(texts.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const PrintOp& op = texts[i];
        const QString box = order[i].box;
        if (!dateBoxes.contains(box))
            QCOMPARE(tags.boxOf(op.text), box == capitals ? f.text(capitals) : box);
        QCOMPARE(op.fontSize, 9.0);
        if (!expected.contains(box))
            continue;
        QVERIFY2(qFuzzyCompare(op.x + 1, expected[box].x() + 1) && qFuzzyCompare(op.y + 1, expected[box].y() + 1),
                 qPrintable(QStringLiteral("%1 at %2,%3, expected %4,%5")
                                .arg(box).arg(op.x).arg(op.y).arg(expected[box].x()).arg(expected[box].y())));
    }
}

// ---- 外汇划款凭证 ----------------------------------------------------------------------------

struct Exchange : test::FormFixture {
    explicit Exchange(const QByteArray& ini = QByteArray())
        : FormFixture(exchangeTransferVoucher(), ini, test::TwoCustomers, test::TwoOwnAccounts)
    {
    }
};

const QString ExchangeDebit = "Text4:1508,2100 Text57:1800,2100 Text56:2092,2100 Text55:2384,2100 Text37:2676,2100 "
                              "Text36:2968,2100 Text32:3260,2100 Text28:3552,2100 Text21:3844,2100 Text6:4136,2100 "
                              "Text5:4428,2100 ";
const QString ExchangeCredit = "Text29:6508,2100 Text18:6800,2100 Text17:7092,2100 Text16:7384,2100 Text15:7676,2100 "
                               "Text14:7968,2100 Text13:8260,2100 Text12:8552,2100 Text11:8844,2100 Text10:9136,2100 "
                               "Text9:9428,2100";
const QString ExchangeFields = "Text33:4166,525 Text34:5241,525 Text35:5925,525 Text3:1675,816 Text22:1675,1166 "
                               "Text30:1675,1516 Text25:6066,816 Text2:6066,1166 Text23:6066,1516 Text20:6066,3266 "
                               "Text58:4260,3266 " + ExchangeDebit + ExchangeCredit;

// ---- 托收凭证 ------------------------------------------------------------------------------------

struct Collection : test::FormFixture {
    explicit Collection(const QByteArray& ini = QByteArray())
        : FormFixture(collectionVoucher(), ini, test::TwoCustomers, test::TwoOwnAccounts)
    {
    }
    QStringList payer() const { return {text("Text3"), text("Text22"), text("Text4"), text("Text5"), text("Text30")}; }
};

const QString CollectionFields =
    "Text33:4275,1140 Text34:5016,1140 Text35:5586,1140 Text3:1710,1710 Text22:1710,1995 Text4:1710,2280 "
    "Text5:2280,2280 Text30:3705,2280 Text28:1710,2565 Text25:5985,1710 Text2:5985,1995 Text6:5985,2280 "
    "Text21:6840,2280 Text23:7980,2280 Text29:6270,2850 Text18:6498,2850 Text17:6726,2850 Text16:6954,2850 "
    "Text15:7182,2850 Text14:7410,2850 Text13:7638,2850 Text12:7866,2850 Text11:8094,2850 Text10:8322,2850 "
    "Text9:8550,2850 Text20:1425,3135 Text59:4275,3135 Text60:7980,3135 Text58:1995,3420 Text40:6840,3420";
const QStringList FirstOwn = {"本公司甲", "1001", "江苏", "南京", "农业银行城东支行"};
const QStringList SecondOwn = {"本公司乙", "1002", "上海", "浦东", "中国银行城南支行"};
const QStringList NoPayer = {"", "", "", "", ""};

// ---- 财政支付凭证 --------------------------------------------------------------------------------

struct Treasury : test::FormFixture {
    explicit Treasury(const QByteArray& ini = QByteArray())
        : FormFixture(treasuryPaymentVoucher(), ini, test::TwoCustomers, test::TwoOwnAccounts)
    {
    }
};

const QString TreasuryFields = "Text33:4166,525 Text34:5241,525 Text35:5925,525 Text3:1675,816 Text22:1675,1166 "
                               "Text30:1675,1516 Text25:6066,816 Text2:6066,1166 Text23:6066,1516 Text28:1575,1966 "
                               "Text29:6066,1966 Text60:1675,525 Text20:525,2916 Text61:1575,2916 Text40:2625,2916";

} // namespace

class TestCollectionForms : public QObject {
    Q_OBJECT
private slots:
    // Every field of the foreign-exchange voucher in print order, at its base position and
    // moved by its keys; each digit row has its own spacing key.
    void exchangePrint_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("moved");
        QTest::newRow("no layout file") << QByteArray() << QString();
        QTest::newRow("whole Y 28.5 rounds to 28, X keeps its fraction")
            << QByteArray("[Myapp]\ntext76=28.5\ntext77=28.5\n")
            << "Text33:4194.5,553 Text4:1536.5,2128 Text9:9456.5,2128 Text58:4288.5,3294";
        QTest::newRow("debit spacing 1 mm moves only the debit row")
            << QByteArray("[MyApp]\ntext72=57\n") << "Text4:1508,2100 Text57:1857,2100 Text5:4998,2100 Text9:9428,2100";
        QTest::newRow("credit spacing and column")
            << QByteArray("[MyApp]\ntext73=10\ntext70=-8\n") << "Text29:6500,2100 Text9:9520,2100 Text4:1508,2100";
        QTest::newRow("debit Y moves both rows")
            << QByteArray("[MyApp]\ntext69=57\ntext66=5\n") << "Text4:1513,2157 Text5:4433,2157 Text29:6508,2157";
        QTest::newRow("account row moves both accounts; the rate keys move nothing")
            << QByteArray("[MyApp]\ntext51=-57\ntext54=500\ntext64=500\ntext45=3\n")
            << "Text22:1675,1109 Text2:6066,1109 Text30:1675,1519 Text23:6066,1519";
        QTest::newRow("invoice and remark keys")
            << QByteArray("[MyApp]\ntext53=1\ntext71=2\ntext74=3\ntext50=4\ntext47=5\ntext49=6\n")
            << "Text58:4261,3268 Text20:6069,3270 Text25:6071,822 Text3:1675,822";
    }
    void exchangePrint()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, moved);
        Exchange e(ini);
        e.fill({.boxes = {{"Text8", "1234.56"}}, .date = QDate(2024, 3, 5)});
        comparePrint(e, "Command3", ExchangeFields, moved, {"Text33", "Text34", "Text35"});
        if (QTest::currentTestFailed())
            return;
        const PrintJob* job = &e.lastJob();
        QCOMPARE(job->paperHeight.value_or(0), 9000.0);
        QCOMPARE(job->paperWidth.value_or(0), 15000.0);
        QCOMPARE(job->orientation, 0);
        QCOMPARE(job->texts()[0].text, QStringLiteral("2024"));
        QCOMPARE(job->texts()[1].text, QStringLiteral("3"));
        QCOMPARE(job->texts()[2].text, QStringLiteral("5"));
    }

    // One amount in both rows with "＄", no capitals.
    void exchangeAmount_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("row");   // 亿 to 分, "." for empty
        QTest::newRow("1234.56") << "1234.56" << "....＄123456";
        QTest::newRow("full") << "999999999.99" << "99999999999";
        QTest::newRow("0.29") << "0.29" << "........＄29";
        QTest::newRow("1234567895 fen") << "12345678.95" << "＄1234567895";
        QTest::newRow("empty: nothing") << "" << "...........";
    }
    void exchangeAmount()
    {
        QFETCH(QString, amount);
        QFETCH(QString, row);
        Exchange e;
        e.type("Text8", "123456789");
        e.type("Text8", amount);
        const QStringList debit = ExchangeDebit.split(' ', Qt::SkipEmptyParts).replaceInStrings(QRegularExpression(":.*"), "");
        const QStringList credit = ExchangeCredit.split(' ', Qt::SkipEmptyParts).replaceInStrings(QRegularExpression(":.*"), "");
        for (int k = 0; k < 11; ++k) {
            const QString want = row[k] == u'.' ? QString() : QString(row[k]);
            QCOMPARE(e.text(debit[k]), want);
            QCOMPARE(e.text(credit[k]), want);
        }
        QCOMPARE(e.text("Text38"), amount);
        QVERIFY(!e.box("Text4")->isReadOnly());
        QVERIFY(!e.box("Text29")->isReadOnly());
        QVERIFY(e.box("Text57")->isReadOnly());
    }

    // The history carries the invoice number as typed, the paper the printed copy; the own
    // account pays, the customer receives.
    void exchangeHistory()
    {
        Exchange e;
        e.pick("DataGrid1", 1);
        e.pick("DataGrid2", 1);
        e.fill({.boxes = {{"Text39", "INV-0007"}, {"Text8", "1200.5"}, {"Text19", "货款"}}, .date = QDate(2024, 3, 5)});
        QCOMPARE(e.text("Text58"), QStringLiteral("INV-0007"));
        e.type("Text58", "INV-7B");
        QCOMPARE(e.text("Text39"), QStringLiteral("INV-0007"));
        e.click("Command3");
        QCOMPARE(e.env.messages.shown.size(), 0);
        const QStringList expected = {"2026-12-16", "2024-03-05", "外汇汇划凭证", "INV-0007", "1200.5", "货款",
                                      "本公司乙", "1002", "中国银行城南支行", "北京测试科技有限公司", "6222002",
                                      "建设银行海淀支行"};
        QCOMPARE(e.record().mid(0, 12), expected);
        bool onPaper = false;
        for (const PrintOp& op : e.lastJob().texts())
            onPaper = onPaper || op.text == u"INV-7B";
        QVERIFY(onPaper);
    }

    // Settings: a missing file shows 0 everywhere; the first save writes the 22 keys in file
    // order; text that is no number saves 0; the rate row is kept; no cancel button.
    void exchangeSettings()
    {
        Exchange e;
        {
            QCOMPARE(e.text("Text83"), QStringLiteral("0"));
            QCOMPARE(e.text("Text59"), QStringLiteral("0"));
            QVERIFY(!e.box("Text65")->isEnabled());
            e.click("Command13");
            QVERIFY(e.box("Text65")->isEnabled());
            e.type("Text65", "1");
            e.type("Text59", "2.5");
            e.type("Text84", "abc");
            e.form->activationReset();   // a pick list closing over the form keeps edit mode
            QVERIFY(e.box("Text65")->isEnabled());
            e.click("Command12");
            QVERIFY(!e.box("Text65")->isEnabled());
            QCOMPARE(e.text("Text84"), QStringLiteral("abc"));
            QVERIFY(!e.form->findChild<QPushButton*>("Command11"));
            const QList<QByteArray> lines = iniLines(e.env.file("whhhpz.ini"));
            QCOMPARE(lines.size(), 23);
            QCOMPARE(lines[0], QByteArray("[MyApp]"));
            // The keys in their order: test_every_form.
            QCOMPARE(lines[2], QByteArray("text77=0"));
            QCOMPARE(lines[15], QByteArray("text54=142.5"));
            QCOMPARE(lines[19], QByteArray("text72=57"));
        }
        VoucherForm again(exchangeTransferVoucher());
        QCOMPARE(again.text("Text59"), QStringLiteral("2.5"));
        QCOMPARE(again.text("Text65"), QStringLiteral("1"));
        QCOMPARE(again.text("Text84"), QStringLiteral("0"));
    }

    // Activation sets the picker to today and nothing else; the customer pick list's choice
    // fills the payee; Enter runs from the invoice number to the date button and from the
    // amount to the purpose pick list.
    void exchangeEntry()
    {
        Exchange e;
        QCOMPARE(e.text("Text3"), QStringLiteral("本公司甲"));
        QCOMPARE(e.text("Text25"), QStringLiteral("岑沃软件有限公司"));
        e.fill({.boxes = {{"Text8", e.text("Text8")}, {"Text19", e.text("Text19")}}, .date = QDate(2024, 3, 5)});   // the amount and purpose as they stand
        e.setDate(QDate(2025, 1, 1));
        e.pick("DataGrid1", 1);
        e.form->activationReset();
        QCOMPARE(e.form->findChild<QDateEdit*>("DTPicker1")->date(), QDate(2026, 12, 16));
        QCOMPARE(e.text("Text33"), QStringLiteral("2024"));
        QCOMPARE(e.text("Text25"), QStringLiteral("北京测试科技有限公司"));
        QCOMPARE(e.focused(), QStringLiteral("Text43"));
        e.form->deliver("Text7", "岑沃软件有限公司");
        QCOMPARE(e.text("Text25"), QStringLiteral("岑沃软件有限公司"));
        QCOMPARE(e.form->customers()->count(), 1);

        e.form->focus("Text39");
        QTest::keyClick(e.box("Text39"), Qt::Key_Return);
        QCOMPARE(e.focused(), QStringLiteral("Command1"));
        e.form->focus("Text8");
        QTest::keyClick(e.box("Text8"), Qt::Key_Return);
        QCOMPARE(e.focused(), QStringLiteral("Command2"));

        e.type("Text43", "   ");
        e.click("Command5");
        QCOMPARE(e.form->customers()->count(), 2);
        QCOMPARE(e.focused(), QStringLiteral("Text39"));
        e.type("Text43", "");
        e.click("Command8");
        QCOMPARE(e.env.messages.last().text, QStringLiteral("请输入公司名称名称的字母简称，如岑沃软件输入cwrj"));
    }

    // Every field of the collection voucher in print order; the whole-form Y is rounded.
    void collectionPrint_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("moved");
        QTest::newRow("no layout file") << QByteArray() << QString();
        QTest::newRow("whole Y 28.5 rounds to 28, X keeps its fraction")
            << QByteArray("[Myapp]\ntext76=28.5\ntext77=28.5\n")
            << "Text33:4303.5,1168 Text9:8578.5,2878 Text40:6868.5,3448";
        QTest::newRow("whole Y 29.5 rounds to 30") << QByteArray("[MyApp]\ntext77=29.5\n") << "Text28:1710,2595";
        QTest::newRow("digit spacing 1 mm") << QByteArray("[MyApp]\ntext79=57\ntext70=3\ntext71=-4\n")
                                            << "Text29:6273,2846 Text18:6558,2846 Text9:9123,2846";
        QTest::newRow("payer bank row moves both banks down, not sideways")
            << QByteArray("[MyApp]\ntext45=57\n") << "Text30:3705,2337 Text23:7980,2337 Text4:1710,2280";
        QTest::newRow("places row moves provinces and cities of both parties")
            << QByteArray("[MyApp]\ntext53=10\ntext52=1\ntext54=2\ntext62=3\ntext64=4\n")
            << "Text4:1711,2290 Text5:2282,2290 Text6:5988,2290 Text21:6844,2290 Text30:3705,2280";
        QTest::newRow("payee bank row key moves nothing; columns do")
            << QByteArray("[MyApp]\ntext68=500\ntext47=5\ntext48=6\n")
            << "Text23:7985,2280 Text25:5990,1710 Text3:1716,1710 Text30:3711,2280";
        QTest::newRow("free-text rows")
            << QByteArray("[MyApp]\ntext50=1\ntext72=2\ntext73=3\ntext74=4\ntext63=5\ntext65=6\ntext67=7\n")
            << "Text20:1429,3136 Text59:4277,3136 Text60:7983,3136 Text58:2000,3426 Text40:6847,3426";
    }
    void collectionPrint()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, moved);
        Collection c(ini);
        c.fill({.boxes = {{"Text8", "1234.56"}}, .date = QDate(2024, 3, 5)});
        comparePrint(c, "Command3", CollectionFields, moved, {"Text33", "Text34", "Text35"});
        QCOMPARE(c.lastJob().paperHeight.value_or(0), 9000.0);
        QCOMPARE(c.lastJob().paperWidth.value_or(0), 15200.0);
        QCOMPARE(c.lastJob().orientation, 0);
    }

    // The print-payer option: off without a file, so the payer prints nothing while the
    // history still names the own account; on from the file or its button; an own-account
    // pick fills the payer whatever the option; the option reaches the file only by a save.
    void collectionPayerOption()
    {
        Collection c;
        QCOMPARE(c.payer(), NoPayer);
        QCOMPARE(c.text("Text25"), QStringLiteral("岑沃软件有限公司"));
        QCOMPARE(c.text("Text6"), QStringLiteral("浙江"));
        QCOMPARE(c.text("Text21"), QStringLiteral("杭州"));
        QVERIFY(!c.form->findChild<QAbstractButton*>("Option3")->isChecked());
        QVERIFY(!c.form->findChild<QAbstractButton*>("Option4")->isChecked());
        c.fill({.boxes = {{"Text8", "5"}}, .date = QDate(2024, 3, 5)});
        c.click("Command3");
        for (const PrintOp& op : c.lastJob().texts())
            QVERIFY2(!FirstOwn.contains(op.text), qPrintable(op.text));
        QCOMPARE(c.env.scalar("SELECT fkrmc || '|' || fkrzhh || '|' || fkrkhh FROM dyb").toString(),
                 QStringLiteral("本公司甲|1001|农业银行城东支行"));

        c.click("Option3");
        QCOMPARE(c.payer(), FirstOwn);
        c.click("Option4");
        QCOMPARE(c.payer(), NoPayer);
        QVERIFY(!QFile::exists(c.env.file("tspz.ini")));
        c.pick("DataGrid2", 1);   // overrides the option
        QCOMPARE(c.payer(), SecondOwn);
        c.pick("DataGrid1", 1);   // the customer pick leaves the payer boxes
        QCOMPARE(c.payer(), SecondOwn);
        QCOMPARE(c.text("Text25"), QStringLiteral("北京测试科技有限公司"));
        // A pick list closing over the form re-queries the lists; the picked account stays
        // chosen, so the next fill and the history keep it.
        c.form->activationReset();
        c.click("Command4");
        c.click("Command3");
        QSqlQuery q(c.env.db());
        QVERIFY(q.exec("SELECT fkrmc, fkrzhh, fkrkhh, skrmc FROM dyb ORDER BY rowid DESC LIMIT 1") && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("本公司乙"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("1002"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("中国银行城南支行"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("岑沃软件有限公司"));
        c.click("Option4");
        QCOMPARE(c.payer(), NoPayer);
        c.click("Option3");
        QCOMPARE(c.payer(), SecondOwn);   // all five copies name the picked account
        c.click("Command12");
        QCOMPARE(readIniValue(c.env.file("tspz.ini"), "MyApp", "text57"), QStringLiteral("1"));

        Collection on("[Myapp]\ntext57=1\n");
        QCOMPARE(on.payer(), FirstOwn);
    }

    // 修改 locks the settings tab's exit until 保存 or 取消; 取消 keeps what was typed and
    // restores nothing, the print keeps the saved offsets; the first save writes the option
    // first, then the 29 offsets.
    void collectionSettings()
    {
        Collection c;
        QCOMPARE(c.text("Text83"), QStringLiteral("0"));
        QCOMPARE(c.text("Text81"), QStringLiteral("0"));
        QVERIFY(!c.box("Text83")->isEnabled());
        QVERIFY(c.form->button("Command10")->isEnabled());
        c.click("Command13");
        QVERIFY(c.box("Text83")->isEnabled());
        QVERIFY(!c.form->button("Command10")->isEnabled());
        c.type("Text83", "5");
        c.form->activationReset();   // a pick list closing over the form keeps edit mode
        QVERIFY(c.box("Text83")->isEnabled());
        c.click("Command11");
        QVERIFY(!c.box("Text83")->isEnabled());
        QVERIFY(c.form->button("Command10")->isEnabled());
        QCOMPARE(c.text("Text83"), QStringLiteral("5"));
        QVERIFY(!QFile::exists(c.env.file("tspz.ini")));
        c.fill({.boxes = {{"Text8", "5"}}, .date = QDate(2024, 3, 5)});
        c.click("Command3");
        QCOMPARE(c.lastJob().texts()[0].x, 4275.0);
        c.type("Text90", "abc");
        c.click("Command12");
        const QList<QByteArray> lines = iniLines(c.env.file("tspz.ini"));
        QCOMPARE(lines.size(), 31);
        QCOMPARE(lines[0], QByteArray("[MyApp]"));
        // The keys in their order: test_every_form.
        QCOMPARE(lines[1], QByteArray("text57=0"));
        QCOMPARE(lines[2], QByteArray("text76=285"));
        QCOMPARE(lines[9], QByteArray("text49=0"));
        QCOMPARE(c.text("Text90"), QStringLiteral("abc"));
        c.click("Command3");
        QCOMPARE(c.lastJob().texts()[0].x, 4560.0);
        c.click("Command10");
        QVERIFY(!c.form->isVisible());
    }

    // A text longer than its box, filled in by a pick or copied from the box being typed in,
    // shows from its start (the bank, not the end of its branch's name); the box the user
    // types in keeps the cursor after the typing.
    void collectionLongTextsShowTheirStart()
    {
        const QString bank = QStringLiteral("中国工商银行股份有限公司浙江省杭州市西湖区文三路支行营业部");
        const QString ownBank = QStringLiteral("中国农业银行股份有限公司江苏省南京市玄武区中山路支行");
        test::FormFixture c(collectionVoucher(), QByteArray(),
                            {{"岑沃软件有限公司", "6222001", bank, "浙江", "杭州", "CWRJYXGS"}},
                            {{"本公司甲", "1001", ownBank, "江苏", "南京"}});
        c.pick("DataGrid1", 0);
        c.pick("DataGrid2", 0);
        for (const auto& [name, text] : {std::pair{"Text23", bank}, std::pair{"Text30", ownBank}}) {
            QLineEdit* box = c.box(name);
            QCOMPARE(box->text(), text);
            QVERIFY2(box->fontMetrics().horizontalAdvance(text) > box->width(), name);   // longer than the box
            QCOMPARE(box->cursorPosition(), 0);
        }
        const QString purpose = QStringLiteral("二〇二六年十二月份货款及运输保险费用合计");
        c.form->focus("Text19");
        c.box("Text19")->insert(purpose);   // as the input method hands over what was typed
        QCOMPARE(c.text("Text20"), purpose);
        QCOMPARE(c.box("Text20")->cursorPosition(), 0);
        QCOMPARE(c.box("Text19")->cursorPosition(), int(purpose.size()));
    }

    // The amount: copy, capitals and the eleven digit boxes with "￥"; the free-text fields
    // print and are recorded nowhere; the history names the own account's copies as payer.
    void collectionAmountAndHistory()
    {
        Collection c;
        c.type("Text8", "12345678");
        QCOMPARE(c.text("Text29"), QStringLiteral("￥"));
        c.type("Text8", "1234.5");
        QCOMPARE(c.text("Text38"), QStringLiteral("1234.5"));
        QCOMPARE(c.text("Text28"), QStringLiteral("壹仟贰佰叁拾肆元伍角整"));
        const QStringList boxes = {"Text29", "Text18", "Text17", "Text16", "Text15", "Text14",
                                   "Text13", "Text12", "Text11", "Text10", "Text9"};
        const QStringList expected = {"", "", "", "", "￥", "1", "2", "3", "4", "5", "0"};
        for (int k = 0; k < 11; ++k)
            QCOMPARE(c.text(boxes[k]), expected[k]);
        c.fill({.boxes = {{"Text39", "TS-0042"}, {"Text8", c.text("Text8")}, {"Text19", "货款"}}, .date = QDate(2024, 3, 5)});
        c.type("Text59", "发票");
        c.type("Text40", "HT-9");
        c.click("Command3");
        c.click("Command3");
        QCOMPARE(c.historyRows(), 2);
        const QStringList row = {"2026-12-16", "2024-03-05", "托收凭证", "TS-0042", "1234.5", "货款", "本公司甲", "1001",
                                 "农业银行城东支行", "岑沃软件有限公司", "6222001", "工商银行城西支行", "", ""};
        QCOMPARE(c.record(), row);
        QCOMPARE(c.text("Text59"), QStringLiteral("发票"));   // kept for the next voucher

        // Enter: search text, voucher number, amount and purpose.
        const std::pair<const char*, const char*> chain[] = {
            {"Text43", "Command8"}, {"Text39", "Command1"}, {"Text8", "Text19"}, {"Text19", "Command3"}};
        for (const auto& [from, to] : chain) {
            c.form->focus(from);
            QTest::keyClick(c.box(from), Qt::Key_Return);
            QCOMPARE(c.focused(), QString::fromLatin1(to));
        }
        QCOMPARE(c.historyRows(), 2);
    }

    // One collection voucher through the real PDF printer, read back from the page.
    void collectionPdf()
    {
        Collection c("[MyApp]\ntext76=57\ntext77=28.5\ntext57=1\n");
        Printers::instance().setCurrent(c.env.pdf->deviceName());
        c.fill({.boxes = {{"Text8", "1234.56"}, {"Text19", "货款"}}, .date = QDate(2024, 3, 5)});
        c.type("Text60", "两张");
        QVERIFY(c.form->print(c.form->definition().printButtons.front()));
        const test::PdfPage page = test::readPdfWords(c.form->lastPrintedFile());
        QCOMPARE(qRound(page.width), 760);   // 15200 twips
        QCOMPARE(qRound(page.height), 450);
        const double tolerance = 0.5 * 72 / 25.4;
        const struct {
            QString text;
            double x, y;
        } expected[] = {{"2024", 4275, 1140},        {"本公司甲", 1710, 1710},  {"江苏", 1710, 2280},
                        {"农业银行城东支行", 3705, 2280}, {"壹仟贰佰叁拾肆元伍角陆分", 1710, 2565},
                        {"岑沃软件有限公司", 5985, 1710}, {"杭州", 6840, 2280}, {"￥1", 7182, 2850},
                        {"货款", 1425, 3135},        {"两张", 7980, 3135}};
        for (const auto& e : expected) {
            const auto word = page.find(e.text);
            QVERIFY2(word, qPrintable(e.text));
            QVERIFY2(std::abs(word->xMin - (e.x + 57) / 20) < tolerance, qPrintable(e.text + QString::number(word->xMin)));
            QVERIFY2(std::abs(word->yMin - (e.y + 28) / 20) < tolerance, qPrintable(e.text + QString::number(word->yMin)));
        }
    }

    // Every field of the treasury payment voucher in print order; no offset is rounded.
    void treasuryPrint_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("moved");
        QTest::newRow("no layout file") << QByteArray() << QString();
        QTest::newRow("whole offsets 28.5 unrounded") << QByteArray("[Myapp]\ntext76=28.5\ntext77=28.5\n")
                                                      << "Text33:4194.5,553.5 Text40:2653.5,2944.5 Text29:6094.5,1994.5";
        QTest::newRow("rows and columns")
            << QByteArray("[MyApp]\ntext49=1\ntext51=2\ntext45=3\ntext47=4\ntext48=5\ntext50=6\n")
            << "Text3:1680,817 Text25:6070,817 Text22:1680,1168 Text2:6070,1168 Text30:1680,1519 Text23:6070,1519 "
               "Text20:525,2922 Text61:1575,2922 Text40:2625,2922";
        QTest::newRow("own key pairs")
            << QByteArray("[MyApp]\ntext66=1\ntext69=2\ntext70=3\ntext71=4\ntext72=5\ntext73=6\ntext74=7\n"
                          "text79=8\ntext59=9\ntext41=10\ntext42=11\ntext44=12\ntext46=13\n")
            << "Text28:1576,1968 Text29:6069,1970 Text60:1680,531 Text20:532,2916 Text61:1583,2916 Text40:2634,2916 "
               "Text33:4176,536 Text34:5253,536 Text35:5938,536";
    }
    void treasuryPrint()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, moved);
        Treasury c(ini);
        c.fill({.boxes = {{"Text8", "1234.5"}}, .date = QDate(2024, 3, 5)});
        comparePrint(c, "Command3", TreasuryFields, moved, {"Text33", "Text34", "Text35"});
        QCOMPARE(c.lastJob().paperHeight.value_or(0), 9000.0);
        QCOMPARE(c.lastJob().paperWidth.value_or(0), 15000.0);
        QCOMPARE(c.lastJob().orientation, 0);
    }

    // The payee name's length in characters decides its size: 15 at 9 points, 16 at 7.
    void treasuryPayeeSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("size");
        QTest::newRow("15") << QString(15, QChar(0x6C9F)) << 9.0;
        QTest::newRow("16") << QString(16, QChar(0x6C9F)) << 7.0;
        QTest::newRow("15 with a character outside the basic plane")
            << QString(14, QChar(0x6C9F)) + QString::fromUcs4(U"\U00020000") << 9.0;
    }
    void treasuryPayeeSize()
    {
        QFETCH(QString, name);
        QFETCH(double, size);
        Treasury c;
        c.fill({.boxes = {{"Text8", "5"}}, .date = QDate(2024, 3, 5)});
        c.form->setText("Text25", name);
        c.click("Command3");
        const PrintOp op = c.lastJob().texts()[6];
        QCOMPARE(op.text, name);
        QCOMPARE(op.fontSize, size);
        QCOMPARE(c.lastJob().texts()[7].fontSize, 9.0);
    }

    // The amount in capitals and in figures, the copies into the printed boxes, the parties
    // (own pick: payer only; the picked account stays chosen across an activation), the two
    // searches, the Enter chain and the history row.
    void treasuryEntry()
    {
        Treasury c;
        QCOMPARE(c.text("Text3"), QStringLiteral("本公司甲"));
        QCOMPARE(c.text("Text25"), QStringLiteral("岑沃软件有限公司"));
        c.type("Text8", "1234.5");
        QCOMPARE(c.text("Text28"), QStringLiteral("壹仟贰佰叁拾肆元伍角整"));
        QCOMPARE(c.text("Text29"), QStringLiteral("1234.50"));
        QCOMPARE(c.text("Text38"), QStringLiteral("1234.5"));
        const std::pair<const char*, const char*> copies[] = {
            {"Text9", "Text60"}, {"Text10", "Text61"}, {"Text11", "Text40"}, {"Text19", "Text20"}};
        for (const auto& [from, to] : copies) {
            c.type(from, QStringLiteral("值%1").arg(from));
            QCOMPARE(c.text(to), QStringLiteral("值%1").arg(from));
        }
        c.type("Text60", "改");
        QCOMPARE(c.text("Text9"), QStringLiteral("值Text9"));

        c.pick("DataGrid2", 1);
        QCOMPARE(c.text("Text3"), QStringLiteral("本公司乙"));
        QCOMPARE(c.text("Text25"), QStringLiteral("岑沃软件有限公司"));
        c.form->activationReset();
        c.type("Text43", "北京");
        c.click("Command5");   // the name search lists its finds and fills nothing
        QCOMPARE(c.text("Text25"), QStringLiteral("岑沃软件有限公司"));
        QCOMPARE(c.focused(), QStringLiteral("Text43"));
        c.type("Text43", "bjcs");
        c.click("Command8");   // the initials search fills the first find
        QCOMPARE(c.text("Text25"), QStringLiteral("北京测试科技有限公司"));
        QCOMPARE(c.text("Text3"), QStringLiteral("本公司乙"));
        QCOMPARE(c.focused(), QStringLiteral("Text39"));

        const std::pair<const char*, const char*> chain[] = {
            {"Text43", "Command8"}, {"Text39", "Command1"}, {"Text9", "Text8"}, {"Text8", "Text19"},
            {"Text19", "Text10"},   {"Text10", "Text11"},   {"Text11", "Command3"}};
        for (const auto& [from, to] : chain) {
            c.form->focus(from);
            QTest::keyClick(c.box(from), Qt::Key_Return);
            QCOMPARE(c.focused(), QString::fromLatin1(to));
        }
        c.fill({.boxes = {{"Text39", "CZ-001"}, {"Text8", c.text("Text8")}, {"Text19", c.text("Text19")}}, .date = QDate(2024, 3, 5)});   // the amount and purpose as they stand
        QCOMPARE(c.focused(), QStringLiteral("Text9"));
        c.click("Command3");
        c.click("Command3");
        QCOMPARE(c.historyRows(), 2);
        const QStringList row = {"2026-12-16", "2024-03-05", "财政支付凭证", "CZ-001", "1234.5", "值Text19", "本公司乙",
                                 "1002", "中国银行城南支行", "北京测试科技有限公司", "6222002", "建设银行海淀支行", "", ""};
        QCOMPARE(c.record(), row);
    }

    // 21 keys: 0 without a file, the first save writes them all in file order; 取消 keeps
    // the typed text and the saved offsets; 修改 locks the settings tab's exit.
    void treasurySettings()
    {
        Treasury c;
        QCOMPARE(c.text("Text58"), QStringLiteral("0"));
        c.click("Command13");
        QVERIFY(!c.form->button("Command10")->isEnabled());
        c.type("Text83", "3");
        c.click("Command11");
        QVERIFY(!c.box("Text83")->isEnabled());
        QVERIFY(c.form->button("Command10")->isEnabled());
        QCOMPARE(c.text("Text83"), QStringLiteral("3"));
        c.fill({.boxes = {{"Text8", "5"}}, .date = QDate(2024, 3, 5)});
        c.click("Command3");
        QCOMPARE(c.lastJob().texts()[0].x, 4166.0);
        c.type("Text83", "5");
        c.type("Text58", "-2.5");
        c.click("Command12");
        const QList<QByteArray> lines = iniLines(c.env.file("czzfpz.ini"));
        QCOMPARE(lines.size(), 22);
        QCOMPARE(lines[0], QByteArray("[MyApp]"));
        // The keys in their order: test_every_form.
        QCOMPARE(lines[1], QByteArray("text76=285"));
        QCOMPARE(lines[21], QByteArray("text59=-142.5"));
        QCOMPARE(lines[2], QByteArray("text77=0"));
        c.click("Command3");
        QCOMPARE(c.lastJob().texts()[0].x, 4451.0);
        QCOMPARE(c.lastJob().texts()[14].x, 2625 + 285 - 142.5);
        VoucherForm again(treasuryPaymentVoucher());
        QCOMPARE(again.text("Text83"), QStringLiteral("5"));
    }
};

WEXO_TEST_MAIN(TestCollectionForms)
#include "test_collection_forms.moc"

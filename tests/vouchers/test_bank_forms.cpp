// The agricultural-bank settlement application nhjsywsqs: print positions with the layout keys
// and the whole-form offset, the check marks through their pair and group, the history row
// and the settings tab. Its print checks, the typed date's among them: test_every_form.
#include "platform/ini_file.h"
#include "platform/window_registry.h"
#include "reference/pick_list_windows.h"
#include "reference/reference_windows.h"
#include "support/form_fixture.h"
#include "voucher/definition_check.h"
#include "vouchers/bank/bank_forms.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QFile>

using namespace wexo;

namespace {

struct Application : test::FormFixture {
    explicit Application(const QByteArray& ini = QByteArray()) : Application(agriculturalBankApplication(), ini) {}
    Application(FormDefinition definition, const QByteArray& ini = QByteArray())
        : FormFixture(std::move(definition), ini,
                      {{"北京测试科技有限公司", "6222002", "建设银行海淀支行", "", "", "BJCSKJYXGS"},
                       {"华兴科技有限公司", "6222003", "工商银行城西支行", "", "", "HXKJYXGS"}},
                      {{"岑沃软件有限公司", "1001", "农业银行城东支行", "", ""}, {"本公司乙", "1002", "交行", "", ""}})
    {
    }
    // A complete application: number, a typed and confirmed date, amount, purpose, password.
    test::Fill complete(const QString& year = "2024", const QString& month = "05", const QString& day = "3") const
    {
        return {.boxes = {{"Text39", form->definition().name == u"jhdhpz" ? "DH-7" : "SQ-001"},
                          {"Text8", "1234.56"},
                          {"Text19", "货款"},
                          {box("Text42") ? "Text42" : "Text40", "8866"}},   // the payment password
                .typedDate = {year, month, day}};
    }
    QCheckBox* check(const char* name) const { return form->findChild<QCheckBox*>(name); }
    QString ticked() const
    {
        QString out;
        for (const char* c : {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7"})
            out += check(c)->isChecked() ? u'x' : u'-';
        return out;
    }
    // The mark boxes of 电汇, 信汇, 汇票, 本票, 其它, 普通, 加急.
    QString marks() const
    {
        QString out;
        for (const char* b : {"Text4", "Text5", "Text6", "Text21", "Text24", "Text26", "Text27"})
            out += QStringLiteral("[%1]").arg(text(b));
        return out;
    }
    QString dyb(const char* column) { return env.scalar(QStringLiteral("SELECT %1 FROM dyb").arg(column)).toString(); }
};

// The construction-bank wire transfer with the same customers and own accounts.
struct Wire : Application {
    Wire() : Application(constructionBankWireTransfer()) {}
};

struct Placed {
    QString text;
    double x, y;
};

} // namespace

class TestBankForms : public QObject {
    Q_OBJECT
private slots:
    void registeredFormsAreSound()
    {
        QCOMPARE(CheckDefinition(agriculturalBankApplication()), QStringList());
        QCOMPARE(CheckDefinition(constructionBankWireTransfer()), QStringList());
    }

    // Every printed field in order at zero offsets, with the whole-form offset (X keeps its
    // fraction, Y rounds half to even) and with the applicant column and names row keys.
    void positions_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("applicantDx");
        QTest::addColumn<double>("namesDy");
        QTest::addColumn<double>("payeeSize");   // the size the payee's name prints at
        QTest::newRow("zero") << QByteArray() << 0.0 << 0.0 << 0.0 << 0.0 << 9.0;
        QTest::newRow("whole form 28.5/28.5") << QByteArray("[MyApp]\ntext1=28.5\ntext31=28.5\n") << 28.5 << 28.0 << 0.0 << 0.0
                                              << 9.0;
        QTest::newRow("whole form Y 29.5") << QByteArray("[MyApp]\ntext31=29.5\n") << 0.0 << 30.0 << 0.0 << 0.0 << 9.0;
        // 5 mm up the names row meets the row of the marks: the payee's name of 10 characters
        // at 7320 has 1350 twips up to 普通's √ at 8670, another value, before which it keeps
        // blank paper of half its size: at 6.5 points it is 1300 wide and needs 65 more; at 6
        // points 1200 and 60 fit.
        QTest::newRow("applicant column, names row") << QByteArray("[MyApp]\ntext87=570\ntext88=-285\n") << 0.0 << 0.0
                                                     << 570.0 << -285.0 << 6.0;
    }
    void positions()
    {
        QFETCH(QByteArray, ini);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(double, applicantDx);
        QFETCH(double, namesDy);
        QFETCH(double, payeeSize);
        Application a(ini);
        a.fill(a.complete());
        a.click("Command3");
        QCOMPARE(a.env.printer->jobs.size(), std::size_t(1));
        const PrintJob& job = a.lastJob();
        QCOMPARE(job.paperWidth.value_or(0), 15000.0);
        QCOMPARE(job.paperHeight.value_or(0), 9000.0);
        QCOMPARE(job.orientation, 0);
        const double ax = applicantDx;
        const double ny = namesDy;
        const Placed expected[] = {
            {"2024", 2136, 640}, {"05", 2982, 640}, {"3", 3828, 640},
            {"√", 2136, 992}, {" ", 2778, 992}, {" ", 4586, 992}, {" ", 6336, 992}, {" ", 2116, 1283},
            {"√", 8670, 1050}, {" ", 9603, 1050},
            {"岑沃软件有限公司", 2595 + ax, 1458 + ny}, {"1001", 2595 + ax, 1808}, {"农业银行城东支行", 2595 + ax, 2158},
            {"壹仟贰佰叁拾肆元伍角陆分", 2815, 2625},
            {"北京测试科技有限公司", 7320, 1458 + ny}, {"6222002", 7320, 1808}, {"建设银行海淀支行", 7320, 2158},
            {"8866", 6933, 3206}, {"货款", 6933, 3678},
            {"", 7850, 2800}, {"", 8070, 2800}, {"", 8290, 2800}, {"", 8510, 2800}, {"￥", 8730, 2800}, {"1", 8950, 2800}, {"2", 9170, 2800}, {"3", 9390, 2800}, {"4", 9610, 2800},
            {"5", 9830, 2800}, {"6", 10050, 2800},
        };
        const std::vector<PrintOp> texts = job.texts();
        QCOMPARE(texts.size(), std::size(expected));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            QCOMPARE(texts[i].text, expected[i].text);
            QCOMPARE(texts[i].x, expected[i].x + dx);
            QCOMPARE(texts[i].y, expected[i].y + dy);
            QCOMPARE(texts[i].fontSize, texts[i].text == u"北京测试科技有限公司" ? payeeSize : 9.0);
        }
    }

    // The marks as a table of click sequences: the pair always has one ticked; the group keeps
    // a clicked ticked member ticked; the default's mark is empty once another is chosen; an
    // activation (a pick list or the printer choice closing) keeps the choice.
    void checkMarks_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("marks");
        QTest::newRow("opened: 普通 and 电汇") << "" << "x-x----" << "[√][ ][ ][ ][ ][√][ ]";
        QTest::newRow("普通 clicked: 加急") << "Check1" << "-xx----" << "[√][ ][ ][ ][ ][ ][√]";
        QTest::newRow("加急 clicked twice: 普通") << "Check2 Check2" << "x-x----" << "[√][ ][ ][ ][ ][√][ ]";
        QTest::newRow("汇票") << "Check5" << "x---x--" << "[][ ][ √][ ][ ][√][ ]";
        QTest::newRow("汇票 clicked again stays") << "Check5 Check5" << "x---x--" << "[][ ][ √][ ][ ][√][ ]";
        QTest::newRow("电汇 clicked again stays") << "Check3" << "x-x----" << "[√][ ][ ][ ][ ][√][ ]";
        QTest::newRow("信汇 then 电汇") << "Check4 Check3" << "x-x----" << "[√][ ][ ][ ][ ][√][ ]";
        QTest::newRow("本票") << "Check6" << "x----x-" << "[][ ][ ][√ ][ ][√][ ]";
        QTest::newRow("其它") << "Check7" << "x-----x" << "[][ ][ ][ ][√ ][√][ ]";
        QTest::newRow("加急 and 本票 survive an activation") << "Check2 Check6 activate" << "-x---x-"
                                                          << "[][ ][ ][√ ][ ][ ][√]";
    }
    void checkMarks()
    {
        QFETCH(QString, clicks);
        QFETCH(QString, ticked);
        QFETCH(QString, marks);
        Application a;
        for (const QString& c : clicks.split(u' ', Qt::SkipEmptyParts)) {
            if (c == u"activate")
                a.form->activationReset();
            else
                a.check(qPrintable(c))->click();
        }
        QCOMPARE(a.ticked(), ticked);
        QCOMPARE(a.marks(), marks);
        // The paper shows the marks, fields 4 to 10 after the date.
        a.fill(a.complete());
        a.click("Command3");
        QString printed;
        const std::vector<PrintOp> texts = a.lastJob().texts();
        for (std::size_t i = 3; i < 10; ++i)
            printed += QStringLiteral("[%1]").arg(texts[i].text);
        QCOMPARE(printed, marks);
        QCOMPARE(a.marks(), marks);   // printing changes no mark
    }

    // The typed date goes back to today at every activation; the confirmed date stays and is
    // what prints and what the history records, with the own account as payer and the customer
    // as payee; the payment password is stored nowhere.
    void historyRow()
    {
        Application a;
        QCOMPARE(a.text("Text32") + "/" + a.text("Text36") + "/" + a.text("Text37"), QStringLiteral("2026/12/16"));
        QCOMPARE(a.text("Text33"), QString());
        a.pick("DataGrid1", 1);
        a.fill(a.complete("2024", "05", "3"));
        QCOMPARE(a.focused(), QStringLiteral("Text8"));
        a.type("Text32", "2025");
        a.form->activationReset();
        QCOMPARE(a.text("Text32"), QStringLiteral("2026"));
        QCOMPARE(a.text("Text33") + a.text("Text34") + a.text("Text35"), QStringLiteral("2024053"));
        a.click("Command3");
        a.click("Command3");
        QCOMPARE(a.historyRows(), 2);
        QCOMPARE(a.env.scalar("SELECT fkrq || '|' || pzlx || '|' || pzhm || '|' || fkje || '|' || fkyt || '|' || fkrmc "
                              "|| '|' || fkrzhh || '|' || fkrkhh || '|' || skrmc || '|' || skrzhh || '|' || skrkhh "
                              "FROM dyb ORDER BY id DESC")
                     .toString(),
                 QStringLiteral("2024-05-03|农行申请书|SQ-001|1234.56|货款|岑沃软件有限公司|1001|农业银行城东支行|"
                                "华兴科技有限公司|6222003|工商银行城西支行"));
        QCOMPARE(a.env.scalar("SELECT COUNT(*) FROM dyb WHERE (dyrq || fkrq || pzlx || pzhm || fkje || fkyt || fkrmc || "
                              "fkrzhh || fkrkhh || skrmc || skrzhh || skrkhh) LIKE '%8866%'")
                     .toInt(),
                 0);
        QCOMPARE(a.lastJob().texts()[17].text, QStringLiteral("8866"));
    }

    // The settings tab: millimetres shown from the file, saved times 57 under the right keys,
    // 整体 under text1 and text31, and no key text77 or text78.
    void settings()
    {
        Application a("[MyApp]\ntext71=570\ntext72=-285\n");
        QCOMPARE(a.text("Text44"), QStringLiteral("10"));
        QCOMPARE(a.text("Text45"), QStringLiteral("-5"));
        QVERIFY(!a.box("Text53")->isEnabled());
        a.click("Command9");
        QVERIFY(a.box("Text53")->isEnabled());
        a.type("Text53", "2");
        a.type("Text78", "1.5");
        a.click("Command10");
        QVERIFY(!a.box("Text53")->isEnabled());
        const QString file = a.env.file("nhjsywsqs.ini");
        QCOMPARE(readIniValue(file, "MyApp", "text82"), QStringLiteral("114"));
        QCOMPARE(readIniValue(file, "MyApp", "text31"), QStringLiteral("85.5"));
        QCOMPARE(readIniValue(file, "MyApp", "text71"), QStringLiteral("570"));
        QCOMPARE(readIniValue(file, "MyApp", "text99"), QStringLiteral("0"));
        QCOMPARE(readIniValue(file, "MyApp", "text77"), QString());
        a.fill(a.complete());
        a.click("Command3");
        QVERIFY2(a.env.messages.shown.empty(), qPrintable(a.env.messages.texts().join('\n')));
        QCOMPARE(a.lastJob().texts()[7].x, 2116.0 + 114);   // the 其它 mark
        QCOMPARE(a.lastJob().texts()[7].y, 1283.0 + 86);     // 85.5 rounds to 86 (even)
    }

    // jhdhpz: every field at its base position plus the print-adjustment record (X with its
    // fraction, Y rounded half to even); a missing record prints at the base positions.
    void wirePositions_data()
    {
        QTest::addColumn<QString>("up");
        QTest::addColumn<QString>("left");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::newRow("zero") << "0" << "0" << 0.0 << 0.0;
        QTest::newRow("570 right, 285 up") << "570" << "-285" << 570.0 << -285.0;
        QTest::newRow("28.5 / 28.5") << "28.5" << "28.5" << 28.5 << 28.0;
        QTest::newRow("Y 29.5") << "" << "29.5" << 0.0 << 30.0;
        QTest::newRow("no record") << "none" << "none" << 0.0 << 0.0;
    }
    void wirePositions()
    {
        QFETCH(QString, up);
        QFETCH(QString, left);
        QFETCH(double, dx);
        QFETCH(double, dy);
        Wire w;
        if (up == u"none")
            w.env.exec("DELETE FROM dytj");
        else
            w.env.exec("UPDATE dytj SET djpzup = ?, djpzleft = ?", {up, left});
        w.check("Check2")->click();
        w.fill(w.complete());
        w.click("Command3");
        QCOMPARE(w.env.printer->jobs.size(), std::size_t(1));
        const PrintJob& job = w.lastJob();
        QCOMPARE(job.paperWidth.value_or(0), 15000.0);
        QCOMPARE(job.paperHeight.value_or(0), 9000.0);
        QCOMPARE(job.orientation, 0);
        const Placed expected[] = {
            {" ", 730, 933}, {"√", 2416, 933}, {"2024", 4473, 875}, {"05", 5405, 875}, {"3", 6047, 875},
            {"岑沃软件有限公司", 1924, 1283}, {"1001", 1924, 1749}, {"农业银行城东支行", 1924, 2215},
            {"壹仟贰佰叁拾肆元伍角陆分", 1924, 2624},
            {"北京测试科技有限公司", 6880, 1283}, {"6222002", 6880, 1749}, {"建设银行海淀支行", 6880, 2215},
            {"", 7346, 2915}, {"", 7637, 2915}, {"", 7929, 2915}, {"", 8220, 2915}, {"￥", 8512, 2915},
            {"1", 8803, 2915}, {"2", 9095, 2915}, {"3", 9386, 2915}, {"4", 9678, 2915}, {"5", 9969, 2915},
            {"6", 10261, 2915}, {"8866", 6646, 3381}, {"货款", 6705, 4081},
        };
        const std::vector<PrintOp> texts = job.texts();
        QCOMPARE(texts.size(), std::size(expected));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            QCOMPARE(texts[i].text, expected[i].text);
            QCOMPARE(texts[i].x, expected[i].x + dx);
            QCOMPARE(texts[i].y, expected[i].y + dy);
            QCOMPARE(texts[i].fontSize, 9.0);
        }
    }

    // jhdhpz: the checks in order with their messages and focus, an invalid confirmed date
    // refused with nothing recorded; the history row from the confirmed date that printed,
    // with the payment password stored nowhere; the pair kept across an activation; both
    // customer buttons open the customer pick list.
    void wireChecksAndHistory_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no number") << "nonumber" << "请输入凭证号" << "Text39";
        QTest::newRow("date not confirmed") << "nodate" << "请确认日期" << "Command1";
        QTest::newRow("31 April") << "apr31" << "委托日期不是有效的日期，请重新输入年月日并按“确定日期”确认" << "Command1";
        QTest::newRow("no amount") << "noamount" << "请输入金额" << "Text8";
        QTest::newRow("no purpose") << "nopurpose" << "请输入用途" << "Text19";
        QTest::newRow("printed") << "" << "" << "";
    }
    void wireChecksAndHistory()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Wire w;
        QVERIFY(!w.form->tabs());
        if (change == u"nodate") {
            w.type("Text39", "DH-7");
            w.type("Text8", "5");
            w.type("Text19", "货款");
        } else {
            w.fill(w.complete("2024", change == u"apr31" ? "4" : "05", change == u"apr31" ? "31" : "3"));
        }
        if (change == u"nonumber")
            w.type("Text39", "");
        if (change == u"noamount")
            w.type("Text8", "");
        if (change == u"nopurpose")
            w.type("Text19", "");
        w.check("Check1")->click();   // 加急
        w.form->activationReset();    // the typed date back to today, the choice kept
        QCOMPARE(w.text("Text32"), QStringLiteral("2026"));
        QCOMPARE(w.marks().right(6), QStringLiteral("[ ][√]"));
        w.click("Command3");
        if (!message.isEmpty()) {
            QCOMPARE(w.env.messages.last().text, message);
            QCOMPARE(w.env.messages.last().title, QStringLiteral("打印"));
            QCOMPARE(w.focused(), focus);
            QCOMPARE(w.historyRows(), 0);
            QVERIFY(w.env.printer->jobs.empty());
            return;
        }
        QCOMPARE(w.env.scalar("SELECT fkrq || '|' || pzlx || '|' || pzhm || '|' || fkje || '|' || fkyt || '|' || fkrmc "
                              "|| '|' || fkrzhh || '|' || fkrkhh || '|' || skrmc || '|' || skrzhh || '|' || skrkhh "
                              "FROM dyb")
                     .toString(),
                 QStringLiteral("2024-05-03|建行电汇|DH-7|1234.56|货款|岑沃软件有限公司|1001|农业银行城东支行|"
                                "北京测试科技有限公司|6222002|建设银行海淀支行"));
        QCOMPARE(w.env.scalar("SELECT COUNT(*) FROM dyb WHERE (dyrq || fkrq || pzlx || pzhm || fkje || fkyt || fkrmc || "
                              "fkrzhh || fkrkhh || skrmc || skrzhh || skrkhh) LIKE '%8866%'")
                     .toInt(),
                 0);
    }

    // jhdhpz: "点此选择" and "选择(&S)" open the same customer pick list; the chosen name
    // becomes the payee.
    void wireCustomerButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("点此选择") << "Command2";
        QTest::newRow("选择(&S)") << "Command6";
    }
    void wireCustomerButtons()
    {
        QFETCH(QString, button);
        Wire w;
        registerReferenceWindows();
        w.click(button);
        auto* customers = qobject_cast<PickListWindow*>(WindowRegistry::instance().loaded("xzgsmc"));
        QVERIFY(customers);
        QCOMPARE(customers->callerTag(), QStringLiteral("建行电汇凭证"));
        customers->box()->setText("华兴");
        customers->confirmButton()->click();
        QCOMPARE(w.text("Text25"), QStringLiteral("华兴科技有限公司"));
        QCOMPARE(w.text("Text2"), QStringLiteral("6222003"));
    }

    // The keyboard road of both forms, the pick-list tags, and what the list reset fills:
    // the application refills the payee from the first customer, the wire transfer nothing.
    void entryRoad_data()
    {
        QTest::addColumn<bool>("wire");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("customerButton");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("payeeAfterReset");
        QTest::newRow("nhjsywsqs") << false << "Command8" << "Command2" << "农行结算业务申请书" << "北京测试科技有限公司";
        QTest::newRow("jhdhpz") << true << "Command9" << "Command6" << "建行电汇凭证" << "华兴科技有限公司";
    }
    void entryRoad()
    {
        QFETCH(bool, wire);
        QFETCH(QString, initials);
        QFETCH(QString, customerButton);
        QFETCH(QString, tag);
        QFETCH(QString, payeeAfterReset);
        Application a(wire ? constructionBankWireTransfer() : agriculturalBankApplication());
        const std::pair<QString, QString> road[] = {
            {"Text43", initials}, {"Text39", "Command1"}, {"Text8", "Text19"}, {"Text19", "Command3"}};
        for (const auto& [from, to] : road) {
            a.form->widget(from)->setFocus();
            QTest::keyClick(a.form->widget(from), Qt::Key_Return);
            QCOMPARE(a.focused(), to);
        }
        a.click("Command1");
        QCOMPARE(a.focused(), QStringLiteral("Text8"));

        a.pick("DataGrid1", 1);
        QCOMPARE(a.text("Text25"), QStringLiteral("华兴科技有限公司"));
        a.click("Command4");
        QCOMPARE(a.text("Text25"), payeeAfterReset);
        QCOMPARE(a.focused(), QStringLiteral("Text43"));

        registerReferenceWindows();
        a.click(customerButton);
        auto* customers = qobject_cast<PickListWindow*>(WindowRegistry::instance().loaded("xzgsmc"));
        QVERIFY(customers);
        QCOMPARE(customers->callerTag(), tag);
        customers->close();
    }

};

WEXO_TEST_MAIN(TestBankForms)
#include "test_bank_forms.moc"

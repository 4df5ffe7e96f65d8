// The cheque forms as the user works them: history record, print positions, search, activation
// reset, Enter chain, settings, and one cheque through the real PDF printer. The checks in
// order: test_every_form.
#include "platform/ini_file.h"
#include "platform/window_registry.h"
#include "reference/pick_list_windows.h"
#include "reference/reference_windows.h"
#include "shell/shell_windows.h"
#include "store/row_list.h"
#include "support/form_fixture.h"
#include "support/pdf_probe.h"
#include "support/test_env.h"
#include "voucher/voucher_form.h"
#include "vouchers/vouchers.h"
#include "vouchers/cheque/cheque_forms.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <sys/stat.h>

using namespace wexo;

namespace {

const QString LongPayee = QStringLiteral("杭州西湖文化创意产业发展公司");   // 14 characters

// A program folder with customers and own accounts, and an open cheque form.
struct Cheque : test::FormFixture {
    explicit Cheque(const QByteArray& ini = QByteArray(), bool second = false)
        : FormFixture(second ? secondChequeForm() : firstChequeForm(), ini,
                      {{"岑沃软件有限公司", "6222001", "工商银行城西支行", "", "", "CWRJYXGS"},
                       {"北京测试科技有限公司", "6222002", "建设银行海淀支行", "", "", "BJCSKJYXGS"},
                       {LongPayee, "6222003", "农业银行西湖支行", "", "", "HZXHWHCYCYFZGS"},
                       {"十个字的公司名称正好", "6222004", "中国银行", "", "", "SGZDGSMCZH"},
                       {"十一个字的公司名称正好", "6222005", "中国银行", "", "", "SYGZDGSMCZH"}},
                      {{"本公司甲", "1001", "农业银行城东支行", "", ""}, {"本公司乙", "1002", "中国银行城南支行", "", ""}})
    {
    }

    void pickOwnRow(int row) const { pick("DataGrid2", row); }
    void pickCustomerRow(int row) const { pick("DataGrid1", row); }
    void saveSettings() const { click("Command8"); }

};

struct Spot {
    QString box;
    double x;
    double y;
};

} // namespace

Q_DECLARE_METATYPE(QList<Spot>)

class TestChequeForm : public QObject {
    Q_OBJECT
private slots:
    // What a print records: the confirmed date, the amount as typed, the payer from hidden
    // copies with text99 off, the whole payee name; the password nowhere.
    void historyRecord()
    {
        Cheque c;
        c.type("Text43", "HZXH");
        c.click("Command6");
        c.pickOwnRow(1);
        c.setDate(QDate(2009, 3, 7));
        c.fill({.boxes = {{"Text21", "10203040"}, {"Text8", "1200.5"}, {"Text19", "货款"}}});
        c.option("Option4");   // the stub's "否" empties the stub date, not the confirmed date
        QCOMPARE(c.text("Text38"), QString());
        c.type("Text37", "731946");
        c.click("Command9");
        QCOMPARE(c.env.messages.shown.size(), 0);
        QCOMPARE(c.text("Text3"), QString());   // print-payer option off: nothing printed there
        QCOMPARE(c.record(), (QStringList{"2026-12-16", "2009-03-07", "支票", "10203040", "1200.5", "货款", "本公司乙",
                                          "1002", "中国银行城南支行", LongPayee, "6222003", "农业银行西湖支行", "", ""}));
        QCOMPARE(c.historyRows(), 1);
        QCOMPARE(c.env.printer->jobs.size(), std::size_t(1));

        // The print without date records the day of printing.
        c.click("Command11");
        QCOMPARE(c.env.scalar("SELECT fkrq FROM dyb ORDER BY id DESC").toString(), QStringLiteral("2026-12-16"));
        c.saveSettings();
        QFile ini(c.env.file("wexo.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains("731946"));
    }

    // The positions of the print model with the cheque's layout table.
    void printPositions_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<bool>("withoutDate");
        QTest::addColumn<QList<Spot>>("spots");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("all keys 0, stub off")
            << "" << false << QList<Spot>{{"Text33", 5596, 916}, {"Text9", 12026, 1816}, {"Text18", 10046, 1816}}
            << QStringList{"Text38", "Text5", "Text106", "Text29", "Text27"};
        QTest::newRow("stub on") << "text100=1" << false
                                 << QList<Spot>{{"Text38", 1556, 2666}, {"Text106", 1396, 3116}, {"Text27", 1396, 3566}}
                                 << QStringList{};
        QTest::newRow("Y 28.5 rounds to 28") << "text31=28.5" << false << QList<Spot>{{"Text33", 5596, 944}}
                                             << QStringList{};
        QTest::newRow("Y 29.5 rounds to 30") << "text31=29.5" << false << QList<Spot>{{"Text28", 4896, 1646}}
                                             << QStringList{};
        QTest::newRow("X keeps its fraction") << "text1=28.5" << false << QList<Spot>{{"Text33", 5624.5, 916}}
                                              << QStringList{};
        QTest::newRow("field Y keeps its fraction") << "text31=28.5,text84=28.5" << false
                                                    << QList<Spot>{{"Text28", 4896, 1672.5}} << QStringList{};
        QTest::newRow("digit row keys") << "text85=114,text86=-57" << false
                                        << QList<Spot>{{"Text9", 12140, 1759}, {"Text18", 10160, 1759}}
                                        << QStringList{};
        QTest::newRow("date row key") << "text74=57,text75=10" << false
                                      << QList<Spot>{{"Text33", 5596, 973}, {"Text34", 6786, 973}, {"Text35", 7596, 973}}
                                      << QStringList{};
        QTest::newRow("without date") << "text100=1" << true << QList<Spot>{{"Text5", 1396, 2966}}
                                      << QStringList{"Text33", "Text34", "Text35", "Text38", "Text39", "Text40"};
    }
    void printPositions()
    {
        QFETCH(QString, values);
        QFETCH(bool, withoutDate);
        QFETCH(QList<Spot>, spots);
        QFETCH(QStringList, absent);
        QByteArray ini = "[MyApp]\r\n";
        for (const QString& pair : values.split(',', Qt::SkipEmptyParts))
            ini += pair.toUtf8() + "\r\n";
        Cheque c(ini);
        c.fill({.boxes = {{"Text8", "5"}}});
        // Every printed box shows its own tag, so the page tells which field went where; the
        // capitals keep the amount's, which a print needs.
        const QString capitals = c.form->definition().amount.capitalsBox;
        QStringList boxes;
        for (const PrintFieldDef& f : c.form->definition().print.fields)
            boxes << f.box;
        const test::BoxTags tags(boxes);
        for (const PrintFieldDef& f : c.form->definition().print.fields)
            if (!f.box.isEmpty() && f.box != capitals)
                c.form->setText(f.box, tags.of(f.box));
        c.click(withoutDate ? "Command11" : "Command9");
        QCOMPARE(c.env.messages.texts(), QStringList());
        QCOMPARE(c.env.printer->jobs.size(), std::size_t(1));
        const PrintJob& job = c.lastJob();
        QCOMPARE(job.paperHeight.value_or(0), 5000.0);
        QCOMPARE(job.paperWidth.value_or(0), 17100.0);
        QCOMPARE(job.orientation, 1);
        const std::vector<PrintOp> texts = job.texts();
        for (const Spot& s : spots) {
            const QString shown = s.box == capitals ? c.text(capitals) : s.box;
            auto it = std::find_if(texts.begin(), texts.end(), [&](const PrintOp& op) { return tags.boxOf(op.text) == shown; });
            QVERIFY2(it != texts.end(), qPrintable(s.box));
            QCOMPARE(it->x, s.x);
            QCOMPARE(it->y, s.y);
        }
        for (const QString& box : absent)
            QVERIFY2(std::none_of(texts.begin(), texts.end(), [&](const PrintOp& op) { return tags.boxOf(op.text) == box; }),
                     qPrintable(box));
    }

    // A position beyond the printer's 16-bit range refuses the print before anything is
    // recorded; a printer failing afterwards keeps the record and says so.
    void printFailures()
    {
        Cheque c("[MyApp]\r\ntext31=40000\r\n");
        c.fill({.boxes = {{"Text21", "10203040"}, {"Text8", "5"}}});
        c.click("Command9");
        QCOMPARE(c.historyRows(), 0);
        QCOMPARE(c.env.messages.last().icon, MsgIcon::Exclamation);
        QVERIFY(c.env.printer->jobs.empty());

        // 300 mm typed into the whole-form offset pushes every field off the cheque: refused
        // before the record, naming a field as the settings tab shows it.
        Cheque far("[MyApp]\r\ntext1=17100\r\n");
        far.fill({.boxes = {{"Text21", "10203040"}, {"Text8", "5"}}});
        far.click("Command9");
        QCOMPARE(far.historyRows(), 0);
        QVERIFY(far.env.printer->jobs.empty());
        QCOMPARE(far.env.messages.last().text,
                 QStringLiteral("“日期年”的打印位置落在纸张之外，请检查偏移设置。\n凭证没有打印，也没有记录。"));

        Cheque d;
        d.fill({.boxes = {{"Text21", "10203040"}, {"Text8", "5"}}});
        d.env.printer->failNext = true;
        d.click("Command9");
        QCOMPARE(d.historyRows(), 1);
        QVERIFY(d.env.messages.last().text.contains("10203040"));
        QVERIFY(d.env.messages.last().text.contains("支票"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("initials");
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString notFound = QStringLiteral("没有查询到客户，是否重新查询？");
        QTest::newRow("spaces only") << "   " << false << 5 << "" << "Text21";
        QTest::newRow("middle of a name") << "有限" << false << 2 << "" << "Text21";
        QTest::newRow("lower-case initials") << "cwrj" << true << 1 << "" << "Text21";
        QTest::newRow("quote mark") << "'" << false << 5 << notFound << "Command7";
        QTest::newRow("percent") << "%" << false << 5 << notFound << "Command7";
        QTest::newRow("underscore") << "_" << true << 5 << notFound << "Command7";
        QTest::newRow("empty name") << "" << false << 5 << "请输入公司名称" << "Text43";
        QTest::newRow("empty initials") << "" << true << 5 << "请输入公司名称的字母简称，如岑沃软件输入cwrj" << "Text43";
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(bool, initials);
        QFETCH(int, listed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Cheque c;
        c.env.messages.answer(MsgResult::No);
        c.type("Text43", typed);
        c.click(initials ? "Command6" : "Command5");
        QCOMPARE(c.env.messages.shown.isEmpty() ? QString() : c.env.messages.last().text, message);
        QCOMPARE(c.form->customers()->count(), listed);
        QCOMPARE(c.focused(), focus);
        if (message.isEmpty() || message.startsWith("没有"))
            QCOMPARE(c.text("Text25"), c.form->customers()->text(0, "gsmc"));
    }

    // The reset runs when the form is shown and after a window it opened closes; not on Qt's
    // window activation (a message box closing, a return from another program).
    void activationMoments()
    {
        Cheque c;
        QCOMPARE(c.text("Text23"), QStringLiteral("本公司甲"));
        QCOMPARE(c.focused(), QStringLiteral("Text43"));
        c.pickOwnRow(1);
        c.setDate(QDate(2023, 3, 10));
        c.click("Command1");
        QCOMPARE(c.text("Text23"), QStringLiteral("本公司乙"));
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(c.form.get(), &activate);
        c.click("Command9");   // a check's message box
        QCOMPARE(c.text("Text23"), QStringLiteral("本公司乙"));
        c.form->findChild<QLineEdit*>("Text42")->setEnabled(true);

        c.click("Command3");   // the purpose pick list closes
        // The list is queried again, and the own account the user chose stays chosen.
        QCOMPARE(c.text("Text23"), QStringLiteral("本公司乙"));
        QCOMPARE(c.form->ownAccounts()->currentRow(), 1);
        QCOMPARE(c.form->findChild<QDateEdit*>("DTPicker1")->date(), QDate(2026, 12, 16));
        QCOMPARE(c.text("Text33"), QStringLiteral("贰零贰叁"));   // the confirmed date stays
        QVERIFY(!c.box("Text42")->isEnabled());
        QCOMPARE(c.focused(), QStringLiteral("Text43"));

        // The printer choice that the form opens resets it too when it closes.
        registerShellWindows();
        c.pickOwnRow(0);
        c.setDate(QDate(2023, 3, 10));
        c.click("Command12");
        QWidget* choice = WindowRegistry::instance().loaded("xzdyj");
        QVERIFY(choice);
        QCOMPARE(c.form->findChild<QDateEdit*>("DTPicker1")->date(), QDate(2026, 12, 16));
        QCOMPARE(c.text("Text23"), QStringLiteral("本公司甲"));
        choice->close();
    }

    // The whole cheque by keyboard along the Enter chain.
    void enterChain()
    {
        Cheque c;
        QTest::keyClicks(c.box("Text43"), "cwrj");
        QTest::keyClick(c.box("Text43"), Qt::Key_Return);
        QCOMPARE(c.focused(), QStringLiteral("Command6"));
        QTest::keyClick(c.form->button("Command6"), Qt::Key_Return);
        QCOMPARE(c.focused(), QStringLiteral("Text21"));
        QTest::keyClicks(c.box("Text21"), "00012345");
        QTest::keyClick(c.box("Text21"), Qt::Key_Enter);
        QCOMPARE(c.focused(), QStringLiteral("Command1"));
        QTest::keyClick(c.form->button("Command1"), Qt::Key_Return);
        QCOMPARE(c.focused(), QStringLiteral("Text8"));
        QTest::keyClicks(c.box("Text8"), "3000.5");
        QCOMPARE(c.text("Text28"), QStringLiteral("叁仟元零伍角整"));
        QTest::keyClick(c.box("Text8"), Qt::Key_Return);
        QCOMPARE(c.focused(), QStringLiteral("Text19"));
        c.box("Text19")->insert("货款");   // typed through the input method
        QTest::keyClick(c.box("Text19"), Qt::Key_Return);
        QCOMPARE(c.focused(), QStringLiteral("Command9"));
        QTest::keyClick(c.form->button("Command9"), Qt::Key_Return);
        QCOMPARE(c.env.messages.shown.size(), 0);
        QCOMPARE(c.env.printer->jobs.size(), std::size_t(1));
        QCOMPARE(c.env.scalar("SELECT skrmc FROM dyb").toString(), QStringLiteral("岑沃软件有限公司"));
        QTest::keyClick(c.form.get(), Qt::Key_Escape);   // Esc does not close a voucher form
        QVERIFY(c.form->isVisible());
    }

    // Stub payee split and the stub option: the stored value governs fills until saved.
    void stubPayee()
    {
        Cheque c("[MyApp]\r\ntext100=1\r\ntext99=1\r\n");
        c.pickCustomerRow(3);
        QCOMPARE(c.text("Text5"), QStringLiteral("十个字的公司名称正好"));
        QVERIFY(c.box("Text106")->isHidden());
        c.pickCustomerRow(4);
        QCOMPARE(c.text("Text5"), QStringLiteral("十一个字的公司名称正"));
        QCOMPARE(c.text("Text106"), QStringLiteral("好"));
        QVERIFY(!c.box("Text106")->isHidden());
        QCOMPARE(c.text("Text3"), QStringLiteral("农业银行城东支行"));
        c.type("Text8", "12.3");
        QCOMPARE(c.text("Text29"), QStringLiteral("¥12.30"));

        c.option("Option4");   // "否", not saved
        QCOMPARE(c.text("Text5"), QString());
        QVERIFY(c.box("Text106")->isHidden());
        c.pickCustomerRow(0);
        QCOMPARE(c.text("Text5"), QStringLiteral("岑沃软件有限公司"));
        c.option("Option4");
        c.option("Option2");
        QCOMPARE(c.text("Text3"), QStringLiteral(" "));
        c.saveSettings();
        c.pickCustomerRow(1);
        QCOMPARE(c.text("Text5"), QString());
        QCOMPARE(c.text("Text3"), QString());
        QCOMPARE(readIniValue(c.env.file("wexo.ini"), "MyApp", "text100"), QStringLiteral("0"));
    }

    // Settings: millimetres shown, edited, saved; orientation label and its print copy; the
    // second cheque form keeps its own file.
    void settings()
    {
        Cheque c("[MyApp]\r\ntext73=570\r\ntext74=-285\r\ntext1=28.5\r\ntext32=2\r\n");
        QCOMPARE(c.text("Text42"), QStringLiteral("10"));
        QCOMPARE(c.text("Text46"), QStringLiteral("-5"));
        QCOMPARE(c.text("Text71"), QStringLiteral("0.5"));
        auto* label = c.form->findChild<QLabel*>("Label40");
        QCOMPARE(label->text(), QStringLiteral("打印方向为纵向"));
        QVERIFY(!c.box("Text42")->isEnabled());
        c.click("Command10");
        QVERIFY(c.box("Text42")->isEnabled());
        c.type("Text42", "1.5");
        c.option("Option5");
        QCOMPARE(label->text(), QStringLiteral("打印方向为横向"));
        c.fill({.boxes = {{"Text8", "5"}}});
        // The print still takes orientation 2 (not saved yet), which turns the 17100 × 5000
        // paper on its side: the fields would fall off the page, so nothing prints.
        c.click("Command9");
        QVERIFY(c.env.printer->jobs.empty());
        QCOMPARE(c.historyRows(), 0);
        QVERIFY(c.env.messages.last().text.contains(QStringLiteral("的打印位置落在纸张之外")));
        c.saveSettings();
        QCOMPARE(c.text("Text42"), QStringLiteral("1.5"));
        QVERIFY(!c.box("Text42")->isEnabled());
        QCOMPARE(readIniValue(c.env.file("wexo.ini"), "MyApp", "text73"), QStringLiteral("85.5"));
        c.click("Command9");
        QCOMPARE(c.env.printer->jobs.back().orientation, 1);

        const QByteArray before = QFile(c.env.file("wexo.ini")).exists() ? QByteArray("x") : QByteArray();
        VoucherForm second(secondChequeForm());
        QCOMPARE(second.text("Text42"), QStringLiteral("0"));   // never the first form's layout
        second.button("Command10")->click();
        second.box("Text42")->setText("2");
        second.button("Command8")->click();
        QCOMPARE(readIniValue(c.env.file("wexo2.ini"), "MyApp", "text73"), QStringLiteral("114"));
        QCOMPARE(readIniValue(c.env.file("wexo.ini"), "MyApp", "text73"), QStringLiteral("85.5"));
        QVERIFY(!before.isEmpty());
    }

    // The second form differs only where it should.
    void secondForm()
    {
        Cheque c(QByteArray(), true);
        QCOMPARE(c.form->windowTitle(), QStringLiteral("支票打印(二)"));
        QCOMPARE(c.form->tabs()->tabText(1), QStringLiteral("支票打印(二)设置"));
        // Minimise and maximise buttons, and a window that can be maximised; the first form
        // has neither and keeps its size.
        QVERIFY(c.form->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
        QVERIFY(c.form->maximumWidth() > c.form->width() && c.form->maximumHeight() > c.form->height());
        QCOMPARE(c.form->size(), c.form->tabs()->size());
        {
            VoucherForm first(firstChequeForm());
            QVERIFY(!first.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
            QVERIFY(!first.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            QCOMPARE(first.maximumSize(), first.minimumSize());
        }
        QVERIFY(c.box("Text28")->isReadOnly());
        QCOMPARE(c.form->button("Command11")->text(), QStringLiteral("选择打印机"));
        QVERIFY(!c.form->button("Command12"));
        QCOMPARE(c.form->definition().printButtons.size(), std::size_t(1));
        QCOMPARE(c.form->definition().pickLists.purposeTag, QStringLiteral("支票打印2"));
        c.fill({.boxes = {{"Text8", "5"}}});
        c.click("Command9");
        QCOMPARE(c.env.scalar("SELECT pzlx FROM dyb").toString(), QStringLiteral("支票"));

        // No layout file: the first save writes all 33 keys, in the save order.
        c.saveSettings();
        QFile ini(c.env.file("wexo2.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = ini.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), 34);
        QCOMPARE(lines[0].trimmed(), QByteArray("[MyApp]"));
        QCOMPARE(lines[1].trimmed(), QByteArray("text1=0"));
        QCOMPARE(lines[33].trimmed(), QByteArray("text105=0"));
        QVERIFY(!QFile::exists(c.env.file("wexo.ini")));
    }

    // A pick list's value runs the handlers even when the box already holds it.
    void deliveredValueAppliesAgain()
    {
        Cheque c;
        c.form->deliver("Text7", "北京");
        QCOMPARE(c.form->customers()->count(), 1);
        c.click("Command4");
        QCOMPARE(c.form->customers()->count(), 5);
        c.form->deliver("Text7", "北京");
        QCOMPARE(c.form->customers()->count(), 1);
        QCOMPARE(c.text("Text25"), QStringLiteral("北京测试科技有限公司"));
        c.form->deliver("Text7", "没有这家");
        QCOMPARE(c.text("Text25"), QString());   // no current row: that side is emptied
    }

    // The real pick lists write back into the form that opened them.
    void pickLists_data()
    {
        QTest::addColumn<bool>("second");
        QTest::addColumn<QString>("purposeTag");
        QTest::newRow("zpdy") << false << "支票打印";
        QTest::newRow("zpdy2") << true << "支票打印2";
    }
    void pickLists()
    {
        QFETCH(bool, second);
        QFETCH(QString, purposeTag);
        Cheque c(QByteArray(), second);
        registerReferenceWindows();
        c.env.exec("INSERT INTO ytb (yt) VALUES ('差旅费')");
        c.click("Command2");
        auto* customers = qobject_cast<PickListWindow*>(WindowRegistry::instance().loaded("xzgsmc"));
        QVERIFY(customers);
        QCOMPARE(customers->callerTag(), QStringLiteral("支票"));
        customers->box()->setText("北京");
        customers->confirmButton()->click();
        QCOMPARE(c.form->customers()->count(), 1);
        QCOMPARE(c.text("Text25"), QStringLiteral("北京测试科技有限公司"));

        c.click("Command3");
        auto* purposes = qobject_cast<PickListWindow*>(WindowRegistry::instance().loaded("xzyt"));
        QVERIFY(purposes);
        QCOMPARE(purposes->callerTag(), purposeTag);
        purposes->box()->setText("差旅费");
        purposes->confirmButton()->click();
        QCOMPARE(c.text("Text19"), QStringLiteral("差旅费"));
        QCOMPARE(c.text("Text20"), QStringLiteral("差旅费"));
    }

    void registered()
    {
        test::TestEnv env;
        registerVoucherForms();
        for (const char* name : {"zpdy", "zpdy2"}) {
            QWidget* w = WindowRegistry::instance().load(name);
            QVERIFY(qobject_cast<VoucherForm*>(w));
            QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
        }
    }

    // One cheque through the real PDF printer, read back from the page.
    // A cheque that prints its payment password makes a PDF its owner alone can read; one
    // without a password follows the usual permissions (here umask 022).
    void passwordPdfIsOwnersOnly_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("mode");
        QTest::newRow("with a password") << "123456" << 0600;
        QTest::newRow("without") << "" << 0644;
    }
    void passwordPdfIsOwnersOnly()
    {
        QFETCH(QString, password);
        QFETCH(int, mode);
        const mode_t before = ::umask(022);
        Cheque c;
        Printers::instance().setCurrent(c.env.pdf->deviceName());
        c.fill({.boxes = {{"Text8", "5"}}});
        c.type("Text37", password);
        const bool printed = c.form->print(c.form->definition().printButtons.front());
        ::umask(before);
        QVERIFY(printed);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(c.form->lastPrintedFile()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), mode);
    }

    // A cheque number of any length prints on the PDF printer: each print one record and one
    // file of its own, with a valid name. A printer failing after the record says so, quoting
    // the number shortened.
    void longNumberPrintsToPdf_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("300 characters") << 300;
        QTest::newRow("10000 characters") << 10000;
    }
    void longNumberPrintsToPdf()
    {
        QFETCH(int, length);
        Cheque c;
        Printers::instance().setCurrent(c.env.pdf->deviceName());
        c.fill({.boxes = {{"Text21", ""}, {"Text8", "5"}}});
        const QString number = QString(length, u'7');
        c.type("Text21", number);
        QStringList files;
        for (int i = 0; i < 2; ++i) {
            c.click("Command9");
            QCOMPARE(c.env.messages.texts(), QStringList());
            files << c.form->lastPrintedFile();
            QVERIFY(QFile::exists(files.back()));
            const QByteArray name = QFile::encodeName(QFileInfo(files.back()).fileName());
            QVERIFY2(name.size() <= 255, qPrintable(QString::number(name.size())));
            QVERIFY(name.startsWith("支票_777"));
        }
        QVERIFY(files[0] != files[1]);
        QCOMPARE(c.env.column("SELECT pzhm FROM dyb"), QStringList({number, number}));

        Printers::instance().setCurrent(c.env.printer->deviceName());
        c.env.printer->failNext = true;
        c.click("Command9");
        QCOMPARE(c.historyRows(), 3);
        const QString message = c.env.messages.last().text;
        QVERIFY2(message.size() < 120, qPrintable(QString::number(message.size())));
        QVERIFY2(message.startsWith(u"支票（号码 777") && message.contains(u"…777") &&
                     message.endsWith(u"没有打印出来：打印机未响应\n打印记录已经保存，可在打印查询中看到。"),
                 qPrintable(message));
    }

    // A PDF folder that cannot be made stops the print before the record: nothing recorded,
    // nothing left, the message says so.
    void pdfFolderThatCannotBeMadeIsRefusedBeforeTheRecord()
    {
        Cheque c;
        Printers::instance().setCurrent(c.env.pdf->deviceName());
        QFile blocker(c.env.file("PDF"));   // a file where the folder belongs
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        c.fill({.boxes = {{"Text8", "5"}}});
        c.click("Command9");
        QCOMPARE(c.env.messages.texts(),
                 QStringList("无法创建保存 PDF 文件的文件夹 " + c.env.file("PDF") + "\n凭证没有打印，也没有记录。"));
        QCOMPARE(c.historyRows(), 0);
        QVERIFY(c.form->lastPrintedFile().isEmpty());
    }

    void pdfPage()
    {
        Cheque c("[MyApp]\r\ntext32=1\r\ntext100=1\r\n");
        Printers::instance().setCurrent(c.env.pdf->deviceName());
        c.fill({.boxes = {{"Text8", "1234.56"}}});
        QVERIFY(c.form->print(c.form->definition().printButtons.front()));
        const QString file = c.form->lastPrintedFile();
        QVERIFY(QFile::exists(file));
        const test::PdfPage page = test::readPdfWords(file);
        if (!qEnvironmentVariableIsEmpty("WEXO_SHOTS"))
            QFile::copy(file, qEnvironmentVariable("WEXO_SHOTS") + "/cheque.pdf");
        QCOMPARE(qRound(page.width), 855);    // 17100 twips
        QCOMPARE(qRound(page.height), 250);   // 5000 twips
        const double tolerance = 0.5 * 72 / 25.4;
        const struct {
            QString text;
            double x, y;
        } expected[] = {{"壹仟贰佰叁拾肆元伍角陆分", 4896, 1616}, {"贰零贰陆", 5596, 916}, {"壹拾贰", 6776, 916}, {"壹拾陆", 7596, 916}};
        for (const auto& e : expected) {
            const auto word = page.find(e.text);
            QVERIFY2(word, qPrintable(e.text));
            QVERIFY2(std::abs(word->xMin - e.x / 20) < tolerance, qPrintable(QString::number(word->xMin)));
            QVERIFY2(std::abs(word->yMin - e.y / 20) < tolerance, qPrintable(QString::number(word->yMin)));
        }
        // The 分 digit box: the rightmost "6" on the digit row.
        bool found = false;
        for (const test::PdfWord& w : page.words)
            if (w.text == "6" && std::abs(w.xMin - 12026.0 / 20) < tolerance && std::abs(w.yMin - 1816.0 / 20) < tolerance)
                found = true;
        QVERIFY(found);
        if (!qEnvironmentVariableIsEmpty("WEXO_SHOTS")) {
            const QString dir = qEnvironmentVariable("WEXO_SHOTS");
            c.form->grab().save(dir + "/entry.png");
            c.form->tabs()->setCurrentIndex(1);
            c.form->grab().save(dir + "/settings.png");
            VoucherForm second(secondChequeForm());
            second.show();
            second.grab().save(dir + "/entry2.png");
        }
    }
};

WEXO_TEST_MAIN(TestChequeForm)
#include "test_cheque_form.moc"

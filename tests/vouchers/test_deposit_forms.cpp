// The four deposit slips as the user works them, side by side: what differs between the
// slips, pick lists, search and Enter chain, and one slip through the real PDF printer. Print
// positions, checks, refusals, history record, layout keys, hide and close: test_every_form.
#include "platform/ini_file.h"
#include "platform/window_registry.h"
#include "reference/reference_windows.h"
#include "shell/main_window.h"
#include "store/row_list.h"
#include "support/pdf_probe.h"
#include "support/form_fixture.h"
#include "support/test_env.h"
#include "voucher/voucher_form.h"
#include "vouchers/vouchers.h"
#include "vouchers/deposit/deposit_forms.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace wexo;

namespace {

const QStringList SlipNames = {"jzddy", "jzdgs3", "jzdgs4", "jzdgs5"};

FormDefinition definitionOf(const QString& name)
{
    if (name == u"jzdgs3")
        return thirdDepositSlip();
    if (name == u"jzdgs4")
        return fourthDepositSlip();
    if (name == u"jzdgs5")
        return fifthDepositSlip();
    return firstDepositSlip();
}

QString layoutFileOf(const QString& name) { return definitionOf(name).layoutFile.fileName; }

// A program folder with customers and own accounts, and one open slip.
struct Slip : test::FormFixture {
    explicit Slip(const QString& name, const QByteArray& ini = QByteArray())
        : FormFixture(definitionOf(name), ini,
                      test::TwoCustomers, test::TwoOwnAccounts)
    {
    }

};

} // namespace

class TestDepositForms : public QObject {
    Q_OBJECT
private slots:
    // What tells the four slips apart on screen.
    void differences_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("titles");   // window, entry tab, settings tab, heading, search label
        QTest::addColumn<QString>("headingLabel");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("customerLeft");    // the customer in the left (payer) block
        QTest::addColumn<QString>("place");        // Text82 after the fill
        QTest::addColumn<QStringList>("copies");   // where Text5 and Text19 are copied
        QTest::addColumn<int>("millimetreBoxes");
        QTest::newRow("jzddy") << "jzddy"
                               << QStringList{"进账单(一)打印", "进账单(一)打印", "进账单(一)打印设置", "进账单(一)",
                                              "请输入汇款人名称"}
                               << "Label63" << "进账单" << true << "" << QStringList{"Text24", "Text20"} << 24;
        QTest::newRow("jzdgs3") << "jzdgs3"
                                << QStringList{"进账单（三）", "进账单（三）打印", "进账单（三）打印设置", "进账单(三)",
                                               "请输入收款人名称"}
                                << "Label63" << "进账单3" << false << "" << QStringList{"Text24", "Text20"} << 24;
        QTest::newRow("jzdgs4") << "jzdgs4"
                                << QStringList{"进账单（四）", "进账单（四）打印", "进账单（四）打印设置", "进账单(四)",
                                               "请输入收款人名称"}
                                << "Label67" << "进账单4" << false << "浙江" << QStringList{"Text20", "Text24"} << 29;
        QTest::newRow("jzdgs5") << "jzdgs5"
                                << QStringList{"进帐单（五）", "进账单（五）打印", "进账单（五）打印设置", "进账单(五)",
                                               "请输入收款人名称"}
                                << "Label67" << "进账单5" << true << "江苏" << QStringList{"Text20", "Text24"} << 29;
    }
    void differences()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, titles);
        QFETCH(QString, headingLabel);
        QFETCH(QString, tag);
        QFETCH(bool, customerLeft);
        QFETCH(QString, place);
        QFETCH(QStringList, copies);
        QFETCH(int, millimetreBoxes);
        Slip s(form);
        QCOMPARE(s.form->windowTitle(), titles[0]);
        QCOMPARE(s.form->tabs()->tabText(0), titles[1]);
        QCOMPARE(s.form->tabs()->tabText(1), titles[2]);
        QCOMPARE(s.form->findChild<QLabel*>(headingLabel)->text(), titles[3]);
        QCOMPARE(s.form->findChild<QLabel*>("Label30")->text(), titles[4]);
        QCOMPARE(s.form->definition().pickLists.customerTag, tag);
        QCOMPARE(s.form->definition().pickLists.purposeTag, tag);

        // The party fill puts each side into the same boxes on every slip; the boxes stand
        // in different blocks.
        QCOMPARE(s.text("Text3"), QStringLiteral("岑沃软件有限公司"));
        QCOMPARE(s.text("Text25"), QStringLiteral("本公司甲"));
        QCOMPARE(s.text("Text82"), place);
        QCOMPARE(s.box("Text3")->y() < s.box("Text25")->y() || s.box("Text3")->x() < s.box("Text25")->x(), customerLeft);

        s.type("Text5", "N1");
        s.type("Text19", "P1");
        QCOMPARE(s.text(copies[0]), QStringLiteral("N1"));
        QCOMPARE(s.text(copies[1]), QStringLiteral("P1"));
        QCOMPARE(s.text("Text21"), QStringLiteral("支票"));
        QCOMPARE(s.text("Text26"), QStringLiteral("1"));

        // Edit mode over the slip's own millimetre boxes; 保存 writes its own file only.
        int enabled = 0;
        s.click("Command10");
        for (const LayoutKey& k : s.form->definition().layoutFile.keys)
            enabled += s.box(k.millimetreBox)->isEnabled();
        QCOMPARE(enabled, millimetreBoxes);
        s.type("Text42", "0.5");
        s.click("Command6");
        QVERIFY(!s.box("Text42")->isEnabled());
        for (const QString& other : SlipNames)
            QCOMPARE(QFile::exists(s.env.file(layoutFileOf(other))), other == form);
        QCOMPARE(readIniValue(s.env.file(layoutFileOf(form)), "MyApp", "text27"), QStringLiteral("28.5"));
        QCOMPARE(readIniValue(s.env.file(layoutFileOf(form)), "MyApp", "text1"), QStringLiteral("0"));
    }

    // The pick lists show the slip's caller tag and hand their choice to the slip: a company
    // name narrows the customer list and fills the customer's boxes, a purpose reaches the
    // slip's purpose copy.
    void pickLists_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("purposeCopy");
        QTest::newRow("jzddy") << "jzddy" << "Text20";
        QTest::newRow("jzdgs3") << "jzdgs3" << "Text20";
        QTest::newRow("jzdgs4") << "jzdgs4" << "Text24";
        QTest::newRow("jzdgs5") << "jzdgs5" << "Text24";
    }
    void pickLists()
    {
        QFETCH(QString, form);
        QFETCH(QString, purposeCopy);
        Slip s(form);
        s.env.exec("INSERT INTO ytb (yt) VALUES ('货款'), ('差旅费')");
        registerReferenceWindows();
        const QString tag = s.form->definition().pickLists.customerTag;
        auto window = [](const char* name) { return WindowRegistry::instance().loaded(name); };

        s.click("Command2");
        QCOMPARE(window("xzgsmc")->findChild<QLabel*>("Label2")->text(), tag);
        window("xzgsmc")->findChild<QLineEdit*>("Text1")->setText("北京");
        window("xzgsmc")->findChild<QPushButton*>("Command1")->click();
        QCOMPARE(s.form->customers()->count(), 1);
        QCOMPARE(s.text("Text3"), QStringLiteral("北京测试科技有限公司"));

        s.click("Command9");
        QCOMPARE(window("xzyt")->findChild<QLabel*>("Label1")->text(), tag);
        window("xzyt")->findChild<QLineEdit*>("Text1")->setText("差旅费");
        window("xzyt")->findChild<QPushButton*>("Command1")->click();
        QCOMPARE(s.text("Text19"), QStringLiteral("差旅费"));
        QCOMPARE(s.text(purposeCopy), QStringLiteral("差旅费"));
    }

    // Searches: the initials search moves on to the date, the name search stays; the Enter
    // chain walks the slip.
    void searchAndEnterChain()
    {
        Slip s("jzdgs5");
        s.type("Text43", "bj");
        s.click("Command8");
        QCOMPARE(s.focused(), QStringLiteral("Command1"));
        QCOMPARE(s.text("Text3"), QStringLiteral("北京测试科技有限公司"));
        s.type("Text43", "岑沃");
        s.click("Command5");
        QCOMPARE(s.focused(), QStringLiteral("Text43"));
        QCOMPARE(s.text("Text3"), QStringLiteral("岑沃软件有限公司"));
        s.env.messages.answer(MsgResult::No);
        s.type("Text43", "%");
        s.click("Command5");
        QCOMPARE(s.env.messages.last().text, QStringLiteral("没有查询到客户，是否重新查询？"));
        QCOMPARE(s.focused(), QStringLiteral("Command7"));

        s.box("Text43")->setFocus();
        QTest::keyClick(s.box("Text43"), Qt::Key_Return);
        QCOMPARE(s.focused(), QStringLiteral("Command8"));
        QTest::keyClick(s.box("Text8"), Qt::Key_Enter);
        QCOMPARE(s.focused(), QStringLiteral("Text5"));
        QTest::keyClick(s.box("Text5"), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(s.focused(), QStringLiteral("Command9"));
    }

    // From the main window's buttons, one slip filled in by keyboard as a user would and
    // printed on the PDF printer.
    void fromTheMainWindow()
    {
        Slip data("jzddy");   // the customers and own accounts
        registerVoucherForms();
        MainWindow main;
        main.button(27)->click();   // 进账单(三); every button: test_voucher_buttons
        auto* slip = qobject_cast<VoucherForm*>(WindowRegistry::instance().loaded("jzdgs3"));
        QVERIFY(slip && slip->isVisible());
        Printers::instance().setCurrent(data.env.pdf->deviceName());
        QTest::keyClicks(slip->box("Text43"), "bj");
        QTest::keyClick(slip->box("Text43"), Qt::Key_Return);
        QTest::keyClick(slip->button("Command8"), Qt::Key_Return);   // initials search
        QTest::keyClick(slip->button("Command1"), Qt::Key_Return);   // date confirm
        QCOMPARE(slip->focusWidget(), slip->box("Text8"));
        QTest::keyClicks(slip->box("Text8"), "20000");
        QTest::keyClick(slip->box("Text8"), Qt::Key_Return);
        QTest::keyClicks(slip->box("Text5"), "A-778");
        slip->box("Text19")->insert("还款");   // typed through the input method
        slip->button("Command3")->click();
        QCOMPARE(data.env.messages.shown.size(), 0);
        QCOMPARE(slip->text("Text28"), QStringLiteral("贰万元整"));
        const test::PdfPage page = test::readPdfWords(slip->lastPrintedFile());
        const auto payee = page.find("北京测试科技有限公司");
        QVERIFY(payee);
        QVERIFY(std::abs(payee->xMin - 6066.0 / 20) < 1.5);
        QCOMPARE(data.env.scalar("SELECT skrmc FROM dyb").toString(), QStringLiteral("北京测试科技有限公司"));
        if (!qEnvironmentVariableIsEmpty("WEXO_SHOTS"))
            QFile::copy(slip->lastPrintedFile(), qEnvironmentVariable("WEXO_SHOTS") + "/jzdgs3.pdf");
    }

    // Long names through the real PDF printer: the payer column has 4391 twips before the payee
    // column starts (6066 - 1675), and a payer's text keeps blank paper of half its size before
    // the payee's: 24 characters at 9 points take 4320 and 90 more, so they print at 8.5 (4080
    // and 85); a 30-character bank prints at the largest half point that fits, 7 (4200 and 70;
    // 7.5 would take 4500), at its own place. The payee column runs to the page's edge: 30
    // characters print at 9. No two words of the page overlap.
    void longNamesOnThePdfPage()
    {
        Slip s("jzddy");
        Printers::instance().setCurrent(s.env.pdf->deviceName());
        const QString payer(24, QChar(u'岑')), payerBank(30, QChar(u'汇')), payee(30, QChar(u'沃')), payeeBank(30, QChar(u'行'));
        s.fill({.boxes = {{"Text8", "1234.56"}, {"Text3", payer}, {"Text30", payerBank}, {"Text25", payee}, {"Text23", payeeBank}},
                .date = QDate(2026, 3, 5)});
        QVERIFY(s.form->print(s.form->definition().printButtons.front()));
        const test::PdfPage page = test::readPdfWords(s.form->lastPrintedFile());
        const struct {
            QString text;
            double x, y, points;
        } expected[] = {{payer, 1675, 816, 8.5}, {payerBank, 1675, 1516, 7}, {payee, 6066, 816, 9}, {payeeBank, 6066, 1516, 9}};
        for (const auto& e : expected) {
            const auto word = page.find(e.text);
            QVERIFY2(word, qPrintable(e.text));
            QVERIFY2(std::abs(word->xMin - e.x / 20) < 0.1, qPrintable(QString::number(word->xMin)));
            QVERIFY2(std::abs(word->yMin - e.y / 20) < 0.5, qPrintable(QString::number(word->yMin)));
            const double width = e.text.size() * e.points;   // full-width characters, a point a point
            QVERIFY2(std::abs(word->xMax - word->xMin - width) < 0.5, qPrintable(QString::number(word->xMax - word->xMin)));
        }
        for (std::size_t i = 0; i < page.words.size(); ++i)
            for (std::size_t j = i + 1; j < page.words.size(); ++j) {
                const test::PdfWord& a = page.words[i];
                const test::PdfWord& b = page.words[j];
                const bool overlap = a.xMin < b.xMax - 0.05 && b.xMin < a.xMax - 0.05 && a.yMin < b.yMax - 0.05
                    && b.yMin < a.yMax - 0.05;
                QVERIFY2(!overlap, qPrintable(a.text + " / " + b.text));
            }
    }

    // One slip through the real PDF printer, read back from the page.
    void pdfPage()
    {
        Slip s("jzdgs4", "[MyApp]\ntext1=57\n");
        Printers::instance().setCurrent(s.env.pdf->deviceName());
        s.fill({.boxes = {{"Text5", "00012345"}, {"Text8", "1234.56"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
        QVERIFY(s.form->print(s.form->definition().printButtons.front()));
        const QString file = s.form->lastPrintedFile();
        QVERIFY(QFile::exists(file));
        const test::PdfPage page = test::readPdfWords(file);
        QCOMPARE(qRound(page.width), 750);    // 15000 twips
        QCOMPARE(qRound(page.height), 450);   // 9000 twips
        const double tolerance = 0.5 * 72 / 25.4;
        const struct {
            QString text;
            double x, y;
        } expected[] = {{"壹仟贰佰叁拾肆元伍角陆分", 1675, 2916}, {"2026", 4166, 525}, {"本公司甲", 1675, 816},
                        {"岑沃软件有限公司", 1675, 1866}, {"浙江", 1675, 2566}, {"杭州", 2675, 2566},
                        {"00012345", 3675, 3266}, {"货款", 1675, 3616}, {"￥", 7676, 2916}};
        for (const auto& e : expected) {
            const auto word = page.find(e.text);
            QVERIFY2(word, qPrintable(e.text));
            QVERIFY2(std::abs(word->xMin - (e.x + 57) / 20) < tolerance, qPrintable(e.text + QString::number(word->xMin)));
            QVERIFY2(std::abs(word->yMin - e.y / 20) < tolerance, qPrintable(e.text + QString::number(word->yMin)));
        }
        if (!qEnvironmentVariableIsEmpty("WEXO_SHOTS")) {
            const QString dir = qEnvironmentVariable("WEXO_SHOTS");
            QFile::copy(file, dir + "/jzdgs4.pdf");
            for (const QString& name : SlipNames) {
                Slip shot(name);
                shot.fill({.boxes = {{"Text5", "00012345"}, {"Text8", "1234.56"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
                shot.form->grab().save(dir + "/" + name + ".png");
                shot.form->tabs()->setCurrentIndex(1);
                shot.form->grab().save(dir + "/" + name + "-settings.png");
            }
        }
    }
};

WEXO_TEST_MAIN(TestDepositForms)
#include "test_deposit_forms.moc"

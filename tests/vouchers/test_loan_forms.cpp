// The loan, repayment and interest vouchers as the user works them: the loan date pickers,
// what differs between the three forms, search and Enter chain, pick list and printer choice,
// and one loan voucher through the real PDF printer. Print positions, checks, refusals,
// history record, the layout file with its save order, hide and close: test_every_form.
#include "platform/window_registry.h"
#include "reference/reference_windows.h"
#include "store/row_list.h"
#include "shell/main_window.h"
#include "shell/shell_windows.h"
#include "support/form_fixture.h"
#include "support/pdf_probe.h"
#include "support/test_env.h"
#include "voucher/voucher_form.h"
#include "vouchers/loan/loan_forms.h"
#include "vouchers/vouchers.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>

using namespace wexo;

namespace {

const QStringList FormNames = {"jkpz", "hkpz", "lxpz"};

FormDefinition definitionOf(const QString& name)
{
    if (name == u"hkpz")
        return repaymentVoucher();
    if (name == u"lxpz")
        return interestVoucher();
    return loanVoucher();
}

// A program folder with two customers and two own accounts, and one open form.
struct Loan : test::FormFixture {
    explicit Loan(const QString& name, const QByteArray& ini = QByteArray())
        : FormFixture(definitionOf(name), ini,
                      {{"岑沃软件有限公司", "6222001", "工商银行城西支行", "", "", "CWRJYXGS"},
                       {"北京测试科技有限公司", "6222002", "建设银行海淀支行", "", "", "BJCSKJYXGS"}},
                      {{"本公司甲", "1001", "农业银行城东支行"}, {"本公司乙", "1002", "中国银行城南支行"}})
    {
    }


    // The drop-down calendar of a picker opened and closed again.
    void closeUp(const QString& picker) const
    {
        QWidget* calendar = form->findChild<QDateEdit*>(picker)->calendarWidget()->window();
        calendar->show();
        calendar->hide();
    }
};

} // namespace

class TestLoanForms : public QObject {
    Q_OBJECT
private slots:
    // A loan date reaches its boxes only when the picker's calendar closes: a change by
    // keyboard alone writes nothing. The activation reset puts the pickers back to today and
    // leaves the boxes as they are.
    void loanDatesOnCloseUp_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("texts");   // after the close-up on 2024-01-05 and one day up by keyboard
        QTest::newRow("jkpz start") << "jkpz" << "DTPicker2" << QStringList{"Text4", "Text5", "Text6"}
                                    << QStringList{"2024", "1", "6"};
        QTest::newRow("jkpz end") << "jkpz" << "DTPicker3" << QStringList{"Text19", "Text82", "Text83"}
                                  << QStringList{"2024", "1", "6"};
        QTest::newRow("hkpz loan date") << "hkpz" << "DTPicker2" << QStringList{"Text4", "Text5", "Text6"}
                                        << QStringList{"2024", "1", "6"};
        // The interest dates: the whole date in the short date format of the program's locale.
        QTest::newRow("lxpz start") << "lxpz" << "DTPicker2" << QStringList{"Text4"} << QStringList{"2024/1/6"};
        QTest::newRow("lxpz end") << "lxpz" << "DTPicker3" << QStringList{"Text5"} << QStringList{"2024/1/6"};
    }
    void loanDatesOnCloseUp()
    {
        QFETCH(QString, form);
        QFETCH(QString, picker);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, texts);
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        Loan l(form);
        auto* p = l.form->findChild<QDateEdit*>(picker);
        auto shown = [&] {
            QStringList out;
            for (const QString& b : boxes)
                out << l.text(b);
            return out;
        };
        const QStringList empty(boxes.size(), QString());
        p->setDate(QDate(2024, 1, 4));
        p->setFocus();
        p->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(p, Qt::Key_Up);   // by keyboard: the 5th, no box changes
        QCOMPARE(p->date(), QDate(2024, 1, 5));
        QCOMPARE(shown(), empty);
        l.closeUp(picker);
        QTest::keyClick(p, Qt::Key_Up);
        l.closeUp(picker);
        QCOMPARE(shown(), texts);
        QTest::keyClick(p, Qt::Key_Up);   // the 7th, without the calendar
        QCOMPARE(shown(), texts);

        l.form->activationReset();
        QCOMPARE(p->date(), QDate(2026, 12, 16));
        QCOMPARE(shown(), texts);
        QLocale::setDefault(QLocale::c());
    }

    // What tells the three forms apart on screen.
    void differences_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("titles");   // window, entry tab, settings tab, heading, title, search caption
        QTest::addColumn<int>("tabHeight");
        QTest::addColumn<QStringList>("leftColumn");   // the party boxes on the left, top down, with their captions
        QTest::addColumn<QString>("focusAfterDate");
        QTest::addColumn<QStringList>("pickers");
        QTest::addColumn<int>("millimetreBoxes");
        QTest::newRow("jkpz") << "jkpz"
                              << QStringList{"借款凭证打印", "借款凭证打印", "借款凭证打印设置", "借款凭证", "借款凭证打印",
                                             "请输入借款人名称"}
                              << 9000 << QStringList{"Text25:贷款人:本公司甲", "Text2:付款帐号:1001", "Text23:开户银行:农业银行城东支行"}
                              << "Text8" << QStringList{"DTPicker1", "DTPicker2", "DTPicker3"} << 28;
        const QStringList borrowerLeft = {"Text3:借 款 人:岑沃软件有限公司", "Text22:付款帐号:6222001",
                                          "Text30:开户银行:工商银行城西支行"};
        QTest::newRow("hkpz") << "hkpz"
                              << QStringList{"还款凭证打印", "还款凭证打印", "还款凭证打印设置", "还款凭证", "还款凭证打印",
                                             "请输入还款人名称"}
                              << 8535 << borrowerLeft << "Text8" << QStringList{"DTPicker1", "DTPicker2"} << 23;
        QTest::newRow("lxpz") << "lxpz"
                              << QStringList{"利息凭证", "利息凭证打印", "利息凭证打印设置", "利息凭证", "利息凭证打印",
                                             "请输入汇款人名称"}
                              << 9000 << borrowerLeft << "Command1" << QStringList{"DTPicker1", "DTPicker2", "DTPicker3"}
                              << 23;
    }
    void differences()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, titles);
        QFETCH(int, tabHeight);
        QFETCH(QStringList, leftColumn);
        QFETCH(QString, focusAfterDate);
        QFETCH(QStringList, pickers);
        QFETCH(int, millimetreBoxes);
        Loan l(form);
        QCOMPARE(l.form->windowTitle(), titles[0]);
        QCOMPARE(l.form->tabs()->tabText(0), titles[1]);
        QCOMPARE(l.form->tabs()->tabText(1), titles[2]);
        QCOMPARE(l.form->findChild<QLabel*>("Heading")->text(), titles[3]);
        QCOMPARE(l.form->findChild<QLabel*>("Title")->text(), titles[4]);
        QCOMPARE(l.form->findChild<QLabel*>("Text43Caption")->text(), titles[5]);
        QCOMPARE(l.form->tabs()->height(), px(tabHeight));
        QCOMPARE(l.form->definition().pickLists.customerTag, QStringLiteral("进账单"));

        // The party fill puts the own account into the lender's boxes and the customer into the
        // borrower's; the form decides which column stands on the left.
        QCOMPARE(l.text("Text3"), QStringLiteral("岑沃软件有限公司"));
        QCOMPARE(l.text("Text25"), QStringLiteral("本公司甲"));
        for (const QString& item : leftColumn) {
            const QStringList p = item.split(':');
            QLineEdit* box = l.box(p[0]);
            QVERIFY2(box->x() < l.box("Text8")->x() / 2, qPrintable(p[0]));
            QVERIFY(box->isReadOnly());
            QCOMPARE(l.form->findChild<QLabel*>(p[0] + "Caption")->text(), p[1]);
            QCOMPARE(box->text(), p[2]);
        }

        l.setDate(QDate(2025, 7, 9));
        l.click("Command1");
        QCOMPARE(QStringList({l.text("Text33"), l.text("Text34"), l.text("Text35")}), QStringList({"2025", "7", "9"}));
        QCOMPARE(l.focused(), focusAfterDate);
        QStringList found;
        for (QDateEdit* d : l.form->findChildren<QDateEdit*>())
            found << d->objectName();
        found.sort();
        QCOMPARE(found, pickers);

        // Edit mode over the form's own millimetre boxes; activation locks them and keeps the text.
        l.click("Command10");
        int enabled = 0;
        for (const LayoutKey& k : l.form->definition().layoutFile.keys)
            enabled += l.box(k.millimetreBox)->isEnabled();
        QCOMPARE(enabled, millimetreBoxes);
        l.type("Text57", "2");
        l.form->activationReset();
        QVERIFY(!l.box("Text57")->isEnabled());
        QCOMPARE(l.text("Text57"), QStringLiteral("2"));
        QCOMPARE(l.focused(), QStringLiteral("Text43"));
    }

    // Searches and the Enter chain: Enter walks from the search to the initials search, from
    // the amount to the box the form names, and on to the printer choice.
    void searchAndEnterChain_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("jkpz") << "jkpz";
        QTest::newRow("lxpz") << "lxpz";
    }
    void searchAndEnterChain()
    {
        QFETCH(QString, form);
        Loan l(form);
        l.type("Text43", "bj");
        l.click("Command8");
        QCOMPARE(l.focused(), QStringLiteral("Command1"));
        QCOMPARE(l.text("Text3"), QStringLiteral("北京测试科技有限公司"));
        l.type("Text43", "岑沃");
        l.click("Command5");
        QCOMPARE(l.focused(), QStringLiteral("Text43"));
        QCOMPARE(l.text("Text3"), QStringLiteral("岑沃软件有限公司"));

        l.box("Text43")->setFocus();
        QTest::keyClick(l.box("Text43"), Qt::Key_Return);
        QCOMPARE(l.focused(), QStringLiteral("Command8"));
        QTest::keyClick(l.box("Text8"), Qt::Key_Enter);
        QCOMPARE(l.focused(), QStringLiteral("Text5"));
        QTest::keyClick(l.box("Text5"), Qt::Key_Return);
        QCOMPARE(l.focused(), QStringLiteral("Command9"));
    }

    // 点此选择 opens the customer pick list under the tag "进账单"; its choice narrows the customer
    // list to the names that begin with it and fills the borrower. The pick list closed without
    // a choice changes nothing. Either way the activation reset runs when it closes.
    void customerPickList()
    {
        Loan l("hkpz");
        registerReferenceWindows();
        auto pickList = [] { return WindowRegistry::instance().loaded("xzgsmc"); };
        l.setDate(QDate(2023, 3, 10), "DTPicker2");
        l.click("Command2");
        QCOMPARE(pickList()->findChild<QLabel*>("Label2")->text(), QStringLiteral("进账单"));
        pickList()->findChild<QLineEdit*>("Text1")->setText("北京");
        pickList()->findChild<QPushButton*>("Command1")->click();
        QCOMPARE(l.form->customers()->count(), 1);
        QCOMPARE(l.text("Text3"), QStringLiteral("北京测试科技有限公司"));
        QCOMPARE(l.text("Text25"), QStringLiteral("本公司甲"));
        QCOMPARE(l.form->findChild<QDateEdit*>("DTPicker2")->date(), QDate(2026, 12, 16));

        l.click("Command4");   // all customers again
        l.click("Command2");
        pickList()->close();
        QCOMPARE(l.form->customers()->count(), 2);
        QCOMPARE(l.text("Text3"), QStringLiteral("岑沃软件有限公司"));
    }

    // 选择打印机 opens the printer choice; when it closes, the activation reset runs.
    void printerChoice()
    {
        Loan l("jkpz");
        registerShellWindows();
        l.setDate(QDate(2023, 3, 10), "DTPicker2");
        l.click("Command10");
        l.click("Command9");
        QWidget* choice = WindowRegistry::instance().loaded("xzdyj");
        QVERIFY(choice);
        QCOMPARE(l.form->findChild<QDateEdit*>("DTPicker2")->date(), QDate(2026, 12, 16));
        QVERIFY(!l.box("Text57")->isEnabled());
        QCOMPARE(l.focused(), QStringLiteral("Text43"));
        choice->close();
    }

    // From the main window's buttons; the loan voucher filled in by keyboard as a user would and
    // printed on the PDF printer, read back from the page.
    void fromTheMainWindowToPaper()
    {
        Loan data("jkpz", "[MyApp]\ntext1=57\ntext31=28.5\n");
        registerVoucherForms();
        MainWindow main;
        main.button(31)->click();   // 借款凭证; every button: test_voucher_buttons
        auto* loan = qobject_cast<VoucherForm*>(WindowRegistry::instance().loaded("jkpz"));
        QVERIFY(loan && loan->isVisible());
        Printers::instance().setCurrent(data.env.pdf->deviceName());
        QTest::keyClicks(loan->box("Text43"), "bj");
        QTest::keyClick(loan->box("Text43"), Qt::Key_Return);
        QTest::keyClick(loan->button("Command8"), Qt::Key_Return);   // initials search
        QTest::keyClick(loan->button("Command1"), Qt::Key_Return);   // date confirm
        QCOMPARE(loan->focusWidget(), loan->box("Text8"));
        QTest::keyClicks(loan->box("Text8"), "1234.56");
        QTest::keyClick(loan->box("Text8"), Qt::Key_Return);
        QTest::keyClicks(loan->box("Text5"), "1");
        loan->box("Text24")->insert("JK-88");   // typed through the input method
        loan->box("Text20")->insert("购置设备");
        loan->box("Text21")->insert("12个月");
        loan->box("Text26")->insert("4.35‰");
        loan->button("Command3")->click();
        QCOMPARE(data.env.messages.shown.size(), 0);
        QCOMPARE(loan->text("Text28"), QStringLiteral("壹仟贰佰叁拾肆元伍角陆分"));
        QCOMPARE(data.env.scalar("SELECT fkrmc FROM dyb").toString(), QStringLiteral("北京测试科技有限公司"));

        const test::PdfPage page = test::readPdfWords(loan->lastPrintedFile());
        QCOMPARE(qRound(page.width), 750);    // 15000 twips
        QCOMPARE(qRound(page.height), 450);   // 9000 twips
        const double tolerance = 0.5 * 72 / 25.4;
        // Whole form: X +57, Y 28.5 rounded to 28.
        const struct {
            QString text;
            double x, y;
        } expected[] = {{"2026", 4560, 1425},          {"JK-88", 8550, 1425},     {"本公司甲", 1425, 1710},
                        {"北京测试科技有限公司", 7410, 1710}, {"壹仟贰佰叁拾肆元伍角陆分", 2850, 3420},
                        {"￥", 9120, 3990},            {"12个月", 1425, 4560},    {"购置设备", 1425, 5130},
                        {"4.35‰", 9690, 5130}};
        for (const auto& e : expected) {
            const auto word = page.find(e.text);
            QVERIFY2(word, qPrintable(e.text));
            QVERIFY2(std::abs(word->xMin - (e.x + 57) / 20) < tolerance, qPrintable(e.text + QString::number(word->xMin)));
            QVERIFY2(std::abs(word->yMin - (e.y + 28) / 20) < tolerance, qPrintable(e.text + QString::number(word->yMin)));
        }
        if (!qEnvironmentVariableIsEmpty("WEXO_SHOTS")) {
            const QString dir = qEnvironmentVariable("WEXO_SHOTS");
            QFile::copy(loan->lastPrintedFile(), dir + "/jkpz.pdf");
            for (const QString& name : FormNames) {
                Loan shot(name);
                shot.fill({.boxes = {{"Text24", "JK-2026-007"}, {"Text8", "1234.56"}}, .date = QDate(2026, 3, 5)});
                if (shot.box("Text20"))
                    shot.type("Text20", "流动资金");
                shot.setDate(QDate(2026, 1, 15), "DTPicker2");
                shot.closeUp("DTPicker2");
                shot.type("Text21", "3.6");
                shot.type("Text26", "50000");
                Printers::instance().setCurrent(shot.env.pdf->deviceName());
                QVERIFY(shot.form->print(shot.form->definition().printButtons.front()));
                QFile::copy(shot.form->lastPrintedFile(), dir + "/" + name + "-page.pdf");
                shot.form->grab().save(dir + "/" + name + ".png");
                shot.form->tabs()->setCurrentIndex(1);
                shot.form->grab().save(dir + "/" + name + "-settings.png");
            }
        }
    }
};

WEXO_TEST_MAIN(TestLoanForms)
#include "test_loan_forms.moc"

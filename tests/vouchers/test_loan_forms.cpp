// The loan, repayment and interest vouchers as the user works them: print positions, checks,
// history record, the layout file and its save order, the loan date pickers, hide and close,
// what differs between the three forms, and one loan voucher through the real PDF printer.
#include "platform/ini_file.h"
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
#include <QRegularExpression>
#include <QSqlQuery>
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

// "Text33:4560,1425 Text34:5130,1425 ..." as box -> position, in order.
std::vector<std::pair<QString, QPointF>> positions(const QString& table)
{
    std::vector<std::pair<QString, QPointF>> out;
    for (const QString& item : table.split(' ', Qt::SkipEmptyParts)) {
        const QStringList xy = item.section(':', 1).split(',');
        out.emplace_back(item.section(':', 0, 0), QPointF(xy[0].toDouble(), xy[1].toDouble()));
    }
    return out;
}

const QString DateRow = "Text33:4560,1425 Text34:5130,1425 Text35:5700,1425 Text24:8550,1425 ";
const QString LenderLeft = "Text25:1425,1710 Text2:1425,2280 Text23:1425,2850 "
                           "Text3:7410,1710 Text22:7410,2280 Text30:7410,2850 ";
const QString BorrowerLeft = "Text3:1425,1710 Text22:1425,2280 Text30:1425,2850 "
                             "Text25:7410,1710 Text2:7410,2280 Text23:7410,2850 ";
const QString Amount = "Text28:2850,3420 Text29:7980,3990 Text18:8265,3990 Text17:8550,3990 Text16:8835,3990 "
                       "Text15:9120,3990 Text14:9405,3990 Text13:9690,3990 Text12:9975,3990 Text11:10260,3990 "
                       "Text10:10545,3990 Text9:10830,3990 ";

// Every field of each voucher in print order at its base position, as the banks' stock wants it.
const QString LoanFields = DateRow + LenderLeft + Amount
                           + "Text21:1425,4560 Text4:5700,4560 Text5:6270,4560 Text6:6840,4560 Text19:7410,4560 "
                             "Text82:7980,4560 Text83:8550,4560 Text20:1425,5130 Text26:9690,5130";
const QString RepaymentFields = DateRow + BorrowerLeft + Amount
                                + "Text4:2850,4560 Text5:3990,4560 Text6:4845,4560 Text21:5700,4560 Text26:8550,4560";
const QString InterestFields = DateRow + BorrowerLeft + Amount
                               + "Text4:1140,5130 Text5:2280,5130 Text6:4560,5130 Text21:5130,5130 Text26:6270,5130";

QString fieldsOf(const QString& name)
{
    if (name == u"hkpz")
        return RepaymentFields;
    if (name == u"lxpz")
        return InterestFields;
    return LoanFields;
}

} // namespace

class TestLoanForms : public QObject {
    Q_OBJECT
private slots:
    // Every field through the form to the recording printer: print order, base positions with
    // every key 0 (no layout file), and how the keys move them. The whole-form Y is rounded
    // to a whole twip, halves to even; every other offset keeps its fraction.
    void printPositions_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("spots");   // empty: every field at its base position
        for (const QString& f : FormNames)
            QTest::newRow(qPrintable(f + ": no layout file")) << f << QByteArray() << QString();
        QTest::newRow("jkpz: whole form 0.5 mm, Y 28.5 rounds to 28")
            << "jkpz" << QByteArray("[MyApp]\ntext1=28.5\ntext31=28.5\n")
            << "Text33:4588.5,1453 Text9:10858.5,4018 Text26:9718.5,5158 Text25:1453.5,1738";
        QTest::newRow("jkpz: whole Y 85.5 rounds to 86, a field Y keeps its fraction")
            << "jkpz" << QByteArray("[Myapp]\ntext31=85.5\ntext62=28.5\n") << "Text28:2850,3534.5 Text33:4560,1511";
        QTest::newRow("jkpz: date row and contract number")
            << "jkpz" << QByteArray("[MyApp]\ntext32=57\ntext27=1\ntext36=2\ntext37=3\ntext70=100\n")
            << "Text33:4561,1482 Text34:5132,1482 Text35:5703,1482 Text24:8650,1482";
        QTest::newRow("jkpz: lender and borrower columns, shared rows")
            << "jkpz" << QByteArray("[MyApp]\ntext59=57\ntext38=-57\ntext39=10\ntext40=20\ntext41=30\n")
            << "Text25:1482,1720 Text2:1482,2300 Text23:1482,2880 Text3:7353,1720 Text22:7353,2300 Text30:7353,2880";
        QTest::newRow("jkpz: digit spacing 1 mm")
            << "jkpz" << QByteArray("[MyApp]\ntext78=57\ntext64=10\ntext69=-20\n")
            << "Text29:7990,3970 Text18:8332,3970 Text15:9358,3970 Text9:11410,3970";
        QTest::newRow("jkpz: loan row and purpose row")
            << "jkpz"
            << QByteArray("[MyApp]\ntext75=57\ntext74=7\ntext73=8\ntext77=9\ntext88=11\ntext89=1\ntext90=2\n"
                          "text91=3\ntext92=4\ntext93=5\ntext94=6\n")
            << "Text21:1432,4617 Text4:5708,4617 Text5:6279,4617 Text6:6851,4617 Text19:7411,4617 "
               "Text82:7982,4617 Text83:8553,4617 Text20:1429,5135 Text26:9696,5135";
        QTest::newRow("hkpz: borrower column on the left, lender on the right")
            << "hkpz" << QByteArray("[MyApp]\ntext38=57\ntext59=-57\ntext39=10\n")
            << "Text3:1482,1720 Text22:1482,2280 Text30:1482,2850 Text25:7353,1720 Text2:7353,2280 Text23:7353,2850";
        QTest::newRow("hkpz: loan date, amount and balance")
            << "hkpz" << QByteArray("[MyApp]\ntext73=1\ntext77=2\ntext88=3\ntext74=4\ntext94=5\ntext75=-57\n")
            << "Text4:2851,4503 Text5:3992,4503 Text6:4848,4503 Text21:5704,4503 Text26:8555,4503";
        QTest::newRow("hkpz: digit spacing 1 mm")
            << "hkpz" << QByteArray("[MyApp]\ntext78=57\n") << "Text29:7980,3990 Text18:8322,3990 Text9:11400,3990";
        QTest::newRow("lxpz: whole form -0.5 mm, Y -28.5 rounds to -28")
            << "lxpz" << QByteArray("[MyApp]\ntext1=-28.5\ntext31=-28.5\n")
            << "Text33:4531.5,1397 Text3:1396.5,1682 Text26:6241.5,5102";
        QTest::newRow("lxpz: interest line")
            << "lxpz" << QByteArray("[MyApp]\ntext73=1\ntext77=2\ntext88=3\ntext74=4\ntext94=5\ntext75=57\n")
            << "Text4:1141,5187 Text5:2282,5187 Text6:4563,5187 Text21:5134,5187 Text26:6275,5187";
        QTest::newRow("lxpz: date row with the contract number, whole Y 85.5 rounds to 86")
            << "lxpz" << QByteArray("[MyApp]\ntext32=5\ntext31=85.5\n")
            << "Text33:4560,1516 Text24:8550,1516 Text4:1140,5216";
    }
    void printPositions()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, ini);
        QFETCH(QString, spots);
        Loan l(form, ini);
        l.fill({.boxes = {{"Text8", "1234.5"}}, .date = QDate(2026, 3, 5)});
        const auto all = positions(fieldsOf(form));
        // Each printed box shows its own name, so the page says which field went where.
        // The capitals keep the amount's, which a print needs.
        const QString capitals = l.form->definition().amount.capitalsBox;
        for (const auto& [box, at] : all)
            if (!l.form->definition().date.numericBoxes.contains(box) && box != capitals)
                l.form->setText(box, box);
        QVERIFY(l.form->print(l.form->definition().printButtons.front()));
        const PrintJob& job = l.lastJob();
        QCOMPARE(job.paperHeight.value_or(0), 9000.0);
        QCOMPARE(job.paperWidth.value_or(0), 15000.0);
        QCOMPARE(job.orientation, 0);
        const std::vector<PrintOp> texts = job.texts();
        QCOMPARE(int(texts.size()), int(all.size()));
        QHash<QString, QPointF> expected;
        for (const auto& [box, at] : spots.isEmpty() ? all : positions(spots))
            expected.insert(box, at);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const PrintOp& op = texts[i];
            const QString box = all[i].first;
            const QStringList date = {"2026", "3", "5"};
            QCOMPARE(op.text, i < 3 ? date[int(i)] : box == capitals ? QStringLiteral("壹仟贰佰叁拾肆元伍角整") : box);
            QCOMPARE(op.fontSize, 9.0);
            if (!expected.contains(box))
                continue;
            QVERIFY2(qFuzzyCompare(op.x, expected[box].x()) && qFuzzyCompare(op.y, expected[box].y()),
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(box).arg(op.x).arg(op.y)));
        }
    }

    // The checks stop the print in order with their message, title and focus; nothing is
    // recorded or printed. A box of blanks is not empty.
    void checks_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("purpose");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        auto row = [](const QString& f, const char* name) { return &(QTest::newRow(qPrintable(f + ": " + name)) << f); };
        *row("jkpz", "nothing") << false << false << QString() << false << "请输入凭证号" << "Text24";
        *row("jkpz", "all but the number") << false << true << "5" << true << "请输入凭证号" << "Text24";
        *row("jkpz", "date never confirmed") << true << false << "5" << true << "请确认日期" << "Command1";
        *row("jkpz", "no amount") << true << true << QString() << true << "请输入金额" << "Text8";
        *row("jkpz", "three decimals") << true << true << "1.234" << true
                                        << "金额格式不正确，请输入大于零、最多两位小数的金额" << "Text8";
        *row("jkpz", "beyond eleven places") << true << true << "1000000000" << true
                                              << "金额超出本凭证的位数，最大金额为999999999.99，请重新输入" << "Text8";
        *row("jkpz", "no purpose") << true << true << "5" << false << "请输入用途" << "Text20";
        for (const QString f : {"hkpz", "lxpz"}) {
            *row(f, "nothing") << false << false << QString() << false << "请输入凭证号" << "Text24";
            *row(f, "date never confirmed") << true << false << "5" << false << "请确认日期" << "Command1";
            *row(f, "no amount") << true << true << QString() << false << "请输入金额" << "Text8";
            *row(f, "no amount in fen") << true << true << "0.00" << false << "金额必须大于零，请重新输入" << "Text8";
        }
    }
    void checks()
    {
        QFETCH(QString, form);
        QFETCH(bool, number);
        QFETCH(bool, date);
        QFETCH(QString, amount);
        QFETCH(bool, purpose);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Loan l(form);
        l.fill({.boxes = {{"Text24", number ? "JK-2026-007" : ""}, {"Text8", amount}}, .date = QDate(2026, 3, 5), .confirmDate = date});
        if (l.box("Text20"))
            l.type("Text20", purpose ? "流动资金" : "");
        l.click("Command3");
        QCOMPARE(l.env.messages.shown.size(), 1);
        QCOMPARE(l.env.messages.last().text, message);
        QCOMPARE(l.env.messages.last().title, QStringLiteral("打印"));
        QCOMPARE(l.env.messages.last().icon, MsgIcon::Information);
        QCOMPARE(l.focused(), focus);
        QCOMPARE(l.historyRows(), 0);
        QVERIFY(l.env.printer->jobs.empty());
    }

    // The whole-form Y offset and its sums with the base rows stay within 16 bits, and no field
    // with text falls off the 9000-twip paper: the print is refused before anything is recorded.
    // A printer failing afterwards keeps the record and says so.
    void printRefusals_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("refusal");
        const QString offPage = QStringLiteral("的打印位置落在纸张之外");
        const QString range = QStringLiteral("的打印位置超出打印机的范围");
        QTest::newRow("jkpz: 50 mm down prints") << "jkpz" << QByteArray("[MyApp]\ntext31=2850\n") << "";
        QTest::newRow("jkpz: lowest row at 32767, off the paper")
            << "jkpz" << QByteArray("[MyApp]\ntext31=27637\n") << offPage;
        QTest::newRow("jkpz: one twip further") << "jkpz" << QByteArray("[MyApp]\ntext31=27638\n") << range;
        QTest::newRow("jkpz: far up") << "jkpz" << QByteArray("[MyApp]\ntext31=-40000\n") << range;
    }
    void printRefusals()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, ini);
        QFETCH(QString, refusal);
        Loan l(form, ini);
        l.fill({.boxes = {{"Text24", "JK-2026-007"}, {"Text8", "5"}}, .date = QDate(2026, 3, 5)});
        l.checkRefusalAndFailedPrinter("Command3", refusal, "JK-2026-007");
    }

    // The borrower (the customer) is recorded as payer, the lender (the own account) as payee;
    // two presses make two records and two pages. Purpose: jkpz its purpose, the others the
    // contract number again.
    void historyRecord_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("purpose");
        QTest::newRow("jkpz") << "jkpz" << "借款单" << "流动资金";
        QTest::newRow("hkpz") << "hkpz" << "还款凭证" << "JK-2026-007";
        QTest::newRow("lxpz") << "lxpz" << "利息凭证" << "JK-2026-007";
    }
    void historyRecord()
    {
        QFETCH(QString, form);
        QFETCH(QString, type);
        QFETCH(QString, purpose);
        Loan l(form);
        l.pick("DataGrid1", 1);
        l.pick("DataGrid2", 1);
        l.fill({.boxes = {{"Text24", "JK-2026-007"}, {"Text8", "1200.5"}}, .date = QDate(2026, 3, 5)});
        if (l.box("Text20"))
            l.type("Text20", "流动资金");
        l.click("Command3");
        l.click("Command3");
        QCOMPARE(l.env.messages.shown.size(), 0);
        QCOMPARE(l.historyRows(), 2);
        QCOMPARE(l.env.printer->jobs.size(), std::size_t(2));
        const QStringList expected = {"2026-12-16", "2026-03-05", type, "JK-2026-007", "1200.5", purpose,
                                      "北京测试科技有限公司", "6222002", "建设银行海淀支行",
                                      "本公司乙", "1002", "中国银行城南支行", "", ""};
        QSqlQuery q(l.env.db());
        QVERIFY(q.exec("SELECT dyrq, fkrq, pzlx, pzhm, fkje, fkyt, fkrmc, fkrzhh, fkrkhh, skrmc, skrzhh, skrkhh, "
                       "sheng, shi FROM dyb"));
        QVERIFY(q.next());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(q.value(i).toString(), expected[i]);
    }

    // The key table of each form: every key with its millimetre box and the settings row and
    // column (左右 or 上下) in which the user finds it. Without a layout file every box shows 0
    // and the first 保存 writes every key as 0, in the form's save order; edited values go back
    // in the same order and show in the same boxes at the next load.
    void layoutKeys_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("keys");        // key:box:row caption:左右|上下, in load order
        QTest::addColumn<QString>("saveOrder");   // empty: the load order
        QTest::newRow("jkpz")
            << "jkpz"
            << "text1:Text57:整体:左右 text31:Text58:整体:上下 text27:Text42:日期年:左右 text32:Text46:日期年:上下 "
               "text36:Text44:日期月:左右 text37:Text45:日期日:左右 text70:Text53:合同编号:左右 "
               "text59:Text61:贷款人名称:左右 text39:Text48:贷款人名称:上下 text40:Text49:收款人账号:上下 "
               "text41:Text50:汇入行名称:上下 text38:Text47:借款人名称:左右 text60:Text51:人民币大写:左右 "
               "text62:Text52:人民币大写:上下 text64:Text67:人民币小写:左右 text69:Text68:人民币小写:上下 "
               "text74:Text71:借款期限:左右 text75:Text72:借款期限:上下 text73:Text54:贷款开始年:左右 "
               "text77:Text56:贷款开始月:左右 text88:Text84:贷款开始日:左右 text89:Text85:贷款结束年:左右 "
               "text90:Text86:贷款结束月:左右 text91:Text87:贷款结束日:左右 text92:Text63:用途:左右 "
               "text93:Text65:用途:上下 text94:Text55:月利率:左右 text78:Text66:小写间隔:左右"
            << QString();
        QTest::newRow("hkpz")
            << "hkpz"
            << "text1:Text57:整体:左右 text31:Text58:整体:上下 text27:Text42:日期年:左右 text32:Text46:日期年:上下 "
               "text36:Text44:日期月:左右 text37:Text45:日期日:左右 text70:Text53:合同编号:左右 "
               "text59:Text61:贷款人名称:左右 text39:Text48:借款人名称:上下 text40:Text49:借款人账号:上下 "
               "text41:Text50:借款人银行:上下 text38:Text47:借款人名称:左右 text60:Text51:人民币大写:左右 "
               "text62:Text52:人民币大写:上下 text64:Text67:人民币小写:左右 text69:Text68:人民币小写:上下 "
               "text74:Text71:贷款金额:左右 text75:Text72:贷款日期年:上下 text73:Text54:贷款日期年:左右 "
               "text77:Text56:贷款日期月:左右 text88:Text84:贷款日期日:左右 text94:Text55:贷款余额:左右 "
               "text78:Text66:小写间隔:左右"
            << QString();
        QTest::newRow("lxpz")
            << "lxpz"
            << "text1:Text57:整体:左右 text31:Text58:整体:上下 text27:Text42:日期年:左右 text32:Text46:日期年:上下 "
               "text36:Text44:日期月:左右 text37:Text45:日期日:左右 text70:Text53:合同编号:左右 "
               "text38:Text47:借款人名称:左右 text39:Text48:借款人名称:上下 text40:Text49:借款人账号:上下 "
               "text41:Text50:借款人银行:上下 text59:Text61:贷款人名称:左右 text60:Text51:人民币大写:左右 "
               "text62:Text52:人民币大写:上下 text64:Text67:人民币小写:左右 text69:Text68:人民币小写:上下 "
               "text78:Text66:小写间隔:左右 text73:Text54:起息日期:左右 text75:Text72:起息日期:上下 "
               "text77:Text56:止息日期:左右 text88:Text84:月数:左右 text74:Text71:利率:左右 text94:Text55:还贷余额:左右"
            << "text1 text31 text27 text32 text36 text37 text70 text59 text40 text41 text38 text39 text60 text62 "
               "text64 text69 text74 text75 text73 text77 text78 text88 text94";
    }
    void layoutKeys()
    {
        QFETCH(QString, form);
        QFETCH(QString, keys);
        QFETCH(QString, saveOrder);
        Loan l(form);
        QWidget* settings = l.form->tabs()->widget(1);
        const QList<QLabel*> labels = settings->findChildren<QLabel*>();
        // The caption nearest left of a box on its row, and the column heading nearest above it.
        auto rowOf = [&](QWidget* box) {
            QLabel* best = nullptr;
            for (QLabel* lb : labels)
                if (std::abs(lb->y() - box->y()) < 10 && lb->x() < box->x() && (!best || lb->x() > best->x()))
                    best = lb;
            return best ? best->text() : QString();
        };
        auto columnOf = [&](QWidget* box) {
            QLabel* best = nullptr;
            for (QLabel* lb : labels)
                if ((lb->text() == u"左右" || lb->text() == u"上下")
                    && (!best || std::abs(lb->x() - box->x()) < std::abs(best->x() - box->x())))
                    best = lb;
            return best ? best->text() : QString();
        };
        const QStringList table = keys.split(' ', Qt::SkipEmptyParts);
        QStringList order;   // the keys as 保存 writes them
        QHash<QString, int> index;
        for (int i = 0; i < table.size(); ++i) {
            index.insert(table[i].section(':', 0, 0), i);
            order << table[i].section(':', 0, 0);
        }
        if (!saveOrder.isEmpty())
            order = saveOrder.split(' ');
        QCOMPARE(order.size(), table.size());
        const QString file = l.env.file(form + ".ini");
        auto written = [&] {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly))
                return QStringList();
            return QString::fromUtf8(f.readAll()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        };

        // No file: every box shows 0; 保存 outside edit mode writes every key as 0.
        for (const QString& item : table)
            QCOMPARE(l.text(item.section(':', 1, 1)), QStringLiteral("0"));
        l.click("Command6");
        QStringList zeros = {"[MyApp]"};
        for (const QString& k : order)
            zeros << k + "=0";
        QCOMPARE(written(), zeros);

        l.click("Command10");
        for (int i = 0; i < table.size(); ++i) {
            const QStringList k = table[i].split(':');
            QLineEdit* box = l.box(k[1]);
            QVERIFY2(box && box->isEnabled(), qPrintable(k[1]));
            QCOMPARE(k[0] + " " + rowOf(box) + " " + columnOf(box), k[0] + " " + k[2] + " " + k[3]);
            box->setText(QString::number(i + 1));
        }
        l.click("Command6");
        QVERIFY(!l.box(table[0].section(':', 1, 1))->isEnabled());
        QStringList expected = {"[MyApp]"};
        for (const QString& k : order)
            expected << k + "=" + QString::number(57 * (index.value(k) + 1));
        QCOMPARE(written(), expected);

        VoucherForm again(definitionOf(form));
        for (int i = 0; i < table.size(); ++i)
            QCOMPARE(again.text(table[i].section(':', 1, 1)), QString::number(i + 1));
    }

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

    // 退出 hides the form with everything typed and the layout as loaded; the next opening runs
    // only the activation reset. The close box closes it, and the next opening starts afresh.
    void hideAndClose_data()
    {
        QTest::addColumn<QString>("form");
        for (const QString& f : FormNames)
            QTest::newRow(qPrintable(f)) << f;
    }
    void hideAndClose()
    {
        QFETCH(QString, form);
        test::TestEnv env;
        registerVoucherForms();
        auto& registry = WindowRegistry::instance();
        auto* voucher = qobject_cast<VoucherForm*>(registry.load(form));
        QVERIFY(voucher);
        QVERIFY(registry.open(form));
        voucher->findChild<QDateEdit*>("DTPicker1")->setDate(QDate(2025, 1, 2));
        voucher->button("Command1")->click();
        voucher->box("Text8")->setText("88");
        voucher->box("Text24")->setText("C-1");
        voucher->box("Text6")->setText("12");
        voucher->button("Command10")->click();
        voucher->box("Text57")->setText("3");   // typed, never saved
        QVERIFY(writeIniValues(env.file(form + ".ini"), "MyApp", {{"text1", "570"}}));
        voucher->button("Command7")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(registry.loaded(form) == voucher, "退出 closed the form instead of hiding it");
        QVERIFY(!voucher->isVisible());

        QVERIFY(registry.open(form));
        auto* again = qobject_cast<VoucherForm*>(registry.loaded(form));
        QCOMPARE(again, voucher);
        QVERIFY(again->isVisible());
        QCOMPARE(again->text("Text8"), QStringLiteral("88"));
        QCOMPARE(again->text("Text33"), QStringLiteral("2025"));
        QCOMPARE(again->text("Text6"), QStringLiteral("12"));
        QCOMPARE(again->text("Text57"), QStringLiteral("3"));
        QVERIFY(!again->box("Text57")->isEnabled());
        QCOMPARE(again->findChild<QDateEdit*>("DTPicker1")->date(), QDate(2026, 12, 16));
        QCOMPARE(again->focusWidget() ? again->focusWidget()->objectName() : QString(), QStringLiteral("Text43"));
        // The hidden form prints with the layout it loaded, not the file changed meanwhile.
        if (again->box("Text20"))
            again->box("Text20")->setText("x");
        QVERIFY(again->print(again->definition().printButtons.front()));
        QCOMPARE(env.printer->jobs.back().texts().front().x, 4560.0);

        again->close();   // the close box
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!registry.loaded(form));
        QVERIFY(registry.open(form));
        auto* fresh = qobject_cast<VoucherForm*>(registry.loaded(form));
        QCOMPARE(fresh->text("Text8"), QString());
        QCOMPARE(fresh->text("Text57"), QStringLiteral("10"));
        fresh->close();
    }

    // From the main window's buttons; the loan voucher filled in by keyboard as a user would and
    // printed on the PDF printer, read back from the page.
    void fromTheMainWindowToPaper()
    {
        Loan data("jkpz", "[MyApp]\ntext1=57\ntext31=28.5\n");
        registerVoucherForms();
        MainWindow main;
        const struct {
            int button;
            const char* caption;
            const char* form;
        } buttons[] = {{31, "借款凭证", "jkpz"}, {32, "还款凭证", "hkpz"}, {33, "利息凭证", "lxpz"}};
        for (const auto& b : buttons) {
            QCOMPARE(main.button(b.button)->text(), QString::fromUtf8(b.caption));
            main.button(b.button)->click();
            QWidget* w = WindowRegistry::instance().loaded(b.form);
            QVERIFY2(qobject_cast<VoucherForm*>(w) && w->isVisible(), b.form);
        }
        auto* loan = qobject_cast<VoucherForm*>(WindowRegistry::instance().loaded("jkpz"));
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

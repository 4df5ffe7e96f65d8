// The four deposit slips as the user works them, side by side: print positions, checks,
// history record, hide and close, what differs between the slips, and one slip through the
// real PDF printer.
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

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>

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
                      {{"岑沃软件有限公司", "6222001", "工商银行城西支行", "浙江", "杭州", "CWRJYXGS"},
                       {"北京测试科技有限公司", "6222002", "建设银行海淀支行", "北京", "海淀", "BJCSKJYXGS"}},
                      {{"本公司甲", "1001", "农业银行城东支行", "江苏", "南京"}, {"本公司乙", "1002", "中国银行城南支行", "上海", "浦东"}})
    {
    }

};

// "Text33:4166,525 Text34:5241,525 ..." as box -> position.
QHash<QString, QPointF> positions(const QString& table)
{
    QHash<QString, QPointF> out;
    for (const QString& item : table.split(' ', Qt::SkipEmptyParts)) {
        const QStringList xy = item.section(':', 1).split(',');
        out.insert(item.section(':', 0, 0), QPointF(xy[0].toDouble(), xy[1].toDouble()));
    }
    return out;
}

const QString Digits1 = "Text29:6508,2450 Text18:6800,2450 Text17:7092,2450 Text16:7384,2450 Text15:7676,2450 "
                        "Text14:7968,2450 Text13:8260,2450 Text12:8552,2450 Text11:8844,2450 Text10:9136,2450 "
                        "Text9:9428,2450 ";
const QString Digits4 = QString(Digits1).replace(",2450", ",2916");

// The print order and base positions of every field, as the banks' slips want them.
const QString FirstSlipFields = "Text33:4166,525 Text34:5241,525 Text35:5925,525 Text3:1675,816 Text22:1675,1166 "
                                "Text30:1675,1516 Text28:1575,2316 Text25:6066,816 Text2:6066,1166 Text23:6066,1516 "
                                + Digits1 + "Text21:1575,2850 Text24:2575,2850 Text26:1575,3250 Text20:2575,3250";
const QString ThirdSlipFields = "Text33:4166,525 Text34:5241,525 Text35:5925,525 Text25:1675,816 Text2:1675,1166 "
                                "Text23:1675,1516 Text28:1575,2316 Text3:6066,816 Text22:6066,1166 Text30:6066,1516 "
                                + Digits1 + "Text21:1575,2850 Text24:2575,2850 Text26:1575,3250 Text20:2575,3250";
const QString FourthSlipFields = "Text33:4166,525 Text34:5241,525 Text35:5925,525 Text25:1675,816 Text2:1675,1166 "
                                 "Text23:1675,1516 Text3:1675,1866 Text22:1675,2216 Text82:1675,2566 "
                                 "Text83:2675,2566 Text30:3675,2566 Text28:1675,2916 "
                                 + Digits4 + "Text26:1675,3266 Text20:3675,3266 Text21:5675,3266 Text24:1675,3616";
const QString FifthSlipFields = "Text33:4166,525 Text34:5241,525 Text35:5925,525 Text3:1675,816 Text22:1675,1166 "
                                "Text30:1675,1516 Text25:1675,1866 Text2:1675,2216 Text82:1675,2566 "
                                "Text83:2675,2566 Text23:3675,2566 Text28:1675,2916 "
                                + Digits4 + "Text26:1675,3266 Text20:3675,3266 Text21:5675,3266 Text24:1675,3616";

QString fieldsOf(const QString& name)
{
    if (name == u"jzdgs3")
        return ThirdSlipFields;
    if (name == u"jzdgs4")
        return FourthSlipFields;
    if (name == u"jzdgs5")
        return FifthSlipFields;
    return FirstSlipFields;
}

} // namespace

class TestDepositForms : public QObject {
    Q_OBJECT
private slots:
    // Every field through the form to the recording printer: print order, base positions
    // with every key 0, and how the keys move them.
    void printPositions_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("spots");   // empty: every field at its base position
        for (const QString& f : SlipNames)
            QTest::newRow(qPrintable(f + ": no layout file")) << f << QByteArray() << QString();
        QTest::newRow("jzddy: whole form, Y 28.5 rounds to 28")
            << "jzddy" << QByteArray("[MyApp]\ntext1=28.5\ntext31=28.5\n")
            << "Text33:4194.5,553 Text9:9456.5,2478 Text20:2603.5,3278 Text25:6094.5,844";
        QTest::newRow("jzddy: whole Y 85.5 rounds to 86, field Y keeps its fraction")
            << "jzddy" << QByteArray("[MyApp]\ntext31=85.5\ntext62=28.5\n") << "Text28:1575,2430.5 Text33:4166,611";
        QTest::newRow("jzddy: payee column and name row")
            << "jzddy" << QByteArray("[MyApp]\ntext59=57\ntext39=-57\n")
            << "Text25:6123,759 Text2:6123,1166 Text23:6123,1516 Text3:1675,759 Text22:1675,1166";
        QTest::newRow("jzdgs3: payer column moves the own account")
            << "jzdgs3" << QByteArray("[MyApp]\ntext38=57\n") << "Text25:1732,816 Text23:1732,1516 Text3:6066,816";
        QTest::newRow("jzddy: digit spacing 1 mm, digit row")
            << "jzddy" << QByteArray("[MyApp]\ntext80=57\ntext64=10\ntext69=-20\n")
            << "Text29:6518,2430 Text18:6867,2430 Text9:10008,2430";
        QTest::newRow("jzdgs4: text38 moves five party fields, not the place row")
            << "jzdgs4" << QByteArray("[myapp]\ntext38=100\ntext93=57\ntext92=1\ntext94=2\ntext91=3\n")
            << "Text25:1775,816 Text22:1775,2216 Text82:1676,2623 Text83:2677,2623 Text30:3678,2623";
        QTest::newRow("jzdgs5: own account's rows and the date row")
            << "jzdgs5" << QByteArray("[MyApp]\ntext59=5\ntext90=6\ntext32=7\ntext27=8\n")
            << "Text25:1675,1871 Text2:1675,2222 Text33:4174,532 Text35:5925,532";
        QTest::newRow("jzdgs4: amount in capitals and digit row keep their own Y keys")
            << "jzdgs4" << QByteArray("[MyApp]\ntext62=11\ntext69=22\ntext80=10\n")
            << "Text28:1675,2927 Text29:6508,2938 Text9:9528,2938";
    }
    void printPositions()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, ini);
        QFETCH(QString, spots);
        Slip s(form, ini);
        s.fill({.boxes = {{"Text8", "1234.5"}}, .date = QDate(2026, 3, 5)});
        const QHash<QString, QPointF> expected = positions(spots.isEmpty() ? fieldsOf(form) : spots);
        // Each printed box shows its own name, so the page says which field went where.
        QStringList order;
        for (const QString& item : fieldsOf(form).split(' ', Qt::SkipEmptyParts))
            order << item.section(':', 0, 0);
        // The capitals keep the amount's, which a print needs.
        const QString capitals = s.form->definition().amount.capitalsBox;
        for (const QString& box : order)
            if (!s.form->definition().date.numericBoxes.contains(box) && box != capitals)
                s.form->setText(box, box);
        QVERIFY(s.form->print(s.form->definition().printButtons.front()));
        const PrintJob& job = s.lastJob();
        QCOMPARE(job.paperHeight.value_or(0), 9000.0);
        QCOMPARE(job.paperWidth.value_or(0), 15000.0);
        QCOMPARE(job.orientation, 0);
        const std::vector<PrintOp> texts = job.texts();
        QCOMPARE(int(texts.size()), order.size());
        for (int i = 0; i < order.size(); ++i) {
            const PrintOp& op = texts[i];
            const QString box = order[i];
            const QString shown = i < 3 ? QStringList{"2026", "3", "5"}[i] : box == capitals ? "壹仟贰佰叁拾肆元伍角整" : box;
            QCOMPARE(op.text, shown);
            QCOMPARE(op.fontSize, 9.0);
            if (!expected.contains(box))
                continue;
            QVERIFY2(qFuzzyCompare(op.x, expected[box].x()) && qFuzzyCompare(op.y, expected[box].y()),
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(box).arg(op.x).arg(op.y)));
        }
    }

    // The checks stop the print in order with their message, title and focus; nothing is
    // recorded or printed.
    void checks_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("date");
        QTest::addColumn<QString>("typedMonth");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("purpose");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString badDate = QStringLiteral("委托日期不是有效的日期，请按“确定日期”重新确定");
        for (const QString& f : SlipNames) {
            auto row = [&](const char* name) { return &(QTest::newRow(qPrintable(f + ": " + name)) << f); };
            *row("nothing") << false << QString() << QString() << false << false << "请确认日期" << "Command1";
            *row("all but the date") << false << QString() << "5" << true << true << "请确认日期" << "Command1";
            *row("month typed over") << true << "13" << "5" << true << true << badDate << "Command1";
            *row("no amount") << true << QString() << QString() << true << true << "请输入金额" << "Text8";
            *row("three decimals") << true << QString() << "1.234" << true << true << QStringLiteral("金额格式不正确，请输入大于零、最多两位小数的金额")
                                   << "Text8";
            *row("no bill number") << true << QString() << "5" << false << true << "请票据号码" << "Text5";
            *row("no purpose") << true << QString() << "5" << true << false << "请输入用途" << "Text19";
        }
    }
    void checks()
    {
        QFETCH(QString, form);
        QFETCH(bool, date);
        QFETCH(QString, typedMonth);
        QFETCH(QString, amount);
        QFETCH(bool, number);
        QFETCH(bool, purpose);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Slip s(form);
        s.fill({.boxes = {{"Text5", number ? "00012345" : ""}, {"Text8", amount}, {"Text19", purpose ? "货款" : QString()}}, .date = QDate(2026, 3, 5), .confirmDate = date});
        if (!typedMonth.isNull())
            s.type("Text34", typedMonth);
        s.click("Command3");
        QCOMPARE(s.env.messages.shown.size(), 1);
        QCOMPARE(s.env.messages.last().text, message);
        QCOMPARE(s.env.messages.last().title, QStringLiteral("打印"));
        QCOMPARE(s.env.messages.last().icon, MsgIcon::Information);
        QCOMPARE(s.focused(), focus);
        QCOMPARE(s.historyRows(), 0);
        QVERIFY(s.env.printer->jobs.empty());
    }

    // The whole-form Y offset and its sums with the base rows must stay within 16 bits, and no
    // field with text may fall off the 9000-twip paper: the print is refused before anything
    // is recorded, with what is wrong. A printer failing afterwards keeps the record and says so.
    void printRefusals_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("refusal");
        const QString offPage = QStringLiteral("的打印位置落在纸张之外");
        const QString range = QStringLiteral("的打印位置超出打印机的范围");
        QTest::newRow("jzddy: 50 mm down prints") << "jzddy" << QByteArray("[MyApp]\ntext31=2850\n") << "";
        QTest::newRow("jzddy: lowest row at 32767, off the paper") << "jzddy" << QByteArray("[MyApp]\ntext31=29517\n") << offPage;
        QTest::newRow("jzddy: one twip further") << "jzddy" << QByteArray("[MyApp]\ntext31=29518\n") << range;
        QTest::newRow("jzdgs4: lowest row at 32767, off the paper") << "jzdgs4" << QByteArray("[MyApp]\ntext31=29151\n") << offPage;
        QTest::newRow("jzdgs5: one twip further") << "jzdgs5" << QByteArray("[MyApp]\ntext31=29152\n") << range;
        QTest::newRow("jzdgs3: far up") << "jzdgs3" << QByteArray("[MyApp]\ntext31=-40000\n") << range;
        QTest::newRow("jzdgs3: 400 mm right") << "jzdgs3" << QByteArray("[MyApp]\ntext1=22800\n") << offPage;
    }
    void printRefusals()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, ini);
        QFETCH(QString, refusal);
        Slip s(form, ini);
        s.fill({.boxes = {{"Text5", "00012345"}, {"Text8", "5"}}, .date = QDate(2026, 3, 5)});
        s.checkRefusalAndFailedPrinter("Command3", refusal, "00012345");
    }

    // The history names the parties as the slip prints them; the voucher date is the date
    // boxes as they stand.
    void historyRecord_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("customerPays");
        QTest::newRow("jzddy") << "jzddy" << "进账单" << true;
        QTest::newRow("jzdgs3") << "jzdgs3" << "进账单" << false;
        QTest::newRow("jzdgs4") << "jzdgs4" << "进账单格式四" << false;
        QTest::newRow("jzdgs5") << "jzdgs5" << "进账单格式5" << true;
    }
    void historyRecord()
    {
        QFETCH(QString, form);
        QFETCH(QString, type);
        QFETCH(bool, customerPays);
        Slip s(form);
        s.pick("DataGrid1", 1);
        s.pick("DataGrid2", 1);
        s.fill({.boxes = {{"Text5", "00012345"}, {"Text8", "1200.5"}, {"Text19", "货款"}}, .date = QDate(2026, 3, 5)});
        s.type("Text35", "7");   // typed over the confirmed day
        s.click("Command3");
        s.click("Command3");
        QCOMPARE(s.env.messages.shown.size(), 0);
        QCOMPARE(s.historyRows(), 2);
        const QStringList customer = {"北京测试科技有限公司", "6222002", "建设银行海淀支行"};
        const QStringList own = {"本公司乙", "1002", "中国银行城南支行"};
        const QStringList expected = QStringList{"2026-12-16", "2026-03-07", type, "00012345", "1200.5", "货款"}
                                     + (customerPays ? customer + own : own + customer) + QStringList{"", ""};
        QSqlQuery q(s.env.db());
        QVERIFY(q.exec("SELECT dyrq, fkrq, pzlx, pzhm, fkje, fkyt, fkrmc, fkrzhh, fkrkhh, skrmc, skrzhh, skrkhh, "
                       "sheng, shi FROM dyb"));
        QVERIFY(q.next());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(q.value(i).toString(), expected[i]);
    }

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

    // The key table of each slip: every layout key in file order with its millimetre box, and
    // the settings row and column (左右 or 上下) in which the user finds that box. 保存 writes
    // the keys in this order from their boxes, and the next load shows them in the same boxes.
    void layoutKeys_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("keys");   // key:box:row caption:左右|上下
        const QString common =
            "text1:Text57:整体:左右 text31:Text58:整体:上下 text27:Text42:日期年:左右 text32:Text46:日期年:上下 "
            "text36:Text44:日期月:左右 text37:Text45:日期日:左右 text38:Text47:付款人名称:左右 "
            "text39:Text48:付款人名称:上下 %1 text40:Text49:付款人账号:上下 text41:Text50:汇出行名称:上下 "
            "text60:Text51:人民币大写:左右 text62:Text52:人民币大写:上下 text70:Text53:票据种类:左右 "
            "text73:Text54:票据种类:上下 text76:Text55:票据张数:左右 text77:Text56:票据张数:上下 "
            "text80:Text66:小写间隔:左右 text64:Text67:人民币小写:左右 text69:Text68:人民币小写:上下 "
            "text74:Text71:票据号码:左右 text75:Text72:票据号码:上下 text78:Text63:用途:左右 text79:Text65:用途:上下";
        const QString twoColumns = common.arg("text59:Text61:收款人名称:左右");
        const QString oneColumn = common.arg("text59:Text61:收款人名称:上下")
                                  + " text90:Text84:收款人账号:上下 text91:Text85:汇入行名称:左右 text92:Text87:省:左右 "
                                    "text93:Text86:省:上下 text94:Text88:市:左右";
        QTest::newRow("jzddy") << "jzddy" << twoColumns;
        QTest::newRow("jzdgs3") << "jzdgs3" << twoColumns;
        QTest::newRow("jzdgs4") << "jzdgs4" << oneColumn;
        QTest::newRow("jzdgs5") << "jzdgs5" << oneColumn;
    }
    void layoutKeys()
    {
        QFETCH(QString, form);
        QFETCH(QString, keys);
        Slip s(form);
        QWidget* settings = s.form->tabs()->widget(1);
        const QList<QLabel*> labels = settings->findChildren<QLabel*>();
        // The caption nearest left of a box on its row, and the column heading nearest above it.
        auto rowOf = [&](QWidget* box) {
            QLabel* best = nullptr;
            for (QLabel* l : labels)
                if (std::abs(l->y() - box->y()) < 10 && l->x() < box->x() && (!best || l->x() > best->x()))
                    best = l;
            return best ? best->text() : QString();
        };
        auto columnOf = [&](QWidget* box) {
            QLabel* best = nullptr;
            for (QLabel* l : labels)
                if ((l->text() == u"左右" || l->text() == u"上下")
                    && (!best || std::abs(l->x() - box->x()) < std::abs(best->x() - box->x())))
                    best = l;
            return best ? best->text() : QString();
        };

        const QStringList table = keys.split(' ', Qt::SkipEmptyParts);
        s.click("Command10");
        for (int i = 0; i < table.size(); ++i) {
            const QStringList k = table[i].split(':');
            QLineEdit* box = s.box(k[1]);
            QVERIFY2(box && box->isEnabled(), qPrintable(k[1]));
            QCOMPARE(k[0] + " " + rowOf(box) + " " + columnOf(box), k[0] + " " + k[2] + " " + k[3]);
            box->setText(QString::number(i + 1));
        }
        QCOMPARE(int(s.form->definition().layoutFile.keys.size()), table.size());
        s.click("Command6");

        QFile file(s.env.file(layoutFileOf(form)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList written = QString::fromUtf8(file.readAll()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        QCOMPARE(written.takeFirst(), QStringLiteral("[MyApp]"));
        QStringList expected;
        for (int i = 0; i < table.size(); ++i)
            expected << table[i].section(':', 0, 0) + "=" + QString::number(57 * (i + 1));
        QCOMPARE(written, expected);

        VoucherForm again(definitionOf(form));
        for (int i = 0; i < table.size(); ++i)
            QCOMPARE(again.text(table[i].section(':', 1, 1)), QString::number(i + 1));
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

    // 退出 hides jzdgs3, jzdgs4 and jzdgs5 with everything typed, the layout as loaded; it
    // closes jzddy. The close box closes every slip.
    void hideAndClose_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("hides");
        QTest::newRow("jzddy") << "jzddy" << false;
        QTest::newRow("jzdgs3") << "jzdgs3" << true;
        QTest::newRow("jzdgs4") << "jzdgs4" << true;
        QTest::newRow("jzdgs5") << "jzdgs5" << true;
    }
    void hideAndClose()
    {
        QFETCH(QString, form);
        QFETCH(bool, hides);
        test::TestEnv env;
        registerVoucherForms();
        auto& registry = WindowRegistry::instance();
        auto* slip = qobject_cast<VoucherForm*>(registry.load(form));
        QVERIFY(slip);
        QVERIFY(registry.open(form));
        slip->findChild<QDateEdit*>("DTPicker1")->setDate(QDate(2025, 1, 2));
        slip->button("Command1")->click();
        slip->box("Text8")->setText("88");
        slip->button("Command10")->click();
        slip->box("Text57")->setText("3");   // typed, never saved
        QVERIFY(writeIniValues(env.file(layoutFileOf(form)), "MyApp", {{"text1", "570"}}));
        slip->button("Command7")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(registry.loaded(form) == slip, hides);

        QVERIFY(registry.open(form));
        auto* again = qobject_cast<VoucherForm*>(registry.loaded(form));
        QVERIFY(again && again->isVisible());
        QCOMPARE(again->text("Text8"), hides ? QStringLiteral("88") : QString());
        QCOMPARE(again->text("Text33"), hides ? QStringLiteral("2025") : QString());
        QCOMPARE(again->text("Text57"), hides ? QStringLiteral("3") : QStringLiteral("10"));
        QVERIFY(!again->box("Text57")->isEnabled());
        QCOMPARE(again->findChild<QDateEdit*>("DTPicker1")->date(), QDate(2026, 12, 16));
        QCOMPARE(again->focusWidget() ? again->focusWidget()->objectName() : QString(), QStringLiteral("Text43"));
        // A hidden slip prints with the layout it loaded.
        if (hides) {
            again->box("Text5")->setText("1");
            again->box("Text19")->setText("x");
            QVERIFY(again->print(again->definition().printButtons.front()));
            QCOMPARE(env.printer->jobs.back().texts().front().x, 4166.0);
        }

        again->close();   // the close box
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!registry.loaded(form));
        QVERIFY(registry.open(form));
        QCOMPARE(qobject_cast<VoucherForm*>(registry.loaded(form))->text("Text8"), QString());
    }

    // From the main window's buttons, one slip filled in by keyboard as a user would and
    // printed on the PDF printer.
    void fromTheMainWindow()
    {
        Slip data("jzddy");   // the customers and own accounts
        registerVoucherForms();
        MainWindow main;
        const struct {
            int button;
            const char* caption;
            const char* form;
        } buttons[] = {{12, "进账单(一)", "jzddy"}, {27, "进账单(三)", "jzdgs3"}, {36, "进账单(四)", "jzdgs4"},
                       {38, "进帐单(五)", "jzdgs5"}};
        for (const auto& b : buttons) {
            QCOMPARE(main.button(b.button)->text(), QString::fromUtf8(b.caption));
            main.button(b.button)->click();
            QWidget* w = WindowRegistry::instance().loaded(b.form);
            QVERIFY2(qobject_cast<VoucherForm*>(w) && w->isVisible(), b.form);
        }
        auto* slip = qobject_cast<VoucherForm*>(WindowRegistry::instance().loaded("jzdgs3"));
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

// The wire-transfer forms as the user works them: print positions, history record,
// print options and party fills, the shared wexo.ini, the cancel of edit mode, the own account
// chosen across re-queries, and one voucher through the real PDF printer. The checks in order:
// test_every_form.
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
#include "vouchers/cheque/cheque_forms.h"
#include "vouchers/vouchers.h"
#include "vouchers/wire/wire_forms.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QSqlQuery>

using namespace wexo;

namespace {

const QString LongName = QStringLiteral("杭州西湖文化创意产业发展集团股份有限公司");   // 20 characters

const QStringList FormNames = {"tydhpz", "tyywsqs", "dhpz03"};

FormDefinition definitionOf(const QString& name)
{
    if (name == u"dhpz03")
        return thirdWireTransfer();
    return name == u"tyywsqs" ? businessApplication() : firstWireTransfer();
}

// A program folder with customers and own accounts, and one open wire-transfer form.
struct Wire : test::FormFixture {
    explicit Wire(const QString& name = QStringLiteral("tydhpz"), const QByteArray& ini = QByteArray())
        : FormFixture(definitionOf(name), ini,
                      {{"岑沃软件有限公司", "6222001", "工商银行城西支行", "浙江", "杭州", "CWRJYXGS"},
                       {"北京测试科技有限公司", "6222002", "建设银行海淀支行", "北京", "海淀", "BJCSKJYXGS"},
                       {"北京测试科技有限公司分公司", "6222003", "建设银行朝阳支行", "北京", "朝阳", "BJCSKJYXGSFGS"},
                       {LongName, "6222004", "招商银行西湖支行", "浙江", "杭州", "HZXHWHCY"}},
                      {{"本公司甲", "1001", "农业银行城东支行", "江苏", "南京"}, {"本公司乙", "1002", "中国银行城南支行", "上海", "浦东"}})
    {
    }

    QString dyb(const char* column) { return env.scalar(QStringLiteral("SELECT %1 FROM dyb").arg(column)).toString(); }
};

// Print order and base positions of the wire transfer (一), every key 0.
const QString FirstWireFields =
    "Text33:4166,525 Text34:5241,525 Text35:5925,525 Text3:1675,816 Text22:1675,1166 Text4:1675,1516 "
    "Text5:2725,1516 Text30:1675,1866 Text28:1575,2316 Text25:6066,816 Text2:6066,1166 Text6:6066,1516 "
    "Text21:7200,1516 Text23:6066,1866 Text40:6066,3000 Text20:6066,3266 "
    "Text29:6508,2450 Text18:6800,2450 Text17:7092,2450 Text16:7384,2450 Text15:7676,2450 Text14:7968,2450 "
    "Text13:8260,2450 Text12:8552,2450 Text11:8844,2450 Text10:9136,2450 Text9:9428,2450";

// The wire transfer (三): no place row, every row under the accounts 350 twips higher.
const QString ThirdWireFields =
    "Text33:4166,525 Text34:5241,525 Text35:5925,525 Text3:1675,816 Text22:1675,1166 Text30:1675,1516 "
    "Text28:1575,1966 Text25:6066,816 Text2:6066,1166 Text23:6066,1516 Text40:6066,2650 Text20:6066,2916 "
    "Text29:6508,2100 Text18:6800,2100 Text17:7092,2100 Text16:7384,2100 Text15:7676,2100 Text14:7968,2100 "
    "Text13:8260,2100 Text12:8552,2100 Text11:8844,2100 Text10:9136,2100 Text9:9428,2100";

QString fieldsOf(const QString& name) { return name == u"dhpz03" ? ThirdWireFields : FirstWireFields; }

// Prints with every printed box showing its own tag (the date boxes their date) and gives
// box -> (x, y, size) of the page, checking the print order on the way.
struct Printed {
    QString text;
    double x, y, size;
};
QHash<QString, Printed> printNamed(Wire& w, const QString& fields, int button = 0)
{
    const auto order = test::spots(fields);
    // The capitals keep the amount's, which a print needs.
    const QString capitals = w.form->definition().amount.capitalsBox;
    const test::BoxTags tags(order);
    for (const auto& [box, at] : order)
        if (!w.form->definition().date.numericBoxes.contains(box) && box != capitals)
            w.form->setText(box, tags.of(box));
    QHash<QString, Printed> out;
    if (!w.form->print(w.form->definition().printButtons[std::size_t(button)]))
        return out;
    const std::vector<PrintOp> texts = w.lastJob().texts();
    const QStringList dates = {"2024", "3", "5"};
    std::size_t i = 0;
    for (const auto& [box, at] : order) {
        if (button == 1 && w.form->definition().date.numericBoxes.contains(box))
            continue;
        if (i >= texts.size())
            break;
        const PrintOp& op = texts[i++];
        const qsizetype d = w.form->definition().date.numericBoxes.indexOf(box);
        if (tags.boxOf(op.text) != (d >= 0 ? dates[d] : box == capitals ? w.form->text(capitals) : box))
            qWarning("printed %s where %s belongs", qPrintable(op.text), qPrintable(box));
        out.insert(box, {op.text, op.x, op.y, op.fontSize});
    }
    if (i != texts.size())
        qWarning("%d texts printed, %d expected", int(texts.size()), int(i));
    return out;
}

} // namespace

class TestWireForms : public QObject {
    Q_OBJECT
private slots:
    // Every field through the form to the recording printer: order, base positions, size, and
    // how the keys move them.
    void printPositions_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("expected");   // empty: every field at its base position
        QTest::newRow("tydhpz: no layout file") << "tydhpz" << QByteArray() << QString();
        QTest::newRow("tydhpz: whole form X 28.5, Y 28.5 rounds to 28")
            << "tydhpz" << QByteArray("[tydhpz]\ntext76=28.5\ntext77=28.5\n")
            << "Text33:4194.5,553 Text9:9456.5,2478 Text20:6094.5,3294 Text21:7228.5,1544";
        QTest::newRow("tydhpz: whole Y 29.5 rounds to 30, a field key keeps its fraction")
            << "tydhpz" << QByteArray("[tydhpz]\ntext77=29.5\ntext42=-28.5\n") << "Text33:4166,526.5 Text3:1675,846";
        QTest::newRow("tydhpz: whole Y -28.5 rounds to -28")
            << "tydhpz" << QByteArray("[tydhpz]\ntext77=-28.5\n") << "Text33:4166,497 Text20:6066,3238";
        QTest::newRow("tydhpz: date, payer and payee columns, name row")
            << "tydhpz" << QByteArray("[tydhpz]\ntext41=10\ntext42=-20\ntext44=11\ntext46=12\ntext48=57\ntext49=13\n"
                                      "text47=-57\ntext51=14\ntext45=15\n")
            << "Text33:4176,505 Text34:5252,505 Text35:5937,505 Text3:1732,829 Text22:1732,1180 Text30:1732,1881 "
               "Text25:6009,829 Text2:6009,1180 Text23:6009,1881 Text4:1675,1516";
        QTest::newRow("tydhpz: places, capitals, password, purpose")
            << "tydhpz" << QByteArray("[tydhpz]\ntext52=1\ntext53=2\ntext54=3\ntext62=4\ntext64=5\ntext66=6\ntext69=7\n"
                                      "text72=8\ntext73=9\ntext74=10\ntext50=11\n")
            << "Text4:1676,1518 Text5:2728,1518 Text6:6070,1518 Text21:7205,1518 Text28:1581,2323 Text40:6074,3009 "
               "Text20:6076,3277";
        QTest::newRow("tydhpz: digit row and spacing 10")
            << "tydhpz" << QByteArray("[tydhpz]\ntext70=5\ntext71=-5\ntext79=10\n")
            << "Text29:6513,2445 Text11:8929,2445 Text9:9533,2445";
        QTest::newRow("tyywsqs: no layout file") << "tyywsqs" << QByteArray() << QString();
        QTest::newRow("tyywsqs: its own file, whole X 28.5, Y 85.5 rounds to 86")
            << "tyywsqs" << QByteArray("[Myapp]\ntext76=28.5\ntext77=85.5\ntext47=1\ntext79=2\n")
            << "Text33:4194.5,611 Text25:6095.5,902 Text9:9476.5,2536";
        QTest::newRow("dhpz03: no layout file") << "dhpz03" << QByteArray() << QString();
        QTest::newRow("dhpz03: whole form X 28.5 and Y 28.5, neither rounded")
            << "dhpz03" << QByteArray("[MyApp]\ntext76=28.5\ntext77=28.5\n")
            << "Text33:4194.5,553.5 Text9:9456.5,2128.5 Text20:6094.5,2944.5 Text25:6094.5,844.5";
        QTest::newRow("dhpz03: field keys; the kept place keys move nothing")
            << "dhpz03" << QByteArray("[MyApp]\ntext48=57\ntext49=11\ntext45=5\ntext69=3\ntext71=4\ntext73=6\n"
                                      "text50=7\ntext52=570\ntext53=570\n")
            << "Text3:1732,827 Text22:1732,1166 Text30:1732,1521 Text28:1575,1969 Text29:6508,2104 "
               "Text40:6066,2656 Text20:6066,2923";
        QTest::newRow("dhpz03: digit spacing 10, low-digit spacing 20")
            << "dhpz03" << QByteArray("[MyApp]\ntext79=10\ntext59=20\n")
            << "Text29:6508,2100 Text14:8018,2100 Text13:8340,2100 Text11:8984,2100 Text9:9628,2100";
        QTest::newRow("dhpz03: low-digit spacing 1 mm moves 百 to 分 by 57 to 285")
            << "dhpz03" << QByteArray("[MyApp]\ntext59=57\n")
            << "Text14:7968,2100 Text13:8317,2100 Text12:8666,2100 Text11:9015,2100 Text10:9364,2100 Text9:9713,2100";
        QTest::newRow("tydhpz: plain section read where its own lacks a key")
            << "tydhpz" << QByteArray("[MyApp]\ntext76=57\ntext41=570\n[tydhpz]\ntext41=57\n") << "Text33:4280,525";
    }
    void printPositions()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, ini);
        QFETCH(QString, expected);
        Wire w(form, ini);
        w.fill({.boxes = {{"Text8", "1234.5"}}, .date = QDate(2024, 3, 5)});
        const QHash<QString, Printed> printed = printNamed(w, fieldsOf(form));
        QCOMPARE(printed.size(), int(test::spots(fieldsOf(form)).size()));
        const PrintJob& job = w.lastJob();
        QCOMPARE(job.paperHeight.value_or(0), 9000.0);
        QCOMPARE(job.paperWidth.value_or(0), 15000.0);
        QCOMPARE(job.orientation, 0);
        QCOMPARE(job.pageCount(), 1);
        for (const auto& [box, at] : test::spots(expected.isEmpty() ? fieldsOf(form) : expected)) {
            const Printed p = printed.value(box);
            QVERIFY2(qFuzzyCompare(p.x, at.x()) && qFuzzyCompare(p.y, at.y()),
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(box).arg(p.x).arg(p.y)));
            QCOMPARE(p.size, 9.0);
        }
    }

    // The print without date leaves out the three date fields and prints the rest unchanged.
    void printWithoutDate()
    {
        Wire w;
        w.fill({.boxes = {{"Text8", "5"}}, .confirmDate = false});
        const QHash<QString, Printed> printed = printNamed(w, FirstWireFields, 1);
        QCOMPARE(printed.size(), 24);
        QVERIFY(!printed.contains("Text33"));
        QCOMPARE(printed["Text3"].x, 1675.0);
        QCOMPARE(printed["Text9"].x, 9428.0);
        QCOMPARE(w.dyb("fkrq"), QStringLiteral("2026-12-16"));
        QCOMPARE(w.dyb("pzlx"), QStringLiteral("电汇凭证"));
    }

    // Every position must be one the printer takes (16 bits; the rounded whole-form Y of the
    // rounding forms within 16 bits) and no text may fall off the 9000-twip paper: the print is
    // refused before anything is recorded. A printer failing afterwards keeps the record and
    // says so.
    void printRefusals_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("refusal");   // empty: it prints
        const QString offPage = QStringLiteral("“委托日期年”的打印位置落在纸张之外");
        const QString range = QStringLiteral("的打印位置超出打印机的范围");
        QTest::newRow("tydhpz: 30 mm down prints") << "tydhpz" << QByteArray("[tydhpz]\ntext77=1710\n") << "";
        QTest::newRow("tydhpz: purpose at 32767, off the paper") << "tydhpz" << QByteArray("[tydhpz]\ntext77=29501\n") << offPage;
        QTest::newRow("tydhpz: one twip further") << "tydhpz" << QByteArray("[tydhpz]\ntext77=29502\n") << range;
        QTest::newRow("tyywsqs: far up") << "tyywsqs" << QByteArray("[MyApp]\ntext77=-40000\n") << range;
        QTest::newRow("dhpz03: purpose at 32767, off the paper") << "dhpz03" << QByteArray("[MyApp]\ntext77=29851\n") << offPage;
        QTest::newRow("dhpz03: half a twip further") << "dhpz03" << QByteArray("[MyApp]\ntext77=29851.5\n") << range;
        QTest::newRow("dhpz03: 400 mm right") << "dhpz03" << QByteArray("[MyApp]\ntext76=22800\n") << "纸张之外";
    }
    void printRefusals()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, ini);
        QFETCH(QString, refusal);
        Wire w(form, ini);
        w.fill({.boxes = {{"Text8", "5"}}, .date = QDate(2024, 3, 5)});
        w.checkRefusalAndFailedPrinter("Command3", refusal, QStringLiteral("打印记录已经保存"));
    }

    // The history record: the own account from the payer copies even when the payer is not
    // printed, the payee as printed, the amount as typed; the password nowhere.
    void history()
    {
        Wire w("tydhpz", "[tydhpz]\ntext57=1\n");
        w.pick("DataGrid1", 1);
        w.fill({.boxes = {{"Text39", "DH0001"}, {"Text8", "1234.5"}, {"Text19", "货款"}}, .date = QDate(2024, 3, 5)});
        w.type("Text40", "778899");
        w.click("Option4");   // 不打印汇款人信息
        QCOMPARE(w.text("Text3"), QString());
        w.click("Command3");
        QCOMPARE(w.env.messages.shown.size(), 0);
        const QStringList expected = {"2026-12-16", "2024-03-05", "电汇凭证", "DH0001", "1234.5", "货款", "本公司甲", "1001",
                                      "农业银行城东支行", "北京测试科技有限公司", "6222002", "建设银行海淀支行", "", ""};
        QSqlQuery q(w.env.db());
        QVERIFY(q.exec("SELECT dyrq, fkrq, pzlx, pzhm, fkje, fkyt, fkrmc, fkrzhh, fkrkhh, skrmc, skrzhh, skrkhh, sheng, shi "
                       "FROM dyb"));
        QVERIFY(q.next());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(q.value(i).toString(), expected[i]);
        QVERIFY(!q.next());
        // The password printed, and is kept neither in the history nor in the layout file.
        bool printed = false;
        for (const PrintOp& op : w.lastJob().texts())
            printed = printed || op.text == u"778899";
        QVERIFY(printed);
        QCOMPARE(w.env.scalar("SELECT COUNT(*) FROM dyb WHERE (dyrq || fkrq || pzlx || pzhm || fkje || fkyt || fkrmc || "
                              "fkrzhh || fkrkhh || skrmc || skrzhh || skrkhh) LIKE '%778899%'")
                     .toInt(),
                 0);
        w.click("Command12");
        w.click("Command9");
        QFile ini(w.env.file("wexo.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains("778899"));
        w.click("Command3");   // the same voucher again: a second record
        QCOMPARE(w.historyRows(), 2);
    }

    // What tells the forms apart: names, layout file, tags, print buttons, the amount in
    // capitals, the voucher type recorded.
    void differences_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("titles");   // window, entry tab, settings tab, title label, heading
        QTest::addColumn<QString>("layoutFile");
        QTest::addColumn<QStringList>("tags");     // customer, purpose
        QTest::addColumn<bool>("undatedPrint");
        QTest::addColumn<bool>("capitalsTyped");
        QTest::addColumn<QString>("voucherType");
        QTest::newRow("tydhpz") << "tydhpz"
                                << QStringList{"电汇凭证打印(一)", "电汇凭证打印(一)", "电汇凭证打印(一)机设置",
                                               "电汇凭证打印(一)", "电汇凭证"}
                                << "wexo.ini" << QStringList{"通用电汇凭证", "通用电汇凭证"} << true << true << "电汇凭证";
        QTest::newRow("tyywsqs") << "tyywsqs"
                                 << QStringList{"通用业务申请书打印", "通用业务申请书打印", "通用业务申请书打印设置",
                                                "通用业务申请书", "通用业务申请书"}
                                 << "tyywsqs.ini" << QStringList{"通用电汇凭证", "通用业务申请书"} << false << false
                                 << "业务申请书";
        QTest::newRow("dhpz03") << "dhpz03"
                                << QStringList{"电汇凭证打印(三)", "电汇凭证打印(三)", "电汇凭证(三)打印设置",
                                               "电汇凭证打印(三)", "电汇凭证"}
                                << "wexo03.ini" << QStringList{"电汇凭证三", "电汇凭证三"} << false << false << "电汇凭证";
    }
    void differences()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, titles);
        QFETCH(QString, layoutFile);
        QFETCH(QStringList, tags);
        QFETCH(bool, undatedPrint);
        QFETCH(bool, capitalsTyped);
        QFETCH(QString, voucherType);
        Wire w(form);
        const FormDefinition& d = w.form->definition();
        QCOMPARE(w.form->windowTitle(), titles[0]);
        QCOMPARE(w.form->tabs()->tabText(0), titles[1]);
        QCOMPARE(w.form->tabs()->tabText(1), titles[2]);
        const QString titleLabel = form == u"dhpz03" ? QStringLiteral("Label24") : QStringLiteral("Label62");
        QCOMPARE(w.form->findChild<QLabel*>(titleLabel)->text(), titles[3]);
        QCOMPARE(w.form->findChild<QLabel*>("Label47")->text(), titles[4]);
        QCOMPARE(d.layoutFile.fileName, layoutFile);
        for (const char* grid : {"DataGrid1", "DataGrid2"})   // both grids under the customer headings
            QCOMPARE(w.form->findChild<QTableView*>(grid)->model()->headerData(0, Qt::Horizontal).toString(),
                     QStringLiteral("客户名称"));
        QCOMPARE(QStringList({d.pickLists.customerTag, d.pickLists.purposeTag}), tags);
        QCOMPARE(w.form->button("Command14") != nullptr, undatedPrint);
        QCOMPARE(!w.box("Text28")->isReadOnly(), capitalsTyped);
        w.type("Text8", "5");
        QCOMPARE(w.text("Text28"), QStringLiteral("伍元整"));
        w.fill({.boxes = {{"Text8", "5"}}, .date = QDate(2024, 3, 5)});
        w.click("Command3");
        QCOMPARE(w.dyb("pzlx"), voucherType);
        // Its layout is kept in its own file only.
        if (w.form->button("Command9")->text() == u"记注此设置")
            w.click("Command9");
        w.click("Command12");
        const QStringList files = QDir(w.env.folder()).entryList({"*.ini"});
        QCOMPARE(files, QStringList{layoutFile});
    }

    // The fills and the two print options, at loading and afterwards.
    void fillsAndOptions()
    {
        {   // print-payer on, places off: the payer shows, the four places are empty
            Wire w("tydhpz", "[tydhpz]\ntext57=1\ntext119=0\n");
            QCOMPARE(w.text("Text3"), QStringLiteral("本公司甲"));
            QCOMPARE(w.text("Text22"), QStringLiteral("1001"));
            QCOMPARE(w.text("Text30"), QStringLiteral("农业银行城东支行"));
            QCOMPARE(w.text("Text25"), QStringLiteral("岑沃软件有限公司"));
            for (const char* place : {"Text4", "Text5", "Text6", "Text21"})
                QCOMPARE(w.text(place), QString());
            // The pick list's name fills the payee's place whatever the option; a row pick
            // empties it again.
            w.form->deliver("Text7", "北京测试科技有限公司");
            QCOMPARE(w.text("Text6"), QStringLiteral("北京"));
            QCOMPARE(w.text("Text21"), QStringLiteral("海淀"));
            w.pick("DataGrid1", 1);
            QCOMPARE(w.text("Text6"), QString());
            QCOMPARE(w.text("Text25"), QStringLiteral("北京测试科技有限公司分公司"));
            // The option buttons show no choice even when the stored values are on.
            QVERIFY(!w.form->findChild<QAbstractButton*>("Option3")->isChecked());
        }
        {   // print-payer missing, places on: the payer's place shows beside an empty name
            Wire w("tydhpz", "[tydhpz]\ntext119=1\n");
            QCOMPARE(w.text("Text3"), QString());
            QCOMPARE(w.text("Text4"), QStringLiteral("江苏"));
            QCOMPARE(w.text("Text5"), QStringLiteral("南京"));
            QCOMPARE(w.text("Text6"), QStringLiteral("浙江"));
            // An own-account row pick shows the payer whatever the print-payer option.
            w.pick("DataGrid2", 1);
            QCOMPARE(w.text("Text3"), QStringLiteral("本公司乙"));
            QCOMPARE(w.text("Text4"), QStringLiteral("上海"));
            w.click("Option4");
            for (const char* payer : {"Text3", "Text22", "Text4", "Text5", "Text30"})
                QCOMPARE(w.text(payer), QString());
            w.click("Option3");
            QCOMPARE(w.text("Text3"), QStringLiteral("本公司乙"));
            QCOMPARE(w.text("Text5"), QStringLiteral("浦东"));
            w.click("Option2");
            for (const char* place : {"Text4", "Text5", "Text6", "Text21"})
                QCOMPARE(w.text(place), QString());
            w.click("Option1");
            QCOMPARE(w.text("Text4"), QStringLiteral("上海"));
            QCOMPARE(w.text("Text21"), QStringLiteral("杭州"));
        }
    }

    // 记注此设置 writes the print-places value alone; 保存 writes the other 26 keys and not it.
    void storePlacesAndSave()
    {
        Wire w("tydhpz", "[tydhpz]\ntext119=1\ntext41=570\n");
        w.click("Option2");
        w.click("Command9");
        IniDocument ini;
        QVERIFY(ini.load(w.env.file("wexo.ini")));
        QCOMPARE(ini.value("tydhpz", "text119").value_or(QString()), QStringLiteral("0"));
        QCOMPARE(ini.value("tydhpz", "text41").value_or(QString()), QStringLiteral("570"));
        QVERIFY(!ini.value("tydhpz", "text57"));
        w.click("Option1");
        w.click("Command13");
        w.type("Text85", "12.5");
        w.click("Command12");
        QVERIFY(ini.load(w.env.file("wexo.ini")));
        QCOMPARE(ini.value("tydhpz", "text119").value_or(QString()), QStringLiteral("0"));
        QCOMPARE(ini.value("tydhpz", "text41").value_or(QString()), QStringLiteral("712.5"));
        QCOMPARE(ini.value("tydhpz", "text57").value_or(QString()), QStringLiteral("0"));
        for (const LayoutKey& k : firstWireTransfer().layoutFile.keys)
            QVERIFY2(ini.value("tydhpz", k.key), qPrintable(k.key));
    }

    // wexo.ini holds the cheque form's layout and this form's: a save in either moves no field
    // of the other.
    void sharedLayoutFile()
    {
        const QByteArray both = "[MyApp]\ntext73=570\ntext74=-285\ntext76=114\ntext77=57\ntext79=28.5\n"
                                "[tydhpz]\ntext73=171\ntext74=228\ntext76=285\ntext77=342\ntext79=399\n";
        const QStringList shared = {"text73", "text74", "text76", "text77", "text79"};
        {   // this form saves: the cheque's values stay
            Wire w("tydhpz", both);
            QCOMPARE(w.text("Text83"), QStringLiteral("5"));   // 整体调整 左右: text76 = 285
            w.click("Command13");
            w.type("Text83", "1");
            w.type("Text114", "2");   // 支付密码 上下: text73
            w.click("Command12");
            IniDocument ini;
            QVERIFY(ini.load(w.env.file("wexo.ini")));
            const QStringList cheque = {"570", "-285", "114", "57", "28.5"};
            for (int i = 0; i < shared.size(); ++i)
                QCOMPARE(ini.value("MyApp", shared[i]).value_or(QString()), cheque[i]);
            QCOMPARE(ini.value("tydhpz", "text76").value_or(QString()), QStringLiteral("57"));
            QCOMPARE(ini.value("tydhpz", "text73").value_or(QString()), QStringLiteral("114"));
            // The cheque form still reads its own values.
            VoucherForm cheque2(firstChequeForm());
            QCOMPARE(cheque2.text("Text42"), QStringLiteral("10"));   // 日期年 左右: text73 = 570
            QCOMPARE(cheque2.text("Text45"), QStringLiteral("2"));    // 日期日 左右: text76 = 114
        }
        {   // the cheque form saves: this form's values stay
            test::TestEnv env;
            QFile f(env.file("wexo.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(both);
            f.close();
            {
                VoucherForm cheque(firstChequeForm());
                cheque.enterEditMode();
                cheque.box("Text42")->setText("3");
                cheque.box("Text45")->setText("4");
                cheque.saveSettings();
            }
            IniDocument ini;
            QVERIFY(ini.load(env.file("wexo.ini")));
            QCOMPARE(ini.value("MyApp", "text73").value_or(QString()), QStringLiteral("171"));
            const QStringList mine = {"171", "228", "285", "342", "399"};
            for (int i = 0; i < shared.size(); ++i)
                QCOMPARE(ini.value("tydhpz", shared[i]).value_or(QString()), mine[i]);
            VoucherForm wire(firstWireTransfer());
            QCOMPARE(wire.text("Text83"), QStringLiteral("5"));   // text76 = 285
            QCOMPARE(wire.text("Text114"), QStringLiteral("3"));  // text73 = 171
            QCOMPARE(wire.text("Text117"), QStringLiteral("7"));  // text79 = 399
        }
    }

    // 取消 leaves edit mode without saving: the boxes are locked and keep what was typed, the
    // settings tab's exit is enabled again, nothing is written and the print keeps the stored
    // offsets; a later save stores what the boxes show. Edit mode survives an activation.
    void cancelEdit()
    {
        Wire w("tydhpz", "[tydhpz]\ntext41=57\n");
        QLineEdit* year = w.box("Text85");
        QCOMPARE(year->text(), QStringLiteral("1"));
        QVERIFY(!year->isEnabled());
        w.click("Command13");
        QVERIFY(year->isEnabled());
        QVERIFY(!w.form->button("Command10")->isEnabled());
        QVERIFY(w.form->button("Command11")->isEnabled());
        w.form->activationReset();   // a pick list closed over the form
        QVERIFY(year->isEnabled());
        year->setText("5");
        w.click("Command11");
        QVERIFY(!year->isEnabled());
        QCOMPARE(year->text(), QStringLiteral("5"));
        QVERIFY(w.form->button("Command10")->isEnabled());
        QCOMPARE(readIniValue(w.env.file("wexo.ini"), "tydhpz", "text41"), QStringLiteral("57"));
        w.fill({.boxes = {{"Text8", "5"}}, .date = QDate(2024, 3, 5)});
        w.click("Command3");
        QCOMPARE(w.lastJob().texts().front().x, 4166.0 + 57);
        w.click("Command12");   // saves the cancelled edit, in or out of edit mode
        QCOMPARE(readIniValue(w.env.file("wexo.ini"), "tydhpz", "text41"), QStringLiteral("285"));
        QVERIFY(!year->isEnabled());
        w.click("Command3");
        QCOMPARE(w.lastJob().texts().front().x, 4166.0 + 285);
        w.click("Command10");   // the settings tab's exit closes the form like the entry tab's
        QVERIFY(!w.form->isVisible());
    }

    // The own account the user picked stays the payer through a pick list's re-query and a
    // customer search: the paper and the history record both name it.
    void chosenOwnAccount_data()
    {
        QTest::addColumn<QString>("form");
        for (const QString& f : FormNames)
            QTest::newRow(qPrintable(f)) << f;
    }
    void chosenOwnAccount()
    {
        QFETCH(QString, form);
        Wire w(form, "[MyApp]\ntext57=1\n");
        registerReferenceWindows();
        w.env.exec("INSERT INTO ytb (yt) VALUES ('差旅费')");
        w.pick("DataGrid2", 1);
        w.click("Command2");   // the purpose pick list; its closing re-queries the lists
        auto* purposes = qobject_cast<PickListWindow*>(WindowRegistry::instance().loaded("xzyt"));
        QVERIFY(purposes);
        QCOMPARE(purposes->callerTag(), w.form->definition().pickLists.purposeTag);
        purposes->box()->setText("差旅费");
        purposes->confirmButton()->click();
        QCOMPARE(w.text("Text20"), QStringLiteral("差旅费"));
        QCOMPARE(w.focused(), QStringLiteral("Text43"));
        w.type("Text43", "北京");
        w.click("Command5");
        QCOMPARE(w.focused(), QStringLiteral("Text39"));
        QCOMPARE(w.text("Text25"), QStringLiteral("北京测试科技有限公司"));
        w.fill({.boxes = {{"Text8", "5"}}, .date = QDate(2024, 3, 5)});
        w.click("Command3");
        QCOMPARE(w.dyb("fkrmc"), QStringLiteral("本公司乙"));
        QCOMPARE(w.dyb("fkrzhh"), QStringLiteral("1002"));
        QCOMPARE(w.lastJob().texts()[3].text, QStringLiteral("本公司乙"));
    }

    // The amount, the purpose copy, the Enter chain and the search messages.
    void entry()
    {
        Wire w;
        w.type("Text8", "999999999.99");
        w.type("Text8", "1234.5");
        QCOMPARE(w.text("Text38"), QStringLiteral("1234.5"));
        QCOMPARE(w.text("Text28"), QStringLiteral("壹仟贰佰叁拾肆元伍角整"));
        const QStringList boxes = {"Text29", "Text18", "Text17", "Text16", "Text15", "Text14",
                                   "Text13", "Text12", "Text11", "Text10", "Text9"};
        const QStringList digits = {"", "", "", "", "￥", "1", "2", "3", "4", "5", "0"};
        for (int i = 0; i < boxes.size(); ++i)
            QCOMPARE(w.text(boxes[i]), digits[i]);
        QVERIFY(!w.box("Text28")->isReadOnly());
        QVERIFY(!w.box("Text29")->isReadOnly());
        QVERIFY(w.box("Text18")->isReadOnly());
        w.type("Text19", "差旅费");
        QCOMPARE(w.text("Text20"), QStringLiteral("差旅费"));
        const std::pair<const char*, const char*> chain[] = {
            {"Text43", "Command8"}, {"Text39", "Command1"}, {"Text8", "Text19"}, {"Text19", "Command3"}};
        for (const auto& [from, to] : chain) {
            w.form->widget(from)->setFocus();
            QTest::keyClick(w.form->widget(from), Qt::Key_Return);
            QCOMPARE(w.focused(), QString::fromLatin1(to));
        }
        QCOMPARE(w.historyRows(), 0);
        w.click("Command8");
        QCOMPARE(w.env.messages.last().text, QStringLiteral("请输入公司名称名称的字母简称，如岑沃软件输入cwrj"));
        QCOMPARE(w.env.messages.last().title, QStringLiteral("信息提示"));
        w.type("Text43", "没有");
        w.env.messages.answer(MsgResult::No);
        w.click("Command5");
        QCOMPARE(w.env.messages.last().text, QStringLiteral("没有查询到客户，是否重新查询？"));
        QCOMPARE(w.focused(), QStringLiteral("Command7"));
    }

    // dhpz03: a name of more than 18 characters prints as its first 18 and the rest, 10 twips
    // above and 140 below the one-line place, at 7 points (payer) or 8 (payee); the history
    // keeps the whole name.
    void longNames_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lines");   // "text@x,y,size"
        const QString n18 = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛");
        const QString n19 = n18 + QStringLiteral("壬");
        const QString n40 = n19 + QStringLiteral("子丑寅卯辰巳午未申酉戌亥金木水火土日月星风");
        QTest::newRow("payer of 18") << "Text3" << n18 << QStringList{n18 + "@1760.5,855.5,9"};
        QTest::newRow("payer of 19") << "Text3" << n19 << QStringList{n18 + "@1760.5,845.5,7", "壬@1760.5,995.5,7"};
        QTest::newRow("payee of 18") << "Text25" << n18 << QStringList{n18 + "@6037.5,855.5,9"};
        // The payee's two lines stand 150 twips apart: their line boxes at 8 points (169 twips
        // high) overlap, their ink (a character's is about 149 twips high) does not.
        QTest::newRow("payee of 19") << "Text25" << n19 << QStringList{n18 + "@6037.5,845.5,8", "壬@6037.5,995.5,8"};
        QTest::newRow("payee of 40") << "Text25" << n40
                                     << QStringList{n18 + "@6037.5,845.5,8", n40.mid(18) + "@6037.5,995.5,8"};
    }
    void longNames()
    {
        QFETCH(QString, box);
        QFETCH(QString, name);
        QFETCH(QStringList, lines);
        Wire w("dhpz03", "[MyApp]\ntext57=1\ntext48=57\ntext47=-57\ntext49=11\ntext76=28.5\ntext77=28.5\n");
        w.fill({.boxes = {{"Text8", "5"}}, .date = QDate(2024, 3, 5)});
        w.form->setText(box, name);
        w.click("Command3");
        std::vector<PrintOp> ops;
        for (const PrintOp& op : w.lastJob().texts())
            if (op.y < 1100)   // the date and name rows
                ops.push_back(op);
        QStringList printed;
        for (const PrintOp& op : ops)
            if (qFuzzyCompare(op.x, box == u"Text3" ? 1760.5 : 6037.5))
                printed << QStringLiteral("%1@%2,%3,%4").arg(op.text).arg(op.x).arg(op.y).arg(op.fontSize);
        QCOMPARE(printed, lines);
        QCOMPARE(w.dyb(box == u"Text3" ? "fkrmc" : "skrmc"), box == u"Text3" ? QStringLiteral("本公司甲") : name);
    }

    // A long name that a search brings, with no row pick, prints in two lines of that name.
    void longNameFromSearch()
    {
        Wire w("dhpz03");
        w.type("Text43", "杭州");
        w.click("Command5");
        QCOMPARE(w.text("Text25"), LongName);
        w.fill({.boxes = {{"Text8", "5"}}, .date = QDate(2024, 3, 5)});
        w.click("Command3");
        QStringList payee;
        for (const PrintOp& op : w.lastJob().texts())
            if (op.x == 6066.0 && op.y < 1100)
                payee << QStringLiteral("%1@%2,%3").arg(op.text).arg(op.y).arg(op.fontSize);
        QCOMPARE(payee, QStringList({"杭州西湖文化创意产业发展集团股份有限@806,8", "公司@956,8"}));
    }

    // dhpz03's own window and file: no places, a printer choice, the low-digit spacing; the save
    // writes its 27 keys into wexo03.ini, the place keys as they were read; wexo.ini stays away.
    void thirdWireLayout()
    {
        Wire w("dhpz03", "[MyApp]\ntext52=abc\ntext53=-57.5\ntext54=1\ntext62=2\ntext57=1\n");
        for (const char* gone : {"Text4", "Text5", "Text6", "Text21", "Option1", "Option2", "Command14", "Text93",
                                 "Text94", "Text95", "Text103", "Text105", "Text1", "Text37"})
            QVERIFY2(!w.form->widget(gone), gone);
        QCOMPARE(w.text("Text3"), QStringLiteral("本公司甲"));
        w.click("Option4");
        QCOMPARE(w.text("Text3"), QString());
        w.pick("DataGrid2", 1);   // fills the payer whatever the option
        QCOMPARE(w.text("Text3"), QStringLiteral("本公司乙"));
        QCOMPARE(w.text("Text32"), QStringLiteral("本公司乙"));
        w.click("Command13");
        w.type("Text58", "1");
        w.type("Text83", "0.5");
        w.click("Command12");
        IniDocument ini;
        QVERIFY(ini.load(w.env.file("wexo03.ini")));
        const std::pair<const char*, const char*> stored[] = {
            {"text52", "abc"}, {"text53", "-57.5"}, {"text54", "1"}, {"text62", "2"}, {"text64", ""},
            {"text59", "57"}, {"text76", "28.5"}, {"text57", "0"}};
        for (const auto& [k, v] : stored)
            QCOMPARE(ini.value("MyApp", k).value_or("missing"), QString::fromUtf8(v));
        for (const LayoutKey& k : thirdWireTransfer().layoutFile.keys)
            QVERIFY2(ini.value("MyApp", k.key), qPrintable(k.key));
        QVERIFY(!ini.value("MyApp", "text119"));
        QVERIFY(!QFile::exists(w.env.file("wexo.ini")));
        // 选择打印机 opens the printer choice; its closing runs the activation.
        registerShellWindows();
        w.setDate(QDate(2023, 1, 1));
        w.click("Command9");
        QVERIFY(WindowRegistry::instance().loaded("xzdyj"));
        QCOMPARE(w.form->findChild<QDateEdit*>("DTPicker1")->date(), QDate(2026, 12, 16));
    }

    // One voucher from the keyboard through the real PDF printer, read back from the page.
    void pdfPage()
    {
        Wire w("tydhpz", "[tydhpz]\ntext57=1\ntext119=1\ntext76=57\n");
        Printers::instance().setCurrent(w.env.pdf->deviceName());
        QTest::keyClicks(w.box("Text43"), "bj");
        QTest::keyClick(w.box("Text43"), Qt::Key_Return);
        QTest::keyClick(w.form->button("Command8"), Qt::Key_Return);   // initials search
        QCOMPARE(w.focused(), QStringLiteral("Text39"));
        QTest::keyClicks(w.box("Text39"), "DH0001");
        QTest::keyClick(w.box("Text39"), Qt::Key_Return);
        w.setDate(QDate(2024, 3, 5));
        QTest::keyClick(w.form->button("Command1"), Qt::Key_Return);   // date confirmation
        QTest::keyClicks(w.box("Text8"), "1234.56");
        QTest::keyClick(w.box("Text8"), Qt::Key_Return);
        w.box("Text19")->insert("货款");
        QTest::keyClicks(w.box("Text40"), "778899");
        w.click("Command3");
        QCOMPARE(w.env.messages.shown.size(), 0);
        const test::PdfPage page = test::readPdfWords(w.form->lastPrintedFile());
        QCOMPARE(qRound(page.width), 750);    // 15000 twips
        QCOMPARE(qRound(page.height), 450);   // 9000 twips
        const double tolerance = 0.5 * 72 / 25.4;
        const struct {
            const char* text;
            double x, y;
        } expected[] = {{"2024", 4166, 525}, {"本公司甲", 1675, 816}, {"江苏", 1675, 1516}, {"南京", 2725, 1516},
                        {"壹仟贰佰叁拾肆元伍角陆分", 1575, 2316}, {"北京测试科技有限公司", 6066, 816},
                        {"海淀", 7200, 1516}, {"建设银行海淀支行", 6066, 1866}, {"778899", 6066, 3000},
                        {"货款", 6066, 3266}, {"￥", 7676, 2450}};
        for (const auto& e : expected) {
            const auto word = page.find(QString::fromUtf8(e.text));
            QVERIFY2(word, e.text);
            QVERIFY2(std::abs(word->xMin - (e.x + 57) / 20) < tolerance, e.text);
            QVERIFY2(std::abs(word->yMin - e.y / 20) < tolerance, e.text);
        }
        if (qEnvironmentVariableIsEmpty("WEXO_SHOTS"))
            return;
        const QString dir = qEnvironmentVariable("WEXO_SHOTS");
        QFile::copy(w.form->lastPrintedFile(), dir + "/tydhpz.pdf");
        w.form->grab().save(dir + "/tydhpz.png");
        w.form->tabs()->setCurrentIndex(1);
        w.form->grab().save(dir + "/tydhpz-settings.png");
        for (const QString& name : FormNames) {
            Wire shot(name, "[MyApp]\ntext57=1\ntext119=1\n");
            Printers::instance().setCurrent(shot.env.pdf->deviceName());
            shot.fill({.boxes = {{"Text39", "DH0001"}, {"Text8", "1234.56"}, {"Text19", "货款"}}, .date = QDate(2024, 3, 5)});
            shot.pick("DataGrid1", 3);   // the long name, on two lines where the form splits names
            shot.click("Command3");
            QFile::copy(shot.form->lastPrintedFile(), dir + "/" + name + ".pdf");
            shot.form->grab().save(dir + "/" + name + ".png");
            shot.form->tabs()->setCurrentIndex(1);
            shot.form->grab().save(dir + "/" + name + "-settings.png");
        }
    }
};

WEXO_TEST_MAIN(TestWireForms)
#include "test_wire_forms.moc"

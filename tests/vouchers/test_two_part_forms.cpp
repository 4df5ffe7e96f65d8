// The vouchers with a receipt part and a main part on one sheet, as the user works them: print
// positions at zero and non-zero offsets, digit rows, the layout file, checks, history and one
// page through the real PDF printer.
#include "platform/ini_file.h"
#include "platform/window_registry.h"
#include "reference/reference_windows.h"
#include "store/row_list.h"
#include "support/form_fixture.h"
#include "support/pdf_probe.h"
#include "support/test_env.h"
#include "voucher/voucher_form.h"
#include "vouchers/two_part/two_part_forms.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>

using namespace wexo;

namespace {

const std::vector<test::CustomerRow> Customers = {
    {"岑沃软件有限公司", "6222001", "工商银行城西支行", "浙江", "杭州", "CWRJYXGS"},
    {"北京测试科技有限公司", "6222002", "建设银行海淀支行", "北京", "海淀", "BJCSKJYXGS"}};
const std::vector<test::OwnAccountRow> OwnAccounts = {{"本公司甲", "1001", "农业银行城东支行"},
                                                      {"本公司乙", "1002", "中国银行城南支行"}};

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

QStringList boxesOf(const QString& table)
{
    QStringList boxes;
    for (const QString& item : table.split(' ', Qt::SkipEmptyParts))
        boxes << item.section(':', 0, 0);
    return boxes;
}

// Prints with every printed box showing its own name (the date boxes their date) and compares
// each field with the expected spots; the print order is that of `fields`.
void comparePrint(const test::FormFixture& f, const PrintButtonDef& button, const QString& fields, const QString& spots,
                  const QHash<QString, QString>& dates)
{
    const QStringList order = boxesOf(fields);
    for (auto it = order.crbegin(); it != order.crend(); ++it)   // main boxes before their copies
        if (!dates.contains(*it))
            f.form->setText(*it, *it);
    QVERIFY(f.form->print(button));
    const QHash<QString, QPointF> expected = positions(spots.isEmpty() ? fields : spots);
    const std::vector<PrintOp> texts = f.lastJob().texts();
    QCOMPARE(int(texts.size()), order.size());
    for (int i = 0; i < order.size(); ++i) {
        const PrintOp& op = texts[std::size_t(i)];
        QCOMPARE(op.text, dates.value(order[i], order[i]));
        if (!expected.contains(order[i]))
            continue;
        QVERIFY2(qFuzzyCompare(op.x, expected[order[i]].x()) && qFuzzyCompare(op.y, expected[order[i]].y()),
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(order[i]).arg(op.x).arg(op.y)));
    }
}

// ---- jzdgs2 -------------------------------------------------------------------------------------

struct Slip : test::FormFixture {
    explicit Slip(const QByteArray& ini = QByteArray()) : FormFixture(twoPartDepositSlip(), ini, Customers, OwnAccounts) {}

    void fill(bool number, bool date, const QString& amount) const
    {
        if (number)
            type("Text41", "00012345");
        if (date) {
            setDate(QDate(2026, 3, 5));
            click("Command1");
        }
        if (!amount.isNull())
            type("Text8", amount);
    }
    QString file() const { return env.file("jzdgs2.ini"); }
};

const QString SlipReceiptDigits = "Text83:869,2250 Text82:1069,2250 Text81:1269,2250 Text80:1469,2250 "
                                  "Text79:1669,2250 Text78:1869,2250 Text77:2069,2250 Text76:2269,2250 "
                                  "Text37:2469,2250 Text36:2669,2250 Text32:2869,2250 ";
const QString SlipMainDigits = "Text84:9799,2500 Text18:10019,2500 Text17:10239,2500 Text16:10459,2500 "
                               "Text15:10679,2500 Text14:10899,2500 Text13:11119,2500 Text12:11339,2500 "
                               "Text11:11559,2500 Text10:11779,2500 Text9:11999,2500";
// Print order and base positions of the 48 fields.
const QString SlipFields = "Text38:1220,850 Text39:1945,850 Text40:2470,850 Text33:5970,800 Text34:7110,800 "
                           "Text35:7920,800 Text26:1069,1150 Text24:1069,1500 Text21:1069,1850 "
                           + SlipReceiptDigits
                           + "Text5:1069,2650 Text6:1069,3000 Text4:1069,3350 Text27:1069,3850 Text29:1869,3850 "
                             "Text85:1069,4150 Text3:5109,1150 Text22:5109,1500 Text30:5109,1850 Text28:5009,2400 "
                             "Text25:9169,1150 Text2:9169,1500 Text23:9169,1850 Text19:4549,2850 Text86:5549,2850 "
                             "Text41:4549,3150 Text87:4549,3450 "
                           + SlipMainDigits;
const QHash<QString, QString> SlipDates = {{"Text38", "2026"}, {"Text39", "3"},  {"Text40", "5"},
                                           {"Text33", "贰零贰陆"}, {"Text34", "叁"}, {"Text35", "零伍"}};

// A word with this text whose top-left corner lies within half a millimetre of (x, y) twips.
bool wordAt(const test::PdfPage& page, const QString& text, double x, double y)
{
    const double tolerance = 0.5 * 72 / 25.4;
    return std::any_of(page.words.begin(), page.words.end(), [&](const test::PdfWord& w) {
        return w.text == text && std::abs(w.xMin - x / 20) < tolerance && std::abs(w.yMin - y / 20) < tolerance;
    });
}

QStringList digitsOf(const test::FormFixture& f, const QStringList& boxes)
{
    QStringList out;
    for (const QString& b : boxes)
        out << f.text(b);
    return out;
}

const QStringList SlipReceiptRow = boxesOf(SlipReceiptDigits);
const QStringList SlipMainRow = boxesOf(SlipMainDigits);

} // namespace

class TestTwoPartForms : public QObject {
    Q_OBJECT
private slots:
    // jzdgs2: every field through the recording printer, its order, base position and how the
    // millimetre values move it (× 57 twips, the receipt digit spacing × 6 twips a unit).
    void slipPositions_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("spots");   // empty: every field at its base position
        QTest::newRow("no layout file") << QByteArray() << QString();
        QTest::newRow("whole form 1 mm right, 0.5 mm down, nothing rounded")
            << QByteArray("[MyApp]\ntext74=1\ntext75=0.5\n")
            << "Text38:1277,878.5 Text32:2926,2278.5 Text9:12056,2528.5 Text28:5066,2428.5 Text87:4606,3478.5";
        QTest::newRow("receipt spacing 3: 分 180 further, main row stays")
            << QByteArray("[MyApp]\ntext93=3\n")
            << "Text83:869,2250 Text82:1087,2250 Text81:1305,2250 Text32:3049,2250 Text84:9799,2500 "
               "Text18:10019,2500 Text9:11999,2500";
        QTest::newRow("spacing -10 with the receipt row's keys")
            << QByteArray("[MyApp]\ntext93=-10\ntext48=1\ntext54=-1\n")
            << "Text83:926,2193 Text82:1066,2193 Text32:2326,2193 Text9:11999,2500";
        QTest::newRow("receipt parties: one column key, a row key each")
            << QByteArray("[MyApp]\ntext47=1.5\ntext51=1\ntext53=-2\ntext55=2\ntext57=abc\n")
            << "Text26:1154.5,1207 Text24:1154.5,1500 Text21:1154.5,1736 Text5:1154.5,2764 Text4:1154.5,3350";
        QTest::newRow("receipt bills: text20 moves 票据张数 down only")
            << QByteArray("[MyApp]\ntext49=1\ntext58=2\ntext20=3\ntext88=-1\n")
            << "Text27:1126,3964 Text29:1926,4021 Text85:1126,4093";
        QTest::newRow("main bills: text90 both, text91 张数 across")
            << QByteArray("[MyApp]\ntext89=1\ntext90=1\ntext91=2\ntext92=-2\ntext66=12mm\ntext73=1\n")
            << "Text19:4606,2907 Text86:5663,2907 Text41:4606,3036 Text87:5233,3507";
        QTest::newRow("main parties: a column key each, shared row keys")
            << QByteArray("[myapp]\ntext62=1\ntext63=-1\ntext68=2\ntext70=1\n")
            << "Text3:5166,1264 Text25:9112,1264 Text22:5166,1500 Text2:9112,1500 Text30:5166,1907 Text23:9112,1907";
        QTest::newRow("dates and capitals")
            << QByteArray("[MyApp]\ntext44=1\ntext50=1\ntext46=-1\ntext59=2\ntext67=-2\ntext61=1\ntext64=1\ntext71=1\n")
            << "Text38:1277,907 Text39:1945,907 Text40:2413,907 Text33:6084,686 Text34:7110,686 Text35:7977,686 "
               "Text28:5066,2457";
    }
    void slipPositions()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, spots);
        Slip s(ini);
        s.fill(true, true, "1234.5");
        comparePrint(s, s.form->definition().printButtons.front(), SlipFields, spots, SlipDates);
        const PrintJob& job = s.lastJob();
        QCOMPARE(job.paperWidth.value_or(0), 13000.0);
        QCOMPARE(job.paperHeight.value_or(0), 13000.0);
        QCOMPARE(job.orientation, 1);   // no orientation stored
        for (const PrintOp& op : job.texts())
            QCOMPARE(op.fontSize, op.text == u"Text28" ? 11.0 : 9.0);
    }

    // The print reads the millimetre boxes as they stand: an edit not saved prints at once,
    // also after an activation has locked the boxes, and the file is not touched.
    void slipUnsavedEditsPrint()
    {
        Slip s("[MyApp]\ntext74=1\n");
        s.fill(true, true, "5");
        s.click("Command10");
        s.type("Text74", "2");
        s.type("Text93", "10");
        s.form->activationReset();
        QVERIFY(!s.box("Text74")->isEnabled());
        s.option("Option6");
        s.click("Command9");
        const std::vector<PrintOp> texts = s.lastJob().texts();
        QCOMPARE(texts.at(0).x, 1220.0 + 114);
        QCOMPARE(s.lastJob().orientation, 2);
        // 5.00 yuan: the receipt's 元 box (k = 8) at 869 + 8 × 200, the whole 2 mm and 8 × 10 × 6.
        const auto yuan = std::find_if(texts.begin(), texts.end(), [](const PrintOp& op) { return op.text == u"5" && op.y == 2250; });
        QVERIFY(yuan != texts.end());
        QCOMPARE(yuan->x, 869.0 + 1600 + 114 + 480);
        QCOMPARE(readIniValue(s.file(), "MyApp", "text74"), QStringLiteral("1"));
    }

    // jzdgs2.ini keeps millimetres as typed; a missing key shows 0, an empty value empty.
    void slipLayoutFile()
    {
        Slip s("[MyApp]\r\ntext44=\r\ntext50=1.5mm\r\ntext105=2\r\n");
        QCOMPARE(s.text("Text44"), QString());
        QCOMPARE(s.text("Text50"), QStringLiteral("1.5mm"));
        QCOMPARE(s.text("Text45"), QStringLiteral("0"));
        QCOMPARE(s.form->findChild<QLabel*>("Label42")->text(), QStringLiteral("打印方向为纵向"));
        s.click("Command10");
        int enabled = 0;
        for (QLineEdit* e : s.form->tabs()->widget(1)->findChildren<QLineEdit*>())
            enabled += e->isEnabled();
        QCOMPARE(enabled, 39);
        s.type("Text93", "-2.50");
        s.type("Text20", " 0.1 ");
        s.option("Option5");
        QCOMPARE(s.form->findChild<QLabel*>("Label42")->text(), QStringLiteral("打印方向为横向"));
        s.click("Command8");
        QVERIFY(!s.box("Text93")->isEnabled());
        QFile f(s.file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(f.readAll());
        QVERIFY2(written.contains("text93=-2.50") && written.contains("text44=\r\n") && written.contains("text50=1.5mm")
                     && written.contains("text105=1") && written.contains("text45=0"),
                 qPrintable(written));
        QCOMPARE(written.split("\r\n", Qt::SkipEmptyParts).filter("=").size(), 40);
        s.form.reset();
        VoucherForm again(twoPartDepositSlip());
        QCOMPARE(again.text("Text93"), QStringLiteral("-2.50"));
    }

    // A line break or other control character in a millimetre box would add lines to the file:
    // 保存 refuses it, names the row, writes nothing and leaves the box to be mended.
    void slipControlCharactersRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("row");
        QTest::newRow("line break") << "Text44" << "1\n[Other]\ntext1=5" << "签发日期年";
        QTest::newRow("carriage return") << "Text93" << "3\rtext74=9" << "人民币小写间隔单位为0.1mm";
        QTest::newRow("tab, main half") << "Text62" << "1\t" << "付款人全称";
        QTest::newRow("escape") << "Text75" << QString("2") + QChar(0x1b) << "整体调整";
    }
    void slipControlCharactersRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, row);
        Slip s;
        s.click("Command10");
        s.type(box, value);
        s.click("Command8");
        QCOMPARE(s.env.messages.shown.size(), 1);
        QCOMPARE(s.env.messages.last().text,
                 QStringLiteral("“%1”一栏的值含有换行或其他控制字符，不能保存。设置没有保存，请改正后再按“保存”。").arg(row));
        QCOMPARE(s.env.messages.last().title, QStringLiteral("进帐单（二）"));
        QVERIFY(!QFile::exists(s.file()));
        QCOMPARE(s.focused(), box);
        QVERIFY(s.box(box)->isEnabled());
        s.type(box, "1");
        s.click("Command8");
        QCOMPARE(readIniValue(s.file(), "MyApp", box.toLower()), QStringLiteral("1"));
        QCOMPARE(readIniValue(s.file(), "Other", "text1"), QString());
        // A new file: forty keys, the orientation first and the digit spacing last.
        QFile f(s.file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList keys = QString::fromUtf8(f.readAll()).split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
        QCOMPARE(keys.size(), 41);
        QCOMPARE(keys.first(), QStringLiteral("[MyApp]"));
        QVERIFY(keys.at(1).startsWith("text105=") && keys.last().startsWith("text93="));
    }

    // The receipt's names and banks print at 9 points up to 12 characters and at 7 beyond,
    // each by its own length; the main part's names always at 9.
    void slipLongNames_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("size");
        for (const char* box : {"Text26", "Text21", "Text5", "Text4"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 12").arg(box))) << box << 12 << 9.0;
            QTest::newRow(qPrintable(QStringLiteral("%1 13").arg(box))) << box << 13 << 7.0;
        }
        QTest::newRow("Text25 20, main part") << "Text25" << 20 << 9.0;
        QTest::newRow("Text3 13, main part") << "Text3" << 13 << 9.0;
    }
    void slipLongNames()
    {
        QFETCH(QString, box);
        QFETCH(int, length);
        QFETCH(double, size);
        Slip s;
        s.fill(true, true, "5");
        // Characters outside the basic plane count one each.
        const QString name = QString(length - 1, QChar(0x4E2D)) + QString::fromUcs4(U"\U00020000");
        s.form->setText(box, name);
        s.click("Command9");
        for (const PrintOp& op : s.lastJob().texts())
            if (op.text == name)
                QCOMPARE(op.fontSize, size);
            else if (op.text != s.text("Text28"))
                QCOMPARE(op.fontSize, 9.0);
    }

    // Both digit rows follow the amount; a shorter amount leaves nothing of the longer one.
    void slipDigitRows()
    {
        Slip s;
        s.type("Text8", "123456.78");
        const QStringList longer = {"", "", "￥", "1", "2", "3", "4", "5", "6", "7", "8"};
        QCOMPARE(digitsOf(s, SlipMainRow), longer);
        QCOMPARE(digitsOf(s, SlipReceiptRow), longer);
        s.type("Text8", "12");
        const QStringList shorter = {"", "", "", "", "", "", "￥", "1", "2", "0", "0"};
        QCOMPARE(digitsOf(s, SlipMainRow), shorter);
        QCOMPARE(digitsOf(s, SlipReceiptRow), shorter);
        QCOMPARE(s.text("Text28"), QStringLiteral("壹拾贰元整"));
        s.type("Text8", "999999999.99");
        QCOMPARE(digitsOf(s, SlipReceiptRow), QStringList(11, "9"));
        QCOMPARE(s.text("Text28"), QStringLiteral("玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"));
    }

    // The checks in order, with message, title and focus; nothing recorded or printed.
    void slipChecks_data()
    {
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("nothing") << false << false << QString() << "请输入票据号码" << "Text41";
        QTest::newRow("no number, all else") << false << true << "5" << "请输入票据号码" << "Text41";
        QTest::newRow("no date") << true << false << "5" << "请确认日期" << "Command1";
        QTest::newRow("no amount") << true << true << QString() << "请输入金额" << "Text8";
        QTest::newRow("amount 0") << true << true << "0" << "金额必须大于零，请重新输入" << "Text8";
        QTest::newRow("ten digits of yuan")
            << true << true << "1000000000" << "金额超出本凭证的位数，最大金额为999999999.99，请重新输入" << "Text8";
    }
    void slipChecks()
    {
        QFETCH(bool, number);
        QFETCH(bool, date);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Slip s;
        s.fill(number, date, amount);
        s.click("Command9");
        QCOMPARE(s.env.messages.shown.size(), 1);
        QCOMPARE(s.env.messages.last().text, message);
        QCOMPARE(s.env.messages.last().title, QStringLiteral("打印"));
        QCOMPARE(s.env.messages.last().icon, MsgIcon::Information);
        QCOMPARE(s.focused(), focus);
        QCOMPARE(s.historyRows(), 0);
        QVERIFY(s.env.printer->jobs.empty());
    }

    // The window: the party fill at load, the own-account pick fills its half alone and stays
    // chosen across an activation; the copies into the receipt; search and Enter chain.
    void slipWindow()
    {
        Slip s;
        QCOMPARE(s.text("Text5"), QStringLiteral("岑沃软件有限公司"));
        QCOMPARE(s.text("Text25"), QStringLiteral("岑沃软件有限公司"));
        QCOMPARE(s.text("Text26"), QStringLiteral("本公司甲"));
        QCOMPARE(s.text("Text30"), QStringLiteral("农业银行城东支行"));
        s.pick("DataGrid2", 1);
        s.type("Text5", "typed over");
        s.form->activationReset();
        QCOMPARE(s.text("Text5"), QStringLiteral("岑沃软件有限公司"));
        for (const char* own : {"Text26", "Text3"})
            QCOMPARE(s.text(own), QStringLiteral("本公司乙"));
        QCOMPARE(s.text("Text24"), QStringLiteral("1002"));
        QCOMPARE(s.text("Text21"), QStringLiteral("中国银行城南支行"));

        s.type("Text19", "转账支票");
        s.type("Text41", "A-1");
        s.type("Text86", "2");
        QCOMPARE(digitsOf(s, {"Text27", "Text85", "Text29"}), (QStringList{"转账支票", "A-1", "2"}));
        s.type("Text85", "B-2");
        s.type("Text41", "");
        QCOMPARE(s.text("Text85"), QString());

        s.type("Text43", "bj");
        s.click("Command6");
        QCOMPARE(s.text("Text2"), QStringLiteral("6222002"));
        QCOMPARE(s.focused(), QStringLiteral("Text41"));
        s.type("Text43", "");
        s.click("Command6");
        QCOMPARE(s.env.messages.last().text, QStringLiteral("请输入公司名称的首字母，如岑沃软件输入cwrj"));
        QCOMPARE(s.focused(), QStringLiteral("Text43"));
        QTest::keyClick(s.box("Text43"), Qt::Key_Return);
        QCOMPARE(s.focused(), QStringLiteral("Command6"));
        s.box("Text8")->setFocus();
        QTest::keyClick(s.box("Text8"), Qt::Key_Return);
        QCOMPARE(s.focused(), QStringLiteral("Text19"));
        QTest::keyClick(s.box("Text19"), Qt::Key_Return);
        QCOMPARE(s.focused(), QStringLiteral("Command9"));
        registerReferenceWindows();
        s.click("Command2");
        auto* pickList = WindowRegistry::instance().loaded("xzgsmc");
        QCOMPARE(pickList->findChild<QLabel*>("Label2")->text(), QStringLiteral("进账单2"));
    }

    // The history names the own account as payer and the customer as payee, as printed; the
    // purpose column holds the kind of instrument.
    void slipHistory()
    {
        Slip s;
        s.pick("DataGrid1", 1);
        s.pick("DataGrid2", 1);
        s.fill(true, true, "1200.5");
        s.type("Text19", "转账支票");
        s.click("Command9");
        s.click("Command9");
        QCOMPARE(s.env.messages.shown.size(), 0);
        QCOMPARE(s.historyRows(), 2);
        const QStringList expected = {"2026-12-16", "2026-03-05", "进帐单", "00012345", "1200.5", "转账支票",
                                      "本公司乙", "1002", "中国银行城南支行", "北京测试科技有限公司", "6222002",
                                      "建设银行海淀支行", "", ""};
        QSqlQuery q(s.env.db());
        QVERIFY(q.exec("SELECT dyrq, fkrq, pzlx, pzhm, fkje, fkyt, fkrmc, fkrzhh, fkrkhh, skrmc, skrzhh, skrkhh, "
                       "sheng, shi FROM dyb"));
        QVERIFY(q.next());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(q.value(i).toString(), expected[i]);
    }

    // One slip through the real PDF printer, read back from the page.
    void slipPdf()
    {
        Slip s("[MyApp]\ntext74=1\ntext93=3\n");
        Printers::instance().setCurrent(s.env.pdf->deviceName());
        s.fill(true, true, "1234.56");
        s.type("Text19", "转账支票");
        s.click("Command9");
        const QString file = s.form->lastPrintedFile();
        QVERIFY(QFile::exists(file));
        const test::PdfPage page = test::readPdfWords(file);
        QCOMPARE(qRound(page.width), 650);    // 13000 twips
        QCOMPARE(qRound(page.height), 650);
        const struct {
            QString text;
            double x, y;
        } expected[] = {{"壹仟贰佰叁拾肆元伍角陆分", 5009, 2400}, {"2026", 1220, 850}, {"贰零贰陆", 5970, 800},
                        {"本公司甲", 1069, 1150},  {"本公司甲", 5109, 1150},  {"岑沃软件有限公司", 9169, 1150},
                        {"岑沃软件有限公司", 1069, 2650}, {"转账支票", 4549, 2850}, {"转账支票", 1069, 3850},
                        {"00012345", 4549, 3150}, {"00012345", 1069, 4150},
                        // The receipt's 分 box (k = 10) spread by 3 tenths of a millimetre a place.
                        {"6", 2869 + 180, 2250}};
        for (const auto& e : expected)
            QVERIFY2(wordAt(page, e.text, e.x + 57, e.y), qPrintable(e.text));
        if (!qEnvironmentVariableIsEmpty("WEXO_SHOTS")) {
            const QString dir = qEnvironmentVariable("WEXO_SHOTS");
            QFile::copy(file, dir + "/jzdgs2.pdf");
            s.form->grab().save(dir + "/jzdgs2.png");
            s.form->tabs()->setCurrentIndex(1);
            s.form->grab().save(dir + "/jzdgs2-settings.png");
        }
    }
};

WEXO_TEST_MAIN(TestTwoPartForms)
#include "test_two_part_forms.moc"

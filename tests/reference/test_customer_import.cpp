#include "reference/customer_import.h"
#include "store/customer_search.h"
#include "store/database.h"
#include "reference_test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QSqlQuery>

#include <csignal>

using namespace wexo;
using namespace wexo::test;

namespace {

// Writes an .xls workbook with python3-xlwt: strings become text cells, numbers number cells,
// null an empty cell, {"formula": "1+2"} a formula cell (see formula()).
const char* const writer = R"(
import sys, json, xlwt
path, sheet, rows = sys.argv[1], sys.argv[2], sys.argv[3]
rows = json.load(open(rows[1:])) if rows.startswith('@') else json.loads(rows)
wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet(sheet)
for r, row in enumerate(rows):
    for c, v in enumerate(row):
        if isinstance(v, dict):
            ws.write(r, c, xlwt.Formula(v['formula']))
        elif v is not None:
            ws.write(r, c, v)
wb.save(path)
)";

// A formula cell as xlwt writes it: without its result worked out (the result stored is an
// empty text, to be calculated by the program that opens the workbook).
QJsonObject formula(const QString& expression) { return {{"formula", expression}}; }

void writeWorkbook(const QString& path, const QJsonArray& rows, const QString& sheet = "Sheet1")
{
    // The rows go through a file: one argument may not exceed 128 KiB.
    QFile json(path + ".json");
    QVERIFY(json.open(QIODevice::WriteOnly));
    json.write(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    json.close();
    QProcess p;
    p.start("/usr/bin/python3", {"-c", writer, path, sheet, "@" + json.fileName()});
    QVERIFY(p.waitForFinished(30000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
}

QJsonArray header() { return {"客户名称", "帐号", "开户行", "省", "市"}; }

QStringList customers(TestEnv& env)
{
    QSqlQuery q(env.db());
    q.exec("SELECT ifnull(gsmc, '<null>'), zhh, khh, sheng, shi, ifnull(gsmczmjc, '<null>') FROM khb ORDER BY rowid");
    QStringList out;
    while (q.next()) {
        QStringList f;
        for (int i = 0; i < 6; ++i)
            f << q.value(i).toString();
        out << f.join('|');
    }
    return out;
}

// Presses "开始导入" and waits until the window has said how it went (the workbook is read in
// the background).
void importAndWait(TestEnv& env, QWidget* w)
{
    click(w, "Command4");
    QTRY_VERIFY_WITH_TIMEOUT(!env.messages.shown.isEmpty(), 30000);
}

// A reading program of the test's own: a shell script with the given body.
QString fakeReader(TestEnv& env, const QString& body)
{
    const QString path = env.file("fake-xlsread.sh");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(("#!/bin/sh\n" + body + "\n").toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Uses another reading program while it lives.
class ReaderProgram {
public:
    explicit ReaderProgram(const QString& path) { qputenv("WEXO_XLSREAD", QFile::encodeName(path)); }
    ~ReaderProgram() { qputenv("WEXO_XLSREAD", WEXO_XLSREAD_PATH); }
};

} // namespace

class TestCustomerImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("WEXO_XLSREAD", WEXO_XLSREAD_PATH); }

    void importsEveryRowInOneGo()
    {
        TestEnv env;
        env.exec("INSERT INTO khb (gsmc, zhh, khh, sheng, shi, gsmczmjc) VALUES ('已有', '1', '2', '3', '4', 'YY')");
        // Cells the import does not take (the header, columns after the fifth) may hold anything.
        QJsonArray head = header();
        head.append(formula("1+2"));
        writeWorkbook(env.file("khb.xls"),
                      {head,
                       QJsonArray{"北京华兴公司", "0012345678901234567", "工行", "北京", "海淀", 6222021234567890000.0},
                       QJsonArray{"O'Neil Ltd", 123456789012345.0, QJsonValue(), "", QJsonValue()},
                       QJsonArray{},
                       QJsonArray{QJsonValue(), "1", "b", "p", "c"},
                       QJsonArray{"岑沃软件", 6222021234.0, "农行", 12.5, "x", formula("\"x\"")}});
        QPointer<QWidget> w = openReferenceWindow("khxxdr");
        importAndWait(env, w);
        QCOMPARE(env.messages.texts(), QStringList{"恭喜你，信息已成功导入"});
        QCOMPARE(env.messages.last().title, QString("客户导入"));
        QCOMPARE(env.messages.last().icon, MsgIcon::Information);
        QCOMPARE(customers(env), (QStringList{
                                     "已有|1|2|3|4|YY",
                                     "北京华兴公司|0012345678901234567|工行|北京|海淀|BJHXGS",
                                     "O'Neil Ltd|123456789012345|无|无|无|O'NEIL LTD",
                                     "<null>|1|b|p|c|<null>",
                                     "岑沃软件|6222021234|农行|12.5|x|CWRJ",
                                 }));
        // The imported rows are found by the next search.
        const struct {
            const char* column;
            const char* text;
            QStringList names;
        } searches[] = {{"gsmc", "华兴", {"北京华兴公司"}}, {"gsmc", "neil", {"O'Neil Ltd"}}, {"gsmczmjc", "WR", {"岑沃软件"}}};
        for (const auto& s : searches) {
            const CustomerSearch found = customersContaining(env.db(), s.column, QString::fromUtf8(s.text));
            QCOMPARE(env.column(customerSearchSql("khb.gsmc", found), found.values), s.names);
        }
        settle();
        QVERIFY(!w);   // closes after an import
    }

    // An import right after the start on a file without its name indexes: the window's list of
    // customers is read in part, an index is being made and another copy of the program wrote.
    void importsWhileTheIndexesAreMade()
    {
        TestEnv env;
        env.dropNameIndexes();
        env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                 "INSERT INTO khb (gsmc, zhh, khh, sheng, shi) SELECT '客户' || i, '1', 'b', 'p', 'c' FROM n");
        writeWorkbook(env.file("khb.xls"), {header(), QJsonArray{"岑沃软件", "6222", "农行", "北京", "海淀"}});
        QPointer<QWidget> w = openReferenceWindow("khxxdr");
        holdBackgroundIndexForTests(true);
        completeDatabaseInBackground(databasePath());
        QTRY_VERIFY(backgroundIndexHeldForTests());
        env.exec("INSERT INTO ytb (yt) VALUES ('货款')");   // the index gives way, and is begun again
        QTRY_VERIFY(backgroundIndexHeldForTests());
        importAndWait(env, w);
        holdBackgroundIndexForTests(false);
        QCOMPARE(env.messages.texts(), QStringList{"恭喜你，信息已成功导入"});
        QCOMPARE(customers(env).size(), 301);
        QCOMPARE(customers(env).last(), QString("岑沃软件|6222|农行|北京|海淀|CWRJ"));
        QTRY_COMPARE(env.scalar("SELECT count(*) FROM sqlite_schema WHERE type = 'index'").toInt(), 4);
    }

    // The index being made gives way before the import writes, rather than the import waiting
    // for it: even a connection that waits for no lock at all stores the rows. The index is
    // made once the import is done.
    void anIndexBeingMadeGivesWayToTheImport()
    {
        TestEnv env;
        env.dropNameIndexes();
        env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                 "INSERT INTO khb (gsmc, zhh, khh, sheng, shi) SELECT '客户' || i, '1', 'b', 'p', 'c' FROM n");
        CustomerImport result;
        {
            QSqlDatabase noWait = QSqlDatabase::addDatabase("QSQLITE", "no-wait");
            noWait.setDatabaseName(databasePath());
            noWait.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
            QVERIFY(noWait.open());
            holdBackgroundIndexForTests(true);
            completeDatabaseInBackground(databasePath());
            QTRY_VERIFY(backgroundIndexHeldForTests());
            result = importCustomers(noWait, {{"客户名称"}, {"岑沃软件", "6222", "农行", "北京", "海淀"}});
            holdBackgroundIndexForTests(false);
        }
        QSqlDatabase::removeDatabase("no-wait");
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.imported, 1);
        QCOMPARE(customers(env).size(), 301);
        QCOMPARE(customers(env).last(), QString("岑沃软件|6222|农行|北京|海淀|CWRJ"));
        QTRY_COMPARE(env.scalar("SELECT count(*) FROM sqlite_schema WHERE type = 'index'").toInt(), 4);
    }

    void aLargeWorkbookIsReadWhole()
    {
        TestEnv env;
        QJsonArray rows{header()};
        for (int i = 1; i <= 5000; ++i)
            rows.append(QJsonArray{QStringLiteral("北京华兴科技发展有限公司%1").arg(i), QStringLiteral("6222%1").arg(i, 15, 10, QChar('0')),
                                   "中国工商银行北京海淀支行", "北京", "海淀"});
        writeWorkbook(env.file("khb.xls"), rows);
        QPointer<QWidget> w = openReferenceWindow("khxxdr");
        importAndWait(env, w);
        QCOMPARE(env.messages.texts(), QStringList{"恭喜你，信息已成功导入"});
        const QStringList stored = customers(env);
        QCOMPARE(stored.size(), 5000);
        QCOMPARE(stored.last(), QString("北京华兴科技发展有限公司5000|6222000000000005000|中国工商银行北京海淀支行|北京|海淀|"
                                        "BJHXKJFZYXGS5000"));
    }

    void refusesAndStoresNothing_data()
    {
        QTest::addColumn<QString>("stored");     // a customer already stored ("" for none)
        // "xls", "none", "text", "truncated", "result stored", or a workbook of fixtures/ by name
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<QStringList>("says");
        const QJsonArray three = {header(), QJsonArray{"甲", "1"}, QJsonArray{"乙", "2"}, QJsonArray{"丙", "3"}};
        QTest::newRow("first row stored") << "甲" << "xls" << "Sheet1" << three
                                          << QStringList{"此客户已存在,不能重复导入", "第 2 行"};
        QTest::newRow("later row stored") << "丙" << "xls" << "Sheet1" << three
                                          << QStringList{"此客户已存在,不能重复导入", "第 4 行", "丙"};
        QTest::newRow("letter case ignored") << "abc Ltd" << "xls" << "Sheet1"
                                             << QJsonArray{header(), QJsonArray{"甲"}, QJsonArray{"ABC LTD"}}
                                             << QStringList{"此客户已存在,不能重复导入", "第 3 行"};
        QTest::newRow("repeated in the workbook") << "" << "xls" << "sheet1"
                                                  << QJsonArray{header(), QJsonArray{"甲"}, QJsonArray{"乙"}, QJsonArray{"甲"}}
                                                  << QStringList{"此客户已存在,不能重复导入", "第 4 行", "第 2 行"};
        // Excel keeps 15 significant digits of a number; a longer account typed as one is wrong.
        const QString numberAdvice = "请把该列设为文本格式";
        QTest::newRow("19-digit account as a number")
            << "" << "xls" << "Sheet1"
            << QJsonArray{header(), QJsonArray{"甲", "6222021234567890123"}, QJsonArray{"乙", 6222021234567890000.0},
                          QJsonArray{"丙", 6222021234567890000.0}}
            << QStringList{"第 3 行第 2 列（B 列）", "6222021234567890000", "15 位有效数字", "共有 2 个",
                           "没有导入任何客户", numberAdvice};
        // 15 significant digits, but Excel keeps 6222021234567891 typed as a number so as well.
        QTest::newRow("16 digits ending in 0")
            << "" << "xls" << "Sheet1" << QJsonArray{header(), QJsonArray{"甲", 6222021234567890.0}}
            << QStringList{"第 2 行第 2 列（B 列）", "它的值 6222021234567890 超过 15 位数字", "只保留 15 位有效数字",
                           "不一定是原来输入的号码", "没有导入任何客户", numberAdvice};
        QTest::newRow("16 digits") << "" << "xls" << "Sheet1"
                                   << QJsonArray{header(), QJsonArray{"甲", "1", "工行", 1000000000000000.0}}
                                   << QStringList{"第 2 行第 4 列（D 列）", "1000000000000000", numberAdvice};
        QTest::newRow("fraction of 17 digits") << "" << "xls" << "Sheet1"
                                               << QJsonArray{header(), QJsonArray{"甲", "1", "工行", "京", 0.1 + 0.2}}
                                               << QStringList{"第 2 行第 5 列（E 列）", "0.30000000000000004", numberAdvice};
        // FreeXL gives a formula cell as an empty one.
        QTest::newRow("formula cells")
            << "" << "xls" << "Sheet1"
            << QJsonArray{header(), QJsonArray{"甲", "1"}, QJsonArray{formula("\"乙\""), "2"},
                          QJsonArray{"丙", "3", formula("\"工\"&\"行\"")}}
            << QStringList{"无法导入：工作表“sheet1”第 3 行第 1 列（A 列）是公式单元格", "FreeXL 读不出公式的值",
                           "共有 2 个", "没有导入任何客户", "选择性粘贴"};
        QTest::newRow("formula with its result stored")
            << "" << "result stored" << "Sheet1" << QJsonArray{header(), QJsonArray{"甲", formula("1+2")}}
            << QStringList{"第 2 行第 2 列（B 列）是公式单元格"};
        // An Excel 95 workbook (stream "Book", code page 936) whose account B2 (=1+2) and name
        // A3 (="Yi Ltd") are formulas with their results stored.
        QTest::newRow("Excel 95 formulas")
            << "" << "excel95_formulas.xls" << "" << QJsonArray{}
            << QStringList{"无法导入：工作表“sheet1”第 2 行第 2 列（B 列）是公式单元格", "共有 2 个", "没有导入任何客户"};
        QTest::newRow("no sheet1") << "" << "xls" << "客户" << three << QStringList{"没有名为“sheet1”的工作表"};
        QTest::newRow("header only") << "" << "xls" << "Sheet1" << QJsonArray{header()} << QStringList{"没有客户数据"};
        QTest::newRow("missing file") << "" << "none" << "" << QJsonArray{} << QStringList{"找不到文件", "khb.xls"};
        QTest::newRow("text file") << "" << "text" << "" << QJsonArray{} << QStringList{"不是 Excel 97-2003 工作簿"};
        QTest::newRow("truncated workbook") << "" << "truncated" << "Sheet1" << three << QStringList{"khb.xls"};
    }
    void refusesAndStoresNothing()
    {
        QFETCH(QString, stored);
        QFETCH(QString, file);
        QFETCH(QString, sheet);
        QFETCH(QJsonArray, rows);
        QFETCH(QStringList, says);
        TestEnv env;
        if (!stored.isEmpty())
            env.exec("INSERT INTO khb (gsmc) VALUES (?)", {stored});
        const QString path = env.file("khb.xls");
        if (file == "xls" || file == "truncated" || file == "result stored")
            writeWorkbook(path, rows, sheet);
        if (file == "result stored") {
            // The one formula's result as Excel stores a worked-out number: 3 for "1+2" (xlwt
            // stores an empty text, marked by FFFF in its last two bytes).
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            const QByteArray none = QByteArray::fromHex("030000000000ffff");
            QCOMPARE(bytes.count(none), 1);
            bytes.replace(none, QByteArray::fromHex("0000000000000840"));
            QVERIFY(f.seek(0));
            QCOMPARE(f.write(bytes), bytes.size());
        }
        if (file.endsWith(".xls"))
            QVERIFY(QFile::copy(QStringLiteral(WEXO_FIXTURES_DIR "/") + file, path));
        if (file == "truncated") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.resize(f.size() / 2);
        }
        if (file == "text") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("gsmc,zhh\n甲,1\n");
        }
        const QStringList before = customers(env);
        QPointer<QWidget> w = openReferenceWindow("khxxdr");
        importAndWait(env, w);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.last().title, QString("客户导入"));
        QCOMPARE(env.messages.last().icon, MsgIcon::Exclamation);
        for (const QString& s : says)
            QVERIFY2(env.messages.last().text.contains(s), qPrintable(env.messages.last().text));
        QCOMPARE(customers(env), before);
        settle();
        QVERIFY(w && w->isVisible());   // the window stays open
        QCOMPARE(w->findChild<QTableView*>("DataGrid1")->model()->rowCount(), before.size());
    }

    void aStallingReaderLeavesTheWindowFreeAndCanBeStopped()
    {
        TestEnv env;
        writeWorkbook(env.file("khb.xls"), {header(), QJsonArray{"甲", "1"}});
        const QString pidFile = env.file("reader.pid");
        ReaderProgram stalling(fakeReader(env, QStringLiteral("echo $$ > '%1'\nexec sleep 60").arg(pidFile)));
        QPointer<QWidget> w = openReferenceWindow("khxxdr");
        click(w, "Command4");
        // The press returns at once; the window says it is reading and offers to stop.
        QVERIFY(env.messages.shown.isEmpty());
        auto* status = child<QLabel>(w, "Label7");
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QString("正在读取 khb.xls…"));
        QVERIFY(!child<QPushButton>(w, "Command4")->isEnabled());
        QVERIFY(child<QPushButton>(w, "Command2")->isVisible());
        QTRY_VERIFY(QFileInfo(pidFile).size() > 0);
        QFile f(pidFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const pid_t reader = pid_t(f.readAll().trimmed().toInt());
        f.close();
        QVERIFY(reader > 0 && ::kill(reader, 0) == 0);

        click(w, "Command2");
        QCOMPARE(env.messages.texts(), QStringList{"已停止读取 khb.xls，没有导入任何客户。"});
        QCOMPARE(env.messages.last().title, QString("客户导入"));
        QVERIFY(::kill(reader, 0) != 0);   // the reading program is gone
        QCOMPARE(customers(env), QStringList{});
        QVERIFY(!status->isVisible());
        QVERIFY(!child<QPushButton>(w, "Command2")->isVisible());
        QVERIFY(child<QPushButton>(w, "Command4")->isEnabled());
        QVERIFY(w->isVisible());

        // Leaving the window while it reads stops the reading program as well.
        QFile::remove(pidFile);
        click(w, "Command4");
        QTRY_VERIFY(QFileInfo(pidFile).size() > 0);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const pid_t second = pid_t(f.readAll().trimmed().toInt());
        click(w, "Command1");
        settle();
        QVERIFY(!w);
        QVERIFY(::kill(second, 0) != 0);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(customers(env), QStringList{});
    }

    void readingFailuresSayWhatWentWrong_data()
    {
        QTest::addColumn<QString>("reader");   // a shell script body, empty for the real reading program
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<QStringList>("says");
        QTest::addColumn<QString>("notSaid");
        const QJsonArray rows = {header(), QJsonArray{"甲", "1"}};
        QTest::newRow("reader killed") << "kill -9 $$" << rows
                                       << QStringList{"读取工作簿的程序 wexo-xlsread 意外中止", "khb.xls"}
                                       << "不是 Excel 97-2003 工作簿";
        QTest::newRow("text too long") << "" << QJsonArray{header(), QJsonArray{"甲", "1"},
                                                           QJsonArray{"乙", QString(8300, QChar(u'账'))}}
                                       << QStringList{"工作表“sheet1”第 3 行第 2 列的文字太长（8300 个字）", "FreeXL"}
                                       << "不是 Excel 97-2003 工作簿";
    }
    void readingFailuresSayWhatWentWrong()
    {
        QFETCH(QString, reader);
        QFETCH(QJsonArray, rows);
        QFETCH(QStringList, says);
        QFETCH(QString, notSaid);
        TestEnv env;
        writeWorkbook(env.file("khb.xls"), rows, "sheet1");
        ReaderProgram program(reader.isEmpty() ? QString(WEXO_XLSREAD_PATH) : fakeReader(env, reader));
        QPointer<QWidget> w = openReferenceWindow("khxxdr");
        importAndWait(env, w);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.last().icon, MsgIcon::Exclamation);
        for (const QString& s : says)
            QVERIFY2(env.messages.last().text.contains(s), qPrintable(env.messages.last().text));
        QVERIFY2(!env.messages.last().text.contains(notSaid), qPrintable(env.messages.last().text));
        QCOMPARE(customers(env), QStringList{});
        QVERIFY(child<QPushButton>(w, "Command4")->isEnabled());
    }

    // A shared string table that ends inside a text's head (its flags promise formatting runs
    // that are not there) is a damaged workbook to the reading program, never a crash of it.
    void aStringTableEndingInATextHeadIsRefused()
    {
        TestEnv env;
        const QString path = env.file("khb.xls");
        QJsonArray rows;   // (braces around one array would copy it, not nest it)
        rows.append(QJsonArray{"ABCDEFGH"});
        writeWorkbook(path, rows, "sheet1");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // The table as written: 1 text in all, 1 unique, "ABCDEFGH" in one byte a character.
        const QByteArray table = QByteArray::fromHex("fc001300" "01000000" "01000000" "080000") + "ABCDEFGH";
        // The same 19 bytes as 2 unique texts: "ABCDE", then the head of a 1-character text
        // flagged as having formatting runs, where the table ends.
        const QByteArray damaged = QByteArray::fromHex("fc001300" "02000000" "02000000" "050000") + "ABCDE"
            + QByteArray::fromHex("010008");
        QCOMPARE(bytes.count(table), 1);
        bytes.replace(table, damaged);
        QVERIFY(f.seek(0));
        QCOMPARE(f.write(bytes), bytes.size());
        f.close();
        QPointer<QWidget> w = openReferenceWindow("khxxdr");
        importAndWait(env, w);
        QCOMPARE(env.messages.shown.size(), 1);
        const QString said = env.messages.last().text;
        QVERIFY2(!said.contains("意外中止") && !said.contains("出错退出"), qPrintable(said));
        QCOMPARE(customers(env), QStringList{});
    }
};

WEXO_TEST_MAIN(TestCustomerImport)
#include "test_customer_import.moc"

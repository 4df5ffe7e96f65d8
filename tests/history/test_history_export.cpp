// The history export workbook, read back by FreeXL and by python3-xlrd.
#include "history/history_columns.h"
#include "history/history_query_window.h"
#include "history/history_windows.h"
#include "history/report_window.h"
#include "history/xls_writer.h"
#include "history_fixture.h"
#include "platform/window_registry.h"
#include "store/database.h"
#include "store/row_list.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <freexl.h>
#include <sqlite3.h>
#include <cerrno>
#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace wexo;
using namespace wexo::test;

namespace {

using Sheet = QList<QStringList>;   // rows of cell texts; an empty cell reads as ""

// FreeXL: also checks that every cell is a shared-string text cell.
Sheet readWithFreeXl(const QString& path)
{
    const void* handle = nullptr;
    Sheet out;
    // A file that cannot be opened gives an empty sheet, so the caller's size check fails, and the
    // warning above it in the log tells why.
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        qWarning("freexl cannot open %s", qPrintable(path));
        return out;
    }
    // The dimensions are those of the whole sheet, so each row comes back with the same number of
    // cells, and a short one is filled up with "".
    unsigned int rows = 0;
    unsigned short columns = 0;
    freexl_select_active_worksheet(handle, 0);
    freexl_worksheet_dimensions(handle, &rows, &columns);
    for (unsigned int r = 0; r < rows; ++r) {
        QStringList row;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            freexl_get_cell_value(handle, r, c, &cell);
            // Values are not converted: a number or date cell becomes a "<type N>" marker, which
            // no expected row holds. An amount written as a number therefore fails the comparison
            // even if its digits agree.
            if (cell.type == FREEXL_CELL_SST_TEXT || cell.type == FREEXL_CELL_TEXT)
                row << QString::fromUtf8(cell.value.text_value);
            else if (cell.type == FREEXL_CELL_NULL)
                row << QString();
            else
                row << QStringLiteral("<type %1>").arg(cell.type);
        }
        out << row;
    }
    // The cell texts FreeXL hands out belong to the handle. fromUtf8 has copied them by now, so
    // the rows outlive the close.
    freexl_close(handle);
    return out;
}

// xlrd, another reader: text cells only (type 1), empty cells as "".
Sheet readWithXlrd(const QString& path)
{
    // The path arrives as sys.argv[1], since it follows the -c script. json.dumps escapes
    // everything beyond ASCII, so Chinese text gets through stdout whatever encoding the locale
    // sets.
    const char* script = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
sheet = book.sheet_by_index(0)
rows = []
for r in range(sheet.nrows):
    row = []
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        row.append(cell.value if cell.ctype in (0, 1) else '<type %d>' % cell.ctype)
    rows.append(row)
print(json.dumps(rows))
)";
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    py.waitForFinished(60000);
    Sheet out;
    const QByteArray err = py.readAllStandardError();
    // Error output is only logged and does not fail a test by itself; the rows returned decide
    // that.
    if (!err.isEmpty())
        qWarning("xlrd: %s", err.constData());
    // If the script failed or did not finish, the output does not parse, array() is empty and the
    // caller sees a sheet without rows.
    for (const QJsonValue& row : QJsonDocument::fromJson(py.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue& v : row.toArray())
            cells << v.toString();
        out << cells;
    }
    return out;
}

// Gives the header row a window should export, taken from its column definitions. The tests thus
// check that captions arrive complete and in order, not how they are worded.
QStringList captionsOf(const QList<HistoryColumn>& columns)
{
    QStringList c;
    for (const HistoryColumn& col : columns)
        c << col.caption;
    return c;
}

// Counts the statements a connection starts while it lives.
class StatementsStarted {
public:
    // SQLite keeps one trace callback per connection, so this replaces one set earlier, and two
    // counters on the same connection would not both count.
    explicit StatementsStarted(const QSqlDatabase& db) : handle_(sqliteHandle(db))
    {
        sqlite3_trace_v2(
            handle_, SQLITE_TRACE_STMT,
            [](unsigned, void* self, void*, void*) {
                // Called when a statement begins to run, not when it is prepared. Fetching further
                // rows of a running statement adds nothing, so one long read counts as 1.
                ++static_cast<StatementsStarted*>(self)->count;
                return 0;
            },
            this);
    }
    // An empty mask and a null callback end the tracing; otherwise SQLite would go on calling with
    // a pointer to a destroyed object.
    ~StatementsStarted() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    // SQLite holds the address of this one object. A copy would count nothing, and its destructor
    // would switch off the tracing of the first.
    StatementsStarted(const StatementsStarted&) = delete;
    StatementsStarted& operator=(const StatementsStarted&) = delete;

    int count = 0;

private:
    // Borrowed from the connection, which must stay open longer than this object, as the
    // destructor uses the handle again.
    sqlite3* handle_;
};

} // namespace

// The window tests work through three controls: Text15 holds the target path, Command6 fills it
// from the save dialog, and Command7 exports. Answers to dialogs and messages have to be queued in
// the TestEnv before the click that asks for them, because the click returns only when the whole
// exchange is over.
class TestHistoryExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerHistoryWindows(); }

    void bothWindowsExportTheirColumns_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("firstRecord");
        QTest::newRow("lsjlcx") << "lsjlcx" << captionsOf(queryColumns())
                                << QStringList{"2026年12月16日", "2026-03-05", "支票", "0012", "100.50", "",
                                               "北京甲公司", "9558", "建行", "岑沃软件", "6222", "工行", "", ""};
        // The same stored record gives 7 cells here against 14 in lsjlcx, and its date 2026-03-05
        // is written 2026/3/5, without leading zeros.
        QTest::newRow("bbdy") << "bbdy" << captionsOf(reportColumns())
                              << QStringList{"2026/3/5", "支票", "0012", "100.50", "", "北京甲公司", "岑沃软件"};
    }
    void bothWindowsExportTheirColumns()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, firstRecord);
        TestEnv env;
        // Long texts push the shared strings over several CONTINUE records, one string across them.
        const QString longPurpose = QString(5000, QChar(u'款'));
        // "0012" and "1,000.00" would lose their zeros or their comma if they were turned into
        // numbers on the way to the workbook.
        QList<HistoryRow> rows = {{"北京甲公司", "2026-03-05", "100.50", "支票", "0012"},
                                  {"上海乙公司", "2026-03-06", "1,000.00", "进账单", "A-7", longPurpose}};
        // Gives the first record an empty cell between filled ones, the "" before 北京甲公司 in both
        // expected rows; a cell left out there must not shift the later ones.
        rows[0].fkyt.clear();
        for (int i = 0; i < 700; ++i)
            rows << HistoryRow(QStringLiteral("收款单位%1号").arg(i), "2026-03-07", QString::number(i * 1.5));
        addHistory(env, rows);
        QWidget* w = openWindow(window);
        const QString path = env.file("导出.xls");
        env.dialogs.answers.push_back(path);
        click(w, "Command6");
        QCOMPARE(env.dialogs.filters, QStringList{"文本文件(*.xls)|*.xls"});
        QCOMPARE(textOf(w, "Text15"), path);
        click(w, "Command7");
        QCOMPARE(env.messages.texts(), QStringList{"数据成功导出"});
        QCOMPARE(env.messages.last().title, QString("提示窗口"));

        // The same file goes through two independent readers, so a workbook that only one of them
        // tolerates does not pass.
        for (const Sheet& sheet : {readWithFreeXl(path), readWithXlrd(path)}) {
            // One row more than the records, for the captions: 2 + 700 + 1 = 703.
            QCOMPARE(sheet.size(), rows.size() + 1);
            QCOMPARE(sheet[0], captions);
            QCOMPARE(sheet[1], firstRecord);
            // contains() on a string list compares whole cells. It is used instead of an index
            // because the columns stand at different places in the two windows.
            QVERIFY(sheet[2].contains("1,000.00"));
            QVERIFY(sheet[2].contains("A-7"));
            // 5000 characters of 2 bytes are 10,000 bytes, more than the 8,224 a BIFF8 record can
            // hold. A character lost or doubled where the string is split makes the cell differ.
            QVERIFY(sheet[2].contains(longPurpose));
            // Row 0 has the captions, rows 1 and 2 the first two records, and number i of the loop
            // stands in row i + 3. The last, i = 699, is in row 702 with the amount 699 * 1.5 =
            // 1048.5.
            QVERIFY(sheet[702].contains("收款单位699号"));
            QVERIFY(sheet[702].contains("1048.5"));
        }
        // Nothing else beside the workbook.
        QCOMPARE(QDir(env.folder()).entryList({"*.xls*", ".*.xls*"}, QDir::Files | QDir::Hidden),
                 QStringList{"导出.xls"});
    }

    // The export goes over all records of the list, but neither the current row nor the fields
    // filled from it may move along.
    void exportKeepsTheCurrentRecord()
    {
        TestEnv env;
        addHistory(env, {{"A"}, {"B"}, {"C"}});
        auto* w = openWindow<HistoryQueryWindow>("lsjlcx");
        w->list()->setCurrentRow(1);
        type(w, "Text15", env.file("a.xls"));
        click(w, "Command7");
        QCOMPARE(w->list()->currentRow(), 1);
        QCOMPARE(textOf(w, "Text10"), QString("B"));
    }

    // Values as other writers may have left them (numbers in the date column, a blob, NULL, a
    // character beyond 16 bits), in a list longer than the grid has read so far.
    void storedValuesExportAsTheGridShowsThem()
    {
        TestEnv env;
        const QString insert = "INSERT INTO dyb (fkrq, pzlx, pzhm, fkje, fkyt, skrmc, fkrmc) VALUES (?, ?, ?, ?, ?, ?, ?)";
        // 𠀀 takes two UTF-16 units, so a writer that counts or splits characters wrongly shows up
        // here.
        env.exec(insert, {"2026-03-05", "支票", "0012", "1,000.00", "货款", "𠀀字公司", "岑沃软件"});
        // Covers a date with a time behind it, of which only the day is shown, an integer, a
        // fraction, a blob read as text, and a NULL that becomes an empty cell.
        env.exec(insert, {"2026-03-05 10:30", "电汇凭证", 7, 12.5, QByteArray("AB"), "甲", QVariant()});
        // A number in the date column is not taken for a date, though its digits look like one: it
        // is expected back as 20260305.
        env.exec(insert, {qint64(20260305), "", "", "", "", "乙", ""});
        env.exec(insert, {2026.5, QVariant(), QVariant(), QVariant(), QVariant(), "丙", QVariant()});
        env.exec(insert, {"不是日期", "", "", "", "", "丁", ""});
        env.exec(insert, {QVariant(), "", "", "", "", "戊", ""});
        // A byte order mark stays as stored; SQLite reads the cut-off sequence E4 B8 by its bits
        // (4 << 6 | 0x38 = U+0138), and so does the grid.
        env.exec("INSERT INTO dyb (fkrq, pzhm, fkje, skrmc) "
                 "VALUES (char(65279) || '2026-01-02', CAST(x'e4b8' AS TEXT), char(65279) || '1.00', '己')");
        env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                 "INSERT INTO dyb (fkrq, skrmc) SELECT '2026-12-16', 'P' || i FROM n");
        QWidget* w = openWindow("bbdy");
        type(w, "Text15", env.file("a.xls"));
        click(w, "Command7");
        QCOMPARE(env.messages.texts(), QStringList{"数据成功导出"});
        const Sheet expected = {
            {"付款日期", "凭证类型", "凭证号码", "付款金额", "付款用途", "收款人名称", "付款人名称"},
            {"2026/3/5", "支票", "0012", "1,000.00", "货款", "𠀀字公司", "岑沃软件"},
            {"2026/3/5", "电汇凭证", "7", "12.5", "AB", "甲", ""},
            {"20260305", "", "", "", "", "乙", ""},
            {"2026.5", "", "", "", "", "丙", ""},
            {"不是日期", "", "", "", "", "丁", ""},
            {"", "", "", "", "", "戊", ""},
        };
        for (const Sheet& sheet : {readWithFreeXl(env.file("a.xls")), readWithXlrd(env.file("a.xls"))}) {
            // The captions, the seven records inserted one by one, and the 300 generated ones.
            QCOMPARE(sheet.size(), 1 + 7 + 300);
            // Stops before index 7, the record with the byte order marks, which is compared
            // separately below because the readers differ on it.
            QCOMPARE(sheet.mid(0, 7), expected);
            QCOMPARE(sheet.last(), (QStringList{"2026/12/16", "", "", "", "", "P300", ""}));
        }
        // FreeXL drops a leading byte order mark: xlrd only.
        QCOMPARE(readWithXlrd(env.file("a.xls"))[7],
                 (QStringList{QStringLiteral(u"\uFEFF2026-01-02"), "", QStringLiteral(u"\u0138"),
                              QStringLiteral(u"\uFEFF1.00"), "", "己", ""}));
    }

    // The export holds the records of the search shown: one deleted in the window is left out,
    // one added elsewhere after the search is not taken in.
    void exportHoldsTheRecordsOfTheSearchShown()
    {
        TestEnv env;
        env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 700) "
                 "INSERT INTO dyb (fkrq, skrmc) SELECT '2026-12-16', 'P' || i FROM n");
        auto* w = openWindow<HistoryQueryWindow>("lsjlcx");
        // Rows count from 0, so this is P2, the record that Command1 deletes once its question is
        // answered with Ok.
        w->list()->setCurrentRow(1);
        env.messages.answer(MsgResult::Ok);
        click(w, "Command1");
        // Goes straight to the table, past the window. An export that searched anew would have 701
        // rows instead of 700 and end with this record.
        env.exec("INSERT INTO dyb (fkrq, skrmc) VALUES ('2026-12-16', '后来的')");
        // Drops the question about the deletion, so that the check below sees only what the export
        // says.
        env.messages.clear();
        type(w, "Text15", env.file("a.xls"));
        click(w, "Command7");
        QCOMPARE(env.messages.texts(), QStringList{"数据成功导出"});
        const Sheet sheet = readWithFreeXl(env.file("a.xls"));
        QCOMPARE(sheet.size(), 1 + 699);
        QCOMPARE(sheet[1][6], QString("P1"));
        // P3 directly after P1: the deleted P2 leaves no empty row behind. Column 6 holds the
        // payee's name in this window.
        QCOMPARE(sheet[2][6], QString("P3"));
        QCOMPARE(sheet[699][6], QString("P700"));
    }

    void pathsThatGetNoFile_data()
    {
        QTest::addColumn<QString>("path");      // relative to the program folder; "<folder>" for it
        QTest::addColumn<bool>("emptyList");
        QTest::addColumn<QString>("message");   // start of the message, empty for none
        QTest::newRow("empty box") << "" << false << "请选择保存位置";
        QTest::newRow("the program folder") << "<folder>" << false << "请选择保存位置";
        QTest::newRow("missing folder") << "无此文件夹/a.xls" << false << "数据导出失败：文件夹";
        QTest::newRow("empty list") << "a.xls" << true << "";
    }
    void pathsThatGetNoFile()
    {
        QFETCH(QString, path);
        QFETCH(bool, emptyList);
        QFETCH(QString, message);
        TestEnv env;
        if (!emptyList)
            addHistory(env, {{"A"}, {"B"}});
        QWidget* w = openWindow("bbdy");
        // For "<folder>" nothing is typed, and the box keeps what the window put there when it
        // opened. That must count as no choice made, just like an empty box.
        if (path != "<folder>")
            type(w, "Text15", path.isEmpty() ? path : env.file(path));
        click(w, "Command7");
        if (message.isEmpty()) {
            QVERIFY(env.messages.shown.isEmpty());
        } else {
            QCOMPARE(env.messages.shown.size(), 1);
            QVERIFY2(env.messages.last().text.startsWith(message), qPrintable(env.messages.last().text));
        }
        if (message == "请选择保存位置") {
            QCOMPARE(env.messages.last().title, QString("信息提示"));
            // The user is taken back to the path box to correct it.
            QCOMPARE(w->focusWidget()->objectName(), QString("Text15"));
        }
        // The second pattern, with Hidden, also finds a temporary file whose name begins with a
        // dot.
        QCOMPARE(QDir(env.folder()).entryList({"*.xls*", ".*.xls*"}, QDir::Files | QDir::Hidden), QStringList{});
    }

    // The target is settled before the records of a long list are read again: a missing folder
    // and a folder that cannot be written are reported, and "no" to replacing a file ends the
    // export, without reading them.
    void theTargetIsSettledBeforeTheRecordsAreRead_data()
    {
        QTest::addColumn<QString>("path");          // in the program folder; "ro/" is read-only
        QTest::addColumn<MsgResult>("answer");      // to the replace question, when asked
        QTest::addColumn<QStringList>("messages");  // the starts of the messages shown
        QTest::addColumn<int>("reads");             // of the records
        QTest::newRow("missing folder") << "无此文件夹/a.xls" << MsgResult::Yes << QStringList{"数据导出失败：文件夹"} << 0;
        const QString readOnly = "数据导出失败：文件或它所在的文件夹是只读的（或没有写入权限）。";
        QTest::newRow("read-only folder") << "ro/a.xls" << MsgResult::Yes << QStringList{readOnly} << 0;
        // Refused before the replace question: a "yes" to it could not be kept.
        QTest::newRow("read-only folder, file there") << "ro/old.xls" << MsgResult::Yes << QStringList{readOnly} << 0;
        QTest::newRow("not replaced") << "old.xls" << MsgResult::No << QStringList{"文件"} << 0;
        // The only row that gets as far as the records: one statement reads all 700.
        QTest::newRow("replaced") << "old.xls" << MsgResult::Yes << QStringList{"文件", "数据成功导出"} << 1;
    }
    void theTargetIsSettledBeforeTheRecordsAreRead()
    {
        QFETCH(QString, path);
        QFETCH(MsgResult, answer);
        QFETCH(QStringList, messages);
        QFETCH(int, reads);
        TestEnv env;
        env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 700) "
                 "INSERT INTO dyb (fkrq, skrmc) SELECT '2026-12-16', 'P' || i FROM n");
        QVERIFY(QDir(env.folder()).mkdir("ro"));
        // Each old file is 3 bytes long, so a size of 3 afterwards means it was not touched. The
        // QFile is closed, and its text written out, at the end of each pass.
        for (const char* name : {"old.xls", "ro/old.xls"}) {
            QFile old(env.file(name));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        std::optional<ReadOnlyPath> readOnly;
        if (path.startsWith("ro/")) {
            // Only now, as ro/old.xls could not have been created in a read-only folder. Being
            // declared outside the block, the object lasts through the export and the checks.
            readOnly.emplace(env.file("ro"));
            if (readOnly->writable())
                QSKIP("running with rights that ignore folder permissions");
        }
        auto* w = openWindow<HistoryQueryWindow>("lsjlcx");
        QVERIFY(w->list()->canFetchMore());   // the export reads the records through the list's query
        env.dialogs.answers.push_back(env.file(path));
        click(w, "Command6");
        // Rows that should fail before the question leave this answer unused; the number of
        // messages compared below shows that nothing was asked.
        env.messages.answer(answer);
        // Set up last, after the window's own search, so that only statements started by Command7
        // are counted.
        StatementsStarted started(w->list()->database());
        click(w, "Command7");
        QCOMPARE(started.count, reads);
        QCOMPARE(env.messages.shown.size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(env.messages.shown[i].text.startsWith(messages[i]), qPrintable(env.messages.shown[i].text));
        if (path == "old.xls")
            QVERIFY(env.messages.shown[0].text.contains("已存在"));
        // The size may differ from 3 only in the row that reads the records, since only that one
        // replaces the file.
        QCOMPARE(QFileInfo(env.file("old.xls")).size() != 3, reads > 0);
        QCOMPARE(QFileInfo(env.file("ro/old.xls")).size(), 3);
        QCOMPARE(QDir(env.file("ro")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"old.xls"});
    }

    // An export into a folder that cannot be written says so in Chinese, the system's own words
    // in brackets, and leaves nothing there.
    void unwritableFolderLeavesNothing()
    {
        TestEnv env;
        addHistory(env, {{"A"}, {"B"}});
        QDir(env.folder()).mkdir("ro");
        const ReadOnlyPath readOnly(env.file("ro"));
        if (readOnly.writable())
            QSKIP("running with rights that ignore folder permissions");
        QWidget* w = openWindow("lsjlcx");
        type(w, "Text15", env.file("ro/a.xls"));
        click(w, "Command7");
        // The permissions stop a user; the immutable flag, root ("not permitted").
        const QString said = "数据导出失败：文件或它所在的文件夹是只读的（或没有写入权限）。请换一个位置，或取消只读属性后再试。\n"
                             "（详细信息：无法在文件夹 " + env.file("ro") + " 中写入：没有访问权限（%1））";
        QVERIFY2(env.messages.last().text == said.arg(qt_error_string(EACCES))
                     || env.messages.last().text == said.arg(qt_error_string(EPERM)),
                 qPrintable(env.messages.last().text));
        QVERIFY(QDir(env.file("ro")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    void existingFileIsReplacedOnlyWhenAgreed_data()
    {
        QTest::addColumn<MsgResult>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("no") << MsgResult::No << false;
        QTest::newRow("yes") << MsgResult::Yes << true;
    }
    void existingFileIsReplacedOnlyWhenAgreed()
    {
        QFETCH(MsgResult, answer);
        QFETCH(bool, replaced);
        TestEnv env;
        addHistory(env, {{"A"}, {"B"}});
        QFile old(env.file("a.xls"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        // Closed before the export, so that the 3 bytes are on disk and not still in the buffer.
        old.close();
        QWidget* w = openWindow("lsjlcx");
        type(w, "Text15", env.file("a.xls"));
        env.messages.answer(answer);
        click(w, "Command7");
        QVERIFY(env.messages.shown[0].text.contains("已存在"));
        // Pressing Enter without reading the question must keep the old file.
        QCOMPARE(env.messages.shown[0].defaultButton, MsgResult::No);
        QCOMPARE(QFileInfo(env.file("a.xls")).size() != 3, replaced);
        // Three rows now, the captions with A and B; the 3 above was the size of the old file in
        // bytes.
        if (replaced)
            QCOMPARE(readWithFreeXl(env.file("a.xls")).size(), 3);
    }

    void anExportThatRunsOutOfSpaceLeavesNothing()
    {
        TestEnv env;
        QList<HistoryRow> rows;
        // Each name has at least 105 characters of 2 bytes, so 2000 of them need over 420,000
        // bytes, far beyond the limit set below. They all differ, so shared strings cannot fold
        // them together.
        for (int i = 0; i < 2000; ++i)
            rows << HistoryRow(QStringLiteral("收款单位%1").arg(i) + QString(100, QChar(u'款')), "2026-12-16");
        addHistory(env, rows);
        // A folder of its own, so that the check for leftovers at the end is not disturbed by the
        // database files.
        QVERIFY(QDir(env.folder()).mkdir("out"));
        QWidget* w = openWindow("lsjlcx");
        type(w, "Text15", env.file("out/a.xls"));
        // Files of this process may grow to 64 KiB only: the disk is "full" halfway.
        rlimit before;
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
        rlimit small = before;
        // Only the soft limit is lowered. An ordinary user could not raise the hard one again.
        small.rlim_cur = 64 * 1024;
        // By default SIGXFSZ ends the process. When it is ignored, the write beyond the limit
        // fails with an error that the export can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        click(w, "Command7");
        ::setrlimit(RLIMIT_FSIZE, &before);
        // Put back after the limit: in the opposite order, a large write in between would kill the
        // test program.
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY2(env.messages.last().text.startsWith("数据导出失败"), qPrintable(env.messages.last().text));
        QVERIFY(QDir(env.file("out")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    }

    void theWorkbookTakesTheUsualPermissions_data()
    {
        QTest::addColumn<int>("oldMode");   // of the file replaced, 0 for none
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("mode");
        // A new file starts from 0666 less the umask: 0666 & ~022 = 0644, and 0666 & ~002 = 0664
        // in the next row.
        QTest::newRow("new file, umask 022") << 0 << 022 << 0644;
        QTest::newRow("new file, umask 002") << 0 << 002 << 0664;
        // The mode of the replaced file wins over the umask: a new file under 077 would get 0600,
        // but 0606 is kept.
        QTest::newRow("over a file") << 0606 << 077 << 0606;
    }
    void theWorkbookTakesTheUsualPermissions()
    {
        QFETCH(int, oldMode);
        QFETCH(int, umask);
        QFETCH(int, mode);
        TestEnv env;
        addHistory(env, {{"A"}});
        const QString path = env.file("a.xls");
        if (oldMode != 0) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.close();
            // chmod sets the mode exactly, whereas creating the file left it subject to the umask
            // of the test run.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(oldMode)) == 0);
            env.messages.answer(MsgResult::Yes);
        }
        QWidget* w = openWindow("lsjlcx");
        type(w, "Text15", path);
        // The umask belongs to the whole process. It is put back before the next check, because a
        // failed check leaves the function at once and would pass it on to later tests.
        const mode_t saved = ::umask(mode_t(umask));
        click(w, "Command7");
        ::umask(saved);
        QCOMPARE(env.messages.last().text, QString("数据成功导出"));
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        // The mask removes the file type bits, and base 8 makes a failure readable as modes.
        QCOMPARE(QString::number(st.st_mode & 0777, 8), QString::number(mode, 8));
    }

    void cancelledDialogGivesTheLastChosenName()
    {
        TestEnv env;
        QWidget* w = openWindow("lsjlcx");
        click(w, "Command6");
        QCOMPARE(textOf(w, "Text15"), QString());
        // The first click gets b.xls and the second an empty name, which stands for a cancelled
        // dialog; the box must still show b.xls after it.
        env.dialogs.answers = {env.file("b.xls"), QString()};
        click(w, "Command6");
        click(w, "Command6");
        QCOMPARE(textOf(w, "Text15"), env.file("b.xls"));
    }

    void tooManyRecordsAreRefusedBeforeWriting()
    {
        TestEnv env;
        // An .xls sheet has 65,536 rows and the captions take one, so 65,535 records fit. This is
        // the smallest number that does not.
        env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 65536) "
                 "INSERT INTO dyb (fkrq, skrmc, fkje) SELECT '2026-12-16', 'P' || i, i FROM n");
        QWidget* w = openWindow("lsjlcx");
        type(w, "Text15", env.file("big.xls"));
        click(w, "Command7");
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY(env.messages.last().text.contains("65535"));
        QVERIFY(!QFileInfo::exists(env.file("big.xls")));
    }

    void smallWorkbookStaysOutOfTheMiniStream()
    {
        XlsWorkbook book;
        book.appendRow({"甲"});
        // A compound file puts streams shorter than 4096 bytes into its mini stream. A single cell
        // is about the least a workbook can hold, and even then the stream must be longer than
        // that.
        QVERIFY(book.workbookStream().size() > 4096);
        QTemporaryDir dir;
        QString error;
        QVERIFY(book.save(dir.filePath("s.xls"), &error));
        // Just the appended row comes back: the workbook class adds no captions by itself.
        QCOMPARE(readWithXlrd(dir.filePath("s.xls")), Sheet{{"甲"}});
        QCOMPARE(readWithFreeXl(dir.filePath("s.xls")), Sheet{{"甲"}});
    }
};

WEXO_TEST_MAIN(TestHistoryExport)
#include "test_history_export.moc"

/*
 * Exercises WriteHistoryRecord against a real database file and judges the result through a
 * separate connection, so a row counts only once it is committed. The tests start from one
 * filled-in cheque and vary the date, the number of writes or the state of the connection. Refused
 * writes must give an error text and leave the table without rows.
 */
#include "voucher/history_record.h"
#include "store/database.h"
#include "store/row_list.h"
#include "support/test_env.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace wexo;

namespace {

// Every test changes its own copy of this record. The date parts are unpadded text, as a form
// would hand them over, and the amount keeps its single decimal.
HistoryRecord cheque()
{
    HistoryRecord r;
    r.voucherDate = {QStringLiteral("2009"), QStringLiteral("3"), QStringLiteral("7")};
    r.voucherType = QStringLiteral("支票");
    r.voucherNumber = QStringLiteral("00012345");
    r.amount = QStringLiteral("1200.5");
    r.purpose = QStringLiteral("货款");
    r.payerName = QStringLiteral("岑沃公司");
    r.payerAccount = QStringLiteral("6222 0001");
    r.payerBank = QStringLiteral("工商银行");
    r.payeeName = QStringLiteral("某某贸易有限公司（上海）分公司");
    // Quote and semicolon must come back unchanged, which holds only if the value is bound and not
    // spliced into the statement.
    r.payeeAccount = QStringLiteral("'; DROP TABLE dyb; --");
    // A null string, which Qt tells apart from an empty one; the stored column must still not be
    // NULL.
    r.payeeBank = QString();
    return r;
}

// All rows of dyb by column position, as another connection sees them.
QList<QVariantList> storedRows(test::TestEnv& env)
{
    QSqlDatabase other = openFileConnection(QStringLiteral("other"), env.file(databaseFileName()));
    QList<QVariantList> rows;
    {
        // The inner block ends the query's life before the connection is closed and removed; Qt
        // warns about a connection removed while queries still use it.
        QSqlQuery q(other);
        q.exec(QStringLiteral("SELECT * FROM dyb ORDER BY id"));
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            rows << row;
        }
    }
    other.close();
    // The local handle also counts as a user of the connection, so it is replaced by an empty one
    // before removal. That lets the next call reuse the name.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    return rows;
}

} // namespace

class TestHistoryRecord : public QObject {
    Q_OBJECT
private slots:
    void storesByPositionAndCommits()
    {
        test::TestEnv env;
        QString error;
        QVERIFY2(WriteHistoryRecord(env.db(), cheque(), &error), qPrintable(error));
        const QList<QVariantList> rows = storedRows(env);
        QCOMPARE(rows.size(), 1);
        const QVariantList& row = rows.first();
        QCOMPARE(row.size(), 15);
        QVERIFY(!row[0].isNull());
        // Twelve values for columns 1 to 12: the print day, then the record's eleven values in
        // order. Month 3 and day 7 are stored padded, as 03 and 07. The print day is a constant,
        // so the test needs a fixed current day.
        const QStringList expected = {"2026-12-16", "2009-03-07", "支票", "00012345", "1200.5", "货款",
                                      "岑沃公司", "6222 0001", "工商银行", "某某贸易有限公司（上海）分公司",
                                      "'; DROP TABLE dyb; --", ""};
        // Comparing as text turns NULL into an empty string too, so the null checks after the loop
        // are what separate the two cases.
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(row[i + 1].toString(), expected[i]);
        QVERIFY(!row[12].isNull()); // an empty box is an empty text
        QVERIFY(row[13].isNull());
        QVERIFY(row[14].isNull());
    }

    void undatedRecordsThePrintDay()
    {
        test::TestEnv env;
        HistoryRecord r = cheque();
        r.undated = true;
        // With undated set, empty date parts are accepted and the print day fills the voucher date
        // column as well. Without it the same empty parts are refused, as the "not confirmed" row
        // shows.
        r.voucherDate = {};
        QVERIFY(WriteHistoryRecord(env.db(), r));
        QVERIFY(WriteHistoryRecord(env.db(), r));
        const QList<QVariantList> rows = storedRows(env);
        QCOMPARE(rows.size(), 2);
        for (const QVariantList& row : rows) {
            QCOMPARE(row[1].toString(), QStringLiteral("2026-12-16"));
            QCOMPARE(row[2].toString(), QStringLiteral("2026-12-16"));
        }
        QVERIFY(rows[0][0] != rows[1][0]);
    }

    void refusesAnInvalidDate_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        // 2023 is not a leap year, so day 29 of month 2 fails although each part is in range by
        // itself.
        QTest::newRow("no such day") << "2023" << "2" << "29";
        QTest::newRow("month 13") << "2024" << "13" << "1";
        QTest::newRow("not confirmed") << "" << "" << "";
    }
    void refusesAnInvalidDate()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        test::TestEnv env;
        HistoryRecord r = cheque();
        r.voucherDate = {year, month, day};
        QString error;
        QVERIFY(!WriteHistoryRecord(env.db(), r, &error));
        QVERIFY(error.contains(u"日期"));
        QCOMPARE(storedRows(env).size(), 0);
    }

    // A form's customer list read only in part keeps its read of the file open on the form's
    // connection, and another copy of the program writes meanwhile: the print is still recorded,
    // and the list reads on to its end.
    void recordedWhileAListOfTheConnectionHoldsAnOlderRead()
    {
        test::TestEnv env;
        env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                 "INSERT INTO khb (gsmc) SELECT '客户' || i FROM n");
        RowList customers(env.db(), QStringLiteral("khb"));
        // The 300 customers are more than the first fetch takes, which the next check confirms.
        // The query therefore stays unfinished and its read stays open.
        QVERIFY(customers.setQuery(QStringLiteral("SELECT rowid, gsmc FROM khb ORDER BY rowid")));
        QVERIFY(customers.canFetchMore());
        {
            QSqlDatabase other = openFileConnection(QStringLiteral("another copy"), databasePath());
            // This commit makes the list's open read older than the file. In WAL mode SQLite
            // refuses to turn such a read into a write, so the record cannot simply be written on
            // top of it.
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("INSERT INTO ytb (yt) VALUES ('货款')")));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("another copy"));
        QString error;
        QVERIFY2(WriteHistoryRecord(env.db(), cheque(), &error), qPrintable(error));
        QCOMPARE(storedRows(env).size(), 1);
        QCOMPARE(customers.count(), 300);
        // Row indexes start at 0, so 299 is the last customer, and its text shows that the rest of
        // the list was still readable after the write.
        QCOMPARE(customers.text(299, QStringLiteral("gsmc")), QStringLiteral("客户300"));
    }

    void reportsAClosedDatabase()
    {
        test::TestEnv env;
        QSqlDatabase db = env.db();
        // Copies of a QSqlDatabase share one connection, so this closes the environment's
        // connection too. storedRows still works because it opens its own.
        db.close();
        QString error;
        QVERIFY(!WriteHistoryRecord(db, cheque(), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(storedRows(env).size(), 0);
    }
};

WEXO_TEST_MAIN(TestHistoryRecord)
#include "test_history_record.moc"

// The customer searches "name contains" and "initials contain": from the copy of the names in
// memory, the same rows in the same order as SQLite's LIKE reading every row; a write by any
// other connection is seen by the next search; what older versions kept in the file for the
// searches, damaged or not, never blocks a customer write and never changes a search.
#include "store/customer_search.h"
#include "store/database.h"
#include "store/row_list.h"
#include "support/test_env.h"

#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

using namespace wexo;
using namespace wexo::test;

namespace {

using Rows = QList<qint64>;

// The first column of every row of a query, as rowids.
Rows idsOf(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        qWarning("%s", qPrintable(q.lastError().text()));
    Rows out;
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

Rows rowsOf(QSqlDatabase db, const CustomerSearch& s)
{
    return idsOf(db, customerSearchSql(QStringLiteral("khb.rowid"), s), s.values);
}

// Searches the copy in memory, made current first; {-1} when the copy was not read.
Rows fromMemory(QSqlDatabase db, const QString& column, const QString& text)
{
    if (!loadCustomerNamesNow(db))
        return Rows{-1};
    const CustomerSearch s = customersContaining(db, column, text);
    const int before = customerSearchesFromMemory();
    const Rows rows = rowsOf(db, s);
    if (!s.inMemory || customerSearchesFromMemory() != before + 1) {
        qWarning("the search of %s did not read the copy in memory", qPrintable(text));
        return Rows{-1};
    }
    return rows;
}

// The search as a window makes it, whatever it reads.
Rows searched(QSqlDatabase db, const QString& column, const QString& text)
{
    return rowsOf(db, customersContaining(db, column, text));
}

Rows scanned(QSqlDatabase db, const QString& column, const QString& text)
{
    return rowsOf(db, customersContainingByScan(column, text));
}

void addCustomer(TestEnv& env, const QVariant& name, const QVariant& initials)
{
    env.exec(QStringLiteral("INSERT INTO khb (gsmc, zhh, khh, gsmczmjc) VALUES (?, '1', '银行', ?)"), {name, initials});
}

const QString Name = QStringLiteral("gsmc"), Initials = QStringLiteral("gsmczmjc");

// Rows 1..13.
void addFixture(TestEnv& env)
{
    addCustomer(env, QStringLiteral("北京华兴科技有限公司"), QStringLiteral("BJHXKJYXGS"));   // 1
    addCustomer(env, QStringLiteral("上海华兴贸易有限公司"), QStringLiteral("SHHXMYYXGS"));   // 2
    addCustomer(env, QStringLiteral("ABC科技"), QStringLiteral("ABCKJ"));                    // 3
    addCustomer(env, QStringLiteral("abc商贸"), QStringLiteral("ABCSM"));                    // 4
    addCustomer(env, QStringLiteral("50%折扣_商行\\分店"), QStringLiteral("ZKSHFD"));        // 5
    addCustomer(env, QStringLiteral("ＡＢＣ全角"), QStringLiteral("QJ"));                    // 6
    addCustomer(env, QStringLiteral("Σίγμα Ltd"), QStringLiteral("SL"));                    // 7
    addCustomer(env, QVariant(), QVariant());                                                // 8
    addCustomer(env, QString(""), QString(""));                                              // 9
    addCustomer(env, QStringLiteral("华"), QStringLiteral("H"));                             // 10
    addCustomer(env, QString(1000, u'x') + QStringLiteral("尾巴"), QStringLiteral("L"));     // 11
    env.exec(QStringLiteral("INSERT INTO khb (gsmc, gsmczmjc) VALUES (12345, 'N')"));        // 12: a number
    // 13: LIKE reads a stored text up to a NUL.
    env.exec(QStringLiteral("INSERT INTO khb (gsmc, gsmczmjc) VALUES ('前段' || char(0) || '后段', 'QD')"));
}

// Damage to the index an older version kept, by SQL on the file.
struct Damage {
    const char* what;
    QStringList sql;
};

QList<Damage> damages()
{
    return {
        {"shadow table rows altered", {"UPDATE khb_search_data SET block = x'0102030405' WHERE id > 1"}},
        {"shadow table rows deleted", {"DELETE FROM khb_search_data"}},
        {"shadow index rows deleted", {"DELETE FROM khb_search_idx"}},
        {"config row changed", {"UPDATE khb_search_config SET v = 99 WHERE k = 'version'"}},
        {"config row deleted", {"DELETE FROM khb_search_config"}},
        {"helper table emptied", {"DELETE FROM khb_search_pos"}},
        {"trigger dropped", {"DROP TRIGGER khb_search_update"}},
        {"trigger replaced with a wrong one",
         {"DROP TRIGGER khb_search_insert",
          "CREATE TRIGGER khb_search_insert AFTER INSERT ON khb BEGIN "
          "INSERT INTO khb_search (rowid, grams) VALUES (new.rowid, 'a', 'b'); END"}},
        {"trigger on a table that is gone",
         {"DROP TRIGGER khb_search_update", "DROP TABLE khb_search",
          "CREATE TRIGGER khb_search_update AFTER UPDATE ON khb BEGIN "
          "INSERT INTO khb_search (rowid, grams) VALUES (new.rowid, 'x'); END"}},
    };
}

bool run(QSqlDatabase db, const QStringList& statements)
{
    for (const QString& sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            return false;
        }
    }
    return true;
}

int oldSearchObjects(TestEnv& env)
{
    return env.scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name LIKE 'khb\\_search%' ESCAPE '\\'"))
        .toInt();
}

} // namespace

class TestCustomerSearch : public QObject {
    Q_OBJECT
private slots:
    void sameRowsAsReadingEveryRow_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("two characters") << Name << "华兴" << Rows{1, 2};
        QTest::newRow("one character") << Name << "华" << Rows{1, 2, 10};
        QTest::newRow("last character") << Name << "司" << Rows{1, 2};
        QTest::newRow("whole name") << Name << "北京华兴科技有限公司" << Rows{1};
        QTest::newRow("more than a name") << Name << "华兴科技有限公司甲" << Rows{};
        QTest::newRow("pieces all there, not in a row") << Initials << "KJHX" << Rows{};
        QTest::newRow("no such text") << Name << "不存在" << Rows{};
        QTest::newRow("A-Z in either case") << Name << "aBc" << Rows{3, 4};
        QTest::newRow("lower-case latin") << Name << "ltd" << Rows{7};
        QTest::newRow("full-width letters keep their case") << Name << "ｂ" << Rows{};
        QTest::newRow("full-width letter as stored") << Name << "Ｂ" << Rows{6};
        QTest::newRow("greek keeps its case") << Name << "σ" << Rows{};
        QTest::newRow("greek as stored") << Name << "Σί" << Rows{7};
        QTest::newRow("percent is a character") << Name << "%" << Rows{5};
        QTest::newRow("underscore is a character") << Name << "_" << Rows{5};
        QTest::newRow("backslash is a character") << Name << "\\" << Rows{5};
        QTest::newRow("percent within") << Name << "0%折" << Rows{5};
        QTest::newRow("far into a long name") << Name << "尾巴" << Rows{11};
        QTest::newRow("across a long run") << Name << "x尾" << Rows{11};
        QTest::newRow("a stored number") << Name << "234" << Rows{12};
        QTest::newRow("before a stored NUL") << Name << "前段" << Rows{13};
        QTest::newRow("after a stored NUL") << Name << "后段" << Rows{};
        QTest::newRow("not across two names") << Name << "司上" << Rows{};
        QTest::newRow("initials, two letters") << Initials << "hx" << Rows{1, 2};
        QTest::newRow("initials, one letter") << Initials << "s" << Rows{1, 2, 4, 5, 7};
        QTest::newRow("initials, whole") << Initials << "BJHXKJYXGS" << Rows{1};
        QTest::newRow("initials, none") << Initials << "QQ" << Rows{};
    }
    void sameRowsAsReadingEveryRow()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(Rows, rows);
        TestEnv env;
        addFixture(env);
        QCOMPARE(scanned(env.db(), column, text), rows);
        QCOMPARE(fromMemory(env.db(), column, text), rows);
    }

    // Each write is made by one connection and searched through another, as a window searches
    // while another window (or another copy of the program) writes: the next search sees it,
    // whether or not the copy has been made again in between.
    void everyWriteIsSeenByTheNextSearch()
    {
        TestEnv env;
        addFixture(env);
        QSqlDatabase other = openFileConnection(QStringLiteral("other"), databasePath());
        QVERIFY(other.isOpen());
        QSqlDatabase db = env.db();
        const auto write = [&](const QString& sql) { QVERIFY2(QSqlQuery(other).exec(sql), qPrintable(sql)); };
        const auto both = [&](const QString& column, const QString& text, const Rows& rows) {
            QCOMPARE(searched(db, column, text), rows);   // at once: the copy is not current
            QCOMPARE(fromMemory(db, column, text), rows);
        };
        QVERIFY(loadCustomerNamesNow(db));
        write("INSERT INTO khb (gsmc, gsmczmjc) VALUES ('深圳前海物流有限公司', 'SZQHWLYXGS')");   // 14
        both(Name, "前海", Rows{14});
        write("UPDATE khb SET gsmc = '深圳南山物流有限公司', gsmczmjc = 'SZNSWLYXGS' WHERE rowid = 14");
        both(Name, "前海", Rows{});
        both(Name, "南山", Rows{14});
        both(Initials, "QH", Rows{});
        both(Initials, "NS", Rows{14});
        write("UPDATE khb SET gsmc = NULL WHERE rowid = 1");
        both(Name, "华兴", Rows{2});
        write("DELETE FROM khb WHERE rowid IN (2, 14)");
        both(Name, "华兴", Rows{});
        both(Name, "物流", Rows{});
        // A rowid freed and taken again carries only its new name.
        write("INSERT INTO khb (rowid, gsmc, gsmczmjc) VALUES (14, '南京华兴电子有限公司', 'NJHXDZYXGS')");
        both(Name, "华兴", Rows{14});
        both(Name, "南山", Rows{});
        // A write that does not touch khb changes nothing.
        write("INSERT INTO ytb (yt) VALUES ('货款')");
        both(Name, "华兴", Rows{14});
        other.close();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));

        // Another program writing the file with SQLite itself.
        QVERIFY(loadCustomerNamesNow(db));
        sqlite3* outside = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(databasePath()).constData(), &outside), SQLITE_OK);
        QCOMPARE(sqlite3_exec(outside, "UPDATE khb SET gsmc = '杭州西湖茶叶有限公司' WHERE rowid = 3", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(outside);
        both(Name, "西湖", Rows{3});
        both(Name, "abc", Rows{4});
    }

    // A search listed in a window reads its rows again after a write it did not make.
    void aListReadAgainFollowsTheFile()
    {
        TestEnv env;
        addFixture(env);
        QVERIFY(loadCustomerNamesNow(env.db()));
        RowList list(env.db(), QStringLiteral("khb"));
        QVERIFY(listCustomersContaining(list, QStringLiteral("khb.rowid AS rowid, khb.gsmc AS gsmc"), Name,
                                        QStringLiteral("华兴")));
        QCOMPARE(list.count(), 2);
        env.exec(QStringLiteral("UPDATE khb SET gsmc = '北京东方科技有限公司' WHERE rowid = 1"));
        env.exec(QStringLiteral("UPDATE khb SET gsmc = '华兴' WHERE rowid = 3"));
        QVERIFY(list.requery());
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.text(0, QStringLiteral("rowid")), QStringLiteral("2"));
        QCOMPARE(list.text(1, QStringLiteral("gsmc")), QStringLiteral("华兴"));
    }

    // Making a file's missing indexes in the background changes no customer: the copy in memory
    // stays current through their commits and is not made again. A customer written afterwards
    // still has it made again.
    void theIndexesMadeInTheBackgroundKeepTheCopy()
    {
        TestEnv env;
        addFixture(env);
        env.dropNameIndexes();
        QVERIFY(loadCustomerNamesNow(env.db()));
        const int made = customerCopiesMade();
        completeDatabaseInBackground(databasePath());
        const QString indexes = QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'index'");
        QTRY_COMPARE(env.scalar(indexes).toInt(), 4);
        QTest::qWait(600);   // the file is looked at four times a second
        QCOMPARE(customerCopiesMade(), made);
        const CustomerSearch s = customersContaining(env.db(), Name, QStringLiteral("华兴"));
        QVERIFY(s.inMemory);
        QCOMPARE(rowsOf(env.db(), s), (Rows{1, 2}));
        addCustomer(env, QStringLiteral("广州华兴物流有限公司"), QStringLiteral("GZHXWLYXGS"));   // 14
        QCOMPARE(searched(env.db(), Name, QStringLiteral("华兴")), (Rows{1, 2, 14}));
        QTRY_COMPARE(customerCopiesMade(), made + 1);
        QCOMPARE(fromMemory(env.db(), Name, QStringLiteral("华兴")), (Rows{1, 2, 14}));
    }

    // A file from an older version: at start its triggers go, so that writes no longer pay for
    // them, and then, in the background, its tables; a restored copy loses them as well (tested
    // with the restore).
    void anOlderFileLosesItsIndexAtStart()
    {
        TestEnv env;
        addFixture(env);
        QVERIFY(addOldSearchIndex(env.db()));
        QCOMPARE(oldSearchObjects(env), 8);   // the table, its three tables, the helper table, three triggers
        QString error;
        QVERIFY2(ensureDatabase(&error), qPrintable(error));
        QCOMPARE(env.scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'")).toInt(), 0);
        addCustomer(env, QStringLiteral("南京华兴电子有限公司"), QStringLiteral("NJHXDZYXGS"));
        QCOMPARE(fromMemory(env.db(), Name, QStringLiteral("华兴")), (Rows{1, 2, 14}));
        completeDatabaseInBackground(databasePath());
        QTRY_COMPARE_WITH_TIMEOUT(oldSearchObjects(env), 0, 20000);
        QCOMPARE(fromMemory(env.db(), Name, QStringLiteral("华兴")), (Rows{1, 2, 14}));
    }

    void aDamagedOldIndexNeverBlocksAWriteNorChangesASearch_data()
    {
        QTest::addColumn<QStringList>("sql");
        for (const Damage& d : damages())
            QTest::newRow(d.what) << d.sql;
    }
    void aDamagedOldIndexNeverBlocksAWriteNorChangesASearch()
    {
        QFETCH(QStringList, sql);
        TestEnv env;
        addFixture(env);
        QVERIFY(addOldSearchIndex(env.db()));
        QVERIFY(run(env.db(), sql));
        // While the program runs (another copy of an older version put the index back, and it
        // was then damaged): the window's add, change and delete go through.
        RowList list(env.db(), QStringLiteral("khb"));
        QVERIFY(list.setQuery(QStringLiteral("SELECT rowid, gsmc, gsmczmjc FROM khb ORDER BY rowid")));
        QString error;
        const qint64 added = list.insert({{QStringLiteral("gsmc"), QStringLiteral("南京华兴电子有限公司")},
                                          {QStringLiteral("gsmczmjc"), QStringLiteral("NJHXDZYXGS")}},
                                         &error);
        QVERIFY2(added == 14, qPrintable(error));
        list.setCurrentRow(0);
        QCOMPARE(list.updateCurrent({{QStringLiteral("gsmc"), QStringLiteral("北京东方科技有限公司")}}, &error), RowWrite::Written);
        list.setCurrentRow(1);
        QCOMPARE(list.deleteCurrent(&error), RowWrite::Written);
        QCOMPARE(fromMemory(env.db(), Name, QStringLiteral("华兴")), (Rows{14}));
        QCOMPARE(searched(env.db(), Initials, QStringLiteral("hx")), (Rows{1, 14}));

        // At start.
        TestEnv again;
        addFixture(again);
        QVERIFY(addOldSearchIndex(again.db()));
        QVERIFY(run(again.db(), sql));
        QVERIFY2(ensureDatabase(&error), qPrintable(error));
        QCOMPARE(again.scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'")).toInt(), 0);
        again.exec(QStringLiteral("INSERT INTO khb (gsmc) VALUES ('南京华兴电子有限公司')"));
        again.exec(QStringLiteral("UPDATE khb SET gsmc = '北京东方科技有限公司' WHERE rowid = 1"));
        again.exec(QStringLiteral("DELETE FROM khb WHERE rowid = 2"));
        QCOMPARE(fromMemory(again.db(), Name, QStringLiteral("华兴")), (Rows{14}));
        QVERIFY2(removeOldSearchIndexInFile(databasePath(), &error), qPrintable(error));
        QCOMPARE(oldSearchObjects(again), 0);
        QCOMPARE(fromMemory(again.db(), Name, QStringLiteral("华兴")), (Rows{14}));
    }

    void aFileTheProgramMayOnlyReadIsSearched()
    {
        TestEnv env;
        addFixture(env);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ro"));
            db.setDatabaseName(databasePath());
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(db.open());
            QCOMPARE(fromMemory(db, Initials, QStringLiteral("ABC")), (Rows{3, 4}));
            QCOMPARE(scanned(db, Initials, QStringLiteral("ABC")), (Rows{3, 4}));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ro"));
    }
};

WEXO_TEST_MAIN(TestCustomerSearch)
#include "test_customer_search.moc"

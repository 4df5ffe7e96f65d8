// The customer searches "name contains" and "initials contain" through the substring index:
// the same rows in the same order as SQLite's LIKE reading every row, and an index that follows
// every change of khb and is made for files that lack it.
#include "store/customer_search.h"
#include "store/database.h"
#include "support/test_env.h"

#include <QSqlError>
#include <QSqlQuery>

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

// Searches through the index; fails the test when the index was not used.
Rows indexed(QSqlDatabase db, const QString& column, const QString& text)
{
    const CustomerSearch s = customersContaining(db, column, text);
    if (!s.indexed)
        qWarning("the search of %s did not use the index", qPrintable(text));
    return s.indexed ? rowsOf(db, s) : Rows{-1};
}

Rows scanned(QSqlDatabase db, const QString& column, const QString& text)
{
    return rowsOf(db, customersContainingByScan(column, text));
}

void addCustomer(TestEnv& env, const QVariant& name, const QVariant& initials)
{
    env.exec(QStringLiteral("INSERT INTO khb (gsmc, zhh, khh, gsmczmjc) VALUES (?, '1', '银行', ?)"), {name, initials});
}

// Rows 1..11.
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
    // Longer than the index takes apart: found all the same.
    addCustomer(env, QString(1000, u'x') + QStringLiteral("尾巴"), QStringLiteral("L"));   // 11
}

// The rows the index itself lists for a piece of a name ("n") or of initials ("i"), whether or
// not the row still has it.
Rows indexRows(QSqlDatabase db, const QString& tag, const QString& piece)
{
    return idsOf(db, QStringLiteral("SELECT rowid FROM khb_search WHERE khb_search MATCH ? || hex(?) ORDER BY rowid"),
                 {tag, piece});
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
        const QString name = QStringLiteral("gsmc"), initials = QStringLiteral("gsmczmjc");
        QTest::newRow("two characters") << name << "华兴" << Rows{1, 2};
        QTest::newRow("one character") << name << "华" << Rows{1, 2, 10};
        QTest::newRow("last character") << name << "司" << Rows{1, 2};
        QTest::newRow("whole name") << name << "北京华兴科技有限公司" << Rows{1};
        QTest::newRow("more than a name") << name << "华兴科技有限公司甲" << Rows{};
        QTest::newRow("pieces all there, not in a row") << initials << "KJHX" << Rows{};
        QTest::newRow("no such text") << name << "不存在" << Rows{};
        QTest::newRow("A-Z in either case") << name << "aBc" << Rows{3, 4};
        QTest::newRow("lower-case latin") << name << "ltd" << Rows{7};
        QTest::newRow("full-width letters keep their case") << name << "ｂ" << Rows{};
        QTest::newRow("full-width letter as stored") << name << "Ｂ" << Rows{6};
        QTest::newRow("greek keeps its case") << name << "σ" << Rows{};
        QTest::newRow("greek as stored") << name << "Σί" << Rows{7};
        QTest::newRow("percent is a character") << name << "%" << Rows{5};
        QTest::newRow("underscore is a character") << name << "_" << Rows{5};
        QTest::newRow("backslash is a character") << name << "\\" << Rows{5};
        QTest::newRow("percent within") << name << "0%折" << Rows{5};
        QTest::newRow("past the indexed characters") << name << "尾巴" << Rows{11};
        QTest::newRow("across the indexed end") << name << "x尾" << Rows{11};
        QTest::newRow("initials, two letters") << initials << "hx" << Rows{1, 2};
        QTest::newRow("initials, one letter") << initials << "s" << Rows{1, 2, 4, 5, 7};
        QTest::newRow("initials, whole") << initials << "BJHXKJYXGS" << Rows{1};
        QTest::newRow("initials, none") << initials << "QQ" << Rows{};
    }
    void sameRowsAsReadingEveryRow()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(Rows, rows);
        TestEnv env;
        addFixture(env);
        QCOMPARE(indexed(env.db(), column, text), rows);
        QCOMPARE(scanned(env.db(), column, text), rows);
    }

    void indexFollowsEveryChange()
    {
        TestEnv env;
        addFixture(env);
        QSqlDatabase db = env.db();
        const QString name = QStringLiteral("gsmc"), initials = QStringLiteral("gsmczmjc");
        addCustomer(env, QStringLiteral("深圳前海物流有限公司"), QStringLiteral("SZQHWLYXGS"));   // 12
        QCOMPARE(indexed(db, name, "前海"), Rows{12});
        env.exec(QStringLiteral("UPDATE khb SET gsmc = '深圳南山物流有限公司', gsmczmjc = 'SZNSWLYXGS' WHERE rowid = 12"));
        QCOMPARE(indexed(db, name, "前海"), Rows{});
        QCOMPARE(indexed(db, name, "南山"), Rows{12});
        QCOMPARE(indexed(db, initials, "QH"), Rows{});
        QCOMPARE(indexed(db, initials, "NS"), Rows{12});
        env.exec(QStringLiteral("UPDATE khb SET gsmczmjc = 'XX' WHERE rowid = 12"));
        QCOMPARE(indexed(db, initials, "NS"), Rows{});
        QCOMPARE(indexed(db, name, "南山"), Rows{12});
        env.exec(QStringLiteral("UPDATE khb SET zhh = '2' WHERE rowid = 12"));
        QCOMPARE(indexed(db, name, "南山"), Rows{12});
        env.exec(QStringLiteral("UPDATE khb SET gsmc = NULL WHERE rowid = 1"));
        QCOMPARE(indexed(db, name, "华兴"), Rows{2});
        env.exec(QStringLiteral("DELETE FROM khb WHERE rowid IN (2, 12)"));
        QCOMPARE(indexed(db, name, "华兴"), Rows{});
        QCOMPARE(indexed(db, name, "南山"), Rows{});
        // A rowid freed and taken again carries only its new name.
        addCustomer(env, QStringLiteral("南京华兴电子有限公司"), QStringLiteral("NJHXDZYXGS"));
        const qint64 added = env.scalar(QStringLiteral("SELECT max(rowid) FROM khb")).toLongLong();
        QCOMPARE(indexed(db, name, "华兴"), Rows{added});
        QCOMPARE(indexed(db, name, "物流"), Rows{});
        // Nothing is left of the old names in the index itself.
        QCOMPARE(indexRows(db, "n", "物流"), Rows{});
        QCOMPARE(indexRows(db, "n", "华兴"), Rows{added});
        QCOMPARE(indexRows(db, "i", "nj"), Rows{added});
        // FTS5's own check: the index holds exactly the tokens of the rows it has.
        QSqlQuery q(db);
        QVERIFY2(q.exec(QStringLiteral("INSERT INTO khb_search (khb_search, rank) VALUES ('integrity-check', 0)")),
                 qPrintable(q.lastError().text()));
    }

    void filesWithoutTheIndexGetIt()
    {
        TestEnv env;
        addFixture(env);
        QVERIFY(dropCustomerSearchIndex(env.db()));
        // Until the file is accepted again, searches read every row and give the same.
        const CustomerSearch scan = customersContaining(env.db(), QStringLiteral("gsmc"), QStringLiteral("华兴"));
        QVERIFY(!scan.indexed);
        QCOMPARE(rowsOf(env.db(), scan), (Rows{1, 2}));
        QString error;
        QVERIFY2(ensureDatabase(&error), qPrintable(error));
        QCOMPARE(indexed(env.db(), QStringLiteral("gsmc"), QStringLiteral("华兴")), (Rows{1, 2}));
        QCOMPARE(indexed(env.db(), QStringLiteral("gsmc"), QStringLiteral("尾巴")), (Rows{11}));
    }

    void aDamagedIndexIsMadeAgain()
    {
        TestEnv env;
        addFixture(env);
        // Without its update trigger the index would miss renames.
        env.exec(QStringLiteral("DROP TRIGGER khb_search_update"));
        QString error;
        QSqlDatabase db = env.db();
        QVERIFY2(ensureCustomerSearchIndex(db, &error), qPrintable(error));
        env.exec(QStringLiteral("UPDATE khb SET gsmc = '杭州西湖茶叶有限公司' WHERE rowid = 3"));
        QCOMPARE(indexed(env.db(), QStringLiteral("gsmc"), QStringLiteral("西湖")), (Rows{3}));
        QCOMPARE(indexed(env.db(), QStringLiteral("gsmc"), QStringLiteral("abc")), (Rows{4}));
    }

    void aFileTheProgramMayOnlyReadIsSearchedWithoutIt()
    {
        TestEnv env;
        addFixture(env);
        QVERIFY(dropCustomerSearchIndex(env.db()));
        // Read-only connection: the index cannot be made, nothing is written, searches still work.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ro"));
            db.setDatabaseName(databasePath());
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(db.open());
            QVERIFY(!ensureCustomerSearchIndex(db));
            QVERIFY(!hasCustomerSearchIndex(db));
            QCOMPARE(rowsOf(db, customersContaining(db, QStringLiteral("gsmczmjc"), QStringLiteral("ABC"))),
                     (Rows{3, 4}));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ro"));
    }
};

WEXO_TEST_MAIN(TestCustomerSearch)
#include "test_customer_search.moc"

#include "reference/customer_import.h"

#include "platform/app_paths.h"
#include "platform/quote.h"
#include "reference/pinyin.h"
#include "store/failure_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace wexo {

QString customerWorkbookPath() { return programFile(QStringLiteral("khb.xls")); }
QString customerSheetName() { return QStringLiteral("sheet1"); }

namespace {

// The key under which SQLite's NOCASE comparison sees a text: ASCII letters folded only.
QString nocaseKey(const QString& s)
{
    QString k = s;
    for (QChar& c : k)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return k;
}

// An empty cell is stored without a value.
QJsonValue jsonOrNull(const QString& s) { return s.isEmpty() ? QJsonValue() : QJsonValue(s); }

CustomerImport refused(const QString& message)
{
    CustomerImport r;
    r.message = message;
    return r;
}

struct Row {
    int sheetRow;   // 1-based, as Excel numbers the rows
    QStringList fields;
};

bool isBlank(const QStringList& cells)
{
    for (int i = 0; i < qMin(5, int(cells.size())); ++i)
        if (!cells[i].isEmpty())
            return false;
    return true;
}

} // namespace

CustomerImport importCustomers(QSqlDatabase db, const QList<QStringList>& sheetRows)
{
    const QString duplicate = QStringLiteral("此客户已存在,不能重复导入");
    std::vector<Row> rows;
    for (int i = 1; i < sheetRows.size(); ++i) {
        if (isBlank(sheetRows[i]))
            continue;
        QStringList f;
        for (int c = 0; c < 5; ++c) {
            QString v = sheetRows[i].value(c);
            if (c > 0 && v.isEmpty())
                v = QStringLiteral("无");
            f << v;
        }
        rows.push_back({i + 1, f});
    }
    if (rows.empty())
        return refused(QStringLiteral("工作表 %1 中没有客户数据：第 1 行是表头，客户从第 2 行起，每行一个。")
                           .arg(customerSheetName()));

    // Names already stored, and where each name of the workbook was first seen.
    QHash<QString, int> seen;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT gsmc FROM khb WHERE gsmc IS NOT NULL")))
            return refused(QStringLiteral("无法读取客户数据：%1").arg(databaseFailureText(q.lastError())));
        while (q.next())
            seen.insert(nocaseKey(q.value(0).toString()), 0);
    }
    for (const Row& r : rows) {
        const QString& name = r.fields[0];
        if (name.isEmpty())
            continue;
        const auto it = seen.constFind(nocaseKey(name));
        if (it != seen.constEnd()) {
            const QString where = it.value() == 0
                ? QStringLiteral("第 %1 行的客户名称“%2”已在客户数据中。").arg(r.sheetRow).arg(shortQuote(name))
                : QStringLiteral("第 %1 行的客户名称“%2”与第 %3 行重复。").arg(r.sheetRow).arg(shortQuote(name)).arg(it.value());
            return refused(duplicate + QStringLiteral("\n") + where + QStringLiteral("\n没有导入任何客户。"));
        }
        seen.insert(nocaseKey(name), r.sheetRow);
    }

    if (!db.transaction())
        return refused(QStringLiteral("无法开始导入：%1").arg(databaseFailureText(db.lastError())));
    // One statement for all rows: the customer search index takes them in as one batch (a
    // statement of its own per row would have it write its pieces out row by row).
    QJsonArray all;
    for (const Row& r : rows) {
        QJsonArray values;
        for (int c = 0; c < 5; ++c)
            values.append(jsonOrNull(r.fields[c]));
        values.append(jsonOrNull(companyInitials(r.fields[0])));
        all.append(values);
    }
    QSqlQuery q(db);
    bool ok = q.prepare(QStringLiteral("INSERT INTO khb (gsmc, zhh, khh, sheng, shi, gsmczmjc) "
                                       "SELECT value ->> 0, value ->> 1, value ->> 2, value ->> 3, value ->> 4, "
                                       "value ->> 5 FROM json_each(?) ORDER BY key"));
    if (ok) {
        q.addBindValue(QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)));
        ok = q.exec();
    }
    if (!ok) {
        const QString why = databaseFailureText(q.lastError());
        db.rollback();
        return refused(QStringLiteral("导入失败，没有导入任何客户：%1").arg(why));
    }
    if (!db.commit()) {
        const QString why = databaseFailureText(db.lastError());
        db.rollback();
        return refused(QStringLiteral("导入失败，没有导入任何客户：%1").arg(why));
    }
    CustomerImport done;
    done.ok = true;
    done.imported = static_cast<int>(rows.size());
    return done;
}

} // namespace wexo

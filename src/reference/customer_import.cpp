#include "reference/customer_import.h"

#include "platform/app_paths.h"
#include "platform/quote.h"
#include "reference/pinyin.h"
#include "store/customer_search.h"
#include "store/database.h"
#include "store/failure_text.h"
#include "store/row_list.h"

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
    for (int i = CustomerFirstRow; i < sheetRows.size(); ++i) {
        if (isBlank(sheetRows[i]))
            continue;
        QStringList f;
        for (int c = 0; c < CustomerColumns; ++c) {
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

    // A name the workbook repeats: where each name was first seen (the workbook only, so that
    // the memory needed never grows with the customers stored).
    int repeatedAt = -1, firstSeen = 0;   // index into rows, sheet row
    {
        QHash<QString, int> seen;
        for (int i = 0; i < int(rows.size()) && repeatedAt < 0; ++i) {
            const QString& name = rows[i].fields[0];
            if (name.isEmpty())
                continue;
            const auto it = seen.constFind(nocaseKey(name));
            if (it != seen.constEnd()) {
                repeatedAt = i;
                firstSeen = it.value();
            } else {
                seen.insert(nocaseKey(name), rows[i].sheetRow);
            }
        }
    }
    // The first name already stored, looked up in the customer names' index (khb_gsmc_nocase:
    // equal as the database compares text). A list of the window reading through the same
    // connection lets go of its read first: the look-up and the import see the file as it is now.
    RowList::letGoOfReads(db);
    int storedAt = -1;
    {
        QJsonArray names;
        for (const Row& r : rows)
            names.append(jsonOrNull(r.fields[0]));
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT min(key) FROM json_each(?) AS sheet WHERE sheet.value IS NOT NULL AND "
                                      "EXISTS (SELECT 1 FROM khb WHERE khb.gsmc = sheet.value COLLATE NOCASE)")))
            return refused(QStringLiteral("无法读取客户数据：%1").arg(databaseFailureText(q.lastError())));
        q.addBindValue(QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact)));
        if (!q.exec() || !q.next())
            return refused(QStringLiteral("无法读取客户数据：%1").arg(databaseFailureText(q.lastError())));
        if (!q.value(0).isNull())
            storedAt = q.value(0).toInt();
    }
    if (storedAt >= 0 && (repeatedAt < 0 || storedAt <= repeatedAt)) {
        const Row& r = rows[size_t(storedAt)];
        return refused(duplicate + QStringLiteral("\n") +
                       QStringLiteral("第 %1 行的客户名称“%2”已在客户数据中。").arg(r.sheetRow).arg(shortQuote(r.fields[0])) +
                       QStringLiteral("\n没有导入任何客户。"));
    }
    if (repeatedAt >= 0) {
        const Row& r = rows[size_t(repeatedAt)];
        return refused(duplicate + QStringLiteral("\n") +
                       QStringLiteral("第 %1 行的客户名称“%2”与第 %3 行重复。").arg(r.sheetRow).arg(shortQuote(r.fields[0])).arg(firstSeen) +
                       QStringLiteral("\n没有导入任何客户。"));
    }

    // An index the background makes over khb meanwhile is given up for the import and begun
    // again afterwards.
    const BackgroundPause pause;
    if (!db.transaction())
        return refused(QStringLiteral("无法开始导入：%1").arg(databaseFailureText(db.lastError())));
    // One statement for all rows.
    QJsonArray all;
    for (const Row& r : rows) {
        QJsonArray values;
        for (int c = 0; c < CustomerColumns; ++c)
            values.append(jsonOrNull(r.fields[c]));
        values.append(jsonOrNull(companyInitials(r.fields[0])));
        all.append(values);
    }
    const QString insert = QStringLiteral("INSERT INTO khb (gsmc, zhh, khh, sheng, shi, gsmczmjc) "
                                          "SELECT value ->> 0, value ->> 1, value ->> 2, value ->> 3, value ->> 4, "
                                          "value ->> 5 FROM json_each(?) ORDER BY key");
    const QString json = QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact));
    QSqlQuery q(db);
    bool ok = q.prepare(insert);
    if (ok) {
        q.addBindValue(json);
        ok = q.exec();
    }
    // Triggers an older version left on khb for its search index may fail the insert (a
    // trigger that does not compile fails its preparation): they go, and the rows are stored
    // once more.
    if (!ok && dropOldSearchTriggers(db)) {
        ok = q.prepare(insert);
        if (ok) {
            q.addBindValue(json);
            ok = q.exec();
        }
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

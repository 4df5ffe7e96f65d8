/*
 * Runs one statement directly on the connection's SQLite handle. The constructor prepares it,
 * binds the values and notes the column names; next() steps through the rows, and the value
 * methods read the row it stands on. When the constructor fails, stmt_ stays null and error_ is
 * set, so next() returns false at once and error() tells this from an empty result.
 */
#include "store/text_rows.h"

#include "store/database.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QTime>
#include <sqlite3.h>

namespace wexo {
namespace {

int bindText16(sqlite3_stmt* stmt, int i, const QString& s)
{
    // The length is in bytes, two per UTF-16 unit. SQLITE_TRANSIENT makes SQLite take its own
    // copy, so a temporary such as a formatted date may go after the call.
    return sqlite3_bind_text16(stmt, i, s.utf16(), int(s.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

// As the QSQLITE driver binds a value.
int bind(sqlite3_stmt* stmt, int i, const QVariant& v)
{
    // Checked before the type, so a null number is bound as NULL and not as 0.
    if (v.isNull())
        return sqlite3_bind_null(stmt, i);
    switch (v.metaType().id()) {
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Bool:
    case QMetaType::Int:
        return sqlite3_bind_int(stmt, i, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, i, v.toDouble());
    // An unsigned value may not fit a signed int, so 3000000000 takes the 64-bit call.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, i, v.toLongLong());
    case QMetaType::QDateTime:
        return bindText16(stmt, i, v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindText16(stmt, i, v.toTime().toString(u"hh:mm:ss.zzz"));
    default:
        return bindText16(stmt, i, v.toString());
    }
}

} // namespace

TextRows::TextRows(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    sqlite3* handle = sqliteHandle(db);
    if (!handle) {
        error_ = QStringLiteral("数据库没有打开");
        return;
    }
    if (sqlite3_prepare16_v2(handle, sql.utf16(), int(sql.size() * sizeof(char16_t)), &stmt_, nullptr) != SQLITE_OK) {
        error_ = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return;
    }
    for (int i = 0; i < values.size(); ++i) {
        // SQLite numbers parameters from 1, so values[0] goes to parameter 1. A value too many
        // fails here as out of range.
        if (bind(stmt_, i + 1, values[i]) != SQLITE_OK) {
            error_ = QString::fromUtf8(sqlite3_errmsg(handle));
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            return;
        }
    }
    for (int i = 0; i < sqlite3_column_count(stmt_); ++i)
        names_ << QString::fromUtf8(sqlite3_column_name(stmt_, i)).toLower();
}

// Finalizing a null statement does nothing, so a failed constructor needs no check.
TextRows::~TextRows() { sqlite3_finalize(stmt_); }

int TextRows::columnIndex(const QString& name) const { return names_.indexOf(name.toLower()); }

// Stop at the first false: the statement has been reset, and another call would start again from
// the first row.
bool TextRows::next()
{
    if (!stmt_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        error_ = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt_)));
    // Ends the statement's read of the file at once.
    sqlite3_reset(stmt_);
    return false;
}

bool TextRows::isText(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_TEXT; }

QByteArrayView TextRows::utf8(int column) const
{
    // The text is asked for before its length, since this call may convert the value and the
    // length must be that of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QByteArrayView(text, sqlite3_column_bytes(stmt_, column));
}

QVariant TextRows::value(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)),
                          sqlite3_column_bytes(stmt_, column));
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(stmt_, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, column);
    case SQLITE_NULL:
        // A null that still has the type QString.
        return QVariant(QMetaType::fromType<QString>());
    default:
        // The byte count becomes a count of UTF-16 units: 10 bytes make 5.
        return QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(stmt_, column)),
                       sqlite3_column_bytes16(stmt_, column) / qsizetype(sizeof(QChar)));
    }
}

} // namespace wexo

#pragma once
#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

struct sqlite3_stmt;

namespace wexo {

// Reads the rows of a query once, forward only, straight from SQLite on the connection's own
// handle: a text comes as the UTF-8 bytes the file holds, with no QVariant and no UTF-16 copy
// per value, for reading many rows at once (an export). While another query of the same
// connection is still being read, both read the same state of the file. Values bound as
// QSqlQuery binds them.
class TextRows {
public:
    TextRows(const QSqlDatabase& db, const QString& sql, const QVariantList& values);
    ~TextRows();
    TextRows(const TextRows&) = delete;
    TextRows& operator=(const TextRows&) = delete;

    bool isValid() const { return stmt_ != nullptr; }
    QString error() const { return error_; }
    // A column by its name as selected (letter case ignored); -1 when not selected.
    int columnIndex(const QString& name) const;

    // Moves to the next row: false after the last one, or on a failure (error() then says why).
    bool next();
    // A value of the current row. When SQLite holds a text, isText() and utf8() gives it (valid
    // until next()); value() gives any value as QSqlQuery::value() would.
    bool isText(int column) const;
    QByteArrayView utf8(int column) const;
    QVariant value(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    QStringList names_;
    QString error_;
};

} // namespace wexo

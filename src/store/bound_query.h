#pragma once
#include <QString>
#include <QVariantList>

namespace wexo {

// A statement with its bound values; user text never becomes part of the SQL text.
struct BoundQuery {
    QString sql;
    QVariantList values;
};

} // namespace wexo

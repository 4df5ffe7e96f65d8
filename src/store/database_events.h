#pragma once
#include <QObject>

namespace wexo {

// Program-wide notices about the database file. A restore announces aboutToReplace() (every
// window that holds a connection lets go of its queries and closes it), puts the new file in
// place, then announces replaced() (windows reconnect and query again).
class DatabaseEvents : public QObject {
    Q_OBJECT
public:
    static DatabaseEvents& instance();

signals:
    void aboutToReplace();
    void replaced();
};

} // namespace wexo

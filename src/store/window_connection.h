#pragma once
#include "store/row_list.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>

namespace wexo {

// The database connection of one window: opened when the window loads, closed when it is
// destroyed. Lists registered with it let go of their queries when a restore replaces the
// database file and query again once the new file is in place; reopened() then tells the
// window to refresh whatever it shows from them.
class WindowConnection : public QObject {
    Q_OBJECT
public:
    explicit WindowConnection(const QString& window, QObject* parent = nullptr);
    ~WindowConnection() override;

    QSqlDatabase db() const;
    bool isOpen() const;
    QString error() const { return error_; }
    QString name() const { return name_; }

    // A list over this connection, owned by `owner` (or the connection when null).
    RowList* makeList(const QString& table, QObject* owner = nullptr);
    void addList(RowList* list);

    // Closes the connection after every list let go of its query (used before a restore).
    void release();
    // Opens it again and queries every list again, then emits reopened().
    void reopen();

signals:
    void reopened();

private:
    QString name_;
    QString error_;
    QList<QPointer<RowList>> lists_;
};

} // namespace wexo

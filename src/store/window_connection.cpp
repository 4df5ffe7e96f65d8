/*
 * Keeps a named database connection and the lists that query it in step with a replacement of the
 * database file. The aboutToReplace signal leads to release(), the replaced signal to reopen(),
 * and the destructor lets go in the same order as release().
 */
#include "store/window_connection.h"

#include "store/database.h"
#include "store/database_events.h"

namespace wexo {

WindowConnection::WindowConnection(const QString& window, QObject* parent)
    : QObject(parent), name_(newConnectionName(window))
{
    openConnection(name_, &error_);
    connect(&DatabaseEvents::instance(), &DatabaseEvents::aboutToReplace, this, &WindowConnection::release);
    connect(&DatabaseEvents::instance(), &DatabaseEvents::replaced, this, &WindowConnection::reopen);
}

WindowConnection::~WindowConnection()
{
    for (const auto& l : lists_)
        if (l)
            l->release();
    closeConnection(name_);
}

QSqlDatabase WindowConnection::db() const { return QSqlDatabase::database(name_, false); }

bool WindowConnection::isOpen() const { return QSqlDatabase::contains(name_) && db().isOpen(); }

RowList* WindowConnection::makeList(const QString& table, QObject* owner)
{
    auto* list = new RowList(db(), table, owner ? owner : this);
    addList(list);
    return list;
}

void WindowConnection::addList(RowList* list) { lists_.append(list); }

void WindowConnection::release()
{
    // QPointer turns null when an owner deletes its list, so dead entries stay in lists_ and are
    // skipped.
    for (const auto& l : lists_)
        if (l)
            l->release();
    closeConnection(name_);
}

void WindowConnection::reopen()
{
    error_.clear();
    openConnection(name_, &error_);
    for (const auto& l : lists_) {
        if (!l)
            continue;
        // The new handle is set before the query runs again; a list whose SQL is still empty is
        // left unqueried.
        l->setDatabase(db());
        if (!l->sql().isEmpty())
            l->requery();
    }
    emit reopened();
}

} // namespace wexo

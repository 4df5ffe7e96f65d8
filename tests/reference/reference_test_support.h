#pragma once
#include "platform/window_registry.h"
#include "reference/reference_windows.h"
#include "support/test_env.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

namespace wexo::test {

// Opens a reference window by name as the main window would (modal windows do not block in tests).
inline QWidget* openReferenceWindow(const QString& name)
{
    if (!WindowRegistry::instance().isRegistered(name))
        registerReferenceWindows();
    WindowRegistry::instance().open(name);
    return WindowRegistry::instance().loaded(name);
}

template <class T = QWidget>
T* child(QWidget* w, const QString& name)
{
    T* c = w ? w->findChild<T*>(name) : nullptr;
    if (!c)
        qWarning("no control %s", qPrintable(name));
    return c;
}

inline QLineEdit* box(QWidget* w, const QString& name) { return child<QLineEdit>(w, name); }
inline void click(QWidget* w, const QString& button) { child<QPushButton>(w, button)->click(); }

// Picks a row in a window's grid DataGrid1 as the user would.
inline void pickRow(QWidget* w, int row)
{
    auto* grid = child<QTableView>(w, QStringLiteral("DataGrid1"));
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

// Lets closed windows go (they are deleted on close).
inline void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace wexo::test

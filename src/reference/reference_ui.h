#pragma once
#include "store/row_list.h"
#include "platform/window_registry.h"
#include "store/window_connection.h"

#include <QFont>
#include <QLineEdit>
#include <QLabel>
#include <QLine>
#include <QList>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <functional>

namespace wexo {

// Common heights of the reference windows' controls, in twips.
constexpr int BoxTwipsHeight = 345;
constexpr int ButtonTwipsHeight = 420;

QFont songti(double points, bool bold = false);

// A window of the reference data: white, centred on the screen when first shown, a title bar
// with the close box only. Its client area is widthTwips x heightTwips; fixed windows cannot
// be resized. Each time it is shown (opened, or shown again after it was hidden) it runs
// activate(). It holds its own database connection for its lifetime.
class ReferenceWindow : public QWidget {
    Q_OBJECT
public:
    ReferenceWindow(const QString& name, const QString& caption, int widthTwips, int heightTwips,
                    bool fixedSize = true);
    WindowConnection* connection() const { return connection_; }

protected:
    virtual void activate() {}
    void showEvent(QShowEvent* e) override;

    QLabel* addLabel(const QString& text, const QRect& r, const QFont& font, const QString& name = QString(),
                     Qt::Alignment align = Qt::AlignVCenter | Qt::AlignLeft);
    QLineEdit* addBox(const QString& name, const QRect& r);
    QPushButton* addButton(const QString& name, const QString& text, const QRect& r);
    QTableView* addGrid(const QString& name, const QRect& r, RowList* list, const QList<QPair<QString, QString>>& columns);
    // Thin ruling lines behind the controls, in twips.
    void addRules(const QList<QLine>& twipsLines);

    // Runs handler(key) on every key press in w before w sees it; handler returns true when
    // it took the key.
    void onKeyPress(QWidget* w, std::function<bool(int)> handler);

    // Shows the message of a failed database operation.
    void reportDatabaseError(const QString& error, const QString& title);
    // Shows that a change or delete found its row changed or deleted elsewhere.
    void reportStaleRow(const QString& title);

private:
    WindowConnection* connection_ = nullptr;
    bool placed_ = false;
};

// Keeps a grid's current row and its list's current row in step. onPick runs when the user
// picks a row in the grid (mouse or keys), not when the list moves by itself.
class GridBinding : public QObject {
    Q_OBJECT
public:
    GridBinding(QTableView* view, RowList* list, std::function<void(int)> onPick);
    void showCurrent();

private:
    QTableView* view_;
    RowList* list_;
    std::function<void(int)> onPick_;
    bool syncing_ = false;
};

// Goes to the row of the list whose rowid is rowid (hint: where it probably is); the first row
// when that row is no longer listed. Returns the row made current.
int moveToRowId(RowList* list, qint64 rowid, int hint);

// The rowid of a row of a list (the query's first column), -1 when there is none.
qint64 rowIdAt(RowList* list, int row);

} // namespace wexo

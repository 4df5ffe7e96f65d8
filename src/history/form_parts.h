#pragma once
#include "history/history_columns.h"
#include "platform/window_registry.h"

#include <QDateEdit>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>

namespace wexo {

class RowList;
struct HistoryFilter;

// Building blocks of the history windows, placed in twips as the windows were designed.
QFont songFont(double points = 10.5);
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect twips);
QPushButton* addButton(QWidget* parent, const char* name, const QString& text, QRect twips);
QLineEdit* addEdit(QWidget* parent, const char* name, QRect twips);
QDateEdit* addDatePicker(QWidget* parent, const char* name, QRect twips);
// Fixed size in twips, white background, centred on the screen.
void setUpWindow(QWidget* w, const QString& caption, int widthTwips, int heightTwips, Qt::WindowFlags buttons);

// Runs the query of a history list; a failure is reported to the user.
bool queryHistory(QWidget* window, RowList* list, const QList<HistoryColumn>& columns, const HistoryFilter& filter);

// Asks "没有查询到客户，是否重新查询？" after a search that found nothing. relist(again) lists
// everything again; then Yes empties the search box and gives it the focus, No gives the exit
// button the focus.
void askToSearchAgain(QWidget* window, QLineEdit* searchBox, QWidget* exitButton,
                      const std::function<void(bool again)>& relist);

// A history list as its grid shows it: captions and dates in the columns' display formats.
class HistoryGridModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    HistoryGridModel(QList<HistoryColumn> columns, QObject* parent);
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<HistoryColumn> columns_;
};

// A read-only grid over a list whose selected row is the list's current row, both ways.
// widths in twips, one per column. onPick runs after the user made another row current.
QTableView* addGrid(QWidget* parent, const char* name, QRect twips, RowList* list, QAbstractItemModel* model,
                    const QList<int>& widths, std::function<void()> onPick);

} // namespace wexo

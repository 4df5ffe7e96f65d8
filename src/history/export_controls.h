#pragma once
#include "history/history_columns.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QObject>
#include <QRect>

namespace wexo {

class RowList;

// The export controls that the history query and the report share: the path box Text15,
// "选择保存位置" (Command6), "确认导出" (Command7) and the note Label16, placed in twips.
struct ExportPlacement {
    QRect path, choose, run, note;
};

class ExportControls : public QObject {
    Q_OBJECT
public:
    ExportControls(QWidget* window, RowList* list, QList<HistoryColumn> columns, const ExportPlacement& at);

    // On each activation the box shows the program folder again.
    void resetPath();
    // "选择保存位置": the save dialog; cancelled, the box gets the last name chosen here.
    void choosePath();
    // "确认导出": writes the workbook of the list to the path in the box.
    void exportList();

    QLineEdit* pathBox() const { return path_; }

private:
    QWidget* window_;
    RowList* list_;
    QList<HistoryColumn> columns_;
    QLineEdit* path_;
    QString lastChosen_;
};

// What the history query and the report do each time they become active: the focus to the
// first search box, the export path back to the program folder, both date pickers to today.
void resetOnActivation(QWidget* firstBox, ExportControls* exporter, QDateEdit* from, QDateEdit* to);

} // namespace wexo

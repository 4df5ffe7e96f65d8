/*
 * Adds a path box and two buttons to a window and exports its list to a workbook. The box's text
 * is the state both buttons share: the dialog fills it, and the export reads it, makes it absolute
 * and checks it before exportHistoryList gets it. Activation puts the program folder back into the
 * box, a value the export refuses, so a file has to be named first.
 */
#include "history/export_controls.h"

#include "history/database_copy.h"
#include "history/form_parts.h"
#include "history/history_export.h"
#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/file_dialogs.h"
#include "platform/messages.h"
#include "store/failure_text.h"

#include <QDateEdit>
#include <QDir>
#include <QFileInfo>

namespace wexo {
namespace {
const QString InfoTitle = QStringLiteral("信息提示");
const QString DoneTitle = QStringLiteral("提示窗口");
}

// The window becomes the QObject parent and deletes this object with itself. The list is kept as a
// bare pointer and read at each export, so it must still exist then.
ExportControls::ExportControls(QWidget* window, RowList* list, QList<HistoryColumn> columns,
                               const ExportPlacement& at)
    : QObject(window), window_(window), list_(list), columns_(std::move(columns))
{
    path_ = addEdit(window, "Text15", at.path);
    path_->setFont(songFont());
    QPushButton* choose = addButton(window, "Command6", QStringLiteral("选择保存位置"), at.choose);
    QPushButton* run = addButton(window, "Command7", QStringLiteral("确认导出"), at.run);
    for (QPushButton* b : {choose, run})
        b->setFont(songFont());
    QLabel* note = addLabel(window, "Label16", QStringLiteral("注：导出数据为表格中的数据"), at.note);
    note->setStyleSheet(QStringLiteral("color: blue; background: white;"));
    connect(choose, &QPushButton::clicked, this, &ExportControls::choosePath);
    connect(run, &QPushButton::clicked, this, &ExportControls::exportList);
}

void resetOnActivation(QWidget* firstBox, ExportControls* exporter, QDateEdit* from, QDateEdit* to)
{
    firstBox->setFocus();
    exporter->resetPath();
    from->setDate(clock().today());
    to->setDate(clock().today());
}

// lastChosen_ is kept, so cancelling the dialog after a reset brings back the name chosen earlier.
void ExportControls::resetPath() { path_->setText(QDir::toNativeSeparators(programFolder())); }

void ExportControls::choosePath()
{
    const QString chosen = fileDialogs().saveFile(window_, QStringLiteral("选择保存位置"),
                                                  QStringLiteral("文本文件(*.xls)|*.xls"), programFolder());
    if (!chosen.isEmpty())
        lastChosen_ = chosen;
    // Runs after a cancel too and overwrites whatever the box held. Before the first choice
    // lastChosen_ is empty, so a cancel then clears the box.
    path_->setText(lastChosen_);
}

void ExportControls::exportList()
{
    QString path = path_->text();
    if (!path.trimmed().isEmpty() && QFileInfo(path).isRelative())
        path = QDir(programFolder()).filePath(path);
    // An empty box, or one that names a folder (its first text), asks for a file.
    if (path.trimmed().isEmpty() || QFileInfo(path).isDir()) {
        // The test follows the step that makes the path absolute, so a relative name of a folder
        // inside the program folder is caught as well.
        inform(window_, QStringLiteral("请选择保存位置"), InfoTitle);
        path_->setFocus();
        return;
    }
    // Replacing the database or a file SQLite keeps beside it would lose data.
    if (isDatabaseFile(path)) {
        // isDatabaseFile compares device and inode for existing files, so a link to the database
        // under another name is refused too.
        warn(window_,
             QStringLiteral("文件 %1 是正在使用的数据库或它的附属文件，不能用来保存导出的数据，没有导出。"
                            "请选择其他文件名。")
                 .arg(QDir::toNativeSeparators(path)),
             InfoTitle);
        path_->setFocus();
        return;
    }
    // Captures path by reference, which holds because the callback is handed only to the call
    // below and path lives until this function returns.
    const auto mayReplace = [&] {
        return askYesNo(window_, QStringLiteral("文件 %1 已存在，是否替换？").arg(QDir::toNativeSeparators(path)),
                        InfoTitle, MsgResult::No);
    };
    const ExportResult r = exportHistoryList(*list_, columns_, path, mayReplace);
    // Without a default label, a compiler that warns about unhandled enum values can point here
    // when an outcome is added.
    switch (r.outcome) {
    case ExportOutcome::Written:
        inform(window_, QStringLiteral("数据成功导出"), DoneTitle);
        break;
    case ExportOutcome::TooManyRecords:
        warn(window_,
             QStringLiteral("表格中的记录超过 %1 条，一个工作表放不下，没有导出。请缩小查询范围后再导出。")
                 .arg(MaxExportRecords),
             InfoTitle);
        break;
    case ExportOutcome::Failed:
        warn(window_, QStringLiteral("数据导出失败：%1").arg(fileFailureText(r.error)), DoneTitle);
        break;
    // These two outcomes end without a message from here, and the box keeps its path for another
    // try.
    case ExportOutcome::EmptyList:
    case ExportOutcome::NotReplaced:
        break;
    }
}

} // namespace wexo

#include "platform/file_dialogs.h"

#include "platform/messages.h"

#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QMimeDatabase>
#include <algorithm>

namespace wexo {
namespace {
QtFileDialogs realDialogs;
FileDialogs* installed = nullptr;
std::function<bool(const QString&)> keptFiles;
}

FileDialogs& fileDialogs() { return installed ? *installed : realDialogs; }
void setFileDialogs(FileDialogs* dialogs) { installed = dialogs; }
void keepFilesInDialogs(std::function<bool(const QString& path)> isKept) { keptFiles = std::move(isKept); }

QString toQtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        if (!label.contains(u'('))
            label += QStringLiteral(" (%1)").arg(patterns);
        else if (label.contains(u'(') && !label.contains(patterns))
            label = label.left(label.indexOf(u'(')) + QStringLiteral("(%1)").arg(patterns);
        out << label;
    }
    if (out.isEmpty())
        return filter;
    return out.join(QStringLiteral(";;"));
}

namespace {

// Icons and types of the files a dialog lists, judged by their names only. Qt's own provider
// reads a file whose name says nothing to find its type; reading means opening and closing it,
// and closing any descriptor of a file drops every POSIX lock the process holds on it. The
// program folder holds sjk.mdb-shm and sjk.mdb-wal, on which SQLite keeps the locks that tell
// other processes the database is in use.
class NameOnlyIconProvider final : public QAbstractFileIconProvider {
public:
    using QAbstractFileIconProvider::icon;   // the icons of the sidebar's places
    QIcon icon(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QAbstractFileIconProvider::icon(info);   // folders and drives: never read
        const QIcon themed = QIcon::fromTheme(mimeTypeOf(info).iconName());
        return themed.isNull() ? QAbstractFileIconProvider::icon(File) : themed;
    }
    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QAbstractFileIconProvider::type(info);
        const QMimeType mime = mimeTypeOf(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeType mimeTypeOf(const QFileInfo& info) const
    {
        return mimes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }
    QMimeDatabase mimes_;
};

// The files of a dialog, with those `kept` names left alone. Qt's dialog renames the current
// file in place (重命名, F2), deletes the selected ones (删除, the Delete key) and moves those
// dragged onto a folder, whatever they are. Here a kept file can be neither edited nor dragged,
// and the dialog's file system model is read-only while one is selected: Qt then neither offers
// a deletion nor carries one out.
class KeptFiles final : public QIdentityProxyModel {
public:
    KeptFiles(std::function<bool(const QString&)> kept, QObject* parent)
        : QIdentityProxyModel(parent), kept_(std::move(kept))
    {
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
        return isKept(index) ? flags & ~(Qt::ItemIsEditable | Qt::ItemIsDragEnabled) : flags;
    }

    // Follows the selection of the dialog's views (they share one).
    void follow(QItemSelectionModel* selection)
    {
        connect(selection, &QItemSelectionModel::selectionChanged, this, [this, selection] {
            const QModelIndexList rows = selection->selectedRows();
            files()->setReadOnly(
                std::any_of(rows.begin(), rows.end(), [this](const QModelIndex& row) { return isKept(row); }));
        });
    }

private:
    QFileSystemModel* files() const { return static_cast<QFileSystemModel*>(sourceModel()); }
    bool isKept(const QModelIndex& index) const
    {
        return index.isValid() && kept_(files()->filePath(mapToSource(index)));
    }

    std::function<bool(const QString&)> kept_;
};

enum class DialogKind { Open, Save };

QString runDialog(DialogKind kind, QWidget* parent, const QString& title, const QString& filter,
                  const QString& folder)
{
    // The windows stay while the dialog is up: the dialog is a child of its window, and the code
    // that asked for the file goes on in that window once it is answered. A close asked for
    // meanwhile is carried out afterwards.
    const CloseHold hold;
    // Made before the dialog, so it outlives the dialog's file system model and its thread.
    NameOnlyIconProvider icons;
    // Its answer counts though a message of another window is up meanwhile.
    AnsweringDialog<QFileDialog> dialog(parent, title, folder, toQtFilter(filter));
    // Qt's own dialog, in the program's language: a desktop's dialog would speak the machine's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    if (keptFiles) {
        auto* kept = new KeptFiles(keptFiles, &dialog);
        dialog.setProxyModel(kept);
        const QList<QAbstractItemView*> views = dialog.findChildren<QAbstractItemView*>();
        const auto files = std::find_if(views.begin(), views.end(),
                                        [kept](const QAbstractItemView* view) { return view->model() == kept; });
        if (files != views.end())
            kept->follow((*files)->selectionModel());
    }
    if (kind == DialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The windows ask themselves before replacing a file.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace

QString QtFileDialogs::openFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder)
{
    return runDialog(DialogKind::Open, parent, title, filter, folder);
}

QString QtFileDialogs::saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder)
{
    return runDialog(DialogKind::Save, parent, title, filter, folder);
}

} // namespace wexo

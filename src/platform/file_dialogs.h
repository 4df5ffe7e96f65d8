#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace wexo {

// File open and save dialogs, behind an interface so tests can answer them.
// filter uses the "说明(*.ext)|*.ext" form the windows were designed with; it is converted
// for the toolkit. An empty result means the user cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual QString openFile(QWidget* parent, const QString& title, const QString& filter,
                             const QString& folder) = 0;
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                             const QString& folder) = 0;
};

FileDialogs& fileDialogs();
void setFileDialogs(FileDialogs* dialogs); // nullptr restores the real dialogs

// Files the real dialogs list but never rename, delete or move (their context menu, F2, the
// Delete key, dragging onto a folder): isKept tells them by path, and must not open the file.
// Set once by the layer that knows them; unset, every file keeps Qt's behaviour.
void keepFilesInDialogs(std::function<bool(const QString& path)> isKept);

// "文本文件(*.xls)|*.xls" -> "文本文件(*.xls)"
QString toQtFilter(const QString& filter);

class QtFileDialogs final : public FileDialogs {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder) override;
};

} // namespace wexo

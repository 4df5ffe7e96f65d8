#pragma once
#include <QString>
#include <QStringList>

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

// "文本文件(*.xls)|*.xls" -> "文本文件(*.xls)"
QString toQtFilter(const QString& filter);

class QtFileDialogs final : public FileDialogs {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder) override;
};

} // namespace wexo

#include "platform/file_dialogs.h"

#include <QFileDialog>

namespace wexo {
namespace {
QtFileDialogs realDialogs;
FileDialogs* installed = nullptr;
}

FileDialogs& fileDialogs() { return installed ? *installed : realDialogs; }
void setFileDialogs(FileDialogs* dialogs) { installed = dialogs; }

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

// Qt's own dialogs, in the program's language: a desktop's dialog would speak the machine's.
QString QtFileDialogs::openFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder)
{
    return QFileDialog::getOpenFileName(parent, title, folder, toQtFilter(filter), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

QString QtFileDialogs::saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder)
{
    // The windows ask themselves before replacing a file.
    return QFileDialog::getSaveFileName(parent, title, folder, toQtFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
}

} // namespace wexo

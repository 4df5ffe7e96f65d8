#include "history/atomic_file.h"

#include "platform/staging_file.h"

#include <QDir>
#include <QFileInfo>

namespace wexo {

bool writeThroughTemporaryFile(const QString& target,
                               const std::function<bool(const QString& temporaryPath, QString* error)>& write,
                               QString* error)
{
    const QFileInfo to(target);
    if (to.isDir()) {
        *error = QStringLiteral("%1 是文件夹，请选择一个文件").arg(QDir::toNativeSeparators(target));
        return false;
    }
    if (!to.absoluteDir().exists()) {
        *error = QStringLiteral("文件夹 %1 不存在").arg(QDir::toNativeSeparators(to.absolutePath()));
        return false;
    }
    // What an earlier write into this folder left when it was killed goes first.
    removeStaleStagingFiles(to.absolutePath());
    StagingFile temp(to.absolutePath(), target);
    if (!temp.isOpen()) {
        *error = QStringLiteral("无法在文件夹 %1 中写入：%2")
                     .arg(QDir::toNativeSeparators(to.absolutePath()), temp.errorString());
        return false;
    }
    // A failed write leaves nothing: the staging file and its side files go with temp.
    return write(temp.path(), error) && temp.renameOver(target, error);
}

} // namespace wexo

#include "history/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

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
    QTemporaryFile temp(to.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(to.fileName())));
    if (!temp.open()) {
        *error = QStringLiteral("无法在文件夹 %1 中写入：%2")
                     .arg(QDir::toNativeSeparators(to.absolutePath()), temp.errorString());
        return false;
    }
    temp.close();
    if (!write(temp.fileName(), error))
        return false;
    // rename() replaces an existing file in one step.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        *error = QStringLiteral("无法写入 %1：%2")
                     .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    temp.setAutoRemove(false);
    return true;
}

} // namespace wexo

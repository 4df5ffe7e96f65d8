/*
 * Works out the program folder afresh on each call, so a changed override or environment variable
 * takes effect at once; programFile() goes through programFolder(), which asks for the folder to
 * be made before the path is handed out.
 */
#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace wexo {
namespace {
QString overridden;

QString chooseFolder()
{
    const QString env = qEnvironmentVariable("WEXO_HOME");
    if (!env.isEmpty())
        return env;
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (!exeDir.isEmpty() && QFileInfo(exeDir).isWritable())
        return exeDir;
    QString data = QDir::homePath() + QStringLiteral("/.local/share/wexo");
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset or empty XDG_DATA_HOME keeps the default under the home folder; with /data the
    // result is /data/wexo.
    if (!xdg.isEmpty())
        data = xdg + QStringLiteral("/wexo");
    return data;
}
}

QString programFolder()
{
    QString folder = overridden.isEmpty() ? chooseFolder() : overridden;
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

void setProgramFolder(const QString& folder) { overridden = folder; }

QString programFile(const QString& name) { return QDir(programFolder()).filePath(name); }

} // namespace wexo

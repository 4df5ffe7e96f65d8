#include "platform/staging_file.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wexo {
namespace {

const QString Prefix = QStringLiteral(".wexo-tmp-");
constexpr int IdLength = 8;
const QStringList SideSuffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
constexpr time_t StaleAfterSeconds = 10 * 60;

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

QString randomId()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    for (int i = 0; i < IdLength; ++i)
        id += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)]);
    return id;
}

// The staging file a name belongs to: the name itself, or the name without its side suffix.
QString ownerName(const QString& name)
{
    for (const QString& suffix : SideSuffixes)
        if (name.endsWith(suffix))
            return name.chopped(suffix.size());
    return name;
}

} // namespace

bool isStagingFileName(const QString& name)
{
    // Checked by hand, not with a regular expression: this runs at every start, and compiling
    // one pulls in the expression compiler before the main window is up.
    if (!name.startsWith(Prefix) || name.size() < Prefix.size() + IdLength)
        return false;
    for (const QChar c : QStringView(name).mid(Prefix.size(), IdLength))
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    const QStringView rest = QStringView(name).mid(Prefix.size() + IdLength);
    return rest.isEmpty() || std::any_of(SideSuffixes.begin(), SideSuffixes.end(),
                                         [rest](const QString& suffix) { return rest == suffix; });
}

StagingFile::StagingFile(const QString& folder, const QString& modeOf)
{
    const QDir dir(folder);
    int failure = 0;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        path_ = dir.filePath(Prefix + randomId());
        // 0666: the kernel takes the umask (and a default ACL of the folder) off, as for any new file.
        fd_ = ::open(encoded(path_).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        failure = errno;
        if (fd_ < 0 && failure != EEXIST)
            break;
    }
    if (fd_ < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(failure));
        path_.clear();
        return;
    }
    // Nobody else knows the file yet, so the lock is free. A file system without locks leaves
    // the file unlocked; the age rule of removeStaleStagingFiles still keeps it.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    struct stat old;
    if (!modeOf.isEmpty() && ::stat(encoded(modeOf).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd_, old.st_mode & 0777);
}

StagingFile::~StagingFile() { removeAll(); }

void StagingFile::removeAll()
{
    if (!path_.isEmpty()) {
        for (const QString& suffix : SideSuffixes)
            ::unlink(encoded(path_ + suffix).constData());
        ::unlink(encoded(path_).constData());
        path_.clear();
    }
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool StagingFile::renameOver(const QString& target, QString* error)
{
    if (::rename(encoded(path_).constData(), encoded(target).constData()) != 0) {
        *error = QStringLiteral("无法写入 %1：%2")
                     .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    path_.clear();
    ::close(fd_);
    fd_ = -1;
    return true;
}

int removeStaleStagingFiles(const QString& folder)
{
    const QDir dir(folder);
    QMap<QString, QStringList> groups;   // staging file name -> its files present (side files first)
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!isStagingFileName(name))
            continue;
        QStringList& group = groups[ownerName(name)];
        if (name == ownerName(name))
            group.append(name);
        else
            group.prepend(name);
    }
    const time_t now = ::time(nullptr);
    int removed = 0;
    for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
        // Only regular files; a link or anything else of that name is none of ours.
        QStringList files;
        time_t newest = 0;
        for (const QString& name : g.value()) {
            struct stat st;
            if (::lstat(encoded(dir.filePath(name)).constData(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
            files << name;
            newest = qMax(newest, st.st_mtime);
        }
        if (files.isEmpty() || now - newest < StaleAfterSeconds)
            continue;
        // The lock is tried only on files nobody touched for a while: opening and closing a file
        // drops the POSIX locks SQLite may hold on it in this process.
        int lock = -1;
        if (files.last() == g.key()) {
            lock = ::open(encoded(dir.filePath(g.key())).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (lock < 0)
                continue;
            if (::flock(lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
                ::close(lock);
                continue;
            }
        }
        for (const QString& name : files)
            if (::unlink(encoded(dir.filePath(name)).constData()) == 0)
                ++removed;
        if (lock >= 0)
            ::close(lock);
    }
    return removed;
}

} // namespace wexo

#include "platform/staging_file.h"

#include "platform/failure_reason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace wexo {
namespace {

const QString Prefix = QStringLiteral(".wexo-tmp-");
constexpr int IdLength = 8;
const QStringList SideSuffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
// How long an unlocked staging file is left alone after it or one of its side files last
// changed. A writer makes its file and locks it at once, so on a file system whose locks every
// writer sees a moment is enough; elsewhere a writer on another computer may hold no lock this
// one sees, and only a long quiet tells that it is gone.
constexpr time_t StaleAfterSecondsWhereLocksAreSeen = 10;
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

// True when the folder lies on a file system of this computer's own (a disk, a card, memory),
// where a lock taken by any process that writes there is seen by every other. False for network
// shares (NFS, SMB), FUSE (sshfs and the like) and whatever else is not known to be local.
bool locksSeenByEveryWriter(const QString& folder)
{
    struct statfs fs;
    if (::statfs(encoded(folder).constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:   // ext2, ext3 and ext4 alike
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case REISERFS_SUPER_MAGIC:
    case NILFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
    case ECRYPTFS_SUPER_MAGIC:
    case MSDOS_SUPER_MAGIC:   // FAT: USB sticks, cards
    case EXFAT_SUPER_MAGIC:
    case UDF_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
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

StagingFile::StagingFile(const QString& folder, const QString& modeOf, FileAccess access)
{
    const QDir dir(folder);
    const bool ownerOnly = access == FileAccess::OwnerOnly;
    int failure = 0;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        path_ = dir.filePath(Prefix + randomId());
        // 0666: the kernel takes the umask (and a default ACL of the folder) off, as for any new
        // file. A file for its owner only is never readable by others, not even for a moment.
        fd_ = ::open(encoded(path_).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                     ownerOnly ? 0600 : 0666);
        failure = errno;
        if (fd_ < 0 && failure != EEXIST)
            break;
    }
    if (fd_ < 0) {
        osError_ = failure;
        error_ = reasonText(failure);
        path_.clear();
        return;
    }
    // Nobody else knows the file yet, so the lock is free. A file system without locks leaves
    // the file unlocked; the age rule of removeStaleStagingFiles still keeps it.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    struct stat old;
    if (ownerOnly)
        ::fchmod(fd_, 0600);
    else if (!modeOf.isEmpty() && ::stat(encoded(modeOf).constData(), &old) == 0 && S_ISREG(old.st_mode))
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

bool StagingFile::fail(int osError)
{
    osError_ = osError;
    return false;
}

bool StagingFile::write(const QByteArray& data)
{
    if (fd_ < 0)
        return fail(EBADF);
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : EIO);
        p += n;
        left -= n;
    }
    return true;
}

bool StagingFile::renameOver(const QString& target, QString* error)
{
    auto failed = [&](int err) {
        fail(err);
        *error = QStringLiteral("无法写入 %1：%2")
                     .arg(QDir::toNativeSeparators(target), reasonText(err));
        return false;
    };
    if (fd_ < 0)
        return failed(EBADF);
    // The flush reaches what any descriptor of the file wrote, and reports what the disk refused.
    if (::fsync(fd_) != 0)
        return failed(errno);
    // Closed before the rename (a network file system may report a write only here); the lock
    // goes with it, but the file has just changed, so no sweep takes it before the rename.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0)
        return failed(errno);
    if (::rename(encoded(path_).constData(), encoded(target).constData()) != 0)
        return failed(errno);
    path_.clear();
    return true;
}

int removeStaleStagingFiles(const QString& folder)
{
    const QDir dir(folder);
    QMap<QString, QStringList> groups;   // staging file name -> its files present (side files first)
    // Read straight from the folder, each name's prefix looked at before anything else: this
    // runs at every start over the PDF folder, which gathers a file for every print.
    DIR* entries = ::opendir(encoded(folder).constData());
    if (!entries)
        return 0;
    const QByteArray prefix = encoded(Prefix);
    while (const dirent* entry = ::readdir(entries)) {
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) != 0)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!isStagingFileName(name))
            continue;
        QStringList& group = groups[ownerName(name)];
        if (name == ownerName(name))
            group.append(name);
        else
            group.prepend(name);
    }
    ::closedir(entries);
    const time_t now = ::time(nullptr);
    const time_t staleAfter = locksSeenByEveryWriter(folder) ? StaleAfterSecondsWhereLocksAreSeen : StaleAfterSeconds;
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
        if (files.isEmpty() || now - newest < staleAfter)
            continue;
        // The lock is tried only on files nobody touched for a moment: opening and closing a file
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

namespace {

// The refusals of a target that need no file made: it is a folder, or its folder does not exist
// (`err` is their error number, 0 when there is none).
bool targetNamesAFile(const QString& target, QString* error, int& err)
{
    err = 0;
    const QFileInfo to(target);
    if (to.isDir()) {
        err = EISDIR;
        *error = QStringLiteral("%1 是文件夹，请选择一个文件").arg(QDir::toNativeSeparators(target));
        return false;
    }
    if (!to.absoluteDir().exists()) {
        err = ENOENT;
        *error = QStringLiteral("文件夹 %1 不存在").arg(QDir::toNativeSeparators(to.absolutePath()));
        return false;
    }
    return true;
}

// A staging file made in the target's folder; false with the message when none can be made.
bool stagingFileMade(const StagingFile& temp, const QFileInfo& to, QString* error, int& err)
{
    if (temp.isOpen())
        return true;
    err = temp.osError();
    *error = QStringLiteral("无法在文件夹 %1 中写入：%2")
                 .arg(QDir::toNativeSeparators(to.absolutePath()), temp.errorString());
    return false;
}

} // namespace

bool checkStagingTarget(const QString& target, QString* error, int* osError)
{
    int ignored = 0;
    int& err = osError ? *osError : ignored;
    if (!targetNamesAFile(target, error, err))
        return false;
    const QFileInfo to(target);
    // A file is made in the folder as the write will make its staging file, and removed at once.
    const StagingFile probe(to.absolutePath(), QString(), FileAccess::OwnerOnly);
    return stagingFileMade(probe, to, error, err);
}

namespace {

bool writeStaged(const QString& target, const std::function<bool(StagingFile&, QString*)>& write, QString* error,
                 int* osError, FileAccess access)
{
    int ignored = 0;
    int& err = osError ? *osError : ignored;
    if (!targetNamesAFile(target, error, err))
        return false;
    const QFileInfo to(target);
    // What an earlier write into this folder left when it was killed goes first.
    removeStaleStagingFiles(to.absolutePath());
    StagingFile temp(to.absolutePath(), target, access);
    if (!stagingFileMade(temp, to, error, err))
        return false;
    // A failed write leaves nothing: the staging file and its side files go with temp.
    if (!write(temp, error)) {
        err = temp.osError();
        return false;
    }
    if (!temp.renameOver(target, error)) {
        err = temp.osError();
        return false;
    }
    return true;
}

} // namespace

bool writeThroughStagingFile(const QString& target, const StagingWriter& write, QString* error, int* osError,
                             FileAccess access)
{
    return writeStaged(
        target, [&](StagingFile& temp, QString* e) { return write(temp.path(), e); }, error, osError, access);
}

bool writeThroughStagingFile(const QString& target, const QByteArray& data, QString* error, int* osError,
                             FileAccess access)
{
    return writeStaged(
        target,
        [&](StagingFile& temp, QString* e) {
            if (temp.write(data))
                return true;
            *e = QStringLiteral("无法写入 %1：%2")
                     .arg(QDir::toNativeSeparators(target), reasonText(temp.osError()));
            return false;
        },
        error, osError, access);
}

} // namespace wexo

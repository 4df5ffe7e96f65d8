#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace wexo {

// A new file that is written in full beside its target and then renamed over it, so the target
// is either the old file or the complete new one. Its name is ".wexo-tmp-" and eight letters or
// digits; SQLite adds "-journal", "-wal" and "-shm" to it for its side files. While the object
// lives it holds a lock (flock) on the file, which tells removeStaleStagingFiles that someone
// is still writing it. Unless renamed, the file and its side files are removed when the object
// goes, so every failed write cleans up after itself.
//
// The file is created with the mode any new file gets in that folder (0666 less the umask);
// when modeOf names an existing file, it takes that file's mode instead, so a file replaced
// keeps the permissions it had. A file for its owner only is created readable by nobody else
// from the start, whatever the umask or modeOf say.
enum class FileAccess { Usual, OwnerOnly };

class StagingFile {
public:
    explicit StagingFile(const QString& folder, const QString& modeOf = QString(),
                         FileAccess access = FileAccess::Usual);
    ~StagingFile();
    StagingFile(const StagingFile&) = delete;
    StagingFile& operator=(const StagingFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    QString errorString() const { return error_; }   // why it could not be created (reasonText)
    QString path() const { return path_; }
    // The system's error number of the last step that failed (creating, writing, renaming).
    int osError() const { return osError_; }

    // Appends data to the file, every write checked.
    bool write(const QByteArray& data);
    // Flushes the file to disk and closes it, both checked, then renames it over target in one
    // step; then it is no longer removed. Whatever wrote the file (this object, or a library
    // through path()), a write the disk did not take fails here and leaves target as it was.
    bool renameOver(const QString& target, QString* error);

private:
    void removeAll();
    bool fail(int osError);

    QString path_;
    QString error_;
    int fd_ = -1;
    int osError_ = 0;
};

// True for the names of staging files and their side files.
bool isStagingFileName(const QString& name);

// Removes what writers that never finished (killed, power cut) left in folder: regular files
// named as staging files (and their side files), nothing else and nothing in sub-folders. A
// staging file is left alone while a process holds its lock, and for a few seconds after it or
// one of its side files last changed (its writer makes it, then locks it); so the next write
// into a folder clears what a killed one left there. On a file system whose locks other
// computers may not see (a network share, FUSE) it is left alone while it changed in the last
// ten minutes. Returns how many files were removed.
int removeStaleStagingFiles(const QString& folder);

// Writes a file through a staging file beside it, renamed over it only when the writer
// succeeded: a failed write leaves neither a half file nor a changed old one, and no staging
// file either. The new file has the mode of the file it replaces, or the mode a new file gets
// there (umask), or is its owner's only. Stale staging files of killed writers in the folder
// are removed first. Refuses a folder and a path in a folder that does not exist, with a
// message that says so. The writer writes into the existing, empty file at stagingPath in
// place. osError, when given, gets the system's error number of a failure outside the writer
// (0 when the writer failed), for callers that word the message themselves.
using StagingWriter = std::function<bool(const QString& stagingPath, QString* error)>;
// The refusals writeThroughStagingFile makes before it writes anything, for a caller that wants
// them before it prepares the content: target is a folder, its folder does not exist, or no file
// can be made in that folder (read-only, no write permission: a file is made there and removed
// at once). False with the same message (and osError, when given) in that case.
bool checkStagingTarget(const QString& target, QString* error, int* osError = nullptr);
bool writeThroughStagingFile(const QString& target, const StagingWriter& write, QString* error,
                             int* osError = nullptr, FileAccess access = FileAccess::Usual);
// The same for a file whose whole content is at hand.
bool writeThroughStagingFile(const QString& target, const QByteArray& data, QString* error,
                             int* osError = nullptr, FileAccess access = FileAccess::Usual);

} // namespace wexo

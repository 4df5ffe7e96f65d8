#pragma once
#include <QString>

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
// keeps the permissions it had.
class StagingFile {
public:
    explicit StagingFile(const QString& folder, const QString& modeOf = QString());
    ~StagingFile();
    StagingFile(const StagingFile&) = delete;
    StagingFile& operator=(const StagingFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    QString errorString() const { return error_; }   // why it could not be created
    QString path() const { return path_; }

    // Renames the file over target in one step; then it is no longer removed.
    bool renameOver(const QString& target, QString* error);

private:
    void removeAll();

    QString path_;
    QString error_;
    int fd_ = -1;
};

// True for the names of staging files and their side files.
bool isStagingFileName(const QString& name);

// Removes what writers that never finished (killed, power cut) left in folder: regular files
// named as staging files (and their side files), nothing else and nothing in sub-folders. A
// staging file is left alone while a process holds its lock, and while it or one of its side
// files changed in the last ten minutes (for file systems whose locks other computers do not
// see). Returns how many files were removed.
int removeStaleStagingFiles(const QString& folder);

} // namespace wexo

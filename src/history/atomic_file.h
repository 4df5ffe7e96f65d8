#pragma once
#include <QString>
#include <functional>

namespace wexo {

// Writes a file through a staging file beside it (platform/staging_file.h), renamed over it
// only when the writer succeeded: a failed write leaves neither a half file nor a changed old
// one, and no staging file either. The new file has the mode of the file it replaces, or the
// mode a new file gets there (umask). Stale staging files of killed writers in the folder are
// removed first. Refuses a folder and a path in a folder that does not exist, with a message
// that says so. The writer writes into the existing, empty file at temporaryPath in place.
bool writeThroughTemporaryFile(const QString& target,
                               const std::function<bool(const QString& temporaryPath, QString* error)>& write,
                               QString* error);

} // namespace wexo

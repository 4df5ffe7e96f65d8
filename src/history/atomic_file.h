#pragma once
#include <QString>
#include <functional>

namespace wexo {

// Writes a file through a temporary file beside it, renamed over it only when the writer
// succeeded: a failed write leaves neither a half file nor a changed old one. Refuses a folder
// and a path in a folder that does not exist, with a message that says so.
bool writeThroughTemporaryFile(const QString& target,
                               const std::function<bool(const QString& temporaryPath, QString* error)>& write,
                               QString* error);

} // namespace wexo

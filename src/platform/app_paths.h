#pragma once
#include <QString>

namespace wexo {

// The program folder holds sjk.mdb, the layout files, khb.xls and the PDF printer's output.
// It is the executable's folder when that folder is writable; an installed copy (read-only
// folder) uses the per-user data folder instead (~/.local/share/wexo). The environment
// variable WEXO_HOME, or setProgramFolder(), points it elsewhere (tests use a temporary folder).
QString programFolder();
void setProgramFolder(const QString& folder);

// A file in the program folder.
QString programFile(const QString& name);

} // namespace wexo

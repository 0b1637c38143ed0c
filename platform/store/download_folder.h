#pragma once
// Where the program saves what the user downloads (exports, invoices, statements).

#include <QString>

namespace bx {

// Names the folder instead of the desktop's download location: a test process points it at a
// folder of its own, so that runs side by side never write the same file.
inline constexpr const char* kDownloadDirVariable = "BRONTIVEX_DOWNLOAD_DIR";

// $BRONTIVEX_DOWNLOAD_DIR when set, else the desktop's download location, else the home folder.
// The folder may not exist yet.
QString downloadFolder();

} // namespace bx

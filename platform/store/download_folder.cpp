/*
 * Picks the download folder afresh on each call, caching nothing.
 */
#include "platform/store/download_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace bx {

QString downloadFolder()
{
    // A variable set but empty counts as unset.
    if (const QString chosen = qEnvironmentVariable(kDownloadDirVariable); !chosen.isEmpty())
        return chosen;
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Qt gives an empty path when it cannot determine the location.
    return desktop.isEmpty() ? QDir::homePath() : desktop;
}

} // namespace bx

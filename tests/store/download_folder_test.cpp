// The downloads go where the environment names, else to the desktop's download folder.

#include "platform/store/download_folder.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DownloadFolderTest, TheEnvironmentNamesTheFolderElseTheDesktopsDownloadsAreUsed)
{
    // qgetenv gives an empty array for an unset variable and for an empty one alike, so the
    // restore at the end leaves both unset.
    const QByteArray before = qgetenv(bx::kDownloadDirVariable);
    QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    qputenv(bx::kDownloadDirVariable, own.path().toUtf8());
    EXPECT_EQ(bx::downloadFolder(), own.path());

    qunsetenv(bx::kDownloadDirVariable);
    // The desktop may name no download folder, and the home folder then takes its place.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    EXPECT_EQ(bx::downloadFolder(), desktop.isEmpty() ? QDir::homePath() : desktop);
    // Set but empty, which differs from unset for the process yet must lead to the same fallback.
    qputenv(bx::kDownloadDirVariable, QByteArray());
    EXPECT_EQ(bx::downloadFolder(), desktop.isEmpty() ? QDir::homePath() : desktop) << "an empty name names no folder";

    if (before.isEmpty())
        qunsetenv(bx::kDownloadDirVariable);
    else
        qputenv(bx::kDownloadDirVariable, before);
}

} // namespace

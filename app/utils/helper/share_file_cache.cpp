/*
 * Looks after the folder for files made for a share: it answers the platform channel with the
 * folder's path, asks that channel for it, and deletes files from it. installHandler() sets up the
 * answer that folder() later receives, so it has to run first; otherwise folder() falls back to a
 * temporary folder.
 */
#include "app/utils/helper/share_file_cache.h"

#include "app/core/logger_helper.h"
#include "platform/channel/method_channel.h"
#include "platform/state/clock.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Both parameters are taken by value because a coroutine may outlive the references its caller was
// given.
QCoro::Task<QVariant> answer(QString method, QString folder)
{
    if (method != QLatin1String("getApplicationCacheDirectory"))
        throw bx::MethodCallError("No implementation found for method " + method.toStdString());
    co_return folder;
}

} // namespace

QString ShareFileCache::desktopCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("share"));
}

void ShareFileCache::installHandler()
{
    const QString folder = desktopCacheFolder();
    QDir().mkpath(folder);
    removeOlderThan(folder, QDateTime::currentMSecsSinceEpoch());
    bx::MethodChannel::named(QString::fromLatin1(kChannel))
        .setMethodCallHandler([folder](const QString& method, const QVariantMap&) { return answer(method, folder); });
}

QCoro::Task<QString> ShareFileCache::folder()
{
    QString path;
    try {
        path = (co_await bx::MethodChannel::named(QString::fromLatin1(kChannel)).invokeMethod(QStringLiteral("getApplicationCacheDirectory"))).toString();
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error getting cache directory: ") + QString::fromUtf8(e.what()));
    }
    // Reached after a failed call and also when the channel answers with an empty path.
    if (path.isEmpty())
        path = QDir(QDir::tempPath()).filePath(QStringLiteral("brontivex-share"));
    QDir().mkpath(path);
    co_return path;
}

bool ShareFileCache::isInside(const QString& path, const QString& folder)
{
    // canonicalFilePath() is empty for a path that does not exist, so a missing file or folder
    // counts as outside.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (file.isEmpty() || root.isEmpty())
        return false;
    // The added slash keeps out a sibling whose name merely starts the same: with the root
    // /c/share, /c/share2/a.pdf does not match.
    return file.startsWith(root + QLatin1Char('/'));
}

int ShareFileCache::removeOlderThan(const QString& folder, qint64 nowMs, qint64 maxAgeMs)
{
    int removed = 0;
    // Without the Subdirectories flag only the files directly in the folder are visited.
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // The default age is 86,400,000 ms. A file changed exactly that long ago stays, and a file
        // that cannot be removed is not counted.
        if (info.lastModified().toMSecsSinceEpoch() < nowMs - maxAgeMs && QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
}

void ShareFileCache::deleteTemporaryFile(const QString& path)
{
    // A file that is already gone is no error and is not logged.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QFile file(path);
    if (!file.remove())
        AppLogger::e(QStringLiteral("Error deleting temporary file: ") + file.errorString());
}

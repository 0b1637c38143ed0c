#pragma once
// The one folder where files made for a share live (downloaded PDFs, QR card images): the
// application's cache folder as the "com.bx.brontivex/path_provider" channel names it. A path
// handed back from outside that folder is refused, and files older than a day are removed when
// the handler is installed at start.

#include <QCoroTask>
#include <QString>

class ShareFileCache {
public:
    static constexpr const char* kChannel = "com.bx.brontivex/path_provider";
    static constexpr qint64 kMaxAgeMs = 24ll * 60 * 60 * 1000;

    // The desktop's answer: a "share" folder below the user's cache location.
    static QString desktopCacheFolder();
    // Answers "getApplicationCacheDirectory" and removes day-old files there.
    static void installHandler();

    // The channel's folder, made when missing; on failure (logged "Error getting cache
    // directory: ") a folder of the system's temporary location.
    static QCoro::Task<QString> folder();
    // Whether `path`, links resolved, is a file inside `folder`.
    static bool isInside(const QString& path, const QString& folder);
    // Removes the files of `folder` last changed before `nowMs - maxAgeMs`; how many went.
    static int removeOlderThan(const QString& folder, qint64 nowMs, qint64 maxAgeMs = kMaxAgeMs);
    // Deletes the file when it exists; failures are logged ("Error deleting temporary file: ").
    static void deleteTemporaryFile(const QString& path);
};

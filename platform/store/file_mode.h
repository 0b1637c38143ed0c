#pragma once
// Permission bits of the files that hold the session, as the file system has them.

#include <QFile>
#include <QString>

#include <optional>
#include <sys/stat.h>

namespace bx {

// The mode bits (0600, 0644, ...) of `path`; nullopt when it does not exist.
inline std::optional<int> fileMode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return int(st.st_mode & 07777);
}

// Whether anyone but the owner may read or write the file.
inline bool openToOthers(int mode) { return (mode & 077) != 0; }

inline QString modeText(int mode) { return QStringLiteral("0%1").arg(mode, 3, 8, QLatin1Char('0')); }

} // namespace bx

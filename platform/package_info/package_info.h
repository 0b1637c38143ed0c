#pragma once
// What the platform's package information reports about this program. The entry stamps it
// from the build (version text and build number) before anything reads it.

#include <QString>

namespace bx {

struct PackageInfo {
    QString version;     // "2.1.18"
    QString buildNumber; // "57"

    // The stamped information; without a stamp the version is the application's own
    // (QCoreApplication::applicationVersion()), empty when that is unset too.
    static PackageInfo current();
    static void setCurrent(PackageInfo info);
};

} // namespace bx

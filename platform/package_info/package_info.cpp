/*
 * Holds one process-wide package record that setCurrent replaces and current copies out, with an
 * empty build number until one is set.
 */
#include "platform/package_info/package_info.h"

#include <QCoreApplication>

#include <optional>

namespace bx {

namespace {
std::optional<PackageInfo>& stamped()
{
    static std::optional<PackageInfo> info;
    return info;
}
} // namespace

PackageInfo PackageInfo::current()
{
    if (stamped())
        return *stamped();
    return PackageInfo{QCoreApplication::applicationVersion(), {}};
}

void PackageInfo::setCurrent(PackageInfo info) { stamped() = std::move(info); }

} // namespace bx

/*
 * Turns connection kinds into text and picks which Connectivity answers callers: the installed
 * override, or else the built-in NetworkInformationConnectivity.
 */
#include "platform/connectivity/connectivity.h"
#include "platform/connectivity/network_information_connectivity.h"

#include <utility>

namespace bx {

namespace {
// Returns a reference to the static pointer, so instance() can read it and setInstance() can swap
// it through the same function.
Connectivity*& installed()
{
    static Connectivity* c = nullptr;
    return c;
}
} // namespace

QString connectionKindName(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::Wifi: return QStringLiteral("wifi");
    case ConnectionKind::Ethernet: return QStringLiteral("ethernet");
    case ConnectionKind::Mobile: return QStringLiteral("mobile");
    case ConnectionKind::Vpn: return QStringLiteral("vpn");
    case ConnectionKind::Bluetooth: return QStringLiteral("bluetooth");
    case ConnectionKind::Satellite: return QStringLiteral("satellite");
    case ConnectionKind::Other: return QStringLiteral("other");
    case ConnectionKind::None: return QStringLiteral("none");
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return QStringLiteral("other");
}

Connectivity& Connectivity::instance()
{
    if (Connectivity* c = installed())
        return *c;
    // Built on the first call that finds no override, then kept.
    static NetworkInformationConnectivity platform;
    return platform;
}

Connectivity* Connectivity::setInstance(Connectivity* connectivity) { return std::exchange(installed(), connectivity); }

} // namespace bx

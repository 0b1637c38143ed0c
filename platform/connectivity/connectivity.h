#pragma once
// The network connectivity check asked before every request: the current connection kinds.
// A list holding ConnectionKind::None means there is no network at all.

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace bx {

enum class ConnectionKind { Wifi, Ethernet, Mobile, Vpn, Bluetooth, Satellite, Other, None };

// "wifi", "ethernet", "mobile", "vpn", "bluetooth", "satellite", "other", "none".
QString connectionKindName(ConnectionKind kind);

class Connectivity {
public:
    virtual ~Connectivity() = default;

    // The kinds of the connections now up; never empty ({None} when offline). UI thread only.
    virtual QCoro::Task<QList<ConnectionKind>> checkConnectivity() = 0;

    // The instance every component asks: the platform's own until one is installed.
    static Connectivity& instance();
    // Installs `connectivity` (not owned); nullptr goes back to the platform's own. Returns the
    // previously installed one (nullptr when none was).
    static Connectivity* setInstance(Connectivity* connectivity);
};

} // namespace bx

#pragma once
// Connectivity from Qt's network information backends (NetworkManager, GLib's network monitor).

#include "platform/connectivity/connectivity.h"

#include <QNetworkInformation>

namespace bx {

class NetworkInformationConnectivity final : public Connectivity {
public:
    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override;

    // The answer for what the backend reports. Without a backend (`backend` false) the answer
    // is {Other}: a machine whose connectivity cannot be known must not refuse every request.
    // An unknown reachability counts as connected for the same reason.
    static QList<ConnectionKind> kindsFor(bool backend, QNetworkInformation::Reachability reachability,
                                          QNetworkInformation::TransportMedium medium);

private:
    // Loads a backend once: one that knows the transport medium if the machine has it, else
    // any that knows reachability. False when none loads.
    static bool ensureBackend();
};

} // namespace bx

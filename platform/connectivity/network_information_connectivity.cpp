/*
 * Answers connectivity checks from Qt's network information. Each check first makes sure a backend
 * was loaded, then passes the current reachability and transport medium to kindsFor, which maps
 * them to a list of one kind. That mapping is static and uses only its arguments, so it can be
 * exercised without a real network.
 */
#include "platform/connectivity/network_information_connectivity.h"

#include "platform/log.h"

namespace bx {

QCoro::Task<QList<ConnectionKind>> NetworkInformationConnectivity::checkConnectivity()
{
    const bool backend = ensureBackend();
    // The singleton exists only after a backend has loaded, so ensureBackend() has to run first.
    const QNetworkInformation* info = backend ? QNetworkInformation::instance() : nullptr;
    co_return kindsFor(info != nullptr,
                       info ? info->reachability() : QNetworkInformation::Reachability::Unknown,
                       info ? info->transportMedium() : QNetworkInformation::TransportMedium::Unknown);
}

QList<ConnectionKind> NetworkInformationConnectivity::kindsFor(bool backend, QNetworkInformation::Reachability reachability,
                                                               QNetworkInformation::TransportMedium medium)
{
    using R = QNetworkInformation::Reachability;
    using M = QNetworkInformation::TransportMedium;
    if (!backend || reachability == R::Unknown)
        return {ConnectionKind::Other};
    // Decided before the medium is looked at: Disconnected with WiFi still gives {None}, while any
    // other known reachability, even Local, with WiFi gives {Wifi}.
    if (reachability == R::Disconnected)
        return {ConnectionKind::None};
    switch (medium) {
    case M::Ethernet: return {ConnectionKind::Ethernet};
    case M::WiFi: return {ConnectionKind::Wifi};
    case M::Cellular: return {ConnectionKind::Mobile};
    case M::Bluetooth: return {ConnectionKind::Bluetooth};
    // Connected, but the backend cannot tell how, as with one loaded for reachability alone.
    case M::Unknown: break;
    }
    return {ConnectionKind::Other};
}

bool NetworkInformationConnectivity::ensureBackend()
{
    // The static's initializer runs once, so a failed load is remembered too and is not tried
    // again in this run.
    static const bool loaded = [] {
        using F = QNetworkInformation::Feature;
        // Linux's default backend is NetworkManager alone; GLib's monitor also works without it.
        const bool ok = QNetworkInformation::loadBackendByFeatures(F::Reachability | F::TransportMedium)
                        || QNetworkInformation::loadBackendByFeatures(F::Reachability)
                        || QNetworkInformation::loadDefaultBackend();
        if (ok)
            bx::log(LogLevel::Debug, QStringLiteral("Connectivity: network information backend \"%1\"")
                                         .arg(QNetworkInformation::instance()->backendName()));
        else
            bx::log(LogLevel::Warning, QStringLiteral("Connectivity: no network information backend on this "
                                                      "machine; connectivity is reported as \"other\""));
        return ok;
    }();
    return loaded;
}

} // namespace bx

#pragma once
// Where the application's own services live: the back-end server and the WhatsApp Web gateway.
// The addresses are build-time settings (see api_config.cpp); BRONTIVEX_SERVER_URL and
// BRONTIVEX_GATEWAY_URL override them at run time, so the tests and the stand-in server can
// point the program at loopback.

#include <QString>

class QUrl;

class ApiConfig {
public:
    static constexpr const char* kServerUrlVariable = "BRONTIVEX_SERVER_URL";
    static constexpr const char* kGatewayUrlVariable = "BRONTIVEX_GATEWAY_URL";

    // "https://<server host>/api/": endpoint paths follow it directly ("site_settings").
    static QString serverBaseUrl();
    // The gateway's base address, ending in "/".
    static QString gatewayBaseUrl();
    // serverBaseUrl() followed by `endpoint`.
    static QString serverUrl(const QString& endpoint);

    // Whether `url` has the scheme, host and port of the server or the gateway: only those
    // requests carry the session token and the device identity.
    static bool isOwnAddress(const QUrl& url);

    // Tests: replace the addresses for this run (an empty text goes back to the configured one).
    static void setServerBaseUrl(const QString& url);
    static void setGatewayBaseUrl(const QString& url);
};

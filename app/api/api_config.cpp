#include "app/api/api_config.h"

#include <QUrl>

#include <optional>

// The build may define these (-D) to point a build at other hosts.
#ifndef BRONTIVEX_SERVER_BASE_URL
#define BRONTIVEX_SERVER_BASE_URL "https://api.brontivex.example/api/"
#endif
#ifndef BRONTIVEX_GATEWAY_BASE_URL
#define BRONTIVEX_GATEWAY_BASE_URL "https://gateway.brontivex.example/"
#endif

namespace {

QString withTrailingSlash(QString url)
{
    if (!url.endsWith('/'))
        url += '/';
    return url;
}

// The environment's value when set, else the built-in address; read once per run.
QString configured(const char* variable, const char* builtIn)
{
    const QString fromEnvironment = qEnvironmentVariable(variable).trimmed();
    return withTrailingSlash(fromEnvironment.isEmpty() ? QString::fromUtf8(builtIn) : fromEnvironment);
}

const QString& configuredServer()
{
    static const QString url = configured(ApiConfig::kServerUrlVariable, BRONTIVEX_SERVER_BASE_URL);
    return url;
}

const QString& configuredGateway()
{
    static const QString url = configured(ApiConfig::kGatewayUrlVariable, BRONTIVEX_GATEWAY_BASE_URL);
    return url;
}

std::optional<QString> g_serverOverride;
std::optional<QString> g_gatewayOverride;

struct Origin {
    QString scheme;
    QString host;
    int port = -1;
    bool operator==(const Origin&) const = default;
};

Origin originOf(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
    return {scheme, url.host().toLower(), url.port(defaultPort)};
}

} // namespace

QString ApiConfig::serverBaseUrl() { return g_serverOverride.value_or(configuredServer()); }

QString ApiConfig::gatewayBaseUrl() { return g_gatewayOverride.value_or(configuredGateway()); }

QString ApiConfig::serverUrl(const QString& endpoint) { return serverBaseUrl() + endpoint; }

bool ApiConfig::isOwnAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const Origin origin = originOf(url);
    return origin == originOf(QUrl(serverBaseUrl())) || origin == originOf(QUrl(gatewayBaseUrl()));
}

void ApiConfig::setServerBaseUrl(const QString& url)
{
    g_serverOverride = url.isEmpty() ? std::nullopt : std::optional<QString>(withTrailingSlash(url));
}

void ApiConfig::setGatewayBaseUrl(const QString& url)
{
    g_gatewayOverride = url.isEmpty() ? std::nullopt : std::optional<QString>(withTrailingSlash(url));
}

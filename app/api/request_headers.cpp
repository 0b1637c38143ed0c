#include "app/api/request_headers.h"

#include "app/api/api_config.h"
#include "app/api/request_log.h"

#include <QStringList>

namespace api_detail {

namespace {

// The identity of this device: it goes to our own hosts only.
const QStringList kDeviceHeaders = {
    QStringLiteral("x-device"),        QStringLiteral("x-devicename"), QStringLiteral("x-version"),
    QStringLiteral("x-androidversion"), QStringLiteral("x-device-id"), QStringLiteral("x-serial-number"),
};

} // namespace

void removeIgnoringCase(HeaderMap& headers, const QString& name)
{
    for (const QString& present : headers.names())
        if (present.compare(name, Qt::CaseInsensitive) == 0)
            headers.remove(present);
}

void keepIdentityHome(HeaderMap& headers, const QUrl& address)
{
    if (ApiConfig::isOwnAddress(address))
        return;
    removeIgnoringCase(headers, QStringLiteral("Authorization"));
    for (const QString& name : kDeviceHeaders)
        removeIgnoringCase(headers, name);
}

QString headersText(const HeaderMap& headers)
{
    TextEntries shown;
    for (const auto& [name, value] : headers)
        if (name.compare(QLatin1String("Authorization"), Qt::CaseInsensitive) != 0)
            shown.emplace_back(name, value);
    return entriesText(shown);
}


} // namespace api_detail

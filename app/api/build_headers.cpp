#include "app/api/build_headers.h"

#include "app/api/device_info.h"
#include "app/core/constants.h"
#include "platform/store/key_value_store.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <algorithm>

HeaderMap::HeaderMap(std::initializer_list<Entry> entries)
{
    for (const auto& [name, value] : entries)
        set(name, value);
}

void HeaderMap::set(const QString& name, const QString& value)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == name; });
    if (it != m_entries.end())
        it->second = value;
    else
        m_entries.emplace_back(name, value);
}

bool HeaderMap::contains(const QString& name) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == name; });
}

QString HeaderMap::value(const QString& name, const QString& fallback) const
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == name; });
    return it != m_entries.end() ? it->second : fallback;
}

bool HeaderMap::remove(const QString& name)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == name; });
    if (it == m_entries.end())
        return false;
    m_entries.erase(it);
    return true;
}

QStringList HeaderMap::names() const
{
    QStringList result;
    for (const auto& entry : m_entries)
        result.append(entry.first);
    return result;
}

namespace {

// The session token: from the entry's store, else from the store's own instance; empty
// when neither can give it.
QCoro::Task<QString> sessionToken()
{
    if (Constants::prefs) {
        try {
            co_return Constants::prefs->getString(StoreKeys::kAccessToken).value_or(QString());
        } catch (const std::exception&) {
        }
    }
    try {
        auto store = co_await bx::KeyValueStore::getInstance();
        co_return store->getString(StoreKeys::kAccessToken).value_or(QString());
    } catch (const std::exception&) {
    }
    co_return QString();
}

} // namespace

QCoro::Task<HeaderMap> buildHeaders(bool isMultipart)
{
    const DeviceDetails details = co_await DeviceInfoHelper::getDeviceDetails();
    HeaderMap headers{
        {QStringLiteral("Accept"), QStringLiteral("application/json")},
        {QStringLiteral("x-device"), details.value(QStringLiteral("device"))},
        {QStringLiteral("x-devicename"), details.value(QStringLiteral("model"))},
        {QStringLiteral("x-version"), details.value(QStringLiteral("version"))},
        {QStringLiteral("x-androidversion"), details.value(QStringLiteral("os_version"))},
        {QStringLiteral("x-device-id"), details.value(QStringLiteral("device_id"))},
        {QStringLiteral("x-serial-number"), details.value(QStringLiteral("serial_number"))},
    };
    if (!isMultipart)
        headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    const QString token = co_await sessionToken();
    if (!token.isEmpty())
        headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
    co_return headers;
}

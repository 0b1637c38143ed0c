#include "app/utils/helper/version_check_helper.h"

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/api/build_headers.h"
#include "app/models/json/readers.h"
#include "platform/package_info/package_info.h"

#include <QCoroTask>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <exception>
#include <initializer_list>
#include <string_view>

namespace {

using bx::json::Element;
using bx::json::ElementType;

// A flag stays; a number is true unless 0; a text is true for "1" or "true" in any case;
// anything else is false.
bool flagValue(const bx::json::Value& v)
{
    switch (v.type()) {
    case ElementType::BOOL: return bool(v.element().get_bool().value_unsafe());
    case ElementType::INT64: return v.element().get_int64().value_unsafe() != 0;
    case ElementType::UINT64: return v.element().get_uint64().value_unsafe() != 0;
    case ElementType::DOUBLE: return v.element().get_double().value_unsafe() != 0.0;
    case ElementType::STRING: {
        const QString text = QString::fromUtf8(std::string(v.element().get_string().value_unsafe())).toLower();
        return text == QLatin1String("1") || text == QLatin1String("true");
    }
    default: return false;
    }
}

bool firstFlag(const Element& reply, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        const bx::json::Value v = bx::json::valueAt(reply, key);
        if (!v.missing())
            return flagValue(v);
    }
    return false;
}

// Built outside the coroutine and handed in as a named value: g++ 12 mishandles braced
// temporaries inside a co_await expression.
RequestOptions checkOptions(const QString& running, HeaderMap headers)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["platform"] = "ios";
    body["version"] = running.toStdString();
    return {.body = std::move(body), .headers = std::move(headers)};
}

qint64 pieceValue(const QString& piece)
{
    const QByteArray utf8 = piece.toUtf8();
    return bx::json::parseWholeNumber(std::string_view(utf8.constData(), std::size_t(utf8.size()))).value_or(0);
}

} // namespace

bool VersionCheckHelper::_isServerNewer(const QString& server, const QString& running)
{
    const QStringList a = server.split(QLatin1Char('.'));
    const QStringList b = running.split(QLatin1Char('.'));
    const qsizetype n = qMax(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 x = i < a.size() ? pieceValue(a[i]) : 0;
        const qint64 y = i < b.size() ? pieceValue(b[i]) : 0;
        if (x != y)
            return x > y;
    }
    return false;
}

std::optional<QString> VersionCheckHelper::_parseLatestVersion(const simdjson::dom::element& reply)
{
    for (std::string_view key : {"ios_version", "latest_version", "app_version"}) {
        const bx::json::Value v = bx::json::valueAt(reply, key);
        if (!v.missing() && v.type() == ElementType::STRING)
            return QString::fromUtf8(std::string(v.element().get_string().value_unsafe()));
    }
    return std::nullopt;
}

bool VersionCheckHelper::_parseUpdateRequired(const simdjson::dom::element& reply)
{
    return firstFlag(reply, {"update_required", "update", "force_update"});
}

bool VersionCheckHelper::_parseForceUpdate(const simdjson::dom::element& reply)
{
    return firstFlag(reply, {"force_update", "mandatory"});
}

QCoro::Task<VersionCheckResult> VersionCheckHelper::checkForUpdate()
{
    VersionCheckResult result;
    try {
        const QString running = bx::PackageInfo::current().version;
        HeaderMap headers = co_await buildHeaders();
        RequestOptions options = checkOptions(running, std::move(headers));
        const QString url = ApiConfig::serverUrl(QStringLiteral("checkversion"));
        const HttpReply reply = co_await ApiHelper::request(QStringLiteral("POST"), url, std::move(options));
        if (reply.statusCode != 200)
            co_return result;
        simdjson::dom::parser parser;
        const simdjson::padded_string body(reply.bodyBytes.constData(), std::size_t(reply.bodyBytes.size()));
        Element root;
        if (parser.parse(body).get(root) != simdjson::SUCCESS || root.type() != ElementType::OBJECT)
            co_return result;
        result.answered = true;
        // `success` counts only as an integer; `message` is not used.
        const bx::json::Value success = bx::json::valueAt(root, "success");
        const bool successIsOne = !success.missing()
            && ((success.type() == ElementType::INT64 && success.element().get_int64().value_unsafe() == 1)
                || (success.type() == ElementType::UINT64 && success.element().get_uint64().value_unsafe() == 1));
        result.updateRequired = _parseUpdateRequired(root) || successIsOne;
        result.forceUpdate = _parseForceUpdate(root);
        result.latestVersion = _parseLatestVersion(root);
        result.updateDue = result.updateRequired || (result.latestVersion && _isServerNewer(*result.latestVersion, running));
    } catch (const std::exception&) {
        // The check ends silently.
    }
    co_return result;
}

QCoro::Task<> VersionCheckHelper::checkAndPromptUpdate()
{
    // The desktop shows no prompt: the request is the only lasting effect.
    co_await checkForUpdate();
}

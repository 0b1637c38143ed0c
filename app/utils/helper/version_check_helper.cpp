/*
 * Sends the running version to the `checkversion` endpoint and works out from the reply whether an
 * update is due. `checkForUpdate` awaits the call and reads a `VersionReply`, whose `fromJson`
 * relies on the three `_parse` methods, so their key order decides which server field wins. The
 * decision then joins the server's flags with `_isServerNewer`. No state is kept between checks,
 * and `checkAndPromptUpdate` awaits the same check and drops its result.
 */
#include "app/utils/helper/version_check_helper.h"

#include "app/api/api_config.h"
#include "app/api/server_call.h"
#include "app/api/build_headers.h"
#include "app/models/json/readers.h"
#include "app/models/json/success_flag.h"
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
    // The `value_unsafe` reads skip the error check, so each must stay under the case for its own
    // type.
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

// The first key present settles the answer, even when its value is false: with `update_required` 0
// and `force_update` true, `_parseUpdateRequired` gives false.
bool firstFlag(const Element& reply, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        const bx::json::Value v = bx::json::valueAt(reply, key);
        if (!v.missing())
            return flagValue(v);
    }
    return false;
}

qint64 pieceValue(const QString& piece)
{
    // The view passed on borrows this buffer, so the bytes are held in a local until the number is
    // read.
    const QByteArray utf8 = piece.toUtf8();
    return bx::json::parseWholeNumber(std::string_view(utf8.constData(), std::size_t(utf8.size()))).value_or(0);
}

// What the check reads of its reply, from the call layer's one parse.
struct VersionReply {
    bool successIsOne = false;
    bool updateRequired = false;
    bool forceUpdate = false;
    std::optional<QString> latestVersion;

    static VersionReply fromJson(const Element& root);
};

} // namespace

bool VersionCheckHelper::_isServerNewer(const QString& server, const QString& running)
{
    const QStringList a = server.split(QLatin1Char('.'));
    const QStringList b = running.split(QLatin1Char('.'));
    const qsizetype n = qMax(a.size(), b.size());
    // Pieces compare as numbers, so "1.10" is newer than "1.9" (10 > 9), which a text comparison
    // would reverse. "2.0" against "2.0.0" is padded with 0, shows no difference and is not newer.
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
        // A key holding something other than a text is passed over and the next one tried, unlike
        // `firstFlag`, which stops at the first key present.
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

VersionReply VersionReply::fromJson(const Element& root)
{
    VersionReply reply;
    // `success` counts only as an integer; `message` is not used.
    reply.successIsOne = bx::json::isSuccess(bx::json::copyValue(bx::json::valueAt(root, "success").element()).json(), bx::json::SuccessRule::IntegerOne);
    reply.updateRequired = VersionCheckHelper::_parseUpdateRequired(root);
    reply.forceUpdate = VersionCheckHelper::_parseForceUpdate(root);
    reply.latestVersion = VersionCheckHelper::_parseLatestVersion(root);
    return reply;
}

QCoro::Task<VersionCheckResult> VersionCheckHelper::checkForUpdate(QObject* owner)
{
    VersionCheckResult result;
    const QString running = bx::PackageInfo::current().version;
    // The check ends silently on any failure.
    const auto reply = co_await serverCall<VersionReply>(
        owner, {.endpoint = QStringLiteral("checkversion"), .body = {{"platform", "ios"}, {"version", running.toStdString()}}});
    // `answered` stays false here, which is how a caller tells a failed check from one that found
    // no update.
    if (!reply.ok())
        co_return result;
    result.answered = true;
    result.updateRequired = reply->updateRequired || reply->successIsOne;
    result.forceUpdate = reply->forceUpdate;
    result.latestVersion = reply->latestVersion;
    // Without a version in the reply the flags decide alone. With 2.1.0 from the server and 2.0.9
    // running, an update is due without a flag, as 1 > 0 at the second piece.
    result.updateDue = result.updateRequired || (result.latestVersion && _isServerNewer(*result.latestVersion, running));
    co_return result;
}

QCoro::Task<> VersionCheckHelper::checkAndPromptUpdate(QObject* owner)
{
    // The desktop shows no prompt: the request is the only lasting effect.
    co_await checkForUpdate(owner);
}

/*
 * Keeps the referral link and codes in the key-value store, takes codes out of links and fetches
 * the referral point list. Store errors and failed requests end as an empty result instead of
 * reaching the caller as exceptions.
 */
#include "app/services/referral_service.h"

#include "app/api/server_call.h"
#include "app/core/constants.h"
#include "app/core/logger_helper.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <QUrl>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

namespace {

// Gives nullopt when the store throws, so a caller cannot tell that from a missing value.
QCoro::Task<std::optional<QString>> readText(const char* key)
{
    try {
        auto store = co_await Constants::store();
        co_return store->getString(QString::fromLatin1(key));
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}

// Takes the value by copy, since the coroutine still needs it after the store has been awaited. A
// failed write is not reported.
QCoro::Task<void> writeText(const char* key, QString value)
{
    try {
        auto store = co_await Constants::store();
        co_await store->setString(QString::fromLatin1(key), value);
    } catch (const std::exception&) {
    }
}

} // namespace

QCoro::Task<std::optional<QString>> ReferralService::getSavedReferralLink() { return readText(StoreKeys::kReferralLink); }
QCoro::Task<std::optional<QString>> ReferralService::getSavedReferralCode() { return readText(StoreKeys::kSavedReferralCode); }
QCoro::Task<std::optional<QString>> ReferralService::getReferrerCode() { return readText(StoreKeys::kReferrerCode); }

// A code in the saved link wins over the separately saved one; with neither, the result is an
// empty string.
QCoro::Task<QString> ReferralService::getReferralCode()
{
    const QString link = (co_await getSavedReferralLink()).value_or(QString());
    if (!link.isEmpty()) {
        if (const auto code = _extractCodeFromLink(link))
            co_return *code;
    }
    co_return (co_await getSavedReferralCode()).value_or(QString());
}

QCoro::Task<void> ReferralService::saveReferralLink(QString link)
{
    co_await writeText(StoreKeys::kReferralLink, link);
    // A link without a code is stored too, but leaves the earlier saved code in place.
    if (const auto code = _extractCodeFromLink(link))
        co_await saveReferralCode(*code);
}

QCoro::Task<void> ReferralService::saveReferralCode(QString code) { return writeText(StoreKeys::kSavedReferralCode, std::move(code)); }

std::optional<QString> ReferralService::_extractCodeFromLink(const QString& link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    QString path = url.path();
    // Without this, "/download-app/ref/AB12" would split into an empty first segment and shift the
    // others; with it, the code AB12 is segment 2.
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    const QStringList segments = path.isEmpty() ? QStringList() : path.split(QLatin1Char('/'));
    if (segments.size() >= 3 && segments[0] == QLatin1String("download-app") && segments[1] == QLatin1String("ref")) {
        // An empty code in this path form ends the search; the query is not tried.
        if (segments[2].isEmpty())
            return std::nullopt;
        return segments[2];
    }
    // Links of another shape may carry the code as "?ref=AB12", which is returned percent-decoded.
    const QUrlQuery query(url);
    const QString ref = query.queryItemValue(QStringLiteral("ref"), QUrl::FullyDecoded);
    if (!ref.isEmpty())
        return ref;
    return std::nullopt;
}

// Only a reply with a record gives a value. HTTP errors are logged as warnings and exceptions as
// errors, and both return nullopt.
QCoro::Task<std::optional<ReffralPointListEntity>> ReferralService::fetchReferralPointList(QObject* owner)
{
    auto reply = co_await serverCall<ReffralPointListEntity>(owner, {.endpoint = QStringLiteral("referral_point_list")});
    if (reply.hasRecord())
        co_return std::move(reply.record());
    if (reply.isHttpError())
        AppLogger::w(QStringLiteral("[ReferralService] non-200 status: ") + QString::number(reply.statusCode()));
    else if (reply.threw())
        AppLogger::e(QStringLiteral("[ReferralService] fetchReferralPointList error"), reply.errorText());
    co_return std::nullopt;
}

void ReferralService::startListeningForReferralCodes()
{
    // Nothing delivers codes on this platform: listening only replaces an earlier subscription.
    stopListeningForReferralCodes();
    m_listening = true;
}

void ReferralService::stopListeningForReferralCodes() { m_listening = false; }

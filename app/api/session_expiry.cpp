// The server's "not authorised" answer ends the session: every 200 reply that is JSON is checked
// once, from the same parse the caller's record reads.

#include "app/api/api_helper.h"

#include "app/api/request_transport.h"
#include "app/api/session_redirect.h"
#include "app/models/json/decode_reply.h"
#include "app/core/constants.h"
#include "app/core/logger_helper.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <simdjson.h>

using api_detail::textForm;

// One guard for all requests: _handleSessionExpiration sets it, and a timer clears it after
// kSessionExpiryGuardMs, so a burst of refused replies leads to one redirect.
bool ApiHelper::isHandlingSessionExpiration = false;

void ApiHelper::inspectReply(const HttpReply& reply, const QString& replyText, const JsonRootReader& readJson)
{
    // One parse of the body serves the session check and the caller's record.
    struct Context {
        const JsonRootReader* readJson;
    } context{&readJson};
    const bool parsed = bx::json::detail::readReplyRoot(
        std::string_view(reply.bodyBytes.constData(), size_t(reply.bodyBytes.size())),
        [](const simdjson::dom::element& root, void* opaque) {
            const auto* ctx = static_cast<const Context*>(opaque);
            // The session check comes before the caller's reader, so a reader that throws cannot
            // prevent it. _handleSessionExpiration has no suspension point and QCoro tasks start
            // eagerly, so a redirect happens right here, before the reader runs.
            checkSessionExpiry(root);
            if (*ctx->readJson) {
                try {
                    (*ctx->readJson)(root);
                } catch (const std::exception&) {
                    // The reader keeps its own failures; none reaches the helper's caller.
                }
            }
        },
        &context);
    if (parsed)
        return;
    // Bytes that are not JSON may still be as text (a body in another charset).
    try {
        // A null text means the caller has not decoded the body, so it is decoded here; an empty
        // but non-null text is used as it is.
        const QByteArray utf8 = (replyText.isNull() ? reply.body() : replyText).toUtf8();
        if (utf8 == reply.bodyBytes)
            return;
        // This second parse serves the session check alone: the caller's reader is not run on the
        // re-encoded text.
        bx::json::detail::readReplyRoot(
            std::string_view(utf8.constData(), size_t(utf8.size())),
            [](const simdjson::dom::element& root, void*) { checkSessionExpiry(root); }, nullptr);
    } catch (const std::exception&) {
        // Not text: not the server's session answer either.
    }
}

// Expiry needs both a numeric zero status and a known phrase in the message.
// {"status":0,"message":"Please Login Again"} matches after lower-casing; a status of "0" (a
// string) or false leaves isZero false and ends the check.
void ApiHelper::checkSessionExpiry(const simdjson::dom::element& root)
{
    simdjson::dom::object object;
    if (root.get_object().get(object) != simdjson::SUCCESS)
        return;
    simdjson::dom::element status;
    if (object["status"].get(status) != simdjson::SUCCESS)
        return;
    bool isZero = false;
    // Reading with value_unsafe() relies on the case having matched the element's type: 0 arrives
    // as INT64, 0.0 as DOUBLE.
    switch (status.type()) {
    case simdjson::dom::element_type::INT64:
        isZero = status.get_int64().value_unsafe() == 0;
        break;
    case simdjson::dom::element_type::UINT64:
        isZero = status.get_uint64().value_unsafe() == 0;
        break;
    case simdjson::dom::element_type::DOUBLE:
        isZero = status.get_double().value_unsafe() == 0;
        break;
    default:
        break;
    }
    if (!isZero)
        return;

    QString message;
    simdjson::dom::element value;
    if (object["message"].get(value) == simdjson::SUCCESS) {
        if (value.is_string()) {
            const std::string_view text = value.get_string().value_unsafe();
            message = QString::fromUtf8(text.data(), qsizetype(text.size()));
        } else if (!value.is_null()) {
            // A message that is an array or object is searched as its JSON text, so ["Not
            // authorised"] still matches.
            message = QString::fromStdString(simdjson::minify(value));
        }
    }
    message = message.toLower();
    if (message.contains(QLatin1String("not authorised")) || message.contains(QLatin1String("not authorized"))
        || message.contains(QLatin1String("please login again")))
        bx::startDetached(_handleSessionExpiration(), QStringLiteral("session expiration"));
}

QCoro::Task<void> ApiHelper::_handleSessionExpiration()
{
    if (isHandlingSessionExpiration) {
        AppLogger::d(QStringLiteral("Session expiration already being handled, skipping redirect"));
        co_return;
    }
    const QString route = SessionRedirect::instance().currentRoute();
    if (route == QLatin1String("/login") || route == QLatin1String("/")) {
        AppLogger::d(QStringLiteral("Already on login/splash screen, skipping redirect"));
        co_return;
    }
    // Set before the clean-up and the redirect, so that refused replies arriving meanwhile return
    // at the top. The early returns above leave it untouched.
    isHandlingSessionExpiration = true;
    try {
        AppLogger::d(QStringLiteral("Session expired - clearing data and redirecting to login"));
        // Not awaited: the redirect does not wait for the store to finish.
        bx::startDetached(_clearSessionDataAsync(), QStringLiteral("session data clean-up"));
        SessionRedirect::instance().replaceStackWith(QStringLiteral("/login"));
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("Error during session expiration redirect: ") + textForm(error));
    }
    // Outside the try, so the guard is also released after a failed redirect; otherwise later
    // expiries would be skipped for good.
    bx::Clock::instance().singleShot(kSessionExpiryGuardMs, [] { isHandlingSessionExpiration = false; });
}

QCoro::Task<void> ApiHelper::_clearSessionDataAsync()
{
    // The removals run in sequence, the access token first; an exception is logged and ends the
    // sequence, leaving later keys as they were.
    try {
        const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
        co_await store->remove(StoreKeys::kAccessToken);
        co_await store->setBool(StoreKeys::kIsLoggedIn, false);
        co_await store->remove(StoreKeys::kSelectedLoginType);
        co_await store->remove(StoreKeys::kSelectedCategoryId);
        co_await store->remove(StoreKeys::kSelectedBranchId);
        AppLogger::d(QStringLiteral("Session data cleared"));
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("Error clearing session data: ") + textForm(error));
    }
}


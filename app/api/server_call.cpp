/*
 * Carries a controller's call to ApiHelper and sorts what comes back into a reply or a
 * CallFailure. Both send() overloads turn their call into helper options and hand the request to
 * awaitFor(), which ties it to the owner through one shared RequestAbort. The run() template
 * awaits send() and then judges HTTP status and decoding itself, using requireObject(), refusal()
 * and rejected() from here.
 */
#include "app/api/server_call.h"

#include "app/api/api_config.h"
#include "app/models/json/decode_error.h"
#include "app/models/json/record_schema.h"

#include <simdjson.h>

BX_READ_ONLY_RECORD(StatusReply,
    field("status", &Self::status, any),
    field("message", &Self::message, text))

namespace call_detail {

namespace {

// Compared with the exception's message to tell NoNetwork from Exception, so it must stay equal to
// the text requireConnection() throws.
const QString kNoInternet = QStringLiteral("No Internet Connection");

// Awaits the helper while watching the owner: the owner going aborts the request, and the
// awaiting chain unwinds (OwnerGone) instead of resuming into a gone owner.
QCoro::Task<std::pair<HttpReply, CallFailure>> awaitFor(QObject* owner, std::shared_ptr<RequestAbort> abort, QCoro::Task<HttpReply> request)
{
    QPointer<QObject> watched(owner);
    // Kept apart from the pointer, since a null owner means no owner at all and must not count as
    // one that went.
    const bool owned = owner != nullptr;
    HttpReply reply;
    CallFailure failure;
    // A widget says it is destroyed while its QPointer still holds it, and the aborted reply
    // ends at once: the flag, not the pointer, tells that the owner went.
    auto ownerWent = std::make_shared<bool>(false);
    {
        std::optional<bx::GoneWatch> watch;
        if (owned)
            watch.emplace(owner, [abort, ownerWent] {
                *ownerWent = true;
                abort->abort();
            });
        try {
            reply = co_await std::move(request);
            // The kind stays None for any status: a 404 leaves here as None with 404, and run()
            // turns it into HttpStatus.
            failure.statusCode = reply.statusCode;
        } catch (const ApiException& e) {
            failure.kind = e.message() == kNoInternet ? CallFailure::Kind::NoNetwork : CallFailure::Kind::Exception;
            failure.text = e.toString();
        } catch (const std::exception& e) {
            failure.kind = CallFailure::Kind::Exception;
            failure.text = QString::fromUtf8(e.what());
        }
    }
    // An aborted request has just been caught above as an ordinary failure; this check discards it
    // so that the caller unwinds.
    if (*ownerWent)
        throw bx::OwnerGone{};
    bx::throwIfGone(watched, owned);
    co_return std::pair<HttpReply, CallFailure>(std::move(reply), std::move(failure));
}

QString addressOf(const QString& url, const QString& endpoint) { return url.isEmpty() ? ApiConfig::serverUrl(endpoint) : url; }

} // namespace

void requireObject(const simdjson::dom::element& root)
{
    // For a 200 reply of [1], run()'s reader catches this error and the call ends as Refused.
    if (root.type() != simdjson::dom::element_type::OBJECT)
        throw bx::json::DecodeError("reply is not a JSON object");
}

QCoro::Task<std::pair<HttpReply, CallFailure>> send(QObject* owner, ServerCall call, JsonRootReader reader)
{
    if (owner && bx::isGone(owner))
        throw bx::OwnerGone{};
    auto abort = std::make_shared<RequestAbort>();
    RequestOptions options;
    options.body = std::move(call.body);
    options.headers = std::move(call.headers);
    options.isJson = call.isJson;
    // run()'s reader writes to that coroutine's locals by reference, so it must not be called once
    // run() has ended.
    options.readJson = std::move(reader);
    options.abort = abort;
    const QString url = addressOf(call.url, call.endpoint);
    co_return co_await awaitFor(owner, abort, ApiHelper::request(call.method, url, std::move(options)));
}

QCoro::Task<std::pair<HttpReply, CallFailure>> send(QObject* owner, ServerUpload upload, JsonRootReader reader)
{
    if (owner && bx::isGone(owner))
        throw bx::OwnerGone{};
    auto abort = std::make_shared<RequestAbort>();
    MultipartOptions options = std::move(upload.parts);
    // Assigned after the move, so a reader or abort handle already in the parts is replaced.
    options.readJson = std::move(reader);
    options.abort = abort;
    const QString url = addressOf(upload.url, upload.endpoint);
    co_return co_await awaitFor(owner, abort, ApiHelper::multipartRequest(url, std::move(options)));
}

CallFailure refusal(const Reading& reading, const HttpReply& reply)
{
    CallFailure failure{CallFailure::Kind::Refused, reply.statusCode, {}};
    try {
        // Needs a non-null exception; run() calls refusal() only after checking that.
        std::rethrow_exception(reading.refused);
    } catch (const std::exception& e) {
        failure.text = QString::fromUtf8(e.what());
    } catch (...) {
        failure.text = QStringLiteral("the reply could not be read");
    }
    return failure;
}

CallFailure rejected(int statusCode) { return {CallFailure::Kind::Rejected, statusCode, {}}; }

} // namespace call_detail

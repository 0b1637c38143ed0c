#pragma once
// The call layer: how a controller calls the server. One awaited call names the endpoint, the
// body, the reply record and its owner, and gives back the decoded record or a failure that
// says which. ApiHelper stays the only code that talks HTTP; this layer adds what every
// controller needs around it:
//
//   const auto reply = co_await serverCall<LoginDeviceListResponse>(this,
//       {.endpoint = QStringLiteral("login_multiple_device_list"), .latest = &m_listLoads, .loading = &m_loads});
//   if (reply.ok())
//       devices.set(reply->data.value_or(QList<LoginDevice>()));
//   else if (reply.threw())
//       AppLogger::e(QStringLiteral("Error fetching device list: ") + reply.errorText());
//
// - Owner: once it is destroyed, or removed from the registry, the request is aborted (its
//   connection closes) and the awaiting chain unwinds with bx::OwnerGone instead of resuming,
//   so nothing after the co_await runs for a dead owner and no alive check is written after
//   it. A static helper with no owner passes nullptr: its call always resumes.
// - One parse: the session-expiry check and the decode read the same parse of the body.
// - Success: HTTP 200, the record decoded, and the record's own rule: its succeeded() when it
//   has one, else `status` == 1, else decoding is success.
// - Latest wins: with `latest`, a reply of a call that a newer call of the same Latest
//   overtook comes back as superseded, undecoded.
// - Loading: with `loading`, the count is raised while the call runs.

#include "app/api/api_helper.h"
#include "app/models/json/any_value.h"
#include "app/models/json/decode_reply.h"
#include "app/models/json/success_flag.h"
#include "platform/state/async.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <utility>

struct CallFailure {
    enum class Kind {
        None,
        NoNetwork,  // the helper's "No Internet Connection"
        Exception,  // any other failure of the helper ("Network Error", "Request Timed Out", ...)
        HttpStatus, // a reply whose HTTP status is not 200
        Refused,    // a 200 reply that is not JSON or holds a value its record refuses
        Rejected,   // a 200 reply that decoded, whose success rule says no
        Superseded, // overtaken by a newer call of the same Latest; nothing was read
    };
    Kind kind = Kind::None;
    int statusCode = 0; // the reply's HTTP status; 0 when none came
    // NoNetwork, Exception: the exception's text form ("Exception: Network Error");
    // Refused: the decoder's text.
    QString text;
};

template <class T>
class CallResult {
public:
    CallResult() = default;
    CallResult(std::optional<T> record, CallFailure failure, QByteArray body = {})
        : m_record(std::move(record)), m_failure(std::move(failure)), m_body(std::move(body))
    {
    }

    // HTTP 200, decoded, and the success rule holds.
    bool ok() const { return m_failure.kind == CallFailure::Kind::None; }
    explicit operator bool() const { return ok(); }
    // HTTP 200 and decoded, whatever the success rule says.
    bool hasRecord() const { return m_record.has_value(); }
    const T& record() const { return *m_record; }
    T& record() { return *m_record; }
    const T* operator->() const { return &*m_record; }
    T* operator->() { return &*m_record; }

    const CallFailure& failure() const { return m_failure; }
    int statusCode() const { return m_failure.statusCode; }
    // The failures a controller used to catch: no network, the helper's exception, a reply
    // that does not decode. errorText() is then what it logs after its own words.
    bool threw() const
    {
        using K = CallFailure::Kind;
        return m_failure.kind == K::NoNetwork || m_failure.kind == K::Exception || m_failure.kind == K::Refused;
    }
    const QString& errorText() const { return m_failure.text; }
    // No reply came: no network, or the helper's exception.
    bool transportFailed() const
    {
        return m_failure.kind == CallFailure::Kind::NoNetwork || m_failure.kind == CallFailure::Kind::Exception;
    }
    bool isHttpError() const { return m_failure.kind == CallFailure::Kind::HttpStatus; }
    bool isRejected() const { return m_failure.kind == CallFailure::Kind::Rejected; }
    bool isSuperseded() const { return m_failure.kind == CallFailure::Kind::Superseded; }
    // The reply's bytes as they came (empty when none came).
    const QByteArray& bodyBytes() const { return m_body; }

private:
    std::optional<T> m_record;
    CallFailure m_failure;
    QByteArray m_body;
};

// One call. `endpoint` is below the server's api/ root; `url`, when set, is the complete
// address instead (the WhatsApp Web gateway).
struct ServerCall {
    QString endpoint{};
    nlohmann::ordered_json body = nlohmann::ordered_json::object(); // null: no parameters
    QString method = QStringLiteral("POST");
    QString url{};
    HeaderMap headers{};
    bool isJson = true;
    bx::Latest* latest = nullptr;
    bx::LoadingCount* loading = nullptr;
};

// A multipart POST: fields and files as MultipartOptions names them.
struct ServerUpload {
    QString endpoint{};
    MultipartOptions parts{};
    QString url{};
    bx::Latest* latest = nullptr;
    bx::LoadingCount* loading = nullptr;
};

namespace call_detail {

// The record's own success rule.
template <class T>
bool succeeded(const T& record)
{
    if constexpr (requires { record.succeeded(); })
        return record.succeeded();
    else if constexpr (requires { record.status == 1; })
        return record.status == 1;
    else
        return true;
}

// Reads the root into a record; a failure is kept for the caller, not thrown into the helper.
struct Reading {
    bool read = false;
    std::exception_ptr refused;
};

// Throws DecodeError unless the root is an object.
void requireObject(const simdjson::dom::element& root);
// Runs the request; gives back the reply or the failure. Unwinds (OwnerGone) once `owner` is gone.
QCoro::Task<std::pair<HttpReply, CallFailure>> send(QObject* owner, ServerCall call, JsonRootReader reader);
QCoro::Task<std::pair<HttpReply, CallFailure>> send(QObject* owner, ServerUpload upload, JsonRootReader reader);
// The failure a reading left, or None.
CallFailure refusal(const Reading& reading, const HttpReply& reply);
// The rejected failure, with the HTTP status.
CallFailure rejected(int statusCode);

template <class T, class Spec>
QCoro::Task<CallResult<T>> run(QObject* owner, Spec spec)
{
    QPointer<QObject> watched(owner);
    const bool owned = owner != nullptr;
    std::optional<quint64> ticket;
    if (spec.latest)
        ticket = spec.latest->next();
    bx::Latest* latest = spec.latest;
    std::optional<bx::LoadingCount::Hold> loading;
    if (spec.loading)
        loading.emplace(spec.loading->start());

    std::optional<T> record;
    Reading reading;
    // Runs inside the helper, before it returns: the owner may be gone by then.
    JsonRootReader reader = [&record, &reading, watched, owned, latest, ticket](const simdjson::dom::element& root) {
        if ((owned && bx::isGone(watched.data())) || (latest && !latest->isCurrent(*ticket)))
            return;
        reading.read = true;
        try {
            requireObject(root);
            record.emplace(T::fromJson(root));
        } catch (...) {
            reading.refused = std::current_exception();
        }
    };
    auto [reply, failure] = co_await send(owner, std::move(spec), std::move(reader));
    loading.reset();
    if (failure.kind != CallFailure::Kind::None)
        co_return CallResult<T>(std::nullopt, std::move(failure));
    if (latest && !latest->isCurrent(*ticket))
        co_return CallResult<T>(std::nullopt, {CallFailure::Kind::Superseded, reply.statusCode, {}});
    if (reply.statusCode != 200)
        co_return CallResult<T>(std::nullopt, {CallFailure::Kind::HttpStatus, reply.statusCode, {}}, std::move(reply.bodyBytes));
    if (!reading.read) {
        // Not JSON: the helper had nothing to hand over.
        try {
            record.emplace(bx::json::decodeReply<T>(reply.bodyBytes));
            reading.read = true;
        } catch (...) {
            reading.refused = std::current_exception();
        }
    }
    if (reading.refused)
        co_return CallResult<T>(std::nullopt, refusal(reading, reply), std::move(reply.bodyBytes));
    if (!succeeded(*record))
        co_return CallResult<T>(std::move(record), rejected(reply.statusCode), std::move(reply.bodyBytes));
    co_return CallResult<T>(std::move(record), {CallFailure::Kind::None, reply.statusCode, {}}, std::move(reply.bodyBytes));
}

} // namespace call_detail

// Calls the server for `owner` and decodes the reply into T (a record with fromJson).
template <class T>
QCoro::Task<CallResult<T>> serverCall(QObject* owner, ServerCall call)
{
    return call_detail::run<T>(owner, std::move(call));
}

template <class T>
QCoro::Task<CallResult<T>> serverUpload(QObject* owner, ServerUpload upload)
{
    return call_detail::run<T>(owner, std::move(upload));
}

// The envelope of a reply read only for its outcome: `status` (success is the number 1) and
// `message`.
struct StatusReply {
    bx::json::AnyValue status;
    std::optional<QString> message;

    static StatusReply fromJson(const simdjson::dom::element& json);
    bool succeeded() const { return bx::json::isSuccess(status.json(), bx::json::SuccessRule::NumberOne); }
    // The message, or `fallback` when it is absent or empty.
    QString messageOr(const QString& fallback) const { return message && !message->isEmpty() ? *message : fallback; }
};

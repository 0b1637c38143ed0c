#pragma once
// The only code that talks HTTP. Every call checks the network, drops empty parameters, adds
// the common headers and the session token, logs the exchange, hands the raw reply back
// whatever its status, and watches successful replies for the server's "not authorised"
// answer, which ends the session.
//
//   const HttpReply reply = co_await ApiHelper::request("POST", ApiConfig::serverUrl("site_settings"),
//       {.body = nlohmann::ordered_json{{"branch_id", id}}});
//   if (reply.statusCode == 200) ... decode reply.body() ...
//
// Transport failures are ApiException with fixed messages; callers show "Error: " followed by
// toString(). Nothing is sent twice: a request whose connection drops fails, it is not resent.
// One client serves every request (connections are kept alive); redirects are handed back,
// never followed. Uploads stream from their files. Controllers call through the call layer
// (app/api/server_call.h), not here.

#include "app/api/build_headers.h"

#include <QByteArray>
#include <QCoro/QCoroFwd>
#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace simdjson::dom {
class element;
}

// A failure of the request helper, carrying one of its messages.
class ApiException : public std::exception {
public:
    explicit ApiException(QString message);

    const QString& message() const { return m_message; }
    // "Exception: " followed by the message.
    QString toString() const;
    const char* what() const noexcept override { return m_text.constData(); }

private:
    QString m_message;
    QByteArray m_text;
};

// Reading a reply's text failed: its bytes are not valid in the encoding its content type names.
class ReplyTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reply as the server sent it.
struct HttpReply {
    int statusCode = 0;
    std::map<QString, QString> headers; // lower-case names; repeated headers joined by ","
    QByteArray bodyBytes;

    // The header's value (the name in any letter case); empty when absent.
    QString header(const QString& name) const;
    // The body as text: UTF-8 for "application/json" without a charset, the charset the
    // content type names, else Latin-1. Throws ReplyTextError for bytes invalid in that
    // encoding. The helper has read it once already for every reply it returns that is not a
    // PDF document, so only a PDF's text can fail here.
    QString body() const;
};

// A parameter map (a JSON object; insertion order kept). Default: no parameters.
class RequestBody {
public:
    RequestBody() = default;
    // A JSON null is no parameters.
    RequestBody(nlohmann::ordered_json value); // NOLINT: converts on purpose
    bool isSet() const { return m_value != nullptr; }
    const nlohmann::ordered_json& value() const { return *m_value; }

private:
    std::shared_ptr<const nlohmann::ordered_json> m_value;
};

// Ends a request early: before it is sent nothing goes out; on the wire its connection is
// closed. The helper then fails with "Request Aborted". UI thread only.
class RequestAbort {
public:
    void abort();
    bool isAborted() const { return m_aborted; }
    // The helper's: what abort() does while the request is on the wire.
    void setOnAbort(std::function<void()> onAbort);

private:
    bool m_aborted = false;
    std::function<void()> m_onAbort;
};

// Reads the root of a 200 reply that is JSON, from the same parse as the session-expiry
// check (the call layer decodes its record here). Not called for a body that is not JSON.
using JsonRootReader = std::function<void(const simdjson::dom::element& root)>;

struct RequestOptions {
    RequestBody body{};
    HeaderMap headers{}; // written over the common headers
    bool isJson = true; // false: the body goes as a URL-encoded form (values must be texts)
    JsonRootReader readJson{};
    std::shared_ptr<RequestAbort> abort{};
    // Common headers left out (any letter case), for a plain download.
    QStringList withoutHeaders{};
    // A reply bigger than this fails (kReplyTooLarge); 0 or more than kMaxReplyBytes: kMaxReplyBytes.
    qint64 maxReplyBytes = 0;
};

// A file part attached as it is.
struct MultipartFile {
    QString field{};
    QByteArray content{};
    QString contentType{};
    QString filename{};
    qint64 length() const { return content.size(); }
};

struct MultipartOptions {
    RequestBody fields{}; // sent as text fields
    QString fileField = QStringLiteral("image[]");
    // Each key's files go under that key; when it has any entry, `files` is not sent.
    std::vector<std::pair<QString, QStringList>> fileFields{};
    QStringList files{}; // local paths, all under `fileField`
    HeaderMap headers{};
    std::vector<MultipartFile> multipartFiles{};
    JsonRootReader readJson{};
    std::shared_ptr<RequestAbort> abort{};
};

class ApiHelper {
public:
    // Plain requests wait at most this long for the whole reply.
    static constexpr qint64 kRequestTimeoutMs = 30'000;
    // An upload fails with "Request Timed Out" when nothing moves for this long, and when its
    // reply has not come kRequestTimeoutMs after the body was all sent.
    static constexpr qint64 kUploadStallMs = 30'000;
    // A bigger reply fails (kReplyTooLarge) and is not read further.
    static constexpr qint64 kMaxReplyBytes = 64ll * 1024 * 1024;
    static constexpr char kReplyTooLarge[] = "The reply is larger than 64 MB";
    // At most one session-expiry redirect starts in this time.
    static constexpr qint64 kSessionExpiryGuardMs = 3'000;

    // GET, POST, PUT or DELETE (any letter case) to the complete address `url`.
    static QCoro::Task<HttpReply> request(QString method, QString url, RequestOptions options = {});
    // A multipart POST of text fields and files.
    static QCoro::Task<HttpReply> multipartRequest(QString url, MultipartOptions options = {});

    // The session clean-up: removes access_token, sets is_logged_in false, removes
    // selectedLoginType, selectedCategoryId and selected_branch_id, in that order. Logs its
    // failure and never throws; the keys after a failed one stay.
    static QCoro::Task<void> _clearSessionDataAsync();

    // Calls begun and not yet over: from the connection check and the headers, before anything
    // is sent, to the end of the reading or the stop. A reply still on its way when the program
    // ends is never freed, so tests that end with one running wait for this to be 0.
    static int requestsInFlight();
    // Uploads whose body is all sent and whose reply has not ended: their answer's limit runs.
    static int uploadsAwaitingAnswer();

private:
    // A copy without the entries whose value is null or an empty text, in the same order.
    static nlohmann::ordered_json _filterParams(const nlohmann::ordered_json& params);
    // The stored access_token; empty when absent.
    static QCoro::Task<QString> _getToken();
    // The upload content type by the path's ending (any letter case); "image/jpeg" otherwise.
    static QString _getMediaTypeForPath(const QString& path);
    // Ends the session and opens "/login", at most once in kSessionExpiryGuardMs.
    static QCoro::Task<void> _handleSessionExpiration();
    // Parses a 200 reply once: the session-expiry check, then `readJson`.
    static void inspectReply(const HttpReply& reply, const QString& replyText, const JsonRootReader& readJson);
    // Starts the session-expiry redirect when the root is the server's "not authorised".
    static void checkSessionExpiry(const simdjson::dom::element& root);

    static bool isHandlingSessionExpiration;
};

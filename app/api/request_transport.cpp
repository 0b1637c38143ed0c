#include "app/api/request_transport.h"

#include "app/api/request_headers.h"
#include "platform/connectivity/connectivity.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"

#include <QCoroNetworkReply>
#include <QCoreApplication>
#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <zlib.h>

#include <new>
#include <optional>

namespace api_detail {

QString textForm(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("Out of Memory");
    return QString::fromUtf8(error.what());
}

QCoro::Task<void> requireConnection()
{
    const QList<bx::ConnectionKind> kinds = co_await bx::Connectivity::instance().checkConnectivity();
    if (kinds.contains(bx::ConnectionKind::None))
        throw ApiException(QStringLiteral("No Internet Connection"));
}

// The limit a caller asked for, never above the helper's own.
qint64 replyLimit(qint64 asked) { return asked > 0 && asked < ApiHelper::kMaxReplyBytes ? asked : ApiHelper::kMaxReplyBytes; }

namespace {

// Deletes the reply later, unless it is gone already (its client went first).
class ReplyHold {
public:
    explicit ReplyHold(QNetworkReply* reply) : m_reply(reply) {}
    ReplyHold(const ReplyHold&) = delete;
    ReplyHold& operator=(const ReplyHold&) = delete;
    ~ReplyHold()
    {
        if (m_reply)
            m_reply->deleteLater();
    }
    QNetworkReply* get() const { return m_reply.data(); }

private:
    QPointer<QNetworkReply> m_reply;
};

// Failures Qt reports with an HTTP status: the reply itself, not a failure of the call.
bool isHttpStatusError(QNetworkReply::NetworkError error, int statusCode)
{
    // Qt's "unknown content" also stands for a body it could not decode (a corrupt gzip
    // stream under a 200): only a 4xx status makes it a status.
    if (error == QNetworkReply::UnknownContentError)
        return statusCode >= 400;
    // A 307 or 308 to a request with a body: Qt would have to send the body again to follow
    // it, and redirects are not followed anyway; the caller gets the status like any 3xx.
    if (error == QNetworkReply::ContentReSendError)
        return statusCode == 307 || statusCode == 308;
    const int code = int(error);
    return (code >= 201 && code <= 299) || error == QNetworkReply::ProtocolInvalidOperationError
        || (code >= 401 && code <= 499);
}

bool isSocketError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    // The connection closed before a reply and the body could not be sent again.
    case QNetworkReply::ContentReSendError:
        return true;
    default:
        return false;
    }
}

} // namespace

QNetworkRequest networkRequest(const QUrl& address, const HeaderMap& headers)
{
    QNetworkRequest request(address);
    // Header names are case-insensitive on the wire: the last spelling set wins.
    HeaderMap wire;
    for (const auto& [name, value] : headers) {
        removeIgnoringCase(wire, name);
        wire.set(name, value);
    }
    for (const auto& [name, value] : wire)
        request.setRawHeader(name.toUtf8(), value.isEmpty() ? QByteArray("") : value.toUtf8());
    return request;
}

namespace {

// One client for every request, so connections to a host are kept alive between calls.
QNetworkAccessManager& sharedClient()
{
    static QPointer<QNetworkAccessManager> client;
    if (!client) {
        client = new QNetworkAccessManager(QCoreApplication::instance());
        // A redirect would carry the token to wherever it points: the caller gets the 3xx.
        client->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        // As a child of the application it would go only after the application object is gone,
        // while its worker thread may still deliver an event to nobody; a post routine runs
        // first, and deleting the client stops and joins that thread.
        qAddPostRoutine([] { delete client.data(); });
    }
    return *client;
}



QString tooLargeText(qint64 limit)
{
    constexpr qint64 kMb = 1024 * 1024;
    if (limit == ApiHelper::kMaxReplyBytes)
        return QString::fromLatin1(ApiHelper::kReplyTooLarge);
    return limit % kMb == 0 ? QStringLiteral("The reply is larger than %1 MB").arg(limit / kMb)
                            : QStringLiteral("The reply is larger than %1 bytes").arg(limit);
}

struct SendState {
    QByteArray body;
    bool timedOut = false;
    bool tooLarge = false;
    bool aborted = false;
    bool finished = false;
    qint64 total = 0;        // bytes of the request body
    qint64 sent = 0;
    qint64 lastProgressMs = 0;
    // The whole-reply limit, cancelled on the clock that set it.
    quint64 clockSerial = 0;
    std::optional<bx::Clock::TimerId> wholeTimer;
    bool bodySent = false;
};

} // namespace

int& awaitingAnswerCount()
{
    static int count = 0;
    return count;
}

namespace {

// Counts a request from the moment its body is all out to the end of its reply.
class AwaitedAnswer {
public:
    explicit AwaitedAnswer(std::shared_ptr<SendState> state) : m_state(std::move(state)) {}
    ~AwaitedAnswer()
    {
        if (m_state->bodySent)
            --awaitingAnswerCount();
    }
    AwaitedAnswer(const AwaitedAnswer&) = delete;
    AwaitedAnswer& operator=(const AwaitedAnswer&) = delete;

private:
    std::shared_ptr<SendState> m_state;
};

void stopReply(QNetworkReply* reply, bool& why)
{
    why = true;
    reply->abort();
}

// Checks for progress every time the limit could have run out; no timer is ever cancelled,
// so a request that outlives the clock it started on leaves nothing behind.
void watchStall(std::shared_ptr<SendState> state, QNetworkReply* reply, qint64 stallMs, qint64 delayMs)
{
    bx::Clock::instance().singleShot(
        delayMs,
        [state, reply, stallMs] {
            // Once the whole body is out, the server takes as long as it takes; a request its
            // caller aborted is already on its way out.
            if (state->finished || state->aborted || state->sent >= state->total)
                return;
            const qint64 idle = bx::Clock::instance().nowMs() - state->lastProgressMs;
            if (idle >= stallMs)
                stopReply(reply, state->timedOut);
            else
                watchStall(state, reply, stallMs, stallMs - idle);
        },
        reply);
}


// A compressed body, inflated here rather than by Qt, which takes a stream that stops half-way
// for a whole one. gzip and zlib streams; the inflated body is held to the reply limit.
QByteArray inflated(const QByteArray& compressed, qint64 limit)
{
    if (compressed.isEmpty())
        return {};
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) // 32: gzip or zlib, told by the header
        throw std::bad_alloc();
    const auto release = qScopeGuard([&z] { inflateEnd(&z); });
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    z.avail_in = uInt(compressed.size());
    QByteArray out;
    constexpr qsizetype kChunk = 256 * 1024;
    for (;;) {
        const qsizetype had = out.size();
        if (out.capacity() < had + kChunk)
            out.reserve(std::max(2 * out.capacity(), had + kChunk)); // amortised growth
        out.resize(had + kChunk);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + had);
        z.avail_out = uInt(kChunk);
        const int rc = inflate(&z, Z_NO_FLUSH);
        out.resize(had + (kChunk - qsizetype(z.avail_out)));
        if (out.size() > limit)
            throw Failure(tooLargeText(limit));
        if (rc == Z_STREAM_END)
            return out;
        if (rc == Z_BUF_ERROR || (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0))
            // Every byte read and the stream not ended: the body was cut off on its way.
            throw Failure(Failure::Kind::Socket, QStringLiteral("The compressed reply ended before its end"));
        if (rc != Z_OK)
            throw Failure(QStringLiteral("Decompression failed: ") + QString::fromLatin1(z.msg ? z.msg : "invalid data"));
    }
}

} // namespace

int& inFlightCount()
{
    static int count = 0;
    return count;
}


QCoro::Task<HttpReply> send(QNetworkRequest request, QByteArray verb, std::unique_ptr<StreamedBody> body,
                            SendLimits limits, std::shared_ptr<RequestAbort> abort)
{
    if (abort && abort->isAborted())
        throw Failure(QString::fromLatin1(kRequestAborted));
    // A call reached as the program ends (the application object is going) starts nothing: its
    // client goes with the application, and the caller unwinds.
    if (QCoreApplication::closingDown() || !QCoreApplication::instance())
        throw bx::OwnerGone{};
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body->totalSize());
    // Named here, Qt leaves the body as it came and it is inflated below; a caller's own
    // choice of encoding gets the bytes as sent.
    const bool inflateHere = !request.hasRawHeader("Accept-Encoding");
    if (inflateHere)
        request.setRawHeader("Accept-Encoding", "gzip, deflate");
    StreamedBody* device = body.release();
    const ReplyHold owned(sharedClient().sendCustomRequest(request, verb, device));
    QNetworkReply* reply = owned.get();
    device->setParent(reply);
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, device, [device] { device->connectionOpened(); });

    const auto state = std::make_shared<SendState>();
    state->total = device->totalSize();
    const AwaitedAnswer awaited(state);
    const auto stop = [reply](bool& why) { stopReply(reply, why); };
    if (limits.wholeReplyMs > 0) {
        // Qt's own transfer timeout restarts with every byte; this one bounds the whole reply.
        state->clockSerial = bx::Clock::instance().serial();
        state->wholeTimer = bx::Clock::instance().singleShot(
            limits.wholeReplyMs,
            [state, reply] {
                if (!state->finished && !state->aborted)
                    stopReply(reply, state->timedOut);
            },
            reply);
    }
    if (limits.stallMs > 0) {
        state->lastProgressMs = bx::Clock::instance().nowMs();
        // Qt's own total is what it has read so far from a body it cannot measure; ours is known.
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [state](qint64 sent, qint64) {
            if (sent > state->sent) {
                state->sent = sent;
                state->lastProgressMs = bx::Clock::instance().nowMs();
            }
        });
        watchStall(state, reply, limits.stallMs, limits.stallMs);
    }
    if (limits.answerMs > 0) {
        // A server that took the whole body and never answers would keep the caller waiting
        // for good; the answer gets what a plain request gets. No timer is cancelled, so one
        // that outlives its clock leaves nothing behind.
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [state, reply, answerMs = limits.answerMs](qint64 sent, qint64) {
            if (state->bodySent || sent < state->total)
                return;
            state->bodySent = true;
            ++awaitingAnswerCount();
            bx::Clock::instance().singleShot(
                answerMs,
                [state, reply] {
                    if (!state->finished && !state->aborted)
                        stopReply(reply, state->timedOut);
                },
                reply);
        });
    }
    // A reply above the limit is refused from its length when it names one, else once that
    // much has arrived; it is never read whole.
    const qint64 maxBytes = limits.maxReplyBytes;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, state, stop, maxBytes] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes && !state->tooLarge)
            stop(state->tooLarge);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, state, stop, maxBytes] {
        if (state->tooLarge)
            return;
        if (state->body.size() + reply->bytesAvailable() > maxBytes) {
            stop(state->tooLarge);
            return;
        }
        state->body += reply->readAll();
    });
    if (abort) {
        abort->setOnAbort([guarded = QPointer<QNetworkReply>(reply), state] {
            state->aborted = true;
            if (guarded)
                guarded->abort();
        });
    }

    if (!reply->isFinished()) {
        // A reply destroyed unfinished (the client goes as the program ends) unwinds its caller
        // instead of leaving it waiting for good.
        bx::Completer<bool> done;
        QObject::connect(reply, &QNetworkReply::finished, reply, [done]() mutable { done.complete(true); });
        QObject::connect(reply, &QObject::destroyed, [done]() mutable { done.abandon(); });
        co_await done.future();
    }
    state->finished = true;
    if (state->wholeTimer && bx::Clock::instance().serial() == state->clockSerial)
        bx::Clock::instance().cancel(*state->wholeTimer);
    if (abort)
        abort->setOnAbort(nullptr);

    if (state->aborted)
        throw Failure(QString::fromLatin1(kRequestAborted));
    if (state->timedOut)
        throw Failure(Failure::Kind::Timeout, QStringLiteral("Request Timed Out"));
    if (!state->tooLarge && state->body.size() + reply->bytesAvailable() > maxBytes)
        state->tooLarge = true;
    if (state->tooLarge)
        throw Failure(tooLargeText(maxBytes));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    if (!status.isValid() || (error != QNetworkReply::NoError && !isHttpStatusError(error, status.toInt())))
        throw Failure(isSocketError(error) ? Failure::Kind::Socket : Failure::Kind::Other, reply->errorString());

    HttpReply result;
    result.statusCode = status.toInt();
    for (const auto& [name, value] : reply->rawHeaderPairs()) {
        const QString key = QString::fromLatin1(name).toLower();
        QString& joined = result.headers[key];
        joined = joined.isEmpty() ? QString::fromUtf8(value) : joined + ',' + QString::fromUtf8(value);
    }
    state->body += reply->readAll();
    if (inflateHere) {
        // Encodings apply in the order named, so they come off from the last.
        const QList<QByteArray> encodings = reply->rawHeader("Content-Encoding").toLower().split(',');
        for (auto it = encodings.crbegin(); it != encodings.crend(); ++it) {
            const QByteArray encoding = it->trimmed();
            if (encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate")
                state->body = inflated(state->body, maxBytes);
            else if (!encoding.isEmpty() && encoding != "identity")
                throw Failure(QStringLiteral("Unsupported content encoding: ") + QString::fromLatin1(encoding));
        }
    }
    result.bodyBytes = std::move(state->body);
    co_return result;
}


} // namespace api_detail

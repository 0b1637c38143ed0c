#include "app/api/api_helper.h"

#include "app/api/api_config.h"
#include "app/api/session_redirect.h"
#include "app/models/json/decode_reply.h"
#include "app/utils/constants.h"
#include "app/utils/logger_helper.h"
#include "platform/connectivity/connectivity.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/store/key_value_store.h"

#include <QCoroNetworkReply>
#include <QCoreApplication>
#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>

using nlohmann::ordered_json;

bool ApiHelper::isHandlingSessionExpiration = false;

// ---- ApiException, HttpReply, RequestBody ----

ApiException::ApiException(QString message) : m_message(std::move(message)), m_text(toString().toUtf8()) {}

QString ApiException::toString() const { return QStringLiteral("Exception: ") + m_message; }

QString HttpReply::header(const QString& name) const
{
    const auto it = headers.find(name.toLower());
    return it == headers.end() ? QString() : it->second;
}

namespace {

struct ContentType {
    QString mimeType; // lower case, without parameters
    QString charset;  // as named; empty when none
};

ContentType parseContentType(const QString& value)
{
    ContentType result;
    const QStringList pieces = value.split(';');
    result.mimeType = pieces.value(0).trimmed().toLower();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString parameter = pieces.at(i).trimmed();
        const qsizetype eq = parameter.indexOf('=');
        if (eq < 0 || parameter.left(eq).trimmed().compare(QLatin1String("charset"), Qt::CaseInsensitive) != 0)
            continue;
        QString name = parameter.mid(eq + 1).trimmed();
        if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
            name = name.mid(1, name.size() - 2);
        result.charset = name;
    }
    return result;
}

QString decodeStrictly(QStringDecoder& decoder, const QByteArray& bytes, const QString& encodingName)
{
    QString text = decoder(bytes);
    if (decoder.hasError())
        throw ReplyTextError(("The reply body is not valid " + encodingName + " text").toStdString());
    return text;
}

} // namespace

QString HttpReply::body() const
{
    const ContentType type = parseContentType(header(QStringLiteral("content-type")));
    if (type.charset.isEmpty()) {
        if (type.mimeType == QLatin1String("application/json")) {
            QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            return decodeStrictly(utf8, bodyBytes, QStringLiteral("UTF-8"));
        }
        return QString::fromLatin1(bodyBytes);
    }
    QStringDecoder named(type.charset.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!named.isValid()) // a charset this platform does not know
        return QString::fromLatin1(bodyBytes);
    return decodeStrictly(named, bodyBytes, type.charset);
}

void RequestAbort::abort()
{
    if (m_aborted)
        return;
    m_aborted = true;
    if (m_onAbort) {
        const std::function<void()> onAbort = std::move(m_onAbort);
        m_onAbort = nullptr;
        onAbort();
    }
}

void RequestAbort::setOnAbort(std::function<void()> onAbort) { m_onAbort = std::move(onAbort); }

RequestBody::RequestBody(ordered_json value)
{
    if (!value.is_null())
        m_value = std::make_shared<const ordered_json>(std::move(value));
}

namespace {

// ---- failures ----

// A failure inside a call before it becomes the helper's message; what() is its text form.
class Failure : public std::exception {
public:
    enum class Kind { Socket, Timeout, Other };
    Failure(Kind kind, const QString& text) : m_kind(kind), m_text(text.toUtf8()) {}
    explicit Failure(const QString& text) : Failure(Kind::Other, text) {}
    Kind kind() const { return m_kind; }
    const char* what() const noexcept override { return m_text.constData(); }

private:
    Kind m_kind;
    QByteArray m_text;
};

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

// ---- texts of values ----

// A decimal number in the shortest digits that read back exactly, positional from 1e-6 up
// to 1e21, always with a fraction digit ("2.0").
QString decimalText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    const size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int k = int(digits.size());
    const int n = std::stoi(scientific.substr(e + 1)) + 1; // the point sits after n digits

    std::string out = value < 0 ? "-" : "";
    if (k <= n && n <= 21) {
        out += digits + std::string(size_t(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, size_t(n)) + "." + digits.substr(size_t(n));
    } else if (-6 < n && n <= 0) {
        out += "0." + std::string(size_t(-n), '0') + digits;
    } else {
        out += digits.substr(0, 1);
        if (k > 1)
            out += "." + digits.substr(1);
        out += (n - 1 < 0 ? "e-" : "e+") + std::to_string(std::abs(n - 1));
    }
    return QString::fromStdString(out);
}

QString qs(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The text form of a value: texts as they are, numbers in decimal, lists "[a, b]", maps "{k: v}".
QString valueText(const ordered_json& value)
{
    switch (value.type()) {
    case ordered_json::value_t::string:
        return qs(value.get_ref<const std::string&>());
    case ordered_json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case ordered_json::value_t::number_integer:
        return QString::number(value.get<std::int64_t>());
    case ordered_json::value_t::number_unsigned:
        return QString::number(value.get<std::uint64_t>());
    case ordered_json::value_t::number_float:
        return decimalText(value.get<double>());
    case ordered_json::value_t::array: {
        QStringList items;
        for (const ordered_json& item : value)
            items << valueText(item);
        return '[' + items.join(QStringLiteral(", ")) + ']';
    }
    case ordered_json::value_t::object: {
        QStringList entries;
        for (const auto& [key, item] : value.items())
            entries << qs(key) + QStringLiteral(": ") + valueText(item);
        return '{' + entries.join(QStringLiteral(", ")) + '}';
    }
    case ordered_json::value_t::binary:
        return qs(value.dump());
    case ordered_json::value_t::null:
    case ordered_json::value_t::discarded:
        break;
    }
    return QStringLiteral("null");
}

using TextEntries = std::vector<std::pair<QString, QString>>;

// Replaces the value of an equal key in place, else appends (map semantics, order kept).
void setEntry(TextEntries& entries, const QString& key, const QString& value)
{
    for (auto& entry : entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    entries.emplace_back(key, value);
}

QString entriesText(const TextEntries& entries)
{
    QStringList out;
    for (const auto& [key, value] : entries)
        out << key + QStringLiteral(": ") + value;
    return '{' + out.join(QStringLiteral(", ")) + '}';
}

// ---- headers ----

// The identity of this device: it goes to our own hosts only.
const QStringList kDeviceHeaders = {
    QStringLiteral("x-device"),        QStringLiteral("x-devicename"), QStringLiteral("x-version"),
    QStringLiteral("x-androidversion"), QStringLiteral("x-device-id"), QStringLiteral("x-serial-number"),
};

void removeIgnoringCase(HeaderMap& headers, const QString& name)
{
    for (const QString& present : headers.names())
        if (present.compare(name, Qt::CaseInsensitive) == 0)
            headers.remove(present);
}

// A request to any other host carries neither the session token nor the device identity.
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

// ---- the wire ----

// A request body read front to back from bytes and files: an upload streams from its files
// instead of reading them into memory first. Qt sends a request again when its connection closes
// before any reply came. The body rewinds for that once, and only when the request went out on a
// kept-alive connection, which the server may close while the request crosses it unread; a
// request that opened a connection of its own and lost it reached the server, which may have
// acted on it, so it fails instead of arriving twice.
class StreamedBody final : public QIODevice {
public:
    // Unbuffered: a rewind must not leave bytes read ahead in QIODevice's own buffer.
    StreamedBody() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    explicit StreamedBody(QByteArray data) : StreamedBody() { addBytes(std::move(data)); }

    void addBytes(QByteArray bytes)
    {
        m_size += bytes.size();
        m_segments.push_back({std::move(bytes), nullptr, 0, 0});
    }
    // Sends `length` bytes of the open file, from where it stands.
    void addFile(std::unique_ptr<QFile> file, qint64 length)
    {
        m_size += length;
        const qint64 start = file->pos();
        m_segments.push_back({{}, std::move(file), length, start});
    }
    qint64 totalSize() const { return m_size; }

    // Qt opens a connection for this request; before any byte of it was read, that is its
    // first attempt's own.
    void connectionOpened()
    {
        if (m_position == 0 && !m_rewound)
            m_freshConnection = true;
    }

    bool isSequential() const override { return true; }
    bool reset() override
    {
        if (m_position == 0 && m_index == 0)
            return true;
        if (m_freshConnection || m_rewound)
            return false;
        m_rewound = true;
        for (Segment& segment : m_segments)
            if (segment.file && !segment.file->seek(segment.start))
                return false;
        m_index = 0;
        m_offset = 0;
        m_position = 0;
        return true;
    }
    qint64 bytesAvailable() const override { return (m_size - m_position) + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return m_position >= m_size && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        qint64 done = 0;
        while (done < maxSize && m_index < m_segments.size()) {
            Segment& segment = m_segments[m_index];
            const qint64 length = segment.file ? segment.length : segment.bytes.size();
            const qint64 wanted = std::min(maxSize - done, length - m_offset);
            qint64 n = 0;
            if (segment.file) {
                n = segment.file->read(data + done, wanted);
                if (n <= 0 && wanted > 0) // the file shrank or failed while it was sent
                    return done > 0 ? done : -1;
            } else if (wanted > 0) {
                std::memcpy(data + done, segment.bytes.constData() + m_offset, size_t(wanted));
                n = wanted;
            }
            done += n;
            m_offset += n;
            m_position += n;
            if (m_offset >= length) {
                ++m_index;
                m_offset = 0;
            }
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    struct Segment {
        QByteArray bytes;
        std::unique_ptr<QFile> file;
        qint64 length = 0;
        qint64 start = 0; // where the file's part begins
    };
    std::vector<Segment> m_segments;
    std::size_t m_index = 0;
    qint64 m_offset = 0; // within the current segment
    qint64 m_position = 0;
    qint64 m_size = 0;
    bool m_freshConnection = false;
    bool m_rewound = false;
};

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

struct SendLimits {
    qint64 wholeReplyMs = 0; // > 0: the whole reply must arrive within it
    qint64 stallMs = 0;      // > 0: fails when nothing moves for this long
    qint64 answerMs = 0;     // > 0: once the body is all sent, the whole reply must arrive within it
};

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

int& awaitingAnswerCount()
{
    static int count = 0;
    return count;
}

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

const char kRequestAborted[] = "Request Aborted";

// A compressed body, inflated here rather than by Qt, which takes a stream that stops half-way
// for a whole one. gzip and zlib streams; the inflated body is held to the reply limit.
QByteArray inflated(const QByteArray& compressed)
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
        if (out.size() > ApiHelper::kMaxReplyBytes)
            throw Failure(QString::fromLatin1(ApiHelper::kReplyTooLarge));
        if (rc == Z_STREAM_END)
            return out;
        if (rc == Z_BUF_ERROR || (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0))
            // Every byte read and the stream not ended: the body was cut off on its way.
            throw Failure(Failure::Kind::Socket, QStringLiteral("The compressed reply ended before its end"));
        if (rc != Z_OK)
            throw Failure(QStringLiteral("Decompression failed: ") + QString::fromLatin1(z.msg ? z.msg : "invalid data"));
    }
}

int& inFlightCount()
{
    static int count = 0;
    return count;
}

// Counts one call from its start (the connection check and the headers come before the send)
// to the end of its reading, however that ends.
class CountedRequest {
public:
    CountedRequest() { ++inFlightCount(); }
    ~CountedRequest() { --inFlightCount(); }
    CountedRequest(const CountedRequest&) = delete;
    CountedRequest& operator=(const CountedRequest&) = delete;
};

// Sends once and reads the reply, at most ApiHelper::kMaxReplyBytes of it. Throws Failure.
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
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, state, stop] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > ApiHelper::kMaxReplyBytes && !state->tooLarge)
            stop(state->tooLarge);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, state, stop] {
        if (state->tooLarge)
            return;
        if (state->body.size() + reply->bytesAvailable() > ApiHelper::kMaxReplyBytes) {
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
    if (!state->tooLarge && state->body.size() + reply->bytesAvailable() > ApiHelper::kMaxReplyBytes)
        state->tooLarge = true;
    if (state->tooLarge)
        throw Failure(QString::fromLatin1(ApiHelper::kReplyTooLarge));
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
                state->body = inflated(state->body);
            else if (!encoding.isEmpty() && encoding != "identity")
                throw Failure(QStringLiteral("Unsupported content encoding: ") + QString::fromLatin1(encoding));
        }
    }
    result.bodyBytes = std::move(state->body);
    co_return result;
}

// ---- logging ----

constexpr int kMaxLoggedBody = 2000;
constexpr int kTruncatedBodyPrefix = 500;

// How many items a photo parameter holds.
int getItemCount(const ordered_json& params, const char* key)
{
    const auto it = params.find(key);
    if (it == params.end())
        return 0;
    const ordered_json& value = *it;
    if (value.is_array())
        return int(value.size());
    if (value.is_string()) {
        const QString text = qs(value.get_ref<const std::string&>());
        if (text.trimmed().startsWith('[')) {
            const ordered_json decoded = ordered_json::parse(value.get_ref<const std::string&>(), nullptr, false);
            if (decoded.is_array())
                return int(decoded.size());
        }
    }
    return valueText(value).isEmpty() ? 0 : 1;
}

QString photoSuffix(const ordered_json& params)
{
    const int photos = getItemCount(params, "vehicle_photos");
    const int docs = getItemCount(params, "document_images");
    const int userImages = getItemCount(params, "user_images");
    if (photos < 1 && docs < 1 && userImages < 1)
        return QString();
    return QStringLiteral(" | Photos: %1, Docs: %2, UserImgs: %3").arg(photos).arg(docs).arg(userImages);
}

void logBody(const ordered_json& params, bool isJson, bool isListAddress)
{
    const QString suffix = photoSuffix(params);
    const QString text = isJson ? qs(params.dump()) : valueText(params);
    if (text.size() <= kMaxLoggedBody) {
        AppLogger::dFull(QStringLiteral("Body → ") + text + suffix, !isListAddress);
        return;
    }
    AppLogger::d(QStringLiteral("Body → ") + text.left(kTruncatedBodyPrefix) + QStringLiteral("... [truncated ")
                 + QString::number(text.size()) + QStringLiteral(" chars") + suffix + ']');
}

bool startsWithPdfMark(const QByteArray& bytes) { return bytes.startsWith("%PDF"); }

QString pdfLogText(const HttpReply& reply)
{
    return QStringLiteral("[PDF Document: ") + QString::number(reply.bodyBytes.size()) + QStringLiteral(" bytes]");
}

void logStatus(const HttpReply& reply, const QString& errorLabel, const QString& codeLabel)
{
    const QString code = QString::number(reply.statusCode);
    if (reply.statusCode < 200 || reply.statusCode > 299)
        AppLogger::e(errorLabel + code);
    else
        AppLogger::d(codeLabel + code);
}

// ---- bodies ----

QUrl parseAddress(const QString& url)
{
    const QUrl address(url);
    if (!address.isValid())
        throw Failure(QStringLiteral("Invalid address: ") + address.errorString());
    return address;
}

QByteArray formEncoded(const ordered_json& params)
{
    QByteArray out;
    for (const auto& [key, value] : params.items()) {
        if (!value.is_string())
            throw Failure(QStringLiteral("Invalid argument(s): form value of \"") + qs(key) + QStringLiteral("\" is not a text"));
        if (!out.isEmpty())
            out += '&';
        out += QByteArray::fromStdString(key).toPercentEncoding() + '='
            + QByteArray::fromStdString(value.get_ref<const std::string&>()).toPercentEncoding();
    }
    return out;
}

// multipart/form-data as browsers write it.
class MultipartEncoder {
public:
    MultipartEncoder()
    {
        static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        m_boundary = "brontivex-boundary-";
        for (int i = 0; i < 40; ++i)
            m_boundary += alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))];
    }

    QByteArray contentType() const { return "multipart/form-data; boundary=" + m_boundary; }

    void addField(const QString& name, const QString& value)
    {
        QByteArray head;
        const QByteArray bytes = value.toUtf8();
        if (bytes.size() != value.size()) // not plain ASCII
            head += "content-type: text/plain; charset=utf-8\r\ncontent-transfer-encoding: binary\r\n";
        head += "content-disposition: form-data; name=\"" + quoted(name) + "\"\r\n";
        addPart(head, bytes);
    }

    void addFile(const MultipartFile& file)
    {
        addPart(fileHead(file.field, file.contentType, file.filename), file.content);
    }

    // A file part whose content streams from `opened` (`length` bytes) when the body is sent.
    void addFile(const QString& field, const QString& contentType, const QString& filename, std::unique_ptr<QFile> opened, qint64 length)
    {
        m_body->addBytes("--" + m_boundary + "\r\n" + fileHead(field, contentType, filename) + "\r\n");
        m_body->addFile(std::move(opened), length);
        m_body->addBytes("\r\n");
    }

    std::unique_ptr<StreamedBody> finish()
    {
        m_body->addBytes("--" + m_boundary + "--\r\n");
        return std::move(m_body);
    }

private:
    static QByteArray quoted(const QString& text)
    {
        QByteArray out = text.toUtf8();
        out.replace("\r\n", "%0D%0A").replace('\r', "%0D%0A").replace('\n', "%0D%0A").replace('"', "%22");
        return out;
    }

    static QByteArray fileHead(const QString& field, const QString& contentType, const QString& filename)
    {
        QByteArray head;
        if (!contentType.isEmpty())
            head += "content-type: " + contentType.toUtf8() + "\r\n";
        head += "content-disposition: form-data; name=\"" + quoted(field) + "\"";
        if (!filename.isNull())
            head += "; filename=\"" + quoted(filename) + "\"";
        head += "\r\n";
        return head;
    }

    void addPart(const QByteArray& head, const QByteArray& content)
    {
        m_body->addBytes("--" + m_boundary + "\r\n" + head + "\r\n" + content + "\r\n");
    }

    QByteArray m_boundary;
    std::unique_ptr<StreamedBody> m_body = std::make_unique<StreamedBody>();
};

QString fileNameOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace

// ---- ApiHelper ----

ordered_json ApiHelper::_filterParams(const ordered_json& params)
{
    if (!params.is_object())
        throw Failure(QStringLiteral("Invalid argument(s): parameters must be a map, not ") + QString::fromUtf8(params.type_name()));
    ordered_json filtered = ordered_json::object();
    for (const auto& [key, value] : params.items()) {
        if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty()))
            continue;
        filtered[key] = value;
    }
    return filtered;
}

QCoro::Task<QString> ApiHelper::_getToken()
{
    const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
    co_return store->getString(StoreKeys::kAccessToken).value_or(QString());
}

QString ApiHelper::_getMediaTypeForPath(const QString& path)
{
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".png")))
        return QStringLiteral("image/png");
    if (lower.endsWith(QLatin1String(".webp")))
        return QStringLiteral("image/webp");
    if (lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg")))
        return QStringLiteral("image/jpeg");
    if (lower.endsWith(QLatin1String(".pdf")))
        return QStringLiteral("application/pdf");
    if (lower.endsWith(QLatin1String(".xlsx")))
        return QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    if (lower.endsWith(QLatin1String(".xls")))
        return QStringLiteral("application/vnd.ms-excel");
    return QStringLiteral("image/jpeg");
}

QCoro::Task<HttpReply> ApiHelper::request(QString method, QString url, RequestOptions options)
{
    const CountedRequest counted;
    co_await requireConnection();

    HttpReply reply;
    QString replyText; // the body as text, when it was read
    try {
        std::optional<ordered_json> body;
        if (options.body.isSet())
            body = _filterParams(options.body.value());

        HeaderMap headers = co_await buildHeaders(!options.isJson);
        for (const auto& [name, value] : options.headers)
            headers.set(name, value);

        const QString token = co_await _getToken();
        if (!token.isEmpty() && !headers.contains(QStringLiteral("Authorization")))
            headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);

        if (options.isJson) {
            if (!headers.contains(QStringLiteral("Content-Type")))
                headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        } else {
            headers.remove(QStringLiteral("Content-Type"));
        }
        for (const QString& name : options.withoutHeaders)
            removeIgnoringCase(headers, name);

        const QUrl address = parseAddress(url);
        const bool isListAddress = url.toLower().contains(QLatin1String("list"));
        keepIdentityHome(headers, address);

        AppLogger::d(QStringLiteral("Request → ") + method + ' ' + url);
        AppLogger::d(QStringLiteral("Headers → ") + headersText(headers));
        if (body)
            logBody(*body, options.isJson, isListAddress);

        const QString verb = method.toUpper();
        QByteArray payload;
        QByteArray formContentType;
        if (verb == QLatin1String("POST") || verb == QLatin1String("PUT") || verb == QLatin1String("DELETE")) {
            if (options.isJson) {
                payload = body ? QByteArray::fromStdString(body->dump()) : QByteArray("null");
            } else if (body) {
                payload = formEncoded(*body);
                formContentType = "application/x-www-form-urlencoded; charset=utf-8";
            }
        } else if (verb != QLatin1String("GET")) {
            throw Failure(QStringLiteral("Unsupported operation: Unsupported HTTP method: ") + method);
        }
        QNetworkRequest wire = networkRequest(address, headers);
        if (!formContentType.isEmpty()) {
            // Sent as a form whatever the caller's headers said.
            for (const QByteArray& name : wire.rawHeaderList())
                if (name.compare("content-type", Qt::CaseInsensitive) == 0)
                    wire.setRawHeader(name, QByteArray());
            wire.setRawHeader("Content-Type", formContentType);
        }

        const SendLimits limits{.wholeReplyMs = kRequestTimeoutMs};
        if (options.abort && options.abort->isAborted())
            throw Failure(QString::fromLatin1(kRequestAborted));
        reply = co_await send(wire, verb.toLatin1(), std::make_unique<StreamedBody>(std::move(payload)), limits, options.abort);

        const QString lowerUrl = url.toLower();
        const bool isPdf = reply.header(QStringLiteral("content-type")).toLower().contains(QLatin1String("application/pdf"))
            || startsWithPdfMark(reply.bodyBytes) || lowerUrl.endsWith(QLatin1String("_pdf"))
            || lowerUrl.contains(QLatin1String("_pdf?"));
        if (!isPdf)
            replyText = reply.body();

        logStatus(reply, QStringLiteral("Response Error → "), QStringLiteral("Response Code → "));
        AppLogger::dFull(QStringLiteral("Response Body → ") + (isPdf ? pdfLogText(reply) : replyText),
                         !isListAddress && !isPdf, url);
    } catch (const Failure& failure) {
        switch (failure.kind()) {
        case Failure::Kind::Socket:
            throw ApiException(QStringLiteral("Network Error"));
        case Failure::Kind::Timeout:
            throw ApiException(QStringLiteral("Request Timed Out"));
        case Failure::Kind::Other:
            break;
        }
        throw ApiException(QStringLiteral("Unknown Error: ") + textForm(failure));
    } catch (const std::exception& error) {
        throw ApiException(QStringLiteral("Unknown Error: ") + textForm(error));
    }

    if (reply.statusCode == 200)
        inspectReply(reply, replyText, options.readJson);
    co_return reply;
}

QCoro::Task<HttpReply> ApiHelper::multipartRequest(QString url, MultipartOptions options)
{
    const CountedRequest counted;
    co_await requireConnection();

    HttpReply reply;
    QString replyText;
    try {
        const QUrl address = parseAddress(url);
        const bool isListAddress = url.toLower().contains(QLatin1String("list"));

        HeaderMap headers = co_await buildHeaders(true);
        for (const auto& [name, value] : options.headers)
            headers.set(name, value);
        const QString token = co_await _getToken();
        if (!token.isEmpty() && !headers.contains(QStringLiteral("Authorization")))
            headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
        keepIdentityHome(headers, address);

        TextEntries fields;
        if (options.fields.isSet()) {
            const ordered_json filtered = _filterParams(options.fields.value());
            for (const auto& [key, value] : filtered.items())
                setEntry(fields, qs(key), valueText(value));
        }
        std::erase_if(fields, [](const auto& entry) { return entry.first == QLatin1String("userToken"); });

        AppLogger::d(QStringLiteral("Multipart Request → POST ") + url);
        AppLogger::d(QStringLiteral("Headers → ") + headersText(headers));

        const auto fileCount = [](qsizetype n) { return QStringLiteral("[%1 file(s)]").arg(n); };
        TextEntries summary = fields;
        std::vector<std::pair<QString, qsizetype>> partsPerField;
        for (const MultipartFile& part : options.multipartFiles) {
            const auto it = std::find_if(partsPerField.begin(), partsPerField.end(),
                                         [&](const auto& entry) { return entry.first == part.field; });
            if (it == partsPerField.end())
                partsPerField.emplace_back(part.field, 1);
            else
                ++it->second;
        }
        for (const auto& [field, count] : partsPerField)
            setEntry(summary, field, fileCount(count));
        if (!options.fileFields.empty()) {
            for (const auto& [field, paths] : options.fileFields)
                setEntry(summary, field, fileCount(paths.size()));
        } else if (!options.files.isEmpty()) {
            setEntry(summary, options.fileField, fileCount(options.files.size()));
        }
        AppLogger::dFull(QStringLiteral("│ Body: ") + entriesText(summary), !isListAddress);
        AppLogger::d(QStringLiteral("└") + QString(31, QChar(0x2500)));

        MultipartEncoder encoder;
        for (const auto& [name, value] : fields)
            encoder.addField(name, value);
        for (const MultipartFile& part : options.multipartFiles)
            encoder.addFile(part);

        std::vector<std::pair<QString, QStringList>> uploads = options.fileFields;
        if (uploads.empty() && !options.files.isEmpty())
            uploads.emplace_back(options.fileField, options.files);
        int number = 0;
        for (const auto& [field, paths] : uploads) {
            for (const QString& path : paths) {
                ++number;
                try {
                    const QFileInfo info(path);
                    if (!info.exists() || info.isDir())
                        throw ApiException(QStringLiteral("File does not exist: ") + path);
                    auto file = std::make_unique<QFile>(path);
                    if (!file->open(QIODevice::ReadOnly))
                        throw Failure(QStringLiteral("FileSystemException: Cannot open file, path = '") + path
                                      + QStringLiteral("' (") + file->errorString() + ')');
                    const qint64 length = file->size();
                    if (length == 0)
                        throw ApiException(QStringLiteral("File is empty: ") + path);
                    encoder.addFile(field, _getMediaTypeForPath(path), fileNameOf(path), std::move(file), length);
                } catch (...) {
                    AppLogger::e(QStringLiteral("[ApiHelper] ERROR processing file ") + QString::number(number)
                                 + QStringLiteral(": ") + path);
                    throw;
                }
            }
        }

        QNetworkRequest wire = networkRequest(address, headers);
        for (const QByteArray& name : wire.rawHeaderList())
            if (name.compare("content-type", Qt::CaseInsensitive) == 0)
                wire.setRawHeader(name, QByteArray());
        wire.setRawHeader("Content-Type", encoder.contentType());

        const SendLimits limits{.stallMs = kUploadStallMs, .answerMs = kRequestTimeoutMs};
        reply = co_await send(wire, "POST", encoder.finish(), limits, options.abort);

        const bool isPdf = reply.header(QStringLiteral("content-type")).toLower().contains(QLatin1String("application/pdf"))
            || startsWithPdfMark(reply.bodyBytes);
        if (!isPdf)
            replyText = reply.body();
        logStatus(reply, QStringLiteral("Multipart Response Error → "), QStringLiteral("Multipart Response Code → "));
        AppLogger::dFull(QStringLiteral("Multipart Response Body → ") + (isPdf ? pdfLogText(reply) : replyText),
                         !isListAddress && !isPdf, url);
    } catch (const std::exception& error) {
        const QString text = textForm(error);
        AppLogger::e(QStringLiteral("[ApiHelper] EXCEPTION: ") + text);
        if (text.contains(QLatin1String("Out of Memory")) || text.contains(QLatin1String("OutOfMemory")))
            AppLogger::w(QStringLiteral("[ApiHelper] MEMORY ERROR DETECTED - Files too large!"));
        // An upload that stopped moving fails like a plain request that ran out of time.
        if (const auto* failure = dynamic_cast<const Failure*>(&error); failure && failure->kind() == Failure::Kind::Timeout)
            throw ApiException(QStringLiteral("Request Timed Out"));
        throw ApiException(QStringLiteral("Multipart Error: ") + text);
    }

    if (reply.statusCode == 200)
        inspectReply(reply, replyText, options.readJson);
    co_return reply;
}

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
        const QByteArray utf8 = (replyText.isNull() ? reply.body() : replyText).toUtf8();
        if (utf8 == reply.bodyBytes)
            return;
        bx::json::detail::readReplyRoot(
            std::string_view(utf8.constData(), size_t(utf8.size())),
            [](const simdjson::dom::element& root, void*) { checkSessionExpiry(root); }, nullptr);
    } catch (const std::exception&) {
        // Not text: not the server's session answer either.
    }
}

void ApiHelper::checkSessionExpiry(const simdjson::dom::element& root)
{
    simdjson::dom::object object;
    if (root.get_object().get(object) != simdjson::SUCCESS)
        return;
    simdjson::dom::element status;
    if (object["status"].get(status) != simdjson::SUCCESS)
        return;
    bool isZero = false;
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
    isHandlingSessionExpiration = true;
    try {
        AppLogger::d(QStringLiteral("Session expired - clearing data and redirecting to login"));
        bx::startDetached(_clearSessionDataAsync(), QStringLiteral("session data clean-up"));
        SessionRedirect::instance().replaceStackWith(QStringLiteral("/login"));
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("Error during session expiration redirect: ") + textForm(error));
    }
    bx::Clock::instance().singleShot(kSessionExpiryGuardMs, [] { isHandlingSessionExpiration = false; });
}

QCoro::Task<void> ApiHelper::_clearSessionDataAsync()
{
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

int ApiHelper::requestsInFlight() { return inFlightCount(); }

int ApiHelper::uploadsAwaitingAnswer() { return awaitingAnswerCount(); }

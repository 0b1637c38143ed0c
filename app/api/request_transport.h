#pragma once
// The request helper's wire, for its own sources only: one shared client, bodies that stream
// from their files, the reply limits and the counts of calls in flight.

#include "app/api/api_helper.h"

#include <QByteArray>
#include <QCoro/QCoroFwd>
#include <QFile>
#include <QIODevice>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

namespace api_detail {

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

// "Out of Memory" for an allocation failure, else the failure's text.
QString textForm(const std::exception& error);
// Throws ApiException "No Internet Connection" when the device has no connection.
QCoro::Task<void> requireConnection();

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

struct SendLimits {
    qint64 wholeReplyMs = 0; // > 0: the whole reply must arrive within it
    qint64 stallMs = 0;      // > 0: fails when nothing moves for this long
    qint64 answerMs = 0;     // > 0: once the body is all sent, the whole reply must arrive within it
    qint64 maxReplyBytes = ApiHelper::kMaxReplyBytes;
};

// The limit a caller asked for, never above the helper's own.
qint64 replyLimit(qint64 asked);

inline constexpr char kRequestAborted[] = "Request Aborted";

// The request to `address` with `headers`, each name once whatever its letter case.
QNetworkRequest networkRequest(const QUrl& address, const HeaderMap& headers);
// Sends once and reads the reply, at most limits.maxReplyBytes of it. Throws Failure.
QCoro::Task<HttpReply> send(QNetworkRequest request, QByteArray verb, std::unique_ptr<StreamedBody> body,
                            SendLimits limits, std::shared_ptr<RequestAbort> abort);

int& inFlightCount();
int& awaitingAnswerCount();

// Counts one call from its start (the connection check and the headers come before the send)
// to the end of its reading, however that ends.
class CountedRequest {
public:
    CountedRequest() { ++inFlightCount(); }
    ~CountedRequest() { --inFlightCount(); }
    CountedRequest(const CountedRequest&) = delete;
    CountedRequest& operator=(const CountedRequest&) = delete;
};

} // namespace api_detail

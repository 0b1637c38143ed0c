#pragma once
// The download call of the call layer: a file or other raw reply (an image, a PDF, an export, a
// gateway answer) fetched for an owner, the way serverCall fetches a record:
//
//   const DownloadResult file = co_await serverDownload(this, {.url = pdfUrl, .isJson = false});
//   if (file.ok()) showDocument(file.bytes());
//   else fail(file.errorText());
//
// - Owner: once it is destroyed, or removed from the registry, the request is aborted and the
//   awaiting chain unwinds (bx::OwnerGone); nullptr for a static helper, whose call always resumes.
// - Size: a reply bigger than `maxReplyBytes` (never more than the helper's own limit) fails and
//   is not read further.
// - Identity: the session token and the device headers go to our own hosts only (the helper
//   drops them for any other address).
// - A transport failure comes back as a failure, never as an exception.

#include "app/api/api_helper.h"

#include <QObject>
#include <QString>
#include <QStringList>

struct ServerDownload {
    QString url{}; // the complete address
    QString method = QStringLiteral("GET");
    RequestBody body{};
    HeaderMap headers{};
    bool isJson = true;
    // Common headers left out (any letter case).
    QStringList withoutHeaders{};
    qint64 maxReplyBytes = ApiHelper::kMaxReplyBytes;
    // Ends the call early when the caller needs to (a wait limit of its own).
    std::shared_ptr<RequestAbort> abort{};
};

class DownloadResult {
public:
    DownloadResult() = default;
    DownloadResult(HttpReply reply, QString failure) : m_reply(std::move(reply)), m_failure(std::move(failure)) {}

    // A reply came with HTTP 200.
    bool ok() const { return m_failure.isEmpty() && m_reply.statusCode == 200; }
    // No reply came (no network, timeout, too large, aborted): failureMessage() says why.
    bool transportFailed() const { return !m_failure.isEmpty(); }
    // The helper's message ("Network Error", "Request Timed Out", ...); empty when a reply came.
    const QString& failureMessage() const { return m_failure; }
    // "Exception: " and the message, as the helper's exception prints it; empty when a reply came.
    QString errorText() const { return m_failure.isEmpty() ? QString() : ApiException(m_failure).toString(); }
    int statusCode() const { return m_reply.statusCode; }
    const HttpReply& reply() const { return m_reply; }
    const QByteArray& bytes() const { return m_reply.bodyBytes; }

private:
    HttpReply m_reply;
    QString m_failure;
};

QCoro::Task<DownloadResult> serverDownload(QObject* owner, ServerDownload download);

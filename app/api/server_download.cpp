#include "app/api/server_download.h"

#include "platform/state/async.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

QCoro::Task<DownloadResult> serverDownload(QObject* owner, ServerDownload download)
{
    const bool owned = owner != nullptr;
    if (owned && bx::isGone(owner))
        throw bx::OwnerGone{};
    QPointer<QObject> watched(owner);
    auto abort = download.abort ? download.abort : std::make_shared<RequestAbort>();
    RequestOptions options;
    options.body = std::move(download.body);
    options.headers = std::move(download.headers);
    options.isJson = download.isJson;
    options.abort = abort;
    options.withoutHeaders = std::move(download.withoutHeaders);
    options.maxReplyBytes = download.maxReplyBytes;
    HttpReply reply;
    QString failure;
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
            reply = co_await ApiHelper::request(download.method, download.url, std::move(options));
        } catch (const ApiException& e) {
            failure = e.message();
        }
    }
    if (*ownerWent)
        throw bx::OwnerGone{};
    bx::throwIfGone(watched, owned);
    co_return DownloadResult(std::move(reply), std::move(failure));
}

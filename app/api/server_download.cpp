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
    {
        std::optional<bx::GoneWatch> watch;
        if (owned)
            watch.emplace(owner, [abort] { abort->abort(); });
        try {
            reply = co_await ApiHelper::request(download.method, download.url, std::move(options));
        } catch (const ApiException& e) {
            failure = e.message();
        }
    }
    bx::throwIfGone(watched, owned);
    co_return DownloadResult(std::move(reply), std::move(failure));
}

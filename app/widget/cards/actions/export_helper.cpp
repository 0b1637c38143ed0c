#include "app/widget/cards/actions/export_helper.h"

#include "app/api/api_config.h"
#include "app/api/server_download.h"
#include "app/api/build_headers.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/store/download_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

QCoro::Task<QString> ExportHelper::getExportUrl(QString endpoint, QVariantMap extraParams)
{
    QString url = endpoint.startsWith(QLatin1String("http")) ? endpoint : ApiConfig::serverUrl(endpoint);
    const QUrlQuery existing(QUrl(url).query());
    QStringList names;
    for (const auto& item : existing.queryItems())
        names << item.first;
    QStringList added;
    const auto add = [&](const QString& name, const QString& value) {
        if (names.contains(name))
            return;
        names << name;
        added << QString::fromLatin1(QUrl::toPercentEncoding(name)) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    for (auto it = extraParams.cbegin(); it != extraParams.cend(); ++it)
        add(it.key(), it.value().toString());
    const HeaderMap headers = co_await buildHeaders();
    for (const auto& [name, value] : headers)
        if (name.startsWith(QLatin1String("x-")))
            add(name, value);
    if (!added.isEmpty())
        url += (url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + added.join(QLatin1Char('&'));
    co_return url;
}

QString ExportHelper::targetPath(const QString& folder, const QString& endpoint, const QString& format, const QString& contentDisposition)
{
    static const QRegularExpression quotedName(QStringLiteral("filename=\"?([^\";]+)\"?"));
    QString name = QUrl(endpoint).fileName();
    if (const auto m = quotedName.match(contentDisposition); m.hasMatch())
        name = QFileInfo(m.captured(1).trimmed()).fileName();
    name = CardActionHelper::safeFileName(name, true);
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name = QStringLiteral("export") + name;
    if (QFileInfo(name).suffix().isEmpty())
        name += format == QLatin1String("pdf") ? QStringLiteral(".pdf") : QStringLiteral(".xlsx");
    return QDir(folder).filePath(CardActionHelper::cutFileName(name));
}

QCoro::Task<> ExportHelper::exportFile(QString endpoint, QVariantMap params)
{
    QWidget* context = bx::Navigation::root();
    try {
        const QString url = co_await getExportUrl(endpoint, params);
        AppLogger::i(QStringLiteral("Exporting file via ExportHelper: ") + url);
        const DownloadResult download = co_await serverDownload(
            nullptr, {.url = url, .isJson = false, .withoutHeaders = {QStringLiteral("Accept"), QStringLiteral("Content-Type")}});
        if (download.transportFailed())
            throw ApiException(download.failureMessage());
        const HttpReply& reply = download.reply();
        if (reply.statusCode != 200) {
            AppLogger::w(QStringLiteral("Could not download export: ") + QString::number(reply.statusCode));
            ModernToast::showError(QStringLiteral("Export failed: ") + QString::number(reply.statusCode), context);
            co_return;
        }
        const QString folder = bx::downloadFolder();
        QDir().mkpath(folder);
        const QString path = targetPath(folder, endpoint, params.value(QStringLiteral("format")).toString(), reply.header(QStringLiteral("content-disposition")));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(reply.bodyBytes) != reply.bodyBytes.size())
            throw std::runtime_error(("the file could not be saved: " + file.errorString()).toStdString());
        ModernToast::showSuccess(QStringLiteral("Saved to ") + path, context);
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Export helper error: ") + QString::fromUtf8(e.what()));
        ModernToast::showError(QStringLiteral("Export failed"), context);
    }
}

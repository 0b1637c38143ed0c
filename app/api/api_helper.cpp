#include "app/api/api_helper.h"

#include "app/api/request_headers.h"
#include "app/api/request_log.h"
#include "app/api/request_transport.h"
#include "app/core/constants.h"
#include "app/core/logger_helper.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QUrl>
#include <nlohmann/json.hpp>

#include <optional>

using nlohmann::ordered_json;

using namespace api_detail;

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

        const SendLimits limits{.wholeReplyMs = kRequestTimeoutMs, .maxReplyBytes = replyLimit(options.maxReplyBytes)};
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

int ApiHelper::requestsInFlight() { return inFlightCount(); }

int ApiHelper::uploadsAwaitingAnswer() { return awaitingAnswerCount(); }

#include "app/api/request_log.h"

#include "app/core/logger_helper.h"

#include <QStringList>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

using nlohmann::ordered_json;

namespace api_detail {

namespace {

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

} // namespace

QString qs(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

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


namespace {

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

} // namespace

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


} // namespace api_detail

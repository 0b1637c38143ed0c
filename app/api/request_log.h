#pragma once
// What the request helper writes to the log: bodies, statuses and headers as text, with the
// limits on how much of a body is written. The logger masks the secrets in them.

#include "app/api/api_helper.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>
#include <vector>

namespace api_detail {

QString qs(const std::string& text);
// The text form of a value: texts as they are, numbers in decimal, lists "[a, b]", maps "{k: v}".
QString valueText(const nlohmann::ordered_json& value);

using TextEntries = std::vector<std::pair<QString, QString>>;
// Replaces the value of an equal key in place, else appends (map semantics, order kept).
void setEntry(TextEntries& entries, const QString& key, const QString& value);
QString entriesText(const TextEntries& entries);

// Logs a request body, cut short when long, with the count of photos it carries.
void logBody(const nlohmann::ordered_json& params, bool isJson, bool isListAddress);
bool startsWithPdfMark(const QByteArray& bytes);
QString pdfLogText(const HttpReply& reply);
void logStatus(const HttpReply& reply, const QString& errorLabel, const QString& codeLabel);

} // namespace api_detail

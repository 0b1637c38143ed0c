#pragma once
// Small rules the picker's sources share: how typed numbers read and how numbers are written.

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/models/json/number_parse.h"
#include "app/core/logger_helper.h"
#include "app/utils/money/typed_amount.h"
#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_reply_support.h"
#include "app/widget/toast/modern_toast.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

namespace picker {

// A typed price, quantity, rate or commission through the one reader of typed amounts; empty
// when blank or refused.
inline std::optional<double> typedNumber(const QString& text) { return bx::money::readTypedAmount(text).number(); }

inline double typedNumberOrZero(const QString& text) { return typedNumber(text).value_or(0.0); }

// The shortest decimal text: 150 gives "150", 7.5 gives "7.5".
inline QString shortestText(double value)
{
    if (value == double(qint64(value)))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

// An id as a server writes it: a whole number (12 or 12.0) or its digits in a text.
inline std::optional<qint64> idValue(const nlohmann::ordered_json& value)
{
    if (value.is_number()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && number == std::floor(number))
            return qint64(number);
        return std::nullopt;
    }
    return bx::json::parseIntegerText(jobsheet_reply::plainText(value).trimmed().toStdString());
}

// A refusal: the server's message when a 200 reply carries one, else the words and the reason.
template <class Reply>
QString refusalText(const CallResult<Reply>& reply, const QString& words)
{
    const QString fallback = words + httpReasonPhrase(reply.statusCode());
    return reply.hasRecord() ? reply->messageOr(fallback) : fallback;
}

template <class Reply>
void showRefusal(const CallResult<Reply>& reply, const QString& words)
{
    ModernToast::showError(refusalText(reply, words), nullptr);
}

// A request that never got its answer: logged, and told in general words with the error.
inline void reportException(const QString& error)
{
    AppLogger::e(QStringLiteral("Error: ") + error);
    ModernToast::showError(QStringLiteral("Something went wrong. Please try again.") + QStringLiteral(": ") + error, nullptr);
}

} // namespace picker

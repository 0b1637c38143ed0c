#include "app/controllers/list_query.h"

#include "app/models/json/decode_error.h"
#include "app/models/json/record_schema.h"

#include <simdjson.h>

#include <cmath>

BX_RECORD(ListEnvelope,
    field("status", &Self::status, any),
    field("message", &Self::message, any),
    field("total_page", &Self::totalPage, any),
    field("total_pages", &Self::totalPages, any),
    field("totalPages", &Self::totalPagesCamel, any),
    field("totalPage", &Self::totalPageCamel, any))

qint64 ListEnvelope::totalPageCount() const
{
    const bx::json::AnyValue& total = !totalPage.isEmpty() ? totalPage : !totalPages.isEmpty() ? totalPages : totalPagesCamel;
    if (total.isEmpty())
        return 1;
    const double value = total.number();
    if (!total.isNumber() || std::trunc(value) != value || std::abs(value) > 1e15)
        throw bx::json::DecodeError("the page count is not a whole number: " + total.text().toStdString());
    return qint64(value);
}

namespace list_query_detail {

void readRoot(const QByteArray& body, const std::function<void(const simdjson::dom::element&)>& read)
{
    bx::json::detail::readReplyObject(
        std::string_view(body.constData(), std::size_t(body.size())),
        [](const simdjson::dom::element& root, void* context) { (*static_cast<const std::function<void(const simdjson::dom::element&)>*>(context))(root); },
        const_cast<std::function<void(const simdjson::dom::element&)>*>(&read));
}

std::optional<ListEnvelope> envelopeOf(const QByteArray& body)
{
    if (body.trimmed().isEmpty())
        return std::nullopt;
    std::optional<ListEnvelope> envelope;
    try {
        readRoot(body, [&envelope](const simdjson::dom::element& root) { envelope = ListEnvelope::fromJson(root); });
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return envelope;
}

std::optional<QString> dateText(const std::optional<QDate>& date)
{
    if (!date || !date->isValid())
        return std::nullopt;
    return DatePresetHelper::formatDate(*date);
}

} // namespace list_query_detail

#include "app/widget/controller/garageshopcontroller/generic_garage_emp_home_controller.h"

#include "app/models/json/decode_error.h"
#include "app/models/json/record_schema.h"
#include "app/utils/date_preset_helper.h"

#include <cmath>

BX_RECORD(HomeListEnvelope,
    field("status", &Self::status, any),
    field("message", &Self::message, any),
    field("total_page", &Self::totalPage, any),
    field("total_pages", &Self::totalPages, any),
    field("totalPages", &Self::totalPagesCamel, any),
    field("totalPage", &Self::totalPageCamel, any))

qint64 HomeListEnvelope::totalPageCount() const
{
    const bx::json::AnyValue& total = !totalPage.isEmpty() ? totalPage : !totalPages.isEmpty() ? totalPages : totalPagesCamel;
    if (total.isEmpty())
        return 1;
    const double value = total.number();
    if (!total.isNumber() || std::trunc(value) != value || std::abs(value) > 1e15)
        throw bx::json::DecodeError("the page count is not a whole number: " + total.text().toStdString());
    return qint64(value);
}

namespace home_detail {

bool hasMoreAfter(int page, qsizetype rows, qint64 total)
{
    if (page < total)
        return true;
    // A server that always answers one page still has more when the page came full.
    return rows > 0 && total == 1 && rows >= 10;
}

std::optional<QString> dateText(const std::optional<QDate>& date)
{
    if (!date || !date->isValid())
        return std::nullopt;
    return DatePresetHelper::formatDate(*date);
}

std::optional<QString> statusKey(const QStringList& chosen, const std::optional<QString>& argument, const QString& stored)
{
    if (!chosen.isEmpty())
        return chosen.join(QLatin1Char(','));
    if (argument)
        return argument;
    return nonEmpty(stored);
}

std::optional<QString> nonEmpty(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace home_detail

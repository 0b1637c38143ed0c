#include "app/widget/controller/garageshopcontroller/generic_garage_emp_home_controller.h"

#include "app/core/date_preset_helper.h"


namespace home_detail {

bool hasMoreAfter(int page, qsizetype rows, qint64 total)
{
    if (page < total)
        return true;
    // A server that always answers one page still has more when the page came full.
    return rows > 0 && total == 1 && rows >= 10;
}

std::optional<QString> dateText(const std::optional<QDate>& date) { return list_query_detail::dateText(date); }

std::optional<QString> nonEmpty(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace home_detail

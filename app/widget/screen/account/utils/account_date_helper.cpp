/*
 * Converts the application clock's epoch milliseconds to a local date and time, on request.
 */
#include "app/widget/screen/account/utils/account_date_helper.h"

#include "platform/state/clock.h"

std::optional<QDateTime> AccountDateHelper::getDefaultDate(bool useNow)
{
    if (!useNow)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs());
}

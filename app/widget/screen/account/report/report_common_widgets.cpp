#include "app/widget/screen/account/report/report_common_widgets.h"

#include "app/utils/helper/currency_helper.h"

QString formatCurrencyValue(const bx::json::AnyValue& value)
{
    const QString amount = value.text();
    if (amount.trimmed().isEmpty())
        return {};
    return CurrencyHelper::formatAmountWithCurrency(amount).remove(QLatin1Char(','));
}

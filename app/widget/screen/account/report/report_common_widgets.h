#pragma once
// Value formatters the accounting report screens share.

#include "app/models/json/any_value.h"

#include <QString>

// The currency text of a report amount: empty for an empty value or a blank text; otherwise the
// amount in the business's currency (its symbol directly before it when it is one character,
// else followed by a blank), every "," removed. Nothing is rounded.
QString formatCurrencyValue(const bx::json::AnyValue& value);

#pragma once
// The texts a catalogue row and its editor card derive from an item: the price a field starts
// with, the price before GST and the stock chip.

#include "app/utils/money/typed_amount.h"
#include "app/core/round2.h"
#include "app/widget/bottomsheets/services/generic/controllers/picker_support.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>

namespace picker_rows {

// 100 gives "100", 99.5 gives "99.5"; nothing at 0 or below.
inline QString initialPriceText(double base)
{
    if (!(base > 0) || !std::isfinite(base))
        return {};
    return picker::shortestText(base);
}

// "(Basic: ₹100.00)" for 118 at 18 % with GST included; empty when there is no price.
inline QString basicPriceNote(const QString& priceText, const QString& rateText, bool gstIncluded, const QString& symbol)
{
    const double price = picker::typedNumberOrZero(priceText);
    const double rate = picker::typedNumberOrZero(rateText);
    const double basic = gstIncluded && rate > 0 ? price / (1 + rate / 100) : price;
    if (!(basic > 0) || !std::isfinite(basic))
        return {};
    return QStringLiteral("(Basic: ") + symbol + QString::number(bx::round2(basic), 'f', 2) + QStringLiteral(")");
}

struct StockBadgeText {
    QString text;
    bool inStock = false;
};

// The whole units on hand, cut toward zero; a text that is no number counts as 0.
inline std::optional<StockBadgeText> stockBadgeText(const QString& stock)
{
    if (stock.isEmpty())
        return std::nullopt;
    // Stock on hand may be below zero.
    const std::optional<double> read = bx::money::readTypedAmount(stock, {.allowNegative = true}).number();
    double whole = read && std::isfinite(*read) ? std::trunc(*read) : 0.0;
    // Far beyond any stock; keeps the integer conversion defined.
    whole = std::clamp(whole, -1e15, 1e15);
    const qint64 n = qint64(whole);
    return StockBadgeText{QString::number(n) + QStringLiteral(" in stock"), n >= 1};
}

} // namespace picker_rows

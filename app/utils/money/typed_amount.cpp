/*
 * Turns the text of an amount field into a number or a field error, and into the text a request
 * carries. readTypedAmount takes off the sign and symbol, checks the grouping, converts the bare
 * digits and then tests size and sign, in that order. Its result is blank, refused with an error,
 * or accepted, and amountTextToSend builds on that result, so both follow the same rules. The
 * conversion uses std::from_chars, which ignores the locale.
 */
#include "app/utils/money/typed_amount.h"

#include "app/models/json/number_parse.h"
#include "app/core/country/currency_helper.h"
#include "platform/state/registry.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <string>

namespace bx::money {

QString notAnAmountText() { return QStringLiteral("Enter a valid amount"); }
QString negativeAmountText() { return QStringLiteral("Amount cannot be negative"); }
QString tooLargeAmountText() { return QStringLiteral("Amount is too large"); }

namespace {

// Digits of other scripts are refused, because std::from_chars reads ASCII only. An empty text
// passes, which is what lets ".5" and "5." through; the caller refuses the case where both sides
// are empty.
bool asciiDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// "1,000", "100,000" (groups of three) or "1,00,000", "12,34,567" (three last, twos before).
bool groupedWell(const QString& whole)
{
    const QStringList groups = whole.split(QLatin1Char(','));
    if (groups.size() < 2)
        return asciiDigits(whole);
    for (const QString& g : groups) {
        if (g.isEmpty() || !asciiDigits(g))
            return false;
    }
    if (groups.last().size() != 3)
        return false;
    const auto middleAll = [&groups](qsizetype size) {
        // Looks at the groups between the first and the last. With two groups there are none, so
        // "100,000" is decided by its first group alone.
        for (qsizetype i = 1; i + 1 < groups.size(); ++i) {
            if (groups[i].size() != size)
                return false;
        }
        return true;
    };
    const qsizetype first = groups.first().size();
    // "1,234,567" fits the first form and "12,34,567" the second. "100,00,000" fits neither: its
    // first group is too long for twos, and its middle group too short for threes.
    const bool international = first <= 3 && middleAll(3);
    const bool indian = first <= 2 && middleAll(2);
    return international || indian;
}

// Reading an amount registers no currency: before one is set up the default one holds.
QString activeSymbol()
{
    if (const CurrencyController* currency = bx::findOrNull<CurrencyController>())
        return currency->activeSymbol.peek();
    static const QString fallback = CurrencyController().activeSymbol.peek();
    return fallback;
}

TypedAmount refused(const QString& error)
{
    TypedAmount r;
    r.error = error;
    return r;
}

} // namespace

TypedAmount readTypedAmount(const QString& text, const AmountRules& rules)
{
    QString rest = text.trimmed();
    if (rest.isEmpty()) {
        TypedAmount blank;
        blank.blank = true;
        return blank;
    }
    bool negative = false;
    bool signed_ = false;
    // One sign, before or after the symbol; "+0.40" is how a suggested round-off reads.
    const auto takeMinus = [&rest, &negative, &signed_] {
        // The flag is shared by both calls, so "-₹250" and "₹-250" both read as -250. In "-₹-250"
        // the second minus stays in the text and the grouping check refuses it.
        if (!signed_ && (rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('+')))) {
            signed_ = true;
            negative = rest.startsWith(QLatin1Char('-'));
            rest = rest.mid(1).trimmed();
        }
    };
    takeMinus();
    // A rule with an empty symbol switches the symbol off: a value may then start with none, not
    // even the active currency's.
    const QString symbol = (rules.symbol ? *rules.symbol : activeSymbol()).trimmed();
    if (!symbol.isEmpty() && rest.startsWith(symbol, Qt::CaseInsensitive)) {
        rest = rest.mid(symbol.size()).trimmed();
        takeMinus();
    }

    // Split at the first point. A second one lands in the fraction and fails the digit check
    // there.
    const qsizetype point = rest.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? rest : rest.left(point);
    const QString fraction = point < 0 ? QString() : rest.mid(point + 1);
    if ((whole.isEmpty() && fraction.isEmpty()) || !groupedWell(whole) || !asciiDigits(fraction))
        return refused(notAnAmountText());

    std::string digits = QString(whole).remove(QLatin1Char(',')).toStdString();
    if (digits.empty())
        digits = "0";
    if (!fraction.isEmpty())
        digits += '.' + fraction.toStdString();
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    // Overflow in the conversion and a finite value above the limit give the same error. Size
    // comes before sign, so a huge negative amount reads as too large even where negatives are
    // refused.
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && !isSendableAmount(value)))
        return refused(tooLargeAmountText());
    if (ec != std::errc() || end != digits.data() + digits.size())
        return refused(notAnAmountText());
    if (negative && value != 0 && !rules.allowNegative)
        return refused(negativeAmountText());
    TypedAmount accepted;
    // "-0" is accepted even where negatives are not, and is stored as plain 0.0 so that no
    // negative zero gets out.
    accepted.value = value == 0 ? 0.0 : (negative ? -value : value);
    return accepted;
}

QString amountTextToSend(const QString& text, const AmountRules& rules)
{
    const TypedAmount read = readTypedAmount(text, rules);
    if (!read.number())
        return {};
    const QString trimmed = text.trimmed();
    // The reader took no exponent, so a text the plain decimal reader takes is plain.
    if (bx::json::parseDecimalNumber(trimmed.toStdString()))
        return trimmed;
    // Shortest text that reads back as the same value, in plain notation (amounts stay below 1e13).
    char out[64];
    // Written from the value, not the text, so "1,250.50" goes out as "1250.5" without its last
    // zero.
    const auto written = std::to_chars(out, out + sizeof out, read.value, std::chars_format::fixed);
    return QString::fromLatin1(out, written.ptr - out);
}

bool isSendableAmount(double value) { return std::isfinite(value) && std::fabs(value) <= kLargestAmount; }

} // namespace bx::money

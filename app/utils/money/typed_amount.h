#pragma once
// What a person types into an amount, price, quantity or rate field, read one way everywhere:
// blanks around it, Indian or international digit grouping ("1,00,000.50", "100,000.50"), a
// leading symbol of the active currency ("₹250", "₹ 250") and, where the field allows it, a
// minus. Anything else is a field error, never a silent 0: letters, a second point, a grouping
// that is neither form, exponents, and amounts beyond what the server stores.

#include <QString>

#include <optional>

namespace bx::money {

// The server keeps amounts as decimals of 15 digits with 2 after the point; larger values (and
// every value that is not finite) would be stored wrong or refused, so they never leave here.
inline constexpr double kLargestAmount = 9999999999999.99;

struct AmountRules {
    bool allowNegative = false;
    // The currency symbol a value may start with; the active currency's when not given.
    std::optional<QString> symbol{};
};

struct TypedAmount {
    double value = 0; // 0 when the field is blank or refused
    QString error;    // the field's error text; empty when the text was accepted
    bool blank = false;

    bool ok() const { return error.isEmpty(); }
    // The value when accepted; empty when blank or refused.
    std::optional<double> number() const { return ok() && !blank ? std::optional(value) : std::nullopt; }
};

// The field error texts.
QString notAnAmountText();
QString negativeAmountText();
QString tooLargeAmountText();

TypedAmount readTypedAmount(const QString& text, const AmountRules& rules = {});

// What a request carries for a typed amount: the trimmed text when it is a plain decimal
// ("10.50" stays "10.50"), else the value read in its shortest form ("1,000" gives "1000");
// empty when the field is blank or its text is refused.
QString amountTextToSend(const QString& text, const AmountRules& rules = {});

// Whether a computed amount may be sent: finite and within kLargestAmount either way.
bool isSendableAmount(double value);

} // namespace bx::money

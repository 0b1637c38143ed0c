#pragma once
// Whether a typed mobile number suits the selected country, and how many digits a number of
// that country has. One rule per calling code; a country without a rule takes 7 to 15 digits.

#include "app/core/country/country_list.h"

#include <QString>

#include <optional>

struct MobileValidationRule {
    QString pattern; // over the digits alone, anchored at both ends
    int length;      // exact number of digits
    QString hint;
};

struct ValidationResult {
    bool isValid;
    std::optional<QString> errorMessage; // absent when valid
};

class MobileValidator {
public:
    // `text` as typed (callers trim it); only its digits 0-9 are judged.
    static ValidationResult validateMobile(const QString& text, const std::optional<Country>& country);
    // The rule's length; none when there is no country or no rule for it.
    static std::optional<int> getExpectedLength(const std::optional<Country>& country);
    // The rule's length; 15 when there is no country or no rule for it.
    static int getMaxLength(const std::optional<Country>& country);

    // The rule that judges `country`'s numbers, if any.
    static std::optional<MobileValidationRule> ruleFor(const std::optional<Country>& country);

private:
    static ValidationResult _validateGeneric(int digitCount);
};

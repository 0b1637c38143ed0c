/*
 * Judges a typed mobile number against a constant table of rules keyed by calling code. The text
 * is cut down to its digits, the country's row is looked up, and the digit count and then the
 * pattern are checked. The length and rule queries use the same lookup, so what they report agrees
 * with how a number is judged. A country for which the lookup yields no row is judged by digit
 * count alone. Nothing but the compiled patterns is kept between calls, so the methods can be
 * called in any order.
 */
#include "app/utils/helper/mobile_validator.h"

#include <QRegularExpression>

#include <array>

namespace {

// One table row. It holds plain literals so that the table can be constexpr; QString and
// QRegularExpression objects are made from it only when needed.
struct RuleRow {
    // Compared whole with the country's calling code, so the leading plus is part of the key.
    const char* callingCode;
    const char* pattern;
    // The exact digit count a number must have, without the calling code.
    int length;
    // Reaches callers through ruleFor only; the error messages of validateMobile don't use it.
    const char* hint;
};

// Some patterns allow more digits than `length`; the length is checked first and exactly, so
// only `length` digits ever pass.
constexpr RuleRow kRules[] = {
    {"+91", R"(^[6-9]\d{9}$)", 10, "Indian mobile numbers start with 6-9 and have 10 digits"},
    {"+1", R"(^[2-9]\d{2}[2-9]\d{2}\d{4}$)", 10, "US/Canada numbers: (NXX) NXX-XXXX format"},
    {"+44", "^7[0-9]{9}$", 10, "UK mobile numbers start with 7 and have 10 digits"},
    {"+61", "^4[0-9]{8}$", 9, "Australian mobile numbers start with 4 and have 9 digits"},
    {"+49", "^1[5-7][0-9]{8}$", 10, "German mobile numbers start with 15-17 and have 10 digits"},
    {"+33", "^[67][0-9]{8}$", 9, "French mobile numbers start with 6 or 7 and have 9 digits"},
    {"+81", "^[789]0[0-9]{8}$", 10, "Japanese mobile numbers start with 70, 80, or 90"},
    {"+86", "^1[3-9][0-9]{9}$", 11, "Chinese mobile numbers start with 13-19 and have 11 digits"},
    {"+82", "^1[0-9]{8,9}$", 9, "South Korean mobile numbers start with 1"},
    {"+55", "^[1-9][1-9][9][0-9]{8}$", 11, "Brazilian mobile numbers have 11 digits with 9 as 3rd digit"},
    {"+7", "^9[0-9]{9}$", 10, "Russian mobile numbers start with 9 and have 10 digits"},
    {"+52", "^[1-9][0-9]{9}$", 10, "Mexican mobile numbers have 10 digits"},
    {"+39", "^3[0-9]{8,9}$", 9, "Italian mobile numbers start with 3"},
    {"+34", "^[67][0-9]{8}$", 9, "Spanish mobile numbers start with 6 or 7 and have 9 digits"},
    {"+31", "^6[0-9]{8}$", 9, "Dutch mobile numbers start with 6 and have 9 digits"},
    {"+32", "^4[0-9]{8}$", 9, "Belgian mobile numbers start with 4 and have 9 digits"},
    {"+41", "^7[0-9]{8}$", 9, "Swiss mobile numbers start with 7 and have 9 digits"},
    {"+43", "^6[0-9]{8,9}$", 9, "Austrian mobile numbers start with 6"},
    {"+46", "^7[0-9]{8}$", 9, "Swedish mobile numbers start with 7 and have 9 digits"},
    {"+47", "^[49][0-9]{7}$", 8, "Norwegian mobile numbers start with 4 or 9 and have 8 digits"},
    {"+45", "^[2-9][0-9]{7}$", 8, "Danish mobile numbers have 8 digits starting with 2-9"},
    {"+358", "^4[0-9]{7,8}$", 8, "Finnish mobile numbers start with 4"},
    {"+971", "^5[0-9]{8}$", 9, "UAE mobile numbers start with 5 and have 9 digits"},
    {"+966", "^5[0-9]{8}$", 9, "Saudi mobile numbers start with 5 and have 9 digits"},
    {"+65", "^[89][0-9]{7}$", 8, "Singapore mobile numbers start with 8 or 9 and have 8 digits"},
    {"+60", "^1[0-9]{8,9}$", 9, "Malaysian mobile numbers start with 1"},
    {"+66", "^[689][0-9]{8}$", 9, "Thai mobile numbers start with 6, 8, or 9 and have 9 digits"},
    {"+62", "^8[0-9]{8,10}$", 9, "Indonesian mobile numbers start with 8"},
    {"+63", "^9[0-9]{9}$", 10, "Philippine mobile numbers start with 9 and have 10 digits"},
    {"+84", "^[389][0-9]{8}$", 9, "Vietnamese mobile numbers start with 3, 8, or 9 and have 9 digits"},
    {"+27", "^[67][0-9]{8}$", 9, "South African mobile numbers start with 6 or 7 and have 9 digits"},
    {"+20", "^1[0-9]{9}$", 10, "Egyptian mobile numbers start with 1 and have 10 digits"},
    {"+90", "^5[0-9]{9}$", 10, "Turkish mobile numbers start with 5 and have 10 digits"},
    {"+972", "^5[0-9]{8}$", 9, "Israeli mobile numbers start with 5 and have 9 digits"},
    {"+64", "^2[0-9]{7,8}$", 8, "New Zealand mobile numbers start with 2"},
    {"+54", "^9[0-9]{8,10}$", 9, "Argentine mobile numbers start with 9"},
    {"+56", "^[89][0-9]{8}$", 9, "Chilean mobile numbers start with 8 or 9 and have 9 digits"},
    {"+57", "^3[0-9]{9}$", 10, "Colombian mobile numbers start with 3 and have 10 digits"},
    {"+51", "^9[0-9]{8}$", 9, "Peruvian mobile numbers start with 9 and have 9 digits"},
};
// Sizes the array of compiled patterns, so a row added to the table gets its slot without another
// edit.
constexpr std::size_t kRuleCount = std::size(kRules);

// Countries that share a calling code with a rule written for another country's numbering:
// Kazakh mobiles (+7 7xx...) would all fail the Russian pattern, so they take the generic rule.
constexpr const char* kOutsideSharedRule[] = {"KZ"};

// Both bounds are inclusive. The message in _validateGeneric spells them out as text, so a change
// here needs the same change there.
constexpr int kGenericMin = 7;
constexpr int kGenericMax = 15;

// Returns a pointer into the static table, valid for the whole run, or null when no rule applies.
// Each calling code has one row, so row order does not affect the result.
const RuleRow* findRow(const std::optional<Country>& country)
{
    if (!country)
        return nullptr;
    // Must come before the table search: Kazakhstan's +7 would otherwise match the Russian row.
    for (const char* code : kOutsideSharedRule) {
        if (country->code == QLatin1String(code))
            return nullptr;
    }
    // Equality, not a prefix test: "+971" can't be caught by the "+91" or "+9" of another row, and
    // every country with "+1" shares that one row.
    for (const RuleRow& row : kRules) {
        if (country->callingCode == QLatin1String(row.callingCode))
            return &row;
    }
    return nullptr;
}

// `row` must be an element of kRules itself, not a copy, because its position in the table is
// worked out from its address.
const QRegularExpression& patternOf(const RuleRow& row)
{
    // Built once, on the first call, and reused; initialisation of a local static is also
    // thread-safe in C++.
    static const std::array<QRegularExpression, kRuleCount> compiled = [] {
        std::array<QRegularExpression, kRuleCount> out;
        for (std::size_t i = 0; i < kRuleCount; ++i)
            out[i] = QRegularExpression(QString::fromLatin1(kRules[i].pattern));
        return out;
    }();
    // The pointer difference is the row's index: the "+44" row is third, so it gives 2 and picks
    // the third compiled pattern.
    return compiled[std::size_t(&row - kRules)];
}

// Only ASCII digits count, as the rules' \d means.
QString digitsOf(const QString& text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        // Spaces, dashes and the plus sign drop out, but the digits of a typed calling code stay.
        // "98765-43210" gives 10 digits, while "+91 98765 43210" gives 12 and then fails India's
        // length of 10.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

ValidationResult invalid(const QString& message) { return {false, message}; }

} // namespace

// The checks run from general to specific and the first failure decides the message: no digits, no
// country, wrong count, wrong format.
ValidationResult MobileValidator::validateMobile(const QString& text, const std::optional<Country>& country)
{
    const QString digits = digitsOf(text);
    if (digits.isEmpty())
        return invalid("Mobile number cannot be empty");
    // From here on the country is present, which the uses of country->name below depend on.
    if (!country)
        return invalid("Please select a country");
    const RuleRow* row = findRow(country);
    // A missing row means no known numbering plan, so only the count can be judged.
    if (!row)
        return _validateGeneric(int(digits.size()));
    if (digits.size() != row->length)
        return invalid("Mobile number must be " + QString::number(row->length) + " digits for " + country->name);
    // Reached only with the right count, so this message concerns the digits themselves: for
    // India, 5876543210 has 10 digits but fails because it starts with 5.
    if (!patternOf(*row).match(digits).hasMatch())
        return invalid("Invalid mobile number format for " + country->name);
    return {true, std::nullopt};
}

// Takes only the count, so which digits were typed plays no part: 7 and 15 digits pass, 6 and 16
// fail.
ValidationResult MobileValidator::_validateGeneric(int digitCount)
{
    if (digitCount >= kGenericMin && digitCount <= kGenericMax)
        return {true, std::nullopt};
    return invalid("Mobile number must be between 7-15 digits");
}

std::optional<int> MobileValidator::getExpectedLength(const std::optional<Country>& country)
{
    if (const RuleRow* row = findRow(country))
        return row->length;
    return std::nullopt;
}

// India gives 10; Kazakhstan or an unselected country falls back to the generic maximum of 15.
int MobileValidator::getMaxLength(const std::optional<Country>& country)
{
    return getExpectedLength(country).value_or(kGenericMax);
}

// Builds new strings from the row, so the caller's copy is independent of the table.
std::optional<MobileValidationRule> MobileValidator::ruleFor(const std::optional<Country>& country)
{
    const RuleRow* row = findRow(country);
    if (!row)
        return std::nullopt;
    return MobileValidationRule{QString::fromLatin1(row->pattern), row->length, QString::fromLatin1(row->hint)};
}

/*
 * Checks how MobileValidator turns typed text and an optional country into a verdict and a
 * message. One table walks the order of judging: empty text, missing country, length, then
 * pattern. A second table gives each listed country a good number, one with a wrong start and one
 * that is a digit too long, and the last test covers the length lookups. The tests hold country
 * codes, which rules_test::country turns into the Country the validator takes, and that object's
 * name ends up in the message. The tests share no state.
 */
#include "app/utils/helper/mobile_validator.h"

#include "tests/utils_rules/rules_test_support.h"

#include <gtest/gtest.h>

using rules_test::country;

namespace {

// Expected wherever the country has no rule of its own, so the text names no country. Six digits
// (123456) and sixteen both give it, while seven and fifteen pass.
const QString kGeneric = QStringLiteral("Mobile number must be between 7-15 digits");

// Rows that break two rules at once pin the order: empty text without a country reports the empty
// text, and 9123456789 for AR reports the length although its start is fine.
TEST(MobileValidatorTest, JudgesDigitsInTheDocumentedOrder)
{
    struct Case {
        QString text;
        std::optional<QString> code; // none: no country chosen
        std::optional<QString> message; // none: valid
    };
    const std::vector<Case> cases = {
        {"", "IN", "Mobile number cannot be empty"},
        {"", std::nullopt, "Mobile number cannot be empty"},
        {" - ( ) ", "IN", "Mobile number cannot be empty"},
        // Only 0-9 count: other scripts' digits are dropped like separators.
        {"٩٨٧٦٥٤٣٢١٠", "IN", "Mobile number cannot be empty"},
        {"9876543210", std::nullopt, "Please select a country"},
        {"987654321", "IN", "Mobile number must be 10 digits for India"},
        {"5876543210", "IN", "Invalid mobile number format for India"},
        {"9876543210", "IN", std::nullopt},
        {"98765 43-210", "IN", std::nullopt},
        {"(98765) 43.210", "IN", std::nullopt},
        {"919876543210", "IN", "Mobile number must be 10 digits for India"},
        {"+91 98765 43210", "IN", "Mobile number must be 10 digits for India"},
        // Length before pattern: the pattern would allow ten digits.
        {"9123456789", "AR", "Mobile number must be 9 digits for Argentina"},
        {"912345678", "AR", std::nullopt},
        // Every member of the +1 plan takes the +1 rule.
        {"4165550123", "CA", std::nullopt},
        {"8765550123", "JM", std::nullopt},
        {"1125550123", "US", "Invalid mobile number format for United States"},
        // Kazakh mobiles begin with 7; the +7 rule is Russia's.
        {"7012345678", "RU", "Invalid mobile number format for Russia"},
        {"7012345678", "KZ", std::nullopt},
        {"701234", "KZ", kGeneric},
        // No rule for Kenya's +254: 7 to 15 digits.
        {"123456", "KE", kGeneric},
        {"1234567", "KE", std::nullopt},
        {"123456789012345", "KE", std::nullopt},
        {"1234567890123456", "KE", kGeneric},
        {"12 34 56", "KE", kGeneric},
    };
    for (const Case& c : cases) {
        // The bytes from toLatin1() are a temporary that lives until the end of this full
        // expression, long enough for country() to read the pointer. Don't split the pointer off
        // into a variable of its own.
        const std::optional<Country> chosen = c.code ? std::optional(country(c.code->toLatin1().constData())) : std::nullopt;
        const ValidationResult result = MobileValidator::validateMobile(c.text, chosen);
        EXPECT_EQ(result.isValid, !c.message.has_value()) << c.text.toStdString() << " / " << c.code.value_or("none").toStdString();
        // Both sides are optionals, so a valid row demands that no message is set at all; an empty
        // string would fail here.
        EXPECT_EQ(result.errorMessage, c.message) << c.text.toStdString() << " / " << c.code.value_or("none").toStdString();
    }
}

// The rows hold national numbers without the country prefix. Each pair has equal lengths, so the
// second number gets past the length check and can fail on its pattern alone.
TEST(MobileValidatorTest, EveryRuleAcceptsItsNumbersAndRejectsOthers)
{
    struct Case {
        const char* code;
        QString valid;
        QString wrongStart; // right length, wrong leading digits
    };
    const std::vector<Case> cases = {
        {"IN", "9876543210", "5876543210"},   {"US", "2125551234", "1125551234"},  {"GB", "7912345678", "6912345678"},
        {"AU", "412345678", "512345678"},     {"DE", "1512345678", "1812345678"},  {"FR", "612345678", "512345678"},
        {"JP", "9012345678", "6012345678"},   {"CN", "13812345678", "12812345678"}, {"KR", "101234567", "201234567"},
        {"BR", "11987654321", "11887654321"}, {"RU", "9123456789", "8123456789"},  {"MX", "5512345678", "0512345678"},
        {"IT", "312345678", "212345678"},     {"ES", "612345678", "512345678"},    {"NL", "612345678", "512345678"},
        {"BE", "471234567", "371234567"},     {"CH", "781234567", "681234567"},    {"AT", "664123456", "564123456"},
        {"SE", "701234567", "601234567"},     {"NO", "41234567", "51234567"},      {"DK", "20123456", "10123456"},
        {"FI", "41234567", "51234567"},       {"AE", "501234567", "401234567"},    {"SA", "501234567", "401234567"},
        {"SG", "81234567", "71234567"},       {"MY", "123456789", "223456789"},    {"TH", "812345678", "712345678"},
        {"ID", "812345678", "712345678"},     {"PH", "9171234567", "8171234567"},  {"VN", "912345678", "712345678"},
        {"ZA", "712345678", "812345678"},     {"EG", "1001234567", "2001234567"},  {"TR", "5321234567", "4321234567"},
        {"IL", "501234567", "401234567"},     {"NZ", "21234567", "31234567"},      {"AR", "912345678", "812345678"},
        {"CL", "912345678", "712345678"},     {"CO", "3001234567", "2001234567"},  {"PE", "912345678", "812345678"},
    };
    // Guards the table itself: a row lost in an edit stops the test here instead of quietly
    // shrinking what the loop covers.
    ASSERT_EQ(cases.size(), 39u);
    for (const Case& c : cases) {
        const Country chosen = country(c.code);
        // The good number doubles as the source of the expected length: 41234567 for NO means 8,
        // and both lookups must agree with it.
        const int length = int(c.valid.size());
        EXPECT_EQ(MobileValidator::getExpectedLength(chosen), length) << c.code;
        EXPECT_EQ(MobileValidator::getMaxLength(chosen), length) << c.code;
        EXPECT_TRUE(MobileValidator::validateMobile(c.valid, chosen).isValid) << c.code;
        EXPECT_EQ(MobileValidator::validateMobile(c.wrongStart, chosen).errorMessage, "Invalid mobile number format for " + chosen.name)
            << c.code;
        // One more digit makes any good number too long. For IN, 98765432101 has 11 digits and
        // must give the text with 10, which shows that length is judged before the pattern.
        EXPECT_EQ(MobileValidator::validateMobile(c.valid + "1", chosen).errorMessage,
            "Mobile number must be " + QString::number(length) + " digits for " + chosen.name)
            << c.code;
    }
}

// The two lookups differ without a rule: the maximum falls back to 15, the upper bound of the
// generic check, while the expected length stays unset because no single length is right.
TEST(MobileValidatorTest, LengthsFallBackWithoutARule)
{
    EXPECT_EQ(MobileValidator::getMaxLength(std::nullopt), 15);
    EXPECT_EQ(MobileValidator::getExpectedLength(std::nullopt), std::nullopt);
    EXPECT_EQ(MobileValidator::getMaxLength(country("KE")), 15);
    EXPECT_EQ(MobileValidator::getExpectedLength(country("KE")), std::nullopt);
    // KZ shares +7 with RU but must not inherit its 10 digits, so it answers like a country
    // without a rule.
    EXPECT_EQ(MobileValidator::getExpectedLength(country("KZ")), std::nullopt);
    EXPECT_EQ(MobileValidator::getMaxLength(country("SG")), 8);

    const auto rule = MobileValidator::ruleFor(country("IN"));
    // An assert, since the lines below dereference the optional.
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->hint, "Indian mobile numbers start with 6-9 and have 10 digits");
    EXPECT_EQ(rule->length, 10);
    EXPECT_FALSE(MobileValidator::ruleFor(country("KE")));
}

} // namespace

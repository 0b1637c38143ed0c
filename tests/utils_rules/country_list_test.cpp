/*
 * Guards the country table that the other lookups rest on: the form and uniqueness of its entries,
 * the order of countries sharing a calling code, the strict lookup by code and the flag made from
 * the code. The order of CountryList::all() is part of its contract, because lookups by calling
 * code take the first match.
 */
#include "app/core/country/country_list.h"

#include "tests/utils_rules/rules_test_support.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

TEST(CountryListTest, HoldsEveryCountryOnceWithWellFormedCodes)
{
    const auto& countries = CountryList::all();
    EXPECT_GE(countries.size(), 240u);
    const QRegularExpression isoShape("^[A-Z]{2}$");
    // A plus and one to four digits without a leading zero or separators: "+971" fits, while
    // "+0971" and "+1-876" do not.
    const QRegularExpression callingShape(R"(^\+[1-9]\d{0,3}$)");
    std::set<QString> codes;
    std::set<QString> names;
    for (const Country& c : countries) {
        EXPECT_TRUE(isoShape.match(c.code).hasMatch()) << c.code.toStdString();
        EXPECT_TRUE(callingShape.match(c.callingCode).hasMatch()) << c.code.toStdString() << ' ' << c.callingCode.toStdString();
        EXPECT_FALSE(c.name.trimmed().isEmpty()) << c.code.toStdString();
        EXPECT_TRUE(codes.insert(c.code).second) << "duplicate " << c.code.toStdString();
        EXPECT_TRUE(names.insert(c.name).second) << "duplicate " << c.name.toStdString();
    }
    // A few well-known entries.
    const std::map<QString, std::pair<QString, QString>> known = {
        {"IN", {"India", "+91"}},   {"AE", {"United Arab Emirates", "+971"}}, {"BD", {"Bangladesh", "+880"}},
        {"NP", {"Nepal", "+977"}},  {"ZA", {"South Africa", "+27"}},          {"BR", {"Brazil", "+55"}},
        {"JM", {"Jamaica", "+1"}},  {"KZ", {"Kazakhstan", "+7"}},             {"GB", {"United Kingdom", "+44"}},
    };
    for (const auto& [code, expected] : known) {
        const Country c = CountryList::byCode(code);
        EXPECT_EQ(c.name, expected.first);
        EXPECT_EQ(c.callingCode, expected.second);
    }
}

// "The first country with this calling code" decides every resolution by calling code, so the
// country that owns each shared numbering plan must come first, and a newly shared code must
// be decided here.
TEST(CountryListTest, TheOwnerOfASharedCallingCodeComesFirst)
{
    const std::map<QString, QString> owners = {
        {"+1", "US"},   {"+7", "RU"},   {"+39", "IT"},  {"+44", "GB"},  {"+47", "NO"},  {"+61", "AU"},
        {"+64", "NZ"},  {"+212", "MA"}, {"+262", "RE"}, {"+358", "FI"}, {"+590", "GP"}, {"+599", "CW"},
    };
    // Each vector keeps the order of the list, so its front is the country a lookup by calling
    // code would give.
    std::map<QString, std::vector<QString>> byCallingCode;
    for (const Country& c : CountryList::all())
        byCallingCode[c.callingCode].push_back(c.code);
    std::map<QString, QString> sharedFirst;
    for (const auto& [callingCode, codes] : byCallingCode) {
        if (codes.size() > 1)
            sharedFirst[callingCode] = codes.front();
    }
    // Comparing whole maps fails both ways: when a shared code has no owner above, and when a code
    // listed above is no longer shared.
    EXPECT_EQ(sharedFirst, owners);
    EXPECT_EQ(byCallingCode["+1"].size(), 25u); // the whole North American plan
    EXPECT_EQ(byCallingCode["+1"][1], "CA");
}

// No trimming and no change of case happen here, and a miss throws instead of giving an empty
// country. Callers with free text have to normalise it first.
TEST(CountryListTest, ByCodeTakesTheExactCodeAndFailsOtherwise)
{
    EXPECT_EQ(CountryList::byCode("IN").name, "India");
    EXPECT_EQ(CountryList::byCode("GB").name, "United Kingdom");
    EXPECT_THROW(CountryList::byCode("ZZ"), CountryNotFound);
    EXPECT_THROW(CountryList::byCode("in"), CountryNotFound);
    EXPECT_THROW(CountryList::byCode(""), CountryNotFound);
}

// Each letter A to Z becomes a regional indicator symbol counted from U+1F1E6, so "IN" gives
// U+1F1EE and U+1F1F3. A digit, a small letter or an empty code gives an empty string, never half
// a flag.
TEST(CountryListTest, TheFlagIsTheEmojiOfTheTwoLetterCode)
{
    EXPECT_EQ(CountryList::byCode("IN").flagEmoji(), QString::fromUtf8("🇮🇳"));
    EXPECT_EQ(CountryList::byCode("GB").flagEmoji(), QString::fromUtf8("🇬🇧"));
    EXPECT_EQ((Country{"x", "I1", "+1"}).flagEmoji(), QString());
    EXPECT_EQ((Country{"x", "in", "+1"}).flagEmoji(), QString());
    EXPECT_EQ((Country{"x", "", "+1"}).flagEmoji(), QString());
}

} // namespace

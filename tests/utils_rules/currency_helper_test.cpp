/*
 * Covers the currency shown across the app: how it starts from the stored country, how a picked
 * country changes and stores it, and how a country is matched to the currency table.
 * CurrencyHelper::controller() creates one shared controller on first use and registers it.
 * Resetting the registry therefore plays the part of an application restart, while the store keeps
 * its values.
 */
#include "app/core/country/currency_helper.h"

#include "app/core/logger_helper.h"
#include "tests/utils_rules/rules_test_support.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using rules_test::country;

namespace {

class CurrencyTest : public rules_test::StoreTest {
protected:
    static QStringList activeOf(const CurrencyController* c)
    {
        return {c->activeCountryCode.peek(), c->activeCurrencyCode.peek(), c->activeSymbol.peek()};
    }
};

TEST_F(CurrencyTest, TheSharedControllerIsPermanentAndStartsFromTheStoredCountry)
{
    struct Case {
        std::optional<QString> stored;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {std::nullopt, {"IN", "INR", "₹"}}, {"GB", {"GB", "GBP", "£"}},     {"+1", {"US", "USD", "$"}},
        {"971", {"AE", "AED", "د.إ"}},      {" jp ", {"JP", "JPY", "¥"}},   {"+44", {"GB", "GBP", "£"}},
        {"ZZ", {"IN", "INR", "₹"}},
    };
    for (const Case& c : cases) {
        // Without the reset, controller() would hand back the one built for the previous row, and
        // the newly stored code would never be read.
        bx::Registry::instance().reset();
        if (c.stored)
            storeText(StoreKeys::kCountryCode, *c.stored);
        else
            bx::test::run(Constants::prefs->remove(StoreKeys::kCountryCode));
        AppLogger::Capture capture;
        CurrencyController* controller = CurrencyHelper::controller();
        EXPECT_EQ(activeOf(controller), c.expected) << c.stored.value_or("absent").toStdString();
        EXPECT_EQ(CurrencyHelper::controller(), controller);
        if (c.stored == "ZZ") {
            EXPECT_TRUE(capture.all().contains("⚠️ [CurrencyHelper] Could not resolve active currency for 'ZZ'"));
        }
    }
    // The controller has to survive the removal of everything not permanent; the same pointer
    // shows that it was kept and not rebuilt.
    const CurrencyController* controller = CurrencyHelper::controller();
    bx::Registry::instance().removeAllNonPermanent();
    EXPECT_EQ(CurrencyHelper::controller(), controller);
}

TEST_F(CurrencyTest, APickedCountryBecomesTheCurrencyAndTheStoredCountry)
{
    CurrencyHelper::setCurrencyFromCountryObject(country("JM"));
    EXPECT_EQ(activeOf(CurrencyHelper::controller()), (QStringList{"JM", "JMD", "J$"}));
    // The controller has changed by the time the setter returns, but the write to the store may
    // still be pending, so it is given time to finish before the store is read.
    rules_test::settle();
    EXPECT_EQ(storedCountryCode(), "JM");

    // The next start of the application shows it again.
    bx::Registry::instance().reset();
    EXPECT_EQ(activeOf(CurrencyHelper::controller()), (QStringList{"JM", "JMD", "J$"}));
}

// The first key that matches wins. Atlantis with "fr" and +999 resolves by its code in any case, "
// japan " by its trimmed name, and "QQ" with +44 by the calling code once code and name have
// failed. The calling code may lack its plus, as "1" does.
TEST_F(CurrencyTest, ACountryIsResolvedByCodeThenNameThenCallingCode)
{
    struct Case {
        Country given;
        QString expected; // two-letter code of the currency's country, or "none"
    };
    const std::vector<Case> cases = {
        {country("DE"), "DE"},
        {Country{"Atlantis", "fr", "+999"}, "FR"},
        {Country{" japan ", "", ""}, "JP"},
        {Country{"", "QQ", "+44"}, "GB"},
        {Country{"", "", "1"}, "US"},
        {Country{"Atlantis", "QQ", "+999"}, "none"},
    };
    for (const Case& c : cases) {
        const auto resolved = CurrencyHelper::resolveCountry(c.given);
        EXPECT_EQ(resolved ? resolved->first : QStringLiteral("none"), c.expected) << c.given.name.toStdString();
    }

    AppLogger::Capture capture;
    // A country that cannot be resolved is only logged: the currency stays as it was and nothing
    // is stored.
    CurrencyHelper::setCurrencyFromCountryObject(Country{"Atlantis", "QQ", "+999"});
    EXPECT_EQ(activeOf(CurrencyHelper::controller()), (QStringList{"IN", "INR", "₹"}));
    EXPECT_TRUE(capture.all().contains("Could not resolve currency info for country: Atlantis (+999)"));
    // Waiting matters for the negative check too, since a write still under way would otherwise go
    // unnoticed.
    rules_test::settle();
    EXPECT_EQ(storedCountryCode(), std::nullopt);
}

// Adding a country to CountryList without a currency fails here. The lookup gives an empty
// optional for an unknown code, so it is asserted before it is read.
TEST(CurrencyTableTest, EveryCountryOfTheListHasACurrency)
{
    const QRegularExpression iso4217("^[A-Z]{3}$");
    for (const Country& c : CountryList::all()) {
        const auto currency = CurrencyHelper::currencyForCountryCode(c.code);
        ASSERT_TRUE(currency) << c.code.toStdString();
        EXPECT_TRUE(iso4217.match(currency->currencyCode).hasMatch()) << c.code.toStdString();
        EXPECT_FALSE(currency->symbol.trimmed().isEmpty()) << c.code.toStdString();
    }
    // CA and US share +1, and KZ and RU share +7, so these rows also show that the table goes by
    // two-letter code and not by calling code.
    const std::vector<std::tuple<QString, QString, QString>> known = {
        {"IN", "INR", "₹"}, {"US", "USD", "$"}, {"CA", "CAD", "C$"}, {"GB", "GBP", "£"}, {"DE", "EUR", "€"},
        {"AE", "AED", "د.إ"}, {"SA", "SAR", "﷼"}, {"KZ", "KZT", "₸"}, {"RU", "RUB", "₽"}, {"LK", "LKR", "Rs"},
    };
    for (const auto& [code, currencyCode, symbol] : known) {
        const auto currency = CurrencyHelper::currencyForCountryCode(code);
        ASSERT_TRUE(currency) << code.toStdString();
        EXPECT_EQ(currency->currencyCode, currencyCode);
        EXPECT_EQ(currency->symbol, symbol);
    }
    EXPECT_FALSE(CurrencyHelper::currencyForCountryCode("ZZ"));
}

// A bare controller reads no store; its initial values are the same as the fallback for an unknown
// stored country.
TEST(CurrencyControllerTest, StartsWithTheRupee)
{
    const CurrencyController controller;
    EXPECT_EQ(controller.activeCountryCode.peek(), "IN");
    EXPECT_EQ(controller.activeCurrencyCode.peek(), "INR");
    EXPECT_EQ(controller.activeSymbol.peek(), "₹");
}

} // namespace

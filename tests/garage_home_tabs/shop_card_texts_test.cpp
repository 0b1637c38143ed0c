// What a shop home's job card shows where a garage's names the vehicle: the product, the
// garments with their count, quantity and first amount, the advances, or the serviced item.

#include "app/screens/garage/garage_home/garage_job_rows.h"
#include "app/core/country/currency_helper.h"
#include "platform/state/registry.h"

#include <gtest/gtest.h>
#include <simdjson.h>

namespace {

using Job = GarageShopCustomerEmployeeReminderJobCardListData;

Job parseShopJob(const std::string& text)
{
    static simdjson::dom::parser parser;
    return Job::fromJson(parser.parse(text).value());
}

std::optional<QString> shopOpt(const char* s) { return s ? std::optional(QString::fromUtf8(s)) : std::nullopt; }
QString shopMoney(const char* amount) { return CurrencyHelper::formatAmountWithCurrency(QString::fromLatin1(amount)); }

// The first amount formatted chooses the currency; the texts compared are formatted after it.
class ShopCardTexts : public ::testing::Test {
protected:
    void SetUp() override { shopMoney("0"); }
    // The currency controller is registered for good; the next test starts without it.
    void TearDown() override { bx::Registry::instance().reset(); }
};

TEST_F(ShopCardTexts, GarmentsProductsAndItemsFillTheVehiclesPlaces)
{
    const struct {
        const char* json;
        const char* title;
        const char* second;
        std::optional<QString> variant;
    } cases[] = {
        // Two lines: the first garment with the count of the others; its quantity and " & more".
        {R"({"jobsheet_garment":[{"name":"Shirt","quantity":3,"price":40,"total_amount":120},{"name":"Saree","quantity":1,"price":120}]})",
         "Shirt (+1)", "Qty: 3 & more", QStringLiteral("Amt: ") + shopMoney("120")},
        // One line without a quantity counts 1; without a total its price is the amount.
        {R"({"jobsheet_garment":[{"name":"Blanket","price":250}]})", "Blanket", "Qty: 1", QStringLiteral("Amt: ") + shopMoney("250")},
        // A garment line without a name.
        {R"({"jobsheet_garment":[{"quantity":2},{"name":"Coat"},{"name":"Tie"}]})", "Laundry Job (+2)", "Qty: 2 & more",
         QStringLiteral("Amt: ") + shopMoney("0")},
        // A product card names the product and its maker.
        {R"({"shopproduct":{"name":" Galaxy S21 ","brand_manufacturer":"Samsung"},"vehicle_info":{"vehicle_name":"x"}})", "Galaxy S21", "Samsung",
         std::nullopt},
        // A serviced item known by its name only.
        {R"({"vehicle_info":{"vehicle_number":null,"vehicle_name":"Galaxy A54"}})", "Galaxy A54", nullptr, std::nullopt},
        {R"({"vehicle_info":{"vehicle_number":"MH12AB1234","vehicle_name":"Swift"}})", "MH12AB1234", "Swift", std::nullopt},
        {R"({})", "No Product", nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const GarageJobRows::ShopCardTexts t = GarageJobRows::shopCardTexts(parseShopJob(c.json));
        EXPECT_EQ(t.title, shopOpt(c.title));
        EXPECT_EQ(t.second, shopOpt(c.second));
        EXPECT_EQ(t.variant, c.variant);
        EXPECT_EQ(t.advance, std::nullopt);
    }
}

TEST_F(ShopCardTexts, EachAdvanceShowsItsAmountAndMeans)
{
    const Job one = parseShopJob(R"({"jobsheet_advance_payments":[{"payment_amount":100,"payment_by":"Cash"}]})");
    EXPECT_EQ(GarageJobRows::shopCardTexts(one).advance, QStringLiteral("Advance ") + shopMoney("100") + QStringLiteral(" on Cash"));
    const Job two = parseShopJob(R"({"jobsheet_advance_payments":[{"payment_amount":50.5,"payment_by":"UPI"},{"payment_amount":20},{"payment_by":"Cash"}]})");
    EXPECT_EQ(GarageJobRows::shopCardTexts(two).advance,
              QStringLiteral("Advance ") + shopMoney("50.50") + QStringLiteral(" on UPI, ") + shopMoney("20")) << "an entry without an amount is left out";
}

} // namespace

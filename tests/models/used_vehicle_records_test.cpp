// Used-vehicle listings with their nested-or-flat parts, and the dealer's dashboard counts.

#include "app/models/entity/used_vehicle_dashboard_overview_entity.h"
#include "app/models/entity/vehicle_for_sale_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

TEST(UsedVehicleRecords, ListingsReadNestedAndFlatParts)
{
    const auto reply = bx::json::decodeReply<VehicleForSaleEntity>(bx::test::fixture("sell_buy_vehicles_list.json"));
    EXPECT_EQ(reply.totalPages, 4); // from total_page
    ASSERT_EQ(reply.data.value().size(), 2); // from buy_vehicles

    const VehicleForSaleData& nested = reply.data->at(0);
    ASSERT_TRUE(nested.vehicleInfo);
    EXPECT_EQ(nested.vehicleInfo->vehicleNumber, QStringLiteral("KA01AB1234")); // the object beats the flat key
    EXPECT_EQ(nested.vehicleInfo->vehicleTypeName, QStringLiteral("2"));        // the master id when no name
    EXPECT_EQ(nested.vehicleInfo->gearTypeName, QStringLiteral("Manual"));
    EXPECT_EQ(nested.username(), QStringLiteral("Ravi"));
    EXPECT_EQ(nested.phoneno(), QStringLiteral("8040001234")); // business_phoneno
    EXPECT_EQ(nested.buyerCustomerInfo.value().username, QStringLiteral("Kiran"));
    ASSERT_TRUE(nested.dealerProfileInfo);
    EXPECT_EQ(nested.dealerProfileInfo->businessPhone, QStringLiteral("8040009999"));
    EXPECT_EQ(nested.dealerProfileInfo->imageUrl, QStringLiteral("https://cdn.example.in/shop.jpg"));
    EXPECT_EQ(nested.dealerProfileInfo->businessServices, QStringList({"Detailing", "Inspection"}));
    EXPECT_EQ(nested.location(), QStringLiteral("Bengaluru")); // the dealer's location is empty
    EXPECT_EQ(nested.images, QStringList({"a.jpg", "5"}));
    EXPECT_TRUE(nested.isSellListing());
    EXPECT_FALSE(nested.isBuyListing());
    EXPECT_FALSE(nested.isSold());

    const VehicleForSaleData& flat = reply.data->at(1);
    ASSERT_TRUE(flat.vehicleInfo); // vehicle_info is a text: the listing's own keys
    EXPECT_EQ(flat.vehicleInfo->id, 77);
    EXPECT_EQ(flat.vehicleInfo->vehicleNumber, QStringLiteral("KA05XY0001"));
    EXPECT_EQ(flat.vehicleInfo->fuelTypeName, QStringLiteral("2"));
    EXPECT_EQ(flat.username(), QStringLiteral("Seller Sam"));
    ASSERT_TRUE(flat.buyerCustomerInfo); // from the buyer_ keys, never the seller's
    EXPECT_EQ(flat.buyerCustomerInfo->username, QStringLiteral("Buyer Bina"));
    EXPECT_EQ(flat.buyerCustomerInfo->phoneno, QStringLiteral("9000000022"));
    EXPECT_EQ(flat.buyerCustomerInfo->email, QStringLiteral("bina@example.in"));
    EXPECT_FALSE(flat.buyerCustomerInfo->city);
    ASSERT_TRUE(flat.dealerProfileInfo);
    EXPECT_EQ(flat.dealerProfileInfo->id, 77);
    EXPECT_EQ(flat.dealerProfileInfo->businessName, QStringLiteral("Flat Dealer"));
    EXPECT_EQ(flat.location(), QStringLiteral("Mysuru")); // the listing's city
    EXPECT_EQ(flat.budget, QStringLiteral("500000"));     // expected_price
    EXPECT_EQ(flat.images, QStringList({"a.jpg"}));       // image, after a null images
    EXPECT_TRUE(flat.isBuyListing());                     // "BUY"

    const Json written = reply.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"status", "message", "data", "total_pages"}));
    const QStringList listingKeys = {"id", "dealer_profile_id", "vehicle_id", "seller_customer_id", "buyer_customer_id",
                                     "sell_price", "sold_price", "budget", "status", "created_date", "time_ago",
                                     "owner_preference", "vehicle_age", "extra_status"};
    EXPECT_EQ(keysOf(written["data"][0]), listingKeys);
    EXPECT_EQ(keysOf(written["data"][1]), listingKeys);
    EXPECT_EQ(written["data"][1]["budget"], "500000");
    EXPECT_EQ(written["data"][1]["status"], "BUY");
    EXPECT_EQ(written["total_pages"], 4);
}

TEST(UsedVehicleRecords, ListingRulesAndKindTests)
{
    const auto vehicleNumber = [](const VehicleForSaleData& l) { return l.vehicleInfo ? l.vehicleInfo->vehicleNumber : std::nullopt; };
    const auto hasVehicle = [](const VehicleForSaleData& l) { return l.vehicleInfo.has_value(); };
    const auto budget = [](const VehicleForSaleData& l) { return l.budget; };
    const auto status = [](const VehicleForSaleData& l) { return l.status; };
    const auto images = [](const VehicleForSaleData& l) { return l.images; };
    const auto buy = [](const VehicleForSaleData& l) { return l.isBuyListing(); };
    const auto sell = [](const VehicleForSaleData& l) { return l.isSellListing(); };
    const auto sold = [](const VehicleForSaleData& l) { return l.isSold(); };
    const auto seller = [](const VehicleForSaleData& l) { return l.username(); };
    const auto listings = [](const VehicleForSaleEntity& r) { return std::optional<qint64>(r.data ? r.data->size() : -1); };
    const auto pages = [](const VehicleForSaleEntity& r) { return r.totalPages; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    const Row rows[] = {
        {"no vehicle keys", decodedField<VehicleForSaleData>("{'id':1,'vehicle_info':'x','vehicle_number':null}", hasVehicle), "false"},
        {"vehicle_model triggers", decodedField<VehicleForSaleData>("{'vehicle_model':'City'}", hasVehicle), "true"},
        {"object beats flat", decodedField<VehicleForSaleData>("{'vehicle_info':{'vehicle_number':'A'},'vehicle_number':'B'}", vehicleNumber), "\"A\""},
        {"vehicle id text", decodedField<VehicleForSaleData>("{'vehicle_info':{'id':'3'}}", vehicleNumber), "refused"},
        {"flat vehicle id text", decodedField<VehicleForSaleData>("{'id':'3'}", vehicleNumber), "refused"},
        {"dealer id text", decodedField<VehicleForSaleData>("{'dealer_profile_info':{'id':'3'}}", vehicleNumber), "refused"},
        {"budget null", decodedField<VehicleForSaleData>("{'budget':null,'expected_price':500000}", budget), "\"500000\""},
        {"budget empty", decodedField<VehicleForSaleData>("{'budget':'','expected_price':500000}", budget), "\"\""},
        {"max_budget last", decodedField<VehicleForSaleData>("{'max_budget':9.5}", budget), "\"9.5\""},
        {"no status", decodedField<VehicleForSaleData>("{}", status), "\"sell\""},
        {"empty status stays", decodedField<VehicleForSaleData>("{'status':''}", status), "\"\""},
        {"images mixed", decodedField<VehicleForSaleData>("{'images':['a.jpg','',5]}", images), "[\"a.jpg\",\"5\"]"},
        {"images []", decodedField<VehicleForSaleData>("{'images':[],'image':'b.jpg'}", images), "[]"},
        {"image text", decodedField<VehicleForSaleData>("{'image':'a.jpg'}", images), "[\"a.jpg\"]"},
        {"image empty text", decodedField<VehicleForSaleData>("{'image':''}", images), "null"},
        {"images a number", decodedField<VehicleForSaleData>("{'images':5,'image':'a.jpg'}", images), "null"},
        {"no status: sell", decodedField<VehicleForSaleData>("{}", sell), "true"},
        {"BUY", decodedField<VehicleForSaleData>("{'status':'BUY'}", buy), "true"},
        {"sell with a budget is both", decodedField<VehicleForSaleData>("{'status':'sell','budget':'1'}", buy), "true"},
        {"all with both prices: not buy", decodedField<VehicleForSaleData>("{'status':'all','budget':'1','sell_price':'2'}", buy), "false"},
        {"all with both prices: not sell", decodedField<VehicleForSaleData>("{'status':'all','budget':'1','sell_price':'2'}", sell), "false"},
        {"extra_status Sold", decodedField<VehicleForSaleData>("{'extra_status':'Sold'}", sold), "true"},
        {"sold_price 0", decodedField<VehicleForSaleData>("{'sold_price':0}", sold), "true"},
        {"sold_price empty", decodedField<VehicleForSaleData>("{'sold_price':''}", sold), "true"},
        {"'sold ' with a blank", decodedField<VehicleForSaleData>("{'extra_status':'sold '}", sold), "false"},
        {"buyer only: no seller", decodedField<VehicleForSaleData>("{'buyer_customer_info':{'username':'B'}}", seller), "\"\""},
        {"data an object, vehicles a list", decodedField<VehicleForSaleEntity>("{'data':{},'vehicles':[{}]}", listings), "-1"},
        {"buy_vehicles", decodedField<VehicleForSaleEntity>("{'buy_vehicles':[{},{}]}", listings), "2"},
        {"a text listing", decodedField<VehicleForSaleEntity>("{'data':['x']}", listings), "refused"},
        {"total_page 4", decodedField<VehicleForSaleEntity>("{'total_page':4}", pages), "4"},
        {"total_pages text", decodedField<VehicleForSaleEntity>("{'total_pages':'4','total_page':4}", pages), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;
}

TEST(UsedVehicleRecords, DashboardCountsAcceptNumbersAndDigits)
{
    const auto overview = bx::json::decodeReply<UsedVehicleDashboardOverviewEntity>(
        bx::test::fixture("used_vehicle_dashboard_overview.json"));
    EXPECT_EQ(overview.status, 1);          // "1"
    EXPECT_EQ(overview.totalCustomer, 7);   // " 7 "
    ASSERT_TRUE(overview.statcardStatusCounts);
    EXPECT_EQ(overview.statcardStatusCounts->all, 12); // 12.0
    EXPECT_EQ(overview.statcardStatusCounts->forSell, 5);
    EXPECT_FALSE(overview.statcardStatusCounts->forSold); // absent
    ASSERT_TRUE(overview.extraStatusCounts);
    EXPECT_FALSE(overview.extraStatusCounts->reserved); // "abc"
    EXPECT_FALSE(overview.extraStatusCounts->booked);   // true
    const Json written = overview.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"status", "total_vehicle", "total_customer", "statcard_status_counts",
                                            "extra_status_counts", "message"}));
    EXPECT_EQ(written["statcard_status_counts"].dump(), R"({"All":12,"For Sell":5,"For Buy":7,"For Sold":null})");
    EXPECT_EQ(keysOf(written["extra_status_counts"]),
              QStringList({"All", "On Display", "On Customer", "At Workshop", "In Transit", "Reserved", "Booked", "Cancelled"}));

    const auto all = [](const UsedVehicleDashboardOverviewEntity& r) {
        return r.statcardStatusCounts ? r.statcardStatusCounts->all : std::nullopt;
    };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    const Row rows[] = {
        {"12", decodedField<UsedVehicleDashboardOverviewEntity>("{'statcard_status_counts':{'All':12}}", all), "12"},
        {"' 12 '", decodedField<UsedVehicleDashboardOverviewEntity>("{'statcard_status_counts':{'All':' 12 '}}", all), "12"},
        {"12.0", decodedField<UsedVehicleDashboardOverviewEntity>("{'statcard_status_counts':{'All':12.0}}", all), "12"},
        {"'12.0'", decodedField<UsedVehicleDashboardOverviewEntity>("{'statcard_status_counts':{'All':'12.0'}}", all), "null"},
        {"abc", decodedField<UsedVehicleDashboardOverviewEntity>("{'statcard_status_counts':{'All':'abc'}}", all), "null"},
        {"true", decodedField<UsedVehicleDashboardOverviewEntity>("{'statcard_status_counts':{'All':true}}", all), "null"},
        {"counts null", decodedField<UsedVehicleDashboardOverviewEntity>("{'statcard_status_counts':null}", all), "null"},
        {"counts a list", decodedField<UsedVehicleDashboardOverviewEntity>("{'statcard_status_counts':[]}", all), "refused"},
        {"extra counts a text", decodedField<UsedVehicleDashboardOverviewEntity>("{'extra_status_counts':'x'}", all), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;
}

} // namespace

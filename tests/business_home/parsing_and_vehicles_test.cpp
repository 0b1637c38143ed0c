// How the home reads a job-card row's vehicle, and the business vehicle list it keeps from the
// lookup controller's pages.

#include "tests/business_home/business_home_test_support.h"

#include "app/widget/controller/custom_list_controller.h"

#include <gtest/gtest.h>

using namespace business_home_test;

namespace {

// Runs each shape of `vehicle_info` through both the job-card and the reminder list, which must
// agree on it. An object counts, bare or as the first entry of a list; empty containers, texts and
// null give no vehicle, and the row itself is still kept.
TEST_F(HomeTest, AJobCardsVehicleIsTheObjectTheServerWrappedOrNone)
{
    const struct {
        const char* what;
        const char* vehicleInfo;
        std::optional<QString> number; // empty: no vehicle
    } cases[] = {
        {"a list with one object", R"([{"vehicle_number":"MH12AB1234"}])", QStringLiteral("MH12AB1234")},
        {"a list whose first is an object", R"([{"vehicle_number":"MH01"},{"vehicle_number":"MH02"}])", QStringLiteral("MH01")},
        {"an object", R"({"vehicle_number":"KA05"})", QStringLiteral("KA05")},
        {"an empty list", "[]", std::nullopt},
        {"an empty object", "{}", std::nullopt},
        {"a list of texts", R"(["MH12AB1234"])", std::nullopt},
        {"null", "null", std::nullopt},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The fragment is spliced in as raw JSON, so the parser meets each shape exactly as
        // written in the table.
        const std::string reply =
            std::string(R"({"status":1,"data":[{"id":1,"status":"Pending","vehicle_info":)") + k.vehicleInfo + "}]}";
        server.reply("POST", kJobs, FakeReply::json(reply));
        server.reply("POST", kReminders, FakeReply::json(reply));
        run(home->jobs.reload());
        run(home->reminders.reload());
        for (const auto* list : {&home->jobs.rows, &home->reminders.rows}) {
            ASSERT_EQ(list->peek().size(), 1);
            const auto& vehicle = list->peek().first().vehicleInfo;
            // Compares presence first; the number is read only when both sides have one, so a
            // mismatch is reported without touching an empty optional.
            EXPECT_EQ(vehicle.has_value(), k.number.has_value());
            if (vehicle && k.number)
                EXPECT_EQ(vehicle->vehicleNumber, k.number);
        }
    }
}

// A vehicle page as the lookup controller reads it.
std::string vehiclePage(const std::vector<std::optional<int>>& ids)
{
    // An empty id makes a row with no `id` key at all, while 3 gives id 3 and number "V3".
    ordered_json rows = ordered_json::array();
    for (const auto& id : ids)
        rows.push_back(id ? ordered_json{{"id", *id}, {"vehicle_number", "V" + std::to_string(*id)}} : ordered_json{{"vehicle_number", "no id"}});
    return ordered_json{{"status", 1}, {"vehicle", rows}}.dump();
}

TEST_F(HomeTest, VehiclePagesMergeByIdAndASearchReloadsTheFirstPage)
{
    setLoginType("garage");
    // The vehicle load goes through this controller, so it must exist before the first fetch.
    CustomListController::findOrCreate();
    constexpr const char* kVehicles = "garage_shop_vehicle_list";
    server.replyOnce("POST", kVehicles, FakeReply::json(vehiclePage({1, 2, 3})));
    // The second page overlaps on purpose: 3 is already in the list and one row has no id. Pages
    // {1, 2, 3} and {3, none, 4} must merge to 1, 2, 3, 4.
    server.replyOnce("POST", kVehicles, FakeReply::json(vehiclePage({3, std::nullopt, 4})));
    run(home->fetchVehicleList(1, true, false, {.startDate = QStringLiteral("2026-12-01")}));
    EXPECT_EQ(home->vehicleList.peek().size(), 3);
    EXPECT_EQ(home->vehiclePage.peek(), 1);
    run(home->loadMoreVehicles(QStringLiteral("2026-12-01"), std::nullopt));
    QList<qint64> ids;
    // A row without an id would show up as -1, so the comparison fails if one slips into the list.
    for (const auto& v : home->vehicleList.peek())
        ids << v.id.value_or(-1);
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(home->vehiclePage.peek(), 2);
    EXPECT_EQ(bodyTo(kVehicles, 1)["page"], 2);
    EXPECT_FALSE(home->isLoadingMoreVehicles.peek());
    EXPECT_FALSE(home->isLoading.peek());

    // Clearing the search while vehicles show asks for nothing; typing one asks for page 1
    // without the range.
    server.clearRequests();
    home->updateSearchVehicle(QString());
    settle();
    EXPECT_EQ(server.requestCount(), 0u);
    server.reply("POST", kVehicles, FakeReply::json(vehiclePage({9})));
    home->updateSearchVehicle(QStringLiteral("MH12"));
    // The list shrinks from four vehicles to one, which shows that a search replaces the rows
    // where a next page merges them.
    ASSERT_TRUE(waitUntil([&] { return home->vehicleList.peek().size() == 1; }));
    // Comparing the whole body also proves that the start date of the earlier fetch is not carried
    // along.
    EXPECT_EQ(bodyTo(kVehicles), ordered_json::parse(R"({"search":"MH12","page":1})"));
    EXPECT_EQ(home->vehicleSearch.peek(), "MH12");

    // After a vehicle change: page 1, then the overview.
    server.clearRequests();
    server.reply("POST", kOverview, FakeReply::json(kOverviewReply));
    run(home->refreshVehicleData());
    const auto requests = server.requests();
    // The exact total comes first, so both indexes below exist and no further request went out.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/api/garage_shop_vehicle_list");
    EXPECT_EQ(requests[1].path, "/api/garage_shop_dashboard_overview");
}

TEST_F(HomeTest, WithoutTheLookupControllerAVehicleLoadOnlyLogs)
{
    // No lookup controller is created here. The load must end by itself with one log line, the
    // loading flag down and no request sent.
    run(home->fetchVehicleList(1, true, false));
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching Vehicle list: ")).size(), 1);
    EXPECT_FALSE(home->isLoading.peek());
    EXPECT_EQ(server.requestCount(), 0u);
}

} // namespace

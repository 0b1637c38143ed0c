// The home's counts follow a change made elsewhere: a saved vehicle reloads the vehicles and
// the dashboard overview that the Vehicle tile reads.

#include "tests/first_screens/first_screens_test_support.h"

#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"

using namespace first_screens_test;

namespace home_refresh_test {

class HomeRefreshTest : public FirstScreensTest {};

TEST_F(HomeRefreshTest, ASavedVehicleReloadsTheOverviewTheVehicleTileReads)
{
    server.reply("POST", "garage_shop_dashboard_overview", FakeReply::json(R"({"status":1,"total_vehicle":2})"));
    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(R"({"status":1,"data":[],"total_page":1})"));
    server.reply("POST", "vehicle_registration", FakeReply::json(R"({"status":1,"message":"Vehicle added"})"));
    CustomListController::findOrCreate(true);
    auto* home = GarageEmpHomeController::findOrCreate();
    run(home->fetchDashboardOverview(true));
    // A load of the home's own may have overtaken this one: its answer is the same.
    ASSERT_TRUE(waitUntil([home] { return home->dashboardOverview.peek().has_value(); }));
    EXPECT_EQ(home->dashboardOverview.peek()->totalVehicle, 2);

    // The home's own first loads end first: an overview still on its way would read the next
    // answer and stand in for the reload the save asks for.
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    settle();
    EXPECT_EQ(home->dashboardOverview.peek()->totalVehicle, 2);
    server.reply("POST", "garage_shop_dashboard_overview", FakeReply::json(R"({"status":1,"total_vehicle":3})"));
    server.clearRequests();
    auto* vehicles = bx::put(new GenericVehicleController);
    // A save asks for the owner and the vehicle's name; a saved form is emptied.
    const auto fill = [vehicles] {
        vehicles->vehicleNumberController->setText(QStringLiteral("MH12ZZ0042"));
        vehicles->vehicleNameController->setText(QStringLiteral("Swift"));
        vehicles->mobile()->setText(QStringLiteral("9876512345"));
        vehicles->ownerName()->setText(QStringLiteral("Asha Rao"));
    };
    fill();
    EXPECT_TRUE(run(vehicles->vehicleRegistration(QStringLiteral("1"), QString())));
    // The home's vehicles and its overview are asked again; the tile reads the new count.
    ASSERT_TRUE(waitUntil([&] {
        settle(1);
        return home->dashboardOverview.peek() && home->dashboardOverview.peek()->totalVehicle == 3
               && !server.requestsTo("/api/garage_shop_vehicle_list").empty();
    })) << "the Vehicle tile would still read 2, or the home's vehicles were not reloaded";
    EXPECT_EQ(server.requestsTo("/api/garage_shop_vehicle_list").size(), 1u) << "the home's vehicles are reloaded once";

    // A refused save changes nothing at home.
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    settle();
    server.reply("POST", "vehicle_registration", FakeReply::json(R"({"status":0,"message":"Vehicle already registered"})"));
    server.clearRequests();
    fill();
    EXPECT_FALSE(run(vehicles->vehicleRegistration(QStringLiteral("1"), QString())));
    settle();
    EXPECT_EQ(server.requestsTo("/api/garage_shop_dashboard_overview").size(), 0u);
}

} // namespace home_refresh_test

/*
 * Sets up a signed-in session with a fake server for the vehicle tests and takes it down again.
 * SetUp prepares the registry and the profile controller, and a test then calls start, which
 * builds the vehicle controller and fills c, s and lists; they are null until then. The remaining
 * helpers read back what the server received and which error toasts appeared. The registry and the
 * list settings outlive a single test, so both are reset on the way in and on the way out.
 */
#pragma once
// The vehicle controller registered against the fake server, with the helpers its tests share.

#include "app/api/api_helper.h"
#include "app/core/country/country_list.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vehicle_test {

using bx::test::FakeReply;
using bx::test::ReplyGate;
using nlohmann::ordered_json;

inline Country india() { return CountryList::byCode(QStringLiteral("IN")); }

inline AccountMasterData master(qint64 id, const char* name)
{
    AccountMasterData t;
    t.id = id;
    t.name = QString::fromUtf8(name);
    return t;
}

class VehicleTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        CustomListController::settings().reset();
        signIn("tok-70");
        // This is registered ahead of start, so it is already there when the vehicle controller is
        // constructed.
        bx::put(new ProfileDetailController);
    }
    // Registers the controller, which starts its own loads; their unscripted replies fail.
    void start()
    {
        c = bx::put(new GenericVehicleController);
        s = c->customerSelectionController;
        lists = c->customListController;
        s->selectedCountry.set(india());
        // The start-up loads must end here, or a test could mistake one of them for a request it
        // caused.
        ASSERT_TRUE(bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
    }
    void TearDown() override
    {
        // A reply still held at a gate keeps its request in flight, so waiting for zero could
        // never end; the count only has to fall to the number held. std::cmp_less_equal compares
        // the two counts by value even if their signedness differs.
        EXPECT_TRUE(bx::test::waitUntil([this] { return std::cmp_less_equal(ApiHelper::requestsInFlight(), server.heldAtGate()); }));
        bx::Registry::instance().reset();
        // The flush comes after the registry reset, so deletions queued by that reset run while
        // the fixture is still up.
        feature_test::flushDeletes();
        CustomListController::settings().reset();
        ApiTest::TearDown();
    }

    size_t sent(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    // Gives a null JSON value when nothing was sent to the endpoint, so a caller checking for an
    // absent key must first make sure a request exists.
    ordered_json lastBody(const char* endpoint) const
    {
        const auto requests = server.requestsTo(std::string("/api/") + endpoint);
        return requests.empty() ? ordered_json() : requests.back().json();
    }
    std::vector<QString> errorTexts() const
    {
        std::vector<QString> out;
        for (const feature_test::Toast& t : toasts.toasts)
            if (t.kind == feature_test::Toast::Kind::Error)
                out.push_back(t.text);
        return out;
    }
    void loginAs(const char* type) { bx::test::run(store().setString(StoreKeys::kSelectedLoginType, QString::fromUtf8(type))); }

public:
    GenericVehicleController* c = nullptr;
    CustomerSelectionController* s = nullptr;
    CustomListController* lists = nullptr;
    feature_test::ToastRecorder toasts;
};

} // namespace vehicle_test

/*
 * Puts each picker test between the same clean start and clean end, and drives a phone lookup from
 * typing to handled reply. The registry and the list settings are shared by the whole process, so
 * they are reset both before and after a test. A test gives the fake server a body built by the
 * reply helpers, calls lookUp, and then checks the controller or what was posted.
 */
#pragma once
// The fixture of the customer picker tests: a fake server, a clean registry, the manual
// clock and a signed-in session; helpers that answer `customer_list` and run one lookup.

#include "app/api/api_helper.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <nlohmann/json.hpp>

#include <string>

namespace customer_picker_test {

using nlohmann::ordered_json;

// A customer as `customer_list` sends one, with every key the form fills.
inline ordered_json fullCustomer()
{
    // Values are uneven on purpose of coverage: ids appear as a number and as text, the two dates
    // use different orders, and tag_id and tags_name contain entries that are blank, zero or not
    // numeric.
    return ordered_json{{"id", 41},
                        {"username", "Ravi Patel"},
                        {"company_name", "Patel Motors"},
                        {"countryCode", "+91"},
                        {"email", "ravi@patel.in"},
                        {"city", "Surat"},
                        {"state", "Gujarat"},
                        {"country", "India"},
                        {"address", "12 Ring Road"},
                        {"location", "Adajan, Surat"},
                        {"birthday_date", "05-03-1990"},
                        {"anniversary_date", "2015-11-20"},
                        {"business_countrycode", "+91"},
                        {"business_countrycode2", "+971"},
                        {"business_phoneno2", "501234567"},
                        {"business_countrycode3", "+44"},
                        {"business_phoneno3", "7911123456"},
                        {"flat_house_number", "B-4"},
                        {"building_society_name", "Green Park"},
                        {"wing", "East"},
                        {"area", "Adajan"},
                        {"pin_code", 395009},
                        {"customer_grade_id", "2"},
                        {"customer_grade_name", "B"},
                        {"tag_id", "3, x,0,7"},
                        {"tags_name", "Fleet, ,Vip"},
                        {"pan_number", "ABCDE1234F"},
                        {"aadhar_number", "123412341234"},
                        {"gst_number", "24ABCDE1234F1Z5"},
                        {"add_by", "business"}};
}

inline std::string listReply(const ordered_json& rows)
{
    // The rows go in unchanged, so pass a JSON array even for a single customer.
    return ordered_json{{"status", 1}, {"message", "ok"}, {"data", rows}}.dump();
}

class CustomerPickerTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        // The base setup comes first because signing in and the resets build on it.
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        CustomListController::settings().reset();
        signIn("tok-46");
    }
    void TearDown() override
    {
        // EXPECT and not ASSERT: after a timeout the cleanup below must still run, or state would
        // leak into the next test.
        EXPECT_TRUE(bx::test::waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
        bx::Registry::instance().reset();
        // Runs after the registry reset, so deletes queued by that reset are done before the base
        // fixture is torn down.
        feature_test::flushDeletes();
        CustomListController::settings().reset();
        ApiTest::TearDown();
    }

    // Takes the endpoint without its /api/ prefix and counts the requests the server has received
    // for it.
    size_t sent(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    ordered_json lastBody(const char* endpoint) const
    {
        const auto requests = server.requestsTo(std::string("/api/") + endpoint);
        // With no request yet this gives a null JSON value, since back() on an empty list is
        // undefined.
        return requests.empty() ? ordered_json() : requests.back().json();
    }

    // Types `phone` into the form, runs the auto-fill lookup through its debounce and waits
    // for the reply to be handled.
    void lookUp(CustomerSelectionController& c, const QString& phone, CustomerSearchOptions options = {})
    {
        // Taken first so that lookUp can be used several times in one test: each call expects one
        // request more than before.
        const size_t before = sent("customer_list");
        c.mobile->setText(phone);
        // The call returns before the clock is moved, and advancing the clock by the search delay
        // then lets the request go out.
        bx::test::run(c.searchCustomerByPhone(phone, std::move(options)));
        clock.clock.advance(CustomerSelectionController::kSearchDelayMs);
        // Fails for a phone that leads to no request, so lookUp suits only searches expected to
        // reach the server. A failed ASSERT leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(bx::test::waitUntil([&] { return sent("customer_list") == before + 1; }));
        // A request that was received is not yet a reply that was handled, hence the second wait.
        ASSERT_TRUE(bx::test::waitUntil([&] { return !c.isSearching.peek() && ApiHelper::requestsInFlight() == 0; }));
    }
};

} // namespace customer_picker_test

/*
 * Builds the commission controller over a scripted server, so that tests can drive it without any
 * screen and check its state, requests and toasts. Setup clears the registry, signs in and scripts
 * the catalogue; a test may then script the list reply, and must do so before it asks for the
 * controller, because creating the controller starts the first load. The free functions make the
 * reply bodies and are also used by the screen tests. The employees and the reload counter belong
 * to the fixture, and the controller reaches them through callbacks.
 */
#pragma once
// The commission controllers against the fake server: a signed-in garage owner, a clean
// registry, the toasts and log recorded, a two-service, one-part catalogue, and the employee
// controller built over a list of employees the test holds.

#include "app/core/constants.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/manage_commission/controllers/commission_registration.h"
#include "app/widget/screen/manage_commission/controllers/commission_rules.h"
#include "app/widget/screen/manage_commission/controllers/general_manage_commission_controller.h"
#include "app/widget/screen/manage_commission/controllers/generic_manage_commission_controller.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace commission_test {

using nlohmann::ordered_json;
using bx::test::FakeReply;

// The catalogue the picker loads: services 12 (350) and 13 (500), part 31 (1250.5).
inline std::string services()
{
    return ordered_json{{"status", 1},
                        {"services", {{{"id", 12}, {"name", "Oil Change"}, {"price", 350}}, {{"id", 13}, {"name", "Car Wash"}, {"price", 500}}}},
                        {"total_page", 1}}
        .dump();
}
inline std::string parts()
{
    return ordered_json{{"status", 1}, {"vehicle_parts", {{{"id", 31}, {"name", "Brake Pad Set"}, {"price", 1250.5}}}}, {"total_page", 1}}.dump();
}

// A rule-set row of employee `id`.
inline ordered_json ruleSet(qint64 id, const char* name, ordered_json services = ordered_json::array(), ordered_json parts = ordered_json::array())
{
    return ordered_json{{"id", id},
                        {"username", name},
                        {"countryCode", "+91"},
                        {"phoneno", "98765000" + std::to_string(id)},
                        {"email", std::string(name) + "@example.com"},
                        {"service_commission", std::move(services)},
                        {"product_commission", std::move(parts)}};
}

// A null totalPage leaves the key out of the body, which differs from sending 0. The status
// argument is the HTTP code; the status field in the body stays 1 whatever it is.
inline FakeReply listReply(ordered_json rows, ordered_json totalPage = 1, int status = 200)
{
    ordered_json body{{"status", 1}, {"message", "Data found"}, {"data", std::move(rows)}};
    if (!totalPage.is_null())
        body["total_page"] = totalPage;
    return FakeReply::json(body.dump(), status);
}

// Fills in just the id and name; the remaining fields keep their defaults.
inline EmployeeListData employee(qint64 id, const char* name)
{
    EmployeeListData e;
    e.id = id;
    e.username = QString::fromUtf8(name);
    return e;
}

// Fixture for controller tests. The order of calls is scriptList, then controller, then the
// actions under test.
class CommissionTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        // Drops controllers an earlier test may have registered, so that lookups in this test
        // cannot find them.
        bx::Registry::instance().reset();
        signIn("tok-79");
        bx::test::run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("garage")));
        server.reply("POST", "service_list", FakeReply::json(services()));
        server.reply("POST", "product_list", FakeReply::json(parts()));
        server.reply("POST", "complaint_list", FakeReply::json(R"({"status":1,"complaints":[],"total_page":1})"));
    }
    // The registry is emptied while the server and store still exist, and deferred deletes are
    // flushed so that no controller outlives them.
    void TearDown() override
    {
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }

    // The employee controller registered over `employees`, with the shared picker; its first
    // list load answered (an empty list unless the test scripted one) when `settle`.
    GenericManageCommissionController* controller(bool settle = true)
    {
        // Scripted only if the test has not done so, as this would otherwise replace its reply.
        // With settle false nothing is scripted here, so the test must supply the reply itself.
        if (settle && !m_listScripted)
            server.reply("POST", "garage_shop_employee_commission_list", listReply(ordered_json::array()));
        ServiceSelectionControllerInterface* picker = commission::registeredPicker();
        // Both callbacks capture the fixture, which is why teardown clears the registry before the
        // fixture goes. The employee list is copied on each call, so a test can change it after
        // the controller exists.
        auto* c = bx::put(new GenericManageCommissionController([this]() -> QCoro::Task<void> { ++employeeReloads; return bx::finishedTask(); },
                                                                [this] { return employees; }, picker),
                          {}, true);
        if (settle) {
            // The request is awaited first, because with nothing sent yet there would be no reply
            // to wait for. The flag comes last, since a delivered reply may still have to be
            // handled.
            EXPECT_TRUE(server.waitForRequests(1));
            EXPECT_TRUE(waitForReplies());
            EXPECT_TRUE(bx::test::waitUntil([c] { return c->hasLoaded.peek(); }));
        }
        return c;
    }
    void scriptList(FakeReply reply)
    {
        // Tells controller() to keep this reply. A handler set directly on the server does not
        // raise the flag, so such a test passes false to controller().
        m_listScripted = true;
        server.reply("POST", "garage_shop_employee_commission_list", std::move(reply));
    }

    GenericServiceSelectionController& pickerOf(ServiceSelectionControllerInterface* c) { return c->serviceSelectionController(); }

    std::vector<bx::test::ReceivedRequest> sentTo(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint); }
    size_t sent(const char* endpoint) const { return sentTo(endpoint).size(); }
    // An index past the end gives a JSON null, so a missing request fails the comparison instead
    // of reading out of range.
    ordered_json bodyOf(const char* endpoint, size_t index) const
    {
        const auto all = sentTo(endpoint);
        return index < all.size() ? all[index].json() : ordered_json();
    }
    // Gives a JSON null when nothing was sent to the endpoint.
    ordered_json lastBody(const char* endpoint) const
    {
        const auto all = sentTo(endpoint);
        return all.empty() ? ordered_json() : all.back().json();
    }
    QStringList toastTexts() const
    {
        QStringList out;
        for (const auto& t : toasts.toasts)
            out << t.text;
        return out;
    }
    // Lets queued events and replies run until nothing is in flight but what a gate holds.
    void settle()
    {
        EXPECT_TRUE(waitForReplies());
        // Handling events here may send new requests, which the second wait then covers.
        QCoreApplication::processEvents();
        EXPECT_TRUE(waitForReplies());
    }

    QList<EmployeeListData> employees;
    // Raised each time the controller calls its reload callback, which finishes at once and loads
    // nothing.
    int employeeReloads = 0;
    feature_test::ToastRecorder toasts;

private:
    bool m_listScripted = false;
};

} // namespace commission_test

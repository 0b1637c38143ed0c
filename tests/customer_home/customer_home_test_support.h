/*
 * Runs the customer controller against canned replies and scripted positions. The fixture clears
 * the registry, installs its position source and builds the controller; a test then queues JSON
 * from the reply builders, runs a controller call and reads back both the controller's state and
 * the request bodies the server recorded. Request counts prove something only after settle() or
 * drain(), since a request or reply may still be on its way. Teardown reverses the set-up and must
 * first wait for requests in flight.
 */
#pragma once
// What the customer home tests share: a fixture over the fake server with a clean registry,
// recorded toasts, a position source the test drives, one customer home controller that is
// not registered (so nothing starts on its own), and the replies the customer lists get.

#include "app/api/api_helper.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/widget/controller/user/generic_user_home_controller.h"
#include "platform/location/position_source.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QCoroTask>
#include <QTest>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace customer_home_test {

using namespace bx::test;
using namespace feature_test;
using nlohmann::ordered_json;

inline constexpr const char* kGarages = "user_garage_list";
inline constexpr const char* kJobs = "customer_jobsheet_dashboard_list";
inline constexpr const char* kReminders = "customer_reminder_jobsheet_list";
inline constexpr const char* kAppointments = "customer_garage_book_appointment_list";
inline constexpr const char* kLeads = "lead_list";
inline constexpr const char* kOrders = "order_list";
inline constexpr const char* kVehicles = "customer_vehicle_list";
inline constexpr const char* kAppointmentStatus = "customer_book_appointment_status_update";

// A position source that answers as told: with a position, with none, or never.
class FakePositionSource final : public bx::PositionSource {
public:
    enum class Mode { Answers, Refuses, Silent };
    // Refusing is the default, so a test that does not care about positions is not held up by a
    // lookup.
    Mode mode = Mode::Refuses;
    bx::GeoPosition position{18.5308, 73.8475};
    // Counts each call in all three modes, so a test can see that a silent source was asked.
    int asked = 0;

    // Answers inside the call itself, before it returns. In Silent mode the callback is dropped,
    // so the caller's own time limit has to end the lookup. The first argument is ignored.
    void requestPosition(qint64, Answer answer) override
    {
        ++asked;
        if (mode == Mode::Answers)
            answer(position);
        else if (mode == Mode::Refuses)
            answer(std::nullopt);
    }
};

// Ids run on from `firstId`, so a test can tell pages apart: rows("JC-", 2, 500) gives JC-500 and
// JC-501.
inline ordered_json rows(const char* prefix, int count, int firstId)
{
    ordered_json out = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        // The explicit array() makes vehicle_info a list that holds one object, not a bare object.
        out.push_back({{"id", id}, {"job_card_number", std::string(prefix) + std::to_string(id)}, {"status", "Pending"},
                       {"vehicle_info", ordered_json::array({{{"vehicle_number", "MH12AB" + std::to_string(id)}}})}});
    }
    return out;
}

// A job-card or reminder page; `totalPage` < 0 leaves the count out.
inline std::string jobsReply(int count, int firstId = 1, int totalPage = -1, int status = 1)
{
    ordered_json reply = {{"status", status}, {"data", rows("JC-", count, firstId)}};
    // A count of 0 is still written; only a negative one leaves the key out.
    if (totalPage >= 0)
        reply["total_page"] = totalPage;
    return reply.dump();
}

inline std::string garagesReply(int count, ordered_json extra = ordered_json::object())
{
    ordered_json list = ordered_json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"id", i + 1}, {"business_name", "Garage " + std::to_string(i + 1)}});
    ordered_json reply = {{"status", 1}, {"garage", list}};
    // Extra members are copied last, so they can add a key such as total_pages or replace one set
    // above.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        reply[it.key()] = it.value();
    return reply.dump();
}

// `key` names the list inside the reply, for example "orders" or "leads", so one builder serves
// several endpoints.
inline std::string listReply(const char* key, int count, ordered_json extra = ordered_json::object())
{
    ordered_json list = ordered_json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"id", i + 1}, {"status", "Pending"}, {"name", "Row " + std::to_string(i + 1)}});
    ordered_json reply = {{"status", 1}, {key, list}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        reply[it.key()] = it.value();
    return reply.dump();
}

class CustomerHomeTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        // Cleared before the controller is built, so it cannot find anything an earlier test
        // registered.
        bx::Registry::instance().reset();
        LoginTypeHelper::clearStepCache();
        // The source is a member of this fixture, so TearDown has to take the pointer out again
        // before the fixture dies.
        bx::PositionSource::setInstance(&position);
        home = std::make_unique<GenericUserHomeController>();
        server.reply("POST", "checkversion", FakeReply::json(R"({"status":1,"update_required":false})"));
    }
    void TearDown() override
    {
        // A reply that lands after the controller is gone would touch freed state, so the wait
        // comes before the reset.
        ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
        home.reset();
        bx::Registry::instance().reset();
        // Deferred deletes run while the fake position source is still installed.
        flushDeletes();
        bx::PositionSource::setInstance(nullptr);
        ApiTest::TearDown();
    }

    size_t sentTo(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    ordered_json bodyTo(const char* endpoint, size_t index = 0) const
    {
        const auto requests = server.requestsTo(std::string("/api/") + endpoint);
        // An index past the last request gives a JSON null. contains() is false on it, so check
        // the request count first when a key must be absent.
        return index < requests.size() ? requests[index].json() : ordered_json();
    }
    // Comparing the whole key list also catches a field that should not have been sent.
    static std::vector<std::string> keysOf(const ordered_json& body)
    {
        std::vector<std::string> keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys.push_back(it.key());
        return keys;
    }
    std::vector<std::string> shownToasts() const
    {
        std::vector<std::string> out;
        for (const Toast& t : toasts.toasts)
            out.push_back((t.kind == Toast::Kind::Error ? "error: " : t.kind == Toast::Kind::Success ? "success: " : "info: ") + t.text.toStdString());
        return out;
    }
    // A row without a number gives an empty string, so the list keeps one entry per row. Needs
    // `home` to be set.
    QStringList jobNumbers() const
    {
        QStringList out;
        for (const auto& row : home->jobs.rows.peek())
            out << row.jobCardNumber.value_or(QString());
        return out;
    }
    // Turns the loop and lets every reply on its way land, so that a request nobody should send
    // would have arrived and one that should is answered.
    void settle()
    {
        // Several rounds, because a reply that lands may itself start another request.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            waitForReplies();
        }
    }
    // Lets every reply on its way land.
    static void drain() { ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; })); }

    ToastRecorder toasts;
    FakePositionSource position;
    // Declared last, so it is destroyed before the position source and the toast recorder.
    std::unique_ptr<GenericUserHomeController> home;
};

} // namespace customer_home_test

#pragma once
// What the business home tests share: a fixture over the fake server with a clean registry,
// recorded toasts and one home controller that is not registered (so nothing starts on its
// own), and builders of the replies the home lists get.

#include "app/slots/feature_slots.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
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

namespace business_home_test {

using namespace bx::test;
using namespace feature_test;
using nlohmann::ordered_json;

inline constexpr const char* kOverview = "garage_shop_dashboard_overview";
inline constexpr const char* kJobs = "garage_shop_jobcard_list";
inline constexpr const char* kReminders = "garage_shop_jobcard_reminder_list";
inline constexpr const char* kAppointments = "garage_shop_book_appointment_list";
inline constexpr const char* kSalesmen = "salesmen_access_list";
inline constexpr const char* kLeads = "lead_list";
inline constexpr const char* kOrders = "order_list";

// `count` job-card rows with ids from `firstId`, each "JC-<id>" in status "Pending".
inline ordered_json jobRows(int count, int firstId = 1)
{
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        rows.push_back({{"id", id}, {"job_card_number", "JC-" + std::to_string(id)}, {"status", "Pending"},
                        {"shopcustomer", {{"username", "Customer " + std::to_string(id)}}}});
    }
    return rows;
}

inline std::string jobsReply(int count, int firstId = 1, ordered_json extra = ordered_json::object())
{
    ordered_json reply = {{"status", 1}, {"data", jobRows(count, firstId)}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        reply[it.key()] = it.value();
    return reply.dump();
}

// A reply of one of the lists whose rows sit under `key`, with ids from `firstId`.
inline std::string rowsReply(const char* key, int count, int firstId = 1, ordered_json extra = ordered_json::object())
{
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", firstId + i}, {"status", "Pending"}, {"name", "Row " + std::to_string(firstId + i)}});
    ordered_json reply = {{"status", 1}, {key, rows}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        reply[it.key()] = it.value();
    return reply.dump();
}

inline constexpr const char* kOverviewReply = R"({"status":1,"jobsheet_status_counts":{"Pending":3,"In Process":2}})";

class HomeTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        LoginTypeHelper::clearStepCache();
        home = std::make_unique<GarageEmpHomeController>();
        server.reply("POST", "checkversion", FakeReply::json(R"({"status":1,"update_required":false})"));
    }
    void TearDown() override
    {
        home.reset();
        bx::Registry::instance().reset();
        flushDeletes();
        ApiTest::TearDown();
    }

    void setLoginType(const char* role) { run(store().setString(StoreKeys::kSelectedLoginType, QString::fromLatin1(role))); }

    size_t sentTo(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    // The body of the `index`th request to `endpoint`, or null when there was none.
    ordered_json bodyTo(const char* endpoint, size_t index = 0) const
    {
        const auto requests = server.requestsTo(std::string("/api/") + endpoint);
        return index < requests.size() ? requests[index].json() : ordered_json();
    }

    static std::vector<std::string> keysOf(const ordered_json& body)
    {
        std::vector<std::string> keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys.push_back(it.key());
        return keys;
    }

    // The toasts shown so far, as "error: text" or "success: text".
    std::vector<std::string> shownToasts() const
    {
        std::vector<std::string> out;
        for (const Toast& t : toasts.toasts)
            out.push_back((t.kind == Toast::Kind::Error ? "error: " : t.kind == Toast::Kind::Success ? "success: " : "info: ") + t.text.toStdString());
        return out;
    }

    QStringList jobNumbers() const
    {
        QStringList out;
        for (const auto& row : home->jobs.rows.peek())
            out << row.jobCardNumber.value_or(QString());
        return out;
    }

    // A registered home asks for the version check once the loop turns; its reply must land
    // before the test ends, or the request is still out when the program exits.
    void awaitVersionCheck()
    {
        ASSERT_TRUE(waitUntil([&] { return sentTo("checkversion") == 1; }));
        ASSERT_TRUE(waitForReplies());
    }

    // Turns the loop and lets every reply on its way land, so that a request nobody should send
    // would have arrived and one that should is answered.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            waitForReplies();
        }
    }

    ToastRecorder toasts;
    std::unique_ptr<GarageEmpHomeController> home;
};

} // namespace business_home_test

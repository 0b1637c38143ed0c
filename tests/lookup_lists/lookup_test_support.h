/*
 * Sets up and tears down one lookup-list test around a single controller. The controller is built
 * with the fixture object, so it exists before SetUp clears the registry and the shared settings
 * and signs in. Tests queue replies built by the small JSON helpers, run the controller's fetches
 * and then read back the requests the server recorded.
 */
#pragma once
// The fixture of the lookup-list tests: a fake server, a clean registry and class-level
// settings, a toast recorder and one controller of the test's own.

#include "app/core/constants.h"
#include "app/widget/controller/custom_list_controller.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace lookup_test {

using nlohmann::ordered_json;

inline std::string reply(ordered_json body) { return body.dump(); }

// {"status":1, key: rows}
inline std::string listReply(const char* key, ordered_json rows, ordered_json status = 1)
{
    return ordered_json{{"status", status}, {"message", "ok"}, {key, std::move(rows)}}.dump();
}

inline ordered_json idNames(std::initializer_list<std::pair<int, const char*>> rows)
{
    // Starting from an explicit array makes an empty row list come out as [] and not as null.
    ordered_json out = ordered_json::array();
    for (const auto& [id, name] : rows)
        out.push_back({{"id", id}, {"name", name}});
    return out;
}

class LookupListsTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        CustomListController::settings().reset();
        signIn("tok-20");
    }
    void TearDown() override
    {
        // The test's own controller goes first, while the registry and the shared settings still
        // exist.
        controller.reset();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        CustomListController::settings().reset();
        ApiTest::TearDown();
    }

    void setRole(const char* role) { bx::test::run(store().setString(StoreKeys::kSelectedLoginType, QString::fromLatin1(role))); }
    size_t sent(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    ordered_json lastBody(const char* endpoint) const
    {
        const auto requests = server.requestsTo(std::string("/api/") + endpoint);
        // With no request recorded, this returns a null JSON value instead of reading the back of
        // an empty list.
        return requests.empty() ? ordered_json() : requests.back().json();
    }
    // Waits until `count` requests reached `endpoint`.
    bool arrived(const char* endpoint, size_t count)
    {
        return bx::test::waitUntil([&] { return sent(endpoint) >= count; });
    }

    feature_test::ToastRecorder toasts;
    std::unique_ptr<CustomListController> controller = std::make_unique<CustomListController>();
    // Bound once at construction, so a test that replaced controller would leave c pointing at the
    // old object.
    CustomListController& c = *controller;
};

} // namespace lookup_test

/*
 * Builds the fixed surroundings for attendance tests and the JSON they feed to the fake server.
 * SetUp installs an empty registry, a set clock, the position fake and empty default replies; a
 * test then overrides the login or a reply before it opens a screen or calls registered(). After
 * an action, settle() waits until the controller is idle, and the request helpers read back what
 * was sent. TearDown also clears the controller's static state, which would otherwise carry over
 * into the next test.
 */
#pragma once
// The attendance controller against the fake server: a signed-in user of the test's role,
// the manual clock at 12:15 on 10 January 2025 (local time), a position fake and the toasts
// recorded.

#include "app/core/constants.h"
#include "app/widget/screen/attendance/controllers/attendance_controller.h"
#include "platform/location/position_source.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QDateTime>
#include <nlohmann/json.hpp>

#include <string>

namespace attendance_test {

using nlohmann::ordered_json;
using bx::test::FakeReply;

class FakePosition final : public bx::PositionSource {
public:
    std::optional<bx::GeoPosition> answer;
    int asked = 0;
    // Answers synchronously, inside the call. Until a test sets answer it is empty, so the caller
    // is told there is no position.
    void requestPosition(qint64, Answer reply) override
    {
        ++asked;
        reply(answer);
    }
};

inline qint64 localMs(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi)).toMSecsSinceEpoch(); }

// An out value of "-" marks a pair that is still open.
inline ordered_json pair(const char* in, const char* out) { return {{"check_in_time", in}, {"check_out_time", out}}; }

// One employee of the plain (today's) form.
inline ordered_json employee(int id, const char* name, ordered_json extra = ordered_json::object())
{
    ordered_json e{{"user_id", id}, {"name", name}, {"role", "Mechanic"}};
    // Extra fields are added after the basic ones and replace any with the same key, so a test can
    // override the role as well as add a history.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        e[it.key()] = it.value();
    return e;
}

inline std::string listReply(ordered_json data) { return ordered_json{{"status", 1}, {"data", data}}.dump(); }

class AttendanceTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        // Starts without controllers left by earlier tests, so each test's controller makes its
        // own first loads.
        bx::Registry::instance().reset();
        clock.clock.setNow(localMs(2025, 1, 10, 12, 15));
        bx::PositionSource::setInstance(&position);
        signIn("tok-76");
        bx::test::run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("garage")));
        // Empty lists by default, so loads a test does not care about still succeed.
        server.reply("POST", "attendance_employee_list", FakeReply::json(listReply(ordered_json::array())));
        server.reply("POST", "attendance_report", FakeReply::json(listReply(ordered_json::array())));
        server.reply("POST", "leave_list", FakeReply::json(R"({"status":1,"data":[]})"));
    }
    void TearDown() override
    {
        // Dropping the controllers comes first, then the deferred deletes are flushed, so no
        // controller is left to touch the statics while they are cleared.
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        // These statics outlive any controller. A flag left true would keep the waits in
        // registered() or settle() from ending.
        AttendanceController::_isInitializing = false;
        AttendanceController::_isFetchingReport = false;
        AttendanceController::_isFetchingEmployees = false;
        AttendanceController::_lastReportFetch.reset();
        // The instance is a member of this fixture, so the pointer to it is withdrawn before the
        // fixture is destroyed.
        bx::PositionSource::setInstance(nullptr);
        ApiTest::TearDown();
    }

    // Changes only the stored type and user id; the session from SetUp stays. Call it before the
    // screen is opened.
    void signInAsEmployee(qint64 id)
    {
        bx::test::run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("garage_employee")));
        bx::test::run(store().setInt(StoreKeys::kUserId, id));
    }

    // A registered controller once its first loads have answered.
    AttendanceController* registered()
    {
        auto* c = bx::put(new AttendanceController);
        // Waits for the report request first, because waiting for replies before anything was sent
        // could return at once.
        EXPECT_TRUE(bx::test::waitUntil([&] { return sent("attendance_report") >= 1; }));
        EXPECT_TRUE(waitForReplies());
        EXPECT_TRUE(bx::test::waitUntil([c] { return c->hasLoaded.peek() && !AttendanceController::_isInitializing; }));
        return c;
    }

    size_t sent(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    ordered_json body(const char* endpoint, size_t index) const { return server.requestsTo(std::string("/api/") + endpoint).at(index).json(); }
    // Needs at least one request to the endpoint: with none, the unsigned index wraps round and
    // at() fails.
    ordered_json lastBody(const char* endpoint) const { return body(endpoint, sent(endpoint) - 1); }
    QStringList toastTexts() const
    {
        QStringList out;
        for (const auto& t : toasts.toasts)
            out << t.text;
        return out;
    }
    // Replies alone are not enough, since the controller may still be handling them; its fetch and
    // marking flags must drop too.
    void settle(AttendanceController* c)
    {
        EXPECT_TRUE(waitForReplies());
        EXPECT_TRUE(bx::test::waitUntil([c] { return !AttendanceController::_isFetchingReport && !AttendanceController::_isFetchingEmployees && !c->isMarking.peek(); }));
    }

    FakePosition position;
    feature_test::ToastRecorder toasts;
};

} // namespace attendance_test

#pragma once
// What the profile holder and branch controller tests share: the API fixture with an empty
// registry, a way to run a task whose waits are on the manual clock, and reply builders.

#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QWidget>
#include <nlohmann/json.hpp>

#include <memory>

namespace profile_test {

using nlohmann::ordered_json;

inline QCoro::Task<void> markDone(QCoro::Task<void> task, std::shared_ptr<bool> done)
{
    co_await std::move(task);
    *done = true;
}

class ProfileTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
    }
    void TearDown() override
    {
        window.reset();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }

    // Runs `task` to its end, moving the manual clock on in small steps while it waits, so a
    // pause of the code under test passes without real time. False when it never ended.
    bool drive(QCoro::Task<void> task)
    {
        auto done = std::make_shared<bool>(false);
        bx::startDetached(markDone(std::move(task), done), QStringLiteral("test task"));
        // The clock moves only once the replies on their way have landed, so a slow reply
        // never meets the request's own time-out.
        const QDeadlineTimer deadline(10000);
        while (!*done && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            waitForReplies();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (!*done)
                clock.clock.advance(10);
        }
        return *done;
    }

    // Opens a page named `route` with `arguments` on a fresh root navigator (and, with
    // `nestedArguments`, "/businessprofile" on the desktop shell's navigator).
    void openRoute(const QString& route, const QVariant& arguments, const std::optional<QVariant>& nestedArguments = std::nullopt)
    {
        window.reset();
        window = std::make_unique<QWidget>();
        auto* root = new bx::Navigator(bx::Navigation::RootId, window.get());
        bx::startDetached(root->toPage([] { return new QWidget; }, route, arguments), QStringLiteral("open ") + route);
        if (nestedArguments) {
            auto* nested = new bx::Navigator(bx::Navigation::NestedId, window.get());
            bx::startDetached(nested->toPage([] { return new QWidget; }, QStringLiteral("/businessprofile"), *nestedArguments), QStringLiteral("open nested"));
        }
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
};

inline std::string reply(ordered_json profile, std::optional<int> status = 1)
{
    ordered_json body = ordered_json::object();
    if (status)
        body["status"] = *status;
    body["message"] = "Profile";
    body["profile"] = std::move(profile);
    return body.dump();
}

inline ordered_json baseProfile()
{
    return ordered_json{{"id", 41}, {"bussiness_profile_id", 9}, {"username", "Asha Rao"}, {"countryCode", "+91"},
                        {"phoneno", "9876543210"}, {"email", "asha@example.com"}, {"verify_sms", 1}, {"verify_email", 1},
                        {"referral_link", nullptr}};
}

inline std::string listReply(ordered_json rows)
{
    return ordered_json{{"status", 1}, {"message", "ok"}, {"data", std::move(rows)}}.dump();
}

} // namespace profile_test

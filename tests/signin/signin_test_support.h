/*
 * Replaces the sign-in navigation with an object that turns calls into a list of steps, so a test
 * compares that list instead of looking for pages. The object is a fixture member: it is installed
 * before SetUp() runs and gives way to the previous navigation after TearDown(). Both of these
 * reset the registry and the service hooks, so a test can swap hooks without passing them on to
 * the next one.
 */
#pragma once
// Shared by the sign-in tests: the fake server fixture with toasts recorded, the sign-in
// navigation recorded instead of opening pages, an empty registry and the default services.

#include "app/screens/register/sign_in_navigation.h"
#include "app/screens/register/sign_in_services.h"
#include "app/utils/helper/login_type_helper.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <nlohmann/json.hpp>

#include <QStringList>

#include <string>
#include <vector>

namespace signin_test {

struct NavigationStep {
    std::string kind; // "to", "offAll", "back", "backOrLogin", "loginOtp", "emailOtp"
    QString route;    // the route, or the page's texts joined by "|"
    QVariant arguments{};
    // Leaves `arguments` out: a step that carries "MYCODE" equals one without it, so a test that
    // cares must compare the arguments separately.
    bool operator==(const NavigationStep& o) const { return kind == o.kind && route == o.route; }
};

inline std::ostream& operator<<(std::ostream& out, const NavigationStep& s) { return out << s.kind << " " << s.route.toStdString(); }

class RecordingNavigation final : public SignInNavigation {
public:
    RecordingNavigation() { m_previous = SignInNavigation::setInstance(this); }
    ~RecordingNavigation() override { SignInNavigation::setInstance(m_previous); }

    void toNamed(const QString& route, const QVariant& arguments) override { steps.push_back({"to", route, arguments}); }
    void offAllNamed(const QString& route, const QVariant& arguments) override { steps.push_back({"offAll", route, arguments}); }
    void backOrLogin() override { steps.push_back({"backOrLogin", {}}); }
    void back() override { steps.push_back({"back", {}}); }
    void openLoginOtp(const QString& userId, const QString& countryCode, const QString& mobileNumber) override
    {
        // Empty texts keep their place: "7", "" and "555" give "7||555".
        steps.push_back({"loginOtp", QStringList{userId, countryCode, mobileNumber}.join(QLatin1Char('|'))});
    }
    void openEmailOtp(const QString& username, const QString& email) override
    {
        steps.push_back({"emailOtp", QStringList{username, email}.join(QLatin1Char('|'))});
    }

    std::vector<NavigationStep> steps;

private:
    SignInNavigation* m_previous = nullptr;
};

class SignInTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        SignInServices::set(SignInServices::defaults());
        LoginTypeHelper::clearStepCache();
    }
    void TearDown() override
    {
        bx::Registry::instance().reset();
        // Follows the reset so that deletions it may have deferred run before the base fixture is
        // torn down.
        feature_test::flushDeletes();
        SignInServices::set(SignInServices::defaults());
        ApiTest::TearDown();
    }

    static std::string json(const nlohmann::ordered_json& value) { return value.dump(); }

    // The keys of a JSON request body, in order.
    static std::vector<std::string> keysOf(const nlohmann::ordered_json& body)
    {
        // The order is that of insertion because the body is an ordered_json; plain nlohmann::json
        // would sort the keys.
        std::vector<std::string> keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys.push_back(it.key());
        return keys;
    }

    feature_test::ToastRecorder toasts;
    RecordingNavigation navigation;
};

} // namespace signin_test

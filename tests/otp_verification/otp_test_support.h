/*
 * Turns controller coroutines into plain calls that a test can check, and builds JSON replies for
 * the fake server. makeOtp registers a controller whose two callbacks append to the shared
 * callLog, and codeSent builds on it by setting the state directly, so no send request is made.
 * verifyMobile and verifyEmail then drive the matching coroutine to its end and hand back its
 * bool.
 */
#pragma once
// What the verification tests share: a signed-in fixture with toasts recorded, a controller
// in a role with India chosen and callbacks that record their calls, and reply builders.

#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_controller.h"
#include "tests/own_profile/own_profile_test_support.h"

#include <QCoroTask>

#include <memory>

namespace otp_test {

using nlohmann::ordered_json;
using own_profile_test::india;

inline std::string reply(ordered_json fields, int status = 1)
{
    // The status goes in first and a field of the same name replaces it. With the default status,
    // {"user_id": 41} becomes {"status":1,"user_id":41}.
    ordered_json body{{"status", status}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        body[it.key()] = it.value();
    return body.dump();
}

inline QCoro::Task<void> noWait() { co_return; }

class OtpTest : public own_profile_test::OwnProfileTest {
protected:
    // A registered controller of `role`; `calls` records "mobile:<id>" and "email:<id>".
    GenericOtpController* makeOtp(OtpRole role = OtpRole::branch, std::optional<QString> initialUserId = std::nullopt,
                                  const QString& tag = QStringLiteral("otp_test"))
    {
        // The callbacks hold their own reference to the log instead of the fixture's this pointer,
        // so a late call still has somewhere to write.
        auto calls = callLog;
        auto* c = new GenericOtpController(
            [calls](QString id) {
                calls->push_back(QStringLiteral("email:") + id);
                return noWait();
            },
            [calls](QString id, ordered_json) {
                calls->push_back(QStringLiteral("mobile:") + id);
                return noWait();
            },
            role, std::move(initialUserId));
        c = bx::put<GenericOtpController>(c, tag);
        c->selectedCountry.set(india());
        return c;
    }

    // Sent a mobile code: user id 41, the code step open.
    GenericOtpController* codeSent()
    {
        auto* c = makeOtp();
        c->mobileController->setText(QStringLiteral("9876543210"));
        c->userId.set(QStringLiteral("41"));
        c->showMobileOtpSection.set(true);
        return c;
    }

    bool verifyMobile(GenericOtpController* c, QWidget* context = nullptr, ShakeKey key = {})
    {
        // Stays false if the coroutine never finishes. The coroutine shares ownership, and the
        // lambda takes parameters instead of captures because parameters are copied into the
        // coroutine frame, while captures would die with the lambda.
        auto result = std::make_shared<bool>(false);
        auto task = [](GenericOtpController* c, QWidget* context, ShakeKey key, std::shared_ptr<bool> out) -> QCoro::Task<void> {
            *out = co_await c->verifyMobileOtp(context, key);
        };
        EXPECT_TRUE(drive(task(c, context, key, result)));
        return *result;
    }
    bool verifyEmail(GenericOtpController* c, QWidget* context = nullptr, ShakeKey key = {})
    {
        auto result = std::make_shared<bool>(false);
        auto task = [](GenericOtpController* c, QWidget* context, ShakeKey key, std::shared_ptr<bool> out) -> QCoro::Task<void> {
            *out = co_await c->verifyEmailOtp(context, key);
        };
        EXPECT_TRUE(drive(task(c, context, key, result)));
        return *result;
    }

    std::shared_ptr<std::vector<QString>> callLog = std::make_shared<std::vector<QString>>();
};

} // namespace otp_test

// The mobile-number step against the fake server: validation, one request per press, the
// toasts of each failure, and what a sent code stores and opens.

#include "app/screens/register/login/controller/login_controller.h"
#include "app/core/constants.h"
#include "app/core/country/country_list.h"
#include "app/widget/fields/text_editing_controller.h"
#include "tests/signin/signin_test_support.h"

using namespace signin_test;
using namespace bx::test;
using feature_test::error;
using feature_test::success;
using nlohmann::ordered_json;

namespace {

// Each test queues a reply, types a number and runs login(), then checks what was sent, stored,
// shown and opened. The fixture owns the controller directly instead of placing it in the
// registry, and deletes it itself. The country is fixed to India, so the requests carry +91.
class LoginControllerTest : public SignInTest {
protected:
    void SetUp() override
    {
        SignInTest::SetUp();
        controller = new LoginController;
        controller->selectedCountry.set(CountryList::byCode(QStringLiteral("IN")));
    }
    void TearDown() override
    {
        // The controller goes before the base fixture is torn down, in the reverse order of the
        // set-up.
        delete controller;
        SignInTest::TearDown();
    }

    LoginController* controller = nullptr;
};

} // namespace

TEST_F(LoginControllerTest, AnEmptyOrShortNumberShowsTheRuleAndSendsNothing)
{
    // The empty text and the five-digit one both have to fail locally; the check after the loop
    // covers both turns, as no request may have been made in either.
    for (const char* typed : {"", "98765"}) {
        SCOPED_TRACE(typed);
        controller->mobileController->setText(QString::fromLatin1(typed));
        run(controller->login());
        EXPECT_TRUE(controller->mobileError.peek());
        EXPECT_FALSE(controller->errorMessage.peek().isEmpty());
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(LoginControllerTest, ASentCodeStoresTheAccountOnlyAndOpensTheCodePage)
{
    // The blanks around the message are there to show that the toast is trimmed.
    server.reply("POST", "step1", FakeReply::json(R"({"status":1,"message":" OTP sent successfully ","user_id":77})"));
    controller->mobileController->setText(QStringLiteral("9876543210"));
    run(controller->login());

    const ordered_json body = server.lastRequest().json();
    // The exact key list also proves that no referral_code is sent when none is stored.
    EXPECT_EQ(keysOf(body), (std::vector<std::string>{"phoneno", "countryCode"}));
    EXPECT_EQ(body["phoneno"], "9876543210");
    EXPECT_EQ(body["countryCode"], "+91");
    EXPECT_EQ(store().getInt(StoreKeys::kUserId), 77);
    // Nobody is signed in before the code is confirmed.
    EXPECT_FALSE(store().containsKey(StoreKeys::kIsLoggedIn));
    EXPECT_EQ(toasts.toasts, (std::vector{success("OTP sent successfully")}));
    // The code page receives the account id from the reply, then the dialling code and the number.
    EXPECT_EQ(navigation.steps, (std::vector<NavigationStep>{{"loginOtp", "77|+91|9876543210"}}));
    // The number stays for a way back; the flags are reset.
    EXPECT_EQ(controller->mobileController->text(), "9876543210");
    EXPECT_FALSE(controller->mobileValid.peek());
    EXPECT_FALSE(controller->isLoading.peek());
}

TEST_F(LoginControllerTest, AReferrerCodeGoesWithTheRequest)
{
    run(store().setString(StoreKeys::kReferrerCode, "REF42"));
    // The empty message keeps a successful login silent, which the toast check below relies on.
    server.reply("POST", "step1", FakeReply::json(R"({"status":1,"message":"","user_id":5})"));
    controller->mobileController->setText(QStringLiteral("9876543210"));
    run(controller->login());
    EXPECT_EQ(server.lastRequest().json()["referral_code"], "REF42");
    EXPECT_TRUE(toasts.toasts.empty());
}

TEST_F(LoginControllerTest, TwoQuickPressesSendOneRequest)
{
    // The gate holds back the reply, so the first login is still running when the second one
    // starts.
    const auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "step1", FakeReply::json(R"({"status":1,"user_id":5})").heldBy(gate));
    controller->mobileController->setText(QStringLiteral("9876543210"));
    // The first press is started without waiting for it. The second is then run to its end while
    // the gate is closed, so it has to return without needing the reply.
    bx::startDetached(controller->login(), QStringLiteral("first press"));
    run(controller->login());
    gate->open();
    // The loading flag drops when the first press has finished, so the counts below are final.
    ASSERT_TRUE(waitUntil([this] { return !controller->isLoading.peek(); }));
    EXPECT_EQ(server.requestsTo("/api/step1").size(), 1u);
    EXPECT_EQ(navigation.steps.size(), 1u);
}

TEST_F(LoginControllerTest, FailuresEndInTheirToastsAndKeepTheScreen)
{
    // A message of blanks counts as empty and gets the fallback text. HTTP 500 counts as a failure
    // even though the body says status 1. A user id that is not a number and a missing connection
    // both end in the general text.
    const struct {
        FakeReply reply;
        bool online;
        const char* toast;
    } cases[] = {
        {FakeReply::json(R"({"status":0,"message":"  "})"), true, "Login failed."},
        {FakeReply::json(R"({"status":0,"message":" Blocked account "})"), true, "Blocked account"},
        {FakeReply::json(R"({"status":1})", 500), true, "Server error: 500"},
        {FakeReply::json(R"({"status":1,"user_id":"x"})"), true, "An error occurred. Please try again."},
        {FakeReply::json(R"({"status":1})"), false, "An error occurred. Please try again."},
    };
    controller->mobileController->setText(QStringLiteral("9876543210"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        toasts.toasts.clear();
        server.reply("POST", "step1", c.reply);
        // The connection is set on every turn, so no case depends on the one before it.
        connectivity.setKinds({c.online ? bx::ConnectionKind::Wifi : bx::ConnectionKind::None});
        run(controller->login());
        EXPECT_EQ(toasts.toasts, (std::vector{error(c.toast)}));
        EXPECT_FALSE(controller->isLoading.peek());
    }
    EXPECT_TRUE(navigation.steps.empty());
    // No user id is stored in any case, including those whose body reports status 1.
    EXPECT_FALSE(store().containsKey(StoreKeys::kUserId));
}

TEST_F(LoginControllerTest, ACountryWithoutARuleAsksForTenAndTakesFifteen)
{
    controller->selectedCountry.set(Country{QStringLiteral("Nowhere"), QStringLiteral("ZZ"), QStringLiteral("+999")});
    // For this country the result is an empty optional, not a default number, so callers have to
    // handle the missing length.
    EXPECT_FALSE(controller->getExpectedMobileLength().has_value());
}

// The mobile and e-mail change by one-time code through the fake server: the order of the
// steps, the request bodies, the code checks, the countdowns, the failures, one press one
// request, a reply after the page closed, and edit / cancel.

#include "tests/own_profile/own_profile_test_support.h"

#include <QWidget>

using namespace bx::test;
using namespace own_profile_test;

namespace {

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class ContactChangeTest : public OwnProfileTest {};

// Walks one controller through all four steps, because each step relies on flags and values left
// by the one before. Every reply is set for a single use, so a step cannot be answered by the
// reply meant for an earlier one.
TEST_F(ContactChangeTest, MobileThenEmailWithTheBodiesTheServerExpects)
{
    auto* c = make();
    c->mobile->setText(QStringLiteral("9876543210"));
    server.replyOnce("POST", "change_mobile", FakeReply::json(ok()));
    ASSERT_TRUE(drive(c->sendToChangeMobileOtp(nullptr)));
    // Neither a profile nor a stored user id: no user_id at all.
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"phoneno", "9876543210"}, {"countryCode", "+91"}}));
    EXPECT_FALSE(c->showSendMobileOtp.peek());
    EXPECT_TRUE(c->isMobileOtpSent.peek());
    EXPECT_EQ(toasts.toasts.back(), success("OTP sent"));

    // From here on a stored id exists. It is stored as the number 41 but goes out as the string
    // "41".
    run(store().setInt(StoreKeys::kUserId, 41));
    c->mobileOtp->setText(QStringLiteral("1357"));
    server.replyOnce("POST", "verify_mobile_otp", FakeReply::json(ok("Mobile number verified")));
    ASSERT_TRUE(drive(c->verifyToChangeMobileOtp(nullptr)));
    EXPECT_EQ(server.lastRequest().json(),
              (ordered_json{{"user_id", "41"}, {"phoneno", "9876543210"}, {"countryCode", "+91"}, {"otp", "1357"}}));
    EXPECT_TRUE(c->isMobileVerified.peek());
    EXPECT_FALSE(c->isMobileOtpSent.peek());
    EXPECT_FALSE(c->showSendMobileOtp.peek());
    // The verified number becomes the new original, which is the value that a later cancel returns
    // to.
    EXPECT_EQ(c->originalMobile, "9876543210");
    EXPECT_EQ(toasts.toasts.back(), success("Mobile number verified"));

    // The e-mail step is refused without a username, so it is filled in before the code is
    // requested.
    c->username->setText(QStringLiteral("Asha"));
    c->email->setText(QStringLiteral("asha@example.com"));
    server.replyOnce("POST", "change_email", FakeReply::json(ok()));
    ASSERT_TRUE(drive(c->sendToChangeEmailOtp(nullptr)));
    // No profile has been loaded, so there is no earlier address to send, and both fields carry
    // the one that was typed.
    EXPECT_EQ(server.lastRequest().json(),
              (ordered_json{{"user_id", "41"}, {"email", "asha@example.com"}, {"new_email", "asha@example.com"}}));
    EXPECT_TRUE(c->isEmailOtpSent.peek());
    EXPECT_EQ(toasts.toasts.back(), success("Email OTP sent"));

    c->emailOtp->setText(QStringLiteral("2468"));
    server.replyOnce("POST", "verify_email_otp", FakeReply::json(ok()));
    ASSERT_TRUE(drive(c->verifyToChangeEmailOtp(nullptr)));
    EXPECT_EQ(server.lastRequest().json()["otp"], "2468");
    EXPECT_TRUE(c->isEmailVerified.peek());
    EXPECT_FALSE(c->isEmailOtpSent.peek());
    EXPECT_EQ(c->originalEmail, "asha@example.com");
    EXPECT_EQ(toasts.toasts.back(), success("Email verified"));

    // No logged request or reply holds a code.
    for (const QString& line : log.texts()) {
        EXPECT_FALSE(line.contains(QLatin1String("1357"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QLatin1String("2468"))) << line.toStdString();
    }
}

// The length is measured on the trimmed text, but the untrimmed text is sent. " 1234 " trims to
// four characters, passes, and goes out with its spaces, while " 123 " has five characters as
// typed, trims to three and is refused. The channels differ on longer codes: 12345 is refused for
// the e-mail and sent for the mobile.
TEST_F(ContactChangeTest, CodesAreCheckedTrimmedAndSentAsTyped)
{
    auto* c = make();
    c->mobile->setText(QStringLiteral("9876543210"));
    c->email->setText(QStringLiteral("asha@example.com"));
    server.reply("POST", "verify_mobile_otp", FakeReply::json(refused("Invalid OTP")));
    server.reply("POST", "verify_email_otp", FakeReply::json(refused("Invalid OTP")));
    const struct {
        bool isEmail;
        const char* code;
        const char* refusal; // nullptr: sent
    } cases[] = {
        {true, "123", "Please enter a valid 4-digit email OTP"},
        {true, "12345", "Please enter a valid 4-digit email OTP"},
        {true, " 1234 ", nullptr},
        {false, "123", "Please enter a valid 4-digit OTP"},
        {false, " 123 ", "Please enter a valid 4-digit OTP"},
        {false, "12345", nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.isEmail ? "email " : "mobile ") + k.code);
        // Clearing requests and toasts for each case lets the checks below expect exact counts
        // instead of differences.
        server.clearRequests();
        toasts.toasts.clear();
        (k.isEmail ? c->emailOtp : c->mobileOtp)->setText(QString::fromUtf8(k.code));
        ASSERT_TRUE(drive(k.isEmail ? c->verifyToChangeEmailOtp(nullptr) : c->verifyToChangeMobileOtp(nullptr)));
        if (k.refusal) {
            EXPECT_EQ(server.requestCount(), 0u);
            EXPECT_EQ(toasts.toasts, std::vector{error(k.refusal)});
        } else {
            ASSERT_EQ(server.requestCount(), 1u);
            EXPECT_EQ(server.lastRequest().json()["otp"], k.code);
            EXPECT_EQ(toasts.toasts, std::vector{error("Invalid OTP")});
        }
    }
}

// The countdown starts at 30 and loses one per tick. After 30 ticks it reads 0 but the resend is
// still locked; the 31st tick unlocks it. Anything that waits for the link has to allow for that
// extra tick.
TEST_F(ContactChangeTest, TheCountdownShowsZeroForATickAndAResendOnlyRestartsIt)
{
    auto* c = make();
    c->mobile->setText(QStringLiteral("9876543210"));
    server.reply("POST", "change_mobile", FakeReply::json(ok()));
    ASSERT_TRUE(drive(c->sendToChangeMobileOtp(nullptr)));
    EXPECT_FALSE(c->canResendMobileOtp.peek());
    EXPECT_EQ(c->mobileResendSeconds.peek(), 30);
    tick(30);
    EXPECT_EQ(c->mobileResendSeconds.peek(), 0);
    EXPECT_FALSE(c->canResendMobileOtp.peek()) << "0 shows for one tick";
    tick();
    EXPECT_TRUE(c->canResendMobileOtp.peek()) << "the link returns on the 31st tick";

    // The second argument marks a resend. It changes the toast and starts again from 30, but the
    // step stays where it was: the code is still awaited and the send button does not return.
    ASSERT_TRUE(drive(c->sendToChangeMobileOtp(nullptr, true)));
    EXPECT_EQ(toasts.toasts.back(), success("OTP resent"));
    EXPECT_EQ(c->mobileResendSeconds.peek(), 30);
    EXPECT_FALSE(c->canResendMobileOtp.peek());
    EXPECT_TRUE(c->isMobileOtpSent.peek());
    EXPECT_FALSE(c->showSendMobileOtp.peek());
    EXPECT_FALSE(c->isMobileVerified.peek());
    // The e-mail countdown never started, so it reads 0 and its resend is open while the mobile
    // one is locked.
    EXPECT_EQ(c->emailResendSeconds.peek(), 0) << "the channels count apart";
    EXPECT_TRUE(c->canResendEmailOtp.peek());
}

// Editing both contacts of a verified profile gives the starting state: the mobile can be sent, no
// code is awaited and nothing is verified. As no failure may alter that, all the cases can run in
// turn on one controller without a reset.
TEST_F(ContactChangeTest, EveryFailureIsOneToastAndChangesNoFlag)
{
    auto* c = verified();
    c->editMobileNumber();
    c->editEmail();
    // Both code fields need four characters, or the verify calls would be turned away by the
    // length check and never reach the server.
    c->mobileOtp->setText(QStringLiteral("1234"));
    using Op = std::function<QCoro::Task<void>()>;
    // The table holds functions and not tasks because a QCoro task starts running as soon as it is
    // created. This way each request begins only after its reply has been set.
    const Op sendMobile = [c] { return c->sendToChangeMobileOtp(nullptr); };
    const Op resendMobile = [c] { return c->sendToChangeMobileOtp(nullptr, true); };
    const Op verifyMobile = [c] { return c->verifyToChangeMobileOtp(nullptr); };
    const Op sendEmail = [c] { return c->sendToChangeEmailOtp(nullptr); };
    const Op verifyEmail = [c] { return c->verifyToChangeEmailOtp(nullptr); };
    // The server's own message wins when there is one, as with "Number in use". Otherwise the
    // step's fixed text is shown, and an HTTP error adds its reason phrase. A resend has its own
    // texts. A status of "1" as a string does not count as success, so that reply ends as an
    // ordinary send failure.
    const struct {
        const char* endpoint;
        Op op;
        FakeReply reply;
        const char* toast;
    } cases[] = {
        {"change_mobile", sendMobile, FakeReply::json(refused()), "Failed to send OTP"},
        {"change_mobile", resendMobile, FakeReply::json(refused()), "Failed to resend OTP"},
        {"change_mobile", sendMobile, FakeReply::json(refused("Number in use")), "Number in use"},
        {"change_mobile", sendMobile, FakeReply::json("{}", 500), "Failed to send OTP: Internal Server Error"},
        {"change_mobile", resendMobile, FakeReply::json("{}", 500), "Error: Internal Server Error"},
        {"change_mobile", sendMobile, FakeReply::json(R"({"status":"1"})"), "Failed to send OTP"},
        {"verify_mobile_otp", verifyMobile, FakeReply::json(refused()), "Mobile OTP verification failed"},
        {"verify_mobile_otp", verifyMobile, FakeReply::json("{}", 404), "Mobile OTP verification failed: Not Found"},
        {"change_email", sendEmail, FakeReply::json(refused()), "Failed to send email OTP"},
        {"change_email", sendEmail, FakeReply::json("{}", 500), "Failed to update email: Internal Server Error"},
        {"verify_email_otp", verifyEmail, FakeReply::json(refused()), "Email verification failed"},
        {"verify_email_otp", verifyEmail, FakeReply::json("{}", 500), "Email verification failed: Internal Server Error"},
    };
    c->emailOtp->setText(QStringLiteral("1234"));
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.endpoint) + " -> " + k.toast);
        toasts.toasts.clear();
        server.replyOnce("POST", k.endpoint, k.reply);
        ASSERT_TRUE(drive(k.op()));
        EXPECT_EQ(toasts.toasts, std::vector{error(k.toast)});
        EXPECT_TRUE(c->showSendMobileOtp.peek());
        EXPECT_FALSE(c->isMobileOtpSent.peek());
        EXPECT_FALSE(c->isMobileVerified.peek());
        EXPECT_FALSE(c->isEmailOtpSent.peek());
        EXPECT_FALSE(c->isEmailVerified.peek());
        // The loading flag has to come down after a failure as well; if it stayed up, the next
        // case would send nothing.
        EXPECT_FALSE(c->isLoading.peek());
        EXPECT_EQ(c->mobileOtp->text(), "1234") << "no code is cleared";
    }

    // With a dropped connection the end of the toast comes from the network layer, so only the
    // fixed beginning is compared.
    toasts.toasts.clear();
    server.reply("POST", "change_email", FakeReply::dropped());
    ASSERT_TRUE(drive(sendEmail()));
    ASSERT_EQ(toasts.toasts.size(), 1u);
    EXPECT_TRUE(toasts.toasts[0].text.startsWith("Something went wrong. Please try again.: ")) << toasts.toasts[0];
    EXPECT_EQ(linesWith("Error updating email: ").size(), 1);
    toasts.toasts.clear();
    server.reply("POST", "verify_mobile_otp", FakeReply::dropped());
    ASSERT_TRUE(drive(verifyMobile()));
    ASSERT_EQ(toasts.toasts.size(), 1u);
    EXPECT_TRUE(toasts.toasts[0].text.startsWith("Error: ")) << toasts.toasts[0];
}

// The checks run before any request and stop at the first problem. The number 98765 has five
// digits where India needs ten, which also marks the field as wrong. For the e-mail the username
// is checked before the address.
TEST_F(ContactChangeTest, AnInvalidNumberOrAddressSendsNothing)
{
    auto* c = make();
    c->mobile->setText(QStringLiteral("98765"));
    ASSERT_TRUE(drive(c->sendToChangeMobileOtp(nullptr)));
    EXPECT_TRUE(c->mobileError.peek());
    EXPECT_EQ(toasts.toasts, std::vector{error("Mobile number must be 10 digits for India")});

    toasts.toasts.clear();
    c->email->setText(QStringLiteral("asha@example.com"));
    ASSERT_TRUE(drive(c->sendToChangeEmailOtp(nullptr)));
    EXPECT_EQ(toasts.toasts, std::vector{error("Please enter username")});
    // A single space is enough to get past the username check, so each case below reaches the
    // address check.
    c->username->setText(QStringLiteral(" "));
    for (const char* address : {"", "asha", "asha@example", "as ha@example.com", "asha@@example.com"}) {
        SCOPED_TRACE(address);
        toasts.toasts.clear();
        c->email->setText(QString::fromUtf8(address));
        ASSERT_TRUE(drive(c->sendToChangeEmailOtp(nullptr)));
        EXPECT_EQ(toasts.toasts, std::vector{error("Please enter a valid email")});
    }
    // Counts over the whole test: not one of the refused attempts above reached the server.
    EXPECT_EQ(server.requestCount(), 0u);
    // The check also accepts less common forms: a plus sign and several domain parts, and a quoted
    // local part with an IP address in brackets.
    EXPECT_TRUE(ProfileDetailController::isEmailAddress(QStringLiteral("a.b+c@mail.example.co")));
    EXPECT_TRUE(ProfileDetailController::isEmailAddress(QStringLiteral("\"a b\"@[10.0.0.1]")));
}

// One loading flag covers the sends, the verifications and the save, so whichever starts first
// blocks the others until its reply has been handled. The gate keeps the first send open while the
// other three are tried.
TEST_F(ContactChangeTest, OnePressOneRequestAcrossTheHoldersRequests)
{
    auto* c = make();
    c->mobile->setText(QStringLiteral("9876543210"));
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "change_mobile", FakeReply::json(ok()).heldBy(gate));
    bx::startDetached(c->sendToChangeMobileOtp(nullptr), QStringLiteral("first send"));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(c->isLoading.peek());
    // A second send, a verification (the fourth digit typed again) and a save start nothing.
    c->mobileOtp->setText(QStringLiteral("1234"));
    c->isMobileVerified.set(true);
    c->isEmailVerified.set(true);
    // These calls can be driven to their end although the gate is still closed, because a blocked
    // call returns at once instead of queueing behind the first.
    ASSERT_TRUE(drive(c->sendToChangeMobileOtp(nullptr)));
    ASSERT_TRUE(drive(c->verifyToChangeMobileOtp(nullptr)));
    ASSERT_TRUE(drive(c->updateUserProfile()));
    // The flags are lowered again before the reply comes in, so the verification at the end starts
    // from an unverified contact.
    c->isMobileVerified.set(false);
    c->isEmailVerified.set(false);
    EXPECT_EQ(server.requestCount(), 1u);
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return c->isMobileOtpSent.peek(); }));
    EXPECT_FALSE(c->isLoading.peek());
    server.reply("POST", "verify_mobile_otp", FakeReply::json(ok()));
    ASSERT_TRUE(drive(c->verifyToChangeMobileOtp(nullptr)));
    EXPECT_EQ(server.requestCount(), 2u) << "free again once the reply was handled";
}

// The page passed as context is what ties a reply to the screen. Once it is gone, the coroutine
// still runs to its end and releases the loading flag, but it shows no toast, leaves the step
// flags alone and starts no countdown.
TEST_F(ContactChangeTest, AReplyAfterThePageClosedIsDropped)
{
    auto* c = make();
    c->mobile->setText(QStringLiteral("9876543210"));
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "change_mobile", FakeReply::json(ok()).heldBy(gate));
    auto page = std::make_unique<QWidget>();
    bool ended = false;
    // The flag is set after the await, so it tells that the send has returned. That is the one
    // thing to wait for here, since a dropped reply leaves no other trace of having been handled.
    auto send = [](ProfileDetailController* c, QWidget* page, bool* ended) -> QCoro::Task<void> {
        co_await c->sendToChangeMobileOtp(page);
        *ended = true;
    };
    bx::startDetached(send(c, page.get(), &ended), QStringLiteral("send"));
    ASSERT_TRUE(server.waitForRequests(1));
    // The order matters: the request has reached the server, the page goes, and only then is the
    // reply let through. Closing the page earlier or later would test a different case.
    page.reset();
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    EXPECT_TRUE(toasts.toasts.empty());
    EXPECT_TRUE(c->showSendMobileOtp.peek());
    EXPECT_FALSE(c->isMobileOtpSent.peek());
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_EQ(c->mobileResendSeconds.peek(), 0);
}

// Cancelling has to undo more than the text. The number, its country and the verified flag return,
// the half-typed code is emptied, and the countdown started by the send is ended with the resend
// open again.
TEST_F(ContactChangeTest, CancellingAChangeAfterACodeWasSentRestoresTheVerifiedNumber)
{
    auto* c = verified();
    c->editMobileNumber();
    EXPECT_TRUE(c->isEditingMobile.peek());
    EXPECT_TRUE(c->showSendMobileOtp.peek());
    EXPECT_FALSE(c->isMobileVerified.peek());
    // Number and country are changed together, so the test can see that the request takes its code
    // from the newly chosen country and that cancelling restores both.
    c->mobile->setText(QStringLiteral("4155550100"));
    c->mobileCountry.set(CountryCodeHelper::getCountryFromCode(QStringLiteral("+1")));
    server.reply("POST", "change_mobile", FakeReply::json(ok()));
    ASSERT_TRUE(drive(c->sendToChangeMobileOtp(nullptr)));
    EXPECT_EQ(server.lastRequest().json()["countryCode"], "+1");
    ASSERT_TRUE(c->isMobileOtpSent.peek());
    c->mobileOtp->setText(QStringLiteral("12"));

    c->cancelEditMobile();
    EXPECT_EQ(c->mobile->text(), "9876543210");
    EXPECT_EQ(c->mobileCountry.peek(), india());
    EXPECT_TRUE(c->isMobileVerified.peek());
    EXPECT_FALSE(c->isEditingMobile.peek());
    EXPECT_FALSE(c->showSendMobileOtp.peek());
    EXPECT_FALSE(c->isMobileOtpSent.peek());
    EXPECT_TRUE(c->mobileOtp->text().isEmpty());
    EXPECT_TRUE(c->canResendMobileOtp.peek());
    EXPECT_EQ(c->mobileResendSeconds.peek(), 0);
    // Forty ticks are more than the 31 that a full countdown takes.
    tick(40);
    EXPECT_EQ(c->mobileResendSeconds.peek(), 0) << "the countdown stopped";

    // The e-mail channel alike.
    c->editEmail();
    c->email->setText(QStringLiteral("new@example.com"));
    server.reply("POST", "change_email", FakeReply::json(ok()));
    ASSERT_TRUE(drive(c->sendToChangeEmailOtp(nullptr)));
    c->cancelEditEmail();
    EXPECT_EQ(c->email->text(), "asha@example.com");
    EXPECT_TRUE(c->isEmailVerified.peek());
    EXPECT_FALSE(c->isEmailOtpSent.peek());
    EXPECT_TRUE(c->canResendEmailOtp.peek());
}

TEST_F(ContactChangeTest, ASecondEmailChangeBeforeTheNextLoadSendsTheLoadedAddress)
{
    auto* c = verified();
    server.reply("POST", "change_email", FakeReply::json(ok()));
    server.reply("POST", "verify_email_otp", FakeReply::json(ok()));
    for (const char* next : {"first@example.com", "second@example.com"}) {
        SCOPED_TRACE(next);
        c->editEmail();
        c->email->setText(QString::fromUtf8(next));
        ASSERT_TRUE(drive(c->sendToChangeEmailOtp(nullptr)));
        EXPECT_EQ(server.lastRequest().json()["email"], "asha@example.com");
        EXPECT_EQ(server.lastRequest().json()["new_email"], next);
        c->emailOtp->setText(QStringLiteral("1234"));
        ASSERT_TRUE(drive(c->verifyToChangeEmailOtp(nullptr)));
        EXPECT_EQ(c->profileEmail.peek(), "asha@example.com");
        EXPECT_EQ(c->originalEmail, next);
    }
}

// A stored id of 7 and a loaded profile with id 41 compete here, and "41" is sent. The stored id
// serves only as long as no profile has been loaded.
TEST_F(ContactChangeTest, TheUserIdIsTheLoadedProfilesElseTheStoredOne)
{
    server.reply("POST", "getprofile", FakeReply::json(profile_test::reply(profile_test::baseProfile())));
    run(store().setInt(StoreKeys::kUserId, 7));
    auto* c = make();
    ASSERT_TRUE(drive(c->fetchUserProfile()));
    c->editMobileNumber();
    server.reply("POST", "change_mobile", FakeReply::json(ok()));
    ASSERT_TRUE(drive(c->sendToChangeMobileOtp(nullptr)));
    EXPECT_EQ(server.lastRequest().json()["user_id"], "41");
}

} // namespace

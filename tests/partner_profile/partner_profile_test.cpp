// The partners through the fake server: the list with its search, paging and refresh, and
// the partner screen with a verification controller of its own per opening.

#include "app/pages/app_pages.h"
#include "app/core/constants.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_controller.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_verification_view.h"
#include "app/widget/screen/profile/controllers/partner_profile_controller.h"
#include "app/widget/screen/profile/ui/partner_profile.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "tests/own_profile/own_profile_test_support.h"
#include "tests/support/screenshot.h"

#include <QCoroTask>
#include <QTest>
#include <simdjson.h>

using namespace bx::test;
using nlohmann::ordered_json;

namespace {

ordered_json partner(int id, const char* name, int sms = 1, int mail = 1)
{
    return {{"id", id},           {"username", name}, {"countryCode", "+91"}, {"phoneno", "98765432" + std::to_string(10 + id)},
            {"verify_sms", sms}, {"verify_email", mail}, {"email", std::string(name) + "@example.com"}};
}

std::string page(std::vector<ordered_json> rows)
{
    ordered_json list = ordered_json::array();
    for (auto& row : rows)
        list.push_back(row);
    return ordered_json{{"status", 1}, {"message", "ok"}, {"partners", list}}.dump();
}

PartnerListPartners partnerRecord(const ordered_json& json)
{
    simdjson::dom::parser parser;
    const std::string text = json.dump();
    const simdjson::dom::element root = parser.parse(text);
    return PartnerListPartners::fromJson(root);
}

class PartnerTest : public own_profile_test::OwnProfileTest {
protected:
    PartnerProfileController* make() { return PartnerProfileController::findOrCreate(); }
    void settle()
    {
        for (int i = 0; i < 10; ++i) {
            clock.clock.advance(10);
            QCoreApplication::processEvents();
        }
    }
    void SetUp() override
    {
        OwnProfileTest::SetUp();
        bx::Navigation::setRoutes(AppPages::routes());
        bx::test::run(store().setBool(StoreKeys::kIsLoggedIn, true));
    }
    void TearDown() override
    {
        host.reset();
        feature_test::flushDeletes();
        bx::Navigation::clearRoutes();
        OwnProfileTest::TearDown();
    }
    std::unique_ptr<feature_test::ScreenHost> host;
};

TEST_F(PartnerTest, LoadMoreAndRefreshKeepTheSearch)
{
    server.reply("POST", "partner_list", FakeReply::json(page({partner(1, "abhay"), partner(2, "abdul")})));
    auto* c = make();
    c->updateSearch(QStringLiteral("ab"));
    ASSERT_TRUE(waitUntil([&] { return !c->partners.isLoading.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"search", "ab"}, {"page", 1}}));
    ASSERT_TRUE(drive(c->loadMorePartners()));
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"search", "ab"}, {"page", 2}}));
    EXPECT_EQ(c->partners.rows.peek().size(), 4);
    ASSERT_TRUE(drive(c->refreshPartnerList()));
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"search", "ab"}, {"page", 1}}));
    EXPECT_EQ(c->partners.rows.peek().size(), 2);
    EXPECT_EQ(c->partners.page.peek(), 1);

    // An empty search sends none.
    c->updateSearch(QString());
    ASSERT_TRUE(waitUntil([&] { return !c->partners.isLoading.peek() && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"page", 1}}));
}

TEST_F(PartnerTest, AnEmptyPageEndsTheListUntilARefresh)
{
    server.replyOnce("POST", "partner_list", FakeReply::json(page({partner(1, "abhay")})));
    server.replyOnce("POST", "partner_list", FakeReply::json(page({})));
    auto* c = make();
    ASSERT_TRUE(drive(c->partners.reload()));
    ASSERT_TRUE(drive(c->loadMorePartners()));
    EXPECT_FALSE(c->partners.hasMore.peek());
    EXPECT_EQ(c->partners.page.peek(), 2);
    ASSERT_TRUE(drive(c->loadMorePartners()));
    EXPECT_EQ(server.requestsTo("partner_list").size(), 2u);

    server.reply("POST", "partner_list", FakeReply::json(page({partner(1, "abhay")})));
    ASSERT_TRUE(drive(c->refreshPartnerList()));
    EXPECT_TRUE(c->partners.hasMore.peek());
    ASSERT_TRUE(drive(c->loadMorePartners()));
    EXPECT_EQ(server.requestsTo("partner_list").size(), 4u);
}

TEST_F(PartnerTest, TheNewerOfTwoSearchesDecides)
{
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "partner_list", FakeReply::json(page({partner(1, "abhay"), partner(2, "abdul")})).heldBy(gate));
    server.replyOnce("POST", "partner_list", FakeReply::json(page({partner(3, "zara")})));
    auto* c = make();
    c->updateSearch(QStringLiteral("a"));
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("partner_list").size() == 1; }));
    c->updateSearch(QStringLiteral("z"));
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("partner_list").size() == 2 && c->partners.rows.peek().size() == 1; }));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return ApiHelper::requestsInFlight() == 0; }));
    QCoreApplication::processEvents();
    ASSERT_EQ(c->partners.rows.peek().size(), 1);
    EXPECT_EQ(c->partners.rows.peek().first().id, 3);
}

TEST_F(PartnerTest, EveryOpeningHasItsOwnVerification)
{
    host = std::make_unique<feature_test::ScreenHost>(QSize(480, 860));
    host->push([] { return new PartnerProfile; });
    auto* first = host->findChild<PartnerProfile*>();
    ASSERT_NE(first, nullptr);
    GenericOtpController* firstOtp = first->otpController();
    const QString firstTag = first->otpTag();
    EXPECT_TRUE(firstTag.startsWith(QLatin1String("partner_otp_")));
    settle();
    host->push([] { return new PartnerProfile; }, QStringLiteral("/second"));
    settle();
    PartnerProfile* second = nullptr;
    for (auto* screen : host->findChildren<PartnerProfile*>())
        if (screen != first)
            second = screen;
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->otpController(), firstOtp);
    EXPECT_NE(second->otpTag(), firstTag);
    EXPECT_EQ(bx::findOrNull<GenericOtpController>(firstTag), firstOtp);
}

TEST_F(PartnerTest, TheRouteOpensAnEmptyBlockWithTheDefaultCountry)
{
    host = std::make_unique<feature_test::ScreenHost>(QSize(480, 860));
    host->open(QStringLiteral("/partnerprofile"));
    settle();
    auto* screen = host->findChild<PartnerProfile*>();
    ASSERT_NE(screen, nullptr);
    GenericOtpController* otp = screen->otpController();
    ASSERT_TRUE(waitUntil([&] { return otp->selectedCountry.peek().has_value(); }));
    EXPECT_EQ(otp->selectedCountry.peek()->callingCode, "+91");
    EXPECT_TRUE(otp->mobileController->text().isEmpty());
    EXPECT_EQ(screen->verificationView()->mainButtonLabel(), "Send Mobile OTP");
    EXPECT_NE(host->visible(QStringLiteral("mobileField")), nullptr);
    saveScreenshot(host.get(), QStringLiteral("partner_profile/add"));
}

TEST_F(PartnerTest, APartnerWithAVerifiedMobileOpensAtTheEmailStep)
{
    host = std::make_unique<feature_test::ScreenHost>(QSize(480, 860));
    const PartnerListPartners record = partnerRecord(partner(5, "meera", 1, 0));
    host->push([record] { return new PartnerProfile(record); });
    settle();
    auto* screen = host->findChild<PartnerProfile*>();
    GenericOtpController* otp = screen->otpController();
    EXPECT_TRUE(otp->isMobileVerified.peek());
    EXPECT_FALSE(otp->isEmailVerified.peek());
    EXPECT_TRUE(otp->showNameEmailSection.peek());
    EXPECT_EQ(otp->userId.peek(), "5");
    EXPECT_EQ(screen->verificationView()->mainButtonLabel(), "Send Email OTP");
    EXPECT_NE(host->visible(QStringLiteral("mobileVerifiedBadge")), nullptr);
    saveScreenshot(host.get(), QStringLiteral("partner_profile/edit_email_pending"));
}

TEST_F(PartnerTest, AVerifiedEmailClosesTheEmbeddedFormOrGoesBack)
{
    server.reply("POST", "verify_email", FakeReply::json(ordered_json{{"status", 1}, {"user_id", 5}}.dump()));
    const PartnerListPartners record = partnerRecord(partner(5, "meera", 1, 0));
    for (const bool embedded : {true, false}) {
        SCOPED_TRACE(embedded);
        host = std::make_unique<feature_test::ScreenHost>(QSize(480, 860));
        host->push([] { return new QWidget; }, QStringLiteral("/partnerlist"));
        auto closed = std::make_shared<int>(0);
        host->push([record, embedded, closed] {
            return new PartnerProfile(record, embedded, embedded ? std::function<void()>([closed] { ++*closed; }) : std::function<void()>());
        });
        settle();
        GenericOtpController* otp = host->findChild<PartnerProfile*>()->otpController();
        otp->showEmailOtpSection.set(true);
        otp->emailOtpController->setText(QStringLiteral("1234"));
        ASSERT_TRUE(waitUntil([&] { return otp->isEmailVerified.peek() && ApiHelper::requestsInFlight() == 0; }));
        settle();
        if (embedded) {
            EXPECT_EQ(*closed, 1);
        } else {
            ASSERT_TRUE(waitUntil([&] {
                settle();
                return host->navigator->currentRoute() == QLatin1String("/partnerlist");
            }));
        }
        host.reset();
    }
}

} // namespace

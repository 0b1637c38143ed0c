// The privacy policy and terms pages and the refer-and-earn page offscreen, through the fake
// server: the date shown, what each reply leaves on the page, links, the referral code's copy
// and share, and the points table.

#include "app/controllers/referral_controller.h"
#include "app/services/referral_service.h"
#include "app/widget/screen/privacy/content_page.h"
#include "app/widget/screen/privacy/controller/content_page_controllers.h"
#include "app/widget/screen/referearn/refer_earn_screen.h"
#include "platform/launcher/recording_launcher.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTimeZone>
#include <nlohmann/json.hpp>

using namespace bx::test;
using namespace feature_test;
using nlohmann::ordered_json;

namespace {

const QSize kTextDesktop(1280, 800);
const QSize kTextNarrow(390, 800);

// Wraps a record in the reply envelope. The status is a parameter because one test sends a full
// record with status 0.
std::string pageReply(ordered_json data, int status = 1)
{
    return ordered_json{{"status", status}, {"message", "Data found"}, {"data", std::move(data)}}.dump();
}

// A null updatedAt leaves the key out instead of sending an empty date. The default text ends in
// an ftp link, the kind of address the launcher test expects to be refused.
ordered_json page(const char* updatedAt, const char* html = "<h1>Policy</h1><p>Text</p><a href=\"ftp://example.org/x\">x</a>")
{
    ordered_json d{{"id", 1}, {"page_title", "Our Privacy Policy"}, {"long_description", html}, {"meta_description", "In short"}};
    if (updatedAt)
        d["updated_at"] = updatedAt;
    return d;
}

class InfoPagesTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        signIn("tok-1");
    }
    void TearDown() override
    {
        // Pages are destroyed while their controllers are still registered; the second flush
        // handles deletions caused by the registry reset.
        host.reset();
        flushDeletes();
        bx::Registry::instance().reset();
        flushDeletes();
        ApiTest::TearDown();
    }

    // Returns as soon as the page is pushed, without waiting for the reply, so each caller waits
    // on the page's controller. The result is null if the page is not found.
    template <class Page>
    Page* openPage(QSize size = kTextDesktop)
    {
        host = std::make_unique<ScreenHost>(size);
        host->push([] { return new Page(false); });
        // The navigator's current page may be a wrapper around the page or the page itself, so
        // both are tried.
        auto* shown = host->navigator->currentPage()->findChild<Page*>();
        if (!shown)
            shown = qobject_cast<Page*>(host->navigator->currentPage());
        return shown;
    }
    QString shownText(const char* name) const
    {
        auto* label = host->visible<QLabel>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }

    std::unique_ptr<ScreenHost> host;
};

} // namespace

TEST_F(InfoPagesTest, TheDateAfterLastUpdated)
{
    struct Case {
        // A missing value and a null string are separate inputs; both must give "Unknown".
        std::optional<QString> text;
        const char* shown;
    };
    // For the offset case, 01:30 on Jan 1 less 5:30 is 20:00 on Dec 31 in UTC, so the day and the
    // year both change. Text in no known format, such as 05-03-2024, comes back unchanged, so day
    // and month are never guessed.
    const Case cases[] = {
        {QStringLiteral("2024-03-05 10:20:00"), "Mar 5, 2024"},
        {QStringLiteral("2024-03-05T10:20:00"), "Mar 5, 2024"},
        {QStringLiteral("2024-12-31T23:30:00Z"), "Dec 31, 2024"},
        {QStringLiteral("2025-01-01T01:30:00+05:30"), "Dec 31, 2024"}, // an offset is read in UTC
        {QStringLiteral("2024-04-20T11:30:00.000000Z"), "Apr 20, 2024"},
        {QStringLiteral("2024-11-09"), "Nov 9, 2024"},
        {QStringLiteral("05-03-2024"), "05-03-2024"},
        {QStringLiteral("soon"), "soon"},
        {QString(), "Unknown"},
        {std::nullopt, "Unknown"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(ContentPage::_formatDate(k.text), QString::fromUtf8(k.shown));
    }
}

TEST_F(InfoPagesTest, ThePrivacyPageShowsTheRecordEvenWithStatusZero)
{
    // Status 0 goes with a complete record: the page must go by the data and not by the status.
    server.reply("POST", "privacy-policy", FakeReply::json(pageReply(page("2024-03-05 10:20:00"), 0)));
    openPage<PrivacyPolicy>();
    auto* c = bx::find<PrivacyPolicyController>();
    // Loading being over is not enough, since it also ends when no record came; the list must have
    // an entry too.
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek() && !c->policyList.peek().isEmpty(); }));
    // The labels are read only after pending events have run, so that the widgets have caught up
    // with the controller.
    QCoreApplication::processEvents();
    const auto calls = server.requestsTo("privacy-policy");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].body, "{}");
    EXPECT_EQ(shownText("contentPageTitle"), "Our Privacy Policy");
    EXPECT_EQ(shownText("lastUpdated"), "Last updated: Mar 5, 2024");
    EXPECT_EQ(shownText("metaDescription"), "In short");
    EXPECT_EQ(shownText("detailsHeading"), "Policy Details");
    auto* html = host->visible<ContentHtmlView>("contentHtml");
    ASSERT_NE(html, nullptr);
    EXPECT_TRUE(html->toPlainText().contains("Text"));
    // As tall as its text: nothing scrolls inside the card.
    EXPECT_GE(html->height(), int(html->document()->size().height()));
    // With openLinks off, a QTextBrowser does not navigate by itself but still emits
    // anchorClicked, which leaves the page to decide what a link does.
    EXPECT_FALSE(html->openLinks());
    EXPECT_TRUE(saveScreenshot(host.get(), "info_pages/privacy_1280").size() > 0);
}

TEST_F(InfoPagesTest, RepliesThatLeaveThePageEmpty)
{
    struct Case {
        const char* name;
        FakeReply reply;
    };
    // A list where an object belongs, a missing key and a server error must all end in the same
    // empty text.
    const Case cases[] = {
        {"data as a list", FakeReply::json(R"({"status":1,"message":"x","data":[]})")},
        {"no data", FakeReply::json(R"({"status":1,"message":"x"})")},
        {"HTTP 500", FakeReply::json("{}", 500)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case needs a new controller, because a registered one keeps its record and a page
        // opened on it sends no request.
        host.reset();
        bx::Registry::instance().reset();
        flushDeletes();
        server.reply("POST", "privacy-policy", k.reply);
        openPage<PrivacyPolicy>(kTextNarrow);
        auto* c = bx::find<PrivacyPolicyController>();
        // No record will arrive in these cases, so the end of loading is the only thing to wait
        // for.
        ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(shownText("contentEmptyText"), "No privacy policy available");
        EXPECT_EQ(shownText("contentEmptyHint"), "Please try again later.");
    }
    // The last case's page is still open here, so the picture shows the page after the HTTP 500
    // reply.
    EXPECT_TRUE(saveScreenshot(host.get(), "info_pages/privacy_empty_390").size() > 0);
}

TEST_F(InfoPagesTest, TheTermsPageWithoutTextAndOpenedAgainSendsNothing)
{
    // The record exists but has no date, no text and no short description, so each part of the
    // page falls back on its own: "Unknown", "No content available" and no info box.
    ordered_json d = page(nullptr, "");
    d["meta_description"] = "";
    server.reply("POST", "terms-conditions", FakeReply::json(pageReply(d)));
    openPage<TermsCondition>();
    auto* c = bx::find<TermsController>();
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek() && !c->termsList.peek().isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownText("lastUpdated"), "Last updated: Unknown");
    EXPECT_EQ(shownText("noContent"), "No content available");
    EXPECT_EQ(host->visible("infoBox"), nullptr);
    EXPECT_EQ(shownText("detailsHeading"), "Terms Details");

    // The controller stays registered: a second page shows the record and sends nothing.
    host->push([] { return new TermsCondition(true); }, QStringLiteral("/terms2"));
    QCoreApplication::processEvents();
    // The count is still the one request of the first page.
    EXPECT_EQ(server.requestsTo("terms-conditions").size(), 1u);
    EXPECT_EQ(shownText("noContent"), "No content available");
}

TEST_F(InfoPagesTest, ALinkTheLauncherRefusesIsToasted)
{
    bx::RecordingLauncher launcher;
    server.reply("POST", "privacy-policy", FakeReply::json(pageReply(page("2024-03-05 10:20:00"))));
    auto* shown = openPage<PrivacyPolicy>();
    ASSERT_NE(shown, nullptr);
    auto* c = bx::find<PrivacyPolicyController>();
    ASSERT_TRUE(waitUntil([&] { return !c->policyList.peek().isEmpty(); }));
    QCoreApplication::processEvents();
    auto* html = host->visible<ContentHtmlView>("contentHtml");
    ASSERT_NE(html, nullptr);
    // The signal is emitted directly, so the test does not depend on where the link is laid out. A
    // refused address must leave the launcher's list empty and name the full URL in the toast.
    emit html->anchorClicked(QUrl(QStringLiteral("ftp://example.org/x")));
    EXPECT_TRUE(launcher.opened.isEmpty());
    ASSERT_TRUE(host->toast().has_value());
    EXPECT_EQ(*host->toast(), error("Could not open link: ftp://example.org/x"));

    // The same handler passes an https link on, so the refusal depends on the address and not on
    // links as such.
    emit html->anchorClicked(QUrl(QStringLiteral("https://brontivex.example/full")));
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened[0].toString(), "https://brontivex.example/full");
}

// ---- refer and earn ----

TEST_F(InfoPagesTest, TheReferralCodeOfALink)
{
    // Two link forms are read: the code as the last path segment after /ref/, and the code as the
    // value of the ref query parameter.
    EXPECT_EQ(ReferralService::_extractCodeFromLink(QStringLiteral("https://brontivex.example/download-app/ref/AB12")), QStringLiteral("AB12"));
    EXPECT_EQ(ReferralService::_extractCodeFromLink(QStringLiteral("https://brontivex.example/join?ref=XY9")), QStringLiteral("XY9"));
}

TEST_F(InfoPagesTest, CopyingTheCodeAndAnEmptyCode)
{
    // HTTP 200 without a list: no referrals.
    server.reply("POST", "referral_point_list", FakeReply::json(R"({"status":1,"message":"none"})"));
    // Registered before the screen is pushed, so the test holds the controller whose code it
    // changes below.
    auto* referral = bx::put(new ReferralController, {}, true);
    host = std::make_unique<ScreenHost>(kTextDesktop);
    host->push([] { return new ReferEarnScreen; });
    auto* screen = host->navigator->currentPage()->findChild<ReferEarnScreen*>();
    if (!screen)
        screen = qobject_cast<ReferEarnScreen*>(host->navigator->currentPage());
    ASSERT_NE(screen, nullptr);
    // The history is loaded by a second controller, separate from the one that holds the code.
    ASSERT_TRUE(waitUntil([] { return !bx::find<ReferralPointsController>()->isLoading.peek(); }));
    QCoreApplication::processEvents();

    referral->referralCode.set(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(shownText("referralCode"), "Loading...");
    // Known text is put on the clipboard first; otherwise a copy of the empty code could not be
    // told from no copy at all.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    screen->copyReferralCode();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_EQ(*host->toast(), error("Referral code not available yet"));

    // Setting the code on the controller must update the label of the open screen, without a
    // reload.
    referral->referralCode.set(QStringLiteral("AB12"));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownText("referralCode"), "AB12");
    screen->copyReferralCode();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "AB12");
    EXPECT_EQ(*host->toast(), success("Referral code copied to clipboard"));
    EXPECT_EQ(shownText("rewardsEmptyTitle"), "No referrals yet");
    EXPECT_EQ(shownText("rewardsEmptyText"), "Your referral history will appear here.");
}

TEST_F(InfoPagesTest, ThePointsTable)
{
    // The second entry leaves out points, name and date and spells its type in capitals, to test
    // the fallbacks and the matching of the type in one row.
    server.reply("POST", "referral_point_list", FakeReply::json(quoted(
        "{'status':1,'referral_point_list':["
        "{'id':1,'points':150,'point_type':'Earned','referral_user_name':'Sai Motors','created_date':'12-11-2026'},"
        "{'id':2,'point_type':'EARNED'},"
        "{'id':3,'points':20,'point_type':'Pending','referral_user_name':'City Tyres','created_date':'02-12-2026'}]}")));
    bx::put(new ReferralController, {}, true)->referralCode.set(QStringLiteral("KUMAR150"));
    host = std::make_unique<ScreenHost>(kTextDesktop);
    host->push([] { return new ReferEarnScreen; });
    auto* points = bx::find<ReferralPointsController>();
    ASSERT_TRUE(waitUntil([&] { return points->referralPoints.peek().size() == 3 && !points->isLoading.peek(); }));
    QCoreApplication::processEvents();
    const auto rows = host->allVisible("rewardRow");
    ASSERT_EQ(rows.size(), 3);
    // Rules stand between rows only, so three rows have two.
    EXPECT_EQ(host->allVisible("rewardRule").size(), 2);
    const auto chips = host->allVisible<QLabel>("pointTypeChip");
    ASSERT_EQ(chips.size(), 3);
    // The type is matched without regard to case: Earned and EARNED both count as earned, Pending
    // does not.
    EXPECT_TRUE(chips[0]->property("earned").toBool());
    EXPECT_TRUE(chips[1]->property("earned").toBool());
    EXPECT_FALSE(chips[2]->property("earned").toBool());
    const auto names = host->allVisible<QLabel>("rewardName");
    // Index 1 is the entry with id 2, whose missing name is shown as "Unknown" and missing points
    // as 0.
    EXPECT_EQ(names[1]->text(), "Unknown");
    const auto shownPoints = host->allVisible<QLabel>("rewardPoints");
    EXPECT_EQ(shownPoints[1]->text(), "0");
    auto* screen = host->navigator->currentPage()->findChild<ReferEarnScreen*>();
    if (!screen)
        screen = qobject_cast<ReferEarnScreen*>(host->navigator->currentPage());
    ASSERT_NE(screen, nullptr);
    // The steps fade in over 800 ms.
    clock.clock.advance(400);
    QCoreApplication::processEvents();
    // Halfway through the fade only the open range is checked, so the test does not depend on the
    // easing curve.
    EXPECT_GT(screen->fadeOpacity(), 0.0);
    EXPECT_LT(screen->fadeOpacity(), 1.0);
    // 400 and 500 ms make 900, past the 800 ms of the fade, so the opacity must have reached its
    // end value.
    clock.clock.advance(500);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(screen->fadeOpacity(), 1.0);
    EXPECT_TRUE(saveScreenshot(host.get(), "info_pages/refer_earn_1280").size() > 0);

    // A failed reload keeps the rows.
    server.reply("POST", "referral_point_list", FakeReply::json("{}", 500));
    run(screen->refresh());
    QCoreApplication::processEvents();
    // The controller's list and the rows on screen are checked separately, as either could be
    // cleared without the other.
    EXPECT_EQ(points->referralPoints.peek().size(), 3);
    EXPECT_EQ(*host->toast(), error("Failed to load referral points"));
    EXPECT_EQ(host->allVisible("rewardRow").size(), 3);

    host->resize(kTextNarrow);
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(host.get(), "info_pages/refer_earn_390").size() > 0);
}

TEST_F(InfoPagesTest, AnAbsentPointTypeIsADashInGrey)
{
    // The entry has nothing but an id, so the type is absent, which is a different case from an
    // unearned type such as Pending.
    server.reply("POST", "referral_point_list", FakeReply::json(R"({"status":1,"referral_point_list":[{"id":4}]})"));
    bx::put(new ReferralController, {}, true);
    host = std::make_unique<ScreenHost>(kTextNarrow);
    host->push([] { return new ReferEarnScreen; });
    auto* points = bx::find<ReferralPointsController>();
    ASSERT_TRUE(waitUntil([&] { return points->referralPoints.peek().size() == 1 && !points->isLoading.peek(); }));
    QCoreApplication::processEvents();
    const auto chips = host->allVisible<QLabel>("pointTypeChip");
    ASSERT_EQ(chips.size(), 1);
    // The chip is still shown, with a dash for its text, and must not be marked as earned.
    EXPECT_EQ(chips[0]->text(), "-");
    EXPECT_FALSE(chips[0]->property("earned").toBool());
}

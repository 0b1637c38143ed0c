// The accounting switches: what a load reads, when it asks again, what a save says, and the
// next user after sign-out.

#include "app/utils/helper/session_cleanup.h"
#include "tests/account_setting/account_setting_support.h"

using namespace account_setting_test;
using bx::test::run;

namespace {

class SettingsControllerTest : public AccountSettingTest {};

// Each of the three switches has its own rule for text, numbers and a missing key, so the cases
// mix the keys and every result is checked against values set beforehand.
TEST_F(SettingsControllerTest, ALoadReadsTheThreeSwitchesByTheirRules)
{
    struct Case {
        const char* name;
        const char* setting; // the account_setting object
        // The two GST values are kept as the numbers 0 and 1, the cheque switch as a bool.
        int gst, subGst;
        bool cheque;
    };
    // Before each load isGst and isSubGst are 1, so an absent key shows as 1.
    const Case cases[] = {
        {"on, off, cheque", R"({"is_gst":"on","is_sub_gst":0,"check_dd_number":1})", 1, 0, true},
        {"text 1", R"({"is_gst":"1","is_sub_gst":"1"})", 1, 1, false},
        {"number 1", R"({"is_gst":1,"is_sub_gst":1,"check_dd_number":0})", 1, 1, false},
        {"ON in capitals", R"({"is_gst":"ON","is_sub_gst":2})", 0, 0, false},
        {"true", R"({"is_gst":"true"})", 0, 1, false},
        {"off", R"({"is_gst":"off","check_dd_number":"1"})", 0, 1, true},
        {"zero", R"({"is_gst":0,"is_sub_gst":"yes"})", 0, 1, false},
        {"absent", R"({"check_dd_number":2})", 1, 1, false},
    };
    // The rules the cases pin: is_gst is on for "on", "1" and 1, and off for "ON", "true", "off"
    // and 0. is_sub_gst gives 0 for both 0 and 2, while "yes" ends at the 1 set beforehand.
    // check_dd_number is on for 1 and "1" but not for 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply("POST", "account_setting_list", FakeReply::json(settingsReply(c.setting)));
        AccountSettingController* s = settings();
        // The same controller serves all the cases, so without these three lines a result could be
        // left over from the case before; the first one, for example, leaves isSubGst at 0.
        s->isGst.set(1);
        s->isSubGst.set(1);
        // Set to true because an absent check_dd_number must turn the switch off, unlike the other
        // two keys, which keep their value when absent. The "text 1" case shows it: no cheque key,
        // and false is expected.
        s->checkDdNumber.set(true);
        // The load has to be forced: after the first case hasFetched is true, and a plain fetch
        // would send nothing.
        run(s->fetchAccountSettingList(true));
        EXPECT_EQ(s->isGst.peek(), c.gst);
        EXPECT_EQ(s->isSubGst.peek(), c.subGst);
        EXPECT_EQ(s->checkDdNumber.peek(), c.cheque);
        EXPECT_TRUE(s->hasFetched);
    }
    server.reply("POST", "account_setting_list", FakeReply::json(settingsReply(R"({"is_gst":"on","is_sub_gst":0})")));
    run(settings()->fetchAccountSettingList(true));
    EXPECT_TRUE(settings()->isGstEnabled());
    EXPECT_FALSE(settings()->isSubGstEnabled());
    EXPECT_FALSE(linesWith("Fetched account settings successfully").isEmpty());
}

TEST_F(SettingsControllerTest, OnlyAnAcceptedLoadCountsAndAPlainFetchThenSendsNothing)
{
    // No account_setting: loaded all the same.
    server.reply("POST", "account_setting_list", FakeReply::json(R"({"status":1,"message":"ok"})"));
    // Status 1 alone marks the settings as loaded, so a server that leaves out the settings object
    // is not asked again by each plain fetch.
    run(settings()->fetchAccountSettingList());
    EXPECT_TRUE(settings()->hasFetched);
    run(settings()->fetchAccountSettingList());
    EXPECT_EQ(bodiesTo("account_setting_list").size(), 1u) << "a plain fetch of loaded settings sends nothing";
    run(settings()->fetchAccountSettingList(true));
    EXPECT_EQ(bodiesTo("account_setting_list").size(), 2u) << "a forced one asks";

    // HTTP 500, then a 200 that says no: unloaded both times, so the next plain fetch asks.
    bx::remove<AccountSettingController>({}, true);
    // Counting starts anew here, so the 3 further down stands for the failed, the refused and the
    // accepted fetch of the new controller.
    server.clearRequests();
    server.reply("POST", "account_setting_list", FakeReply::json(R"({"message":"down"})", 500));
    run(settings()->fetchAccountSettingList());
    EXPECT_FALSE(settings()->hasFetched);
    EXPECT_FALSE(linesWith("Failed to fetch account settings: 500").isEmpty());
    // The refused reply carries is_gst "on" on purpose: isGst staying 0 shows that the status is
    // checked before the values are applied.
    server.reply("POST", "account_setting_list", FakeReply::json(R"({"status":0,"message":"no","account_setting":{"is_gst":"on"}})"));
    run(settings()->fetchAccountSettingList());
    EXPECT_FALSE(settings()->hasFetched);
    EXPECT_EQ(settings()->isGst.peek(), 0) << "a refused reply is not read";
    server.reply("POST", "account_setting_list", FakeReply::json(settingsReply(R"({"is_gst":"on","is_sub_gst":1})")));
    run(settings()->fetchAccountSettingList());
    EXPECT_EQ(bodiesTo("account_setting_list").size(), 3u);
    EXPECT_TRUE(settings()->hasFetched);
    EXPECT_EQ(settings()->isGst.peek(), 1);
}

TEST_F(SettingsControllerTest, IsLoadingStaysUpWhileAnyOfTwoFetchesRuns)
{
    // Each reply waits behind its own gate, so the test decides which of the two fetches ends
    // first.
    auto first = std::make_shared<ReplyGate>();
    auto second = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "account_setting_list", FakeReply::json(settingsReply(R"({"is_gst":"on"})")).heldBy(first));
    server.replyOnce("POST", "account_setting_list", FakeReply::json(settingsReply(R"({"is_gst":"on"})")).heldBy(second));
    bx::startDetached(settings()->fetchAccountSettingList(true), "first");
    bx::startDetached(settings()->fetchAccountSettingList(true), "second");
    // Both requests must have arrived before a gate opens; otherwise the first fetch could finish
    // alone and the overlap would not be tested.
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_TRUE(settings()->isLoading.peek());
    first->open();
    // hasFetched turning true marks the end of the first load while the second reply is still
    // held. isLoading therefore has to follow the number of running fetches; a flag cleared by
    // whichever fetch ends first would fail the next check.
    ASSERT_TRUE(waitUntil([&] { return settings()->hasFetched; }));
    EXPECT_TRUE(settings()->isLoading.peek()) << "the second fetch still runs";
    second->open();
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(waitUntil([&] { return !settings()->isLoading.peek(); }));
}

TEST_F(SettingsControllerTest, ASaveSaysHowItWentWhileItsScreenIsThere)
{
    openHost();
    // The page is the screen on whose behalf the save speaks; it stays alive through this whole
    // test, so each outcome must show its toast.
    QWidget* page = host->push([] { return new QWidget; });
    struct Case {
        const char* name;
        FakeReply reply;
        bool saved;
        QString toast;
    };
    // Success needs status 1, not just HTTP 200, and shows a fixed text: "done" from the server
    // does not appear. A failure shows the server's message if it has one, else the fixed text,
    // which also covers a 502 with an HTML body.
    const Case cases[] = {
        {"400 with a message", FakeReply::json(R"({"status":0,"message":"X"})", 400), false, QStringLiteral("error Error: X")},
        {"400 without", FakeReply::json(R"({"status":0})", 400), false, QStringLiteral("error Error: Failed to update account settings")},
        {"200 status 1", FakeReply::json(R"({"status":1,"message":"done"})"), true,
         QStringLiteral("success Success: Account settings updated successfully")},
        {"200 status 0", FakeReply::json(R"({"status":0,"message":"Not allowed"})"), false, QStringLiteral("error Error: Not allowed")},
        {"not JSON", FakeReply::text("oops", "text/html", 502), false, QStringLiteral("error Error: Failed to update account settings")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, since the check below expects exactly one toast.
        messages->shown.clear();
        server.reply("POST", "account_setting_update", c.reply);
        EXPECT_EQ(run(settings()->updateAccountSettings(page, ordered_json{{"check_dd_number", 1}})), c.saved);
        EXPECT_EQ(shown(), QStringList{c.toast});
        // The flag has to drop after failures too, because the settings page takes no further
        // toggle while it is up.
        EXPECT_FALSE(settings()->isUpdating.peek());
    }
    EXPECT_EQ(bodiesTo("account_setting_update").back(), (ordered_json{{"check_dd_number", 1}}));

    messages->shown.clear();
    // With no connection there is no reply to take a message from, so the toast differs from the
    // one for a refused save, and the error is logged as well.
    connectivity.setKinds({bx::ConnectionKind::None});
    EXPECT_FALSE(run(settings()->updateAccountSettings(page, ordered_json{{"is_gst", 0}, {"is_sub_gst", 0}})));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("error Error: An error occurred while updating settings")});
    EXPECT_FALSE(linesWith("Error updating account settings: ").isEmpty());
}

TEST_F(SettingsControllerTest, ASaveWhoseScreenWentIsSilent)
{
    openHost();
    auto* page = new QWidget(host.get());
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "account_setting_update", FakeReply::json(R"({"status":0,"message":"X"})", 400).heldBy(gate));
    // saved starts as true, so the false expected at the end must have been written by the save
    // itself.
    bool done = false, saved = true;
    // The lambda takes pointers as parameters instead of capturing: parameters are copied into the
    // coroutine frame, while captures live in the lambda object, which is gone after this
    // statement although the save is still suspended.
    bx::startDetached([](AccountSettingController* s, QWidget* p, bool* doneFlag, bool* result) -> QCoro::Task<void> {
        *result = co_await s->updateAccountSettings(p, ordered_json{{"check_dd_number", 0}});
        *doneFlag = true;
    }(settings(), page, &done, &saved),
                      "save");
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(settings()->isUpdating.peek());
    // The page goes after the request has arrived and before the reply is let out, so the save
    // resumes with its screen already deleted. It must notice this before it shows a toast.
    delete page;
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(messages->shown.isEmpty()) << shown().join(", ").toStdString();
    // The controller outlives the page, so isUpdating has to drop even when nobody is told the
    // result; left up, it would block the toggles of the next page.
    EXPECT_FALSE(settings()->isUpdating.peek());
}

TEST_F(SettingsControllerTest, SignOutTakesTheSettingsAwayAndTheNextUserStartsUnloaded)
{
    server.reply("POST", "account_setting_list", FakeReply::json(settingsReply(R"({"is_gst":"on","is_sub_gst":1,"check_dd_number":1})")));
    // Loads non-default values first, so that the defaults found after sign-out cannot simply be
    // values that were never changed.
    run(settings()->fetchAccountSettingList());
    ASSERT_TRUE(settings()->hasFetched);
    openHost();
    run(SessionCleanup::run(SessionCleanup::Reason::SignOut));
    // Runs deletions that are still pending, so that the checks see the state after the clean-up
    // has fully ended.
    feature_test::flushDeletes();
    // Has to be checked before settings() is called again, since that call registers a new
    // controller.
    EXPECT_FALSE(bx::isRegistered<AccountSettingController>());
    EXPECT_TRUE(linesWith("Error clearing AccountSettingController").isEmpty());
    AccountSettingController* next = settings();
    EXPECT_FALSE(next->hasFetched);
    EXPECT_EQ(next->isGst.peek(), 0);
    EXPECT_FALSE(next->checkDdNumber.peek());
    run(next->fetchAccountSettingList());
    // One request from each user: had hasFetched survived the sign-out, the plain fetch would have
    // sent nothing and the second user would see the first one's switches.
    EXPECT_EQ(bodiesTo("account_setting_list").size(), 2u) << "the next user's first fetch asks";
}

} // namespace

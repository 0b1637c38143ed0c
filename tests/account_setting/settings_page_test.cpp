// The "Account Setting" page: its reload on every opening, the two rows and switches, the
// keyboard, one save at a time and the switch put back when a save is refused.

#include "app/web/widgets/web_form_layout.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/focus/keyboard_focus_helper.h"
#include "app/widget/screen/account/ui/account_setting_page.h"
#include "app/web/route_screens.h"
#include "tests/account_setting/account_setting_support.h"
#include "tests/support/screenshot.h"

#include <QLabel>

using namespace account_setting_test;

namespace {

class SettingsPageTest : public AccountSettingTest {
protected:
    // Opens the page by its route text and waits for its load to end. The window is made on the
    // first call only, so a size passed to a later call has no effect. Null comes back if the
    // route gave some other page, so callers assert on it.
    AccountSettingPage* openPage(QSize size = QSize(1280, 800))
    {
        if (!host) {
            openHost(size);
            // A page under it, so that it can be left.
            host->push([] { return new QWidget; }, QStringLiteral("/below"));
        }
        // Going through placeholderPage with the route text, rather than building the page
        // directly, also tests that this text is mapped to the real page.
        host->push([] { return AppPages::placeholderPage(QStringLiteral("const AccountSettingPage()")); }, QStringLiteral("const AccountSettingPage()"));
        auto* page = qobject_cast<AccountSettingPage*>(host->navigator->currentPage());
        EXPECT_NE(page, nullptr) << "the page name opens the page, not the placeholder";
        // Both conditions are needed: hasFetched may still be true from an earlier opening, and
        // isLoading alone is also false before the load has begun.
        if (page)
            EXPECT_TRUE(waitUntil([&] { return settings()->hasFetched && !settings()->isLoading.peek(); }));
        return page;
    }
    static QStringList labelTexts(QWidget* root)
    {
        QStringList out;
        // Labels that are hidden are left out, so a text counts as found only if it can be seen in
        // the present arrangement.
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->isVisible())
                out << l->text();
        return out;
    }
};

TEST_F(SettingsPageTest, EachOpeningAsksTheServerAndShowsTheTwoCards)
{
    // is_gst and is_sub_gst differ here, so the test can tell which of the two the GST switch
    // follows.
    server.reply("POST", "account_setting_list", FakeReply::json(settingsReply(R"({"is_gst":"on","is_sub_gst":0,"check_dd_number":0})")));
    AccountSettingPage* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->gstSwitch()->value()) << "is_gst on shows the GST switch on, whatever is_sub_gst says";
    EXPECT_FALSE(page->chequeSwitch()->value());
    EXPECT_EQ(page->frame()->props().maxWidth, 800);
    EXPECT_EQ(page->frame()->props().title, "Account Setting");
    EXPECT_EQ(page->frame()->props().breadcrumbs.value_or(QStringList()), (QStringList{"Settings", "Account Setting"}));
    const QStringList texts = labelTexts(page);
    for (const char* text : {"Taxation Preferences", "Select your preferred taxation method and options.", "Enable GST",
                             "Enable GST for your accounting entries", "Transaction Settings",
                             "Configure visibility of fields in your accounting entries.", "Show Cheque Number",
                             "Display Cheque fields in Cash/Bank entry"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(page->gstRow()->hasFocus()) << "the first row has the focus";
    saveScreenshot(host.get(), "account_setting/page_1280");

    // Going back works because openPage put another page beneath this one.
    host->navigator->back();
    feature_test::flushDeletes();
    openPage();
    // The count is polled because the wait inside openPage may be met by the first load before the
    // second request has arrived.
    EXPECT_TRUE(waitUntil([&] { return bodiesTo("account_setting_list").size() == 2u; })) << "opened twice, asked twice";
    // Lets the second reply come in, so no request is still open when the test ends.
    ASSERT_TRUE(waitForReplies());
}

TEST_F(SettingsPageTest, OneTapOfTheGstRowTurnsBothSwitchesOffAndSpaceOnTheChequeRowTurnsItOn)
{
    server.reply("POST", "account_setting_list", FakeReply::json(settingsReply(R"({"is_gst":"on","is_sub_gst":0,"check_dd_number":0})")));
    server.reply("POST", "account_setting_update", FakeReply::json(R"({"status":1,"message":"ok"})"));
    AccountSettingPage* page = openPage();
    ASSERT_NE(page, nullptr);
    // The click lands near the top left corner of the row's frame, not on the switch, so it shows
    // that the row itself can be tapped.
    QTest::mouseClick(page->gstRow()->findChild<QFrame*>(QStringLiteral("settingRowFrame")), Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_TRUE(waitForReplies());
    // The reply having gone out does not yet mean that the controller has dealt with it;
    // isUpdating dropping does, and only then are the values below settled.
    ASSERT_TRUE(waitUntil([&] { return !settings()->isUpdating.peek(); }));
    ASSERT_EQ(bodiesTo("account_setting_update").size(), 1u);
    // Both GST keys go in one request, even though is_sub_gst was 0 already. The text is compared
    // exactly, so key order and the use of 0 rather than false are part of the check.
    EXPECT_EQ(bodiesTo("account_setting_update")[0].dump(), R"({"is_gst":0,"is_sub_gst":0})");
    EXPECT_FALSE(page->gstSwitch()->value());
    EXPECT_EQ(settings()->isSubGst.peek(), 0);

    page->chequeRow()->setFocus();
    // The keyboard path must lead to the same save as a tap. The body holds just the cheque key: a
    // row sends its own values and does not touch those of the other row.
    QTest::keyClick(page->chequeRow(), Qt::Key_Space);
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(waitUntil([&] { return !settings()->isUpdating.peek(); }));
    ASSERT_EQ(bodiesTo("account_setting_update").size(), 2u);
    EXPECT_EQ(bodiesTo("account_setting_update")[1].dump(), R"({"check_dd_number":1})");
    EXPECT_TRUE(page->chequeSwitch()->value());
    EXPECT_TRUE(settings()->checkDdNumber.peek());
    ASSERT_TRUE(waitUntil([&] { return shown().contains("success Success: Account settings updated successfully"); }));
}

TEST_F(SettingsPageTest, WhileASaveRunsTheRowsAndSwitchesSendNothingAndARefusalPutsTheSwitchBack)
{
    server.reply("POST", "account_setting_list", FakeReply::json(settingsReply(R"({"is_gst":"on","is_sub_gst":1,"check_dd_number":0})")));
    auto gate = std::make_shared<ReplyGate>();
    // The gate keeps the save running for as long as the test needs to try further presses.
    server.reply("POST", "account_setting_update", FakeReply::json(R"({"status":0,"message":"Settings are locked"})").heldBy(gate));
    AccountSettingPage* page = openPage();
    ASSERT_NE(page, nullptr);
    page->chequeSwitch()->click();
    // The first request is the page's load, the second is the save.
    ASSERT_TRUE(server.waitForRequests(2));
    // The switch moves before the server has answered, which is why a refusal later has something
    // to undo.
    EXPECT_TRUE(page->chequeSwitch()->value()) << "switched at once";
    EXPECT_TRUE(settings()->isUpdating.peek());

    // A second press of any kind while the save runs.
    page->chequeSwitch()->click();
    page->gstSwitch()->click();
    // Calls the handler directly, past the widgets. Disabling the switches would not be enough:
    // the handler itself has to turn the tap away while a save runs.
    page->handleToggleTap(AccountSettingPage::Row::Gst);
    page->gstRow()->setFocus();
    QTest::keyClick(page->gstRow(), Qt::Key_Return);
    // Four further presses and still one request; isGst staying at 1 shows that they changed
    // nothing locally either.
    EXPECT_EQ(bodiesTo("account_setting_update").size(), 1u);
    EXPECT_EQ(settings()->isGst.peek(), 1);

    gate->open();
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(waitUntil([&] { return !settings()->isUpdating.peek(); }));
    EXPECT_FALSE(page->chequeSwitch()->value()) << "the refused save put it back";
    EXPECT_FALSE(settings()->checkDdNumber.peek());
    EXPECT_TRUE(shown().contains("error Error: Settings are locked"));

    // The GST switch refused: both values come back.
    server.reply("POST", "account_setting_update", FakeReply::json(R"({"message":"no"})", 500));
    // This click is accepted, so the refused save before it has released the lock.
    page->gstSwitch()->click();
    // Read straight after the click, before any reply: turning GST off sets isSubGst to 0 at once,
    // together with isGst.
    EXPECT_EQ(settings()->isSubGst.peek(), 0);
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(waitUntil([&] { return !settings()->isUpdating.peek(); }));
    EXPECT_EQ(settings()->isGst.peek(), 1);
    // Both values were 1 before the click and are 1 again, so the save has to remember the pair,
    // not just the switch that was pressed.
    EXPECT_EQ(settings()->isSubGst.peek(), 1);
    EXPECT_TRUE(page->gstSwitch()->value());
}

TEST_F(SettingsPageTest, TheNarrowPageHasItsAppBarAndKeepsItsCardsAcrossTheBreakpoint)
{
    // "off" and 1 give the two switches opposite states, so swapped values would show.
    server.reply("POST", "account_setting_list", FakeReply::json(settingsReply(R"({"is_gst":"off","is_sub_gst":0,"check_dd_number":1})")));
    AccountSettingPage* page = openPage(QSize(390, 800));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->frame()->isWideArrangement());
    EXPECT_TRUE(host->onScreen(page->chequeSwitch()));
    EXPECT_TRUE(page->chequeSwitch()->value());
    EXPECT_FALSE(page->gstSwitch()->value());
    saveScreenshot(host.get(), "account_setting/page_390");
    // The test relies on 1000 being above the breakpoint and on 390 and 700 being below it. If the
    // breakpoint moves out of the range from 700 to 1000, these sizes have to move with it.
    host->resize(1000, 800);
    ASSERT_TRUE(waitUntil([&] { return page->frame()->isWideArrangement(); }));
    EXPECT_TRUE(host->onScreen(page->chequeSwitch()));
    // Back to narrow again, since cards moved into the wide arrangement could be left behind or
    // hidden on the return.
    host->resize(700, 800);
    ASSERT_TRUE(waitUntil([&] { return !page->frame()->isWideArrangement(); }));
    EXPECT_TRUE(host->onScreen(page->gstSwitch()));
}

} // namespace

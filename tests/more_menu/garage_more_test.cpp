// The garage owner's More tab: the menu table and its conditions, where the entries lead, the
// customer-mode card and its switch, the setting dialogs, App Share and the statics.

#include "tests/more_menu/more_test_support.h"

#include "app/screens/garage/first_screen_garage/controller/first_screen_garage_controller.h"
#include "app/screens/garage/more/garage_more.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_controller.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/scroll/scroll_controller.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace more_test;

namespace {

// Exercises the owner's menu page against canned server replies, from which entries are listed to
// where a tap leads. Three shared sources feed the menu: the login type record, the loaded profile
// and the selected branch or GST flag held in controllers. Tests change one source at a time and
// expect the open page to redraw. Replies have to be registered before the load that uses them,
// and request counts are read once traffic has stopped. Report routes are served by a fake page,
// so a tap can be followed without building the real report.
class FakeCashReport : public web_shell::FakeReport {};

// Returns the profile fixture with each occurrence of one piece of text swapped for another. The
// search resumes after the inserted text, so a replacement that contains the searched text is not
// replaced again. The match is on raw JSON, spacing included, hence the count check: if the
// fixture's formatting changed, the test would otherwise go on with an unmodified profile. The
// searched text must not be empty, as that matches at every position.
std::string profileWith(const char* from, const char* to)
{
    std::string text = feature_test::fixtureText("get_profile.json");
    int replaced = 0;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + std::strlen(to)), ++replaced)
        text.replace(at, std::strlen(from), to);
    EXPECT_GT(replaced, 0) << from;
    return text;
}

class GarageMoreTest : public MoreTest {
protected:
    static void SetUpTestSuite()
    {
        // The name given with the route is the tag under which the cash report test registers its
        // controller, so the two strings have to agree.
        ReportForceRefreshHelper::registerRoute<FakeCashReport>(QStringLiteral("/cashReport"), QStringLiteral("cash_report"));
        ReportForceRefreshHelper::registerRoute<FakeCashReport>(QStringLiteral("/bankReport"), QStringLiteral("bank_report"));
    }

    // With neither value given the record itself is cleared, which is the state before any login
    // type is known. Giving just one of them still stores a record, with the other field unset.
    void loginType(std::optional<QString> type, std::optional<QString> previous = std::nullopt)
    {
        auto* home = GarageEmpHomeController::findOrCreate();
        if (!type && !previous) {
            home->loginType.set(std::nullopt);
            return;
        }
        LoginTypeEntity record;
        record.loginType = type;
        record.previousType = previous;
        home->loginType.set(record);
    }
    GarageMore* open(int width = 1280) { return push<GarageMore>([] { return new GarageMore; }, width); }
    // Taps a section's tile and reports where the navigator went.
    void tap(const QString& sectionName, const QString& title)
    {
        MenuGridCard* t = tile(sectionName, title);
        // A failed ASSERT leaves this helper but not the test that called it, so the route checks
        // after a missing tile will fail as well. The message names the tile to look for first.
        ASSERT_NE(t, nullptr) << sectionName.toStdString() << " / " << title.toStdString();
        t->click();
        settle();
    }
    // Pops by route name rather than by count, so the way back does not depend on how many pages a
    // tap opened.
    void backToMenu()
    {
        host->navigator->popUntil([](const bx::RouteSettings& s) { return s.name == QLatin1String("/more"); });
        settle();
    }
};

TEST_F(GarageMoreTest, TheOwnersSectionsAndTheirEntries)
{
    loginType(QStringLiteral("garage"));
    open();
    EXPECT_EQ(sections(), (QStringList{"Transaction", "Report", "Employee", "Account Master", "Integration", "Settings", "Others", "Marketplace"}));
    EXPECT_EQ(tileTitles("Others"), (QStringList{"My Cart", "My Wishlist", "Review & Rating", "AMC", "Commission", "Notifications", "Bank Details",
                                                 "Privacy & Security", "Terms & Conditions", "Contact Us", "App Share", "Refer & Earn Rewards",
                                                 "Login Devices"}));
    EXPECT_EQ(tileTitles("Employee"), (QStringList{"Attendance", "Employee Manage", "Employee Report", "Commission Report"}));
    EXPECT_EQ(tileTitles("Integration"),
              (QStringList{"WhatsApp Integration", "WhatsApp Connect", "WhatsApp Chats", "SMS Integration", "Email Integration"}));
    // Just the number of reports is pinned, so adding or removing one means changing this figure.
    EXPECT_EQ(tileTitles("Report").size(), 15);
    EXPECT_EQ(tileTitles("Marketplace"), QStringList{"Marketplace"});
    // The name shows once the profile's load has kept what it stores.
    EXPECT_TRUE(waitUntil([&] { return labelsNamed(QStringLiteral("profileName")) == QStringList{"Ravi Motors"}; }))
        << labelsNamed(QStringLiteral("profileName")).join("|").toStdString() << ": the business name heads the card";
    EXPECT_EQ(labelsNamed(QStringLiteral("profileRoleChip")), QStringList{"Garage"});
}

TEST_F(GarageMoreTest, GstExpensesFollowsTheGstFlagLive)
{
    gst(0);
    open();
    const QStringList without{"Quick Entry", "Cash Entry", "Bank Entry", "Expenses Entry", "Sales Invoice", "Purchase Entry",
                              "Credit Note & Debit Note Entry", "Journal Entry"};
    EXPECT_EQ(tileTitles("Transaction"), without);
    // The flag changes while the page is open, and no reload or reopening follows, so the new
    // entry can come only from the page watching the flag.
    AccountSettingController::findOrCreate()->isGst.set(1);
    settle();
    QStringList with = without;
    // Index 3 puts the entry after Quick Entry, Cash Entry and Bank Entry, directly before
    // Expenses Entry.
    with.insert(3, QStringLiteral("GST Expenses"));
    EXPECT_EQ(tileTitles("Transaction"), with);
}

TEST_F(GarageMoreTest, BranchListOnlyForTheMainBranchInUse)
{
    server.reply("POST", "branch_list", FakeReply::json(feature_test::fixtureText("branch_list.json")));
    auto* holder = BranchProfileController::findOrCreate();
    open();
    // Branch List also depends on the loaded profile, so a branch selected earlier would be judged
    // without it.
    ASSERT_TRUE(waitUntil([] { return bx::find<ProfileDetailController>()->profile.peek().has_value(); }));
    settle();
    holder->selectedBranch.set(permissions_test::branch(1, "garage"));
    settle();
    EXPECT_TRUE(tileTitles("Settings").contains("Branch List"));

    holder->selectedBranch.set(permissions_test::branch(9, "sub branch"));
    settle();
    EXPECT_FALSE(tileTitles("Settings").contains("Branch List")) << "a sub-branch is selected";
    holder->selectedBranch.set(permissions_test::branch(1, "garage"));
    settle();
    EXPECT_TRUE(tileTitles("Settings").contains("Branch List"));

    // The garage branch 1 is still selected here, the very state that showed the entry a moment
    // ago. The one change is main_branch_id going from null to 7, so the entry's disappearance is
    // due to the profile.
    server.reply("POST", "getprofile", FakeReply::json(profileWith("\"main_branch_id\": null", "\"main_branch_id\": 7")));
    run(bx::find<ProfileDetailController>()->fetchUserProfile(true, true));
    settle();
    EXPECT_FALSE(tileTitles("Settings").contains("Branch List")) << "the business is itself a branch";
}

TEST_F(GarageMoreTest, AUsedVehicleBusinessOpensTheDealersVehicleList)
{
    // The category is changed before the page opens so that the first profile load already brings
    // it. The entry is then waited for, since it cannot show until that load is done. With the
    // unchanged fixture the entry is called Vehicle.
    server.reply("POST", "getprofile", FakeReply::json(profileWith("\"category_name\": \"Garage\"", "\"category_name\": \"USED CAR DEALER\"")));
    open();
    ASSERT_TRUE(waitUntil([&] { return tileTitles("Account Master").contains("Used Vehicles"); }));
    tap("Account Master", "Used Vehicles");
    EXPECT_EQ(routeNow(), "/vehiclelist");
    EXPECT_EQ(argumentsNow().value("vehicle_mode"), "used_vehicle_dealer");
    EXPECT_EQ(argumentsNow().value("from_dashboard"), true);
}

TEST_F(GarageMoreTest, EntriesOpenTheirRoutesWithTheirArguments)
{
    // Starts with no record at all, which fixes the fallbacks: Attendance is opened with userType
    // "employee" and Notification Setting with an empty loginType. Later the record "GARAGE" turns
    // into userType "garage", so the value is lower-cased on the way.
    loginType(std::nullopt);
    open();
    EXPECT_TRUE(tileTitles("Account Master").contains("Vehicle"));
    tap("Employee", "Attendance");
    EXPECT_EQ(routeNow(), "/attendance");
    EXPECT_EQ(argumentsNow().value("userType"), "employee") << "no login-type record yet";
    backToMenu();
    tap("Settings", "Notification Setting");
    EXPECT_EQ(routeNow(), "/notificationSetting");
    EXPECT_EQ(argumentsNow().value("loginType"), "");
    backToMenu();
    tap("Settings", "Partner");
    EXPECT_EQ(routeNow(), "/partnerlist");
    EXPECT_FALSE(argumentsNow().contains("from_dashboard")) << "the partner list opens without the dashboard arguments";
    backToMenu();

    loginType(QStringLiteral("GARAGE"));
    settle();
    tap("Employee", "Attendance");
    EXPECT_EQ(argumentsNow().value("userType"), "garage");
    backToMenu();

    // The cash report's page finds the controller of an earlier visit, which then reloads.
    server.reply("POST", "cash_report", FakeReply::json(R"({"status":1,"message":"ok","data":[]})"));
    // Registers the controller in advance, as an earlier visit would have left it. Its own first
    // load must be finished before the tap: request one belongs to the registration, so a second
    // request can only mean that opening the report reloaded it.
    auto* cash = bx::put(new CashBankReportController(QStringLiteral("cash")), QStringLiteral("cash_report"));
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("cash_report").size() == 1 && !cash->isLoading.peek() && ApiHelper::requestsInFlight() == 0; }));
    tap("Report", "Cash");
    EXPECT_EQ(routeNow(), "/cashReport");
    EXPECT_TRUE(waitUntil([&] { return server.requestsTo("cash_report").size() == 2; })) << "an already registered cash report reloads";
    // The reload's reply is let in before the page is popped, so no request from this step runs on
    // into the next one.
    ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
    backToMenu();

    tap("Integration", "SMS Integration");
    EXPECT_EQ(routeNow(), "/more") << "no action";
    tap("Marketplace", "Marketplace");
    EXPECT_EQ(routeNow(), "/more") << "without the owner's shell nothing happens";
    // The same tap is tried without and with the shell controller. Until it is registered the
    // entry has nothing to act on; afterwards the tap moves the shell to index 1 and does not push
    // a route.
    auto* shell = FirstScreenGarageController::findOrCreate();
    tap("Marketplace", "Marketplace");
    EXPECT_EQ(shell->currentIndex.peek(), 1);
}

TEST_F(GarageMoreTest, EmailAndSmsSettingsExplainThemselvesInOneButtonDialogs)
{
    open();
    tap("Settings", "SMS Setting");
    auto* dialog = host->visible<CustomLogoutDialog>(QStringLiteral("settingInfoDialog"));
    ASSERT_NE(dialog, nullptr);
    QStringList texts;
    for (QLabel* l : dialog->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("SMS Setting"));
    EXPECT_TRUE(texts.contains("Configure SMS templates and gateway options."));
    // Either form is accepted, a dialog built without a cancel button or one that keeps it hidden.
    EXPECT_TRUE(dialog->cancelButton() == nullptr || !dialog->cancelButton()->isVisible()) << "one button only";
    ASSERT_NE(dialog->confirmButton(), nullptr);
    EXPECT_EQ(dialog->confirmButton()->text(), "Close");
    dialog->confirmButton()->click();
    settle();
    EXPECT_EQ(host->visible<CustomLogoutDialog>(QStringLiteral("settingInfoDialog")), nullptr);
    later(200);
    tap("Settings", "Email Setting");
    dialog = host->visible<CustomLogoutDialog>(QStringLiteral("settingInfoDialog"));
    ASSERT_NE(dialog, nullptr);
    // The list still holds the first dialog's labels and has to be emptied, so that the check
    // reads the second dialog alone.
    texts.clear();
    for (QLabel* l : dialog->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("Configure email templates and sending options."));
}

TEST_F(GarageMoreTest, TheCustomerModeCardByLoginType)
{
    // The previous role decides both wording and switch position, whatever its case. "Shop" and
    // "SALESMAN" give a way back with the switch on, the latter worded as "salesmen"; "customer"
    // and an empty previous role offer customer mode with the switch off. A used vehicle dealer
    // without a previous role gets no card.
    const struct {
        std::optional<QString> type, previous;
        const char* description; // "" = no card
        bool on;
    } cases[] = {
        {QStringLiteral("GARAGE"), QStringLiteral("Shop"), "Switch back to shop mode", true},
        {QStringLiteral("garage"), QStringLiteral("customer"), "Switch to customer mode", false},
        {QStringLiteral("garage"), QStringLiteral(""), "Switch to customer mode", false},
        {QStringLiteral("garage"), QStringLiteral("SALESMAN"), "Switch back to salesmen mode", true},
        {QStringLiteral("used_vehicle_dealer"), std::nullopt, "", false},
    };
    open();
    for (const auto& c : cases) {
        loginType(c.type, c.previous);
        settle();
        auto* card = host->visible<QWidget>(QStringLiteral("customerModeCard"));
        if (QString::fromUtf8(c.description).isEmpty()) {
            // Reading the type here relies on the no-card case having one; a case without a type
            // would need another label.
            EXPECT_EQ(card, nullptr) << c.type->toStdString();
            continue;
        }
        ASSERT_NE(card, nullptr) << c.description;
        EXPECT_EQ(labelsNamed(QStringLiteral("modeCardSubtitle"), card), QStringList{QString::fromUtf8(c.description)});
        EXPECT_EQ(card->findChild<CustomSwitch*>()->value(), c.on) << c.description;
    }
}

TEST_F(GarageMoreTest, TheSwitchSendsThePreviousRoleAndARefusalClosesTheSpinner)
{
    // The refusal waits at the gate, so the spinner is looked at while the switch still runs.
    auto refusal = std::make_shared<ReplyGate>();
    server.reply("POST", "switch_to_customer", FakeReply::json(R"({"status":0,"message":"Not allowed"})").heldBy(refusal));
    storeLoginType("garage");
    loginType(QStringLiteral("GARAGE"), QStringLiteral("Shop"));
    open();
    host->visible<QWidget>(QStringLiteral("customerModeCard"))->findChild<CustomSwitch*>()->click();
    // One reply held at the gate shows that the request has reached the server and cannot finish
    // yet, so the spinner check does not depend on timing.
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    settle();
    EXPECT_NE(host->visible<QWidget>(QStringLiteral("modeSwitchProgress")), nullptr) << "the spinner dialog shows while the switch runs";
    refusal->open();
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("switch_to_customer").size() == 1 && ApiHelper::requestsInFlight() == 0; }));
    settle();
    // The record holds "Shop", but the request must carry the role in lower case.
    EXPECT_EQ(nlohmann::json::parse(server.requestsTo("switch_to_customer")[0].body).value("login_type", ""), "shop");
    EXPECT_EQ(host->visible<QWidget>(QStringLiteral("modeSwitchProgress")), nullptr) << "a refused switch closes the spinner";
    EXPECT_EQ(routeNow(), "/more");
    later(200);

    loginType(QStringLiteral("garage"), QStringLiteral("customer"));
    settle();
    host->visible<QWidget>(QStringLiteral("customerModeCard"))->findChild<CustomSwitch*>()->click();
    // No new reply is registered for this second switch. The one above is used again, and as its
    // gate has been opened it is no longer held back. The count is 2 because the first request is
    // still in the log, which is why the body is read at index 1.
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("switch_to_customer").size() == 2 && ApiHelper::requestsInFlight() == 0; }));
    settle();
    EXPECT_EQ(nlohmann::json::parse(server.requestsTo("switch_to_customer")[1].body).value("login_type", ""), "customer");
}

TEST_F(GarageMoreTest, TheStaticsDoNothingWithoutATab)
{
    run(GarageMore::refresh());
    GarageMore::scrollToTop();
    EXPECT_FALSE(GarageMore::scrollController()->isAnimating());
    EXPECT_EQ(GarageMore::scrollController()->clientCount(), 0);

    server.clearRequests();
    open(390);
    // Opening the page sends requests of its own. They have to be finished and cleared from the
    // log, otherwise the counts after refresh() would include them.
    ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
    server.clearRequests();
    server.reply("POST", "user_login_type", FakeReply::json(R"({"status":1,"login_type":"garage"})"));
    run(GarageMore::refresh());
    EXPECT_EQ(server.requestsTo("getprofile").size(), 1u);
    EXPECT_EQ(server.requestsTo("user_login_type").size(), 1u);

    auto* scroll = screen()->scrollView()->verticalScrollBar();
    // A scroll bar clamps its value to its maximum, so on a shorter page setValue(400) would start
    // the animation from somewhere else. The narrow width of 390 helps to make the menu long
    // enough.
    ASSERT_GT(scroll->maximum(), 400);
    scroll->setValue(400);
    GarageMore::scrollToTop();
    // Two looks bracket the animation: after 250 the bar must still be above 0, which rules out a
    // jump, and after 300 more, 550 in all, it must have arrived at 0.
    later(250);
    EXPECT_GT(scroll->value(), 0) << "still easing";
    later(300);
    EXPECT_EQ(scroll->value(), 0);

    // With the page destroyed, refresh() must neither touch it nor send anything, so the
    // getprofile count stays at the 1 from the earlier refresh.
    host.reset();
    settle();
    run(GarageMore::refresh()); // the tab is gone
    EXPECT_EQ(server.requestsTo("getprofile").size(), 1u);
}

TEST_F(GarageMoreTest, ScreenshotsOfTheOwnersMenu)
{
    loginType(QStringLiteral("garage"), QStringLiteral("shop"));
    server.reply("POST", "contact_us", FakeReply::json(R"({"office_helpline":{"Contact Phone":"020 4000 1000, 020 4000 2000","Whatsapp No":"9876543210","Opening Hours":"Mon-Sat 9:30 AM - 6:30 PM"}})"));
    open(1280);
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("more_menu/garage_more_1280")).isEmpty());
    screen()->searchBar()->field()->setFocus();
    screen()->searchBar()->field()->setText(QStringLiteral("report"));
    settle();
    // Stops here if the results panel is closed, since the picture would then show the plain menu
    // under a search name.
    ASSERT_TRUE(screen()->searchBar()->isPanelShown());
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("more_menu/garage_more_search_1280")).isEmpty());
    open(390);
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("more_menu/garage_more_390")).isEmpty());
    // The phone-width menu is taller than the window, so a second picture from the end of the
    // scroll range is needed for its last sections.
    screen()->scrollView()->verticalScrollBar()->setValue(screen()->scrollView()->verticalScrollBar()->maximum());
    settle();
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("more_menu/garage_more_390_bottom")).isEmpty());
}

} // namespace

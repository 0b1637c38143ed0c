// The garage employee's More tab: its two sections, the rights the navigation tests, the
// Notification Setting push, the customer-mode card and the statics.

#include "tests/more_menu/more_test_support.h"

#include "app/screens/garage_employee/employe_more/employee_more.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/scroll/scroll_controller.h"

using namespace more_test;

namespace {

// Checks the employee's menu page by pushing it onto a navigator, clicking its widgets, and
// reading back visible labels, toasts and the current route. The login type travels through the
// shared GarageEmpHomeController, so a test can change it before or after the page is opened, and
// an open page has to follow. Rights, stored flags and server replies are put in place before the
// page opens. Because clicks and replies take effect later, the checks come after settle() or
// waitUntil().
class EmployeeMoreTest : public MoreTest {
protected:
    // A null previous leaves previousType unset, while "" stores an empty string. The customer
    // card cases use both forms, so the two must stay distinct here.
    void loginType(const char* type, const char* previous = nullptr)
    {
        LoginTypeEntity record;
        record.loginType = QString::fromLatin1(type);
        if (previous)
            record.previousType = QString::fromLatin1(previous);
        GarageEmpHomeController::findOrCreate()->loginType.set(record);
    }
    EmployeeMore* open(int width = 1280) { return push<EmployeeMore>([] { return new EmployeeMore; }, width); }
};

TEST_F(EmployeeMoreTest, TwoSectionsAndAHeaderWithoutTheBusinessName)
{
    employeeWith(web_shell::allMenuRights());
    loginType("garage_employee");
    open();
    EXPECT_EQ(sections(), (QStringList{"Settings", "Others"}));
    EXPECT_EQ(tileTitles("Settings"), QStringList{"Notification Setting"});
    EXPECT_EQ(tileTitles("Others"), (QStringList{"Notifications", "Bank Details", "Profile", "Privacy & Security", "Terms & Conditions",
                                                 "Contact Us", "App Share", "Login Devices"}));
    // The name shows once the profile's load has kept what it stores.
    EXPECT_TRUE(waitUntil([&] { return labelsNamed(QStringLiteral("profileName")) == QStringList{"Ravi Kumar"}; }))
        << labelsNamed(QStringLiteral("profileName")).join("|").toStdString() << ": the user's name, not the business's";
    EXPECT_EQ(labelsNamed(QStringLiteral("profileRoleChip")), QStringList{"Employee"});
    tile("Others", "Profile")->click();
    settle();
    EXPECT_EQ(routeNow(), "/profile");
    EXPECT_EQ(argumentsNow().value("isEmployee"), true);
    EXPECT_EQ(argumentsNow().value("from_dashboard"), true);
}

TEST_F(EmployeeMoreTest, WithoutTheProfileRightProfileAndEditAreRefused)
{
    // PROFILE is the one right taken away, so the refusals below can be put down to it alone.
    employeeWith(web_shell::without(web_shell::allMenuRights(), {"PROFILE"}));
    loginType("garage_employee");
    open();
    tile("Others", "Profile")->click();
    settle();
    EXPECT_EQ(routeNow(), "/more");
    const QString denied = QStringLiteral("You do not have permission to profile. Please contact your administrator.");
    EXPECT_TRUE(toastTexts().join("|").contains(denied)) << toastTexts().join("|").toStdString();
    // The toast of the first refusal has to go before the edit button is clicked. Both refusals
    // carry the same text, so a leftover toast would satisfy the second check even if the button
    // showed nothing.
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    settle();
    host->visible<QAbstractButton>(QStringLiteral("profileEditButton"))->click();
    settle();
    EXPECT_EQ(routeNow(), "/more");
    EXPECT_TRUE(toastTexts().join("|").contains(denied));

    // Notification Setting needs no right and goes straight to the main navigator.
    tile("Settings", "Notification Setting")->click();
    settle();
    EXPECT_EQ(routeNow(), "/notificationSetting");
    EXPECT_EQ(argumentsNow().value("loginType"), "garage_employee");
    EXPECT_FALSE(argumentsNow().contains("from_dashboard"));
}

TEST_F(EmployeeMoreTest, TheCustomerCardForAGarageEmployeeInAnyCase)
{
    // The card depends on either type and ignores case: "customer" with previous "GARAGE_EMPLOYEE"
    // shows it through the previous type, while "shop_employee" with no previous type does not,
    // although it is an employee role too.
    const struct {
        const char* type;
        const char* previous;
        bool card;
    } cases[] = {
        {"garage_employee", "", true},
        {"customer", "GARAGE_EMPLOYEE", true},
        {"shop_employee", nullptr, false},
        {"garage", nullptr, false},
    };
    // The flag is stored before the page opens because the switch takes its value from what is
    // loaded at start.
    run(store().setBool(QStringLiteral("is_switch_customer"), true));
    open();
    // One page serves all the cases, so the card has to appear and vanish as the record changes,
    // without reopening.
    for (const auto& c : cases) {
        loginType(c.type, c.previous);
        settle();
        auto* card = host->visible<QWidget>(QStringLiteral("customerModeCard"));
        EXPECT_EQ(card != nullptr, c.card) << c.type;
        if (card) {
            EXPECT_EQ(labelsNamed(QStringLiteral("modeCardSubtitle"), card), QStringList{"You are in customer experience"});
            EXPECT_EQ(labelsNamed(QStringLiteral("modeCardTitle"), card), QStringList{"Customer Mode"});
            EXPECT_TRUE(card->findChild<CustomSwitch*>()->value()) << "the stored flag, loaded at start";
        }
    }
}

TEST_F(EmployeeMoreTest, TheSwitchNamesNoTarget)
{
    server.reply("POST", "switch_to_customer", FakeReply::json(R"({"status":0,"message":"Not allowed"})"));
    storeLoginType("garage_employee");
    loginType("garage_employee");
    open();
    host->visible<QWidget>(QStringLiteral("customerModeCard"))->findChild<CustomSwitch*>()->click();
    // Waiting for the request alone is not enough: its reply must also have been handled, or the
    // progress check below could run too early.
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("switch_to_customer").size() == 1 && ApiHelper::requestsInFlight() == 0; }));
    settle();
    // A missing login_type reads as "" and fails the comparison instead of throwing.
    EXPECT_EQ(nlohmann::json::parse(server.requestsTo("switch_to_customer")[0].body).value("login_type", ""), "customer");
    EXPECT_EQ(host->visible<QWidget>(QStringLiteral("modeSwitchProgress")), nullptr);
}

TEST_F(EmployeeMoreTest, TheStaticsDoNothingWithoutATab)
{
    run(EmployeeMore::refresh());
    EmployeeMore::scrollToTop();
    EXPECT_EQ(EmployeeMore::scrollController()->clientCount(), 0);
    loginType("garage_employee");
    open();
    EXPECT_EQ(EmployeeMore::scrollController()->clientCount(), 1);
    // Destroying the host takes the page with it. The static scroll controller outlives the page,
    // so its client count must fall back to 0, and the refresh that follows must cope with having
    // no page.
    host.reset();
    settle();
    EXPECT_EQ(EmployeeMore::scrollController()->clientCount(), 0);
    run(EmployeeMore::refresh());
}

TEST_F(EmployeeMoreTest, ScreenshotsOfTheEmployeesMenu)
{
    loginType("garage_employee");
    open(1280);
    // A non-empty result is all that is asked for; the picture is not compared with a reference.
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("more_menu/employee_more_1280")).isEmpty());
    open(390);
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("more_menu/employee_more_390")).isEmpty());
    screen()->searchBar()->field()->setFocus();
    screen()->searchBar()->field()->setText(QStringLiteral("se"));
    settle();
    EXPECT_FALSE(bx::test::saveScreenshot(host.get(), QStringLiteral("more_menu/employee_more_search_390")).isEmpty());
}

} // namespace

// The garage shells' Dashboard item shows the role's More menu; a tap on the selected item
// scrolls it to the top.

#include "tests/first_screens/first_screens_test_support.h"

#include "app/screens/garage/more/garage_more.h"
#include "app/screens/garage_employee/employe_more/employee_more.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace first_screens_test;

namespace {

// Adds the contact reply to the shared set-up, since the More menu asks for it when the Dashboard
// item is opened.
class ShellDashboardTest : public FirstScreensTest {
protected:
    void SetUp() override
    {
        FirstScreensTest::SetUp();
        server.reply("POST", "contact_us", FakeReply::json(feature_test::fixtureText("contact_us.json")));
    }
};

TEST_F(ShellDashboardTest, TheOwnersDashboardIsTheMoreMenuAndASecondTapScrollsUp)
{
    storeLoginType("garage");
    ASSERT_NE(open("/garage", 390), nullptr);
    nav(4);
    auto* more = host->findChild<GarageMore*>();
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(more->isVisible());
    auto* bar = more->screen()->scrollView()->verticalScrollBar();
    // The range has to exceed 300, or the bar would cut the next value down to its maximum.
    ASSERT_GT(bar->maximum(), 300);
    bar->setValue(300);
    later(1000); // no double tap
    nav(4);
    // The tap starts an animation of 500 ms. At 250 ms the view is still on its way; the next 300
    // make 550, so it has arrived.
    later(250);
    EXPECT_GT(bar->value(), 0);
    later(300);
    EXPECT_EQ(bar->value(), 0) << "eased to the top in 500 ms";
}

TEST_F(ShellDashboardTest, TheEmployeesDashboardIsTheEmployeeMenu)
{
    // The rights are set before the shell opens, so that the menu is built with them.
    employeeWith(allMenuRights());
    ASSERT_NE(open("/employee", 390), nullptr);
    nav(4);
    auto* more = host->findChild<EmployeeMore*>();
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isVisible());
    auto* bar = more->screen()->scrollView()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Starts from the very end, whatever the length of the menu; 600 ms are enough for the whole
    // way up.
    bar->setValue(bar->maximum());
    later(1000);
    nav(4);
    later(600);
    EXPECT_EQ(bar->value(), 0);
}

} // namespace

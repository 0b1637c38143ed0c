// End to end: the stand-in server as its own process, the program headless in this one. The
// demo owner and the demo employee sign in and open their Dashboard tab: the header names
// the demo business or the employee, the sections and the office helpline are drawn.

#include "tests/e2e/standin_road_fixture.h"

#include "app/screens/garage/first_screen_garage/garage_first_screen.h"
#include "app/screens/garage/more/garage_more.h"
#include "app/screens/garage_employee/employe_more/employee_more.h"
#include "app/widget/cards/menu_grid_card.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QLabel>

using namespace road_test;

namespace {

class MoreMenuRoadTest : public StandinRoadTest {
protected:
    // Signs `phone` in with the code the server prints and waits for `home`.
    void signIn(const QString& phone, const char* home, int width)
    {
        ASSERT_NO_FATAL_FAILURE(StandinRoadTest::signIn(QSize(width, 800), phone));
        ASSERT_TRUE(waitForRoute(QString::fromLatin1(home)));
    }
    // Opens the Dashboard tab and waits until `ready` holds.
    bool dashboard(const std::function<bool()>& ready)
    {
        auto* shell = qobject_cast<GarageFirstScreen*>(bx::Navigation::root()->currentPage());
        if (!shell)
            return false;
        // The shell's first load settles before the tab is switched.
        waitUntil(
            [&] {
                clock.clock.advance(100);
                return ApiHelper::requestsInFlight() == 0;
            },
            10000);
        clock.clock.advance(1000);
        QCoreApplication::processEvents();
        run(shell->onNavTap(4));
        return waitUntil(
            [&] {
                clock.clock.advance(0);
                return ready();
            },
            10000);
    }
    QStringList labels(const QString& name) const
    {
        QStringList out;
        for (QLabel* l : host->findChildren<QLabel*>(name))
            if (l->isVisible())
                out << l->text();
        return out;
    }
    QStringList sections() const
    {
        QStringList out;
        for (QWidget* s : host->findChildren<QWidget*>(QStringLiteral("moreSection")))
            if (s->isVisible())
                out << s->property("section").toString();
        return out;
    }
};

TEST_F(MoreMenuRoadTest, TheDemoOwnerSeesHisGaragesMenuAndTheHelpline)
{
    signIn(QStringLiteral("9876543210"), "/garage", 1280);
    ASSERT_TRUE(dashboard([&] {
        return labels(QStringLiteral("profileName")) == QStringList{"Kumar Auto Garage"} && host->visible(QStringLiteral("moreHelpline"));
    })) << labels(QStringLiteral("profileName")).join("|").toStdString();
    // The tab's refresh reloads the profile and the login type, which names the role.
    run(GarageMore::refresh());
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, 10000);
    QCoreApplication::processEvents();
    EXPECT_EQ(labels(QStringLiteral("profileRoleChip")), QStringList{"Garage"});
    EXPECT_EQ(sections(), (QStringList{"Transaction", "Report", "Employee", "Account Master", "Integration", "Settings", "Others", "Marketplace"}));
    EXPECT_NE(host->visible(QStringLiteral("customerModeCard")), nullptr) << "the owner can switch to the customer role";
    saveScreenshot(host.get(), QStringLiteral("more_menu/road_garage_more_1280"));
}

TEST_F(MoreMenuRoadTest, TheDemoEmployeeSeesHisShortMenu)
{
    signIn(QStringLiteral("9876543211"), "/employee", 390);
    ASSERT_TRUE(dashboard([&] {
        return labels(QStringLiteral("profileName")) == QStringList{"Meena Patil"} && host->visible(QStringLiteral("moreHelpline"));
    })) << labels(QStringLiteral("profileName")).join("|").toStdString();
    EXPECT_EQ(sections(), (QStringList{"Settings", "Others"}));
    run(EmployeeMore::refresh());
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, 10000);
    QCoreApplication::processEvents();
    EXPECT_EQ(labels(QStringLiteral("profileRoleChip")), QStringList{"Employee"});
    EXPECT_NE(host->visible(QStringLiteral("customerModeCard")), nullptr) << "a garage employee may switch to the customer role";
    saveScreenshot(host.get(), QStringLiteral("more_menu/road_employee_more_390"));
}

} // namespace

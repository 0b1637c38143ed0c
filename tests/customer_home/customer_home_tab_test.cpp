// The customer's placeholder home page: each tab lists its rows from the customer home
// controller and asks for them the first time it is shown; a requested tab switches it.

#include "tests/customer_home/customer_home_test_support.h"

#include "app/slots/feature_slots.h"
#include "app/screens/home/customer_home_tab.h"
#include "app/widget/common/custom_segmented_tab_bar.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QStackedWidget>
#include <QTableView>
#include <gtest/gtest.h>

using namespace customer_home_test;

namespace {

// Fixture for the page shown in a real ScreenHost. Replies are standing ones, so a repeated
// request would be answered too and shows up in the counts rather than as an error.
class CustomerHomeTabTest : public CustomerHomeTest {
protected:
    void SetUp() override
    {
        CustomerHomeTest::SetUp();
        signIn(QStringLiteral("tok-1"));
        // Drops the unregistered controller made by the base fixture, so the one the test later
        // finds in the registry is the page's. `home` is null from here on, so jobNumbers(), which
        // dereferences it, can't be used in these tests.
        home.reset();
        server.reply("POST", "user_login_type", FakeReply::json(R"({"status":1,"login_type":"customer"})"));
        server.reply("POST", kGarages, FakeReply::json(R"({"status":1,"total_page":1,"garage":[
            {"id":1,"business_name":"Kumar Auto Garage","business_city":"Pune","distance_km":"1.2"},
            {"id":2,"business_name":"Sai Service Station","business_city":"Pune","distance_km":"2.8"}]})"));
        // Three job cards with ids 1 to 3 and a page count of 1.
        server.reply("POST", kJobs, FakeReply::json(jobsReply(3, 1, 1)));
        server.reply("POST", kAppointments, FakeReply::json(R"({"status":1,"appointment_lists":[
            {"id":4,"status":"Pending","time_ago":"2026-12-20","garage_info":{"id":1,"business_name":"Kumar Auto Garage"}}]})"));
    }
    void TearDown() override
    {
        // The screen goes first and its deferred deletes run before the base fixture clears the
        // registry, so no widget outlives the controllers it shows.
        host.reset();
        flushDeletes();
        CustomerHomeTest::TearDown();
    }
    // Finds the view by object name, for example "customerRows:2" for tab 2; null when no such
    // view exists.
    QTableView* table(int tab) const { return host->findChild<QTableView*>(QStringLiteral("customerRows:%1").arg(tab)); }
    int rowsIn(int tab) const
    {
        // -1 tells a table that does not exist from an empty one, so a wait for a row count just
        // keeps polling until the view is there.
        QTableView* t = table(tab);
        return t ? t->model()->rowCount() : -1;
    }

    std::unique_ptr<ScreenHost> host;
};

TEST_F(CustomerHomeTabTest, NearMeListsTheBusinessesAndAnotherTabLoadsWhenShown)
{
    host = std::make_unique<ScreenHost>(QSize(1280, 760));
    auto* page = qobject_cast<CustomerHomeTab*>(host->push([] { return new CustomerHomeTab; }, QStringLiteral("/customer")));
    ASSERT_TRUE(page);
    // Advancing by zero moves no time but runs what is already due. The wait below repeats it
    // because a landed reply can queue further work.
    clock.clock.advance(0);
    ASSERT_TRUE(waitUntil([&] {
        clock.clock.advance(0);
        return rowsIn(0) == 2;
    }));
    // Row 1 is the second garage of the reply. Column 2 adds the unit, so "1.2" is shown as "1.2
    // km".
    EXPECT_EQ(table(0)->model()->index(1, 0).data().toString(), "Sai Service Station");
    EXPECT_EQ(table(0)->model()->index(0, 2).data().toString(), "1.2 km");
    EXPECT_EQ(sentTo(kJobs), 0u) << "a tab loads when it is first shown";
    drain();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("customer_home/near_me")).isEmpty());

    // This local hides the fixture's member of the same name, which is null here.
    auto* home = bx::findOrNull<GenericUserHomeController>();
    ASSERT_TRUE(home);
    // Other features ask through the customer home's slot.
    ASSERT_TRUE(FeatureSlot<CustomerHomeAccess>::get());
    FeatureSlot<CustomerHomeAccess>::get()->requestedTab().set(2);
    ASSERT_TRUE(waitUntil([&] {
        clock.clock.advance(0);
        return rowsIn(2) == 1;
    }));
    EXPECT_EQ(page->selectedIndex(), 2);
    // A request is used up by the switch: the value is empty again once tab 2 is selected.
    EXPECT_FALSE(home->requestedTab.peek().has_value());
    EXPECT_EQ(table(2)->model()->index(0, 0).data().toString(), "Kumar Auto Garage");

    page->changeIndex(1);
    ASSERT_TRUE(waitUntil([&] {
        clock.clock.advance(0);
        return rowsIn(1) == 3;
    }));
    EXPECT_EQ(table(1)->model()->index(0, 1).data().toString(), "MH12AB1");
    // Leaves the job cards and returns. The waits that follow give a second request time to
    // arrive, so a count of 1 shows that the tab did not load again.
    page->changeIndex(0);
    page->changeIndex(1);
    clock.clock.advance(0);
    drain();
    settle();
    EXPECT_EQ(sentTo(kJobs), 1u);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("customer_home/job_cards")).isEmpty());
}

} // namespace

// Seven tabs keep their whole titles at both widths: on a phone-wide window the row scrolls
// sideways instead of cutting each title to a few letters.
TEST_F(CustomerHomeTabTest, EachTabTitleIsWholeAtBothWidths)
{
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        host = std::make_unique<ScreenHost>(QSize(width, 760));
        host->push([] { return new CustomerHomeTab; }, QStringLiteral("/customer"));
        clock.clock.advance(0);
        drain();
        auto* bar = host->findChild<CustomSegmentedTabBar*>(QStringLiteral("customerTabBar"));
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->tabCount(), 7);
        for (int i = 0; i < bar->tabCount(); ++i) {
            QAbstractButton* tab = bar->tabButton(i);
            ASSERT_NE(tab, nullptr);
            const QString title = CustomerHomeTab::tabTitles().at(i);
            // Compares with the full title from tabTitles(), measured in the button's own font, so
            // a shortened label cannot pass.
            EXPECT_GE(tab->width(), tab->fontMetrics().horizontalAdvance(title)) << title.toStdString();
        }
        EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("customer_home/tabs_%1").arg(width)).isEmpty());
        // Ends this page completely before the next width builds its own.
        host.reset();
        flushDeletes();
    }
}

// End to end: the stand-in server as its own process, the program headless in this one. The
// demo customer signs in with the code the server prints and lands on "/customer", which lists
// the nearby demo businesses (asked without coordinates: this machine has no position)
// and, tab by tab, his job cards, appointment, reminders, inquiry, order and vehicles.

#include "tests/e2e/standin_road_fixture.h"

#include "app/screens/home/customer_home_tab.h"
#include "tests/support/screenshot.h"

#include <QTableView>

using namespace road_test;

namespace {

class CustomerHomeRoadTest : public StandinRoadTest {
protected:
    int rowsIn(int tab) const
    {
        auto* table = host->findChild<QTableView*>(QStringLiteral("customerRows:%1").arg(tab));
        return table && table->isVisible() ? table->model()->rowCount() : -1;
    }
    bool showsRows(int tab, int count)
    {
        return waitUntil(
            [&] {
                clock.clock.advance(0);
                return rowsIn(tab) == count;
            },
            kWaitMs);
    }
};

TEST_F(CustomerHomeRoadTest, TheDemoCustomerSeesTheNearbyBusinessesAndHisOwnRecords)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), QStringLiteral("9812345670")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/customer")));

    // The first page of ten: the three demo businesses, then the garages near the customer.
    ASSERT_TRUE(showsRows(0, 10)) << rowsIn(0);
    auto* page = bx::Navigation::root()->currentPage()->findChild<CustomerHomeTab*>();
    ASSERT_TRUE(page);
    auto* near = host->findChild<QTableView*>(QStringLiteral("customerRows:0"));
    EXPECT_EQ(near->model()->index(0, 0).data().toString(), "Kumar Auto Garage");
    EXPECT_EQ(near->model()->index(1, 0).data().toString(), "Sai Service Station");
    EXPECT_EQ(near->model()->index(2, 0).data().toString(), "Fresh Fold Laundry");
    saveScreenshot(host.get(), QStringLiteral("e2e-customer-near-me"));

    // Job cards: the first page of 12.
    page->changeIndex(1);
    ASSERT_TRUE(showsRows(1, 10));
    saveScreenshot(host.get(), QStringLiteral("e2e-customer-job-cards"));
    const struct {
        int tab;
        int rows;
    } tabs[] = {{2, 1}, {3, 2}, {4, 1}, {5, 1}, {CustomerHomeTab::kVehicleTab, 2}};
    for (const auto& t : tabs) {
        page->changeIndex(t.tab);
        EXPECT_TRUE(showsRows(t.tab, t.rows)) << "tab " << t.tab << " shows " << rowsIn(t.tab);
    }
    saveScreenshot(host.get(), QStringLiteral("e2e-customer-vehicles"));
}

} // namespace

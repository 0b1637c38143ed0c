// The report tab of the garage owner's first screen: tapped again it scrolls the report to the
// top; tapped twice within 300 ms it reloads the report.

#include "tests/first_screens/first_screens_test_support.h"

#include "app/widget/screen/report/controllers/generic_report_controller.h"
#include "app/widget/screen/report/ui/garage_employee_report.h"

namespace work_report_shell_test {

using namespace first_screens_test;

class ReportTabTest : public FirstScreensTest {};

TEST_F(ReportTabTest, TheReportTabTappedAgainScrollsAndTwiceWithin300msRefreshes)
{
    GarageFirstScreen* s = open("/garage", 1280);
    ASSERT_NE(s, nullptr);
    nav(3);
    const auto reports = [&] { return server.requestsTo("/api/garage_shop_employee_delivery_report").size(); };
    ASSERT_TRUE(waitUntil([&] {
        later(1);
        return GarageEmployeeReport::activeInstance() && reports() > 0 && ApiHelper::requestsInFlight() == 0;
    })) << "page " << (GarageEmployeeReport::activeInstance() != nullptr) << " requests " << reports() << " tab " << s->currentIndex();
    const std::size_t before = reports();
    later(400);
    nav(3);
    ASSERT_TRUE(waitUntil([&] { return ApiHelper::requestsInFlight() == 0; }));
    settle();
    EXPECT_EQ(reports(), before) << "one tap scrolls only";
    later(100);
    nav(3);
    ASSERT_TRUE(waitUntil([&] { later(1); return reports() > before && ApiHelper::requestsInFlight() == 0; })) << "the second tap refreshes";
}

} // namespace work_report_shell_test

/*
 * Answers the report's requests from their own bodies and gives tests a fixture around that. Each
 * request reaches reportReply(), which builds ten rows with reportCard(), so the row ids reveal
 * which employee and page were asked for. The fixture registers the controller through make(), and
 * the controller reads the known employees from the fixture's own list. TearDown() therefore
 * removes the window first, then the controller, before the fixture and its list go away.
 */
#pragma once
// The commission report against the fake server: a signed-in owner (or employee), job cards
// in pages of ten whose reply follows the body (employee list, search), per-employee totals,
// and a controller made with a chosen list of known employees.

#include "app/pages/app_pages.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/commission_report/controllers/generic_commission_report_controller.h"
#include "app/widget/screen/commission_report/generic/generic_commission_report_list.h"
#include "app/widget/screen/commission_report/ui/commission_report.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/screenshot.h"
#include "tests/web_shell/web_shell_support.h"

#include <QCoreApplication>
#include <QTest>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace commission_report_test {

using namespace web_shell;
using feature_test::ScreenHost;
using nlohmann::ordered_json;

// Job card `id`: a service line commissioned for employees 5 and 9 and the row's commission.
inline ordered_json reportCard(int id, const std::string& employee = "7")
{
    // `employee` must be a number in text form, as std::stoi throws otherwise. The extra pair of
    // braces makes assigneemployee, vehicle_info and jobsheet_service arrays of one object, while
    // shopcustomer is a plain object. The row's commission of 250 is independent of the service
    // line's 50 and 90.
    return ordered_json{{"id", id},
                        {"customer_id", id},
                        {"status", "Delivered"},
                        {"vehicle_id", id},
                        {"job_card_number", "JC-" + std::to_string(id)},
                        {"invoice_number", "INV-" + std::to_string(id)},
                        {"invoice_url", "https://example.test/inv.pdf"},
                        {"created_date", "2025-03-01"},
                        {"total_commission", 250},
                        {"assigneemployee", {{{"employee_id", std::stoi(employee)}, {"employee_name", "Emp " + employee}}}},
                        {"shopcustomer", {{"username", "Customer " + std::to_string(id)}, {"countryCode", "+91"}, {"phoneno", "98100" + std::to_string(id)}}},
                        {"vehicle_info", {{{"vehicle_number", "MH12 " + std::to_string(id)}, {"vehicle_name", "Swift"}, {"company_brand", "Maruti"},
                                           {"vehicle_variant", "VXI"}}}},
                        {"jobsheet_service", {{{"service_name", "Wash"}, {"price", 500},
                                               {"employee_commission", {{{"employee_id", 5}, {"commission", 50}}, {{"employee_id", 9}, {"commission", 90}}}}}}}};
}

// The reply for a body: `pages` pages of ten; the cards' ids start at 100 times the first
// asked employee (or 100).
inline std::string reportReply(const ordered_json& body, int pages = 2)
{
    // A body without a page counts as page 1. For employee_id "7,12" and page 2, `first` is "7",
    // the base is 700 and the rows get ids 710 to 719. Ids of different employees stay apart up to
    // page 10.
    const int page = body.contains("page") ? body["page"].get<int>() : 1;
    const std::string employees = body.contains("employee_id") ? body["employee_id"].get<std::string>() : "";
    const std::string first = employees.substr(0, employees.find(','));
    const int base = first.empty() ? 100 : 100 * std::stoi(first);
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < 10; ++i)
        rows.push_back(reportCard(base + (page - 1) * 10 + i, first.empty() ? "7" : first));
    // The totals are the same for every body, whichever employee is asked for. The two
    // commissions, 500 and 300, add up to total_commission, but the job counts and bills do not
    // add up to their totals.
    return ordered_json{{"status", 1},
                        {"message", "ok"},
                        {"total_amount", 5000},
                        {"total_commission", 800},
                        {"total_jobsheet", 20},
                        {"total_page", pages},
                        {"employeeWiseCount", {{{"employee_id", 7}, {"employee_name", "Ravi"}, {"jobsheet_count", 4}, {"bill_amount", 1250}, {"total_commission", 500}},
                                               {{"employee_id", 12}, {"employee_name", "Meena"}, {"jobsheet_count", 2}, {"bill_amount", 99.5}, {"total_commission", 300}}}},
                        {"data", rows}}
        .dump();
}

inline QVariantMap employee(const QVariant& id, const QString& name)
{
    QVariantMap m;
    // An invalid QVariant leaves the key out altogether, which gives an employee without an id.
    if (id.isValid())
        m.insert(QStringLiteral("id"), id);
    m.insert(QStringLiteral("name"), name);
    return m;
}

class CommissionReportTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        WebShortcutHelper::instance().init();
        CustomListController::settings().reset();
        bx::Navigation::setRoutes(AppPages::routes());
        // The server's thread reads the page count, never the fixture.
        server.handle("POST", "garage_shop_employee_commission_report",
                      [count = pageCount](const ReceivedRequest& r) { return FakeReply::json(reportReply(r.json(), count->load())); });
    }
    void TearDown() override
    {
        // Dialogs are closed while their window still exists, and settle() lets them finish before
        // the window is destroyed.
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
        settle();
        host.reset();
        feature_test::flushDeletes();
        settle();
        // The controller's callback points into this fixture, so it must not outlive it. Left
        // registered, it would also be found by the next test's open().
        bx::remove<CommissionReportController>({}, true);
        bx::Navigation::clearRoutes();
        CustomListController::settings().reset();
        ShellTest::TearDown();
    }
    void settle(int turns = 10)
    {
        // Several turns are needed because handling one event can post others. advance(0) moves no
        // time, so waits with a real length need later().
        for (int i = 0; i < turns; ++i) {
            clock.clock.advance(0);
            QCoreApplication::processEvents();
            feature_test::flushDeletes();
        }
    }
    void later(qint64 ms)
    {
        clock.clock.advance(ms);
        settle();
    }
    // A controller that knows `known` employees; its login type settled.
    CommissionReportController* make(QList<QVariantMap> known = {employee(7, "Ravi"), employee(12, "Meena")})
    {
        // The callback returns the member and not a copy made here, so changing `employees` later
        // changes what the controller is told on its next call.
        employees = std::move(known);
        auto* c = bx::put(new CommissionReportController([this] { return employees; }));
        EXPECT_TRUE(waitUntil([c] { return c->isUserTypeKnown(); }));
        return c;
    }
    void signInAsEmployee(qint64 ownId)
    {
        storeLoginType("garage_employee");
        run(store().setInt(QString::fromLatin1(StoreKeys::kUserId), ownId));
    }
    static constexpr const char* kEndpoint = "garage_shop_employee_commission_report";
    size_t sent() const { return server.requestsTo(std::string("/api/") + kEndpoint).size(); }
    // `index` counts from the oldest request and must be below sent().
    ordered_json body(size_t index) const { return server.requestsTo(std::string("/api/") + kEndpoint).at(index).json(); }
    ordered_json lastBody() const
    {
        const auto requests = server.requestsTo(std::string("/api/") + kEndpoint);
        // Without a request this is a null value, so reading a key from it gives null and the
        // comparison fails instead of crashing.
        return requests.empty() ? ordered_json() : requests.back().json();
    }

    QList<QVariantMap> employees;
    // Empty until a test opens a page; resetting it destroys the window with its pages, but not
    // the controller.
    std::unique_ptr<ScreenHost> host;
    std::shared_ptr<std::atomic<int>> pageCount = std::make_shared<std::atomic<int>>(2);
};

} // namespace commission_report_test

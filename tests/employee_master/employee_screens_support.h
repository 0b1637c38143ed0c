#pragma once
// The employee master's screens in a window against the fake server: the routes, the shortcut
// registry, the employee list and form replies.

#include "app/pages/app_pages.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/employee/generic/generic_employee_form.h"
#include "app/widget/screen/employee/generic/generic_employee_list.h"
#include "app/widget/screen/employee/ui/employee_form.h"
#include "app/widget/screen/employee/ui/employee_list.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/registry.h"
#include "tests/employee_master/employee_master_support.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/screenshot.h"
#include "tests/web_shell/web_shell_support.h"

#include <QCoreApplication>
#include <QTest>

namespace employee_master {

using feature_test::ScreenHost;

// `count` employees with ids from `firstId`.
inline std::string employeeRows(int count, int firstId = 1)
{
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        rows.push_back({{"id", id},
                        {"username", "Employee " + std::to_string(id)},
                        {"phoneno", "98765000" + std::to_string(10 + id)},
                        {"countryCode", "+91"},
                        {"email", "e" + std::to_string(id) + "@example.com"},
                        {"status", "Active"},
                        {"time_ago", "2 days ago"},
                        {"profile_data", {{"job_title_name", "Mechanic"}}}});
    }
    return ordered_json{{"status", 1}, {"message", "ok"}, {"data", rows}, {"total_page", 1}}.dump();
}

class EmployeeScreensTest : public web_shell::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        WebShortcutHelper::instance().init();
        CustomListController::settings().reset();
        bx::Navigation::setRoutes(AppPages::routes());
        storeLoginType("garage");
        server.reply("POST", "garage_shop_employee_list", FakeReply::json(employeeRows(3)));
        server.reply("POST", "employee_job_title_list", FakeReply::json(jobTitles()));
        server.reply("POST", "employee_permission_list", FakeReply::json(permissionCatalogue()));
    }
    void TearDown() override
    {
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::BottomSheet);
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        settle();
        host.reset();
        feature_test::flushDeletes();
        settle();
        bx::Navigation::clearRoutes();
        CustomListController::settings().reset();
        ShellTest::TearDown();
    }

    void settle(int turns = 10)
    {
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
    EmployeeList* openList(int width)
    {
        if (!host)
            host = std::make_unique<ScreenHost>(QSize(width, 800));
        host->push([] { return new EmployeeList; }, QStringLiteral("/employeelist"));
        settle();
        // The view reports its first, empty search after its first frame, which a loaded machine
        // may draw after one wait: wait until that first page is asked.
        later(EmployeeList::kSearchDelayMs);
        for (int i = 0; i < 20 && firstPages() == 0; ++i)
            later(EmployeeList::kSearchDelayMs);
        EXPECT_TRUE(waitForReplies());
        settle();
        return list();
    }
    EmployeeList* list() const { return host ? host->findChild<EmployeeList*>() : nullptr; }
    EmployeeForm* form() const { return host ? host->findChild<EmployeeForm*>() : nullptr; }

    // The first pages asked of the employee list (a short list asks its next page by itself).
    size_t firstPages() const
    {
        size_t n = 0;
        for (const auto& r : server.requestsTo("/api/garage_shop_employee_list"))
            n += r.json().value("page", 0) == 1 ? 1 : 0;
        return n;
    }
    ordered_json lastFirstPage() const
    {
        ordered_json last;
        for (const auto& r : server.requestsTo("/api/garage_shop_employee_list"))
            if (r.json().value("page", 0) == 1)
                last = r.json();
        return last;
    }
    size_t sent(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    ordered_json body(const char* endpoint, size_t index) const { return server.requestsTo(std::string("/api/") + endpoint).at(index).json(); }
    std::optional<feature_test::Toast> toast() const { return host ? host->toast() : std::nullopt; }

    std::unique_ptr<ScreenHost> host;
};

} // namespace employee_master

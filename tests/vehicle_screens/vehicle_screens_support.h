/*
 * Gives the vehicle screen tests a common fixture and canned rows. Setup installs routes, a
 * recording launcher and default replies; a test then changes replies or login, opens a page in
 * the window, and alternates between acting and letting the fake clock and event queue run.
 * Results are read from the page or from the requests the server recorded. Teardown undoes the
 * process-wide settings, so one test does not leak into the next.
 */
#pragma once
// The vehicle register's screens against the fake server: a signed-in owner (or an employee
// whose rights the server answers, or a dealer), the routes, a window of a chosen width, the
// toasts and the image picker seams.

#include "app/controllers/employee_permission_controller.h"
#include "app/pages/app_pages.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/images/file_pick_helper.h"
#include "app/widget/screen/customer/controllers/import_export_controller.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "app/widget/screen/vehicle/generic/generic_vehicle_list.h"
#include "app/widget/screen/vehicle/ui/vehicle_list.h"
#include "platform/launcher/launcher.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/screenshot.h"
#include "tests/web_shell/web_shell_support.h"

#include <QCoreApplication>
#include <QTest>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace vehicle_screens {

using namespace web_shell;
using feature_test::ScreenHost;
using nlohmann::ordered_json;

// Keeps the addresses and reports success, so callers go on as if a browser had opened while none
// does.
struct RecordingLauncher : bx::Launcher {
    bool openExternal(const QUrl& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<QUrl> opened;
};

// `count` vehicles with ids from `firstId`, numbered "MH12AB<id>".
inline ordered_json vehicleRow(int id)
{
    // For id 1 this gives user 501, number MH12AB1001 and phone 9810000011. The phone keeps ten
    // digits up to id 89.
    return {{"id", id},
            {"user_id", 500 + id},
            {"vehicle_number", "MH12AB" + std::to_string(1000 + id)},
            {"vehicle_name", "Swift"},
            {"company_brand", "Maruti Suzuki"},
            {"vehicle_variant", "VXI"},
            {"username", "Owner " + std::to_string(id)},
            {"phoneno", "98100000" + std::to_string(10 + id)},
            {"countryCode", "+91"},
            {"time_ago", "2 days ago"}};
}
inline std::string vehicleRows(int count, int firstId = 1, int totalPages = 1)
{
    // Starts as an array, so a count of 0 gives an empty list in the reply and not null.
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back(vehicleRow(firstId + i));
    return ordered_json{{"status", 1}, {"message", "ok"}, {"data", rows}, {"total_page", totalPages}}.dump();
}

// The base fixture supplies the fake server, the fake clock and the stored login; this one adds
// the window and vehicle helpers.
class VehicleScreensTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        WebShortcutHelper::instance().init();
        CustomListController::settings().reset();
        bx::Navigation::setRoutes(AppPages::routes());
        // The launcher that was installed is remembered, because teardown must put it back before
        // this fixture's own launcher is destroyed.
        previousLauncher = bx::Launcher::setInstance(&launcher);
        server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(vehicleRows(3)));
        server.reply("POST", "profile_setting_list", FakeReply::json(R"({"status":1,"data":{"profile_setting":{"is_vehicle_import":1}}})"));
        server.reply("POST", "group_name_list", FakeReply::json(R"({"status":1,"data":[]})"));
    }
    // Overlays are closed while their window still exists, then the window is deleted, and only
    // after that do the launcher and routes it may use go away. The base teardown comes last.
    void TearDown() override
    {
        FilePickHelper::setPicker({});
        FilePickHelper::setManyPicker({});
        ImportExportController::setFilePicker({});
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::BottomSheet);
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        settle();
        host.reset();
        feature_test::flushDeletes();
        settle();
        bx::Launcher::setInstance(previousLauncher);
        bx::Navigation::clearRoutes();
        CustomListController::settings().reset();
        ShellTest::TearDown();
    }

    // Several turns, because a timer, event or deferred delete handled in one turn can queue work
    // for the next. Advancing by 0 runs what is due without letting time pass.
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
    // The width counts only when there is no window yet; otherwise the page is pushed onto the
    // existing one.
    VehicleList* openList(int width)
    {
        if (!host)
            host = std::make_unique<ScreenHost>(QSize(width, 800));
        host->push([] { return new VehicleList; }, QStringLiteral("/vehiclelist"));
        settle();
        EXPECT_TRUE(waitForReplies());
        settle();
        return screen();
    }
    VehicleList* screen() const { return host ? host->findChild<VehicleList*>() : nullptr; }
    GenericVehicleController* vehicles() const { return bx::findOrNull<GenericVehicleController>(); }

    size_t sent(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    // Gives null JSON when nothing was sent. Calling value() on that throws, so check the count
    // with sent() first.
    ordered_json lastBody(const char* endpoint) const
    {
        const auto requests = server.requestsTo(std::string("/api/") + endpoint);
        return requests.empty() ? ordered_json() : requests.back().json();
    }
    std::optional<feature_test::Toast> toast() const { return host ? host->toast() : std::nullopt; }
    void closeToasts()
    {
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        settle();
    }
    // The whole toast text, to be compared word for word; the action fills the gap, as in "add
    // vehicles".
    static QString denial(const char* action)
    {
        return QStringLiteral("Permission Denied: You do not have permission to %1. Please contact your administrator.").arg(QString::fromLatin1(action));
    }
    // Turns the names into the rights reply, with a comma before every entry but the first. Names
    // go in unescaped, so they must not contain quotes. Call it before opening the page.
    void employeeRights(const QStringList& granted)
    {
        storeLoginType("garage_employee");
        QString rows;
        for (const QString& name : granted)
            rows += QStringLiteral("%1{\"name\":\"%2\",\"check_sub_permission\":true}").arg(rows.isEmpty() ? "" : ",", name);
        const QString answer = QStringLiteral("{\"status\":1,\"permission\":[{\"id\":1,\"name\":\"All\",\"permission_type\":[%1]}]}").arg(rows);
        server.reply("POST", "check_permission", FakeReply::json(answer.toStdString()));
    }

    std::unique_ptr<ScreenHost> host;
    RecordingLauncher launcher;
    bx::Launcher* previousLauncher = nullptr;
};

} // namespace vehicle_screens

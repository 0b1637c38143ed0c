#pragma once
// The customer master's screens against the fake server: a signed-in owner (or an employee
// whose rights the server answers), the routes, a window of a chosen width, the toasts, the
// launcher and the import and export seams recorded.

#include "app/controllers/employee_permission_controller.h"
#include "app/pages/app_pages.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/controllers/import_export_controller.h"
#include "app/widget/screen/customer/generic/generic_customer_list.h"
#include "app/widget/screen/customer/ui/customer_list.h"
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
#include <vector>

namespace customer_screens {

using namespace web_shell;
using feature_test::ScreenHost;
using nlohmann::ordered_json;

struct RecordingLauncher : bx::Launcher {
    bool openExternal(const QUrl& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<QUrl> opened;
};

// `count` customers with ids from `firstId`, named "Customer <id>".
inline std::string customerRows(int count, int firstId = 1, int totalPages = 1)
{
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        rows.push_back({{"id", id},
                        {"username", "Customer " + std::to_string(id)},
                        {"phoneno", "98100000" + std::to_string(10 + id)},
                        {"countryCode", "+91"},
                        {"time_ago", "2 days ago"}});
    }
    return ordered_json{{"status", 1}, {"message", "ok"}, {"data", rows}, {"total_page", totalPages}}.dump();
}

// customer_list as a server answers it: `rows` for the list, nobody for a searched number
// (the form's phone lookups), the same rows for a searched name.
inline FakeServer::Handler listWithoutPhoneMatches(std::string rows)
{
    return [rows = std::move(rows)](const ReceivedRequest& r) {
        const ordered_json body = ordered_json::parse(r.body, nullptr, false);
        const std::string search = body.is_object() ? body.value("search", std::string()) : std::string();
        const bool number = !search.empty() && search.find_first_not_of("0123456789") == std::string::npos;
        return FakeReply::json(number ? std::string(R"({"status":1,"data":[],"total_page":1})") : rows);
    };
}

class CustomerScreensTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        WebShortcutHelper::instance().init();
        CustomListController::settings().reset();
        bx::Navigation::setRoutes(AppPages::routes());
        previousLauncher = bx::Launcher::setInstance(&launcher);
        server.reply("POST", "customer_list", FakeReply::json(customerRows(3)));
        server.reply("POST", "profile_setting_list",
                     FakeReply::json(R"({"status":1,"data":{"profile_setting":{"is_customer_import":1}}})"));
        server.reply("POST", "group_name_list", FakeReply::json(R"({"status":1,"data":[]})"));
    }
    void TearDown() override
    {
        GenericCustomerController::setConfirm({});
        ImportExportController::setFilePicker({});
        ImportExportController::setLocalFileHandler({});
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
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

    // Turns of the event loop; the work queued for after the frame (on the manual clock) runs.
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
    // The customer list in a window `width` wide, built as its route builds it; waits for
    // its first page.
    CustomerList* openList(int width, bool viaRoute = false)
    {
        if (!host)
            host = std::make_unique<ScreenHost>(QSize(width, 800));
        if (viaRoute)
            bx::startDetached(host->navigator->toNamed(QStringLiteral("/customerlist")), QStringLiteral("open"));
        else
            host->push([] { return new CustomerList; }, QStringLiteral("/customerlist"));
        settle();
        EXPECT_TRUE(waitForReplies());
        settle();
        return screen();
    }
    CustomerList* screen() const { return host ? host->findChild<CustomerList*>() : nullptr; }
    GenericCustomerController* customers() const { return GenericCustomerController::findOrCreate(); }

    size_t sent(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    ordered_json body(const char* endpoint, size_t index) const { return server.requestsTo(std::string("/api/") + endpoint).at(index).json(); }
    // The bodies sent to `endpoint`, for a failure's message.
    std::string bodies(const char* endpoint) const
    {
        std::string out;
        for (const auto& r : server.requestsTo(std::string("/api/") + endpoint))
            out += r.body + "\n";
        return out;
    }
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
    // The toast of a denied `action`: its title, then the text the rights table words.
    static QString denial(const char* action)
    {
        return QStringLiteral("Permission Denied: You do not have permission to %1. Please contact your administrator.").arg(QString::fromLatin1(action));
    }
    // An employee login whose check_permission grants `granted` (the reply waits at `gate`
    // when one is given); the screen registers the rights controller itself.
    void employeeRights(const QStringList& granted, std::shared_ptr<ReplyGate> gate = {})
    {
        storeLoginType("garage_employee");
        QString rows;
        for (const QString& name : granted)
            rows += QStringLiteral("%1{\"name\":\"%2\",\"check_sub_permission\":true}").arg(rows.isEmpty() ? "" : ",", name);
        const QString answer = QStringLiteral("{\"status\":1,\"permission\":[{\"id\":1,\"name\":\"All\",\"permission_type\":[%1]}]}").arg(rows);
        FakeReply reply = FakeReply::json(answer.toStdString());
        server.reply("POST", "check_permission", gate ? reply.heldBy(gate) : reply);
    }

    std::unique_ptr<ScreenHost> host;
    RecordingLauncher launcher;
    bx::Launcher* previousLauncher = nullptr;
};

} // namespace customer_screens

/*
 * Supplies canned JSON replies and a GoogleTest fixture for exercising the due payments page
 * without a real backend. SetUp registers the replies, openPage brings up the page in a
 * ScreenHost, and a test then reads back what the page sent through sent, body and lastBody. The
 * list handler reads the fixture's cards field at each request, so a test can change the number of
 * cards between loads. Time moves only as far as settle and later push the fixture's clock.
 */
#pragma once
// The due payments against the fake server: a signed-in owner, twelve due job cards in two
// pages of ten (the search matching on the customer's name), the cash and bank accounts with
// a discount account, the export answered as a small PDF, the launcher recorded.

#include "app/pages/app_pages.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/commission/due_payments.h"
#include "app/widget/screen/due_payment/controllers/generic_due_payment_controller.h"
#include "app/widget/screen/due_payment/generic/generic_due_payment_list.h"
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

namespace due_payments_test {

using namespace web_shell;
using feature_test::ScreenHost;
using nlohmann::ordered_json;

// Stands in for the system's URL opener: it keeps the URLs in call order and reports success, so
// the caller takes its normal path and no outside program starts.
struct RecordingLauncher : bx::Launcher {
    bool openExternal(const QUrl& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<QUrl> opened;
};

// Job card `id` with a due of 300 and, for 7001, the lines of the bill: advance 1000 (Cash),
// received 500 and 250.5, a discount 40.
inline ordered_json dueCard(int id)
{
    // Names and numbers are built from the id, so a row can be recognised by any of them: 7003
    // gives JC-7003, INV-7003 and Customer 7003. Only 7002 is Overdue.
    ordered_json card{{"id", id},
                      {"status", id == 7002 ? "Overdue" : "Pending"},
                      {"vehicle_id", id},
                      {"customer_id", id},
                      {"job_card_number", "JC-" + std::to_string(id)},
                      {"invoice_number", "INV-" + std::to_string(id)},
                      {"time_ago", "2 days ago"},
                      {"created_date", "01-03-2025"},
                      {"invoice_url", "https://example.test/inv.pdf"},
                      {"due_amount", 300},
                      {"payment_due_days", "5 days"},
                      {"shopcustomer", {{"username", "Customer " + std::to_string(id)}, {"countryCode", "+91"}, {"phoneno", "98100" + std::to_string(id)}}},
                      {"vehicle_info", {{{"vehicle_number", "MH12 " + std::to_string(id)}, {"vehicle_name", "Swift"}, {"company_brand", "Maruti"},
                                         {"vehicle_variant", "VXI"}}}},
                      {"jobsheet_advance_payments", ordered_json::array()},
                      {"jobsheet_received_payments", ordered_json::array()},
                      {"jobsheet_discount_payments", ordered_json::array()}};
    if (id == 7001) {
        // The extra pair of braces matters: nlohmann reads a list of string-keyed pairs as an
        // object, and the outer brace makes it an array holding that one object.
        card["jobsheet_advance_payments"] = {{{"id", 11}, {"account_id", 1}, {"payment_type", "Advance Payment"}, {"payment_by", "Cash"},
                                              {"payment_amount", 1000}, {"payment_date", "01-03-2025 10:30 AM"}}};
        // The second line has no payment_by, so the page also meets a payment without that key.
        // The two add up to 750.5.
        card["jobsheet_received_payments"] = {{{"id", 12}, {"payment_type", "Received Payment"}, {"payment_by", "Bank"}, {"payment_amount", 500}},
                                              {{"id", 13}, {"payment_type", "Received Payment"}, {"payment_amount", 250.5}}};
    }
    return card;
}

// The list's reply for a body: pages of ten, the search on the name and the card number.
inline std::string dueListReply(const ordered_json& body, int cards = 12)
{
    // A body without a page counts as page 1, and one without a search leaves the list unfiltered.
    const int page = body.contains("page") ? body["page"].get<int>() : 1;
    const std::string search = body.contains("search") ? body["search"].get<std::string>() : "";
    std::vector<int> ids;
    for (int id = 7001; id < 7001 + cards; ++id) {
        // The name is lower case here and find is case sensitive, so a lower-case term matches.
        // With twelve cards, "701" leaves 7010, 7011 and 7012.
        const std::string name = "customer " + std::to_string(id);
        if (search.empty() || name.find(search) != std::string::npos || std::to_string(id).find(search) != std::string::npos)
            ids.push_back(id);
    }
    ordered_json rows = ordered_json::array();
    // Page 2 of twelve starts at index 10 and returns 7011 and 7012; a page past the end returns
    // an empty array.
    for (size_t i = size_t(page - 1) * 10; i < ids.size() && i < size_t(page) * 10; ++i)
        rows.push_back(dueCard(ids[i]));
    // Rounds up in integer arithmetic: 12 cards give 21 / 10 = 2 pages and 10 give 1. No match
    // would give 0, which is raised to 1.
    const int pages = std::max<int>(1, int((ids.size() + 9) / 10));
    return ordered_json{{"status", 1}, {"message", "ok"}, {"data", rows}, {"total_page", pages}}.dump();
}

// Ids 3 and 4 share the username Cash, so only the id tells them apart.
inline std::string accountsReply()
{
    ordered_json rows = ordered_json::array({{{"id", 1}, {"username", "Cash in Hand"}, {"group_name", "Cash-in-Hand"}},
                                             {{"id", 2}, {"username", "Main Bank"}, {"group_name", "Bank Accounts"}},
                                             {{"id", 3}, {"username", "Cash"}, {"group_name", "Cash-in-Hand"}},
                                             {{"id", 4}, {"username", "Cash"}, {"group_name", "Cash-in-Hand"}},
                                             {{"id", 9}, {"username", "discount"}, {"group_name", "Cash-in-Hand"}}});
    return ordered_json{{"status", 1}, {"message", "ok"}, {"data", rows}, {"total_page", 1}}.dump();
}

// Fixture that owns the window and the launcher, and puts back the global state it replaces.
class DuePaymentsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        WebShortcutHelper::instance().init();
        // These settings are static and outlive a test, so they are reset here and again in
        // TearDown.
        CustomListController::settings().reset();
        bx::Navigation::setRoutes(AppPages::routes());
        // setInstance hands back the launcher it replaces, which TearDown needs.
        previousLauncher = bx::Launcher::setInstance(&launcher);
        server.handle("POST", "garage_shop_jobcard_due_payment_list",
                      [this](const ReceivedRequest& r) { return FakeReply::json(dueListReply(r.json(), cards)); });
        server.reply("POST", "customer_list", FakeReply::json(accountsReply()));
        server.reply("GET", "garage_shop_due_payment_excel_export", FakeReply::text("%PDF-1.4 due", "application/pdf"));
        server.reply("POST", "garage_shop_jobcard_payment_add", FakeReply::json(R"({"status":1,"message":"Payment saved"})"));
        server.reply("POST", "garage_shop_jobcard_payment_update", FakeReply::json(R"({"status":1,"message":"Updated"})"));
        server.reply("POST", "garage_shop_jobcard_payment_delete", FakeReply::json(R"({"status":1,"message":"Deleted"})"));
    }
    void TearDown() override
    {
        // Overlays are closed and settled while the host still exists; the host goes next, and its
        // deferred deletes run before the globals are restored.
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        settle();
        host.reset();
        feature_test::flushDeletes();
        settle();
        // The recording launcher is a member of this fixture, so the global pointer must leave it
        // before the fixture is destroyed.
        bx::Launcher::setInstance(previousLauncher);
        bx::Navigation::clearRoutes();
        CustomListController::settings().reset();
        ShellTest::TearDown();
    }

    // Runs what is already due without moving time. One round can queue work for the next, such as
    // a reply that rebuilds widgets, hence the repeated turns.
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
    size_t sent(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    // The index counts from 0 in order of arrival and must be below sent(endpoint).
    ordered_json body(const char* endpoint, size_t index) const { return server.requestsTo(std::string("/api/") + endpoint).at(index).json(); }
    // Gives a null JSON value when nothing has been sent to the endpoint.
    ordered_json lastBody(const char* endpoint) const
    {
        const auto requests = server.requestsTo(std::string("/api/") + endpoint);
        return requests.empty() ? ordered_json() : requests.back().json();
    }
    std::optional<feature_test::Toast> toast() const { return host ? host->toast() : std::nullopt; }

    // The page in a window `width` wide, as its route builds it; waits for its first page.
    DuePayments* openPage(int width)
    {
        // An existing host is kept, so the width counts only on the first call; reset host before
        // asking for another width.
        if (!host)
            host = std::make_unique<ScreenHost>(QSize(width, 800));
        bx::startDetached(host->navigator->toNamed(QStringLiteral("/duepaymentlist")), QStringLiteral("open"));
        settle();
        // EXPECT is used because GoogleTest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(waitForReplies());
        settle();
        return page();
    }
    // The host's widget tree owns the page, so the pointer is good only while the page stays open;
    // it is null when there is none.
    DuePayments* page() const { return host ? host->findChild<DuePayments*>() : nullptr; }

    RecordingLauncher launcher;
    bx::Launcher* previousLauncher = nullptr;
    std::unique_ptr<ScreenHost> host;
    // Number of due cards, with ids from 7001 up; 0 makes the server answer an empty list with one
    // page.
    int cards = 12;
};

} // namespace due_payments_test

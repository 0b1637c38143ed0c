/*
 * Gives the report tests their fixture and their canned server. The fixture registers two handlers
 * that build each reply from the request body, so the ids and invoice numbers in the rows show
 * which page, employee or search was asked for. A test makes a controller through the fixture,
 * moves the fake clock, then reads back the requests the server received. The list of known
 * employees lives in the fixture and reaches the controllers through callbacks, so it must outlive
 * them. Teardown takes things apart from the screen inwards: dialogs, host, controllers, then the
 * base shell.
 */
#pragma once
// The work and payment report against the fake server: a signed-in owner (or employee),
// delivered job cards in pages of ten whose ids follow the first asked employee, payment rows
// with their channel totals, and controllers made with a chosen list of known employees.

#include "app/pages/app_pages.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/report/controllers/generic_report_controller.h"
#include "app/widget/screen/report/controllers/payment_report_controller.h"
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

namespace work_report_test {

using namespace web_shell;
using feature_test::ScreenHost;
using nlohmann::ordered_json;

// Bare endpoint names, as the server's handle() takes them; to() puts "/api/" in front when it
// looks up the received requests.
inline constexpr const char* kDelivery = "garage_shop_employee_delivery_report";
inline constexpr const char* kPayments = "receive_payment_report";

// Delivered job card `id` of employee `employee`.
inline ordered_json workCard(int id, int employee = 7)
{
    // Nearly every text is built from the id, so a card can be recognised from whichever field a
    // test looks at: id 705 gives JC-705, INV-705, "Customer 705" and phone 98100705.
    return ordered_json{{"id", id},
                        {"customer_id", id},
                        {"status", "Delivered"},
                        {"vehicle_id", id},
                        {"job_card_number", "JC-" + std::to_string(id)},
                        {"invoice_number", "INV-" + std::to_string(id)},
                        {"invoice_url", "https://example.test/inv.pdf"},
                        {"created_date", "2025-03-01"},
                        {"time_ago", "2 days ago"},
                        {"bill_amount", 1250.75},
                        {"total_commission", 125.5},
                        {"assigneemployee", {{{"employee_id", employee}, {"employee_name", "Emp " + std::to_string(employee)}}}},
                        {"shopcustomer", {{"username", "Customer " + std::to_string(id)}, {"countryCode", "+91"}, {"phoneno", "98100" + std::to_string(id)}}},
                        {"vehicle_info", {{{"vehicle_number", "MH12 " + std::to_string(id)}, {"vehicle_name", "Swift"}, {"company_brand", "Maruti"},
                                           {"vehicle_variant", "VXI"}}}}};
}

// Ten cards of the page asked; ids start at 100 times the first asked employee (or 100).
inline std::string workReply(const ordered_json& body, int pages = 3)
{
    const int page = body.contains("page") ? body["page"].get<int>() : 1;
    const std::string employees = body.contains("employee_id") ? body["employee_id"].get<std::string>() : "";
    // With no comma, find gives npos and substr takes the whole text, so "7,4" and "7" both give
    // 7. The text must start with a number, or stoi throws.
    const std::string first = employees.substr(0, employees.find(','));
    const int employee = first.empty() ? 1 : std::stoi(first);
    ordered_json rows = ordered_json::array();
    // Past the last page the reply still succeeds, with an empty data list and the same totals.
    if (page <= pages) {
        // Employee 7, page 2 gives ids 710 to 719. Each employee has a range of 100 ids, so up to
        // ten pages fit before the ids run into the next employee's.
        for (int i = 0; i < 10; ++i)
            rows.push_back(workCard(100 * employee + (page - 1) * 10 + i, employee));
    }
    // The totals are constants and do not follow the rows sent: 25 cards of 1250.75 make 31268.75,
    // and 25 commissions of 125.5 make 3137.5.
    return ordered_json{{"status", 1}, {"message", "ok"}, {"total_earning", 31268.75}, {"total_commission", 3137.5},
                        {"total_delever_count", 25}, {"total_page", pages}, {"data", rows}}
        .dump();
}

// A job card with payments; `invoice` empty gives none.
inline ordered_json paymentRow(const std::string& invoice, double received = 1250.5)
{
    // The single payment carries the whole received amount, so the row's total and its payment
    // list agree whatever amount is passed.
    ordered_json row{{"vehicle_number", "MH12 AB " + invoice},
                     {"user_name", "Customer " + invoice},
                     {"country_code", "+91"},
                     {"phone_no", "9810012345"},
                     {"total_receved_amount", received},
                     {"invoice_url", "https://example.test/pay.pdf"},
                     {"payments", {{{"payment_by", "Ravi "}, {"payment_type", "Cash"}, {"payment_amount", received}, {"payment_date", "2025-03-01 10:20:00"}}}}};
    // Without an invoice the key is left out altogether, which is not the same to a reader as an
    // empty text.
    if (!invoice.empty())
        row["invoice_number"] = invoice;
    return row;
}

// Ten rows a page; invoices carry the page and the search typed.
inline std::string paymentReply(const ordered_json& body)
{
    // There is no last page here, unlike workReply: any page number gets ten rows. Row 3 of page 2
    // with the search "abc" has the invoice P2-3abc.
    const int page = body.contains("page") ? body["page"].get<int>() : 1;
    const std::string search = body.contains("search") ? body["search"].get<std::string>() : "";
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < 10; ++i)
        rows.push_back(paymentRow("P" + std::to_string(page) + "-" + std::to_string(i) + search));
    // The channel totals come as texts and the grand total as a number, so the reader has to take
    // both forms. They add up: 1500.50 + 600 + 299.5 = 2400.
    return ordered_json{{"status", 1}, {"total_amount", 2400}, {"total_cash_amount", "1500.50"}, {"total_upi_amount", "600"},
                        {"total_bank_amount", "299.5"}, {"data", rows}}
        .dump();
}

inline QVariantMap employee(const QVariant& id, const QString& name)
{
    // An invalid QVariant gives an entry with no "id" key at all. Taking the id as a QVariant also
    // lets a test pass it as a number or a text.
    QVariantMap m;
    if (id.isValid())
        m.insert(QStringLiteral("id"), id);
    m.insert(QStringLiteral("name"), name);
    return m;
}

// Fixture for both reports. Tests get their controllers from makeWork or makePayments, and
// TearDown removes them again.
class WorkReportTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        WebShortcutHelper::instance().init();
        // These settings are shared beyond one test, so they are reset here and again in TearDown
        // to keep a test's changes from reaching the next.
        CustomListController::settings().reset();
        bx::Navigation::setRoutes(AppPages::routes());
        server.handle("POST", kDelivery, [](const ReceivedRequest& r) { return FakeReply::json(workReply(r.json())); });
        server.handle("POST", kPayments, [](const ReceivedRequest& r) { return FakeReply::json(paymentReply(r.json())); });
    }
    void TearDown() override
    {
        // The order matters: dialogs and the hosted screen go first, with their deferred deletes
        // flushed, while the controllers they may still use are registered. The routes and the
        // base fixture go after that.
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
        settle();
        host.reset();
        feature_test::flushDeletes();
        settle();
        bx::remove<GarageShopEmployeeReportController>({}, true);
        bx::remove<PaymentReportController>({}, true);
        bx::Navigation::clearRoutes();
        CustomListController::settings().reset();
        ShellTest::TearDown();
    }
    void settle(int turns = 10)
    {
        // Handling one event may queue another or schedule a delete, so several turns are run.
        // Advancing by 0 moves no time.
        for (int i = 0; i < turns; ++i) {
            clock.clock.advance(0);
            QCoreApplication::processEvents();
            feature_test::flushDeletes();
        }
    }
    void later(qint64 ms)
    {
        // The fake time jumps in one step and nothing really sleeps; the turns that follow let the
        // results of that jump take effect.
        clock.clock.advance(ms);
        settle();
    }
    GarageShopEmployeeReportController* makeWork(QList<QVariantMap> known = {employee(4, "Ravi"), employee(7, "Meena")})
    {
        // The list is set before the controller is made, since the callback reads this member. The
        // callback returns the member's present value, so a test can change employees later and
        // the next call sees it.
        employees = std::move(known);
        auto* c = bx::put(new GarageShopEmployeeReportController([this] { return employees; }));
        // A failed wait is recorded but does not stop the function, so the caller gets the
        // controller either way.
        EXPECT_TRUE(waitUntil([c] { return c->isUserTypeKnown(); }));
        return c;
    }
    PaymentReportController* makePayments(QList<QVariantMap> known = {employee(4, "Ravi"), employee(7, "Meena")})
    {
        employees = std::move(known);
        // The second callback stands for loading the employees: it counts the call and finishes at
        // once, leaving the list as the test set it.
        auto* c = bx::put(new PaymentReportController([this] { return employees; }, [this]() -> QCoro::Task<void> {
            ++loaderCalls;
            return bx::finishedTask();
        }));
        settle();
        return c;
    }
    void signInAsEmployee(qint64 ownId)
    {
        // Writes to the store alone and does not touch a controller that already exists.
        storeLoginType("garage_employee");
        run(store().setInt(QString::fromLatin1(StoreKeys::kUserId), ownId));
    }
    std::vector<ReceivedRequest> to(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint); }
    size_t sent(const char* endpoint = kDelivery) const { return to(endpoint).size(); }
    // at() throws when fewer requests were sent, so check sent() first.
    ordered_json body(size_t index, const char* endpoint = kDelivery) const { return to(endpoint).at(index).json(); }
    ordered_json lastBody(const char* endpoint = kDelivery) const
    {
        const auto requests = to(endpoint);
        // With no request yet this gives a null JSON value, so a comparison with an expected body
        // fails instead of reading past the end.
        return requests.empty() ? ordered_json() : requests.back().json();
    }

    // Read by the controllers' callbacks through this fixture; makeWork and makePayments replace
    // it.
    QList<QVariantMap> employees;
    // How often the payment controller asked for its employees to be loaded.
    int loaderCalls = 0;
    // The screen under test, if a test shows one; TearDown destroys it before the controllers.
    std::unique_ptr<ScreenHost> host;
};

} // namespace work_report_test

// End to end on the stand-in: the demo garage owner opens "Work Report" from the desktop menu
// at 1280 px, sees the delivered job cards with both charts, starts in the search box, moves on
// with Tab, reloads with F5, opens a job card's PDF in place and closes it, opens the sales
// invoices' section and a new invoice's form in it and closes that, then opens the payment
// report (a route of its own: the desktop menu has no row for it) with its tiles and table and
// reloads it with F5; at 390 px the report tab of the garage's first screen shows the job cards.

#include "tests/e2e/standin_road_fixture.h"

#include "app/screens/garage/first_screen_garage/controller/first_screen_garage_controller.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/web/widgets/web_stat_card.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "app/widget/screen/account/entry_list/generic_entry_list_screen.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "app/widget/screen/report/controllers/payment_report_controller.h"
#include "app/widget/screen/report/ui/garage_employee_report.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QDateTime>
#include <QScrollArea>
#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

using namespace road_test;

namespace work_report_road {

const QString kGarageOwner = QStringLiteral("9876543210");

// Between the program and the stand-in: passes every call on and keeps its endpoint and body,
// so the test can tell which lists a key asked for and which pages.
class RecordingRelay {
public:
    // One recorded request. For a body that is not JSON, `body` holds the parser's discarded
    // value, so check is_object before reading keys.
    struct Call {
        std::string endpoint;
        nlohmann::json body;
    };
    explicit RecordingRelay(int upstream) : m_upstream(upstream)
    {
        // The pattern matches any path, so the relay needs no list of endpoints.
        m_server.Post(".*", [this](const httplib::Request& req, httplib::Response& res) { relay(req, res); });
        // Bound here and not on the thread, so the port is known before anyone can ask for
        // baseUrl.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // Started in the constructor's body, when the mutex and the list used by the handler
        // already exist.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~RecordingRelay()
    {
        // Stopping makes the listening call return so that the join can finish. Destroying a
        // thread that is still joinable would end the program.
        m_server.stop();
        m_thread.join();
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/api/").arg(m_port); }
    // Returns a copy in order of arrival, taken under the lock, because the server's threads may
    // add calls while the test reads.
    std::vector<Call> callsTo(const std::string& endpoint) const
    {
        std::lock_guard lock(m_mutex);
        std::vector<Call> out;
        for (const Call& c : m_calls)
            if (c.endpoint == endpoint)
                out.push_back(c);
        return out;
    }
    // A call without a page number counts as 0, so it cannot be mistaken for a request for page 1.
    std::vector<int> pagesOf(const std::string& endpoint) const
    {
        std::vector<int> pages;
        for (const Call& c : callsTo(endpoint))
            pages.push_back(c.body.is_object() && c.body.contains("page") ? c.body["page"].get<int>() : 0);
        return pages;
    }

private:
    void relay(const httplib::Request& req, httplib::Response& res)
    {
        {
            // The lock covers just the recording and is released before the call is passed on, so
            // a slow answer does not hold up other requests or the test's reads.
            std::lock_guard lock(m_mutex);
            // Keeps what follows the last slash: "/api/sale_list" becomes "sale_list".
            const std::string endpoint = req.path.substr(req.path.rfind('/') + 1);
            // Parsing with exceptions turned off gives a discarded value for a malformed body
            // instead of throwing inside the server's handler.
            m_calls.push_back({endpoint, nlohmann::json::parse(req.body, nullptr, false)});
        }
        httplib::Headers headers;
        // Leaves out headers that belong to the incoming connection, which the client sets anew,
        // and the REMOTE_ and LOCAL_ entries that httplib's server adds itself. The content type
        // is handed to Post separately, so copying it too would send it twice.
        for (const auto& [name, value] : req.headers)
            if (name != "Host" && name != "Content-Length" && name != "Content-Type" && name != "Connection" && !name.starts_with("REMOTE_") &&
                !name.starts_with("LOCAL_"))
                headers.emplace(name, value);
        // A client per request, so that requests handled at the same time share no connection.
        httplib::Client client("127.0.0.1", m_upstream);
        const auto answer = client.Post(req.path, headers, req.body, req.get_header_value("Content-Type"));
        // With no answer from upstream the program still gets a proper reply, a 502. The call
        // stays in the record either way.
        if (!answer) {
            res.status = 502;
            return;
        }
        // Status, body and content type go back; other reply headers are not carried over.
        res.status = answer->status;
        res.set_content(answer->body, answer->get_header_value("Content-Type"));
    }

    int m_upstream;
    int m_port = 0;
    httplib::Server m_server;
    std::thread m_thread;
    // Mutable so that the const readers can lock it; it guards m_calls.
    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
};

// Reads the report through its active instance, so the same helpers serve the work report, the
// payment report and the phone's report tab. Fetch page() again after navigating, as another
// instance may have become active.
class WorkReportRoadTest : public MenuRoadTest {
protected:
    GarageEmployeeReport* page() const
    {
        GarageEmployeeReport* p = GarageEmployeeReport::activeInstance();
        return p && p->isVisible() ? p : nullptr;
    }
    // -1 means there is no report view yet, as distinct from 0 for an empty list. Waiting for more
    // than 0 rows rules out both.
    int rows() const { return page() && page()->reportView() ? page()->reportView()->model()->rowCount() : -1; }
    int payments() const { return page() && page()->paymentController() ? int(page()->paymentController()->query.rows.peek().size()) : -1; }
    // Sends the key to the widget that has the focus, as a real keyboard would, and to the host
    // window when nothing has it. What a key does therefore depends on the focus set before the
    // call.
    void key(int k)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : host.get();
        QTest::keyClick(target, Qt::Key(k));
        QCoreApplication::processEvents();
    }
};

TEST_F(WorkReportRoadTest, TheOwnerReadsTheWorkAndPaymentReportsAndOpensAPdfInPlace)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(1280, 800), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Report")) != nullptr; }));
    // Pressing the group is needed only when its rows are not showing yet.
    if (!shownNamed(QStringLiteral("navRow:Work Report")))
        ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Report"))));
    ASSERT_TRUE(settleUntil([&] { return shownNamed(QStringLiteral("navRow:Work Report")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(press(shownNamed(QStringLiteral("navRow:Work Report"))));
    ASSERT_TRUE(settleUntil([&] { return rows() > 0 && idle(); })) << "the job cards did not show";
    GarageShopEmployeeReport* view = page()->reportView();
    auto* c = page()->reportController();
    // The list holds the first page while the total below counts all delivered cards, so 10 and 25
    // are both right.
    EXPECT_EQ(rows(), 10) << "page 1 of the 25 delivered cards";
    ASSERT_TRUE(c->reportData.peek());
    EXPECT_EQ(c->reportData.peek()->totalDeleverCount, 25);
    EXPECT_TRUE(view->isDesktopLayout());
    EXPECT_EQ(view->breadcrumbs(), (QStringList{"Report", "Work Report", "Job Card"}));
    EXPECT_EQ(view->findChildren<ReportChartCard*>().size(), 2) << "both charts";
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    // The focus sits on an input inside the search field, not on the field itself, hence the
    // ancestor test. The earlier terms keep it from running on a null pointer.
    ASSERT_TRUE(settleUntil([&] {
        return view->filterRow() && view->filterRow()->searchField() && QApplication::focusWidget() &&
               view->filterRow()->searchField()->isAncestorOf(QApplication::focusWidget());
    })) << "the search has the focus";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-work-report-1280")).isEmpty());
    checkScreen(QStringLiteral("work report 1280"));

    // Tab leaves the search for the next control to its right.
    QWidget* searchFocus = QApplication::focusWidget();
    key(Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    ASSERT_TRUE(next);
    EXPECT_NE(next, searchFocus);
    // The two widgets can have different parents, so both left edges are mapped to the host before
    // they are compared. An equal edge passes as well.
    EXPECT_GE(next->mapTo(host.get(), QPoint(0, 0)).x(), searchFocus->mapTo(host.get(), QPoint(0, 0)).x()) << "Tab follows the layout";

    // F5 reloads.
    host->setFocus();
    // The rows are emptied first. Otherwise the wait for 10 rows would be met at once by the old
    // list and would prove no reload.
    c->query.rows.set({});
    key(Qt::Key_F5);
    ASSERT_TRUE(settleUntil([&] { return rows() == 10 && idle(); })) << "F5 did not reload";

    // A job card's PDF in place of the report, and back.
    const GarageShopEmployeeReportData row = view->model()->at(0);
    // Calls the row's PDF action directly. The row is a local copy, so it stays valid when the
    // list makes way for the PDF.
    bx::startDetached(view->args().onPdfView(row), QStringLiteral("pdf"));
    ASSERT_TRUE(settleUntil([&] { return page() && page()->inlineForm() != nullptr && idle(); })) << "the PDF did not open in place";
    clock.clock.advance(500);
    // The result is ignored on purpose: this merely lets the page settle for the screenshot, and
    // the checks that count come afterwards.
    settleUntil([&] { return idle(); });
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-work-report-pdf-1280")).isEmpty());
    checkScreen(QStringLiteral("work report pdf 1280"));
    key(Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return page() && !page()->inlineForm() && page()->reportView()->isVisible(); })) << "Escape did not close the PDF";

    // Section 3 is the sales invoices' own list, embedded; its add opens the form in place and
    // closing the form brings the list back.
    c->selectedTabIndex.set(3);
    GenericEntryListScreen* sales = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        // The cast gives null while the section holds some other widget, so the wait goes on until
        // the sales list itself is in place with its first ten rows.
        sales = qobject_cast<GenericEntryListScreen*>(view->entrySection());
        return sales && sales->isVisible() && sales->model()->rowCount() == 10 && idle();
    })) << view->shownSection().toStdString();
    EXPECT_EQ(view->shownSection(), QStringLiteral("entries"));
    EXPECT_EQ(view->breadcrumbs(), (QStringList{"Report", "Work Report", "Sales Invoice"}));
    EXPECT_TRUE(sales->props().isEmbedded);
    // The embedded list must share the report's own controller for this section, not bring a
    // second one with its own rows.
    EXPECT_EQ(sales->controller(), view->entryControllerFor(3));
    EXPECT_EQ(sales->webFrame()->cardTitle(), QStringLiteral("Sales Invoices"));
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-work-report-sales-1280")).isEmpty());
    checkScreen(QStringLiteral("work report sales section 1280"));
    ASSERT_NO_FATAL_FAILURE(press(sales->webFrame()->addButton()));
    GenericEntryFormScreen* form = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        form = qobject_cast<GenericEntryFormScreen*>(view->inlineEntryForm());
        return form && form->isVisible() && idle();
    })) << "the sales form did not open in the section";
    EXPECT_FALSE(form->props().entry.has_value()) << "a new invoice";
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-work-report-sales-form-1280")).isEmpty());
    // Escape goes to the first field, where the focus of someone filling in the form would be, or
    // to the form itself if it has no such field.
    QTest::keyClick(form->firstField() ? form->firstField() : static_cast<QWidget*>(form), Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] {
        // The list is looked up again, because the pointer from before the form opened need not be
        // the widget shown now.
        sales = qobject_cast<GenericEntryListScreen*>(view->entrySection());
        return !view->inlineEntryForm() && sales && sales->isVisible() && sales->model()->rowCount() == 10;
    })) << "closing the form did not bring the list back";

    // The payment report: the payments received, their tiles and table.
    bx::startDetached(AppNavigation::toNamed(QStringLiteral("/paymentReport")), QStringLiteral("open the payment report"));
    // The work report still lies beneath, so the tab index is checked to make sure the active
    // instance is the payment report.
    ASSERT_TRUE(settleUntil([&] { return page() && page()->initialTabIndex() == 2 && payments() > 0 && idle(); })) << "the payments did not show";
    PaymentReportController* p = page()->paymentController();
    ASSERT_TRUE(p->reportData.peek());
    EXPECT_EQ(page()->reportView()->breadcrumbs(), (QStringList{"Report", "Payment"}));
    EXPECT_EQ(page()->reportView()->shownSection(), QStringLiteral("payments"));
    ASSERT_TRUE(settleUntil([&] { return shownAll(QStringLiteral("allPaymentsTitle")).size() == 1; }));
    // Writes two decimals and cuts the trailing zeros, together with the point if nothing follows
    // it: 1500.00 becomes "1500" and 1500.50 becomes "1500.5". A missing total counts as 0 and
    // gives "0".
    const QString total = QStringLiteral("₹") + QString::number(p->reportData.peek()->totalAmount.value_or(0), 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    // The fallback text equals no amount or count, so a wait on it goes on, and a failure message
    // shows that the tile was missing.
    const auto tile = [&](const QString& title) {
        for (WebStatCard* card : page()->findChildren<WebStatCard*>())
            if (card->isVisible() && card->props().title == title)
                return card->valueText();
        return QStringLiteral("no tile");
    };
    // Count and tile are both read afresh at each poll, so the comparison still works if the table
    // grows meanwhile.
    EXPECT_TRUE(settleUntil([&] { return tile(QStringLiteral("Payment")) == QString::number(payments()) && tile(QStringLiteral("Total Amount")) == total; }))
        << "the tiles: " << tile(QStringLiteral("Payment")).toStdString() << ", " << tile(QStringLiteral("Total Amount")).toStdString() << " for "
        << payments() << ", " << total.toStdString();
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-payment-report-1280")).isEmpty());
    checkScreen(QStringLiteral("payment report 1280"));

    // F5 reloads the payments shown: page 1 once, and no list of the work report left beneath.
    const int shownRows = payments();
    // With no rows the comparison after F5 would hold even if nothing had been loaded.
    ASSERT_GT(shownRows, 0);
    RecordingRelay relay(port.toInt());
    // Switched just before the key, so the relay records what F5 causes and none of the loading
    // before it.
    ApiConfig::setServerBaseUrl(relay.baseUrl());
    host->setFocus();
    key(Qt::Key_F5);
    // The row count is already right before the reload begins, so the recorded request is what
    // shows that F5 asked the server.
    const bool reloaded = settleUntil([&] { return !relay.callsTo("receive_payment_report").empty() && idle() && payments() == shownRows; });
    settleUntil([&] { return idle(); });
    // Put back before the checks below. A fatal one leaves the test and destroys the relay, and
    // the program would be left calling a closed port; the outcome is kept in `reloaded` for the
    // same reason.
    ApiConfig::setServerBaseUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(port));
    EXPECT_TRUE(reloaded) << "F5 did not reload the payments";
    const std::vector<int> pages = relay.pagesOf("receive_payment_report");
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front(), 1) << "F5 starts again at page 1";
    EXPECT_EQ(std::count(pages.begin(), pages.end(), 1), 1) << "page 1 once";
    // Together with the checks above this accepts 1, 2, 3 but not 1, 1, 2 (page 1 twice) or 1, 3
    // (a page skipped).
    for (std::size_t i = 1; i < pages.size(); ++i)
        EXPECT_EQ(pages[i], pages[i - 1] + 1) << "the table fills itself page by page, each once";
    // The work report beneath had its sales section open, so a key reaching that page as well
    // would show up as a call for this list.
    EXPECT_TRUE(relay.callsTo("sale_list").empty()) << "F5 reloaded the sales list of the page beneath";
    EXPECT_EQ(payments(), shownRows) << "the payments stay";
    EXPECT_EQ(page()->reportView()->shownSection(), QStringLiteral("payments"));
}

TEST_F(WorkReportRoadTest, OnAPhoneTheReportTabOfTheGarageShowsTheJobCards)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QSize(390, 844), kGarageOwner));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    // The tab is changed through the controller, so the wait has to see it registered first, and
    // the first loading finished.
    ASSERT_TRUE(settleUntil([&] { return bx::findOrNull<FirstScreenGarageController>() != nullptr && idle(); }));
    bx::findOrNull<FirstScreenGarageController>()->changeIndex(3);
    ASSERT_TRUE(settleUntil([&] { return rows() > 0 && idle(); })) << "the report tab did not show its job cards";
    EXPECT_FALSE(page()->reportView()->isDesktopLayout());
    // The section is compared by name, which does not depend on the layout; the desktop flag above
    // is what differs from the wide screen.
    EXPECT_EQ(page()->reportView()->shownSection(), QStringLiteral("jobCards"));
    // The phone layout keeps both charts.
    EXPECT_EQ(page()->reportView()->findChildren<ReportChartCard*>().size(), 2);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("e2e-work-report-390")).isEmpty());
    checkScreen(QStringLiteral("work report 390"));
}

} // namespace work_report_road

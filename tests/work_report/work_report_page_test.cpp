// The work and payment report page in a window: which view each route and tab shows for an
// owner and an employee, the tab the page restores, the desktop's sections and breadcrumbs,
// a voucher form in place, the job-card charts and rows, the payment views' tiles, charts and
// cards, and ten thousand rows on the list model.

#include "tests/work_report/work_report_support.h"

#include "app/widget/cards/report/report_card.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/fields/custom_search_dropdown.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/controllers/sales_entry_controller.h"
#include "app/widget/screen/history/generic_history_widget.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "app/widget/screen/report/generic/work_report_rules.h"
#include "app/widget/screen/report/ui/garage_employee_report.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <numeric>


namespace work_report_page_test {

using namespace work_report_test;
using Row = GarageShopEmployeeReportData;

class WorkReportPageTest : public WorkReportTest {
protected:
    void TearDown() override
    {
        // The entry screen callbacks live in a singleton and may capture a test's locals by
        // reference, so they are cleared before another test can call them.
        ReportEntryScreens::instance() = {};
        WorkReportTest::TearDown();
    }
    // The route's page in a window `width` wide, its first loads landed.
    GarageEmployeeReport* open(const QString& route, int width)
    {
        // An existing window is reused whatever width is passed, and the new route then goes over
        // the page already there. A test that wants a new window or another width resets host
        // first.
        if (!host)
            host = std::make_unique<ScreenHost>(QSize(width, 800));
        // The navigation task is started without waiting for it; settled() waits for the page and
        // its replies instead.
        bx::startDetached(host->navigator->toNamed(route), QStringLiteral("open"));
        return settled();
    }
    GarageEmployeeReport* embedded(int width)
    {
        host = std::make_unique<ScreenHost>(QSize(width, 800));
        host->push([] { return new GarageEmployeeReport(false, 1); });
        return settled();
    }
    // Landed replies can lead to further requests, so replies are waited for twice with the event
    // loop run in between. EXPECT is used because gtest's ASSERT cannot return from a function
    // with a result; the caller has to check the returned pointer.
    GarageEmployeeReport* settled()
    {
        settle();
        EXPECT_TRUE(waitUntil([] { return GarageEmployeeReport::activeInstance() && GarageEmployeeReport::activeInstance()->reportView(); }));
        EXPECT_TRUE(waitForReplies());
        settle();
        EXPECT_TRUE(waitForReplies());
        settle();
        return GarageEmployeeReport::activeInstance();
    }
    // A null card gives an empty list, so a missing card shows up as a failed text check and not
    // as a crash.
    static QStringList cardTexts(QWidget* card)
    {
        QStringList texts;
        if (card)
            for (auto* l : card->findChildren<QLabel*>())
                texts << l->text();
        return texts;
    }
    // The result is null when the view has no card list, which cardTexts accepts.
    QWidget* workCardOf(GarageEmployeeReport* p, int row)
    {
        CardListView* cards = p->reportView()->cardList();
        return cards ? cards->cardDelegate()->cardFor(p->reportView()->model()->index(row, 0)) : nullptr;
    }
    void setCoreBusiness(const char* name)
    {
        // The profile controller is registered if none exists yet, so the business can be set
        // whether or not the page has created one.
        auto* profile = bx::findOrPut<ProfileDetailController>([] { return new ProfileDetailController; });
        profile->coreBusinessController->setText(QString::fromLatin1(name));
    }
    // One card row of `json`, read as the controller reads it.
    void showRows(const std::string& rows)
    {
        // `rows` is the text of a JSON array, spliced into a reply with fixed totals of 5
        // deliveries and 1000 earned. A page must be open already, since the controller found is
        // used without a null check.
        server.replyOnce("POST", kDelivery, FakeReply::json(R"({"status":1,"total_delever_count":5,"total_earning":1000,"data":)" + rows + "}"));
        run(bx::find<GarageShopEmployeeReportController>()->refreshAllData());
        settle();
    }
};

TEST_F(WorkReportPageTest, AnOwnerOnThePaymentRouteAtPhoneWidthSeesThePaymentsLoad)
{
    GarageEmployeeReport* p = open(QStringLiteral("/paymentReport"), 390);
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitUntil([p] { return p->reportView()->shownSection() == QStringLiteral("payments"); }));
    EXPECT_GE(sent(kPayments), 1u);
    ASSERT_TRUE(waitUntil([p] { return p->paymentShownState() == QStringLiteral("rows"); }));
    settle();
    EXPECT_FALSE(saveScreenshot(host.get(), "work_report/payments_390").isEmpty());

    // The work route shows the job cards and loads them.
    server.clearRequests();
    // Without this reset the work route would open over the payments page in the same window.
    host.reset();
    settle();
    GarageEmployeeReport* work = open(QStringLiteral("/workReport"), 390);
    ASSERT_TRUE(work);
    ASSERT_TRUE(waitUntil([work] { return work->reportView()->shownSection() == QStringLiteral("jobCards"); }));
    ASSERT_TRUE(waitUntil([work] { return work->reportView()->shownState() == QStringLiteral("rows"); }));
    EXPECT_GE(sent(kDelivery), 1u);
    settle();
    EXPECT_FALSE(saveScreenshot(host.get(), "work_report/work_390").isEmpty());
}

// Pages of the payments the server was asked for.
std::vector<int> pagesAsked(const std::vector<ReceivedRequest>& requests)
{
    std::vector<int> pages;
    // A request without a page is recorded as 0, which no expected list contains, so it fails the
    // comparison instead of passing unnoticed.
    for (const ReceivedRequest& r : requests)
        pages.push_back(r.json().value("page", 0));
    return pages;
}

TEST_F(WorkReportPageTest, ThePaymentRouteAsksForItsFirstPageOnceAsItOpens)
{
    struct Case {
        // tabBefore is the tab left selected before the route opens, and overWorkReport puts the
        // payments on top of an open work report. Neither may cause a second request for page 1.
        const char* name;
        int width;
        int tabBefore;
        bool overWorkReport;
    };
    for (const Case& k : {Case{"phone", 390, 1, false}, Case{"desktop", 1280, 1, false}, Case{"desktop, left on a voucher section", 1280, 3, false},
                          Case{"desktop, over the work report", 1280, 1, true}, Case{"phone, over the work report", 390, 1, true}}) {
        SCOPED_TRACE(k.name);
        auto* c = bx::findOrPut<GarageShopEmployeeReportController>([] { return new GarageShopEmployeeReportController; });
        // The tab is set on the registered controller before the page exists, so the page opens
        // with a selection left over from elsewhere.
        c->selectedTabIndex.set(k.tabBefore);
        if (k.overWorkReport)
            ASSERT_TRUE(open(QStringLiteral("/workReport"), k.width));
        // Requests made while opening the work report are dropped, leaving those caused by the
        // payment route.
        server.clearRequests();
        GarageEmployeeReport* p = open(QStringLiteral("/paymentReport"), k.width);
        ASSERT_TRUE(p);
        ASSERT_TRUE(waitUntil([p] { return p->paymentShownState() == QStringLiteral("rows"); }));
        later(1000);
        ASSERT_TRUE(waitForReplies());
        // A wide table shorter than its card pulls the next pages to fill it: each once, after
        // the one first page.
        const std::vector<int> pages = pagesAsked(to(kPayments));
        // The pages asked must be 1, 2, 3 and so on, without gaps or repeats. An empty list would
        // pass this comparison, which is why page 1 is counted separately below.
        std::vector<int> inOrder(pages.size());
        std::iota(inOrder.begin(), inOrder.end(), 1);
        EXPECT_EQ(pages, inOrder);
        EXPECT_EQ(std::count(pages.begin(), pages.end(), 1), 1) << "page 1 once";
        // The server gives ten rows a page, so three pages asked must show 30 rows: none lost and
        // none appended twice.
        EXPECT_EQ(p->paymentController()->query.rows.peek().size(), 10 * pages.size());
        host.reset();
        settle();
    }
}

TEST_F(WorkReportPageTest, F5ReloadsTheFirstPageOfTheReportShownAndNotThePageBeneath)
{
    // The key goes to the widget with focus, as a real key press would, or to the window when
    // nothing has focus. The reload is awaited before the lambda returns.
    const auto f5 = [this] {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(host.get());
        QTest::keyClick(target, Qt::Key_F5);
        settle();
        EXPECT_TRUE(waitForReplies());
        settle();
    };
    GarageEmployeeReport* work = open(QStringLiteral("/workReport"), 1280);
    ASSERT_TRUE(work);
    ASSERT_TRUE(waitUntil([work] { return work->reportView()->shownState() == QStringLiteral("rows"); }));
    server.clearRequests();
    f5();
    // The list is exactly one page long: a reload that also asked for a second page would fail
    // here.
    EXPECT_EQ(pagesAsked(to(kDelivery)), std::vector<int>{1});
    EXPECT_TRUE(to(kPayments).empty());
    EXPECT_EQ(work->reportView()->model()->rowCount(), 10);

    // The payments over the work report: F5 is theirs alone.
    GarageEmployeeReport* payments = open(QStringLiteral("/paymentReport"), 1280);
    // Both pages live in the same window, so the active instance must now be the new page and not
    // the one beneath it.
    ASSERT_TRUE(payments && payments != work);
    ASSERT_TRUE(waitUntil([payments] { return payments->paymentShownState() == QStringLiteral("rows"); }));
    // A wide table may still be pulling pages to fill its card. They must land before the requests
    // are cleared, or they would be counted as F5's.
    later(1000);
    ASSERT_TRUE(waitForReplies());
    server.clearRequests();
    f5();
    later(1000);
    ASSERT_TRUE(waitForReplies());
    const std::vector<int> pages = pagesAsked(to(kPayments));
    ASSERT_FALSE(pages.empty()) << "F5 did not reload the payments";
    EXPECT_EQ(std::count(pages.begin(), pages.end(), 1), 1) << "page 1 once";
    EXPECT_EQ(pages.front(), 1);
    EXPECT_TRUE(to(kDelivery).empty()) << "the work report beneath stays as it is";
    // The rows shown are those of the pages asked again, from page 1 on.
    const auto rows = payments->paymentController()->query.rows.peek();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.front().invoiceNumber.value_or(QString()), QStringLiteral("P1-0"));
    // Ten rows for each page asked shows that the reload replaced the old rows: with two pages
    // asked again, appending would leave more than 20.
    EXPECT_EQ(size_t(rows.size()), 10 * pages.size());
    EXPECT_EQ(payments->paymentShownState(), QStringLiteral("rows"));
}

TEST_F(WorkReportPageTest, OnAPhoneTheJobCardsAndThePaymentsFillTheWindowToItsFoot)
{
    for (const QString& route : {QStringLiteral("/workReport"), QStringLiteral("/paymentReport")}) {
        SCOPED_TRACE(route.toStdString());
        GarageEmployeeReport* p = open(route, 390);
        ASSERT_TRUE(p);
        // The two reports scroll in different areas: the job cards in the view's own page scroll,
        // the payments in one found by its object name.
        QScrollArea* page = route == QLatin1String("/workReport") ? p->reportView()->pageScroll() : p->findChild<QScrollArea*>(QStringLiteral("paymentScroll"));
        ASSERT_TRUE(page && page->isVisible());
        settle();
        // The foot of the scroll area is mapped into window coordinates, so margins and bars
        // around it count. In a window 800 high it must lie at 798 or lower down.
        const int foot = page->mapTo(host.get(), QPoint(0, page->height())).y();
        EXPECT_GE(foot, host->height() - 2) << "the page ends " << host->height() - foot << " px above the window's foot";
        host.reset();
        settle();
    }
}

TEST_F(WorkReportPageTest, AnEmployeeSeesPaymentsOnTabOneAndTheWorkReportOnZeroAndLeavingRestoresTheTab)
{
    signInAsEmployee(2);
    auto* c = bx::findOrPut<GarageShopEmployeeReportController>([] { return new GarageShopEmployeeReportController; });
    // Tab 5 is a value the page has to replace for an employee and put back on leaving, so both
    // steps can be seen.
    c->selectedTabIndex.set(5);
    GarageEmployeeReport* p = open(QStringLiteral("/workReport"), 390);
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitUntil([c] { return c->isEmployee.peek() && c->selectedTabIndex.peek() == 1; }));
    // For an employee, tab 1 shows payments even on the work route, where an owner sees the job
    // cards.
    ASSERT_TRUE(waitUntil([p] { return p->reportView() && p->reportView()->shownSection() == QStringLiteral("payments"); }));
    ASSERT_TRUE(waitForReplies());
    ASSERT_GE(sent(kPayments), 1u);
    // The payments are held to the employee's own id as well, not just the work report.
    EXPECT_EQ(lastBody(kPayments)["employee_id"], "2");
    EXPECT_TRUE(p->isEmployeeLogin());

    // Tab 0 is the employee's way to the job cards; the page follows the change of the index
    // without being reopened.
    c->selectedTabIndex.set(0);
    ASSERT_TRUE(waitUntil([p] { return p->reportView()->shownSection() == QStringLiteral("jobCards"); }));
    ASSERT_TRUE(waitForReplies());
    ASSERT_GE(sent(kDelivery), 1u);
    EXPECT_EQ(lastBody(kDelivery)["employee_id"], "2");
    EXPECT_EQ(p->reportView()->employeePicker(), nullptr) << "an employee picks no employee";

    // Destroying the window destroys the page, and that is when the earlier tab is put back. The
    // controller stays registered, so `c` can still be read below.
    host.reset();
    settle();
    EXPECT_EQ(GarageEmployeeReport::activeInstance(), nullptr);
    EXPECT_EQ(c->selectedTabIndex.peek(), 5) << "the tab before the page came back";
}

TEST_F(WorkReportPageTest, TheDesktopSectionsNameTheirBreadcrumbsAndLists)
{
    GarageEmployeeReport* p = open(QStringLiteral("/workReport"), 1280);
    ASSERT_TRUE(p);
    GarageShopEmployeeReport* view = p->reportView();
    ASSERT_TRUE(waitUntil([view] { return view->shownSection() == QStringLiteral("jobCards"); }));
    // Under the work report the third crumb names the section, so it changes with the tab while
    // the first two stay.
    EXPECT_EQ(view->breadcrumbs(), (QStringList{"Report", "Work Report", "Job Card"}));
    ASSERT_NE(view->employeePicker(), nullptr);
    EXPECT_EQ(view->employeePicker()->width(), 220);
    EXPECT_EQ(view->employeePicker()->height(), 38);
    settle();
    EXPECT_FALSE(saveScreenshot(host.get(), "work_report/work_1280").isEmpty());

    auto* c = p->reportController();
    struct Case {
        int index;
        QString crumb;
        QString section;
        // An empty list title marks a section without an entry list, for which the two checks on
        // the list are skipped.
        QString listTitle;
        QString typeLabel;
    };
    for (const Case& k : {Case{8, "Journal Entry", "entries", "Journal Entries", "Journal"}, Case{7, "GST Expenses", "entries", "GST Expenses", "Expense"},
                          Case{3, "Sales Invoice", "entries", "Sales Invoice", "Sales"}, Case{9, "Reports", "none", "", ""}}) {
        SCOPED_TRACE(k.index);
        c->selectedTabIndex.set(k.index);
        settle();
        // value(2) gives an empty string when there are fewer than three crumbs, so a missing
        // crumb fails the comparison without an out-of-range access.
        EXPECT_EQ(view->breadcrumbs().value(2), k.crumb);
        EXPECT_EQ(view->shownSection(), k.section);
        if (!k.listTitle.isEmpty()) {
            ASSERT_TRUE(view->entrySection());
            // The title and the type label are read as properties of the section widget. They are
            // separate texts from the crumb: "Journal Entry" above, "Journal Entries" on the list
            // and "Journal" for the type.
            EXPECT_EQ(view->entrySection()->property("listTitle").toString(), k.listTitle);
            EXPECT_EQ(view->entrySection()->property("typeLabel").toString(), k.typeLabel);
        }
    }

    host.reset();
    settle();
    GarageEmployeeReport* payments = open(QStringLiteral("/paymentReport"), 1280);
    ASSERT_TRUE(payments);
    ASSERT_TRUE(waitUntil([payments] { return payments->reportView()->shownSection() == QStringLiteral("payments"); }));
    // The payments have no sections, so the trail ends at the second crumb.
    EXPECT_EQ(payments->reportView()->breadcrumbs(), (QStringList{"Report", "Payment"}));
    ASSERT_TRUE(waitUntil([payments] { return payments->paymentShownState() == QStringLiteral("rows"); }));
    settle();
    EXPECT_FALSE(saveScreenshot(host.get(), "work_report/payments_1280").isEmpty());
}

TEST_F(WorkReportPageTest, ASavedInlineSalesInvoiceClosesAndReloadsTheListAndNarrowingClosesTheForm)
{
    // The voucher screens as the accounting entry screens give them.
    std::function<void()> saved;
    std::function<void()> closed;
    // The fake list is a button whose click passes an empty QVariant to onAddEdit, which makes the
    // view open its form. The callback is captured by value because the click comes long after
    // this builder has returned.
    ReportEntryScreens::instance().list = [](const QString& title, const QString&, GenericEntryController*, ReportEntryScreens::OnAddEdit onAddEdit) -> QWidget* {
        auto* list = new QPushButton(QStringLiteral("New ") + title);
        list->setObjectName(QStringLiteral("fakeEntryList"));
        QObject::connect(list, &QPushButton::clicked, list, [onAddEdit] { onAddEdit(QVariant()); });
        return list;
    };
    // The fake form hands its callbacks out to the test, which can then act as the form does on a
    // save. They are captured by reference, so the builder must not be called once this test's
    // locals are gone.
    ReportEntryScreens::instance().form = [&saved, &closed](const QVariant&, GenericEntryController*, std::function<void()> onSaved,
                                                          std::function<void()> onClose) -> QWidget* {
        saved = std::move(onSaved);
        closed = std::move(onClose);
        return new QLabel(QStringLiteral("Sales invoice form"));
    };
    GarageEmployeeReport* p = open(QStringLiteral("/workReport"), 1280);
    ASSERT_TRUE(p);
    GarageShopEmployeeReport* view = p->reportView();
    p->reportController()->selectedTabIndex.set(3);
    settle();
    auto* list = host->visible<QPushButton>(QStringLiteral("fakeEntryList"));
    ASSERT_TRUE(list);
    list->click();
    settle();
    ASSERT_TRUE(view->inlineEntryForm());
    EXPECT_TRUE(view->inlineEntryForm()->isVisible());
    EXPECT_FALSE(saveScreenshot(host.get(), "work_report/inline_entry_form_1280").isEmpty());

    // The requests are cleared just before the save, so the sales list request found below is the
    // reload and not the section's first load.
    server.clearRequests();
    ASSERT_TRUE(saved);
    // The view reacts to this callback by dropping the form and loading the list again.
    saved();
    settle();
    EXPECT_FALSE(view->inlineEntryForm());
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(server.requestsTo("/api/sale_list").empty()) << "the sales list reloads";

    // Open again, then narrow the window: the form goes.
    host->visible<QPushButton>(QStringLiteral("fakeEntryList"))->click();
    settle();
    ASSERT_TRUE(view->inlineEntryForm());
    // The inline form belongs to the wide layout. Crossing to 390 takes it away, and widening
    // again shows the list without the test reopening anything.
    host->resize(390, 800);
    settle();
    ASSERT_TRUE(waitUntil([view] { return !view->inlineEntryForm(); }));
    host->resize(1280, 800);
    settle();
    EXPECT_EQ(view->shownSection(), QStringLiteral("entries")) << "widening shows the section's list again";
}

TEST_F(WorkReportPageTest, TheStatusChartCountsInFirstSeenOrderAndTheSpinnerShowsBeforeTheFirstPage)
{
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", kDelivery, FakeReply::json(R"({"status":1,"total_delever_count":0,"data":[]})").heldBy(gate));
    // open() does not fit here: it waits for the replies to land, and this one is held back so
    // that the state before the first page can be seen.
    host = std::make_unique<ScreenHost>(QSize(390, 800));
    bx::startDetached(host->navigator->toNamed(QStringLiteral("/workReport")), QStringLiteral("open"));
    // settle(1) runs the event loop inside the wait, so the page can be built and its request
    // sent.
    ASSERT_TRUE(waitUntil([&] {
        settle(1);
        return sent(kDelivery) >= 1;
    }));
    settle();
    GarageEmployeeReport* p = GarageEmployeeReport::activeInstance();
    ASSERT_TRUE(p && p->reportView());
    EXPECT_EQ(p->reportView()->shownState(), QStringLiteral("spinner")) << "not the empty text before the first page";
    gate->open();
    ASSERT_TRUE(waitUntil([p] { return p->reportView()->shownState() == QStringLiteral("empty"); }));
    // isVisibleTo asks whether the charts are hidden within the page, whatever the state of the
    // window around it.
    EXPECT_FALSE(p->reportView()->chartsSection()->isVisibleTo(p)) << "no rows and no count";

    // Rows 1 and 3 are "Delivered" and the blank status of row 4 counts as "Delivered" too, giving
    // 3, 1 and 1. Items stand where their status first appeared, not by size or by name.
    showRows(R"([{"id":1,"status":"Delivered"},{"id":2,"status":"Pending"},{"id":3,"status":"Delivered"},{"id":4,"status":""},{"id":5,"status":"Ready"}])");
    const QList<ChartItem> items = p->reportView()->statusDonut()->props().items;
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].label, QStringLiteral("Delivered"));
    EXPECT_EQ(items[0].value, 3);
    EXPECT_EQ(items[0].color, QColor("#10B981"));
    EXPECT_EQ(items[1].label, QStringLiteral("Pending"));
    EXPECT_EQ(items[1].color, QColor("#F59E0B"));
    EXPECT_EQ(items[2].label, QStringLiteral("Ready"));
    EXPECT_EQ(items[2].value, 1);
    EXPECT_EQ(items[2].color, QColor("#3B82F6"));
    EXPECT_EQ(p->reportView()->statusDonut()->props().centerValue, QStringLiteral("5"));

    // No rows and a count of 5: one "Delivered" 5.
    const auto none = work_report::statusItems({}, 5);
    // When rows are missing but the reply has a count, the chart falls back to the count instead
    // of staying empty.
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0].label, QStringLiteral("Delivered"));
    EXPECT_EQ(none[0].value, 5);
    // Half away from zero.
    EXPECT_EQ(work_report::billingItems(1000, 3)[1].value, 333);
    // 1000 / 3 = 333.3 gives 333, and 1001 / 2 = 500.5 gives 501; rounding halves to even would
    // give 500.
    EXPECT_EQ(work_report::billingItems(1001, 2)[1].value, 501);
    EXPECT_EQ(work_report::billingItems(1001, 2)[1].label, QStringLiteral("Avg per Job"));
    // With no jobs the average is 0, so nothing is divided by zero.
    EXPECT_EQ(work_report::billingItems(500, 0)[1].value, 0);
}

TEST_F(WorkReportPageTest, TheRowCardsFollowTheBusinessAndTheRowsTexts)
{
    GarageEmployeeReport* p = open(QStringLiteral("/workReport"), 390);
    ASSERT_TRUE(p);
    GarageShopEmployeeReport* view = p->reportView();
    // Row 1 has a full vehicle and row 5 nothing; the rows between offer a service name, a vehicle
    // id without its vehicle, and a product, so that different fallbacks are reached.
    showRows(R"([
        {"id":1,"vehicle_id":5,"status":"Delivered","bill_amount":1250.75,"vehicle_info":[{"vehicle_number":"MH12 1","vehicle_name":"Swift"}],
         "assigneemployee":[{"employee_id":3,"employee_name":"Ravi"},{"employee_id":3,"employee_name":"Ravi K"},{"employee_id":0,"employee_name":"Admin"},{"employee_id":5,"employee_name":""}]},
        {"id":2,"status":"Delivered","bill_amount":1250.0,"service_name":" Wheel alignment "},
        {"id":3,"status":"Delivered","vehicle_id":9},
        {"id":4,"status":"Delivered","shopproduct":{"name":"Inverter 900","brand_manufacturer":"Luminous"}},
        {"id":5,"status":"Delivered"}])");
    const QList<Row> rows = p->reportController()->query.rows.peek();
    ASSERT_EQ(rows.size(), 5);
    // Employee 3 is listed twice and keeps the first name, "Ravi". The entry with id 0 and the one
    // with an empty name are left out.
    EXPECT_EQ(work_report::assignedEmployeeNames(rows[0]), QStringLiteral("Ravi"));
    EXPECT_EQ(GarageEmployeeReport::_calculateBillAmount(rows[0]), QStringLiteral("1250.75"));
    // A whole amount loses its decimals, 1250.75 keeps them, and a missing amount becomes "0".
    EXPECT_EQ(GarageEmployeeReport::_calculateBillAmount(rows[1]), QStringLiteral("1250"));
    EXPECT_EQ(GarageEmployeeReport::_calculateBillAmount(rows[2]), QStringLiteral("0"));
    // Without a vehicle the service name takes the number's place, with the spaces around it
    // trimmed.
    EXPECT_EQ(view->vehicleNumberFor(rows[1]), QStringLiteral("Wheel alignment"));
    EXPECT_EQ(view->vehicleNumberFor(rows[2]), QStringLiteral("No Vehicle Number")) << "vehicle id 9 without its vehicle";
    EXPECT_EQ(view->vehicleNumberFor(rows[3]), QStringLiteral("Inverter 900"));
    EXPECT_EQ(view->vehicleNameFor(rows[3]), QStringLiteral("Luminous"));
    // The product fills the places of the number and the name; the model and the brand stay
    // without a value and are not filled with the same text again.
    EXPECT_EQ(view->vehicleModelFor(rows[3]), std::nullopt);
    EXPECT_EQ(view->companyBrandFor(rows[3]), std::nullopt);
    EXPECT_TRUE(cardTexts(workCardOf(p, 0)).contains(QStringLiteral("₹1250.75")) || cardTexts(workCardOf(p, 0)).contains(QStringLiteral("1250.75")))
        << cardTexts(workCardOf(p, 0)).join(QStringLiteral(" | ")).toStdString();

    // "No Vehicle Number" from the accessor of a row without a vehicle id is no text.
    Row bare;
    // This second view is made without a page and given its own accessor, so the text it returns
    // goes straight through vehicleNumberFor.
    GarageShopEmployeeReport::Args args{.controller = p->reportController()};
    args.getVehicleNumber = [](const Row&) { return std::optional<QString>(QStringLiteral("No Vehicle Number")); };
    GarageShopEmployeeReport other(std::move(args));
    // Row 3 above keeps this text because it has vehicle id 9. Without an id it would announce a
    // missing number for a vehicle that is not there.
    EXPECT_EQ(other.vehicleNumberFor(bare), QString());

    struct Flow {
        const char* business;
        bool hidesWithoutVehicle;
        bool hidesWithVehicle;
    };
    // A laundry hides the vehicle even when the row has one, and a tyre shop shows its place even
    // when the row has none. With no business set, the row decides.
    for (const Flow& f : {Flow{"LAUNDRY", true, true}, Flow{"TYRE SHOP", false, false}, Flow{"", true, false}}) {
        SCOPED_TRACE(f.business);
        // The business changes while the page is open, so hidesVehicleInfo has to read it at the
        // time of the call.
        setCoreBusiness(f.business);
        EXPECT_EQ(view->hidesVehicleInfo(rows[4]), f.hidesWithoutVehicle);
        EXPECT_EQ(view->hidesVehicleInfo(rows[0]), f.hidesWithVehicle);
    }
}

TEST_F(WorkReportPageTest, AHistoryWithoutVehicleOrCustomerIsTitledByTheService)
{
    GarageEmployeeReport* p = open(QStringLiteral("/workReport"), 390);
    ASSERT_TRUE(p);
    struct Case {
        const char* json;
        QString title;
    };
    // A vehicle id leads to the vehicle history. The other rows open the customer history, titled
    // by the customer's or the service's name where the row has one and by "Customer History"
    // where it has neither.
    for (const Case& k : {Case{R"({"id":1,"customer_id":4,"service_name":"Deep cleaning"})", "Deep cleaning"},
                          Case{R"({"id":2,"customer_id":4})", "Customer History"},
                          Case{R"({"id":3,"customer_id":4,"shopcustomer":{"username":"Anil"}})", "Anil"},
                          Case{R"({"id":4,"vehicle_id":7})", "Vehicle History"}}) {
        SCOPED_TRACE(k.json);
        const Row row = bx::json::decodeReply<Row>(std::string_view(k.json));
        run(p->_handleHistory(row));
        settle();
        // The sheet is a window of its own.
        QWidget* sheet = nullptr;
        // The sheet is not a child of the test's window, so the top-level widgets are searched for
        // the kind of history expected. The result of the wait is not needed, as the assertion on
        // `sheet` below covers a timeout.
        waitUntil([&] {
            settle(1);
            const bool vehicle = k.title == QStringLiteral("Vehicle History");
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (QWidget* w = vehicle ? static_cast<QWidget*>(top->findChild<HistoryWidget*>()) : top->findChild<CustomerHistoryWidget*>())
                    sheet = w;
            }
            return sheet != nullptr;
        });
        ASSERT_TRUE(sheet);
        QStringList titles;
        for (auto* l : sheet->findChildren<QLabel*>())
            titles << l->text();
        EXPECT_TRUE(titles.contains(k.title)) << titles.join(QStringLiteral(" | ")).toStdString();
        // Both kinds of overlay are closed, so the loop does not depend on which one the history
        // used.
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::BottomSheet);
        later(1000);
        // A customer sheet still open would be found by the next case's search, and its old title
        // would be checked.
        ASSERT_TRUE(waitUntil([] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->findChild<CustomerHistoryWidget*>())
                    return false;
            return true;
        }));
        settle();
    }
}

TEST_F(WorkReportPageTest, ThePaymentViewsCountTheLoadedRowsAndChartTheChannels)
{
    GarageEmployeeReport* p = open(QStringLiteral("/paymentReport"), 390);
    ASSERT_TRUE(p);
    auto* c = p->paymentController();
    ASSERT_TRUE(waitUntil([c] { return c->query.rows.peek().size() == 10; }));
    // The second page brings the loaded rows to 20, so a tile counting just the first page would
    // show 10 and fail.
    run(c->loadMoreData());
    settle();
    QStringList tiles;
    for (auto* l : p->paymentTab()->findChildren<QLabel*>())
        tiles << l->text();
    EXPECT_TRUE(tiles.contains(QStringLiteral("20"))) << tiles.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(tiles.contains(QStringLiteral("₹2400"))) << "the total amount";
    auto* donut = p->paymentCharts()->findChild<ReportDonutChart*>(QStringLiteral("paymentDonut"));
    ASSERT_TRUE(donut);
    // The donut writes the same total with a decimal, unlike the tile, which shows "₹2400".
    EXPECT_EQ(donut->props().centerValue, QStringLiteral("₹2400.0"));

    // Cash alone, the others missing or unreadable.
    server.replyOnce("POST", kPayments,
                     FakeReply::json(R"({"status":1,"total_amount":1500.5,"total_cash_amount":"1500.50","total_bank_amount":"n/a","data":[]})"));
    run(c->refreshAllData());
    settle();
    // The donut is looked up again because the new reply may have rebuilt the charts, leaving the
    // earlier pointer invalid.
    donut = p->paymentCharts()->findChild<ReportDonutChart*>(QStringLiteral("paymentDonut"));
    // Cash sent as the text "1500.50" is read as a number, while "n/a" and the missing channel
    // count as 0. Channels at 0 get no segment, so cash makes up 100.0%.
    ASSERT_EQ(donut->segments().size(), 1);
    EXPECT_EQ(donut->segments()[0].label, QStringLiteral("Cash"));
    EXPECT_TRUE(donut->legendTexts().value(0).contains(QStringLiteral("100.0%"))) << donut->legendTexts().join(QStringLiteral(" | ")).toStdString();
    auto* bars = p->paymentCharts()->findChild<ReportBarChart*>(QStringLiteral("paymentBars"));
    ASSERT_TRUE(bars);
    QList<double> values;
    for (const ChartItem& i : bars->props().items)
        values << i.value;
    // Unlike the donut, the bars keep a place for the channels at 0.
    EXPECT_EQ(values, (QList<double>{1500.5, 0, 0}));
    // The charts use the reply's totals, so they have values even though the empty data list
    // leaves the list below without rows.
    EXPECT_EQ(p->paymentShownState(), QStringLiteral("empty"));
}

TEST_F(WorkReportPageTest, APaymentCardShowsItsPaymentsCollectorsAndTotal)
{
    GarageEmployeeReport* p = open(QStringLiteral("/paymentReport"), 390);
    ASSERT_TRUE(p);
    auto* c = p->paymentController();
    ordered_json two = paymentRow("A1");
    // The collector is written once as "Ravi " and once as "Ravi"; trimming makes them one name.
    // The two amounts add up to 1250.5 + 99 = 1349.5.
    two["payments"] = ordered_json::array({{{"payment_by", "Ravi "}, {"payment_type", "Cash"}, {"payment_amount", 1250.5}, {"payment_date", "2025-03-01 10:20:00"}},
                                           {{"payment_by", "Ravi"}, {"payment_type", "UPI"}, {"payment_amount", 99}, {"payment_date", "2025-03-02 09:00:00"}}});
    ordered_json none = paymentRow("B2");
    // array() gives an empty list; a default json value would be null, which is a different reply.
    none["payments"] = ordered_json::array();
    server.replyOnce("POST", kPayments, FakeReply::json(ordered_json{{"status", 1}, {"total_amount", 1349.5}, {"data", {two, none}}}.dump()));
    run(c->refreshAllData());
    settle();
    ASSERT_EQ(c->query.rows.peek().size(), 2);
    EXPECT_EQ(work_report::collectorsOf(c->query.rows.peek()[0]), QStringList{QStringLiteral("Ravi")});
    CardListView* list = p->paymentList();
    ASSERT_TRUE(list);
    auto* model = list->model();
    const QStringList first = cardTexts(list->cardDelegate()->cardFor(model->index(0, 0)));
    // The card shows the date without its time, and cardTexts compares whole label texts, so a
    // label with "10:20:00" in it would not match.
    EXPECT_TRUE(first.contains(QStringLiteral("2025-03-01"))) << first.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("₹1250.5")));
    EXPECT_TRUE(first.contains(QStringLiteral("Total Received")));
    EXPECT_TRUE(first.contains(QStringLiteral("Ravi")));
    const QStringList second = cardTexts(list->cardDelegate()->cardFor(model->index(1, 0)));
    // An empty payment list still gets a card, with this text in place of the payment lines.
    EXPECT_TRUE(second.contains(QStringLiteral("No payment entries")));
    EXPECT_FALSE(saveScreenshot(host.get(), "work_report/payment_cards_390").isEmpty());
}

TEST_F(WorkReportPageTest, TenThousandRowsScrollOnTheListModelAtBothWidths)
{
    // The controller is registered and filled before the page opens, so the page finds these rows
    // there.
    auto* c = bx::findOrPut<GarageShopEmployeeReportController>([] { return new GarageShopEmployeeReportController; });
    QList<Row> rows;
    rows.reserve(10000);
    // The string behind the view is a temporary that lives until the end of this statement, so it
    // has to be decoded here. One decoded row is then copied instead of parsing ten thousand.
    const Row sample = bx::json::decodeReply<Row>(std::string_view(workCard(1).dump()));
    for (int i = 0; i < 10000; ++i) {
        Row r = sample;
        // The copies get ids from 1 to 10000, so no two rows share an id.
        r.id = i + 1;
        rows.append(r);
    }
    c->query.rows.set(rows);
    // With hasMore off, reaching the end of the list asks for no further page that would change
    // the row count.
    c->query.hasMore.set(false);
    // The rows count as a landed first page, so the view shows them instead of the spinner.
    c->firstPageLoaded.set(true);
    for (int width : {390, 1280}) {
        SCOPED_TRACE(width);
        host = std::make_unique<ScreenHost>(QSize(width, 800));
        host->push([] { return new GarageEmployeeReport(false, 1); });
        ASSERT_TRUE(waitUntil([] { return GarageEmployeeReport::activeInstance() && GarageEmployeeReport::activeInstance()->reportView(); }));
        settle();
        GarageShopEmployeeReport* view = GarageEmployeeReport::activeInstance()->reportView();
        CardListView* list = view->cardList();
        ASSERT_TRUE(list);
        EXPECT_EQ(view->model()->rowCount(), 10000);
        // Measuring as many cards as there are rows would make opening slow; the bound of 200
        // fails as soon as heights are computed for the whole list up front.
        EXPECT_LT(list->cardDelegate()->measureCount(), 200) << "only the rows in sight are measured";
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        settle();
        // A bar that counted rows would end below 10000. A range above 100000 is in pixels, on
        // average more than ten for each row, including rows not measured yet.
        EXPECT_GT(list->verticalScrollBar()->maximum(), 100000);
        // The jump to the end may measure the cards that come into sight there, but not the
        // thousands it passes over.
        EXPECT_LT(list->cardDelegate()->measureCount(), 400);
        // indexAt gives an invalid index where no row lies, so the point is taken 120 px above the
        // foot, clear of space below the last card.
        const QModelIndex last = list->indexAt(QPoint(list->viewport()->width() / 2, list->viewport()->height() - 120));
        ASSERT_TRUE(last.isValid());
        // The last row is 9999; the margin allows for the point falling on a card a little above
        // it.
        EXPECT_GT(last.row(), 9990) << "the end of the list is in sight";
        // The page must be gone before the next width, or activeInstance could still return the
        // old one.
        host.reset();
        settle();
    }
}

} // namespace work_report_page_test

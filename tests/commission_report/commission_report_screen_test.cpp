// The commission report page in a window: the summary and its titles, the employee picker
// and panel, the charts, the table's amounts and sideways scroll, the cards' row rules and
// details, the PDF in place of the report, the history sheet, a second visit and the
// desktop refresh.

#include "tests/commission_report/commission_report_support.h"

#include "app/widget/common/custom_app_bar.h"

#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/cards/report/commission_report_card.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/fields/custom_search_dropdown.h"
#include "app/widget/list/card_list_view.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/screen/history/generic_history_widget.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "app/widget/fields/text_editing_controller.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

using namespace commission_report_test;
using Row = commission_report::Row;

namespace commission_screen_test {

// Opens the real route in a test window and reads back what its widgets show. A test sets up the
// server's reply, the stored login or the controller beforehand, because open() loads the page at
// once and makes a controller when none is registered. It then acts through the page's list, lets
// settle() and waitForReplies() carry the answer to the widgets, and compares labels, request
// bodies and controller values.
class CommissionScreenTest : public CommissionReportTest {
protected:
    // The route's page in a window `width` wide, its first page landed.
    CommissionReport* open(int width)
    {
        // The width counts when the window is made here. A later open() with another width reuses
        // the old window, so a test that changes the width resets `host` first.
        if (!host)
            host = std::make_unique<ScreenHost>(QSize(width, 800));
        // A controller the test made earlier is kept, together with the rows or choices already
        // put into it.
        if (!bx::findOrNull<CommissionReportController>())
            make();
        bx::startDetached(host->navigator->toNamed(QStringLiteral("/commissionReport")), QStringLiteral("open"));
        // The first settle() lets the page be built and ask for its rows, waitForReplies() waits
        // for the answer, and the second settle() brings it into the widgets. The wait is checked
        // with EXPECT_TRUE because gtest's ASSERT_TRUE cannot be used in a function that returns a
        // value.
        settle();
        EXPECT_TRUE(waitForReplies());
        settle();
        return page();
    }
    CommissionReport* page() const
    {
        // Hidden pages still held by the window are passed over, and the last visible one found
        // wins. The result is null without a window or a visible page, so callers assert it before
        // use.
        CommissionReport* found = nullptr;
        if (host)
            for (auto* p : host->findChildren<CommissionReport*>())
                if (p->isVisible())
                    found = p;
        return found;
    }
    // A card is painted, never shown: every label of the filled card.
    static QStringList cardTexts(QWidget* card)
    {
        // Hidden labels are included, unlike in labelTexts(). A null card gives an empty list, so
        // a missing card fails as a missing text instead of a crash.
        QStringList texts;
        if (card)
            for (auto* l : card->findChildren<QLabel*>())
                texts << l->text();
        return texts;
    }
    static QStringList labelTexts(QWidget* root)
    {
        // isVisibleTo(root) asks whether the label would show once `root` does. Labels hidden by
        // themselves or by a parent below `root` are skipped, and `root` itself need not be on
        // screen.
        QStringList texts;
        for (auto* l : root->findChildren<QLabel*>())
            if (l->isVisibleTo(root))
                texts << l->text();
        return texts;
    }
    void setCoreBusiness(const char* name)
    {
        // The profile controller is reused if registered and created otherwise, so this works both
        // before and after open().
        auto* profile = bx::findOrPut<ProfileDetailController>([] { return new ProfileDetailController; });
        profile->coreBusinessController->setText(QString::fromLatin1(name));
    }
    QWidget* cardOf(CommissionReport* p, int row)
    {
        // Null when the list has no card list; otherwise the delegate supplies the card for the
        // model's row, counted from 0.
        CardListView* cards = p->list()->cardList();
        return cards ? cards->cardDelegate()->cardFor(p->list()->model()->index(row, 0)) : nullptr;
    }
};

TEST_F(CommissionScreenTest, TheSummaryCountsAndNamesFollowTheReplyAndTheChosenEmployee)
{
    // The controller must exist before open(), so that the page finds the rows set below instead
    // of loading its own.
    auto* c = make();
    // No reply and three rows held: the first figure is the rows' count.
    c->query.rows.set({Row(), Row(), Row()});
    // Set together with the rows, so the page takes its first page as landed; the request count of
    // 0 below depends on this state.
    c->firstPageLoaded.set(true);
    CommissionReport* p = open(390);
    ASSERT_TRUE(p);
    EXPECT_EQ(sent(), 0u) << "rows held: nothing loads";
    QStringList texts = p->list()->summaryTexts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], QStringLiteral("Vehicle: 3"));
    EXPECT_EQ(texts[1], QStringLiteral("Billing: ₹0"));
    EXPECT_EQ(texts[2], QStringLiteral("Commission: ₹0"));

    run(c->refreshAllData());
    settle();
    // The count now comes from the reply's total_jobsheet of 20, not from the ten rows that
    // arrived with it.
    texts = p->list()->summaryTexts();
    EXPECT_EQ(texts[0], QStringLiteral("Vehicle: 20"));
    EXPECT_EQ(texts[1], QStringLiteral("Billing: ₹5000"));
    EXPECT_EQ(texts[2], QStringLiteral("Commission: ₹800"));
    EXPECT_EQ(p->list()->summaryTitle()->text(), QStringLiteral("Commission Summary"));

    // Picking an id starts a new request. The name in both titles is the one make() gave for id 7,
    // "Ravi".
    p->list()->onEmployeePicked(QStringLiteral("7"));
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(p->list()->summaryTitle()->text(), QStringLiteral("Commission Summary - Ravi"));
    EXPECT_EQ(p->list()->listTitleLabel()->text(), QStringLiteral("Commission Reports - Ravi"));
    EXPECT_FALSE(p->list()->employeePanel()->isVisibleTo(p)) << "no panel while one employee is chosen";
    EXPECT_TRUE(p->list()->selectedEmployeeLine()->isVisibleTo(p));

    // An id no known employee has: an empty name, no suffix.
    p->list()->onEmployeePicked(QStringLiteral("99"));
    ASSERT_TRUE(waitForReplies());
    settle();
    // The unknown id is still sent to the server as it is; what stays empty is the name looked up
    // for it.
    EXPECT_EQ(lastBody()["employee_id"], "99");
    EXPECT_EQ(c->selectedEmployeeName.peek(), QString());
    EXPECT_EQ(p->list()->summaryTitle()->text(), QStringLiteral("Commission Summary"));
    EXPECT_EQ(p->list()->listTitleLabel()->text(), QStringLiteral("Commission Reports"));
}

TEST_F(CommissionScreenTest, ASalesmanSeesSalesAndRevenue)
{
    // Stored before open(), which makes the controller and waits until its login type is known.
    storeLoginType("salesman");
    CommissionReport* p = open(390);
    ASSERT_TRUE(p);
    // value(0) gives an empty string while there are no texts yet, so the poll can run before the
    // summary is filled.
    ASSERT_TRUE(waitUntil([p] { return p->list()->summaryTexts().value(0).startsWith(QStringLiteral("Sales")); }));
    const QStringList texts = p->list()->summaryTexts();
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Revenue: ")));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("Commission: ")));
}

TEST_F(CommissionScreenTest, AnOwnerOnANarrowWindowPicksFromAllEmployeesAndTheCardsAndChartsShow)
{
    auto* c = make();
    CommissionReport* p = open(390);
    ASSERT_TRUE(p);
    CustomSearchDropdown* picker = p->list()->employeePicker();
    ASSERT_TRUE(picker);
    // At least three items: the "All Employees" entry, followed by the two employees make() knows
    // by default.
    ASSERT_GE(picker->props().items.size(), 3u);
    EXPECT_EQ(picker->props().items[0].name, QStringLiteral("All Employees"));
    // An empty id stands for all employees, here in the picker's value and below in the
    // controller's selectedEmployeeId.
    EXPECT_EQ(picker->props().value.toString(), QString()) << "All Employees selected";

    // The panel: one card per employee, with their totals.
    auto* ravi = p->findChild<QAbstractButton*>(QStringLiteral("employeeCard_7"));
    ASSERT_TRUE(ravi);
    // The amounts are the bill_amount values of employeeWiseCount. 1250 is whole and shows no
    // decimals, while 99.5 shows two.
    EXPECT_TRUE(labelTexts(ravi).contains(QStringLiteral("₹1250")));
    EXPECT_TRUE(labelTexts(p->findChild<QAbstractButton*>(QStringLiteral("employeeCard_12"))).contains(QStringLiteral("₹99.50")));
    // Both charts, stacked.
    const auto charts = p->findChildren<ReportChartCard*>();
    ASSERT_EQ(charts.size(), 2);
    EXPECT_EQ(charts[0]->props().title, QStringLiteral("Commission Share"));
    EXPECT_EQ(charts[0]->height(), 270);
    EXPECT_EQ(charts[1]->props().title, QStringLiteral("Top Earners"));
    EXPECT_EQ(charts[1]->height(), 250);
    auto* donut = p->findChild<ReportDonutChart*>();
    ASSERT_TRUE(donut);
    EXPECT_EQ(donut->segments().size(), 2);
    // Ravi's commission is 500 and Meena's 300, so his share is 500 / 800 = 62.5%. The legend
    // writes its amount with one decimal, unlike the employee cards.
    EXPECT_EQ(donut->legendTexts().value(0), QStringLiteral("₹500.0 62.5%"));
    EXPECT_EQ(p->findChild<ReportBarChart*>()->props().maxBarWidth, 28);

    // A card picks its employee; "All Employees" and the clear button clear the choice.
    server.clearRequests();
    ravi->click();
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(c->selectedEmployeeId.peek(), QStringLiteral("7"));
    EXPECT_EQ(lastBody()["employee_id"], "7");
    // The picker is looked up again after the reload, so the callback is not taken from a pointer
    // fetched before the page updated.
    picker = p->list()->employeePicker();
    picker->props().onChanged(QString());
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(c->selectedEmployeeId.peek(), QString());
    // With nobody chosen, the request names every known employee, joined by commas, instead of
    // leaving the field out.
    EXPECT_EQ(lastBody()["employee_id"], "7,12");
    // The clear button needs a choice to clear, so one employee is picked first.
    p->list()->onEmployeePicked(QStringLiteral("12"));
    ASSERT_TRUE(waitForReplies());
    settle();
    p->list()->employeePicker()->props().onClear();
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(c->selectedEmployeeId.peek(), QString());

    // The page's refresh reloads with the rows still shown.
    auto* refresh = p->findChild<RefreshIndicator*>(QStringLiteral("commissionReportRefresh"));
    ASSERT_TRUE(refresh);
    // Taken right before the refresh, so the comparison counts its request alone and not those of
    // the picks above.
    const size_t before = sent();
    run(refresh->show());
    EXPECT_EQ(sent(), before + 1);
    EXPECT_FALSE(c->query.rows.peek().isEmpty());
    EXPECT_FALSE(c->query.isLoading.peek()) << "silent";
    EXPECT_TRUE(saveScreenshot(host.get(), "commission_report/narrow").size() > 0);
}

TEST_F(CommissionScreenTest, AnEmployeeSeesNeitherPickerNorCardsAtEitherWidth)
{
    // The stored id 5 must be in place before the first open(), as the request is expected to
    // carry it as employee_id.
    signInAsEmployee(5);
    for (int width : {390, 1280}) {
        SCOPED_TRACE(width);
        CommissionReport* p = open(width);
        ASSERT_TRUE(p);
        // In the second pass the request of the first already meets this condition, because
        // neither the server's record nor the controller is reset between the widths.
        ASSERT_TRUE(waitUntil([&] { return sent() > 0; }));
        ASSERT_TRUE(waitForReplies());
        settle();
        EXPECT_EQ(lastBody()["employee_id"], "5");
        // Either form passes: a picker that was never made, or one that exists but is hidden. The
        // panel and the employee card are checked the same way.
        EXPECT_TRUE(!p->list()->employeePicker() || !p->list()->employeePicker()->isVisibleTo(p)) << "no picker";
        EXPECT_FALSE(p->list()->employeePanel() && p->list()->employeePanel()->isVisibleTo(p)) << "no employee panel";
        auto* card = p->findChild<QAbstractButton*>(QStringLiteral("employeeCard_7"));
        EXPECT_TRUE(!card || !card->isVisibleTo(p)) << "no employee cards";
        // Without this, open(1280) would reuse the window that is 390 wide. The controller stays
        // registered for the next pass.
        host.reset();
        settle();
    }
}

TEST_F(CommissionScreenTest, TheWideTableShowsTidiedAmountsScrollsSidewaysAndIgnoresTaps)
{
    // Queued before open(), so the page's first load takes it. The four rows cover a whole number,
    // a fraction, a whole number written as 300.0 and a missing commission.
    server.replyOnce("POST", kEndpoint,
                     FakeReply::json(ordered_json{{"status", 1},
                                                  {"total_page", 1},
                                                  {"data",
                                                   {{{"id", 1}, {"total_commission", 1250}, {"vehicle_id", 0}, {"shopcustomer", {{"username", "A"}}}},
                                                    {{"id", 2}, {"total_commission", 99.5}},
                                                    {{"id", 3}, {"total_commission", 300.0}},
                                                    {{"id", 4}}}}}
                                         .dump()));
    setCoreBusiness("TYRE SHOP");
    CommissionReport* p = open(1000);
    ASSERT_TRUE(p);
    // The cast gives null if the table is missing or built for another row type, and the assertion
    // then stops the test before its columns are read.
    auto* table = dynamic_cast<GenericWebTable<Row>*>(p->list()->tableView());
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->hasRowTap()) << "a row tap does nothing";
    const auto& columns = table->props().columns;
    QStringList titles;
    QList<int> flexes;
    for (const auto& col : columns) {
        titles << col.title;
        flexes << col.flex;
    }
    EXPECT_EQ(titles, (QStringList{"Customer", "Vehicle", "Amount", "Employee", "Status", "Date"}));
    EXPECT_EQ(flexes, (QList<int>{6, 3, 2, 3, 3, 2}));
    // One text per row: decimals are dropped for whole amounts, so 300.0 gives ₹300, a fraction
    // gets two, so 99.5 gives ₹99.50, and a missing amount counts as 0.
    const QStringList amounts{"₹1250", "₹99.50", "₹300", "₹0"};
    for (int i = 0; i < 4; ++i) {
        // cellBuilder makes a new widget outside any layout, and the unique_ptr deletes it at the
        // end of the turn. The static_cast relies on this column building a plain QLabel.
        std::unique_ptr<QWidget> cell(columns[2].cellBuilder(table->items()->at(i)));
        EXPECT_EQ(static_cast<QLabel*>(cell.get())->text(), amounts[i]) << i;
    }
    // Row 0 has vehicle_id 0. The table names that case, while the narrow cards leave their
    // headline empty for it.
    std::unique_ptr<QWidget> vehicle(columns[1].cellBuilder(table->items()->at(0)));
    EXPECT_EQ(static_cast<QLabel*>(vehicle.get())->text(), QStringLiteral("No Vehicle")) << "the table keeps the row label";
    ASSERT_TRUE(table->sidewaysScroll());
    EXPECT_GT(table->sidewaysScroll()->horizontalScrollBar()->maximum(), 0) << "the 1,100-px table scrolls sideways at 1000 px";
    EXPECT_EQ(table->props().minWidth, 1100);
}

TEST_F(CommissionScreenTest, NarrowCardsApplyTheRowRulesAndShareTheDetailsStateOfRowsWithoutId)
{
    // The first two rows have an id and the last two have none. Those two differ in vehicle_id
    // alone, so whatever opens both must come from the missing id.
    server.replyOnce("POST", kEndpoint,
                     FakeReply::json(ordered_json{{"status", 1},
                                                  {"total_page", 1},
                                                  {"data",
                                                   {{{"id", 1}, {"vehicle_id", 0}, {"total_commission", 99.5}},
                                                    {{"id", 2}, {"vehicle_id", 4}, {"service_name", " Wash "}, {"shopproduct", {{"name", " "}}}},
                                                    {{"vehicle_id", 5}, {"jobsheet_service", {{{"service_name", "Polish"}, {"price", 200}}}}},
                                                    {{"vehicle_id", 6}, {"jobsheet_service", {{{"service_name", "Polish"}, {"price", 200}}}}}}}}
                                         .dump()));
    setCoreBusiness("TYRE SHOP");
    CommissionReport* p = open(390);
    ASSERT_TRUE(p);
    auto* list = p->list();
    ASSERT_EQ(list->model()->rowCount(), 4);
    // Garage flow, vehicle_id 0 and no vehicle: an empty headline, not "No Vehicle Number".
    EXPECT_EQ(list->getVehicleNumberWrapper(list->model()->at(0)), QString());
    // Vehicle 4 comes without a number, so the service name serves as headline, with its outer
    // spaces trimmed. The product name is a single space and is not used.
    EXPECT_EQ(list->getVehicleNumberWrapper(list->model()->at(1)), QStringLiteral("Wash"));
    auto* first = cardOf(p, 0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(cardTexts(first).contains(QStringLiteral("No Vehicle Number")));
    EXPECT_TRUE(cardTexts(first).contains(QStringLiteral("Commission Amount")));

    // Two rows without id share one open state.
    EXPECT_FALSE(p->isDetailsOpen(QString()));
    // Open details are remembered by row id, and a row without one has the empty string as its
    // key. One toggle of that key therefore opens rows 2 and 3 together.
    p->toggleDetails(QString());
    // Tells the list to take up the changed open state before the cards are read again.
    list->rowsChanged();
    settle();
    EXPECT_TRUE(cardTexts(cardOf(p, 3)).contains(QStringLiteral("Price: ₹200"))) << "the other row without id opened too";
    // The service line carries no employee_commission, so its commission reads as 0 instead of
    // being left out.
    EXPECT_TRUE(cardTexts(cardOf(p, 2)).contains(QStringLiteral("Commission: ₹0")));

    // A laundry hides the vehicle and meter lines of every card.
    setCoreBusiness("LAUNDRY");
    // The business name is read at the time of the call, so the answer changes without reopening
    // the page or loading again.
    EXPECT_TRUE(list->hidesVehicleInfo(list->model()->at(1)));
    setCoreBusiness("TYRE SHOP");
    EXPECT_FALSE(list->hidesVehicleInfo(list->model()->at(0)));
}

TEST_F(CommissionScreenTest, APdfReplacesTheReportUnderItsHeaderAndClosingBringsItBackWithoutARequest)
{
    auto* c = make();
    CommissionReport* p = open(1280);
    ASSERT_TRUE(p);
    // A preset other than the initial state is chosen, so the last check can show that closing the
    // PDF keeps it.
    c->setPresetLast7Days();
    ASSERT_TRUE(waitForReplies());
    settle();
    // Counted after the preset's own reload has landed; otherwise that request would look like one
    // caused by closing.
    const size_t before = sent();
    auto* viewer = new QLabel(QStringLiteral("the invoice"));
    p->showDesktopForm(viewer);
    settle();
    ASSERT_EQ(p->desktopForm(), viewer);
    QWidget* formPage = p->findChild<QWidget*>(QStringLiteral("commissionReportFormPage"));
    ASSERT_TRUE(formPage);
    auto* header = formPage->findChild<WebPageHeader*>();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->props().title, QStringLiteral("Commission Report"));
    EXPECT_EQ(header->props().breadcrumbs, (QStringList{QStringLiteral("Home"), QStringLiteral("Commission Report")}));
    EXPECT_FALSE(p->list()->isVisible());
    // Calls the header's back callback directly. `formPage` and `header` belong to the form being
    // closed, so they are not used after this.
    header->props().onBack();
    settle();
    EXPECT_FALSE(p->desktopForm());
    EXPECT_TRUE(p->list()->isVisible());
    EXPECT_EQ(sent(), before) << "closing loads nothing";
    EXPECT_EQ(c->query.rows.peek().size(), 10);
    EXPECT_EQ(c->query.preset.peek(), QStringLiteral("Last 7 Days"));
}

TEST_F(CommissionScreenTest, HistoryOpensTheCustomersOrTheVehiclesTitledByTheRow)
{
    CommissionReport* p = open(1280);
    ASSERT_TRUE(p);
    // A row with a customer but no vehicle id leads to the customer's history. The second row
    // below has a vehicle id and leads to the vehicle's.
    Row noVehicle;
    noVehicle.customerId = 42;
    // The customer part of a row is optional and must be created before its fields can be written.
    noVehicle.shopcustomer.emplace();
    noVehicle.shopcustomer->username = QStringLiteral("Anil Sharma");
    run(p->_handleHistory(noVehicle));
    settle();
    CustomerHistoryWidget* customer = nullptr;
    // The history opens above the page and may sit in a window of its own, so every top-level
    // widget is searched, not just `host`.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = top->findChild<CustomerHistoryWidget*>())
            customer = w;
    ASSERT_TRUE(customer);
    EXPECT_TRUE(labelTexts(customer).contains(QStringLiteral("Anil Sharma")));
    // Both overlay kinds are closed, so the test does not depend on which of them the history was
    // opened in.
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::BottomSheet);
    // The dialog's closing slide runs on the clock.
    later(1000);
    // The first history must be gone before the second row opens its own, or the two would
    // overlap.
    ASSERT_TRUE(waitUntil([] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->findChild<CustomerHistoryWidget*>())
                return false;
        return true;
    }));

    Row withVehicle;
    withVehicle.vehicleId = 9;
    withVehicle.vehicleInfo.emplace();
    withVehicle.vehicleInfo->vehicleNumber = QStringLiteral("MH14CD5678");
    run(p->_handleHistory(withVehicle));
    settle();
    HistoryWidget* vehicle = nullptr;
    // The poll's result is not used, since the assertion on `vehicle` below reports a failure.
    // Each try runs one turn of the event loop, so the sheet can go on opening between searches.
    waitUntil([&] {
        settle(1);
        for (QWidget* top : QApplication::topLevelWidgets())
            for (auto* w : top->findChildren<HistoryWidget*>())
                vehicle = w;
        return vehicle != nullptr;
    });
    ASSERT_TRUE(vehicle);
    EXPECT_TRUE(labelTexts(vehicle).contains(QStringLiteral("MH14CD5678")));
}

TEST_F(CommissionScreenTest, ASecondVisitShowsTheHeldRowsAndTheDesktopRefreshReloadsThem)
{
    auto* c = make();
    open(1280);
    ASSERT_EQ(sent(), 1u);
    // Going back leaves the page, but the controller stays registered with its rows, which is what
    // the second visit shows.
    host->navigator->back();
    settle();
    CommissionReport* p = open(1280);
    ASSERT_TRUE(p);
    EXPECT_EQ(sent(), 1u) << "the held rows show without a request";
    EXPECT_EQ(p->list()->shownState(), QStringLiteral("rows"));
    WebListLayout* frame = p->list()->webFrame();
    ASSERT_TRUE(frame);
    // Runs the callback given to the desktop frame. Held rows spare a visit its request, but not
    // an explicit refresh.
    frame->props().onRefresh();
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_EQ(sent(), 2u) << "the refresh reloads while rows show";
    EXPECT_FALSE(c->query.isLoading.peek());
    EXPECT_EQ(c->query.rows.peek().size(), 10);
    EXPECT_TRUE(saveScreenshot(host.get(), "commission_report/wide").size() > 0);
}

TEST_F(CommissionScreenTest, AnEmptyReplyShowsNoReportsFoundAndNoChartPanel)
{
    // A reply with status 0 is shown as an empty list, with the same text as a search without
    // results.
    server.replyOnce("POST", kEndpoint, FakeReply::json(R"({"status":0,"message":"No data"})"));
    CommissionReport* p = open(390);
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitUntil([p] { return p->list()->shownState() == QLatin1String("empty"); }));
    EXPECT_TRUE(labelTexts(p).contains(QStringLiteral("No Reports Found")));
    EXPECT_TRUE(p->findChildren<ReportChartCard*>().isEmpty());
    // The panel is always findable here, even while hidden, so the check is on its visibility and
    // not on its existence.
    auto* panel = p->findChild<QWidget*>(QStringLiteral("chartsPanel"));
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isVisibleTo(p)) << "totals 0 and no entries: no panel";
    EXPECT_TRUE(labelTexts(p).contains(QStringLiteral("No employee data available")));

    // A total amount without employee entries: neither chart, the panel kept.
    server.replyOnce("POST", kEndpoint, FakeReply::json(R"({"status":1,"total_amount":900,"data":[]})"));
    run(bx::find<CommissionReportController>()->refreshAllData());
    settle();
    EXPECT_TRUE(p->findChildren<ReportChartCard*>().isEmpty());
    EXPECT_TRUE(panel->isVisibleTo(p)) << "the panel's spacing stays";
}

TEST_F(CommissionScreenTest, OnANarrowWindowTheReportIsLeftByItsBackButton)
{
    make();
    CommissionReport* p = open(390);
    ASSERT_TRUE(p);
    ASSERT_EQ(host->navigator->currentRoute(), QStringLiteral("/commissionReport"));
    QAbstractButton* back = nullptr;
    // Other back buttons may exist in hidden parts of the page, so the visible one is taken.
    for (auto* b : p->findChildren<QAbstractButton*>(QStringLiteral("appBarBackButton")))
        if (b->isVisible())
            back = b;
    ASSERT_TRUE(back) << "a page opened from the More screen needs a way out";
    // Opened first in this window, nothing lies under it: the back goes home.
    QWidget* askedBy = nullptr;
    // The handler writes to a local variable through a reference, so the previous handler must be
    // back in place before this test returns.
    auto previous = CustomAppBar::setGoHomeHandler([&askedBy](QWidget* context) { askedBy = context; });
    QTest::mouseClick(back, Qt::LeftButton);
    settle();
    CustomAppBar::setGoHomeHandler(std::move(previous));
    EXPECT_NE(askedBy, nullptr);
}

} // namespace commission_screen_test

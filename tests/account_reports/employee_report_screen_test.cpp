// The employee report page against the fake server: the cards and charts with and without a
// summary, the filter panel and sheet opening on the applied filters, an employee's own view,
// the layout at 760 pixels, the wide table, the detail view by action and its close keys.

#include "app/core/constants.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/book_report_layout.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/report/controllers/employee_report_controller.h"
#include "app/widget/screen/report/employee_report/employee_report_screen.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>
#include <string>

namespace employee_report_screen {

using namespace bx::test;
using nlohmann::ordered_json;

// The numbers all differ, so a column, card line or detail row that reads the wrong field shows a
// wrong value.
ordered_json ravi()
{
    return {{"employee_id", 4}, {"employee_name", "Ravi Kumar"}, {"mobile", "9876500001"}, {"email", "ravi@example.com"},
            {"job_title", "Mechanic"}, {"present_days", 22}, {"absent_days", 2}, {"half_days", 1}, {"total_jobs", 12},
            {"completed_jobs", 9}, {"pending_jobs", 3}, {"total_collection", 15250.5}, {"commission_amount", 1525.05},
            {"delivery_count", 7}, {"last_activity_date", "2024-03-09"}};
}

// Without a summary the key is left out altogether, not sent as null.
std::string page(ordered_json rows, std::optional<ordered_json> summary = std::nullopt)
{
    ordered_json out = {{"status", 1}, {"message", "ok"}};
    if (summary)
        out["summary"] = *summary;
    out["data"] = std::move(rows);
    return out.dump();
}

// Goes through JSON text and fromJson, so the tests get a row as the decoder builds it, including
// what it does with missing fields.
EmployeeReportData row(const ordered_json& json)
{
    // The parsed element lives in the memory of this parser, which ends with the function, so only
    // the decoded row may leave it.
    simdjson::dom::parser parser;
    return EmployeeReportData::fromJson(parser.parse(json.dump()).value());
}

// Tests script their replies, call open() and then work with the screen and its controller. Since
// opening already loads page 1, a reply scripted after open() serves the next load.
class EmployeeReportScreenTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        // The dialog lock also runs on this clock, so a test that opens a second dialog has to
        // advance it by hand.
        clock.clock.setNow(QDateTime(QDate(2024, 3, 10), QTime(10, 0)).toMSecsSinceEpoch());
        server.reply("POST", "attendance_employee_list",
                     FakeReply::json(R"({"status":1,"data":[{"user_id":4,"name":"Ravi Kumar"},{"user_id":7,"name":"Meena"}]})"));
    }
    // The window goes first because its screen uses the controller; then the registry is emptied,
    // pending deletions are run, and only then does the base fixture go down.
    void TearDown() override
    {
        host.reset();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    std::vector<ReceivedRequest> sent() const { return server.requestsTo("/api/employee_report"); }
    // Start-up is awaited first: before the first load has begun both loading flags could be down,
    // and the wait would end too early.
    bool settled(EmployeeReportController* c)
    {
        return waitUntil([c] { return c->isInitialized; }) && waitForReplies() &&
               waitUntil([c] { return !c->isLoading.peek() && !c->isLoadingMore.peek(); });
    }
    // The size chooses the layout: from 760 pixels on the screen shows the table, below that the
    // cards. The events are processed once more after loading so that layout work still queued is
    // done before a test measures or clicks.
    EmployeeReportScreen* open(QSize size)
    {
        host = std::make_unique<feature_test::ScreenHost>(size);
        auto* screen = static_cast<EmployeeReportScreen*>(host->push([] { return new EmployeeReportScreen; }, QStringLiteral("/employeeReport")));
        EXPECT_TRUE(settled(screen->controller()));
        QCoreApplication::processEvents();
        return screen;
    }
    // Gives null when the frame's header is of another type.
    ReportSummaryHeader* header(EmployeeReportScreen* screen) { return qobject_cast<ReportSummaryHeader*>(screen->frame()->header()); }
    // Hidden chips are passed over, so null means that the user cannot see such a chip; tests rely
    // on this to show that a tab is absent.
    QAbstractButton* chip(const QString& text) const
    {
        for (auto* b : host->findChildren<QAbstractButton*>(QStringLiteral("filterChip")))
            if (b->isVisible() && b->text() == text)
                return b;
        return nullptr;
    }
    GenericFilterSheet* panel() const { return host->visible<GenericFilterSheet>(QStringLiteral("employeeFilterPanel")); }

    // Owns the window and with it the open screen; pointers a test got from open() end when this
    // is reset.
    std::unique_ptr<feature_test::ScreenHost> host;
};

TEST_F(EmployeeReportScreenTest, CardsAndChartsShowWithASummaryOrRowsAndReadZeroWithoutASummary)
{
    server.replyOnce("POST", "employee_report", FakeReply::json(page(ordered_json::array())));
    auto* screen = open({1280, 800});
    ASSERT_EQ(sent().size(), 1u) << "opening loads once";
    EXPECT_TRUE(header(screen)->isHidden()) << "no summary and no rows: neither cards nor charts";
    EXPECT_EQ(screen->frame()->emptyText(), QStringLiteral("No Employee Report Found"));

    // The row has 22 present days and a collection, yet the cards below read zero: the totals come
    // from the summary alone and are not added up from the rows.
    server.replyOnce("POST", "employee_report", FakeReply::json(page(ordered_json::array({ravi()}))));
    run(screen->controller()->refreshReport());
    QCoreApplication::processEvents();
    ReportSummaryHeader* h = header(screen);
    ASSERT_FALSE(h->isHidden());
    QStringList titles, values;
    for (auto* card : h->findChildren<AccountingStatCard*>()) {
        titles << card->labelText();
        values << card->valueText();
    }
    // The cards are compared in the order they are found, so titles and values line up by
    // position: six counts, then two amounts.
    EXPECT_EQ(titles, (QStringList{"Total Employees", "Present", "Absent", "Total Jobs", "Completed Jobs", "Pending Jobs", "Total Collection", "Total Commission"}));
    EXPECT_EQ(values, (QStringList{"0", "0", "0", "0", "0", "0", "₹0", "₹0"})) << "counts plain, money as currency";
    // A card can exist with the right text and still have no place in the layout, so each one is
    // also awaited on the screen.
    for (auto* card : h->findChildren<AccountingStatCard*>())
        EXPECT_TRUE(waitUntil([&] { return host->onScreen(card); })) << card->labelText().toStdString() << ": shown with its size";
    ASSERT_EQ(h->chartCards().size(), 3);
    EXPECT_EQ(h->chartCards()[0]->titleText(), QStringLiteral("Attendance Overview"));
    EXPECT_EQ(h->chartCards()[1]->titleText(), QStringLiteral("Job Completion Status"));
    EXPECT_EQ(h->chartCards()[2]->titleText(), QStringLiteral("Collection vs Commission"));
    // The charts follow the same rule as the cards: without a summary every slice and bar is 0.
    for (const SummaryChart& chart : h->state().charts)
        for (const ChartItem& item : chart.items)
            EXPECT_EQ(item.value, 0) << item.label.toStdString();
    // A donut without data still writes "0" in its middle instead of staying blank.
    EXPECT_EQ(h->donut(0)->centerValueText(), QStringLiteral("0"));

    // This summary leaves out the job counts and the commission, so the reply is only partly
    // filled.
    server.replyOnce("POST", "employee_report", FakeReply::json(page(ordered_json::array({ravi()}), ordered_json{{"total_employee", 3}, {"present", 2},
                                                                                                          {"absent", 1}, {"total_collection", 1500}})));
    run(screen->controller()->refreshReport());
    QCoreApplication::processEvents();
    // Index 2 is "Collection vs Commission", with the collection as its first item. The chart
    // writes 1500 as ₹1500.0 with one decimal, while the cards and detail rows of an employee use
    // two.
    const SummaryChart money = header(screen)->state().charts[2];
    EXPECT_EQ(money.items[0].value, 1500);
    EXPECT_EQ(money.items[0].displayValue, QStringLiteral("₹1500.0"));
    EXPECT_EQ(header(screen)->donut(0)->centerValueText(), QStringLiteral("3"));
}

TEST_F(EmployeeReportScreenTest, ThePanelOpensOnTheAppliedFiltersAndATappedChipTappedAgainMeansAll)
{
    server.reply("POST", "employee_report", FakeReply::json(page(ordered_json::array({ravi()}))));
    auto* screen = open({1280, 800});
    auto* c = screen->controller();
    // A freshly opened screen has no filter; the same check must turn true once the employee and
    // type are applied below.
    EXPECT_FALSE(EmployeeReportScreen::filterActive(*c));
    // At desktop width the tap switches the side panel on or off; on a narrow window it brings up
    // a sheet.
    screen->_onFilterTap();
    QCoreApplication::processEvents();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->width(), 320);
    ASSERT_NE(chip(QStringLiteral("Meena")), nullptr) << "the Employee tab for an owner";
    // Opening fills the chip selections from the applied filters; with nothing applied they read
    // "All Employees" and "All".
    EXPECT_EQ(c->selectedEmployeeNames.peek(), QStringList{QStringLiteral("All Employees")});
    EXPECT_EQ(c->selectedTypeLabels.peek(), QStringList{QStringLiteral("All")});
    // A chip changes only the labels in selectedEmployeeNames and selectedTypeLabels. Apply turns
    // them into what is sent: Meena into id "7", Work into "work".
    QTest::mouseClick(chip(QStringLiteral("Meena")), Qt::LeftButton);
    QTest::mouseClick(chip(QStringLiteral("Work")), Qt::LeftButton);
    QTest::mouseClick(panel()->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(sent().back().json(), ordered_json({{"page", 1}, {"employee_id", "7"}, {"type", "work"}}));
    EXPECT_FALSE(c->showFilterPanel.peek()) << "Apply closes the panel";
    EXPECT_TRUE(EmployeeReportScreen::filterActive(*c));

    // Chips tapped and not applied: the sheet opens again on what was applied.
    screen->_onFilterTap();
    QCoreApplication::processEvents();
    ASSERT_NE(panel(), nullptr);
    // This tap is left without Apply, so the label moves to Payment while the applied type remains
    // work.
    QTest::mouseClick(chip(QStringLiteral("Payment")), Qt::LeftButton);
    EXPECT_EQ(c->selectedTypeLabels.peek(), QStringList{QStringLiteral("Payment")});
    // Called for its effect, not its result: building the tabs sets the selections back to the
    // applied filters, so the pending Payment becomes Work again. Code that calls it while the
    // user is choosing would lose their taps.
    screen->_getFilterTabs();
    EXPECT_EQ(c->selectedTypeLabels.peek(), QStringList{QStringLiteral("Work")});
    EXPECT_EQ(c->selectedEmployeeNames.peek(), QStringList{QStringLiteral("Meena")});
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/employee_report_panel_1280")).size() > 0);

    // The chosen chip tapped again clears it: Apply then means all employees, all types.
    screen->_onFilterTap();
    QCoreApplication::processEvents();
    // The panel was still open, so the tap before closed it and this one opens it again, with
    // Meena and Work chosen.
    screen->_onFilterTap();
    QCoreApplication::processEvents();
    ASSERT_NE(panel(), nullptr);
    QTest::mouseClick(chip(QStringLiteral("Meena")), Qt::LeftButton);
    QTest::mouseClick(chip(QStringLiteral("Work")), Qt::LeftButton);
    // Tapping a chosen chip leaves its list empty and does not select the "All" chip. Apply has to
    // read an empty list as no filter, so that both keys disappear from the request.
    EXPECT_TRUE(c->selectedEmployeeNames.peek().isEmpty());
    EXPECT_TRUE(c->selectedTypeLabels.peek().isEmpty());
    QTest::mouseClick(panel()->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(sent().back().json(), ordered_json({{"page", 1}}));
    EXPECT_EQ(c->selectedEmployeeId.peek(), QString());
    EXPECT_EQ(c->selectedType.peek(), QString());
}

TEST_F(EmployeeReportScreenTest, AnEmployeeGetsNoEmployeeTabAndTheirOwnIdIsNoActiveFilter)
{
    // The login is stored before the screen opens, because the controller takes the role and the
    // employee's own id on start-up.
    run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("garage_employee")));
    run(store().setInt(QString::fromLatin1(StoreKeys::kUserId), 4));
    server.reply("POST", "employee_report", FakeReply::json(page(ordered_json::array({ravi()}))));
    // 390 pixels is below the desktop limit, so the filter comes as a sheet here.
    auto* screen = open({390, 800});
    auto* c = screen->controller();
    // The header sits in a scroll area whose height is set again when the charts arrive with the
    // first page. The height is therefore awaited, with 300 pixels as the least that shows more
    // than the cards.
    auto* headerScroll = host->visible<QScrollArea>(QStringLiteral("bookHeaderScroll"));
    ASSERT_NE(headerScroll, nullptr);
    EXPECT_TRUE(waitUntil([&] { return headerScroll->height() >= 300; })) << "the charts fit in once the first page came: " << headerScroll->height() << " hint " << header(screen)->sizeHint().height() << " charts " << header(screen)->chartCards().size() << " max " << headerScroll->maximumHeight() << " min " << header(screen)->minimumSizeHint().height() << " h " << header(screen)->height();
    // The employee's own id fills the selection from the start, but it is no choice of the user,
    // so filterActive does not count it.
    EXPECT_EQ(c->selectedEmployeeId.peek(), QStringLiteral("4"));
    EXPECT_FALSE(EmployeeReportScreen::filterActive(*c));
    // Only the type tab is left; an owner also gets the tab with the employee names.
    const auto tabs = screen->_getFilterTabs();
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].label, QStringLiteral("Type Filter"));
    EXPECT_EQ(tabs[0].options, (QStringList{"All", "Attendance", "Work", "Payment", "Commission", "Delivery"}));

    screen->_onFilterTap();
    // The sheet is not there at once after the tap, so the test waits for one of its chips before
    // it looks for others.
    ASSERT_TRUE(waitUntil([this] { return chip(QStringLiteral("Attendance")) != nullptr; }));
    // Checked only once the sheet is visible; before that any chip would be missing.
    EXPECT_EQ(chip(QStringLiteral("Ravi Kumar")), nullptr);
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/employee_report_sheet_390")).size() > 0);
    QTest::mouseClick(chip(QStringLiteral("Attendance")), Qt::LeftButton);
    // The button is looked up by its name first and, if no visible one has it, through the sheet
    // that is showing.
    auto* apply = host->visible<QAbstractButton>(QStringLiteral("filterApplyButton"));
    if (!apply) {
        for (auto* sheet : host->findChildren<GenericFilterSheet*>())
            if (sheet->isVisible())
                apply = sheet->applyButton();
    }
    ASSERT_NE(apply, nullptr);
    QTest::mouseClick(apply, Qt::LeftButton);
    ASSERT_TRUE(settled(c));
    // The chosen type is added to the employee's own id and does not replace it.
    EXPECT_EQ(sent().back().json(), ordered_json({{"page", 1}, {"employee_id", "4"}, {"type", "attendance"}}));
}

TEST_F(EmployeeReportScreenTest, SevenSixtyIsTheDesktopAndTheTableKeepsFifteenHundredPixelsAndScrollsSideways)
{
    server.reply("POST", "employee_report", FakeReply::json(page(ordered_json::array({ravi()}))));
    // Exactly the limit: 760 still counts as desktop, and 759 further down does not.
    auto* screen = open({760, 800});
    EXPECT_TRUE(screen->frame()->isDesktop());
    auto* table = host->visible<WebTableView>(QStringLiteral("reportTable"));
    ASSERT_NE(table, nullptr);
    QScrollArea* sideways = table->sidewaysScroll();
    ASSERT_NE(sideways, nullptr);
    // The table inside keeps its 1500 pixels whatever the window's width; in a window of 760 at
    // least 740 of them lie outside the view, which gives the scroll bar its range.
    EXPECT_GE(sideways->widget()->width(), 1500);
    EXPECT_GT(sideways->horizontalScrollBar()->maximum(), 0) << "a narrower window scrolls the table sideways";
    QStringList titles;
    // The order matters beyond the look of the table: the test of the missing texts picks its
    // columns by index from this list.
    for (const auto& column : EmployeeReportScreen::_getWebColumns(screen))
        titles << column.title;
    EXPECT_EQ(titles, (QStringList{"Employee Name", "Mobile", "Email", "Job Title", "Present", "Absent", "Half Days", "Total Jobs", "Completed",
                                   "Pending", "Collection", "Commission", "Delivery", "Last Activity", "Actions"}));

    // One pixel less swaps the table for the cards on the same screen and controller, with the
    // rows already loaded.
    host->resize(759, 800);
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitUntil([&] { return !screen->frame()->isDesktop(); }));
    auto* cards = host->visible<CardListView>(QStringLiteral("reportCards"));
    ASSERT_NE(cards, nullptr);
    // Asks the delegate for the card widget of row 0, so that its lines can be read by name.
    auto* card = qobject_cast<EmployeeReportCard*>(cards->cardDelegate()->cardFor(cards->model()->index(0, 0)));
    ASSERT_NE(card, nullptr);
    // One line gathers several fields: present 22, absent 2 and half days 1 in this one, the three
    // job counts in the next.
    EXPECT_EQ(card->text(QStringLiteral("attendance")), QStringLiteral("P: 22  A: 2  H: 1"));
    EXPECT_EQ(card->text(QStringLiteral("jobs")), QStringLiteral("Tot: 12  Comp: 9  Pend: 3"));
    // Two decimals are always written here, so 15250.5 gets a trailing zero.
    EXPECT_EQ(card->text(QStringLiteral("collection")), QStringLiteral("₹15250.50"));
    EXPECT_EQ(card->text(QStringLiteral("lastActivity")), QStringLiteral("Last Activity: 2024-03-09"));
    // The narrow layout keeps all eight cards; the first one must also be visible, not just
    // present.
    const auto narrowStats = header(screen)->findChildren<AccountingStatCard*>();
    ASSERT_EQ(narrowStats.size(), 8);
    EXPECT_TRUE(waitUntil([&] { return host->onScreen(narrowStats[0]); })) << "the first card shows on a narrow window";
    auto* headerScroll = host->visible<QScrollArea>(QStringLiteral("bookHeaderScroll"));
    ASSERT_NE(headerScroll, nullptr);
    EXPECT_TRUE(waitUntil([&] { return headerScroll->height() >= 300; })) << "the cards and the charts above the rows, not the cards alone: " << headerScroll->height();
    EXPECT_EQ(sent().size(), 1u) << "crossing 760 pixels asks nothing";
}

TEST_F(EmployeeReportScreenTest, TheDetailRowsFollowTheActionAndAMissingTextReadsADash)
{
    struct Case {
        const char* action;
        QStringList labels;
    };
    // Every action starts with job title and mobile and ends with the last activity; what lies
    // between depends on the action. Payment and Commission show the same two amounts in opposite
    // order, and "View Detail" shows every row the others have.
    const Case cases[] = {
        {"Work Detail", {"Job Title", "Mobile", "Jobs (Total / Comp / Pend)", "Deliveries", "Last Activity Date"}},
        {"Attendance Detail", {"Job Title", "Mobile", "Email", "Attendance (P / A / H)", "Last Activity Date"}},
        {"Payment Detail", {"Job Title", "Mobile", "Total Collection", "Commission Amount", "Last Activity Date"}},
        {"Commission Detail", {"Job Title", "Mobile", "Commission Amount", "Total Collection", "Last Activity Date"}},
        {"View Detail", {"Job Title", "Mobile", "Email", "Attendance (P / A / H)", "Jobs (Total / Comp / Pend)", "Total Collection", "Commission Amount",
                         "Deliveries", "Last Activity Date"}},
    };
    const EmployeeReportData full = row(ravi());
    for (const Case& k : cases) {
        QStringList labels;
        for (const auto& [label, value] : EmployeeReportScreen::_buildDetailRowsByAction(full, QString::fromLatin1(k.action)))
            labels << label;
        EXPECT_EQ(labels, k.labels) << k.action;
    }
    // The indexes below follow the "View Detail" list above: 3 is the attendance, 4 the jobs, 5
    // the collection. A row inserted before them moves all three.
    const auto detail = EmployeeReportScreen::_buildDetailRowsByAction(full, QStringLiteral("View Detail"));
    EXPECT_EQ(detail[3].second, QStringLiteral("22 Present / 2 Absent / 1 Half Day"));
    EXPECT_EQ(detail[4].second, QStringLiteral("12 Total / 9 Completed / 3 Pending"));
    EXPECT_EQ(detail[5].second, QStringLiteral("₹15250.50"));

    // Only the id is given, so every text field is missing. The attendance line is left out of the
    // check because it is put together from counts, not from a text.
    const EmployeeReportData bare = row({{"employee_id", 9}});
    for (const auto& [label, value] : EmployeeReportScreen::_buildDetailRowsByAction(bare, QStringLiteral("Attendance Detail")))
        if (label != QLatin1String("Attendance (P / A / H)"))
            EXPECT_EQ(value, QStringLiteral("-")) << label.toStdString();
    // No screen is needed to build the plain text cells, so null is passed; the Actions cell is
    // not built here.
    const auto columns = EmployeeReportScreen::_getWebColumns(nullptr);
    // Name, mobile, email and job title are the first four columns, and 13 is the last activity.
    for (int i : {0, 1, 2, 3, 13}) {
        QWidget* cell = columns[i].cellBuilder(bare);
        EXPECT_EQ(qobject_cast<QLabel*>(cell)->text(), QStringLiteral("-")) << columns[i].title.toStdString();
        // The cell was built for this check alone and belongs to the test, so it is deleted here.
        delete cell;
    }
}

TEST_F(EmployeeReportScreenTest, ARowClickOpensTheDetailDialogWhichEscapeAndCloseShut)
{
    server.reply("POST", "employee_report", FakeReply::json(page(ordered_json::array({ravi()}))));
    auto* screen = open({1280, 800});
    auto* table = host->visible<WebTableView>(QStringLiteral("reportTable"));
    ASSERT_NE(table, nullptr);
    // The row widgets are built after the data has come, so the click has to wait until row 0
    // exists.
    ASSERT_TRUE(waitUntil([&] { return table->builtRowCount() == 1; }));
    // A click on the row opens "View Detail".
    QTest::mouseClick(table->builtRow(0), Qt::LeftButton, {}, QPoint(40, table->rowRect(0).height() / 2));
    ASSERT_TRUE(waitUntil([this] { return host->visible<EmployeeDetailView>(QStringLiteral("employeeDetailView")) != nullptr; }));
    auto* view = host->visible<EmployeeDetailView>(QStringLiteral("employeeDetailView"));
    EXPECT_EQ(view->headText(), QStringLiteral("Ravi Kumar - View Detail"));
    QTest::mouseClick(view->findChild<QAbstractButton*>(QStringLiteral("detailCloseIcon")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return host->visible<EmployeeDetailView>(QStringLiteral("employeeDetailView")) == nullptr; }));
    // The dialog helper stays locked for a while after closing, measured on the fake clock. Time
    // has to be moved on by hand, and the release awaited, before the next dialog is opened.
    clock.clock.advance(AppDialogHelper::kLockReleaseMs);
    ASSERT_TRUE(waitUntil([] { return !AppDialogHelper::isLocked(); }));

    // Opened directly, because a click on the row leads only to "View Detail"; the action given
    // here becomes part of the heading.
    screen->_showDetailModal(screen->controller()->rows.peek()[0], QStringLiteral("Work Detail"));
    ASSERT_TRUE(waitUntil([this] { return host->visible<EmployeeDetailView>(QStringLiteral("employeeDetailView")) != nullptr; }));
    view = host->visible<EmployeeDetailView>(QStringLiteral("employeeDetailView"));
    EXPECT_EQ(view->headText(), QStringLiteral("Ravi Kumar - Work Detail"));
    EXPECT_EQ(view->width(), 500);
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/employee_report_detail_1280")).size() > 0);
    // The key goes to the view itself, so this covers closing without any button.
    QTest::keyClick(view, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return host->visible<EmployeeDetailView>(QStringLiteral("employeeDetailView")) == nullptr; }));
    clock.clock.advance(AppDialogHelper::kLockReleaseMs);
    ASSERT_TRUE(waitUntil([] { return !AppDialogHelper::isLocked(); }));

    // The same screen changes to cards, and the test waits for that before it looks for the card
    // list.
    host->resize(390, 800);
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitUntil([&] { return !screen->frame()->isDesktop(); }));
    auto* cards = host->visible<CardListView>(QStringLiteral("reportCards"));
    ASSERT_NE(cards, nullptr);
    // Sends the signal for a click on the child named detailButton in card 0, so the test covers
    // what the screen does with it and not where the button lies.
    emit cards->cardChildClicked(0, QStringLiteral("detailButton"));
    ASSERT_TRUE(waitUntil([this] { return host->visible<EmployeeDetailView>(QStringLiteral("employeeDetailView")) != nullptr; }));
    view = host->visible<EmployeeDetailView>(QStringLiteral("employeeDetailView"));
    EXPECT_EQ(view->headText(), QStringLiteral("Ravi Kumar - View Detail"));
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/employee_report_detail_390")).size() > 0);
    // The wide dialog was closed by its icon; this is the other way out, the button. No lock is
    // awaited afterwards, as no further dialog follows.
    QTest::mouseClick(view->findChild<QAbstractButton*>(QStringLiteral("detailCloseButton")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return host->visible<EmployeeDetailView>(QStringLiteral("employeeDetailView")) == nullptr; }));
}

} // namespace employee_report_screen

// The register reports: their own calendar presets, one controller per register under its
// tag, the desktop menu's refresh of one register, the end of paging on a page without bills,
// the filter panel and sheet, the cards and the party chart, and latest wins for a preset
// chosen during a load.

#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/book_report_layout.h"
#include "app/widget/screen/account/report/register_report/register_report_controller.h"
#include "app/widget/screen/account/report/register_report/register_report_screen.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QDateTime>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>
#include <string>

namespace register_report {

using namespace bx::test;
using nlohmann::ordered_json;

// Builds a reply body as the server would send it. Entries of extra are assigned by key after the
// defaults, so a test can add totals or page counts or replace status and message. data is written
// last and therefore wins over a data key in extra.
std::string reply(ordered_json data, ordered_json extra = ordered_json::object())
{
    ordered_json out = {{"status", 1}, {"message", "ok"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    out["data"] = std::move(data);
    return out.dump();
}

// Makes count rows with consecutive numbers from first, so a test can tell which reply its rows
// came from: bills(2, 700) gives S-700 and S-701. The party follows the row index, not the bill
// number, and repeats after three rows. The amounts of a row add up: 1000 + 90 + 90 + 0 = 1180.
ordered_json bills(int count, int first)
{
    // Starting from an explicit array keeps a count of zero an empty list; a default ordered_json
    // would be written as null.
    ordered_json out = ordered_json::array();
    for (int i = 0; i < count; ++i)
        out.push_back({{"bill_no", "S-" + std::to_string(first + i)}, {"bill_date", "2024-03-10"}, {"party_name", "Party " + std::to_string(i % 3)},
                       {"party_gstin_no", "27ABCDE1234F1Z5"}, {"gst_assessable_amount", 1000}, {"state_tax_amount", 90}, {"central_tax_amount", 90},
                       {"integrated_tax_amount", 0}, {"bill_amount", 1180}});
    return out;
}

RegisterReportData bill(const ordered_json& json)
{
    simdjson::dom::parser parser;
    return RegisterReportData::fromJson(parser.parse(json.dump()).value());
}

// Gives each test a fresh registry and a fixed day. Controllers live in the process-wide registry
// rather than in the screens, so without a reset on both sides a controller put under a tag by one
// test would still be there for the next.
class RegisterReportTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        pin(QDate(2024, 3, 10));
    }
    void TearDown() override
    {
        // The screens go before the registry is cleared, because they still use the controllers it
        // holds. Deletes still pending are then flushed while the base fixture is up.
        host.reset();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    // Sets the fake clock to 23:30 local time on the given day. So close to midnight, a date
    // worked out in UTC instead of local time would already be the next day in zones west of
    // Greenwich.
    void pin(QDate day) { clock.clock.setNow(QDateTime(day, QTime(23, 30)).toMSecsSinceEpoch()); }
    // Returns the requests for one endpoint in a fresh vector, so tests take a count before an
    // action and compare it with a new call afterwards.
    std::vector<ReceivedRequest> sent(const std::string& endpoint) const { return server.requestsTo("/api/" + endpoint); }
    // Waits first for the replies and then for both loading flags, since a first page and a
    // further page are tracked separately. The result is false if either wait gives up, so callers
    // must check it.
    template <class C>
    bool settled(C* c)
    {
        return waitForReplies() && waitUntil([c] { return !c->isLoading.peek() && !c->isLoadingMore.peek(); });
    }
    // Shows a register in a new host window and returns once its first load is over. Calling it
    // again in a test replaces the host and so closes the earlier page, but leaves the registry
    // alone.
    RegisterReportScreen* open(QSize size, RegisterType type = RegisterType::sales)
    {
        host = std::make_unique<feature_test::ScreenHost>(size);
        auto* screen = static_cast<RegisterReportScreen*>(host->push([type] { return new RegisterReportScreen(type); }, RegisterTypes::route(type)));
        // An ASSERT macro cannot be used here because it returns without a value, and this
        // function must return the screen.
        EXPECT_TRUE(settled(screen->controller()));
        // Lets queued events run so the widgets reflect the loaded data before a test reads them.
        QCoreApplication::processEvents();
        return screen;
    }

    std::unique_ptr<feature_test::ScreenHost> host;
};

TEST_F(RegisterReportTest, ThePresetsCountCalendarDaysBackFromToday)
{
    struct Case {
        QDate today;
        const char* label;
        const char* start;
        const char* end;
    };
    // Both ends of a range are included, so Last 7 Days on 10 March starts on 3 March and covers
    // eight dates. The other days are picked for their edges: 1 March 2024 steps back onto a leap
    // day, This Month ends today rather than on the last of the month, and Last Month in January
    // crosses into the previous year.
    const Case cases[] = {
        {{2024, 3, 10}, "Today", "2024-03-10", "2024-03-10"},
        {{2024, 3, 1}, "Yesterday", "2024-02-29", "2024-02-29"},
        {{2024, 3, 10}, "Last 7 Days", "2024-03-03", "2024-03-10"},
        {{2024, 3, 31}, "Last 30 Days", "2024-03-01", "2024-03-31"},
        {{2024, 6, 10}, "This Month", "2024-06-01", "2024-06-10"},
        {{2025, 1, 20}, "Last Month", "2024-12-01", "2024-12-31"},
    };
    server.reply("POST", "sales_register_report", FakeReply::json(reply(bills(1, 1))));
    auto* c = bx::put(new RegisterReportController(RegisterType::sales), RegisterTypes::tag(RegisterType::sales));
    ASSERT_TRUE(settled(c));
    // Counted after the initial load has settled, so the loop measures only the requests the
    // presets cause.
    size_t asked = sent("sales_register_report").size();
    for (const Case& k : cases) {
        // The day must be set before the preset is chosen, since the range is worked out from the
        // clock at that moment.
        pin(k.today);
        run(c->setPreset(QString::fromLatin1(k.label)));
        // This must hold before the body is read: without a new request, back() would return that
        // of the previous case.
        ASSERT_EQ(sent("sales_register_report").size(), asked + 1) << k.label;
        asked += 1;
        const ordered_json body = sent("sales_register_report").back().json();
        EXPECT_EQ(body.value("start_date", ""), k.start) << k.label;
        EXPECT_EQ(body.value("end_date", ""), k.end) << k.label;
        EXPECT_EQ(c->selectedPresetLabel.peek(), QString::fromLatin1(k.label));
    }
    run(c->setPreset(QStringLiteral("Next Year")));
    EXPECT_EQ(sent("sales_register_report").size(), asked) << "an unknown label does nothing";
}

TEST_F(RegisterReportTest, EachRegisterKeepsItsOwnControllerAndTheShellRefreshesOnlyItsRoute)
{
    server.reply("POST", "sales_register_report", FakeReply::json(reply(bills(2, 1))));
    server.reply("POST", "purchase_register_report", FakeReply::json(reply(bills(1, 50))));
    // The pointer is used after its page has closed, which works only because the registry keeps
    // the controller.
    RegisterReportController* sales = open({1280, 800}, RegisterType::sales)->controller();
    EXPECT_EQ(bx::findOrNull<RegisterReportController>(QStringLiteral("RegisterType.sales")), sales);
    sales->onSearchChanged(QStringLiteral("ravi"));
    // The search is sent only after its debounce time has passed on the fake clock, so the test
    // advances the clock instead of sleeping. The two requests expected next are the initial load
    // and the search.
    clock.clock.advance(ReportQuery<RegisterReportData>::kSearchDebounceMs);
    ASSERT_TRUE(waitUntil([&] { return sent("sales_register_report").size() == 2; }));
    ASSERT_TRUE(settled(sales));

    // The sales page closes; its controller stays registered with its search.
    auto* purchase = open({1280, 800}, RegisterType::purchase);
    EXPECT_NE(purchase->controller(), sales);
    EXPECT_EQ(bx::findOrNull<RegisterReportController>(QStringLiteral("RegisterType.sales")), sales);
    EXPECT_EQ(purchase->controller()->searchText.peek(), QString()) << "the sales search stays in the sales register";
    EXPECT_FALSE(sent("purchase_register_report").back().json().contains("search"));

    // Both counts are taken just before the refresh, so a reload of the wrong register shows up as
    // well as a missing one.
    const size_t salesAsked = sent("sales_register_report").size();
    const size_t purchaseAsked = sent("purchase_register_report").size();
    run(ReportForceRefreshHelper::refreshByRoute(QStringLiteral("/salesRegisterReport")));
    EXPECT_EQ(sent("sales_register_report").size(), salesAsked + 1);
    EXPECT_EQ(sent("sales_register_report").back().json().value("search", ""), "ravi");
    EXPECT_EQ(sent("purchase_register_report").size(), purchaseAsked) << "only the sales register reloads";
}

TEST_F(RegisterReportTest, APageWithoutBillsEndsPagingWhateverThePageCountSays)
{
    // The replies are used in order: ten bills for the first load, then an empty page for
    // loadMore. Both claim nine pages, so only the empty list can end the paging.
    server.replyOnce("POST", "credit_note_with_stock_register_report", FakeReply::json(reply(bills(10, 1), {{"total_page", 9}})));
    server.replyOnce("POST", "credit_note_with_stock_register_report", FakeReply::json(reply(ordered_json::array(), {{"total_page", 9}})));
    auto* c = bx::put(new RegisterReportController(RegisterType::creditNoteWithStock), RegisterTypes::tag(RegisterType::creditNoteWithStock));
    ASSERT_TRUE(settled(c));
    EXPECT_TRUE(c->hasMore.peek());
    run(c->loadMore());
    EXPECT_FALSE(c->hasMore.peek());
    EXPECT_EQ(c->items.peek().size(), 10);
    // With hasMore false this call sends nothing, so the count stays at the two requests already
    // made.
    run(c->loadMore());
    EXPECT_EQ(sent("credit_note_with_stock_register_report").size(), 2u);
}

TEST_F(RegisterReportTest, FilterOpensAndClosesThePanelOnAWideWindowAndApplyReloadsAndClosesIt)
{
    // The totals match six rows from bills: 6 x 1000 = 6000, 6 x 90 = 540 for each tax, and 6 x
    // 1180 = 7080.
    server.reply("POST", "sales_register_report", FakeReply::json(reply(bills(6, 1), {{"total_taxable_amount", 6000}, {"total_state_tax_amount", 540},
                                                                                        {"total_central_tax_amount", 540}, {"total_bill_amount", 7080}})));
    auto* screen = open({1280, 800});
    auto* c = screen->controller();
    auto* row = screen->frame()->filterRow();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(screen->frame()->sidePanel(), nullptr);
    EXPECT_FALSE(screen->frame()->sidePanel()->isVisible());
    // Calls the row's callback directly, so no mouse event or button position is involved.
    row->props().onFilterTap();
    QCoreApplication::processEvents();
    EXPECT_TRUE(c->showFilterPanel.peek());
    EXPECT_TRUE(screen->frame()->sidePanel()->isVisible());
    auto* panel = qobject_cast<GenericFilterSheet*>(screen->frame()->sidePanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->props().title, QStringLiteral("Filter Sales Register"));
    EXPECT_EQ(panel->width(), 320);
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/sales_register_panel_1280")).size() > 0);
    row->props().onFilterTap();
    QCoreApplication::processEvents();
    EXPECT_FALSE(c->showFilterPanel.peek()) << "a second press closes it";

    row->props().onFilterTap();
    QCoreApplication::processEvents();
    const size_t asked = sent("sales_register_report").size();
    panel->applyButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sent("sales_register_report").size() == asked + 1; }));
    ASSERT_TRUE(settled(c));
    EXPECT_FALSE(c->showFilterPanel.peek());
    EXPECT_FALSE(screen->frame()->sidePanel()->isVisible());

    // As wide as the shell leaves a page at 1280: the open panel and the table's head fit
    // beside each other (the card's own title gives way), and the title is back once it closes.
    host->resize(980, 800);
    row->props().onFilterTap();
    QScrollArea* page = screen->frame()->webFrame()->scrollView();
    ASSERT_NE(page, nullptr);
    auto* cardTitle = screen->frame()->webFrame()->findChild<QLabel*>(QStringLiteral("listTitle"));
    ASSERT_NE(cardTitle, nullptr);
    // The content fits without sideways scrolling once its minimum width is no larger than the
    // viewport. The layout settles over several events, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return page->widget()->minimumSizeHint().width() <= page->viewport()->width(); }))
        << page->widget()->minimumSizeHint().width() << " in " << page->viewport()->width();
    EXPECT_TRUE(screen->frame()->sidePanel()->isVisible());
    // The hint shrinks before the layout has placed the panel; wait for the placement too.
    QWidget* side = screen->frame()->sidePanel();
    // Maps the panel's edge into viewport coordinates and is computed anew on every poll, so it
    // follows the layout as it moves.
    auto panelRight = [&] { return side->rect().translated(side->mapTo(page->viewport(), QPoint())).right(); };
    EXPECT_TRUE(waitUntil([&] { return panelRight() <= page->viewport()->width(); }))
        << "the panel is cut: " << panelRight() << " in " << page->viewport()->width();
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/sales_register_panel_980")).size() > 0);
    row->props().onFilterTap();
    EXPECT_TRUE(waitUntil([&] { return cardTitle->isVisible(); })) << "the title is back with the panel closed";

    host->resize(390, 800);
    QCoreApplication::processEvents();
    // At phone width the bills appear as a card list instead of the table; the wait covers the
    // switch.
    ASSERT_TRUE(waitUntil([&] { return host->visible<CardListView>(QStringLiteral("reportCards")) != nullptr; }));
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/sales_register_390")).size() > 0);
}

TEST_F(RegisterReportTest, ABillWithoutPartyIsNoNameAndAddsNothingToThePartyChart)
{
    // The first two bills name the same party, once with spaces around it, and the third has no
    // party but by far the largest amount, so it would dominate the chart if it were counted.
    ordered_json rows = ordered_json::array({{{"bill_no", "S-1"}, {"party_name", "Ravi Traders"}, {"party_gstin_no", "27AAA"}, {"bill_amount", 500}},
                                             {{"bill_no", "S-2"}, {"party_name", " Ravi Traders "}, {"bill_amount", 250}},
                                             {{"bill_no", "S-3"}, {"bill_amount", 9000}}});
    server.reply("POST", "sales_register_report", FakeReply::json(reply(rows, {{"total_bill_amount", 9750}, {"total_taxable_amount", 8262.7}})));
    auto* screen = open({390, 800});
    const auto& items = screen->controller()->items.peek();
    ASSERT_EQ(items.size(), 3);
    const auto first = RegisterReportScreen::_buildMobileCard(items[0]);
    EXPECT_EQ(first.title, QStringLiteral("Ravi Traders"));
    EXPECT_EQ(first.badgeText, QStringLiteral("27AAA"));
    EXPECT_EQ(first.badgeColor->rgba(), RegisterReportScreen::kGstinColor);
    EXPECT_FALSE(RegisterReportScreen::_buildMobileCard(items[1]).badgeText.has_value()) << "no GSTIN, no badge";
    EXPECT_EQ(RegisterReportScreen::_buildMobileCard(items[2]).title, QStringLiteral("No Name"));
    QStringList labels;
    for (const auto& p : first.pairs)
        if (p.label)
            labels << *p.label;
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(labels, (QStringList{"Taxable", "State Tax", "Central Tax", "Int. Tax", "Bill Amount"}));

    auto* header = qobject_cast<BookReportHeader*>(screen->frame()->header());
    ASSERT_NE(header, nullptr);
    const QList<ChartItem> bars = header->bars()->props().items;
    // One bar remains: the trimmed names merge into 500 + 250 = 750, and the 9000 without a party
    // is left out.
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars[0].label, QStringLiteral("Ravi Traders"));
    EXPECT_EQ(bars[0].value, 750);
    EXPECT_EQ(bars[0].color.rgba(), 0xFF6366F1u);
    // The centre shows the taxable total rounded to whole rupees: 8262.7 becomes 8263, where
    // cutting off the fraction would give 8262.
    EXPECT_EQ(header->donut()->centerValueText(), QStringLiteral("₹8263"));
    EXPECT_EQ(header->donutCard()->titleText(), QStringLiteral("Tax Breakdown"));

    // Here a bill exists but no party does, so the header stays in use while its chart has nothing
    // to draw and shows a text instead.
    server.reply("POST", "sales_register_report", FakeReply::json(reply(ordered_json::array({{{"bill_no", "S-9"}, {"bill_amount", 10}}}), {{"total_bill_amount", 10}})));
    run(screen->controller()->fetchReport(true));
    QCoreApplication::processEvents();
    EXPECT_EQ(header->noBarsText(), QStringLiteral("No party records available"));
}

TEST_F(RegisterReportTest, NoBillsShowNeitherTotalsNorChartsAndTheEmptyTextSaysWhy)
{
    server.reply("POST", "sales_register_report", FakeReply::json(reply(ordered_json::array(), {{"total_bill_amount", 0}})));
    auto* screen = open({390, 800});
    // isHidden is true only for a widget hidden explicitly, whereas isVisible would also be false
    // because of a hidden parent.
    EXPECT_TRUE(screen->frame()->header()->isHidden());
    EXPECT_EQ(screen->frame()->emptyText(), QStringLiteral("No Records Found"));
    // The list is just as empty as before, but now a preset has been chosen, and the text changes
    // to say that the selection may be the reason.
    run(screen->controller()->setPresetThisMonth());
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->frame()->emptyText(), QStringLiteral("No data available or matches your search."));
}

TEST_F(RegisterReportTest, APresetChosenWhileTodayLoadsEndsWithItsOwnRows)
{
    // Shared between the server's handler, which holds a reply at it, and the test, which opens
    // it.
    auto gate = std::make_shared<ReplyGate>();
    server.handle("POST", "sales_register_report", [gate](const ReceivedRequest& r) {
        // Only a range starting today is held. The initial load must get through, or the wait for
        // it to settle below would fail.
        const bool today = r.json().value("start_date", "") == "2024-03-10";
        return today ? FakeReply::json(reply(bills(1, 1))).heldBy(gate) : FakeReply::json(reply(bills(2, 700)));
    });
    auto* c = bx::put(new RegisterReportController(RegisterType::sales), RegisterTypes::tag(RegisterType::sales));
    ASSERT_TRUE(settled(c));
    // Started detached because run waits for the task to finish, and this one cannot finish until
    // the gate opens.
    bx::startDetached(c->setPresetToday(), QStringLiteral("today"));
    // The second preset must be chosen only once the first request has reached the server;
    // otherwise no load would be under way to overlap with.
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    bx::startDetached(c->setPresetLast7Days(), QStringLiteral("last 7 days"));
    gate->open();
    // The three requests are the initial load, Today and Last 7 Days, so index 2 below is the
    // preset chosen last.
    ASSERT_TRUE(waitUntil([&] { return sent("sales_register_report").size() == 3; }));
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(sent("sales_register_report")[2].json().value("start_date", ""), "2024-03-03");
    // Today's reply has a single row, S-1, so two rows starting at S-700 show that the late reply
    // did not stay on screen.
    ASSERT_EQ(c->items.peek().size(), 2);
    EXPECT_EQ(c->items.peek()[0].billNo, QStringLiteral("S-700"));
    EXPECT_EQ(c->selectedPresetLabel.peek(), QStringLiteral("Last 7 Days"));
}

} // namespace register_report

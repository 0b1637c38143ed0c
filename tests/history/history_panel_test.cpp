// The history and activity panels and the history card on screen: values and their dashes,
// badges, the reminder parts by role, the invoice tap, the body states, the loading-more row,
// and the titles.

#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/screen/activity/activity_widget.h"
#include "app/widget/screen/history/generic_history_widget.h"
#include "tests/shared_changes/shared_changes_test_support.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <QTest>
#include <QPushButton>
#include <QToolButton>

using namespace shared_changes_test;

namespace {

// Three repair rows that the tests address by position, so their order matters. Row 0 is complete,
// with an invoice link and its own customer. Row 1 has an empty invoice_url, an "N/A" reading and
// no reminder values. Row 2 leaves out the date, the amount and the invoice key altogether. Add
// new rows at the end and adjust the row counts of 3 below.
std::string pastCards()
{
    return quoted(R"({"status":1,"repair_history":[
        {"id":1,"invoice_number":"INV-0807","date":"2026-11-20 10:15:00","meter_reading":"48200","total_amount":3450,"status":"Completed",
         "days_until_reminder":"120","next_reminder_km":53200,"invoice_url":"https://example.test/inv/807.pdf",
         "shopcustomer":{"countryCode":"+91","phoneno":"9812345670"}},
        {"id":2,"invoice_number":"INV-0806","date":"2026-08-02","meter_reading":"N/A","total_amount":2150.5,"status":"Delivered",
         "days_until_reminder":"null","next_reminder_km":0,"invoice_url":""},
        {"id":3,"invoice_number":"INV-0805","meter_reading":" ","status":"Overdue","days_until_reminder":"15"}]})");
}

// Shows a panel inside a real dialog or sheet and records invoice requests in a list instead of
// opening them. A test sets the login type and the server replies first, since openPanel already
// triggers the first request.
class HistoryPanelTest : public SharedChangeTest {
protected:
    // The order counts: replies land while the widgets still live, then the window goes, then the
    // opener is restored, and pending deletes run before the base class takes its own support
    // down.
    void TearDown() override
    {
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        host.reset();
        // The opener installed by this fixture captures `this` and is kept outside the fixture, so
        // it has to be replaced before the fixture is destroyed.
        GenericHistoryCardView::setInvoiceOpener(std::move(previousOpener));
        flushDeletes();
        SharedChangeTest::TearDown();
    }

    // The panel in a dialog (desktop) or a sheet (narrow) of a window `width` wide.
    template<class Make>
    QWidget* openPanel(int width, Make make)
    {
        host = std::make_unique<ScreenHost>(QSize(width, 860));
        host->push([] { return new QWidget; });
        // The same flag picks the launcher and is handed to the panel, so both agree on the
        // layout: 1280 gives a dialog, 390 a sheet.
        const bool desktop = width >= 760;
        // Counted before the panel is made, so the wait below sees a new request even when an
        // earlier panel in the same test already sent some.
        const size_t before = server.requests().size();
        // The close callback has to exist before the panel it closes, so both share this holder,
        // which the builder fills. The QPointer turns null when the panel is deleted, and a late
        // close then does nothing.
        auto holder = std::make_shared<QPointer<QWidget>>();
        auto close = [holder] {
            if (*holder)
                AppDialogHelper::close(*holder);
        };
        // Captures by copy, because the builder goes to a detached launcher and must not depend on
        // references to the locals of this function.
        const auto build = [=] {
            QWidget* panel = make(desktop, close);
            *holder = panel;
            return panel;
        };
        // Started detached so that this function can go on and wait for the panel to appear while
        // the dialog stays open.
        if (desktop)
            bx::startDetached(AppDialogHelper::showDialog(build, host.get()), QStringLiteral("panel"));
        else
            bx::startDetached(AppDialogHelper::showModalBottomSheet(build, host.get(), {.backgroundColor = QColor(Qt::transparent), .isScrollControlled = true}),
                              QStringLiteral("panel"));
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void. If the panel never shows, the function carries on and may return null.
        EXPECT_TRUE(waitUntil([&] { return *holder && (*holder)->isVisible(); }));
        // Every panel asks for its first page when it is made.
        EXPECT_TRUE(waitUntil([&] { return server.requests().size() > before && ApiHelper::requestsInFlight() == 0; }));
        // Several passes, since an event handled in one pass can post work for the next.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return holder->data();
    }

    // The launcher's pause after a dialog closed runs on the test's clock.
    void releaseDialogLock()
    {
        // Moves just past the lock time. A test that opens a second panel calls this after the
        // first one has closed.
        clock.clock.advance(AppDialogHelper::kLockReleaseMs + 5);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<ScreenHost> host;
    std::vector<HistoryInvoiceRequest> opened;
    // Runs when the fixture is constructed: installs the recording opener and keeps the one it
    // replaced for TearDown. The lambda writes to `opened`, which is declared above and so is
    // constructed first.
    GenericHistoryCardView::InvoiceOpener previousOpener =
        GenericHistoryCardView::setInvoiceOpener([this](const HistoryInvoiceRequest& r) { opened.push_back(r); });
};

// Looks up the cell by object name and then the label inside it. A missing cell gives "<no cell>"
// and a cell without a label gives a null string, so neither can pass for a dash.
QString cellText(QWidget* card, const char* cell)
{
    QWidget* box = card->findChild<QWidget*>(QString::fromLatin1(cell));
    if (!box)
        return QStringLiteral("<no cell>");
    auto* l = box->findChild<QLabel*>(QStringLiteral("cellText"));
    return l ? l->text() : QString();
}

TEST_F(HistoryPanelTest, TheCardShowsDashesForMissingValuesAndBadgesByStatus)
{
    // The role decides which parts are drawn. The garage role comes first because it has the km
    // parts; the end of the test switches to a shop.
    setLoginType(QStringLiteral("garage"));
    const QString dash = QStringLiteral("\u2014");
    // Both spellings of null and blank text count as missing, as does an absent value.
    for (const char* missing : {"N/A", "null", "NULL", "   ", ""})
        EXPECT_FALSE(GenericHistoryCardView::_isVal(QString::fromLatin1(missing))) << missing;
    EXPECT_FALSE(GenericHistoryCardView::_isVal(std::nullopt));
    EXPECT_TRUE(GenericHistoryCardView::_isVal(QStringLiteral("n/a"))) << "only the exact N/A is missing";

    GenericHistoryCardView card;
    // A date with a time is split at the space: "2026-08-02" goes in the main label and "10:15:00"
    // in the one below. The last argument picks the full layout (true) or the compact one (false).
    card.setValues({.date = QStringLiteral("2026-08-02 10:15:00"), .meterReading = QStringLiteral("null"), .dueDays = QStringLiteral("N/A"),
                    .nextReminderKm = 0},
                   true);
    EXPECT_EQ(cellText(&card, "dateCell"), QStringLiteral("2026-08-02"));
    EXPECT_EQ(card.findChild<QWidget*>(QStringLiteral("dateCell"))->findChild<QLabel*>(QStringLiteral("cellSubText"))->text(), QStringLiteral("10:15:00"));
    EXPECT_EQ(cellText(&card, "readingCell"), dash);
    EXPECT_EQ(cellText(&card, "nextServiceCell"), dash) << "no km and no due days";
    EXPECT_EQ(cellText(&card, "invoiceCell"), dash);
    EXPECT_EQ(card.findChild<QToolButton*>(QStringLiteral("viewInvoice")), nullptr) << "no invoice, no chip";
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("statusText"))->text(), QStringLiteral("Unknown"));
    // Passes the card its own values back, so only the layout changes.
    card.setValues(card.values(), false);
    // A lookup by name finds every child still attached to the card, so parts of the earlier
    // layout must be detached by the time setValues returns.
    EXPECT_EQ(card.findChild<QWidget*>(QStringLiteral("reminderBlock")), nullptr) << "the compact card has no reminder block";

    // Colours are ARGB with full opacity. The statuses differ in case on purpose: the label must
    // repeat the text as given, so "OVERDUE" stays in capitals on its red badge.
    const struct {
        const char* status;
        QRgb fill;
        QRgb text;
    } badges[] = {{"Completed", 0xFFDCFCE7, 0xFF16A34A}, {"OVERDUE", 0xFFFEE2E2, 0xFFDC2626}, {"pending", 0xFFFEF3C7, 0xFFD97706},
                  {"Delivered", 0xFFF3F4F6, 0xFF4B5563}};
    for (const auto& b : badges) {
        // The badge is built without a parent, so the test owns it and deletes it at the end of
        // each turn.
        std::unique_ptr<QWidget> badge(GenericHistoryCardView::_buildStatusBadge(QString::fromLatin1(b.status)));
        // Colours are read from the properties the badge publishes, not from painted pixels.
        // Renaming a property breaks this check even if the drawing is unchanged.
        EXPECT_EQ(badge->property("fillColor").value<QColor>(), QColor::fromRgba(b.fill)) << b.status;
        EXPECT_EQ(badge->property("textColor").value<QColor>(), QColor::fromRgba(b.text)) << b.status;
        EXPECT_EQ(badge->findChild<QLabel*>(QStringLiteral("statusText"))->text(), QString::fromLatin1(b.status));
    }

    card.setValues({.dueDays = QStringLiteral("15"), .nextReminderKm = 34870}, false);
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("reminderText"))->text(), QStringLiteral("Due Days: 15 - KM: 34870"));
    // Switched before setValues, so that the card is filled again under the new role.
    setLoginType(QStringLiteral("shop"));
    card.setValues({.meterReading = QStringLiteral("900"), .dueDays = QStringLiteral("15"), .nextReminderKm = 34870}, false);
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("reminderText"))->text(), QStringLiteral("Due Days: 15")) << "no km part for a shop";
    // A reading of "900" was supplied, so it is the role that hides it here and not a missing
    // value.
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("value:Reading")), nullptr);
}

TEST_F(HistoryPanelTest, ADesktopTapClosesTheHistoryDialogThenOpensTheInvoice)
{
    setLoginType(QStringLiteral("garage"));
    // A standing reply answers each request to this path, unlike replyOnce, which serves a single
    // one.
    server.reply("POST", "repair_history_list", FakeReply::json(pastCards()));
    QWidget* panel = openPanel(1280, [](bool desktop, std::function<void()> close) {
        return new HistoryWidget(QStringLiteral("42"), QStringLiteral("MH12AB1234"), std::move(close), desktop);
    });
    auto* history = qobject_cast<PagedSidePanel*>(panel);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->bodyState(), QStringLiteral("list"));
    EXPECT_EQ(history->findChild<QLabel*>(QStringLiteral("panelTitle"))->text(), QStringLiteral("Repair History"));
    EXPECT_NE(history->findChild<QLabel*>(QStringLiteral("column:KM Reading")), nullptr);
    EXPECT_NE(history->findChild<QLabel*>(QStringLiteral("activeBadge")), nullptr);
    EXPECT_EQ(history->width(), 1000);
    // The dialog takes 85 percent of the 860 pixel window: 731.
    EXPECT_EQ(history->height(), int(860 * 0.85));
    saveScreenshot(host.get(), QStringLiteral("history/history_panel_1280"));

    // The row without an invoice ignores the tap; the first row opens its invoice.
    emit history->list()->rowClicked(1);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(panel->isVisible());
    emit history->list()->rowClicked(0);
    // Checked without a wait, so the opener must have been called by the time the signal returns.
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].pdfUrl, QStringLiteral("https://example.test/inv/807.pdf"));
    EXPECT_EQ(opened[0].pdfDownloadUrl, QStringLiteral("https://example.test/inv/807.pdf"));
    // The title joins the invoice number, the status and the vehicle number given to the panel.
    EXPECT_EQ(opened[0].title, QStringLiteral("INV-0807 - Completed - MH12AB1234")) << "no profile holder: no name part";
    // The number comes from the row's own shopcustomer, without the "+91" country code.
    EXPECT_EQ(opened[0].phoneNumber, QStringLiteral("9812345670"));
    EXPECT_TRUE(waitUntil([&] { return AppDialogHelper::openCount() == 0; })) << "the history dialog closed first";
}

TEST_F(HistoryPanelTest, TheLoadingMoreRowHoldsTheSpinnerAndAShopHasNoKmColumn)
{
    setLoginType(QStringLiteral("shop"));
    // Two one-time replies in turn: the full first page here, then an empty second page held back
    // below.
    server.replyOnce("POST", "repair_history_list", FakeReply::json(pastCards()));
    auto* panel = qobject_cast<PagedSidePanel*>(openPanel(1280, [](bool desktop, std::function<void()> close) {
        return new CustomerHistoryWidget(QStringLiteral("1"), QStringLiteral("Anil Sharma"), std::move(close), desktop);
    }));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("panelTitle"))->text(), QStringLiteral("Service History"));
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("column:KM Reading")), nullptr);
    ASSERT_EQ(panel->list()->model()->rowCount(), 3);

    // The gate keeps the second page unanswered, so the loading state lasts long enough to be
    // inspected.
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "repair_history_list", FakeReply::json(R"({"repair_history":[]})").heldBy(gate));
    // Customer id "1" is the one the panel was opened with, and there is one controller per
    // customer, so this is the controller that feeds the visible list.
    auto* c = RepairHistory::customerController(QStringLiteral("1"));
    bx::startDetached(c->loadMoreData(), QStringLiteral("more"));
    ASSERT_TRUE(waitUntil([&] { return panel->list()->model()->rowCount() == 4; })) << "one more row than items while the next page loads";
    // Items take rows 0 to 2, so index 3 is the extra row. The static cast is unchecked and relies
    // on this list using history cards.
    auto* row = static_cast<PanelRowCard<GenericHistoryCardView>*>(panel->list()->cardDelegate()->cardFor(panel->list()->model()->index(3, 0)));
    EXPECT_TRUE(row->showsSpinner());
    gate->open();
    // The empty page adds no items, so the count falls from 4 back to 3 once the extra row goes.
    // Waiting for the request to finish as well lets the paging flag settle before it is read.
    ASSERT_TRUE(waitUntil([&] { return panel->list()->model()->rowCount() == 3 && ApiHelper::requestsInFlight() == 0; }));
    EXPECT_FALSE(c->list.hasMore.peek());
}

TEST_F(HistoryPanelTest, AnEmptyHistoryAndAnEmptyActivityShowTheirOwnStates)
{
    setLoginType(QStringLiteral("garage"));
    server.reply("POST", "repair_history_list", FakeReply::json(R"({"status":1,"repair_history":[]})"));
    auto* history = qobject_cast<PagedSidePanel*>(openPanel(390, [](bool desktop, std::function<void()> close) {
        return new HistoryWidget(QStringLiteral("9"), QStringLiteral("MH14CD5678"), std::move(close), desktop);
    }));
    EXPECT_EQ(history->bodyState(), QStringLiteral("empty"));
    EXPECT_EQ(history->findChild<QLabel*>(QStringLiteral("emptyTitle"))->text(), QStringLiteral("No Repair History"));
    EXPECT_EQ(history->findChild<QLabel*>(QStringLiteral("emptyText"))->text(), QStringLiteral("no repair history found"));
    EXPECT_EQ(history->findChild<QLabel*>(QStringLiteral("activeBadge")), nullptr);
    EXPECT_EQ(history->findChild<QWidget*>(QStringLiteral("columnHeader")), nullptr);
    // Closes through the panel's own button, which exercises the close callback handed in by
    // openPanel.
    history->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    ASSERT_TRUE(waitUntil([&] { return AppDialogHelper::openCount() == 0; }));
    releaseDialogLock();

    // A null list in place of an array has to show the empty state, like a list with no entries.
    server.reply("POST", "salesman_user_history", FakeReply::json(R"({"status":1,"salesman_activities":null})"));
    auto* activity = qobject_cast<PagedSidePanel*>(openPanel(390, [](bool desktop, std::function<void()> close) {
        return new ActivityWidget({.subtitle = QStringLiteral("Kumar Auto"), .onClose = std::move(close), .params = {.profileId = QStringLiteral("3")},
                                   .endpoint = QStringLiteral("salesman_user_history")},
                                  desktop);
    }));
    // With the salesman endpoint the title is "History"; the job sheet panel in the next test is
    // titled "Activity".
    EXPECT_EQ(activity->findChild<QLabel*>(QStringLiteral("panelTitle"))->text(), QStringLiteral("History"));
    EXPECT_EQ(activity->bodyState(), QStringLiteral("empty"));
    EXPECT_EQ(activity->findChild<QLabel*>(QStringLiteral("emptyTitle"))->text(), QStringLiteral("No Activity"));
    EXPECT_EQ(activity->findChild<QLabel*>(QStringLiteral("emptyText"))->text(), QStringLiteral("No activity found for this item"));
    saveScreenshot(host.get(), QStringLiteral("history/activity_empty_390"));
}

TEST_F(HistoryPanelTest, TheActivityPanelDrawsDayGroupsAndRefreshesWithF5)
{
    setLoginType(QStringLiteral("garage"));
    // Two day groups with three activities between them. The second group has no date_label, which
    // is what produces the "UNKNOWN DATE" header.
    server.reply("POST", "garage_shop_activity_list", FakeReply::json(quoted(R"({"status":1,"data":[
        {"date_label":"2026-12-03","activities":[{"id":4,"action":"status_changed","description":"Status changed to Pending","created_date":"11:10 AM",
          "login_type":"garage_employee","user_info":{"username":"Meena Patil"}}]},
        {"activities":[{"id":1,"action":"Job Created","created_date":"09:05 AM","login_type":"garage"},
                       {"id":2,"action":"Employee Assigned","description":"Meena Patil assigned","created_date":"09:20 AM"}]}]})")));
    // Each turn opens, refreshes and closes its own panel, so nothing may be left open for the
    // next width.
    for (int width : {1280, 390}) {
        SCOPED_TRACE(width);
        auto* panel = qobject_cast<PagedSidePanel*>(openPanel(width, [](bool desktop, std::function<void()> close) {
            return new ActivityWidget({.subtitle = QStringLiteral("JC-1001"), .onClose = std::move(close),
                                       .params = {.actionModal = QStringLiteral("job_sheet"), .jobsheetId = QStringLiteral("1")}},
                                      desktop);
        }));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("panelTitle"))->text(), QStringLiteral("Activity"));
        // A row is a day group, not an activity, hence 2 and not 3.
        ASSERT_EQ(panel->list()->model()->rowCount(), 2);
        auto* row = static_cast<PanelRowCard<ActivityDateGroupCard>*>(panel->list()->cardDelegate()->cardFor(panel->list()->model()->index(1, 0)));
        EXPECT_EQ(row->card()->headerText(), QStringLiteral("UNKNOWN DATE"));
        EXPECT_EQ(row->card()->entryCount(), 2);
        if (width >= 760) {
            EXPECT_EQ(panel->width(), 800);
            EXPECT_NE(panel->findChild<QLabel*>(QStringLiteral("column:By")), nullptr);
        }
        saveScreenshot(host.get(), QStringLiteral("history/activity_panel_%1").arg(width));
        // The standing reply serves both widths and the request log keeps growing, so F5 is
        // measured against this count: exactly one more request.
        const size_t before = server.requestsTo("/api/garage_shop_activity_list").size();
        panel->list()->setFocus();
        QTest::keyClick(panel->list(), Qt::Key_F5);
        ASSERT_TRUE(waitUntil([&] { return server.requestsTo("/api/garage_shop_activity_list").size() == before + 1; }));
        // The refresh has to land before the panel is closed, so its reply does not run into the
        // next turn.
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        AppDialogHelper::close(panel);
        ASSERT_TRUE(waitUntil([&] { return AppDialogHelper::openCount() == 0; }));
        releaseDialogLock();
        // The next turn needs a window of another width, so this one is dropped once its dialog is
        // gone.
        host.reset();
    }
    // With no user name the login type is put into words; with neither, the entry is credited to
    // "System".
    EXPECT_EQ(GenericActivityCardView::byText({.loginType = QStringLiteral("garage_employee")}), QStringLiteral("Garage Employee"));
    EXPECT_EQ(GenericActivityCardView::byText({}), QStringLiteral("System"));
    EXPECT_EQ(GenericActivityCardView::actionTitle(QStringLiteral("status_changed")), QStringLiteral("Status Changed"));
}

// Draws the narrow width; the 1280 picture is saved by the desktop tap test above.
TEST_F(HistoryPanelTest, TheHistoryPanelAtBothWidths)
{
    setLoginType(QStringLiteral("garage"));
    server.reply("POST", "repair_history_list", FakeReply::json(pastCards()));
    openPanel(390, [](bool desktop, std::function<void()> close) {
        return new HistoryWidget(QStringLiteral("42"), QStringLiteral("MH12AB1234"), std::move(close), desktop);
    });
    // All vehicle panels share this one controller, so it holds the three rows the panel has just
    // fetched.
    auto* row = RepairHistory::vehicleController();
    EXPECT_EQ(row->list.rows.peek().size(), 3);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("history/history_panel_390")).isEmpty());
}

} // namespace

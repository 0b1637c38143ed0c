/*
 * Fills a window with four list cards that differ in the fields and callbacks they set, then
 * checks their layout and saves a picture at widths 1280, 800 and 390. addSampleRows() starts each
 * card from props(), which wires the common getters, and changes what that row needs before the
 * window takes it. The cards stack in the order they are added, and options.index follows that
 * order from 0.
 */
#include "tests/list_card/list_card_test_support.h"

#include "tests/support/screenshot.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace list_card_test;

namespace {

// A job card with its actions, a draft, a reminder with chips and a graded customer.
void addSampleRows(CardWindow& w)
{
    // The cards outlive this function, so their callbacks share ownership of the counter. Its
    // value is not checked: the callbacks only need to be set.
    auto runs = std::make_shared<int>(0);
    Card::Props job = props();
    job.options.index = 0;
    // Row has no fields for these four values, so the getters ignore their argument and return
    // constants.
    job.getJobCardNumber = [](const Row&) { return std::optional<QString>(QStringLiteral("JC-1042")); };
    job.getMeterReading = [](const Row&) { return std::optional<QString>(QStringLiteral("42,180 km")); };
    job.getBillingDate = [](const Row&) { return std::optional<QString>(QStringLiteral("12-03-2025")); };
    job.getCategoryName = [](const Row&) { return std::optional<QString>(QStringLiteral("Four Wheeler")); };
    job.onCall = counting(runs);
    job.onWhatsApp = counting(runs);
    job.onPdfView = counting(runs);
    job.onJobsheetPrint = counting(runs);
    job.onPdfShare = counting(runs);
    job.onHistory = counting(runs);
    job.onActivity = counting(runs);
    job.onEmail = counting(runs);
    job.onDelete = counting(runs);
    w.add(job);

    Row draft;
    draft.id = QStringLiteral("102");
    draft.title = QStringLiteral("MH12XY9876");
    draft.name = QStringLiteral("Activa");
    // An optional that holds an empty string, unlike the employee reset below, which holds no
    // value at all.
    draft.variant = QString();
    draft.brand = QStringLiteral("Honda");
    draft.owner = QStringLiteral("Anita Desai");
    draft.amount = QStringLiteral("1850.50");
    draft.status = QStringLiteral("Pending");
    draft.draft = QStringLiteral("draft");
    draft.employee.reset();
    Card::Props d = props(draft);
    d.options.index = 1;
    d.onPdfView = counting(runs);
    d.onDelete = counting(runs);
    w.add(d);

    Row reminder;
    reminder.id = QStringLiteral("103");
    reminder.title = QStringLiteral("GJ05CD4321");
    reminder.owner = QStringLiteral("north star garage");
    reminder.status = QStringLiteral("Reminder Sent");
    reminder.due = QStringLiteral("5 days");
    reminder.km = 45000;
    reminder.expiries = {{{"type", "PUC"}, {"date", "01-03-2025"}, {"days", "5 days"}}};
    reminder.time = QStringLiteral("10-03-2025 09:15 AM");
    Card::Props r = props(reminder);
    r.options.index = 2;
    r.getDaysUntilReminder = [](const Row& x) { return x.due; };
    r.getNextReminderKm = [](const Row& x) { return x.km; };
    r.getUpcomingExpiryStatus = expiriesOf;
    r.onCall = counting(runs);
    r.onWhatsApp = counting(runs);
    r.onHistory = counting(runs);
    r.options.customActionButtons = QList<JobsheetActionButton>{};
    w.add(r);

    Row customer;
    // The vehicle getters serve a customer here: title carries a person, name and variant a place,
    // and amount three parts joined by bars. Fields not set, such as brand, keep Row's defaults.
    customer.id = QStringLiteral("104");
    customer.title = QStringLiteral("Priya Sharma");
    customer.name = QStringLiteral("Ahmedabad");
    customer.variant = QStringLiteral("Navrangpura");
    customer.amount = QStringLiteral("GJ01AB1234|Swift|Maruti");
    customer.employee = QStringLiteral("A");
    customer.status = QStringLiteral("Active");
    customer.time = QStringLiteral("Yesterday");
    Card::Props c = props(customer);
    c.options.index = 3;
    c.options.emptySubtitleMessage = QStringLiteral("No Location Info");
    c.onCall = counting(runs);
    c.onHistory = counting(runs);
    w.add(c);
}

} // namespace

TEST(ListCardScreenshots, RowsAtThreeWidths)
{
    for (const int width : {1280, 800, 390}) {
        // A new window for each width, so the lookup below finds only the four cards just added.
        CardWindow w(width, width == 390 ? 1500 : 900);
        addSampleRows(w);
        CardWindow::settle();
        const auto cards = w.findChildren<AllCustomCardState*>();
        ASSERT_EQ(cards.size(), 4);
        for (auto* card : cards) {
            // Every card fits the window's width: nothing is cut at the right.
            EXPECT_LE(card->geometry().right(), w.width()) << width;
            // Rules out a card collapsed to almost nothing, which would still pass the width
            // check.
            EXPECT_GT(card->height(), 20) << width;
        }
        EXPECT_TRUE(bx::test::saveScreenshot(&w, QStringLiteral("list_card/rows_%1").arg(width)).size() > 0);
    }
}

// The sales and sales-order variants against the fake server: the list's pages, search and
// date presets, the save's body and replies, one entry in full, delete and export.

#include "app/utils/helper/session_cleanup.h"
#include "tests/account_entry/entry_screen_test_support.h"
#include "tests/support/run_task.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/screen/pdf/pdf_viewer_screen.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/test_paths.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QStandardPaths>

using namespace entry_test;
using bx::test::FakeReply;
using bx::test::ReplyGate;
using bx::test::waitUntil;
using nlohmann::ordered_json;

namespace {

// A list page of `count` rows from id `first` on, with its totals.
std::string page(int count, int first = 1, const char* total = "100.00")
{
    // Ids run on from `first`, so page(10, 11) holds the ids 11 to 20 and a test can tell which
    // page a row came from.
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", first + i}, {"inv_number", "SAL-" + std::to_string(first + i)}, {"total_amount", "118.00"}});
    // total_page stays 1 however many rows are asked for, yet the tests expect a second page after
    // ten rows. Whether more pages follow is therefore judged by the row count, not by this field.
    return ordered_json{{"status", 1},
                        {"message", "ok"},
                        {"total_page", 1},
                        {"total_taxable_amount", "100.00"},
                        {"total_sgst_amount", "9.00"},
                        {"total_cgst_amount", "9.00"},
                        {"total_igst_amount", "0.00"},
                        {"total_tax", "18.00"},
                        {"total_amount", total},
                        {"data", rows}}
        .dump();
}

class SalesListTest : public EntryScreenTest {
protected:
    SalesEntryController* sales() { return onScreen<SalesEntryController>(QStringLiteral("Sales")); }

    // The body of the last request to `endpoint`; null when none came.
    ordered_json sent(const char* endpoint)
    {
        // The check comes first because back() on an empty list is undefined.
        const auto requests = server.requestsTo(endpoint);
        return requests.empty() ? ordered_json() : requests.back().json();
    }
    bool sentTimes(const char* endpoint, size_t count)
    {
        // This also accepts more requests than `count`, so tests that need an exact number compare
        // the size again once the replies are in.
        return waitUntil([this, endpoint, count] { return server.requestsTo(endpoint).size() >= count; });
    }
};

TEST_F(SalesListTest, FirstPageSendsOnlyThePageAndSetsTheSummaries)
{
    server.reply("POST", "sale_list", FakeReply::json(page(10)));
    auto* c = sales();
    bx::test::run(c->fetchEntryList(true));
    ASSERT_EQ(server.requestsTo("sale_list").size(), 1u);
    // Comparing the whole body also proves that no empty search or date keys are sent.
    EXPECT_EQ(sent("sale_list"), (ordered_json{{"page", "1"}}));
    EXPECT_EQ(c->entries.rows.peek().size(), 10);
    // Ten rows make a full page, so another one may follow. Nine rows end the paging in the next
    // test.
    EXPECT_TRUE(c->entries.hasMore.peek());
    EXPECT_EQ(c->listTotalTaxable.peek(), QStringLiteral("100.00"));
    EXPECT_EQ(c->listTotalSgst.peek(), QStringLiteral("9.00"));
    EXPECT_EQ(c->listTotalTax.peek(), QStringLiteral("18.00"));
    EXPECT_EQ(c->listTotalAmount.peek(), QStringLiteral("100.00"));
    EXPECT_FALSE(c->isLoading.peek());

    // Page 2 appends and leaves the summaries as page 1 set them.
    server.reply("POST", "sale_list", FakeReply::json(page(10, 11, "999.00")));
    // The reply's total of 999.00 differs from page 1's on purpose: if a later page overwrote the
    // summaries, the check below would see it.
    bx::test::run(c->fetchEntryList());
    EXPECT_EQ(sent("sale_list")["page"], "2");
    EXPECT_EQ(c->entries.rows.peek().size(), 20);
    EXPECT_EQ(c->listTotalAmount.peek(), QStringLiteral("100.00"));

    // Ten rows then none: paging ends after the empty page.
    server.reply("POST", "sale_list", FakeReply::json(page(0)));
    bx::test::run(c->fetchEntryList());
    EXPECT_FALSE(c->entries.hasMore.peek());
    // The empty page still counts, so the page number moves from 2 to 3.
    EXPECT_EQ(c->entries.page.peek(), 3);
    // hasMore is now false, so this call must return without a request.
    bx::test::run(c->fetchEntryList());
    EXPECT_EQ(server.requestsTo("sale_list").size(), 3u) << "no page after the last";
}

TEST_F(SalesListTest, AShortPageEndsPagingAndARefusalChangesNothing)
{
    server.reply("POST", "sale_list", FakeReply::json(page(9)));
    auto* c = sales();
    bx::test::run(c->fetchEntryList(true));
    EXPECT_FALSE(c->entries.hasMore.peek());
    bx::test::run(c->fetchEntryList());
    EXPECT_EQ(server.requestsTo("sale_list").size(), 1u);

    // status 0 on a further page keeps the rows and the paging.
    server.reply("POST", "sale_list", FakeReply::json(page(10)));
    // A forced load starts over from page 1 even though the short page had ended the paging, and
    // the full page turns hasMore on again.
    bx::test::run(c->fetchEntryList(true));
    server.reply("POST", "sale_list", FakeReply::json(R"({"status":0,"message":"No data"})"));
    bx::test::run(c->fetchEntryList());
    EXPECT_EQ(c->entries.rows.peek().size(), 10);
    EXPECT_TRUE(c->entries.hasMore.peek());
    // The page number moves with an accepted page, so after the refusal the next call can ask for
    // page 2 again.
    EXPECT_EQ(c->entries.page.peek(), 1);

    // A forced load empties the list first: after HTTP 500 it stays empty, with more to ask.
    server.reply("POST", "sale_list", FakeReply::json(R"({"status":0})", 500));
    bx::test::run(c->fetchEntryList(true));
    EXPECT_TRUE(c->entries.rows.peek().isEmpty());
    EXPECT_TRUE(c->entries.hasMore.peek());
    // The rows are gone, but the summaries still show the figures of the last accepted first page.
    EXPECT_EQ(c->listTotalAmount.peek(), QStringLiteral("100.00"));
}

TEST_F(SalesListTest, AFailedLoadInventsNoRows)
{
    auto* c = sales();
    // With no connection the load fails by an exception inside the controller. It must end there:
    // loading flag down, one log line, and an empty list.
    connectivity.setKinds({bx::ConnectionKind::None});
    bx::test::run(c->fetchEntryList(true));
    EXPECT_TRUE(c->entries.rows.peek().isEmpty());
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching Sales entries: Exception: No Internet Connection")).size(), 1);

    auto* estimates = onScreen<EstimateSaleEntryController>(QStringLiteral("Estimate/Sales Order"));
    bx::test::run(estimates->fetchEntryList(true));
    // The log names this variant "Estimate Sales", which is not its type text "Estimate/Sales
    // Order".
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching Estimate Sales entries: Exception: No Internet Connection")).size(), 1);
    EXPECT_TRUE(estimates->entries.rows.peek().isEmpty());
}

TEST_F(SalesListTest, SearchWaitsForTheLastKeystroke)
{
    server.reply("POST", "sale_list", FakeReply::json(page(3)));
    auto* c = sales();
    // Keystrokes come at 0, 200 and 400 ms, and the wait is 500 ms from the last one. At 880 ms
    // the waits of the first two would have ended at 500 and 700, so zero requests proves that a
    // keystroke cancels the wait before it. The last 20 ms reach 900.
    c->search(QStringLiteral("r"));
    clock.clock.advance(200);
    c->search(QStringLiteral("ra"));
    clock.clock.advance(200);
    c->search(QStringLiteral("ram"));
    EXPECT_EQ(c->entries.searchText.peek(), QStringLiteral("ram")) << "the text at once";
    clock.clock.advance(480);
    EXPECT_EQ(server.requestsTo("sale_list").size(), 0u);
    clock.clock.advance(20);
    // Moving the test clock fires the timer, but the request and its reply still need the event
    // loop to run.
    ASSERT_TRUE(sentTimes("sale_list", 1));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(server.requestsTo("sale_list").size(), 1u);
    EXPECT_EQ(sent("sale_list"), (ordered_json{{"page", "1"}, {"search", "ram"}}));
    EXPECT_EQ(c->entries.rows.peek().size(), 3);
}

TEST_F(SalesListTest, AReloadAskedDuringALoadRunsOnceAfterIt)
{
    // The gate holds back the first reply, which keeps the first load running while the others are
    // asked for. Later requests get the second reply, with two rows from id 50.
    const auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "sale_list", FakeReply::json(page(10)).heldBy(gate));
    server.reply("POST", "sale_list", FakeReply::json(page(2, 50)));
    auto* c = sales();
    // The load is started detached because waiting for it here would block on a reply that the
    // gate still holds.
    bx::startDetached(c->fetchEntryList(true), QStringLiteral("first load"));
    ASSERT_TRUE(sentTimes("sale_list", 1));
    // The text is set after the first request has left, so a request that carries it can only be
    // the reload.
    c->entries.searchText.set(QStringLiteral("late"));
    // Both calls return while the first load is still held: they leave a note that a reload is
    // wanted and do not wait for it. Two notes count as one.
    bx::test::run(c->fetchEntryList(true));
    bx::test::run(c->fetchEntryList(true));
    EXPECT_EQ(server.requestsTo("sale_list").size(), 1u) << "one load at a time";
    gate->open();
    ASSERT_TRUE(sentTimes("sale_list", 2));
    ASSERT_TRUE(waitForReplies());
    ASSERT_EQ(server.requestsTo("sale_list").size(), 2u) << "asked twice, run once";
    EXPECT_EQ(sent("sale_list")["search"], "late");
    EXPECT_EQ(c->entries.rows.peek().size(), 2);
    // Id 50 shows that the reload replaced the ten rows of the first load instead of adding to
    // them.
    EXPECT_EQ(c->entries.rows.peek().first().id, 50);
}

TEST_F(SalesListTest, PresetsOnTheClockAndClearingTheFilter)
{
    server.reply("POST", "sale_list", FakeReply::json(page(1)));
    auto* c = sales();
    // Mid-January makes last month cross the year: 1 to 31 December 2024.
    clock.clock.setNow(QDateTime(QDate(2025, 1, 15), QTime(14, 30)).toMSecsSinceEpoch());
    c->setPresetLastMonth();
    EXPECT_EQ(c->entries.startDate.peek(), QDate(2024, 12, 1));
    EXPECT_EQ(c->entries.endDate.peek(), QDate(2024, 12, 31));
    EXPECT_EQ(c->entries.preset.peek(), QStringLiteral("Last Month"));
    EXPECT_EQ(server.requestsTo("sale_list").size(), 0u) << "a preset only sets the filter";
    bx::test::run(c->applyDateFilter());
    EXPECT_EQ(sent("sale_list"), (ordered_json{{"page", "1"}, {"start_date", "2024-12-01"}, {"end_date", "2024-12-31"}}));

    c->setPresetLast7Days();
    // The seven days include today, so from the 15th the range starts on the 9th, six days back.
    EXPECT_EQ(c->entries.startDate.peek(), QDate(2025, 1, 9));
    EXPECT_EQ(c->entries.endDate.peek(), QDate(2025, 1, 15));
    // February of a leap year checks the month's length. The range ends on the 29th, the end of
    // the month, not on today's 10th.
    clock.clock.setNow(QDateTime(QDate(2024, 2, 10), QTime(9, 0)).toMSecsSinceEpoch());
    c->setPresetThisMonth();
    EXPECT_EQ(c->entries.startDate.peek(), QDate(2024, 2, 1));
    EXPECT_EQ(c->entries.endDate.peek(), QDate(2024, 2, 29));
    c->setCustomRange(QDate(2024, 3, 1), QDate(2024, 3, 4));
    EXPECT_EQ(c->entries.preset.peek(), QStringLiteral("Custom Range"));

    bx::test::run(c->clearDateFilter());
    EXPECT_EQ(c->entries.startDate.peek(), std::nullopt);
    EXPECT_EQ(c->entries.endDate.peek(), std::nullopt);
    EXPECT_EQ(c->entries.preset.peek(), QString());
    EXPECT_EQ(sent("sale_list"), (ordered_json{{"page", "1"}}));
    // Two requests in the whole test, one from applying and one from clearing: neither the presets
    // nor the custom range loaded the list by themselves.
    EXPECT_EQ(server.requestsTo("sale_list").size(), 2u);
}

// ---- saves ----

class SalesSaveTest : public SalesListTest {
protected:
    void SetUp() override
    {
        SalesListTest::SetUp();
        // Answers any list load that happens around a save, such as the one asked for in
        // OnePressOneRequest, with an empty page.
        server.reply("POST", "sale_list", FakeReply::json(page(0)));
    }

    // The "GST" sale: one service of 118.00 at 18 %, its price including GST.
    SalesEntryController* gstSale()
    {
        gst(1, 1);
        // The party is from the same state, so the tax is split evenly into SGST and CGST and IGST
        // stays zero.
        profile()->businessState.set(QStringLiteral("Gujarat"));
        auto* c = sales();
        // The form is reset before it is filled, so the values below start from a known state.
        c->resetForm(true);
        c->selectedPaymentType.set(QStringLiteral("Debit"));
        c->selectedParty.set(party("Gujarat", 12));
        GenericServiceSelectionController* picker = c->serviceSelectionController;
        // The rate, the HSN code and the GST switch are all kept under service id 1, which must
        // match the id of the service picked below. They are in place before the service is
        // selected. With GST inside the price, 118.00 / 1.18 gives 100.00 taxable and 18.00 tax,
        // 9.00 for each half.
        picker->serviceGstTaxs.set({{1, QStringLiteral("18")}});
        picker->getServiceHsnController(1, QStringLiteral("998714"));
        picker->setServiceIsGstOn(1, true);
        picker->selectedServices.set({service(1, "OIL CHANGE", 118)});
        c->invoiceDate.set(QDateTime(QDate(2025, 3, 5), QTime(11, 0)));
        c->invNumberController->setText(QStringLiteral("SAL-010"));
        return c;
    }
};

TEST_F(SalesSaveTest, GstSaleSendsItsAmountsWithTwoDecimals)
{
    server.reply("POST", "sale_add", FakeReply::json(R"({"status":1})"));
    auto* c = gstSale();
    EXPECT_TRUE(bx::test::run(c->saveEntry()));
    const ordered_json body = sent("sale_add");
    EXPECT_EQ(body["invoice_type"], "GST");
    EXPECT_EQ(body["taxable_amount"], "100.00");
    EXPECT_EQ(body["sgst_amount"], "9.00");
    EXPECT_EQ(body["cgst_amount"], "9.00");
    EXPECT_EQ(body["igst_amount"], "0.00");
    EXPECT_EQ(body["total_tax"], "18.00");
    EXPECT_EQ(body["total_amount"], "118.00");
    EXPECT_EQ(body["is_check_round_off"], "0");
    EXPECT_EQ(body["round_off_amount"], "0.00");
    // Transport and discount go out as a plain "0" when unset, unlike the round-off just above
    // with its two decimals.
    EXPECT_EQ(body["transportation_amount"], "0");
    EXPECT_EQ(body["discount_amount"], "0");
    // The time of day, 11:00, is dropped from the date.
    EXPECT_EQ(body["inv_date"], "2025-03-05");
    EXPECT_EQ(body["party_user_id"], "12");
    EXPECT_FALSE(body.contains("vehicle_id")) << "no vehicle chosen";
    EXPECT_FALSE(body.contains("sale_id"));
    ASSERT_EQ(body["items"].size(), 1u);
    EXPECT_EQ(body["items"][0]["hsn_code"], "998714");

    // The whole body, as the golden file keeps it.
    QFile golden(bx::test::fixturePath(QStringLiteral("account_entry/sale_add_gst.json")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Two ordered_json objects are equal only if their keys come in the same order, so the golden
    // file fixes the order of the body as well as its values.
    EXPECT_EQ(body, ordered_json::parse(golden.readAll().toStdString()));
}

TEST_F(SalesSaveTest, BodyVariants)
{
    server.reply("POST", "sale_add", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "sale_update", FakeReply::json(R"({"status":1})"));

    // A round-off of -0.40.
    gst(0, 0);
    auto* c = sales();
    c->resetForm(true);
    c->selectedPaymentType.set(QStringLiteral("Debit"));
    c->selectedParty.set(party("Gujarat", 12));
    c->invNumberController->setText(QStringLiteral("SAL-011"));
    c->isCheckRoundOff.set(true);
    // The total of 100.40 has a fraction of at most 0.50, so it is rounded down: 100.40 - 0.40 =
    // 100.00.
    c->serviceSelectionController->selectedServices.set({service(1, "Wash", 100.40)});
    EXPECT_TRUE(bx::test::run(c->saveEntry()));
    EXPECT_EQ(sent("sale_add")["round_off_amount"], "-0.40");
    EXPECT_EQ(sent("sale_add")["total_amount"], "100.00");
    EXPECT_EQ(sent("sale_add")["is_check_round_off"], "1");

    // An update names the entry.
    c->selectedVehicleId.set(77);
    // An entry passed in switches the save to sale_update and adds its id as sale_id. The rest
    // comes from the form, which still holds the sale above.
    EXPECT_TRUE(bx::test::run(c->saveEntry(AccountingEntryData{.id = 12})));
    EXPECT_EQ(sent("sale_update")["sale_id"], "12");
    EXPECT_EQ(sent("sale_update")["vehicle_id"], "77");
}

TEST_F(SalesSaveTest, GstKeysFollowTheInvoiceTypeAndTheTax)
{
    server.reply("POST", "sale_add", FakeReply::json(R"({"status":1})"));
    auto* c = gstSale();
    c->invoiceType.set(QStringLiteral("Without GST"));
    // A tax above zero is forced in, so the missing keys below must come from the invoice type and
    // not from a tax of zero.
    c->totalTaxAmount.set(18);
    EXPECT_TRUE(bx::test::run(c->saveEntry()));
    ordered_json body = sent("sale_add");
    for (const char* key : {"sgst_amount", "cgst_amount", "igst_amount", "total_tax"})
        EXPECT_FALSE(body.contains(key)) << key;
    for (const char* key : {"hsn_code", "gst_tax", "sgst_amount", "cgst_amount", "sgst_percentage"})
        EXPECT_FALSE(body["items"][0].contains(key)) << key;

    // With no invoice type the tax alone decides: 18 is above zero, so the GST keys are back,
    // while invoice_type itself is left out.
    c->invoiceType.set(std::nullopt);
    EXPECT_TRUE(bx::test::run(c->saveEntry()));
    body = sent("sale_add");
    EXPECT_FALSE(body.contains("invoice_type"));
    EXPECT_EQ(body["total_tax"], "18.00");
    EXPECT_EQ(body["sgst_amount"], "9.00");
}

TEST_F(SalesSaveTest, EstimateSendsNoVehicleNorDocument)
{
    server.reply("POST", "estimate_sale_list", FakeReply::json(page(0)));
    server.reply("POST", "estimate_sale_add", FakeReply::json(R"({"status":1})"));
    gst(0, 0);
    auto* c = onScreen<EstimateSaleEntryController>(QStringLiteral("Estimate/Sales Order"));
    c->resetForm(true);
    c->selectedPaymentType.set(QStringLiteral("Debit"));
    c->selectedParty.set(party("Gujarat", 12));
    c->invNumberController->setText(QStringLiteral("EST-004"));
    c->serviceSelectionController->selectedServices.set({service(1, "Wash", 100)});
    // Vehicle and document number are filled in on purpose. Their absence from the body then shows
    // that the estimate variant drops them, not that the form was empty.
    c->selectedVehicleId.set(77);
    c->showDocumentNumberDate.set(true);
    c->docNumberController->setText(QStringLiteral("DOC-1"));
    EXPECT_TRUE(bx::test::run(c->saveEntry()));
    const ordered_json body = sent("estimate_sale_add");
    for (const char* key : {"vehicle_id", "doc_number", "doc_date"})
        EXPECT_FALSE(body.contains(key)) << key;
    EXPECT_EQ(body["inv_number"], "EST-004");
}

TEST_F(SalesSaveTest, RepliesAndFailures)
{
    auto* c = gstSale();
    server.reply("POST", "sale_add", FakeReply::json(R"({"status":1})"));
    EXPECT_TRUE(bx::test::run(c->saveEntry()));
    EXPECT_TRUE(messages->shown.isEmpty()) << "shown once the caller has acted";
    // The success message is queued with no delay, so advancing by zero is enough to run it.
    // Before that, the caller can act on the returned true.
    clock.clock.advance(0);
    EXPECT_EQ(messages->shown, (QList<ShownMessage>{{QStringLiteral("success"), QStringLiteral("Entry saved successfully")}}));
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_FALSE(c->isSaving.peek());

    messages->shown.clear();
    server.reply("POST", "sale_add", FakeReply::json(R"({"status":0,"message":"Invoice No. is duplicate"})"));
    EXPECT_FALSE(bx::test::run(c->saveEntry()));
    clock.clock.advance(0);
    // A duplicate number is an error of that field. The server's text goes beside it, and no
    // general message is shown even after the queue has run.
    EXPECT_TRUE(c->invNumberError.peek());
    EXPECT_EQ(c->invNumberServerError.peek(), QStringLiteral("Invoice No. is duplicate"));
    EXPECT_TRUE(messages->shown.isEmpty());

    // Another HTTP status is no success, whatever its status says; a refusal still says why.
    server.reply("POST", "sale_add", FakeReply::json(R"({"status":1,"message":"Saved"})", 500));
    EXPECT_FALSE(bx::test::run(c->saveEntry()));
    clock.clock.advance(0);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Saved")});
    messages->shown.clear();
    server.reply("POST", "sale_add", FakeReply::json(R"({"status":0,"message":"Party not found"})", 422));
    EXPECT_FALSE(bx::test::run(c->saveEntry()));
    // The clock has not moved since the save, so a refusal is shown before saveEntry returns,
    // unlike the queued success.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Party not found")});

    // No network: said, and the form kept.
    messages->shown.clear();
    connectivity.setKinds({bx::ConnectionKind::None});
    EXPECT_FALSE(bx::test::run(c->saveEntry()));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Error: No Internet Connection")});
    EXPECT_EQ(linesWith(QStringLiteral("Error saving Sales entry: Exception: No Internet Connection")).size(), 1);
    // The party, the service and the number must survive a failed save, so the user can press
    // again without retyping.
    EXPECT_EQ(c->selectedParty.peek()->id, 12);
    EXPECT_EQ(c->serviceSelectionController->selectedServices.peek().size(), 1);
    EXPECT_EQ(c->invNumberController->text(), QStringLiteral("SAL-010"));
    EXPECT_FALSE(c->isLoading.peek());
}

TEST_F(SalesSaveTest, OnePressOneRequest)
{
    auto* c = gstSale();
    const auto gate = std::make_shared<ReplyGate>();
    // The held reply keeps the first save running while the second press and the list load are
    // tried.
    server.reply("POST", "sale_add", FakeReply::json(R"({"status":1})").heldBy(gate));
    bool first = false;
    // The coroutine takes its pointers as parameters because those are copied into its frame.
    // Captures would live in the lambda object, which is gone before the coroutine resumes.
    // `first` has to outlive the task, which the wait for it below ensures.
    bx::startDetached([](SalesEntryController* c, bool* out) -> QCoro::Task<> { *out = co_await c->saveEntry(); }(c, &first), QStringLiteral("save"));
    ASSERT_TRUE(waitUntil([this] { return !server.requestsTo("sale_add").empty(); }));
    EXPECT_TRUE(c->isSaving.peek());
    // The second press returns false at once. If it waited for the first, this call would hang on
    // the closed gate.
    EXPECT_FALSE(bx::test::run(c->saveEntry())) << "a second press while one runs";
    // A list load asked meanwhile waits for the save and cannot lower its flags.
    bx::test::run(c->fetchEntryList(true));
    EXPECT_TRUE(c->isLoading.peek());
    EXPECT_EQ(server.requestsTo("sale_add").size(), 1u);
    // Counted before the gate opens, so the one extra request afterwards is the postponed reload.
    const size_t listsBefore = server.requestsTo("sale_list").size();
    gate->open();
    ASSERT_TRUE(waitUntil([&first] { return first; }));
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("sale_list").size() == listsBefore + 1; })) << "the reload runs after the save";
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(server.requestsTo("sale_add").size(), 1u);
    EXPECT_FALSE(c->isSaving.peek());
    EXPECT_FALSE(c->isLoading.peek());
}

// ---- one entry, delete and export ----

// A variant on another list, for the sibling lists of the details fetch.
class ListOf final : public GenericEntryController {
public:
    // The type goes to the base class and the URL stays here, so a test can pair any type with any
    // list without a controller written for it.
    ListOf(QString type, QString url) : GenericEntryController(std::move(type)), m_url(std::move(url)) {}
    QString listUrl() const override { return m_url; }

private:
    QString m_url;
};

using EntryOperationsTest = SalesListTest;

// EntryOperationsTest is an alias of the list fixture: the set-up is the same, but these tests are
// reported as a suite of their own.
TEST_F(EntryOperationsTest, DetailsOfOneEntryAndTheSiblingList)
{
    server.reply("POST", "sale_list", FakeReply::json(page(1, 12)));
    auto* c = sales();
    const auto found = bx::test::run(c->fetchEntryDetails(12));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->id, 12);
    // One entry is fetched from the list endpoint by its id, with no page number.
    EXPECT_EQ(sent("sale_list"), (ordered_json{{"id", "12"}}));
    EXPECT_FALSE(c->isLoading.peek());

    // A cash entry saved as a bank entry: the bank list has it, and the controller serves it
    // as a bank entry until the form resets.
    server.reply("POST", "cash_list", FakeReply::json(R"({"status":1,"data":[]})"));
    server.reply("POST", "bank_list", FakeReply::json(page(1, 30)));
    auto* cash = bx::put<GenericEntryController>(new ListOf(QStringLiteral("Cash"), QStringLiteral("cash_list")), QStringLiteral("cash"));
    // The cash list answers first with no rows, and then the bank list is asked. The hit there
    // changes the controller's type, so the setting key follows it, and resetting the form brings
    // Cash back.
    const auto sibling = bx::test::run(cash->fetchEntryDetails(30));
    ASSERT_TRUE(sibling.has_value());
    EXPECT_EQ(sibling->id, 30);
    EXPECT_EQ(cash->type, QStringLiteral("Bank"));
    EXPECT_EQ(cash->voucherSettingType(), QStringLiteral("bank_voucher"));
    cash->resetForm(true);
    EXPECT_EQ(cash->type, QStringLiteral("Cash"));

    // In neither expense list: both asked, none found, the type kept.
    server.reply("POST", "gst_expense_list", FakeReply::json(R"({"status":1,"data":[]})"));
    // A reply without any data key counts as not found, the same as an empty list.
    server.reply("POST", "expense_list", FakeReply::json(R"({"status":1})"));
    auto* expense = bx::put<GenericEntryController>(new ListOf(QStringLiteral("GstExpense"), QStringLiteral("gst_expense_list")), QStringLiteral("gst"));
    EXPECT_EQ(bx::test::run(expense->fetchEntryDetails(8)), std::nullopt);
    // Exactly one request to each list: a miss in the sibling list must not lead back to the
    // first.
    EXPECT_EQ(server.requestsTo("gst_expense_list").size(), 1u);
    EXPECT_EQ(server.requestsTo("expense_list").size(), 1u);
    EXPECT_EQ(expense->type, QStringLiteral("GstExpense"));
}

TEST_F(EntryOperationsTest, DeleteSendsTheTypeKeyAndReloads)
{
    server.reply("POST", "account_entry_delete", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "sale_list", FakeReply::json(page(2)));
    auto* c = sales();
    EXPECT_TRUE(bx::test::run(c->deleteEntry(12)));
    // entry_id is sent as a number, whereas the save bodies send their ids as text.
    EXPECT_EQ(server.requestsTo("account_entry_delete").back().json(), (ordered_json{{"entry_id", 12}, {"type", "sale"}}));
    // This message is there without moving the clock, unlike the one after a save.
    EXPECT_EQ(messages->shown, (QList<ShownMessage>{{QStringLiteral("success"), QStringLiteral("Deleted successfully")}}));
    EXPECT_EQ(server.requestsTo("sale_list").size(), 1u) << "the list from page 1";
    EXPECT_EQ(c->entries.rows.peek().size(), 2);

    for (const auto& [type, key] : {std::pair{"Expense", "expense"}, std::pair{"Bank", "cash_bank"}}) {
        auto* other = onScreen(QString::fromUtf8(type));
        EXPECT_TRUE(bx::test::run(other->deleteEntry(12)));
        EXPECT_EQ(server.requestsTo("account_entry_delete").back().json()["type"], key);
    }

    messages->shown.clear();
    server.reply("POST", "account_entry_delete", FakeReply::json(R"({"status":0})"));
    EXPECT_FALSE(bx::test::run(c->deleteEntry(12)));
    // The refusal carries no message of its own, so the fixed text stands in for it.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Failed to delete")});
    messages->shown.clear();
    server.reply("POST", "account_entry_delete", FakeReply::json(R"({"status":1})", 500));
    EXPECT_FALSE(bx::test::run(c->deleteEntry(12)));
    // An HTTP error makes the delete fail despite status 1, and unlike a refusal it shows nothing.
    EXPECT_TRUE(messages->shown.isEmpty());
}

TEST_F(EntryOperationsTest, ExportsKeepTheirParametersAndTheTokenInAHeader)
{
    // Test mode redirects the standard folders, so an exported file does not land among the user's
    // own.
    QStandardPaths::setTestModeEnabled(true);
    signIn(QStringLiteral("tok-85"));
    server.reply("GET", "debit_note_export", FakeReply::text("a,b\r\n", "text/csv"));
    auto* note = onScreen(QStringLiteral("Debit Note"));
    bx::test::run(note->exportTo(QStringLiteral("excel")));
    const auto exports = server.requestsTo("debit_note_export");
    ASSERT_EQ(exports.size(), 1u);
    // The size is asserted before indexing, since going on with a shorter query would read past
    // its end.
    ASSERT_GE(exports[0].query.size(), 2u);
    EXPECT_EQ(exports[0].query[0], (std::pair<std::string, std::string>{"stock_status", "With Stock"}));
    EXPECT_EQ(exports[0].query[1], (std::pair<std::string, std::string>{"format", "excel"}));
    // Beyond the two export parameters, the names in the query must start with "x-"; anything else
    // fails here.
    for (const auto& [name, value] : exports[0].query)
        EXPECT_TRUE(name.starts_with("x-") || name == "stock_status" || name == "format") << name;
    // The search covers the whole target, so the token would be found in the path or under any
    // parameter name.
    EXPECT_EQ(exports[0].target.find("tok-85"), std::string::npos);
    EXPECT_NE(exports[0].header("Authorization").find("tok-85"), std::string::npos);

    // A print whose download fails says so, whatever the format.
    server.reply("GET", "sale_export", FakeReply::text("no", "text/plain", 500));
    auto* c = sales();
    c->entries.searchText.set(QStringLiteral("ram"));
    messages->shown.clear();
    bx::test::run(c->exportTo(QStringLiteral("pdf"), QStringLiteral("print")));
    // The export takes the search text from the list, so it covers what the list is filtered to.
    EXPECT_EQ(server.requestsTo("sale_export").back().queryParam("search"), "ram");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Could not open Excel export: Failed to download PDF: 500")});
    EXPECT_EQ(linesWith(QStringLiteral("Error during accounting export: Failed to download PDF: 500")).size(), 1);

    messages->shown.clear();
    auto* unknown = onScreen(QStringLiteral("CashBank"));
    // CashBank has no export endpoint, so the user gets a message in place of a download.
    bx::test::run(unknown->exportTo(QStringLiteral("pdf")));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Export not supported for this type")});
}

TEST_F(EntryOperationsTest, APdfOpensInTheViewerUnderTheTypesReportTitle)
{
    signIn(QStringLiteral("tok-85"));
    server.reply("GET", "sale_export", FakeReply::text("%PDF-1.4\n", "application/pdf"));
    feature_test::ScreenHost host(QSize(1280, 800));
    // A QPointer turns null when its widget is destroyed, so deleting through it does nothing if
    // the viewer is already gone.
    QPointer<QWidget> shown;
    // homeOverlay() returns a reference to shared state, so the current value is kept here to be
    // put back at the end.
    const HomeOverlay home = CardActionHelper::homeOverlay();
    CardActionHelper::homeOverlay() = {.show =
                                           [&shown, &host](QWidget* viewer) {
                                               // The viewer becomes a child of the test's window,
                                               // which stands in for the home screen. Returning
                                               // true tells the caller that it was shown.
                                               viewer->setParent(&host);
                                               viewer->show();
                                               shown = viewer;
                                               return true;
                                           },
                                       .clear = [&shown] { delete shown.data(); }};
    auto* c = sales();
    bx::test::run(c->exportTo(QStringLiteral("pdf")));
    auto* viewer = qobject_cast<PDFViewerScreen*>(shown.data());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->props().title, QStringLiteral("Sales Report"));
    EXPECT_EQ(viewer->props().parentTitle, QStringLiteral("Sales Report"));
    EXPECT_TRUE(viewer->props().pdfUrl.contains(QStringLiteral("sale_export?format=pdf")));
    EXPECT_FALSE(viewer->props().pdfUrl.contains(QStringLiteral("tok-85"))) << "the viewer fetches it with the session header";
    // The viewer's own download has to finish before the viewer is deleted on the next line.
    ASSERT_TRUE(waitForReplies());
    delete shown.data();
    // The replacement callbacks refer to locals of this test, so they must not stay in the shared
    // overlay after it returns.
    CardActionHelper::homeOverlay() = home;
}

} // namespace

// The quick entry controller against the fake server: the list's bodies and paging, latest
// wins, the date filter, the form's fill and checks, the save and its unchanged shortcut, and
// the delete.

#include "tests/quick_entry/quick_entry_test_support.h"

namespace quick_entry_controller {

using namespace quick_entry_test;
using feature_test::ToastRecorder;
using feature_test::Toast;

// Each test drives one controller through its coroutines and public state, with replies queued on
// the fake server beforehand, and then checks both the requests recorded by sent() and the state
// left behind. Tests that start from loaded() have already spent one quick_entry_list request, so
// their next list request has index 1; those that start from controller() count from 0. replyOnce
// answers a single request, while reply stays in place for later ones. A reply held by a ReplyGate
// keeps its request in flight until the gate opens, which is how loads are made to overlap.
TEST_F(QuickEntryTest, TheFirstLoadSendsOnlyPageOneAndTotalPageDecidesPaging)
{
    auto* c = loaded(entries(10), {{"total_page", 2}});
    ASSERT_EQ(sent("quick_entry_list").size(), 1u);
    // The body is compared as whole text, so a key for an unset filter, even an empty one, would
    // fail here.
    EXPECT_EQ(sent("quick_entry_list").at(0).body, std::string(R"({"page":"1"})"));
    // currentPage is the next page to ask for, not the last one read: after page 1 of 2 it is 2.
    EXPECT_EQ(c->currentPage.peek(), 2);
    EXPECT_TRUE(c->hasMore.peek());

    // The second argument of entries() is the first id, so ids 11 to 13 are appended to the ten
    // rows, giving 13. The cursor moves on to 3 even though there are only two pages, so hasMore
    // is what has to stop the next load.
    server.replyOnce("POST", "quick_entry_list", FakeReply::json(page(entries(3, 11), {{"total_page", 2}})));
    run(c->fetchEntryList());
    EXPECT_EQ(body("quick_entry_list", 1).value("page", std::string()), "2");
    EXPECT_EQ(c->entryList.peek().size(), 13);
    EXPECT_FALSE(c->hasMore.peek());
    EXPECT_EQ(c->currentPage.peek(), 3);
    run(c->fetchEntryList());
    EXPECT_EQ(sent("quick_entry_list").size(), 2u) << "no page after the last";

    // A forced load starts again at page one and replaces the list: 2 rows remain, not 15.
    server.replyOnce("POST", "quick_entry_list", FakeReply::json(page(entries(2))));
    run(c->fetchEntryList(true));
    EXPECT_FALSE(c->hasMore.peek()) << "no total_page is one page";
    EXPECT_EQ(c->entryList.peek().size(), 2);
}

TEST_F(QuickEntryTest, ALoadMoreWhileOneRunsSendsNothingAndAForcedLoadWhileLoadingRuns)
{
    // Three pages leave more to fetch after page 2, so hasMore cannot be what stops the
    // overlapping loads below.
    auto* c = loaded(entries(10), {{"total_page", 3}});
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "quick_entry_list", FakeReply::json(page(entries(10, 11), {{"total_page", 3}})).heldBy(gate));
    bx::startDetached(c->fetchEntryList(), QStringLiteral("more"));
    // The second request must be on its way before the others start, otherwise nothing would
    // overlap.
    ASSERT_TRUE(waitUntil([&] { return sent("quick_entry_list").size() == 2u; }));
    ASSERT_TRUE(c->isLoadingMore.peek());
    bx::startDetached(c->fetchEntryList(), QStringLiteral("more again"));
    // Even a forced load is turned away while isLoadingMore is set, unlike under isLoading further
    // down.
    bx::startDetached(c->fetchEntryList(true, true), QStringLiteral("refresh while more"));
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("quick_entry_list").size(), 2u) << "nothing while a further page loads";
    // The further page has to finish first, since the forced load of the next part would be
    // dropped while it runs.
    gate->open();
    ASSERT_TRUE(settled(c));

    auto held = std::make_shared<ReplyGate>();
    server.reply("POST", "quick_entry_list", FakeReply::json(page(entries(1, 50))).heldBy(held));
    bx::startDetached(c->fetchEntryList(true), QStringLiteral("first"));
    ASSERT_TRUE(waitUntil([&] { return sent("quick_entry_list").size() == 3u; }));
    ASSERT_TRUE(c->isLoading.peek());
    bx::startDetached(c->fetchEntryList(), QStringLiteral("plain while loading"));
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("quick_entry_list").size(), 3u) << "a plain load waits for the first page";
    // This request is held by the same gate as the one before, so opening it once releases both
    // replies.
    bx::startDetached(c->fetchEntryList(true), QStringLiteral("forced while loading"));
    EXPECT_TRUE(waitUntil([&] { return sent("quick_entry_list").size() == 4u; })) << "a forced load still runs";
    held->open();
    ASSERT_TRUE(settled(c));
}

TEST_F(QuickEntryTest, TwoQuickForcedLoadsApplyOnlyTheSecondsRows)
{
    auto* c = controller();
    auto first = std::make_shared<ReplyGate>();
    auto second = std::make_shared<ReplyGate>();
    // The two replies differ in row count, ids and total_page, so the list shows which of them was
    // applied.
    server.replyOnce("POST", "quick_entry_list", FakeReply::json(page(entries(2, 100), {{"total_page", 5}})).heldBy(first));
    server.replyOnce("POST", "quick_entry_list", FakeReply::json(page(entries(3, 1), {{"total_page", 2}})).heldBy(second));
    bx::startDetached(c->fetchEntryList(true), QStringLiteral("one"));
    // Waiting for each request before the next load starts ties the replies to their calls: the
    // first load gets ids 100 and 101, the second gets 1 to 3.
    ASSERT_TRUE(waitUntil([&] { return sent("quick_entry_list").size() == 1u; }));
    c->selectedAccountId.set(3);
    bx::startDetached(c->fetchEntryList(true), QStringLiteral("two"));
    ASSERT_TRUE(waitUntil([&] { return sent("quick_entry_list").size() == 2u; }));
    // The replies land in reverse order. The older one arrives when the list already holds the
    // three newer rows and must not overwrite them; settled() waits until it has been dealt with.
    second->open();
    ASSERT_TRUE(waitUntil([&] { return c->entryList.peek().size() == 3; }));
    first->open();
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(ids(c->entryList.peek()), (QList<qint64>{1, 2, 3})) << "the older reply is dropped";
    EXPECT_EQ(c->currentPage.peek(), 2);
    EXPECT_TRUE(c->hasMore.peek());
    EXPECT_EQ(body("quick_entry_list", 1).value("cash_bank_account_id", std::string()), "3");
}

TEST_F(QuickEntryTest, PresetsCustomRangesAndTheClearSendTheRangeAsYearMonthDay)
{
    // With today fixed at 15 January 2025, "Last 7 Days" counts today as one of the seven, so the
    // range starts on 9 January.
    clock.clock.setNow(QDateTime(QDate(2025, 1, 15), QTime(9, 0)).toMSecsSinceEpoch());
    server.reply("POST", "quick_entry_list", FakeReply::json(page(entries(1))));
    auto* c = controller();
    run(c->handlePresetSelection(QStringLiteral("Last 7 Days")));
    EXPECT_EQ(body("quick_entry_list", 0), (ordered_json{{"page", "1"}, {"start_date", "2025-01-09"}, {"end_date", "2025-01-15"}}));
    EXPECT_EQ(c->presetLabel.peek(), QStringLiteral("Last 7 Days"));

    run(c->handlePresetSelection(QStringLiteral("Someday")));
    EXPECT_EQ(sent("quick_entry_list").size(), 2u) << "another label still reloads";
    EXPECT_EQ(body("quick_entry_list", 1).value("start_date", std::string()), "2025-01-09") << "and keeps the range";

    run(c->handleCustomRangeSelection(QDate(2024, 12, 1), QDate(2024, 12, 31)));
    EXPECT_TRUE(c->presetLabel.peek().isEmpty()) << "a custom range has no label";
    EXPECT_EQ(body("quick_entry_list", 2).value("end_date", std::string()), "2024-12-31");

    // The search is debounced on the manual clock, so the request goes out only once the clock has
    // been moved by the whole delay.
    c->search(QStringLiteral("ravi"));
    clock.clock.advance(QuickEntryController::kSearchDebounceMs);
    ASSERT_TRUE(waitUntil([&] { return sent("quick_entry_list").size() == 4u; }));
    ASSERT_TRUE(settled(c));
    EXPECT_EQ(body("quick_entry_list", 3).value("search", std::string()), "ravi");

    // Clearing leaves both date keys out of the body instead of sending them empty, and the search
    // text stays in force.
    run(c->clearDateFilter());
    EXPECT_EQ(body("quick_entry_list", 4), (ordered_json{{"page", "1"}, {"search", "ravi"}}));
    EXPECT_EQ(QuickEntryController::formatDate(QDate(2026, 3, 7)), QStringLiteral("2026-03-07"));
}

TEST_F(QuickEntryTest, ResetFormTakesTheNewestTypeAndAccountAndSetFormDataReadsBothDateForms)
{
    // The first row counts as the newest: its type Payment and account 7 must win over those of
    // the second row.
    auto* c = loaded(ordered_json::array({entry(15, "Payment", "100.00", "2026-03-01", 7), entry(9)}));
    // The amount and its error flag are set first so that the reset has something to clear.
    c->amountController->setText(QStringLiteral("5"));
    c->amountError.set(true);
    c->resetForm();
    EXPECT_EQ(c->selectedType.peek(), QStringLiteral("Payment"));
    EXPECT_EQ(c->selectedAccountId.peek(), 7);
    EXPECT_TRUE(c->amountController->text().isEmpty());
    EXPECT_FALSE(c->amountError.peek());
    // The date is the clock's today, not the newest row's 1 March.
    EXPECT_EQ(c->entryDate.peek()->date(), QDate(2026, 3, 8));

    // A row's voucher date as text, and the date the form must show after reading it.
    struct DateCase {
        const char* text;
        QDate expected;
    };
    // Day first and year first both give 7 March. The third text cannot be read, so the form keeps
    // the date it had; setting 2 January in each round stops the previous round's result from
    // passing.
    for (const DateCase& d : {DateCase{"07-03-2026", QDate(2026, 3, 7)}, DateCase{"2026-03-07", QDate(2026, 3, 7)}, DateCase{"7 Mar 2026", QDate(2026, 1, 2)}}) {
        SCOPED_TRACE(d.text);
        c->entryDate.set(QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
        // The parsed element points into the parser's memory, so the parser has to outlive
        // fromJson.
        simdjson::dom::parser parser;
        const std::string json = entry(15, "Receipt", "100.00", d.text).dump();
        c->setFormData(QuickEntryData::fromJson(parser.parse(json).value()));
        EXPECT_EQ(c->entryDate.peek()->date(), d.expected);
    }
    // These look at the last round, so the other fields are filled even when the date is
    // unreadable. The account has moved from the reset's 7 to the row's 3.
    EXPECT_TRUE(c->isEditing.peek());
    EXPECT_EQ(c->partyController->text(), QStringLiteral("Ravi Kumar")) << "the party's user name";
    EXPECT_EQ(c->amountController->text(), QStringLiteral("100.00"));
    EXPECT_EQ(c->selectedAccountId.peek(), 3);
}

TEST_F(QuickEntryTest, AnUnchangedEditIsSavedWithoutARequestAndATrailingBlankIsAChange)
{
    ToastRecorder toasts;
    auto* c = loaded(ordered_json::array({entry(15, "Receipt", "100.00")}));
    c->setFormData(c->entryList.peek().at(0));
    // Amounts are compared by value: "100" equals the loaded "100.00", so the save succeeds at
    // once, without a request or a toast.
    c->amountController->setText(QStringLiteral("100"));
    EXPECT_TRUE(run(c->saveEntry()));
    EXPECT_TRUE(sent("quick_entry_update").empty());
    EXPECT_TRUE(toasts.toasts.empty());

    server.reply("POST", "quick_entry_update", FakeReply::json(R"({"status":1,"message":"Updated"})"));
    server.reply("POST", "quick_entry_list", FakeReply::json(page(entries(1))));
    // The remark is compared as it stands, untrimmed, so "Rent " differs from the loaded "Rent"
    // and the update is sent.
    c->remarkController->setText(QStringLiteral("Rent "));
    EXPECT_TRUE(run(c->saveEntry()));
    EXPECT_EQ(sent("quick_entry_update").size(), 1u);
    EXPECT_EQ(toasts.toasts, (std::vector<Toast>{feature_test::success("Saved successfully")}));
}

TEST_F(QuickEntryTest, AnUpdateOnASundayPostsTheSevenTextsAndTheIdAfterThem)
{
    auto* c = loaded(ordered_json::array({entry(15, "Payment", "80", "2026-03-01")}));
    c->setFormData(c->entryList.peek().at(0));
    c->selectedType.set(QStringLiteral("Receipt"));
    c->entryDate.set(QDateTime(QDate(2026, 3, 8), QTime(0, 0)));
    c->amountController->setText(QStringLiteral("100"));
    server.reply("POST", "quick_entry_update", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "quick_entry_list", FakeReply::json(page(entries(1))));
    EXPECT_TRUE(run(c->saveEntry()));
    ASSERT_EQ(sent("quick_entry_update").size(), 1u);
    // Comparing text also fixes the key order. Ids go out as text, the amount as typed, and
    // voucher_day names the weekday of 8 March 2026.
    EXPECT_EQ(sent("quick_entry_update").at(0).body,
              std::string(R"({"entries":[{"cash_bank_account_id":"3","payment_receipt_type":"Receipt","party_user_id":"12","voucher_date":"2026-03-08",)"
                          R"("voucher_day":"Sunday","amount":"100","remark":"Rent"}],"quick_entry_id":"15"})"));
    // setFormData put the row's account into selectedAccountId, the same field the list filter
    // reads, so the reload is narrowed to account 3.
    EXPECT_EQ(body("quick_entry_list", 1).value("cash_bank_account_id", std::string()), "3") << "the silent reload keeps the account filter";
}

TEST_F(QuickEntryTest, RefusedAndThrownSavesSayWhyAndKeepTheForm)
{
    ToastRecorder toasts;
    auto* c = loaded(entries(1));
    c->resetForm();
    // The reset fills in the type and account but no party, so the party is set by hand to get
    // past the form's check.
    c->selectedParty.set(c->entryList.peek().at(0).partyUserDetail);
    c->amountController->setText(QStringLiteral("250"));
    // A refusal without a message shows the fallback text, one with a message shows the server's
    // own, and an unreadable body ends in an error toast that starts with the fallback.
    server.replyOnce("POST", "quick_entry_add", FakeReply::json(R"({"status":0})"));
    EXPECT_FALSE(run(c->saveEntry()));
    server.replyOnce("POST", "quick_entry_add", FakeReply::json(R"({"status":0,"message":"Amount is too large"})"));
    EXPECT_FALSE(run(c->saveEntry()));
    server.replyOnce("POST", "quick_entry_add", FakeReply::json("not json"));
    EXPECT_FALSE(run(c->saveEntry()));
    ASSERT_EQ(toasts.toasts.size(), 3u);
    EXPECT_EQ(toasts.toasts.at(0), feature_test::error("Failed to save entry"));
    EXPECT_EQ(toasts.toasts.at(1), feature_test::error("Amount is too large"));
    EXPECT_EQ(toasts.toasts.at(2).kind, Toast::Kind::Error) << "a thrown save is shown";
    EXPECT_TRUE(toasts.toasts.at(2).text.startsWith(QStringLiteral("Failed to save entry"))) << toasts.toasts.at(2).text.toStdString();
    EXPECT_EQ(c->amountController->text(), QStringLiteral("250"));
    EXPECT_EQ(sent("quick_entry_list").size(), 1u) << "no reload after a failure";
    // The flag must fall on the thrown path too, because a plain list load sends nothing while it
    // is set.
    EXPECT_FALSE(c->isLoading.peek());
}

TEST_F(QuickEntryTest, MissingFieldsAndAmountsThatAreNoNumberAboveZeroSendNothing)
{
    auto* c = loaded(entries(1));
    c->resetForm();
    c->amountController->setText(QStringLiteral("100"));
    EXPECT_FALSE(run(c->saveEntry()));
    EXPECT_TRUE(c->partyError.peek()) << "an account but no party";
    EXPECT_FALSE(c->accountError.peek());
    // With the party given, the amount is the only field left that can fail.
    c->selectedParty.set(c->entryList.peek().at(0).partyUserDetail);
    for (const char* amount : {"", "0", "0.00", ".", "  "}) {
        SCOPED_TRACE(amount);
        c->amountController->setText(QString::fromLatin1(amount));
        // The flag is cleared in each round so that an earlier failure cannot pass for this one.
        c->amountError.set(false);
        EXPECT_FALSE(c->validateForm());
        EXPECT_TRUE(c->amountError.peek());
        EXPECT_FALSE(run(c->saveEntry()));
        EXPECT_FALSE(run(c->saveEntry(true))) << "not even past the form's check";
    }
    EXPECT_TRUE(sent("quick_entry_add").empty());
}

TEST_F(QuickEntryTest, ADeleteRemovesEveryRowOfItsIdWithoutAReloadAndARefusalKeepsIt)
{
    ToastRecorder toasts;
    // Id 9 stands on both sides of 10, so removing just the first match would leave a row behind.
    auto* c = loaded(ordered_json::array({entry(9), entry(10), entry(9)}), {{"total_page", 3}});
    server.replyOnce("POST", "quick_entry_delete", FakeReply::json(R"({"status":0})"));
    EXPECT_FALSE(run(c->deleteEntry(10)));
    EXPECT_EQ(ids(c->entryList.peek()), (QList<qint64>{9, 10, 9}));
    server.replyOnce("POST", "quick_entry_delete", FakeReply::json(R"({"status":1})"));
    EXPECT_TRUE(run(c->deleteEntry(9)));
    EXPECT_EQ(sent("quick_entry_delete").at(1).body, std::string(R"({"quick_entry_id":"9"})"));
    EXPECT_EQ(ids(c->entryList.peek()), (QList<qint64>{10}));
    EXPECT_EQ(c->currentPage.peek(), 2) << "paging unchanged";
    EXPECT_EQ(sent("quick_entry_list").size(), 1u) << "no reload";
    server.replyOnce("POST", "quick_entry_delete", FakeReply::json("oops"));
    EXPECT_FALSE(run(c->deleteEntry(10)));
    // Each delete raised one toast, in call order: refused, done, thrown.
    EXPECT_EQ(toasts.toasts.at(0), feature_test::error("Failed to delete"));
    EXPECT_EQ(toasts.toasts.at(1), feature_test::success("Deleted successfully"));
    EXPECT_TRUE(toasts.toasts.at(2).text.startsWith(QStringLiteral("Failed to delete"))) << "a thrown delete is shown";
}

} // namespace quick_entry_controller

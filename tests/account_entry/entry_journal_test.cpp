// The journal variant against the fake server: its list with a voucher-type filter of its own,
// its paging by full pages, a refused or failed load, one journal by `journal_id`, and the
// save's body of account lines with its replies as toasts.

#include "app/widget/screen/account/controllers/journal_entry_controller.h"
#include "tests/account_entry/entry_screen_test_support.h"
#include "tests/support/run_task.h"

#include <QCoro/QCoroTask>

namespace journal_test {

using namespace entry_test;
using bx::test::FakeReply;
using bx::test::ReplyGate;
using bx::test::waitUntil;
using nlohmann::ordered_json;

// Builds a list reply of `count` journals with consecutive ids from `first`: journalPage(9, 11)
// holds ids 11 to 19. `rows` starts as an array, so a count of 0 gives an empty list and not null.
std::string journalPage(int count, int first = 1)
{
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", first + i},
                        {"voucher_number", "JV-" + std::to_string(first + i)},
                        {"voucher_type", "Journal Entry"},
                        {"items", ordered_json::array({{{"party_user_id", 5}, {"entry_type", "debit"}, {"debit_amount", 500}, {"credit_amount", 0}}})}});
    // One total is a number and the other a string, so a test can see both forms reach the
    // controller as text: 500 becomes "500" and "500.00" keeps its decimals.
    return ordered_json{{"status", 1}, {"total_credit_amount", 500}, {"total_debit_amount", "500.00"}, {"data", rows}}.dump();
}

// A journal line borrows the fields of an item line: the account id travels in `quantity`, the
// amount in `rate` and the side in `itemType`. journalLineOf reads them back the same way.
AccountingEntryItem line(const char* side, qint64 account, double amount)
{
    return AccountingEntryItem{.itemName = QStringLiteral("Account %1").arg(account), .quantity = double(account), .rate = amount, .itemType = QString::fromLatin1(side)};
}

class JournalTest : public EntryScreenTest {
protected:
    JournalEntryController* journal() { return onScreen<JournalEntryController>(QStringLiteral("Journal")); }
    // Gives the body of the latest request to the endpoint. With no request yet it gives a null
    // JSON value, so a comparison with an expected body fails instead of reading the back of an
    // empty list.
    ordered_json sent(const char* endpoint)
    {
        const auto requests = server.requestsTo(endpoint);
        return requests.empty() ? ordered_json() : requests.back().json();
    }

    // Dr 500 on account 5, Cr 500 on account 8, on 2025-03-05.
    JournalEntryController* balanced(JournalEntryController* c = nullptr)
    {
        if (!c)
            c = journal();
        // The reset runs before the fields are filled, so the values below are the last ones
        // written.
        c->resetForm(true);
        c->items.set({line("Dr", 5, 500), line("Cr", 8, 500)});
        c->voucherDate.set(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
        c->remarkController->setText(QStringLiteral("Rent"));
        return c;
    }
};

TEST_F(JournalTest, TheListAsksForJournalEntriesAndPagesByFullPages)
{
    // Paging goes by the number of rows, since the reply carries no page count: ten rows leave
    // hasMore true, while the nine rows of the later reply clear it.
    server.reply("POST", "journal_list", FakeReply::json(journalPage(10)));
    auto* c = journal();
    bx::test::run(c->fetchEntryList(true));
    // ordered_json compares objects with their key order, so this also fixes `page` ahead of
    // `entry_type`. The number 1 would not equal the string "1".
    EXPECT_EQ(sent("journal_list"), (ordered_json{{"page", 1}, {"entry_type", "Journal Entry"}})) << "page as a number, no empty dates";
    EXPECT_EQ(c->entries.rows.peek().size(), 10);
    EXPECT_EQ(c->listTotalCredit.peek(), QStringLiteral("500")) << "as it came";
    EXPECT_EQ(c->listTotalDebit.peek(), QStringLiteral("500.00"));
    EXPECT_TRUE(c->entries.hasMore.peek());

    // A full page advances: the next load asks page 2; 9 rows there end paging on page 2.
    server.reply("POST", "journal_list", FakeReply::json(journalPage(9, 11)));
    // A load without the `true` appends to the rows it has: 10 and 9 make 19, where a forced load
    // starts over.
    bx::test::run(c->fetchEntryList());
    EXPECT_EQ(sent("journal_list")["page"], 2);
    EXPECT_EQ(c->entries.rows.peek().size(), 19);
    EXPECT_FALSE(c->entries.hasMore.peek());
    // The page number moves on after a full page alone: ten rows took it from 1 to 2, and the nine
    // rows leave it there.
    EXPECT_EQ(c->entries.page.peek(), 2);
    // With hasMore false a plain load sends nothing, so the server still counts the two requests
    // made above.
    bx::test::run(c->fetchEntryList());
    EXPECT_EQ(server.requestsTo("journal_list").size(), 2u);

    // A voucher saved as a "Credit Note" journal does not narrow the list.
    server.reply("POST", "journal_add", FakeReply::json(R"({"status":1})"));
    balanced(c);
    // Set after balanced(), which resets the form before it fills it.
    c->journalVoucherType.set(QStringLiteral("Credit Note"));
    EXPECT_TRUE(bx::test::run(c->saveEntry()));
    EXPECT_EQ(sent("journal_add")["voucher_type"], "Credit Note");
    c->entries.searchText.set(QStringLiteral("rent"));
    c->setCustomRange(QDate(2025, 3, 1), QDate(2025, 3, 31));
    // The forced load goes back to page 1 although the list stood at page 2. It adds the search
    // and both dates, and `entry_type` is still "Journal Entry", not the form's voucher type.
    bx::test::run(c->fetchEntryList(true));
    EXPECT_EQ(sent("journal_list"),
              (ordered_json{{"page", 1}, {"search", "rent"}, {"entry_type", "Journal Entry"}, {"start_date", "2025-03-01"}, {"end_date", "2025-03-31"}}));
}

TEST_F(JournalTest, AForcedLoadKeepsItsRowsUntilTheReplyAndARefusalEmptiesIt)
{
    server.reply("POST", "journal_list", FakeReply::json(journalPage(10)));
    auto* c = journal();
    bx::test::run(c->fetchEntryList(true));
    // The gate holds the reply back after the request has gone out, which gives a steady moment to
    // look at the old rows and the loading flag.
    const auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "journal_list", FakeReply::json(journalPage(3, 40)).heldBy(gate));
    // Started detached because run() waits for the task's result, and this task cannot finish
    // before the gate opens further down.
    bx::startDetached(c->fetchEntryList(true), QStringLiteral("reload"));
    // The first load made one request, so a count of 2 means the reload has reached the server and
    // is waiting for its reply.
    ASSERT_TRUE(waitUntil([this] { return server.requestsTo("journal_list").size() == 2; }));
    EXPECT_EQ(c->entries.rows.peek().size(), 10) << "shown while the reload runs";
    EXPECT_TRUE(c->isLoading.peek());
    gate->open();
    ASSERT_TRUE(waitUntil([c] { return !c->isLoading.peek(); }));
    // The three new rows replace the ten old ones; an append would give 13.
    EXPECT_EQ(c->entries.rows.peek().size(), 3);

    // A refusal is still an answer from the server, so it clears the list and ends paging. The
    // lost connection below brings no answer and leaves the rows alone.
    server.reply("POST", "journal_list", FakeReply::json(R"({"status":0,"message":"No data"})"));
    bx::test::run(c->fetchEntryList(true));
    EXPECT_TRUE(c->entries.rows.peek().isEmpty());
    EXPECT_FALSE(c->entries.hasMore.peek());

    // A thrown load is logged and invents nothing.
    server.reply("POST", "journal_list", FakeReply::json(journalPage(2)));
    bx::test::run(c->fetchEntryList(true));
    // With no connection the load throws. The error goes to the log, and the loading flag must be
    // cleared on this path too, or the screen would stay busy.
    connectivity.setKinds({bx::ConnectionKind::None});
    bx::test::run(c->fetchEntryList(true));
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching Journal entries: Exception: No Internet Connection")).size(), 1);
    EXPECT_EQ(c->entries.rows.peek().size(), 2) << "the rows it had";
    EXPECT_FALSE(c->isLoading.peek());
}

TEST_F(JournalTest, DetailsComeByJournalId)
{
    server.reply("POST", "journal_list", FakeReply::json(journalPage(1, 7)));
    auto* c = journal();
    // One journal comes from the list's own endpoint. The body holds `journal_id` alone, with no
    // page, type or dates.
    const auto found = bx::test::run(c->fetchEntryDetails(7));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->id, 7);
    EXPECT_EQ(sent("journal_list"), (ordered_json{{"journal_id", 7}}));
    EXPECT_FALSE(c->isLoading.peek());

    server.reply("POST", "journal_list", FakeReply::json(R"({"status":1,"data":[]})"));
    EXPECT_EQ(bx::test::run(c->fetchEntryDetails(8)), std::nullopt);
    // The body is a good one with a journal in it, so the HTTP status 500 by itself must turn the
    // result into nullopt.
    server.reply("POST", "journal_list", FakeReply::json(journalPage(1, 7), 500));
    EXPECT_EQ(bx::test::run(c->fetchEntryDetails(7)), std::nullopt);
    connectivity.setKinds({bx::ConnectionKind::None});
    EXPECT_EQ(bx::test::run(c->fetchEntryDetails(7)), std::nullopt);
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching Journal details: Exception: No Internet Connection")).size(), 1);
}

TEST_F(JournalTest, TheSaveSendsAccountLines)
{
    server.reply("POST", "journal_add", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "journal_update", FakeReply::json(R"({"status":1})"));
    auto* c = balanced();
    EXPECT_TRUE(bx::test::run(c->saveEntry()));
    // Account 5 comes from the line's quantity and 500 from its rate. The amount goes to the
    // line's own side, and the other side is sent as 0 rather than left out.
    EXPECT_EQ(sent("journal_add"),
              (ordered_json{{"voucher_type", "Journal Entry"},
                            {"voucher_date", "2025-03-05"},
                            {"remark", "Rent"},
                            {"items", ordered_json::array({{{"party_user_id", 5}, {"entry_type", "debit"}, {"debit_amount", 500}, {"credit_amount", 0}},
                                                           {{"party_user_id", 8}, {"entry_type", "credit"}, {"debit_amount", 0}, {"credit_amount", 500}}})}}));
    // Searched in the raw text because parsed JSON cannot show the difference: 500 and 500.0
    // compare equal as numbers.
    EXPECT_EQ(server.requestsTo("journal_add").back().body.find("500.0"), std::string::npos) << "whole amounts as whole numbers";

    // An update names the journal by number; the voucher number goes without the sequence's
    // prefix and suffix.
    c->hasVoucherSequence.set(true);
    c->voucherPrefix.set(QStringLiteral("JV-"));
    c->voucherSuffix.set(QStringLiteral("/25"));
    c->showVoucherNumber.set(true);
    c->voucherNumberController->setText(QStringLiteral("7"));
    // An entry passed to saveEntry turns the save into an update: it goes to journal_update, where
    // the call without one went to journal_add.
    EXPECT_TRUE(bx::test::run(c->saveEntry(AccountingEntryData{.id = 7})));
    const ordered_json update = sent("journal_update");
    // ordered_json keeps the order in which keys were written, so begin() is the first key of the
    // body.
    EXPECT_EQ(update.begin().key(), "journal_id");
    EXPECT_EQ(update["journal_id"], 7);
    // The input holds 7 and the sequence would show JV-7/25, but the body carries just the string
    // "7".
    EXPECT_EQ(update["voucher_number"], "7");
}

TEST_F(JournalTest, ALineIsSentByItsSide)
{
    struct Case {
        const char* side;
        const char* entryType;
        double debit, credit;
    };
    // The side is read without regard to case. An unknown side such as X goes out as a credit with
    // both amounts 0, so its 250 appears on neither side.
    for (const Case& k : {Case{"Dr", "debit", 250, 0}, Case{"dr", "debit", 250, 0}, Case{"DR", "debit", 250, 0}, Case{"Cr", "credit", 0, 250},
                          Case{"cR", "credit", 0, 250}, Case{"X", "credit", 0, 0}}) {
        // This local `sent` hides the fixture's sent() inside the loop.
        const ordered_json sent = entry_rules::journalLineOf(line(k.side, 5, 250));
        EXPECT_EQ(sent["entry_type"], k.entryType) << k.side;
        EXPECT_EQ(sent["debit_amount"], k.debit) << k.side;
        EXPECT_EQ(sent["credit_amount"], k.credit) << k.side;
    }
    // The id is truncated, not rounded: 5.9 becomes 5 and not 6. The rate keeps its fraction.
    const ordered_json cut = entry_rules::journalLineOf(AccountingEntryItem{.quantity = 5.9, .rate = 12.5, .itemType = QStringLiteral("Dr")});
    EXPECT_EQ(cut["party_user_id"], 5) << "the account id cut to an integer";
    EXPECT_EQ(cut["debit_amount"], 12.5);
    // A line without a quantity has no account, which is sent as null and not as account 0.
    EXPECT_TRUE(entry_rules::journalLineOf(AccountingEntryItem{.rate = 10, .itemType = QStringLiteral("Cr")})["party_user_id"].is_null());
}

TEST_F(JournalTest, RepliesAreToasts)
{
    // The form is filled once here and not again, so each case saves what the one before it left.
    auto* c = balanced();
    struct Case {
        FakeReply reply;
        bool saved;
        const char* shown;
    };
    // A save counts as done when the HTTP status and the body's `status` both say so: the last
    // case has status 1 but HTTP 500 and fails, though its own message is still shown. A reply
    // without a message, or one that is not JSON, falls back to a fixed text.
    for (const Case& k : {Case{FakeReply::json(R"({"status":1})"), true, "Saved successfully"},
                          Case{FakeReply::json(R"({"status":1,"message":"Journal added"})"), true, "Journal added"},
                          Case{FakeReply::json(R"({"status":0})"), false, "Failed to save"},
                          Case{FakeReply::json(R"({"status":0,"message":"Voucher number already exists"})"), false, "Voucher number already exists"},
                          Case{FakeReply::json(R"({"status":0,"message":"Server busy"})", 503), false, "Server busy"},
                          Case{FakeReply::text("gateway down", "text/html", 502), false, "Failed to save"},
                          Case{FakeReply::json(R"({"status":1,"message":"Saved"})", 500), false, "Saved"}}) {
        server.reply("POST", "journal_add", k.reply);
        // Emptied before each save because the whole list is compared, which also proves that a
        // reply gives exactly one toast.
        messages->shown.clear();
        EXPECT_EQ(bx::test::run(c->saveEntry()), k.saved) << k.shown;
        clock.clock.advance(0);
        EXPECT_EQ(messages->shown, (QList<ShownMessage>{{QString::fromLatin1(k.saved ? "success" : "error"), QString::fromLatin1(k.shown)}})) << k.shown;
        EXPECT_FALSE(c->isLoading.peek());
    }
    EXPECT_FALSE(c->voucherNumberError.peek()) << "a duplicate is a toast, not a field error";
    EXPECT_EQ(c->voucherNumberServerError.peek(), QString());

    messages->shown.clear();
    connectivity.setKinds({bx::ConnectionKind::None});
    EXPECT_FALSE(bx::test::run(c->saveEntry()));
    // A thrown save shows a fixed text to the user, and the exception's own words go to the log.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Something went wrong. Please check logs.")});
    EXPECT_EQ(linesWith(QStringLiteral("Error during entry submit: Exception: No Internet Connection")).size(), 1);
    EXPECT_EQ(c->items.peek().size(), 2) << "the form kept";
}

} // namespace journal_test

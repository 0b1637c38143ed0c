// The expense, GST expense and cash and bank variants against the fake server: the plain
// expense's body and its amount, the GST expense's add and update, an entry found under the
// sibling type saving as what it is, and the cash and bank books' checks, pages and saves.

#include "app/widget/screen/account/controllers/cash_bank_controller.h"
#include "app/widget/screen/account/controllers/expense_controller.h"
#include "app/widget/screen/account/controllers/gst_expense_controller.h"
#include "tests/account_entry/entry_screen_test_support.h"
#include "tests/support/run_task.h"

#include <QCoro/QCoroTask>

namespace expense_cash_test {

using namespace entry_test;
using bx::test::FakeReply;
using bx::test::ReplyGate;
using bx::test::waitUntil;
using nlohmann::ordered_json;

// ordered_json iterates in insertion order, so the result shows where each key stands in the body
// as well as which keys are there.
std::vector<std::string> keysOf(const ordered_json& body)
{
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// A list reply of `count` rows with running ids: rows(2, 11, 3) holds ids 11 and 12 and says there
// are 3 pages. The four totals are fixed whatever the count and differ from each other, so a test
// can tell which one a controller read. Without `totalPage` the key is left out altogether.
std::string rows(int count, int first = 1, std::optional<int> totalPage = std::nullopt)
{
    ordered_json data = ordered_json::array();
    for (int i = 0; i < count; ++i)
        data.push_back({{"id", first + i}, {"voucher_number_manual", "CV-" + std::to_string(first + i)}, {"amount", "250.00"}});
    ordered_json reply{{"status", 1}, {"total_taxable_amount", "1.00"}, {"total_sgst_amount", "2.00"}, {"total_tax", "3.00"}, {"total_amount", "250.00"}, {"data", data}};
    if (totalPage)
        reply["total_page"] = *totalPage;
    return reply.dump();
}

// Fills an expense or a voucher with the fields a save needs, apart from the amount, which the
// test chooses. A refused save can then be traced to what the test itself changed.
class VoucherTest : public EntryScreenTest {
protected:
    // The body of the latest request to `endpoint`. It is a null value when there was none, so a
    // comparison fails cleanly and back() is not called on an empty list.
    ordered_json sent(const char* endpoint)
    {
        const auto requests = server.requestsTo(endpoint);
        return requests.empty() ? ordered_json() : requests.back().json();
    }

    // A plain expense of `amount` against party 21 and the rent account.
    template <class C = ExpenseController>
    C* expense(const QString& amount, const QString& type = QStringLiteral("Expense"))
    {
        gst(0, 0);
        auto* c = onScreen<C>(type);
        c->resetForm(true);
        c->selectedPaymentType.set(QStringLiteral("Debit"));
        c->selectedParty.set(party("Gujarat", 21));
        c->expenseAccount.set(CustomerListData{.id = 9004, .companyName = QStringLiteral("Shop Rent")});
        c->invNumberController->setText(QStringLiteral("EXP-9"));
        c->invoiceDate.set(QDateTime(QDate(2025, 4, 3), QTime(9, 0)));
        c->amountController->setText(amount);
        return c;
    }

    // The GST expense's own parts: a voucher date and one line.
    static void asGstExpense(GenericEntryController* c)
    {
        // Takes the base type because the plain expense's controller needs these parts too, once
        // it has taken on an entry of the GST list.
        c->voucherDate.set(QDateTime(QDate(2025, 4, 3), QTime(9, 0)));
        c->serviceSelectionController->selectedServices.set({service(1, "Electricity", 1200)});
    }

    // A cash voucher: a receipt of `amount` into account 9001 from party 9005.
    CashBankController* voucher(const QString& amount, const QString& type = QStringLiteral("Cash"))
    {
        auto* c = onScreen<CashBankController>(type);
        // The reset has to come before the fields: it clears the account name, the receipt type
        // and the amount, as the last test checks.
        c->resetForm(true);
        c->cashBankAccountName.set(QStringLiteral("Cash"));
        c->cashBankAccountId.set(9001);
        c->paymentReceiptType.set(QStringLiteral("Receipt"));
        c->selectedParty.set(CustomerListData{.id = 9005, .companyName = QStringLiteral("Patil Traders")});
        c->amountController->setText(amount);
        c->voucherDate.set(QDateTime(QDate(2025, 4, 8), QTime(9, 0)));
        // One day after the voucher date, so entry_date and check_dd_date cannot be mixed up in a
        // body unnoticed.
        c->checkDdDate.set(QDateTime(QDate(2025, 4, 9), QTime(9, 0)));
        return c;
    }
};

// ---- expenses ----

TEST_F(VoucherTest, APlainExpenseSendsItsTotalAsTyped)
{
    server.reply("POST", "expense_add", FakeReply::json(R"({"status":1})"));
    auto* c = expense(QStringLiteral(" 1500 "));
    c->remarkController->setText(QStringLiteral("April"));
    EXPECT_TRUE(bx::test::run(c->saveEntry()));
    // ordered_json objects compare as sequences of pairs, so this checks the order of the keys
    // too. The blanks around 1500 are gone, and the remark typed above does not appear.
    EXPECT_EQ(sent("expense_add"), (ordered_json{{"party_user_id", "21"},
                                                 {"expense_account_id", "9004"},
                                                 {"entry_type", "Debit"},
                                                 {"inv_number", "EXP-9"},
                                                 {"inv_date", "2025-04-03"},
                                                 {"total_amount", "1500"}}))
        << "keys in order, no remark, no lines, no tax";
    // The success message is shown from the manual clock, so it needs this step even with a delay
    // of 0. The vouchers below show theirs without it.
    clock.clock.advance(0);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Entry saved successfully")});
}

TEST_F(VoucherTest, AnAmountThatIsNoPlainNumberAboveZeroIsRefused)
{
    // Both endpoints would accept a save, so an amount that slipped through would return true and
    // leave a request behind.
    server.reply("POST", "expense_add", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "cash_add", FakeReply::json(R"({"status":1})"));
    // Letters, zero, a negative number, a thousands comma, a currency sign, a second decimal point
    // and nothing at all: each has to fail for both kinds of entry.
    for (const char* typed : {"abc", "0", "-5", "1,500", "₹500", "12.5.1", ""}) {
        auto* c = expense(QString::fromUtf8(typed));
        EXPECT_FALSE(bx::test::run(c->saveEntry())) << typed;
        EXPECT_TRUE(c->amountError.peek()) << typed;
        auto* cash = voucher(QString::fromUtf8(typed));
        EXPECT_FALSE(bx::test::run(cash->saveEntry())) << typed;
        EXPECT_TRUE(cash->amountError.peek()) << typed;
        // Only the amount is at fault, so the account, which voucher() filled in, must not be
        // marked with it.
        EXPECT_FALSE(cash->cashBankAccountError.peek()) << typed;
    }
    EXPECT_TRUE(server.requestsTo("expense_add").empty());
    EXPECT_TRUE(server.requestsTo("cash_add").empty());
    // The amount travels as text: 12.50 keeps its last zero, which a number turned back into text
    // could lose.
    EXPECT_TRUE(bx::test::run(expense(QStringLiteral("12.50"))->saveEntry()));
    EXPECT_EQ(sent("expense_add")["total_amount"], "12.50");
}

TEST_F(VoucherTest, APlainExpenseListSetsTheTotalAmountAlone)
{
    server.reply("POST", "expense_list", FakeReply::json(rows(2)));
    server.reply("POST", "gst_expense_list", FakeReply::json(rows(2)));
    auto* c = onScreen<ExpenseController>(QStringLiteral("Expense"));
    // A value the reply does not hold (its total_tax is 3.00), so the check below shows whether
    // the plain list wrote to this field.
    c->listTotalTax.set(QStringLiteral("7.00"));
    bx::test::run(c->fetchEntryList(true));
    EXPECT_EQ(sent("expense_list"), (ordered_json{{"page", "1"}}));
    EXPECT_EQ(c->listTotalAmount.peek(), QStringLiteral("250.00"));
    EXPECT_EQ(c->listTotalTax.peek(), QStringLiteral("7.00"));
    // The reply says 1.00, but the plain expense leaves the taxable total as it was.
    EXPECT_EQ(c->listTotalTaxable.peek(), QStringLiteral("0.00"));

    auto* g = onScreen<GstExpenseController>(QStringLiteral("GstExpense"));
    bx::test::run(g->fetchEntryList(true));
    // The GST list takes the taxable and tax totals from the same reply the plain list ignored
    // them in.
    EXPECT_EQ(g->listTotalTaxable.peek(), QStringLiteral("1.00"));
    EXPECT_EQ(g->listTotalTax.peek(), QStringLiteral("3.00"));

    connectivity.setKinds({bx::ConnectionKind::None});
    bx::test::run(c->fetchEntryList(true));
    bx::test::run(g->fetchEntryList(true));
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching Expense entries: Exception: No Internet Connection")).size(), 1);
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching GST Expense entries: Exception: No Internet Connection")).size(), 1);
    // A forced reload that fails leaves this list empty, while the cash book keeps its rows after
    // the same failure.
    EXPECT_TRUE(g->entries.rows.peek().isEmpty()) << "no made-up rows";
}

TEST_F(VoucherTest, AGstExpenseAddStartsWithThePaymentTypeAndItsUpdateHasNone)
{
    server.reply("POST", "gst_expense_add", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "gst_expense_update", FakeReply::json(R"({"status":1})"));
    // No amount is typed, and the save still goes through: for a GST expense the voucher date and
    // the line added next are enough.
    auto* g = expense<GstExpenseController>(QString(), QStringLiteral("GstExpense"));
    asGstExpense(g);
    g->remarkController->setText(QStringLiteral("bill 4"));
    EXPECT_TRUE(bx::test::run(g->saveEntry()));
    ordered_json body = sent("gst_expense_add");
    EXPECT_EQ(body.begin().key(), "payment_type");
    EXPECT_EQ(body["payment_type"], "Debit");
    std::vector<std::string> keys = keysOf(body);
    // Compares the tail of the body alone: in an add the remark comes near the end, just before
    // the account and the lines.
    EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()), (std::vector<std::string>{"remark", "expense_account_id", "items"}));
    ASSERT_EQ(body["items"].size(), 1u);

    // Passing an entry makes the same filled form an update of that entry, with its id sent as
    // text.
    EXPECT_TRUE(bx::test::run(g->saveEntry(AccountingEntryData{.id = 6})));
    body = sent("gst_expense_update");
    EXPECT_EQ(body.begin().key(), "gst_expense_id");
    EXPECT_EQ(body["gst_expense_id"], "6");
    EXPECT_FALSE(body.contains("payment_type"));
    keys = keysOf(body);
    EXPECT_EQ(std::vector<std::string>(keys.end() - 2, keys.end()), (std::vector<std::string>{"expense_account_id", "items"}));
    // In an update the remark moves forward. If it were missing, find() would return end(), which
    // is less than no other position, so the check would fail as well.
    EXPECT_LT(std::find(keys.begin(), keys.end(), "remark"), std::find(keys.begin(), keys.end(), "taxable_amount")) << "the remark before the amounts";
}

TEST_F(VoucherTest, AnExpenseFoundUnderTheOtherTypeSavesAsWhatItIs)
{
    // The GST list has no entry, so the search for id 8 has to go on to the plain list, where
    // rows(1, 8) supplies it.
    server.reply("POST", "gst_expense_list", FakeReply::json(R"({"status":1,"data":[]})"));
    server.reply("POST", "expense_list", FakeReply::json(rows(1, 8)));
    server.reply("POST", "expense_update", FakeReply::json(R"({"status":1})"));
    auto* g = expense<GstExpenseController>(QStringLiteral("1500"), QStringLiteral("GstExpense"));
    const auto found = bx::test::run(g->fetchEntryDetails(8));
    ASSERT_TRUE(found.has_value());
    // Finding the entry in the other list changes the controller's type, and the save that follows
    // picks its endpoint and body by that.
    EXPECT_EQ(g->type, QStringLiteral("Expense"));
    EXPECT_TRUE(bx::test::run(g->saveEntry(*found)));
    ordered_json body = sent("expense_update");
    // The plain update carries its id as the last key, whereas the GST update starts with it.
    EXPECT_EQ(keysOf(body).back(), "expense_voucher_id");
    EXPECT_EQ(body["expense_voucher_id"], "8");
    EXPECT_FALSE(body.contains("items"));
    EXPECT_TRUE(server.requestsTo("gst_expense_update").empty());

    // The plain list's controller with an entry of the GST list saves it as a GST expense.
    server.reply("POST", "expense_list", FakeReply::json(R"({"status":1,"data":[]})"));
    // The two lists change places: now only the GST list has an entry, with id 9.
    server.reply("POST", "gst_expense_list", FakeReply::json(rows(1, 9)));
    server.reply("POST", "gst_expense_update", FakeReply::json(R"({"status":1})"));
    auto* plain = expense(QStringLiteral("1500"));
    const auto other = bx::test::run(plain->fetchEntryDetails(9));
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(plain->type, QStringLiteral("GstExpense"));
    asGstExpense(plain);
    EXPECT_TRUE(bx::test::run(plain->saveEntry(*other)));
    body = sent("gst_expense_update");
    EXPECT_EQ(body["gst_expense_id"], "9");
    ASSERT_EQ(body["items"].size(), 1u);
    // The one request is from the first half of the test, so the count shows that the second half
    // added none.
    EXPECT_EQ(server.requestsTo("expense_update").size(), 1u) << "no plain save for it";
}

// ---- cash and bank ----

TEST_F(VoucherTest, AnEmptyVoucherMarksEveryMissingFieldOnce)
{
    auto* c = onScreen<CashBankController>(QStringLiteral("Cash"));
    c->resetForm(true);
    // Validation goes through all the fields and does not stop at the first gap: four are marked,
    // but the user sees a single message.
    EXPECT_FALSE(c->validateForm());
    EXPECT_TRUE(c->cashBankAccountError.peek());
    EXPECT_TRUE(c->paymentReceiptTypeError.peek());
    EXPECT_TRUE(c->partyError.peek());
    EXPECT_TRUE(c->amountError.peek());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Please fill all required fields")});
    EXPECT_TRUE(server.requestsTo("cash_add").empty());

    // The cheque fields shown and left empty hold nothing up.
    server.reply("POST", "cash_add", FakeReply::json(R"({"status":1})"));
    settings()->checkDdNumber.set(true);
    auto* ready = voucher(QStringLiteral("1500"));
    // Set by hand as a leftover mark; the save must clear it although the cheque number is still
    // empty.
    ready->checkDdNumberError.set(true);
    messages->shown.clear();
    EXPECT_TRUE(bx::test::run(ready->saveEntry()));
    EXPECT_FALSE(ready->checkDdNumberError.peek());
    EXPECT_FALSE(ready->checkDdDateError.peek());
    // Compares the kind of message as well as its text, and does so without moving the clock.
    EXPECT_EQ(messages->shown, (QList<ShownMessage>{{QStringLiteral("success"), QStringLiteral("Entry saved successfully")}})) << "at once";
}

TEST_F(VoucherTest, TheVoucherBodyInItsOrder)
{
    server.reply("POST", "cash_add", FakeReply::json(R"({"status":1,"message":"Cash entry added"})"));
    server.reply("POST", "cash_update", FakeReply::json(R"({"status":1})"));
    auto* c = voucher(QStringLiteral(" 1500 "));
    c->remarkController->setText(QStringLiteral("advance"));
    EXPECT_TRUE(bx::test::run(c->saveEntry()));
    EXPECT_EQ(sent("cash_add"), (ordered_json{{"cash_bank_account_id", "9001"},
                                              {"payment_receipt_type", "Receipt"},
                                              {"opposite_account_id", "9005"},
                                              {"entry_date", "2025-04-08"},
                                              {"amount", "1500"},
                                              {"check_dd_date", "2025-04-09"},
                                              {"remark", "advance"}}))
        << "the date goes with the number hidden; the empty cheque number is left out";
    // When the reply brings a message of its own, that is shown in place of the standard text.
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Cash entry added")});

    // These two switches bring voucher_number_manual, doc_number and doc_date into the body. The
    // test sets no document date, yet doc_date is sent. The cheque number joins because it now has
    // text.
    c->showVoucherNumber.set(true);
    c->showDocumentNumberDate.set(true);
    c->voucherNumberController->setText(QStringLiteral("CV-13"));
    c->docNumberController->setText(QStringLiteral("D-1"));
    c->checkDdNumberController->setText(QStringLiteral("000123"));
    EXPECT_TRUE(bx::test::run(c->saveEntry(AccountingEntryData{.id = 13})));
    EXPECT_EQ(keysOf(sent("cash_update")),
              (std::vector<std::string>{"cash_bank_account_id", "payment_receipt_type", "opposite_account_id", "voucher_number_manual", "entry_date", "amount",
                                        "doc_number", "doc_date", "check_dd_number", "check_dd_date", "remark", "cash_bank_voucher_id"}));
    EXPECT_EQ(sent("cash_update")["cash_bank_voucher_id"], "13");

    // Refused and failed saves keep the voucher.
    messages->shown.clear();
    // The server refuses with status 0 in the body: the save returns false and the server's reason
    // is shown.
    server.reply("POST", "cash_add", FakeReply::json(R"({"status":0,"message":"Account is closed"})"));
    EXPECT_FALSE(bx::test::run(c->saveEntry()));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Account is closed")});
    connectivity.setKinds({bx::ConnectionKind::None});
    EXPECT_FALSE(bx::test::run(c->saveEntry()));
    EXPECT_EQ(linesWith(QStringLiteral("Error saving CashBank entry: Exception: No Internet Connection")).size(), 1);
    // The blanks are still there: trimming is done for the body only, and none of the saves above
    // has rewritten the field.
    EXPECT_EQ(c->amountController->text(), QStringLiteral(" 1500 "));
    EXPECT_FALSE(c->isLoading.peek());
}

TEST_F(VoucherTest, TheBooksPageByTotalPageAndSearchUnderSearchQuery)
{
    server.reply("POST", "cash_list", FakeReply::json(rows(10, 1, 3)));
    auto* c = onScreen<CashBankController>(QStringLiteral("Cash"));
    bx::test::run(c->fetchEntryList(true));
    EXPECT_EQ(sent("cash_list"), (ordered_json{{"page", "1"}})) << "no empty entry_type, search or dates";
    EXPECT_TRUE(c->entries.hasMore.peek());
    EXPECT_EQ(c->listTotalAmount.peek(), QStringLiteral("250.00"));
    // The second page is short: ids 11 and 12 bring the rows from 10 to 12.
    server.reply("POST", "cash_list", FakeReply::json(rows(2, 11, 3)));
    bx::test::run(c->fetchEntryList());
    EXPECT_EQ(sent("cash_list")["page"], "2") << "page 1 of 3 advanced";
    // Page 2 of 3 leaves one to come, so total_page decides this and the number of rows does not.
    EXPECT_TRUE(c->entries.hasMore.peek()) << "a short page before the last";
    EXPECT_EQ(c->entries.rows.peek().size(), 12);

    // A full page of ten rows but no total_page: its size alone must not suggest that another page
    // follows.
    server.reply("POST", "cash_list", FakeReply::json(rows(10)));
    bx::test::run(c->fetchEntryList(true));
    EXPECT_FALSE(c->entries.hasMore.peek()) << "no total_page: one page";

    c->entries.searchText.set(QStringLiteral("patil"));
    bx::test::run(c->fetchEntryList(true));
    EXPECT_EQ(sent("cash_list"), (ordered_json{{"page", "1"}, {"search_query", "patil"}}));

    // A forced reload shows the rows it had until its reply.
    const auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "cash_list", FakeReply::json(rows(1, 90)).heldBy(gate));
    // Started detached because running it to its end here would wait for a reply that is held
    // until the gate opens below.
    bx::startDetached(c->fetchEntryList(true), QStringLiteral("reload"));
    // The fifth request: two pages, the reload without total_page, the search and this one.
    // Waiting for it ensures the reload is really under way before the rows are looked at.
    ASSERT_TRUE(waitUntil([this] { return server.requestsTo("cash_list").size() == 5; }));
    EXPECT_EQ(c->entries.rows.peek().size(), 10);
    gate->open();
    ASSERT_TRUE(waitUntil([c] { return !c->isLoading.peek(); }));
    EXPECT_EQ(c->entries.rows.peek().size(), 1);

    connectivity.setKinds({bx::ConnectionKind::None});
    bx::test::run(c->fetchEntryList(true));
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching CashBank list: Exception: No Internet Connection")).size(), 1);
    EXPECT_EQ(c->entries.rows.peek().size(), 1) << "kept";
}

TEST_F(VoucherTest, TheBooksReadTheirListByItsStatusWhateverTheHttpStatus)
{
    auto* c = onScreen<CashBankController>(QStringLiteral("Cash"));
    // The body says status 1 and page 1 of 2, so the rows are taken and more are expected despite
    // the HTTP error.
    server.reply("POST", "cash_list", FakeReply::json(rows(3, 1, 2), 500));
    bx::test::run(c->fetchEntryList(true));
    EXPECT_EQ(c->entries.rows.peek().size(), 3) << "a 500 whose body says status 1 is read";
    EXPECT_TRUE(c->entries.hasMore.peek());

    server.reply("POST", "cash_list", FakeReply::json(R"({"status":0,"message":"No data"})", 404));
    bx::test::run(c->fetchEntryList(true));
    EXPECT_EQ(c->entries.rows.peek().size(), 3) << "another status keeps the rows";

    server.reply("POST", "cash_list", FakeReply::text("Bad gateway", "text/html", 502));
    bx::test::run(c->fetchEntryList(true));
    EXPECT_EQ(c->entries.rows.peek().size(), 3) << "a body that is no JSON object changes nothing";

    // Every other list keeps reading only replies with HTTP 200.
    server.reply("POST", "expense_list", FakeReply::json(rows(3, 1, 2), 500));
    auto* e = onScreen<ExpenseController>(QStringLiteral("Expense"));
    bx::test::run(e->fetchEntryList(true));
    // The same body under the same HTTP 500 gives the expense list nothing.
    EXPECT_TRUE(e->entries.rows.peek().isEmpty());
}

TEST_F(VoucherTest, AVoucherOfTheBankBookUpdatesThere)
{
    server.reply("POST", "cash_list", FakeReply::json(R"({"status":1,"data":[]})"));
    server.reply("POST", "bank_list", FakeReply::json(rows(1, 30)));
    server.reply("POST", "bank_update", FakeReply::json(R"({"status":1})"));
    auto* c = voucher(QStringLiteral("500"));
    // The cash book is empty, so the entry is found in the bank book, and the controller stays
    // with that book for its list and its saves.
    const auto found = bx::test::run(c->fetchEntryDetails(30));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(c->listUrl(), QStringLiteral("bank_list"));
    EXPECT_TRUE(bx::test::run(c->saveEntry(*found)));
    EXPECT_EQ(sent("bank_update")["cash_bank_voucher_id"], "30");
    EXPECT_TRUE(server.requestsTo("cash_update").empty());

    c->resetForm(true);
    // Counted beforehand because the search for entry 30 has already asked the cash list; only the
    // increase shows that the reset led back to it.
    const size_t cashLists = server.requestsTo("cash_list").size();
    bx::test::run(c->fetchEntryList(true));
    EXPECT_EQ(server.requestsTo("cash_list").size(), cashLists + 1) << "the cash book again";
    EXPECT_FALSE(c->cashBankAccountName.peek().has_value());
    EXPECT_FALSE(c->paymentReceiptType.peek().has_value());
    EXPECT_EQ(c->amountController->text(), QString());
}

} // namespace expense_cash_test

// The demo garage's books on the stand-in server, as the cash and bank books, the journal and
// the six registers read them from the one voucher table: the four parties of the books (one
// customer keyed as " ACME" and as "ACME"), cheques with and without their dates, the journal a
// paisa short, which the final accounts do not take in, and in every register a bill without a
// party and one without a GSTIN.

#include "standin_fixture.h"

#include <cmath>
#include <set>

namespace bx::test {
namespace {

// Reads the seeded books of the demo garage through the report endpoints and checks that their
// rows, page counts and totals agree with one another. The helper allRows gathers a paged report
// into one list, and paise turns the amounts into whole numbers so that the sums can be compared
// exactly. The cash and bank books, the journal and the registers are each added up row by row and
// set against the totals in the reply. The journal test also deletes a voucher, so its readings
// before and after must stay in that order.
class BookSeedStandinTest : public StandinFixture {
protected:
    // Every row of a paged report, page by page until an empty page or the last page it names.
    std::vector<Json> allRows(const char* endpoint, const std::string& token, Json body = Json::object())
    {
        std::vector<Json> out;
        // The limit of fifty pages ends the loop even if the server kept sending rows without
        // naming a last page.
        for (int page = 1; page <= 50; ++page) {
            // The body is the function's own copy, so the caller's is untouched, and a search key
            // in it goes along with each page.
            body["page"] = page;
            const Answer a = post(endpoint, body, token);
            // EXPECT and not ASSERT, which cannot be used in a function that returns a value. The
            // check below then leaves the loop on a failed page.
            EXPECT_EQ(a.status(), 1) << endpoint << " page " << page << ": " << a.body.dump();
            if (a.status() != 1 || a.body["data"].empty())
                break;
            for (const Json& row : a.body["data"])
                out.push_back(row);
            // With 15 rows at ten a page total_page is 2, so the loop ends after page 2 without
            // asking for a third. A report without the key is read until an empty page.
            if (a.body.contains("total_page") && page >= a.body["total_page"].get<int>())
                break;
        }
        return out;
    }
};

long long paise(const Json& value)
{
    // Rounded, not cut: 0.29 * 100 gives 28.999999999999996 in a double, which must count as 29. A
    // value that is no number counts as 0, so an amount sent as text would show up as a wrong sum.
    return std::llround((value.is_number() ? value.get<double>() : 0.0) * 100);
}

std::string partyOf(const Json& row)
{
    const Json& party = row["opposite_account_detail"];
    // A row without an account object gives an empty name, which would appear in the set of
    // parties as an entry of its own and fail the comparison.
    return party.is_object() ? party.value("name", std::string()) : std::string();
}

TEST_F(BookSeedStandinTest, TheCashAndBankBooksDealWithFourPartiesAndCarryTheirCheques)
{
    const std::string owner = signIn(kOwnerPhone);
    const struct {
        const char* endpoint;
        std::size_t count;
    } books[] = {{"cash_report", 15}, {"bank_report", 12}};
    for (const auto& book : books) {
        const Answer first = post(book.endpoint, {{"page", 1}}, owner);
        ASSERT_EQ(first.status(), 1) << first.body.dump();
        // Ten rows to a page: 15 make 10 and 5, 12 make 10 and 2, so both books have two pages.
        EXPECT_EQ(first.body["data"].size(), 10u) << book.endpoint;
        EXPECT_EQ(first.body["total_page"], 2) << book.endpoint;
        const std::vector<Json> rows = allRows(book.endpoint, owner);
        ASSERT_EQ(rows.size(), book.count) << book.endpoint;

        std::set<std::string> parties;
        // Whole paise, so no rounding error builds up over the rows. A row that is not a Receipt
        // is added to the paid side.
        long long received = 0, paid = 0;
        for (const Json& row : rows) {
            parties.insert(partyOf(row));
            (row["payment_receipt_type"] == "Receipt" ? received : paid) += paise(row["amount"]);
            // A receipt prints its invoice; a payment has none to show.
            const std::string url = row.value("invoice_url", std::string());
            // Compares two truths, so it fails both for a receipt without an invoice and for a
            // payment with one.
            EXPECT_EQ(url.empty(), row["payment_receipt_type"] == "Payment") << book.endpoint << " " << row["voucher_number"];
        }
        // The names are compared untrimmed: the leading space keeps the two spellings of the
        // customer apart.
        EXPECT_EQ(parties, (std::set<std::string>{" ACME", "ACME", "Chetan Rao", "Deepa Nair"})) << book.endpoint;
        // The totals come from the reply to page 1 but are compared with the sum over all pages,
        // so they must cover the whole book and not just the ten rows shown.
        EXPECT_EQ(paise(first.body["total_receipted"]), received) << book.endpoint;
        EXPECT_EQ(paise(first.body["total_payment"]), paid) << book.endpoint;
        EXPECT_EQ(paise(first.body["total_amount"]), received + paid) << book.endpoint;
    }

    // Sorts the bank rows by what they carry: no number at all, a number without a date, or both.
    // The counts expected below, 4, 6 and 2, make up the book's 12 rows.
    int dated = 0, undated = 0, none = 0;
    for (const Json& row : allRows("bank_report", owner)) {
        const std::string number = row.value("check_dd_number", std::string());
        const std::string date = row.value("check_dd_date", std::string());
        if (number.empty())
            ++none;
        else if (date.empty())
            ++undated;
        else {
            ++dated;
            EXPECT_EQ(date, row["voucher_date"].get<std::string>()) << "a cheque is dated the day of its voucher";
        }
    }
    EXPECT_EQ(dated, 4);
    EXPECT_EQ(undated, 6);
    EXPECT_EQ(none, 2) << "the transfers";
    EXPECT_TRUE(allRows("cash_report", owner)[0].value("check_dd_number", std::string()).empty()) << "cash goes without cheques";

    // A search finds the customer under both spellings.
    const std::vector<Json> acme = allRows("cash_report", owner, {{"search", "acme"}});
    std::set<std::string> found;
    for (const Json& row : acme)
        found.insert(partyOf(row));
    EXPECT_EQ(found, (std::set<std::string>{" ACME", "ACME"}));
}

TEST_F(BookSeedStandinTest, OneJournalIsAPaisaShortAndTheFinalAccountsDoNotTakeItIn)
{
    const std::string owner = signIn(kOwnerPhone);
    const Answer report = post("journal_report", {{"page", 1}}, owner);
    ASSERT_EQ(report.status(), 1) << report.body.dump();
    EXPECT_EQ(report.body["total_page"], 1);
    const Json& data = report.body["data"];
    ASSERT_EQ(data.size(), 8u);
    EXPECT_EQ(paise(report.body["total_debit"]) - paise(report.body["total_credit"]), 1) << "the report is a paisa apart";

    // 0 stands for no short voucher found yet.
    std::int64_t shortId = 0;
    int split = 0;
    long long debit = 0, credit = 0;
    for (const Json& v : data) {
        debit += paise(v["total_debit"]);
        credit += paise(v["total_credit"]);
        // Started anew for each voucher, since its lines must add up to its own totals, even in
        // the voucher that is off.
        long long lineDebit = 0, lineCredit = 0;
        for (const Json& line : v["items"]) {
            lineDebit += paise(line["debit_amount"]);
            lineCredit += paise(line["credit_amount"]);
            EXPECT_FALSE(line["account_name"].get<std::string>().empty());
        }
        EXPECT_EQ(lineDebit, paise(v["total_debit"])) << v["voucher_number"] << ": the lines make the voucher";
        EXPECT_EQ(lineCredit, paise(v["total_credit"])) << v["voucher_number"];
        if (paise(v["total_debit"]) != paise(v["total_credit"])) {
            // Still 0 at the first voucher that is off; a second one would find the id already set
            // and fail here.
            EXPECT_EQ(shortId, 0) << "only one voucher is off";
            EXPECT_EQ(paise(v["total_debit"]) - paise(v["total_credit"]), 1) << v["voucher_number"];
            shortId = v["id"].get<std::int64_t>();
        }
        // Adds 1 for a voucher with exactly four lines and 0 otherwise.
        split += v["items"].size() == 4u;
    }
    EXPECT_EQ(debit, paise(report.body["total_debit"]));
    EXPECT_EQ(credit, paise(report.body["total_credit"]));
    EXPECT_EQ(split, 1) << "one voucher over four accounts";
    // Without an id there is nothing to delete, so the test stops before the steps that depend on
    // it.
    ASSERT_NE(shortId, 0);

    // The final accounts are built from the bills and the books, not the journals: the trading
    // and profit and loss accounts balance their sides, and the balance sheet's difference is
    // the same with the short journal gone.
    for (const char* endpoint : {"trading_report", "profit_loss_report"}) {
        const Answer r = post(endpoint, Json::object(), owner);
        EXPECT_EQ(paise(r.body["total_debit"]), paise(r.body["total_credit"])) << endpoint;
    }
    // Must be read before the delete, as it is the reading the later one is compared with.
    const Answer before = post("balance_sheet_report", Json::object(), owner);
    const Answer deleted = post("account_entry_delete", {{"entry_id", shortId}, {"type", "journal"}}, owner);
    ASSERT_EQ(deleted.status(), 1) << deleted.body.dump();
    const Answer after = post("balance_sheet_report", Json::object(), owner);
    // Compares the two readings only; the difference itself need not be zero.
    EXPECT_EQ(after.body["difference"], before.body["difference"]);
    EXPECT_EQ(after.body["total_assets"], before.body["total_assets"]);
    EXPECT_EQ(after.body["total_liabilities"], before.body["total_liabilities"]);
    const Answer balanced = post("journal_report", {{"page", 1}}, owner);
    // One fewer than the 8 read at the start, so the delete took just the short voucher.
    EXPECT_EQ(balanced.body["data"].size(), 7u);
    EXPECT_EQ(paise(balanced.body["total_debit"]), paise(balanced.body["total_credit"])) << "the rest balance";
}

TEST_F(BookSeedStandinTest, EveryRegisterHoldsTwelveBillsOneWithoutPartyAndOneWithoutGstin)
{
    const std::string owner = signIn(kOwnerPhone);
    for (const char* endpoint : {"sales_register_report", "purchase_register_report", "credit_note_with_stock_register_report",
                                 "credit_note_without_stock_register_report", "debit_note_with_stock_register_report",
                                 "debit_note_without_stock_register_report"}) {
        const Answer first = post(endpoint, {{"page", 1}}, owner);
        ASSERT_EQ(first.status(), 1) << endpoint << ": " << first.body.dump();
        // Twelve bills at ten a page: ten, then two, then none.
        EXPECT_EQ(first.body["data"].size(), 10u) << endpoint;
        EXPECT_EQ(post(endpoint, {{"page", 2}}, owner).body["data"].size(), 2u) << endpoint;
        EXPECT_TRUE(post(endpoint, {{"page", 3}}, owner).body["data"].empty()) << endpoint << ": a page past the end brings no bills";

        const std::vector<Json> bills = allRows(endpoint, owner);
        ASSERT_EQ(bills.size(), 12u) << endpoint;
        int withoutParty = 0, withoutGstin = 0;
        long long taxable = 0, state = 0, central = 0, integrated = 0, total = 0;
        for (const Json& bill : bills) {
            const bool named = !bill["party_name"].get<std::string>().empty();
            withoutParty += !named;
            // Counts a missing GSTIN only on a bill that names its party, so the bill without a
            // party is not counted a second time here.
            withoutGstin += named && bill["party_gstin_no"].get<std::string>().empty();
            taxable += paise(bill["gst_assessable_amount"]);
            state += paise(bill["state_tax_amount"]);
            central += paise(bill["central_tax_amount"]);
            integrated += paise(bill["integrated_tax_amount"]);
            total += paise(bill["bill_amount"]);
            // The taxable amount and the three taxes must make the bill to the paisa, with no
            // allowance for rounding.
            EXPECT_EQ(paise(bill["gst_assessable_amount"]) + paise(bill["state_tax_amount"]) + paise(bill["central_tax_amount"]) +
                          paise(bill["integrated_tax_amount"]),
                      paise(bill["bill_amount"]))
                << endpoint << " " << bill["bill_no"];
        }
        EXPECT_EQ(withoutParty, 1) << endpoint;
        EXPECT_EQ(withoutGstin, 1) << endpoint;
        // As with the books, the totals sent with page 1 must equal the sums over all twelve
        // bills, though that page lists only ten.
        EXPECT_EQ(paise(first.body["total_taxable_amount"]), taxable) << endpoint;
        EXPECT_EQ(paise(first.body["total_state_tax_amount"]), state) << endpoint;
        EXPECT_EQ(paise(first.body["total_central_tax_amount"]), central) << endpoint;
        EXPECT_EQ(paise(first.body["total_integrated_tax_amount"]), integrated) << endpoint;
        EXPECT_EQ(paise(first.body["total_bill_amount"]), total) << endpoint;
    }
}

} // namespace
} // namespace bx::test

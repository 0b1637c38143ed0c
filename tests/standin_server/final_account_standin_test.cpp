// The final accounts, the day book's PDF and the voucher delete on the stand-in server: the
// demo garage's balance sheet does not balance, the statements' groups follow the search and
// the group, the PDF goes to a client that asks for one, and a deleted voucher leaves every
// report while a locked one stays.

#include "standin_fixture.h"

#include <httplib.h>

namespace bx::test {
namespace {

// Checks the final account statements, the day book PDF, voucher deletion and invoice access
// through the same HTTP endpoints a client would call. Statement tests compare a filtered reply
// with the full one; the deletion test picks its vouchers from live report rows and confirms the
// outcome in both the reports and the table's row count. Deletion steps depend on their order,
// since the later counts build on the earlier ones. PDF and invoice tests use a plain HTTP client
// so that headers and status codes can be compared.
class FinalAccountStandinTest : public StandinFixture {};

// Keeps the groups in the order the server sent them, so comparisons against a vector check order
// as well as content. An empty array gives an empty vector.
std::vector<std::string> names(const Json& groups)
{
    std::vector<std::string> out;
    for (const Json& g : groups)
        out.push_back(g["group_name"].get<std::string>());
    return out;
}

TEST_F(FinalAccountStandinTest, TheStatementsCarryTheirSidesTotalsAndResults)
{
    const std::string owner = signIn(kOwnerPhone);
    const Answer sheet = post("balance_sheet_report", Json::object(), owner);
    ASSERT_EQ(sheet.status(), 1) << sheet.body.dump();
    EXPECT_EQ(names(sheet.body["liabilities"]), (std::vector<std::string>{"Capital Account", "Sundry Creditors", "Duties & Taxes"}));
    EXPECT_EQ(sheet.body["assets"].size(), 5u);
    EXPECT_FALSE(sheet.body["assets"][1]["accounts"].empty()) << "the debtors by party";
    EXPECT_TRUE(sheet.body["difference_found"].get<bool>()) << "the demo's books do not balance";
    // The difference is reported without a sign: liabilities of 900 and assets of 1000 give 100,
    // as would the reverse.
    EXPECT_NEAR(sheet.body["difference"].get<double>(),
                std::fabs(sheet.body["total_liabilities"].get<double>() - sheet.body["total_assets"].get<double>()), 0.011);

    const Answer found = post("balance_sheet_report", {{"search", "debtors"}}, owner);
    EXPECT_EQ(names(found.body["assets"]), (std::vector<std::string>{"Sundry Debtors"}));
    EXPECT_TRUE(found.body["liabilities"].empty());
    // Filtering hides groups but must not change the totals, so they are compared with the
    // unfiltered reply.
    EXPECT_EQ(found.body["total_assets"], sheet.body["total_assets"]) << "the totals are the whole statement's";
    EXPECT_EQ(names(post("balance_sheet_report", {{"group_id", 25}}, owner).body["liabilities"]), (std::vector<std::string>{"Sundry Creditors"}));
    // The same group id is sent as a number above and as text here, and both forms must select the
    // same group.
    EXPECT_EQ(names(post("balance_sheet_report", {{"group_id", "25"}}, owner).body["liabilities"]), (std::vector<std::string>{"Sundry Creditors"}));

    for (const char* endpoint : {"trading_report", "profit_loss_report"}) {
        const Answer r = post(endpoint, Json::object(), owner);
        ASSERT_EQ(r.status(), 1) << endpoint;
        EXPECT_FALSE(r.body["debit"].empty()) << endpoint;
        EXPECT_FALSE(r.body["credit"].empty()) << endpoint;
        EXPECT_NEAR(r.body["total_debit"].get<double>(), r.body["total_credit"].get<double>(), 0.011) << endpoint << ": the result balances both sides";
    }
    const Answer trading = post("trading_report", Json::object(), owner);
    // At least one of the two must be exactly zero, so a profit and a loss cannot both be
    // reported; breaking even, with both at zero, also passes.
    EXPECT_TRUE(trading.body["gross_profit"].get<double>() == 0 || trading.body["gross_loss"].get<double>() == 0);
    EXPECT_EQ(post("trading_report", {{"search", true}}, owner).status(), 0) << "a search that is no text";
}

TEST_F(FinalAccountStandinTest, TheDayBookPdfGoesToAClientThatAsksForOne)
{
    const std::string owner = signIn(kOwnerPhone);
    EXPECT_EQ(post("day_book_report", {{"page", 1}}, owner).body["pdf_url"], "day_book_pdf");
    httplib::Client client("127.0.0.1", m_server->port());
    patient(client);
    // The Accept header names application/pdf, which is how this request asks for the file itself
    // from an endpoint that refuses JSON readers.
    const httplib::Headers headers{{"Authorization", "Bearer " + owner}, {"Accept", "application/pdf, application/json"}};
    const httplib::Result pdf = client.Post("/api/day_book_pdf", headers, R"({"voucher_type":"Sales"})", "application/json");
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->status, 200);
    EXPECT_EQ(pdf->get_header_value("Content-Type"), "application/pdf");
    EXPECT_EQ(pdf->body.rfind("%PDF", 0), 0u);
    EXPECT_NE(pdf->body.find("Day Book Report"), std::string::npos);

    const Answer json = post("day_book_pdf", Json::object(), owner);
    EXPECT_EQ(json.status(), 0) << "a client that reads JSON gets a refusal, not bytes";
    EXPECT_EQ(post("day_book_pdf", Json::object()).message(), "Not Authorized");
}

TEST_F(FinalAccountStandinTest, ADeletedVoucherLeavesEveryReportAndALockedOneStays)
{
    const std::string owner = signIn(kOwnerPhone);
    const Answer cash = post("cash_report", {{"page", 1}}, owner);
    ASSERT_EQ(cash.status(), 1);
    Json target;
    // Takes the first row whose id is not a multiple of 6: with ids 12, 13 and 14 it skips 12 and
    // keeps 13. The null check stops later rows from replacing it.
    for (const Json& row : cash.body["data"])
        if (row["id"].get<std::int64_t>() % 6 != 0 && target.is_null())
            target = row;
    ASSERT_FALSE(target.is_null());
    const std::int64_t id = target["id"].get<std::int64_t>();
    // Counted before any delete attempt, so one successful delete and two refused ones must leave
    // exactly one row fewer.
    const std::int64_t before = countRows("report_vouchers");

    // Has to come before the real delete; afterwards the voucher would be gone, and "Entry not
    // found" would no longer show that the kind was compared.
    EXPECT_EQ(post("account_entry_delete", {{"entry_id", id}, {"type", "journal"}}, owner).message(), "Entry not found") << "the wrong kind";
    const Answer deleted = post("account_entry_delete", {{"entry_id", id}, {"type", "cash_bank"}}, owner);
    EXPECT_EQ(deleted.status(), 1) << deleted.body.dump();
    EXPECT_EQ(countRows("report_vouchers"), before - 1);
    for (const char* report : {"cash_report", "day_book_report"}) {
        // Reads on until a page comes back empty. The limit of 20 ends the loop even if a report
        // kept returning rows for every page number.
        for (int page = 1; page <= 20; ++page) {
            const Answer a = post(report, {{"page", page}}, owner);
            for (const Json& row : a.body["data"])
                EXPECT_NE(row["id"].get<std::int64_t>(), id) << report;
            if (a.body["data"].empty())
                break;
        }
    }

    // A locked voucher: its day-book line says so, and the delete is refused.
    std::int64_t locked = 0;
    std::string type;
    // The break below leaves only the inner loop, so the outer condition also tests locked to stop
    // asking for pages once a voucher is found. Zero stands for none found yet.
    for (int page = 1; page <= 20 && !locked; ++page) {
        const Answer lines = post("day_book_report", {{"page", page}}, owner);
        for (const Json& row : lines.body["data"]) {
            if (!row["is_deletable"].get<bool>()) {
                locked = row["voucher_id"].get<std::int64_t>();
                type = row["voucher_type"].get<std::string>();
                break;
            }
        }
    }
    ASSERT_NE(locked, 0);
    // Translates the report's voucher type into the kind the delete expects, such as "Credit Note"
    // into "credit_note"; types not named here fall through to "cash_bank". A wrong kind could be
    // refused as not found, which would hide the closed-period message checked below.
    const std::string kind = type == "Sales" ? "sale" : type == "Purchase" ? "purchase" : type == "Journal" ? "journal" : type == "Expense" ? "expense"
                           : type == "Credit Note" ? "credit_note" : type == "Debit Note" ? "debit_note" : "cash_bank";
    const Answer refused = post("account_entry_delete", {{"entry_id", locked}, {"type", kind}}, owner);
    EXPECT_EQ(refused.status(), 0);
    EXPECT_EQ(refused.message(), "This voucher's period is closed; it cannot be deleted.");
    EXPECT_EQ(countRows("report_vouchers"), before - 1);
}

TEST_F(FinalAccountStandinTest, AVouchersInvoiceIsServedToItsOwnBusinessOnly)
{
    const std::string owner = signIn(kOwnerPhone);
    std::string url;
    const Answer lines = post("day_book_report", {{"page", 1}}, owner);
    // Keeps the first usable URL. The is_string test comes before get because reading a null value
    // as a string would throw.
    for (const Json& row : lines.body["data"])
        if (url.empty() && row["invoice_url"].is_string() && !row["invoice_url"].get<std::string>().empty())
            url = row["invoice_url"].get<std::string>();
    ASSERT_FALSE(url.empty());
    // Drops the scheme and host, because the client already holds the address and takes a path.
    const std::string path = url.substr(url.find("/report_vouchers/"));
    httplib::Client client("127.0.0.1", m_server->port());
    patient(client);
    const httplib::Result pdf = client.Get(path.c_str(), httplib::Headers{{"Authorization", "Bearer " + owner}});
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->status, 200);
    EXPECT_EQ(pdf->body.rfind("%PDF", 0), 0u);
    const httplib::Result none = client.Get(path.c_str());
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 401);
    // The second garage has a valid token of its own, so its 404 comes from ownership of the
    // voucher, unlike the 401 for a request with no token.
    const std::string stranger = signUpGarage("9000000031", "other@example.com");
    const httplib::Result other = client.Get(path.c_str(), httplib::Headers{{"Authorization", "Bearer " + stranger}});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);
}

} // namespace
} // namespace bx::test

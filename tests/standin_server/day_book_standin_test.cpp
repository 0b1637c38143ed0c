// The day book on the stand-in server: the report's totals per kind and its cash and bank
// balances, its PDF as a download, and its spreadsheet for a signed-in GET.

#include "standin_fixture.h"

#include <httplib.h>

namespace bx::test {
namespace {

// Requests the day book in three forms, as a JSON report, a PDF and a CSV export, and checks that
// they agree with the chosen voucher type. The report goes through the fixture's post, while the
// two files are fetched with an HTTP client aimed at the fixture's server, since their raw bytes
// and HTTP status are what is compared. One owner token serves all the signed-in requests.
class DayBookStandinTest : public StandinFixture {};

TEST_F(DayBookStandinTest, TheReportCarriesItsTotalsBalancesDownloadAndExport)
{
    const std::string owner = signIn(kOwnerPhone);
    const Answer all = post("day_book_report", {{"page", 1}}, owner);
    ASSERT_EQ(all.status(), 1) << all.body.dump();
    const Json& summary = all.body["summary"];
    // A missing key falls back to 0.0 and so fails the greater-than-zero check, just as a zero
    // total would.
    for (const char* key : {"total_sales", "total_purchases", "total_receipts", "total_payments", "total_expenses", "total_credit_notes",
                            "total_debit_notes", "total_journals"})
        EXPECT_GT(summary.value(key, 0.0), 0.0) << key;
    EXPECT_EQ(summary["opening_balance"], 25000.0);
    // The tolerance allows a difference of one hundredth plus a little floating-point error, so
    // 100.00 against 100.01 passes and 100.02 fails.
    EXPECT_NEAR(summary["closing_balance"].get<double>(), summary["closing_cash_in_hand"].get<double>() + summary["closing_bank_balance"].get<double>(), 0.011);
    EXPECT_EQ(all.body["total_sales_amount"], summary["total_sales"]) << "the top level repeats them";

    const Answer sales = post("day_book_report", {{"page", 1}, {"voucher_type", "Sales"}}, owner);
    EXPECT_EQ(sales.body["summary"]["total_purchases"], 0.0) << "the totals follow the filter";
    EXPECT_GT(sales.body["summary"]["total_sales"].get<double>(), 0.0);

    httplib::Client client("127.0.0.1", m_server->port());
    patient(client);
    const httplib::Headers headers{{"Authorization", "Bearer " + owner}, {"Accept", "application/pdf, application/json"}};
    const httplib::Result pdf = client.Post("/api/day_book_pdf_download", headers, R"({"voucher_type":"Sales"})", "application/json");
    // The result is false when no response arrived, and it must not be dereferenced then.
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->status, 200);
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(pdf->body.rfind("%PDF", 0), 0u);

    const httplib::Result csv = client.Get("/api/day_book_export?voucher_type=Sales&search=SI-00", httplib::Headers{{"Authorization", "Bearer " + owner}});
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->status, 200);
    EXPECT_EQ(csv->body.rfind("Date,Voucher No,Type", 0), 0u);
    EXPECT_NE(csv->body.find("SI-001"), std::string::npos);
    EXPECT_EQ(csv->body.find("PI-"), std::string::npos) << "only the filtered kind";
    const httplib::Result refused = client.Get("/api/day_book_export");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
}

} // namespace
} // namespace bx::test

// Sales invoices and sales orders on the stand-in server: the demo garage's seeded pages with
// their totals, a search and a date range, one entry by id, a save with the duplicate-number
// refusal and its update, the delete, and the exports to signed-in callers only.

#include "standin_fixture.h"

#include <QDateTime>
#include <httplib.h>

namespace bx::test {
namespace {

class VoucherStandinTest : public StandinFixture {};

// Takes one sale through its whole life: add, refused duplicate, update, refused change of number,
// delete. The steps build on each other, since the id found after the add is used to the end.
TEST_F(VoucherStandinTest, SalesPagesSaveAndDelete)
{
    const std::string owner = signIn(kOwnerPhone);
    const Answer first = post("sale_list", {{"page", "1"}}, owner);
    ASSERT_EQ(first.status(), 1) << first.body.dump();
    // A full page is ten rows. Page 2 below is full as well and total_page is 2, so the garage
    // starts with 20 invoices, SAL-020 at the top.
    ASSERT_EQ(first.body["data"].size(), 10u);
    EXPECT_EQ(first.body["data"][0]["inv_number"], "SAL-020") << "newest first";
    EXPECT_TRUE(first.body["data"][0]["party_detail"].is_object());
    EXPECT_FALSE(first.body["data"][0]["items"].empty());
    // The totals are text with two decimals, such as "0.00", so they are compared as strings.
    EXPECT_TRUE(first.body["total_amount"].is_string());
    EXPECT_TRUE(first.body["total_tax"].is_string());
    EXPECT_NE(first.body["total_tax"], "0.00") << "some invoices carry GST";
    EXPECT_EQ(post("sale_list", {{"page", "2"}}, owner).body["data"].size(), 10u);
    EXPECT_EQ(post("sale_list", {{"page", "1"}}, owner).body["total_page"], 2);
    EXPECT_EQ(post("estimate_sale_list", {{"page", "1"}}, owner).body["data"].size(), 3u);
    // The search is in small letters and the number in capitals, so a hit shows that case does not
    // matter.
    EXPECT_EQ(post("sale_list", {{"page", "1"}, {"search", "sal-003"}}, owner).body["data"].size(), 1u);
    EXPECT_EQ(post("sale_list", {{"page", "1"}, {"start_date", "2025-03-01"}, {"end_date", "2025-03-02"}}, owner).body["data"].size(), 2u);

    const std::int64_t id = first.body["data"][0]["id"].get<std::int64_t>();
    // Looking up by id needs no page and answers in the same shape as the list, with one row in
    // `data`.
    const Answer one = post("sale_list", {{"id", std::to_string(id)}}, owner);
    ASSERT_EQ(one.body["data"].size(), 1u);
    EXPECT_EQ(one.body["data"][0]["id"], id);

    const Json sale{{"payment_type", "Debit"}, {"party_user_id", "9101"}, {"inv_number", "SAL-100"}, {"inv_date", "2025-03-20"},
                    {"taxable_amount", "100.00"}, {"total_amount", "100.00"}, {"items", Json::array({{{"item_name", "Wash"}, {"rate", 100}}})}};
    EXPECT_EQ(post("sale_add", sale, owner).status(), 1);
    // The very same body again: only the number, now taken by the first save, stands in its way.
    const Answer again = post("sale_add", sale, owner);
    EXPECT_EQ(again.status(), 0);
    EXPECT_EQ(again.message(), "Invoice No. is duplicate");
    const Answer listed = post("sale_list", {{"page", "1"}}, owner);
    // Relies on the new sale being the first row of page 1, where SAL-020 was before. If the order
    // of the list changed, the update and the delete below would hit another invoice.
    const std::int64_t added = listed.body["data"][0]["id"].get<std::int64_t>();
    EXPECT_EQ(listed.body["data"][0]["party_detail"]["username"], "Rahul Sharma") << "the customer the seeded sales name";
    Json update = sale;
    // The update sends the whole sale again with its id added, so its number SAL-100 is found in
    // the books, but on the entry being updated.
    update["sale_id"] = std::to_string(added);
    update["remark"] = "paid in cash";
    EXPECT_EQ(post("sale_update", update, owner).status(), 1) << "its own number is no duplicate";
    EXPECT_EQ(post("sale_list", {{"id", std::to_string(added)}}, owner).body["data"][0]["remark"], "paid in cash");
    // SAL-001 belongs to a seeded invoice, so this time the number is taken by another entry and
    // the update is refused.
    update["inv_number"] = "SAL-001";
    EXPECT_EQ(post("sale_update", update, owner).message(), "Invoice No. is duplicate");

    // The id exists, but as a sale and not as an estimate. The delete that follows succeeds only
    // because this one left the entry in place.
    EXPECT_EQ(post("account_entry_delete", {{"entry_id", added}, {"type", "estimate_sale"}}, owner).status(), 0);
    EXPECT_EQ(post("account_entry_delete", {{"entry_id", added}, {"type", "sale"}}, owner).status(), 1);
    EXPECT_EQ(post("sale_list", {{"id", std::to_string(added)}}, owner).body["data"].size(), 0u);
}

// Runs nine kinds of entry through the same steps: list, add, find on top, update, read by id,
// delete. Each case removes what it added, so it leaves no entry behind for those after it.
TEST_F(VoucherStandinTest, EveryOtherTypeListsItsSeedsSavesFindsAndDeletes)
{
    const std::string owner = signIn(kOwnerPhone);
    // `kind` gives the endpoint names, as in purchase_list and purchase_add. `seeded` is the
    // number of rows on the first page before the add, and `idKey` is the field that names the
    // entry in an update.
    struct Case {
        const char* kind;
        Json listBody;
        size_t seeded;
        const char* idKey;
        const char* deleteType;
        Json save;
    };
    const Json line{{"item_name", "BRAKE PAD"}, {"quantity", 1}, {"rate", 500}, {"item_type", "goods"}};
    // Cash and bank share cash_bank_voucher_id and the delete type cash_bank, but are listed
    // apart; their saves name account 9001 and account 9002. The journal's two lines balance, 700
    // debit against 700 credit. The 10 for cash is a full page, not the number of its vouchers.
    const Case cases[] = {
        {"purchase", {{"page", "1"}}, 3, "purchase_id", "purchase",
         {{"payment_type", "Debit"}, {"party_user_id", "9005"}, {"inv_number", "PUR-900"}, {"inv_date", "2025-04-20"}, {"total_amount", "500.00"},
          {"items", Json::array({line})}}},
        {"estimate_purchase", {{"page", "1"}}, 2, "purchase_id", "estimate_purchase",
         {{"payment_type", "Debit"}, {"party_user_id", "9006"}, {"inv_number", "PO-900"}, {"inv_date", "2025-04-20"}, {"items", Json::array({line})}}},
        {"journal", {{"page", 1}, {"entry_type", "Journal Entry"}}, 3, "journal_id", "journal",
         {{"voucher_type", "Journal Entry"}, {"voucher_date", "2025-04-20"}, {"voucher_number", "JV-900"},
          {"items", Json::array({{{"party_user_id", 9004}, {"entry_type", "debit"}, {"debit_amount", 700}, {"credit_amount", 0}},
                                 {{"party_user_id", 9001}, {"entry_type", "credit"}, {"debit_amount", 0}, {"credit_amount", 700}}})}}},
        {"credit_note", {{"page", "1"}, {"entry_type", "Credit Note"}, {"stock_status", "With Stock"}}, 2, "credit_note_id", "credit_note",
         {{"party_user_id", "9005"}, {"entry_type", "Credit Note"}, {"stock_status", "With Stock"}, {"cn_date", "2025-04-20"}, {"cn_number", "CN-900"},
          {"items", Json::array({line})}}},
        {"debit_note", {{"page", "1"}, {"entry_type", "Debit Note"}, {"stock_status", "With Stock"}}, 1, "debit_note_id", "debit_note",
         {{"party_user_id", "9006"}, {"entry_type", "Debit Note"}, {"stock_status", "With Stock"}, {"dn_date", "2025-04-20"}, {"dn_number", "DN-900"},
          {"items", Json::array({line})}}},
        {"expense", {{"page", "1"}}, 2, "expense_voucher_id", "expense",
         {{"party_user_id", "9005"}, {"expense_account_id", "9004"}, {"entry_type", "Debit"}, {"inv_number", "EXP-900"}, {"inv_date", "2025-04-20"},
          {"total_amount", "1500"}}},
        {"gst_expense", {{"page", "1"}}, 2, "gst_expense_id", "gst_expense",
         {{"payment_type", "Debit"}, {"party_user_id", "9004"}, {"inv_number", "GEX-900"}, {"inv_date", "2025-04-20"}, {"items", Json::array({line})}}},
        {"cash", {{"page", "1"}}, 10, "cash_bank_voucher_id", "cash_bank",
         {{"cash_bank_account_id", "9001"}, {"payment_receipt_type", "Payment"}, {"opposite_account_id", "9005"}, {"voucher_number_manual", "CV-900"},
          {"entry_date", "2025-04-20"}, {"amount", "1500"}}},
        {"bank", {{"page", "1"}}, 2, "cash_bank_voucher_id", "cash_bank",
         {{"cash_bank_account_id", "9002"}, {"payment_receipt_type", "Receipt"}, {"opposite_account_id", "9006"}, {"entry_date", "2025-04-20"},
          {"amount", "800"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string kind = c.kind;
        // The seeded rows have to be counted before the add below, which puts one more row into
        // the list.
        const Answer first = post(kind + "_list", c.listBody, owner);
        ASSERT_EQ(first.status(), 1) << first.body.dump();
        EXPECT_EQ(first.body["data"].size(), c.seeded);
        for (const Json& row : first.body["data"])
            EXPECT_FALSE(row.value("inv_number", std::string()).empty()) << "the lists' number columns read it: " << row.dump();
        EXPECT_EQ(post(kind + "_add", c.save, owner).status(), 1);
        const Answer again = post(kind + "_list", c.listBody, owner);
        // Stops the test when the list is empty, since the next line reads its first row.
        ASSERT_FALSE(again.body["data"].empty());
        const Json added = again.body["data"][0];
        const std::int64_t id = added["id"].get<std::int64_t>();
        // Most kinds name their party in party_detail; where that is missing,
        // opposite_account_detail is tried. The journal passes either way, as its parties sit on
        // its lines.
        EXPECT_EQ(added.value("party_detail", added.value("opposite_account_detail", Json())).is_object() || kind == "journal", true) << added.dump();

        Json update = c.save;
        // Journal endpoints take the id as a number and look an entry up by journal_id; the other
        // kinds take it as text and look it up by id.
        update[c.idKey] = kind == "journal" ? Json(id) : Json(std::to_string(id));
        update["remark"] = "changed";
        // The update repeats the saved number, so this also shows that an entry's own number is
        // not refused as a duplicate.
        EXPECT_EQ(post(kind + "_update", update, owner).status(), 1);
        const Json byId = kind == "journal" ? Json{{"journal_id", id}} : Json{{"id", std::to_string(id)}};
        const Answer one = post(kind + "_list", byId, owner);
        ASSERT_EQ(one.body["data"].size(), 1u);
        EXPECT_EQ(one.body["data"][0]["remark"], "changed");
        // The name used to send the id must not come back in a row, where it is simply `id`.
        EXPECT_FALSE(one.body["data"][0].contains(c.idKey)) << "the id travels as id";

        EXPECT_EQ(post("account_entry_delete", {{"entry_id", id}, {"type", c.deleteType}}, owner).status(), 1);
        // The same lookup that found one row before the delete now finds none, and the list is
        // empty instead of missing.
        EXPECT_EQ(post(kind + "_list", byId, owner).body["data"].size(), 0u);
    }
}

TEST_F(VoucherStandinTest, TheListsFilterAndTotalLikeTheirBooks)
{
    const std::string owner = signIn(kOwnerPhone);
    // The other stock status from the case table above: one note without stock here, two with
    // stock there.
    EXPECT_EQ(post("credit_note_list", {{"page", "1"}, {"stock_status", "Without Stock"}}, owner).body["data"].size(), 1u);
    // Credit notes have a list of their own, so asking the journal for that entry type gives
    // nothing.
    EXPECT_EQ(post("journal_list", {{"page", 1}, {"entry_type", "Credit Note"}}, owner).body["data"].size(), 0u);
    const Answer journals = post("journal_list", {{"page", 1}, {"entry_type", "Journal Entry"}}, owner);
    // The two sums are equal because each journal voucher balances its debit against its credit.
    EXPECT_EQ(journals.body["total_credit_amount"], "36500.00");
    EXPECT_EQ(journals.body["total_debit_amount"], "36500.00");
    // A reference into `journals`, which therefore has to outlive the checks on the voucher's
    // lines below.
    const Json& jv = journals.body["data"][0];
    ASSERT_EQ(jv["items"].size(), 2u);
    EXPECT_TRUE(jv["items"][0]["account_detail"].is_object());
    EXPECT_TRUE(jv["items"][0].contains("debit_amount"));
    const std::int64_t journalId = jv["id"].get<std::int64_t>();
    EXPECT_EQ(post("journal_list", {{"journal_id", journalId}}, owner).body["data"].size(), 1u);

    const Answer cash = post("cash_list", {{"page", "1"}}, owner);
    // Ten rows here and three on page 2 make 13 cash vouchers, hence two pages.
    EXPECT_EQ(cash.body["total_page"], 2);
    EXPECT_EQ(cash.body["data"].size(), 10u);
    EXPECT_TRUE(cash.body["data"][0]["cash_bank_account_detail"].is_object());
    EXPECT_TRUE(cash.body["data"][0]["opposite_account_detail"].is_object());
    EXPECT_EQ(post("cash_list", {{"page", "2"}}, owner).body["data"].size(), 3u);
    // The cash list takes its search text as search_query, where the sales list takes it as
    // search.
    EXPECT_EQ(post("cash_list", {{"page", "1"}, {"search_query", "CV-007"}}, owner).body["data"].size(), 1u);
    EXPECT_EQ(post("bank_list", {{"page", "1"}}, owner).body["total_page"], 1);

    const Answer expenses = post("expense_list", {{"page", "1"}}, owner);
    EXPECT_EQ(expenses.body["total_amount"], "4500.00");
    // PUR-001 is already in the seeded purchases. The body has no lines and no total, and the
    // answer is still about the number.
    EXPECT_EQ(post("purchase_add", {{"party_user_id", "9005"}, {"inv_number", "PUR-001"}, {"inv_date", "2025-04-20"}}, owner).message(),
              "Invoice No. is duplicate");
}

// The last weeks' sales are what a "Last 30 Days" list and a return need: parts of the
// catalogue with their ids, HSN codes and GST rates, and totals that add up.
TEST_F(VoucherStandinTest, TheLastWeeksSalesCarryCataloguePartsAndTheCashBookANamelessParty)
{
    const std::string owner = signIn(kOwnerPhone);
    // The day comes from the fixture's clock in UTC, the time the server is given, and not from
    // the machine's date; otherwise the range below could miss the seeds.
    const QDate today = QDateTime::fromMSecsSinceEpoch(m_clock.nowMs(), Qt::UTC).date();
    // Going back 29 days and counting today makes 30: with today as 30 May the range starts on 1
    // May.
    const Json month{{"page", "1"}, {"start_date", today.addDays(-29).toString(Qt::ISODate).toStdString()}, {"end_date", today.toString(Qt::ISODate).toStdString()}};
    const Answer recent = post("sale_list", month, owner);
    ASSERT_EQ(recent.status(), 1) << recent.body.dump();
    // Eight of the 20 invoices fall into the range, SAL-020 down to SAL-013, which the two checks
    // below pin at both ends.
    ASSERT_EQ(recent.body["data"].size(), 8u);
    EXPECT_EQ(recent.body["data"][0]["inv_number"], "SAL-020");
    EXPECT_EQ(recent.body["data"][7]["inv_number"], "SAL-013");
    double sum = 0;
    for (const Json& sale : recent.body["data"]) {
        SCOPED_TRACE(sale["inv_number"].get<std::string>());
        EXPECT_EQ(sale["invoice_type"], "GST");
        EXPECT_TRUE(sale["party_detail"]["city"].is_string() && !sale["party_detail"]["city"].get<std::string>().empty());
        EXPECT_EQ(sale["party_detail"]["group_name"], "Sundry Debtors");
        ASSERT_FALSE(sale["items"].empty());
        double lines = 0;
        for (const Json& line : sale["items"]) {
            EXPECT_EQ(line["item_type"], "goods");
            ASSERT_TRUE(line["type_id"].is_number_integer()) << line.dump();
            // Looks the part up by the id on the invoice line, so name, HSN code and GST rate are
            // compared with the catalogue itself and not with fixed values.
            const Answer part = post("product_list", {{"page", 1}, {"product_id", line["type_id"]}}, owner);
            ASSERT_EQ(part.body["vehicle_parts"].size(), 1u) << "the line names a part of the catalogue: " << line.dump();
            EXPECT_EQ(part.body["vehicle_parts"][0]["name"], line["item_name"]);
            EXPECT_EQ(part.body["vehicle_parts"][0]["hsn_code"], line["hsn_code"]);
            EXPECT_EQ(part.body["vehicle_parts"][0]["gst_tax"], line["gst_tax"]);
            lines += line["total_amount"].get<double>();
        }
        const double total = std::stod(sale["total_amount"].get<std::string>());
        // Amounts are rounded to two decimals, so a difference of 0.01 is allowed, and the extra
        // 0.001 takes up the inexactness of floating point.
        EXPECT_NEAR(lines, total, 0.011);
        // The amount before tax and the tax have to give the same total as the lines do, so the
        // invoice adds up both ways.
        EXPECT_NEAR(std::stod(sale["taxable_amount"].get<std::string>()) + std::stod(sale["total_tax"].get<std::string>()), total, 0.011);
        sum += total;
    }
    // `sum` holds only the eight invoices in the range, so a total over the whole book would fail
    // here.
    EXPECT_NEAR(std::stod(recent.body["total_amount"].get<std::string>()), sum, 0.011) << "the list's total is the filtered invoices'";
    EXPECT_EQ(post("sale_list", {{"page", "1"}, {"start_date", today.toString(Qt::ISODate).toStdString()}, {"end_date", today.toString(Qt::ISODate).toStdString()}}, owner)
                  .body["data"].size(),
              0u)
        << "none dated today";

    // The newest cash voucher's party has no name; its cash account has one.
    const Json cash = post("cash_list", {{"page", "1"}}, owner).body["data"][0];
    // CV-013 is the last of the 13 vouchers and comes first in the list. Its party fields below
    // are present but empty, so a reader has to cope with an empty name and not only with a
    // missing one.
    EXPECT_EQ(cash["voucher_number_manual"], "CV-013");
    EXPECT_EQ(cash["payment_receipt_type"], "Receipt");
    EXPECT_EQ(cash["opposite_account_detail"]["username"], "");
    EXPECT_EQ(cash["opposite_account_detail"]["company_name"], "");
    EXPECT_EQ(cash["cash_bank_account_detail"]["company_name"], "Cash");
    const Answer banks = post("bank_list", {{"page", "1"}}, owner);
    ASSERT_EQ(banks.body["data"].size(), 2u);
    for (const Json& bank : banks.body["data"])
        EXPECT_TRUE(bank["check_dd_number"].is_string() && bank["check_dd_number"].get<std::string>().starts_with("CHQ-")) << bank.dump();
}

TEST_F(VoucherStandinTest, ExportsNeedASession)
{
    const std::string owner = signIn(kOwnerPhone);
    // The exports are GET requests with their filters in the address, which post() cannot send, so
    // the test uses a client of its own and sets the token by hand.
    httplib::Client client("127.0.0.1", m_server->port());
    patient(client);
    const httplib::Headers auth{{"Authorization", "Bearer " + owner}};
    const auto pdf = client.Get("/api/sale_export?search=SAL-00&format=pdf", auth);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->status, 200);
    // Starting at position 0, rfind can only match at the very beginning, so 0 means that the body
    // starts with the PDF signature.
    EXPECT_EQ(pdf->body.rfind("%PDF", 0), 0u);
    // The space in "With Stock" has to be written as %20 in an address. The format called excel is
    // answered as comma-separated text.
    const auto sheet = client.Get("/api/debit_note_export?stock_status=With%20Stock&format=excel", auth);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->get_header_value("Content-Type"), "text/csv");
    const auto sales = client.Get("/api/sale_export?start_date=2025-03-01&end_date=2025-03-02&format=excel", auth);
    ASSERT_TRUE(sales);
    // The filter applies to the export too: SAL-002 lies within the two days, SAL-003 does not.
    EXPECT_NE(sales->body.find("SAL-002"), std::string::npos);
    EXPECT_EQ(sales->body.find("SAL-003"), std::string::npos);
    const auto anonymous = client.Get("/api/sale_export?format=pdf");
    // Checks that a reply came at all; the refusal is an HTTP answer with status 401, not a
    // dropped connection.
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
}

} // namespace
} // namespace bx::test

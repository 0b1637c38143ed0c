// Sales invoices and sales orders on the stand-in server: the demo garage's seeded pages with
// their totals, a search and a date range, one entry by id, a save with the duplicate-number
// refusal and its update, the delete, and the exports to signed-in callers only.

#include "standin_fixture.h"

#include <httplib.h>

namespace bx::test {
namespace {

class VoucherStandinTest : public StandinFixture {};

TEST_F(VoucherStandinTest, SalesPagesSaveAndDelete)
{
    const std::string owner = signIn(kOwnerPhone);
    const Answer first = post("sale_list", {{"page", "1"}}, owner);
    ASSERT_EQ(first.status(), 1) << first.body.dump();
    ASSERT_EQ(first.body["data"].size(), 10u);
    EXPECT_EQ(first.body["data"][0]["inv_number"], "SAL-012") << "newest first";
    EXPECT_TRUE(first.body["data"][0]["party_detail"].is_object());
    EXPECT_FALSE(first.body["data"][0]["items"].empty());
    EXPECT_TRUE(first.body["total_amount"].is_string());
    EXPECT_TRUE(first.body["total_tax"].is_string());
    EXPECT_NE(first.body["total_tax"], "0.00") << "some invoices carry GST";
    EXPECT_EQ(post("sale_list", {{"page", "2"}}, owner).body["data"].size(), 2u);
    EXPECT_EQ(post("estimate_sale_list", {{"page", "1"}}, owner).body["data"].size(), 3u);
    EXPECT_EQ(post("sale_list", {{"page", "1"}, {"search", "sal-003"}}, owner).body["data"].size(), 1u);
    EXPECT_EQ(post("sale_list", {{"page", "1"}, {"start_date", "2025-03-01"}, {"end_date", "2025-03-02"}}, owner).body["data"].size(), 2u);

    const std::int64_t id = first.body["data"][0]["id"].get<std::int64_t>();
    const Answer one = post("sale_list", {{"id", std::to_string(id)}}, owner);
    ASSERT_EQ(one.body["data"].size(), 1u);
    EXPECT_EQ(one.body["data"][0]["id"], id);

    const Json sale{{"payment_type", "Debit"}, {"party_user_id", "9101"}, {"inv_number", "SAL-013"}, {"inv_date", "2025-03-20"},
                    {"taxable_amount", "100.00"}, {"total_amount", "100.00"}, {"items", Json::array({{{"item_name", "Wash"}, {"rate", 100}}})}};
    EXPECT_EQ(post("sale_add", sale, owner).status(), 1);
    const Answer again = post("sale_add", sale, owner);
    EXPECT_EQ(again.status(), 0);
    EXPECT_EQ(again.message(), "Invoice No. is duplicate");
    const std::int64_t added = post("sale_list", {{"page", "1"}}, owner).body["data"][0]["id"].get<std::int64_t>();
    Json update = sale;
    update["sale_id"] = std::to_string(added);
    update["remark"] = "paid in cash";
    EXPECT_EQ(post("sale_update", update, owner).status(), 1) << "its own number is no duplicate";
    EXPECT_EQ(post("sale_list", {{"id", std::to_string(added)}}, owner).body["data"][0]["remark"], "paid in cash");
    update["inv_number"] = "SAL-001";
    EXPECT_EQ(post("sale_update", update, owner).message(), "Invoice No. is duplicate");

    EXPECT_EQ(post("account_entry_delete", {{"entry_id", added}, {"type", "estimate_sale"}}, owner).status(), 0);
    EXPECT_EQ(post("account_entry_delete", {{"entry_id", added}, {"type", "sale"}}, owner).status(), 1);
    EXPECT_EQ(post("sale_list", {{"id", std::to_string(added)}}, owner).body["data"].size(), 0u);
}

TEST_F(VoucherStandinTest, ExportsNeedASession)
{
    const std::string owner = signIn(kOwnerPhone);
    httplib::Client client("127.0.0.1", m_server->port());
    patient(client);
    const httplib::Headers auth{{"Authorization", "Bearer " + owner}};
    const auto pdf = client.Get("/api/sale_export?search=SAL-00&format=pdf", auth);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->status, 200);
    EXPECT_EQ(pdf->body.rfind("%PDF", 0), 0u);
    const auto sheet = client.Get("/api/debit_note_export?stock_status=With%20Stock&format=excel", auth);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->get_header_value("Content-Type"), "text/csv");
    const auto sales = client.Get("/api/sale_export?start_date=2025-03-01&end_date=2025-03-02&format=excel", auth);
    ASSERT_TRUE(sales);
    EXPECT_NE(sales->body.find("SAL-002"), std::string::npos);
    EXPECT_EQ(sales->body.find("SAL-003"), std::string::npos);
    const auto anonymous = client.Get("/api/sale_export?format=pdf");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
}

} // namespace
} // namespace bx::test

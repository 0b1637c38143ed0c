// The catalogue form on the stand-in: the whole form kept and answered back, images sent as
// "image[]" listed with their addresses, the list filters, deletes, the HSN write-back and the
// SKU suggestions.

#include "standin_fixture.h"

namespace bx::test {
namespace {

// The tests write catalogue rows through the form's commands and read them back through the list
// commands, comparing values in the exact type and spelling of the answer. A create is sent as a
// multipart body put together from field and file sections, while updates, deletes and searches
// are plain JSON. The id from the create answer links the later steps, so their order matters: the
// update, the SKU search and the delete all work on that one row.
class CatalogueFormRoadTest : public StandinFixture {
protected:
    static std::string field(const std::string& name, const std::string& value)
    {
        return "--b0undary\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    }
    static std::string file(const std::string& name, const std::string& filename, const std::string& content)
    {
        return "--b0undary\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"" + filename +
               "\"\r\nContent-Type: image/png\r\n\r\n" + content + "\r\n";
    }
    // Gives a copy of the first row with that name, or a null Json when there is none, so a caller
    // can test is_null and try another page.
    static Json partNamed(const Json& rows, const std::string& name)
    {
        for (const Json& row : rows)
            if (row["name"] == name)
                return row;
        return Json();
    }
};

TEST_F(CatalogueFormRoadTest, AGoodsCreateKeepsTheWholeFormAndItsImages)
{
    const std::string token = signIn(kOwnerPhone);
    // The five serial numbers agree with the stock of 5.0. The specifications are JSON written as
    // text inside a form field, and the closing boundary after the last section ends the body.
    const std::string body = field("name", "Radial Tyre") + field("selling_price", "5200.50") + field("stock_quantity", "5.0") +
                             field("sku_item_code_barcode", "TY-185") + field("serial_no", "yes") +
                             field("product_serial_no", "T1,T2,T3,T4,T5") + field("specifications", R"([{"key":"Size","value":"M"}])") +
                             file("image[]", "front.png", "png-bytes") + "--b0undary--\r\n";
    const Answer created = postRaw("product_create", body, "multipart/form-data; boundary=b0undary", "Bearer " + token);
    ASSERT_EQ(created.status(), 1) << created.body.dump();
    EXPECT_EQ(created.body["message"], "Product Created");
    const std::int64_t id = created.body["part"]["id"].get<std::int64_t>();

    const Answer one = post("product_list", {{"page", 1}, {"product_id", std::to_string(id)}}, token);
    ASSERT_EQ(one.body["vehicle_parts"].size(), 1u) << one.body.dump();
    const Json row = one.body["vehicle_parts"][0];
    // Prices and stock are compared as text, so "5200.50" turned into 5200.5 or "5.0" turned into
    // 5 would fail.
    EXPECT_EQ(row["selling_price"], "5200.50") << "as the form sent it";
    EXPECT_EQ(row["stock_quantity"], "5.0");
    EXPECT_EQ(row["serial_no"], "yes");
    EXPECT_EQ(row["product_serial_no"], "T1,T2,T3,T4,T5");
    // The specifications went in as text but must come back as a real array; comparing parsed
    // values makes spacing irrelevant.
    EXPECT_EQ(row["product_specification"], Json::parse(R"([{"key":"Size","value":"M"}])"));
    ASSERT_EQ(row["product_image"].size(), 1u);
    EXPECT_NE(row["product_image"][0]["image_url"].get<std::string>().find("front.png"), std::string::npos);

    // A plain JSON update with neither serial numbers nor images, so the checks after it show that
    // both survive a partial save.
    const Answer updated = post("product_update", {{"product_id", std::to_string(id)}, {"name", "Radial Tyre"}, {"selling_price", "5100"}}, token);
    ASSERT_EQ(updated.status(), 1) << updated.body.dump();
    const Json after = post("product_list", {{"page", 1}, {"product_id", std::to_string(id)}}, token).body["vehicle_parts"][0];
    EXPECT_EQ(after["selling_price"], "5100");
    EXPECT_EQ(after["serial_no"], "yes") << "a key the update did not send keeps its value";
    EXPECT_EQ(after["product_image"].size(), 1u);

    const Answer skus = post("product_sku_suggestion", {{"search", "ty-"}}, token);
    ASSERT_EQ(skus.status(), 1);
    // The lower-case search finds the upper-case code. The whole array is compared, so a second
    // suggestion or an additional key would fail, and the value is the one sent as
    // sku_item_code_barcode.
    EXPECT_EQ(skus.body["product_sku"], Json::parse(R"([{"product_sku":"TY-185"}])"));

    // The id goes as a number here and as text in the list calls, so both forms have to be
    // accepted. Repeating the delete afterwards must give status 0, not a second success.
    EXPECT_EQ(post("product_delete", {{"product_id", id}}, token).status(), 1);
    EXPECT_TRUE(post("product_list", {{"page", 1}, {"product_id", std::to_string(id)}}, token).body["vehicle_parts"].empty());
    EXPECT_EQ(post("product_delete", {{"product_id", id}}, token).status(), 0) << "gone";
}

TEST_F(CatalogueFormRoadTest, TheSeedsListFiltersAndTheHsnWriteBack)
{
    const std::string token = signIn(kOwnerPhone);
    const Answer first = post("product_list", {{"page", 1}}, token);
    const Answer second = post("product_list", {{"page", 2}}, token);
    // Only the sum over the two pages is fixed, which catches rows lost or doubled between them.
    EXPECT_EQ(first.body["vehicle_parts"].size() + second.body["vehicle_parts"].size(), 16u) << "goods over two pages";
    const Json battery = partNamed(first.body["vehicle_parts"], "Battery 35Ah");
    EXPECT_EQ(battery["serial_no"], "yes");
    EXPECT_EQ(battery["product_serial_no"], "BAT-001,BAT-002,BAT-003");
    Json tyre = partNamed(first.body["vehicle_parts"], "Tyre 185/65 R15");
    // The tyre may stand on either page, so the second is tried before the test gives up on it.
    if (tyre.is_null())
        tyre = partNamed(second.body["vehicle_parts"], "Tyre 185/65 R15");
    ASSERT_FALSE(tyre.is_null());
    EXPECT_EQ(tyre["product_image"].size(), 1u);
    EXPECT_EQ(tyre["mrp"], "5200.50");

    EXPECT_EQ(post("service_list", {{"page", 1}, {"owner_tag", "Own"}}, token).body["services"].size(), 4u);
    EXPECT_TRUE(post("service_list", {{"page", 1}, {"start_date", "2026-02-01"}}, token).body["services"].empty())
        << "the seeds were created before";
    // Both ends of the range are the same day and rows still match, so start and end are
    // inclusive. Three pages of ten fit the 25 seeded services: 10 + 10 + 5.
    EXPECT_EQ(post("service_list", {{"page", 1}, {"start_date", "2026-01-15"}, {"end_date", "2026-01-15"}}, token).body["total_page"], 3);

    const Answer added = post("hsn_code_add_update", {{"hsn_code_id", "1"}, {"hsn_code", "8708"}, {"type", "Goods"}, {"gst", "18"},
                                                       {"description", "Parts"}},
                              token);
    ASSERT_EQ(added.status(), 1) << added.body.dump();
    // Looks the code up through the search instead of trusting the save's answer, which proves
    // that the row was really kept.
    const Answer found = post("hsn_code_search", {{"search", "8708"}}, token);
    ASSERT_EQ(found.body["data"].size(), 1u);
    EXPECT_EQ(found.body["data"][0]["gst"], "18");
    // Without hsn_code_id the save has to hand out an id itself; it is expected as the number 100,
    // not as text.
    EXPECT_EQ(post("hsn_code_add_update", {{"hsn_code", "9999"}, {"type", "Service"}}, token).body["data"]["id"], 100);
}

} // namespace
} // namespace bx::test

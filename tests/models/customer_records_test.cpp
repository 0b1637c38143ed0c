// The customer record of the whole application, its replies and its bank detail.

#include "app/models/entity/customer_add_entity.h"
#include "app/models/entity/customer_list_entity.h"
#include "app/core/logger_helper.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// Keys in the order a customer is written. Tests compare this list in order, so a new field has to
// be placed at its exact position, and the count of 69 checked below has to change with it.
// `tax_type`, `account_created_by` and `profile_data` are left out because they are read but not
// written.
const QStringList kCustomerKeys = {
    "id", "phoneno", "username", "company_name", "countryCode", "email", "add_by", "add_update_check",
    "vehicle_list", "product_list", "city", "state", "country", "address", "location", "anniversary_date",
    "birthday_date", "time_ago", "inquery", "follow_up", "business_countrycode", "business_phoneno",
    "business_countrycode2", "business_phoneno2", "business_countrycode3", "business_phoneno3",
    "flat_house_number", "building_society_name", "wing", "area", "latitude", "longitude", "pin_code",
    "customer_grade_id", "tag_id", "tags_name", "customer_grade_name", "group_name_id", "group_name", "tds",
    "registration_type_id", "registration_type_name", "opening_balance", "credit_limit", "credit_days",
    "ac_entry_type", "bank_name", "ifsc_code", "branch_name", "bank_account_number", "pan_number",
    "aadhar_number", "gst_number", "has_jobsheet", "has_cash_bank", "has_purchase", "has_sale", "has_journal",
    "has_credit_note", "has_credit_expense", "has_debit_note", "has_debit_expense", "has_gst_expense",
    "has_gst_account", "is_deletable", "category_id", "category_name", "user_bank_detail", "purchase_amc"};

// Decodes a bare customer, without a reply around it. It accepts the single-quoted shorthand as
// well as the ordinary JSON that toJson().dump() produces, which the round-trip test relies on.
CustomerListData customerOf(std::string_view object)
{
    return decodeQuoted<CustomerListData>(object);
}

// The two fixture customers play different parts. The first already has the written shape and must
// come back unchanged; the second spreads its values over `profile_data`, the top level and
// alternative key names, and must come out flat.
TEST(CustomerRecords, CustomerListReadsProfileDataFirstAndWritesFlat)
{
    const QByteArray body = bx::test::fixture("customer_list.json");
    const auto reply = bx::json::decodeReply<CustomerListEntity>(body);
    EXPECT_EQ(reply.status, 1);
    EXPECT_EQ(reply.totalPage, 3);
    // An assertion rather than an expectation, because the checks below index both customers.
    ASSERT_EQ(reply.data.value().size(), 2);

    // A customer written in the record's own shape comes back key for key.
    const Json input = Json::parse(body.toStdString());
    const Json written = reply.toJson();
    EXPECT_EQ(keysOf(written), QStringList({"status", "message", "data", "total_page"}));
    EXPECT_EQ(keysOf(written["data"][0]), kCustomerKeys);
    EXPECT_EQ(kCustomerKeys.size(), 69);
    // Compares the values as well as the keys, so a number turned into a text or a null dropped on
    // the way would show up here.
    EXPECT_EQ(written["data"][0], input["data"][0]);
    EXPECT_EQ(written["data"][0]["pin_code"], 560038); // as received: still a number
    // Comparing the dumped text proves that the value is still a bare number with its digits
    // intact; a text would carry quotes.
    EXPECT_EQ(written["data"][0]["latitude"].dump(), "12.9716");

    const CustomerListData& meena = reply.data->at(1);
    EXPECT_EQ(meena.phoneno, QStringLiteral("9000000042"));         // from mobile
    EXPECT_EQ(meena.username, QStringLiteral("Meena"));             // from name
    EXPECT_EQ(meena.companyName, QStringLiteral("Meena Motors"));   // profile_data only
    EXPECT_EQ(meena.email, QStringLiteral("top@example.in"));       // profile_data holds null
    EXPECT_EQ(meena.city.text(), QStringLiteral("Hubballi"));       // profile_data beats the top level
    EXPECT_EQ(meena.latitude.text(), QStringLiteral("15.36"));      // profile_data holds null
    EXPECT_EQ(meena.tagsName.text(), QStringLiteral("Fleet"));      // profile_data.tag_name
    EXPECT_EQ(meena.creditLimit, QStringLiteral("25000"));          // a number, as text
    EXPECT_EQ(meena.panNumber, QStringLiteral("PANTOP"));           // pan_no beats profile_data.pan_no
    EXPECT_EQ(meena.aadharNumber, QStringLiteral("999988887777"));  // profile_data.aadhar_no, the last resort
    EXPECT_EQ(meena.gstNumber, QStringLiteral("29GSTNO"));          // gst_no beats profile_data.gstin
    EXPECT_EQ(meena.tds, QStringLiteral("194J"));                   // TDS at the top level
    EXPECT_EQ(meena.taxType, QStringLiteral("GST"));
    EXPECT_EQ(meena.accountCreatedBy, QStringLiteral("Admin"));
    // Flags have no unset state. JSON true and the exact text "true" turn them on; "TRUE", the
    // number 1 and an absent key all leave them false instead of refusing the reply.
    EXPECT_EQ(meena.hasSale, false);     // "TRUE"
    EXPECT_EQ(meena.hasPurchase, true);  // "true"
    EXPECT_EQ(meena.hasJournal, false);  // 1
    EXPECT_EQ(meena.hasGstAccount, false); // absent
    // The detail arrives as a list but is stored as a single record. The assertion guards the
    // dereferences that follow.
    ASSERT_TRUE(meena.userBankDetail);   // the first of two
    EXPECT_EQ(meena.userBankDetail->bankName, QStringLiteral("Canara Bank"));
    EXPECT_EQ(meena.userBankDetail->useForBank, 1); // the text "1"
    // `upi_id` may hold several values, so it is compared as JSON rather than as a text.
    EXPECT_EQ(meena.userBankDetail->upiId.json(), Json::parse(R"(["meena@upi","meena2@upi"])"));
    EXPECT_FALSE(meena.vehicleList);
    EXPECT_FALSE(meena.purchaseAmc);

    const Json& flat = written["data"][1];
    EXPECT_EQ(keysOf(flat), kCustomerKeys); // no profile_data, tax_type or account_created_by
    // Values that arrived inside `profile_data` or under another name are now at the top level
    // under the record's own key: `tag_name` has become `tags_name` and `mobile` has become
    // `phoneno`.
    EXPECT_EQ(flat["company_name"], "Meena Motors");
    EXPECT_EQ(flat["tags_name"], "Fleet");
    EXPECT_EQ(flat["phoneno"], "9000000042");
    EXPECT_EQ(keysOf(flat["user_bank_detail"]),
              QStringList({"id", "user_id", "business_id", "bank_name", "ifsc_code", "bank_account_number",
                           "branch_name", "upi_id", "bank_holder_name", "qrcode_image", "qrcode_image_url",
                           "use_for_bank", "use_for_upi"}));
}

// Null and empty are treated differently when a field has several source keys. A null `phoneno`
// falls back to `mobile`, but an empty text counts as a value and stops the search. A number found
// under a text field's key is turned into text, so 900 becomes "900".
TEST(CustomerRecords, FieldsFollowTheirKeysAndRules)
{
    const auto email = [](const CustomerListData& c) { return c.email; };
    const auto phone = [](const CustomerListData& c) { return c.phoneno; };
    const auto sale = [](const CustomerListData& c) { return c.hasSale; };
    const auto gst = [](const CustomerListData& c) { return c.gstNumber; };
    // Gives null both when there is no bank detail and when the detail has no bank name, so a row
    // expecting "null" does not tell these two cases apart.
    const auto bank = [](const CustomerListData& c) { return c.userBankDetail ? c.userBankDetail->bankName : std::nullopt; };
    // Also serves the rows where some other field is malformed. There the id does not matter, only
    // that the whole customer is refused.
    const auto id = [](const CustomerListData& c) { return c.id; };
    // `got` is computed while the array is built, so each decoding has already run before the
    // first comparison. `what` is printed only when a row fails.
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // The GST rows together fix one ranking: `gst_number` in `profile_data`, then `gst_number` and
    // `gst_no` at the top level, and `gstin` in `profile_data` last. Ids are cut to whole numbers,
    // so 7.9 gives 7, but an id sent as text is refused. For the bank detail, an empty list or a
    // plain text counts as none, while a list holding texts refuses the customer.
    const Row rows[] = {
        {"profile e-mail null", decodedField<CustomerListData>("{'profile_data':{'email':null},'email':'a@x.in'}", email), "\"a@x.in\""},
        {"profile e-mail wins", decodedField<CustomerListData>("{'profile_data':{'email':'p@x.in'},'email':'a@x.in'}", email), "\"p@x.in\""},
        {"profile_data []", decodedField<CustomerListData>("{'profile_data':[],'email':'a@x.in'}", email), "refused"},
        {"profile_data text", decodedField<CustomerListData>("{'profile_data':'x'}", email), "refused"},
        {"profile_data absent", decodedField<CustomerListData>("{'email':'a@x.in'}", email), "\"a@x.in\""},
        {"empty phoneno stays", decodedField<CustomerListData>("{'phoneno':'','mobile':'900'}", phone), "\"\""},
        {"null phoneno falls back", decodedField<CustomerListData>("{'phoneno':null,'mobile':900}", phone), "\"900\""},
        {"has_sale 1", decodedField<CustomerListData>("{'has_sale':1}", sale), "false"},
        {"has_sale TRUE", decodedField<CustomerListData>("{'has_sale':'TRUE'}", sale), "false"},
        {"has_sale true text", decodedField<CustomerListData>("{'has_sale':'true'}", sale), "true"},
        {"has_sale true", decodedField<CustomerListData>("{'has_sale':true}", sale), "true"},
        {"has_sale absent", decodedField<CustomerListData>("{}", sale), "false"},
        {"gst_no alone", decodedField<CustomerListData>("{'gst_no':'G3'}", gst), "\"G3\""},
        {"gst_number beats gst_no", decodedField<CustomerListData>("{'gst_no':'G3','gst_number':'G2'}", gst), "\"G2\""},
        {"profile gst_number beats all", decodedField<CustomerListData>("{'gst_no':'G3','gst_number':'G2','profile_data':{'gst_number':'G1','gstin':'G9'}}", gst), "\"G1\""},
        {"profile gstin last", decodedField<CustomerListData>("{'profile_data':{'gstin':'G9'}}", gst), "\"G9\""},
        {"bank list keeps the first", decodedField<CustomerListData>("{'user_bank_detail':[{'bank_name':'A'},{'bank_name':'B'}]}", bank), "\"A\""},
        {"bank []", decodedField<CustomerListData>("{'user_bank_detail':[]}", bank), "null"},
        {"bank text", decodedField<CustomerListData>("{'user_bank_detail':'SBI'}", bank), "null"},
        {"bank list of texts", decodedField<CustomerListData>("{'user_bank_detail':['SBI']}", bank), "refused"},
        {"id 7.9", decodedField<CustomerListData>("{'id':7.9}", id), "7"},
        {"id text", decodedField<CustomerListData>("{'id':'7'}", id), "refused"},
        {"vehicle_list object", decodedField<CustomerListData>("{'vehicle_list':{}}", id), "refused"},
        {"purchase_amc text", decodedField<CustomerListData>("{'purchase_amc':'x'}", id), "refused"},
        {"product id text", decodedField<CustomerListData>("{'product_list':[{'product_id':'5'}]}", id), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;
}

// Covers the reply around the customers: where the list is looked for, and which malformed parts
// refuse the whole reply instead of leaving a field null.
TEST(CustomerRecords, ListAndSaveRepliesFollowTheirKeys)
{
    const auto list = [](const CustomerListEntity& r) { return r.data; };
    // A null `data` lets `customer_list` take over. Only the first eight characters are compared,
    // [{"id":1, because the written customer goes on with all its other keys.
    EXPECT_EQ(decodedField<CustomerListEntity>("{'data':null,'customer_list':[{'id':1}]}", list).substr(0, 8), "[{\"id\":1");
    EXPECT_EQ(decodedField<CustomerListEntity>("{'status':1}", list), "null");
    EXPECT_EQ(decodedField<CustomerListEntity>("{'data':{}}", list), "refused");
    // Nothing is wrong with the list here. The page count sent as a text is enough to refuse the
    // reply, unlike in the commission report, whose whole numbers may be texts.
    EXPECT_EQ(decodedField<CustomerListEntity>("{'total_page':'3'}", list), "refused");

    // Products are read under keys that differ from the written ones: `company_name` becomes
    // `brand_manufacturer` and `product_description` becomes `prod_des`. Fields not sent are
    // written as null.
    const auto product = decodeQuoted<CustomerListDataProductList>("{'company_name':'Bosch','product_description':'Wiper'}");
    EXPECT_EQ(product.toString().toStdString(),
              R"({"product_id":null,"name":null,"brand_manufacturer":"Bosch","sku_item_code_barcode":null,"prod_des":"Wiper"})");

    const auto saved = bx::json::decodeReply<CustomerAddEntity>(bx::test::fixture("customer_add_update.json"));
    EXPECT_EQ(saved.status, 1);
    // Stops the test before the dereferences below if the reply carried no customer.
    ASSERT_TRUE(saved.customer);
    EXPECT_EQ(saved.customer->id, 77);
    EXPECT_EQ(saved.customer->userId, 501);
    // The saved reply must be written back exactly as it was received, which also covers the
    // fields not checked one by one above.
    EXPECT_EQ(saved.toJson(), Json::parse(bx::test::fixture("customer_add_update.json").toStdString()));
    const auto customer = [](const CustomerAddEntity& r) { return r.customer; };
    // A save reply without a customer, or with a null one, is still valid. A customer of the wrong
    // kind, or one whose `user_id` is a text, refuses the reply.
    EXPECT_EQ(decodedField<CustomerAddEntity>("{'status':1,'customer':null}", customer), "null");
    EXPECT_EQ(decodedField<CustomerAddEntity>("{'status':1}", customer), "null");
    EXPECT_EQ(decodedField<CustomerAddEntity>("{'status':1,'customer':[]}", customer), "refused");
    EXPECT_EQ(decodedField<CustomerAddEntity>("{'status':1,'customer':{'user_id':'501'}}", customer), "refused");
}

// The company name comes first, then the user name, then the bank name, then "Account" with the
// id, and "Unnamed Account" when nothing is left. Empty names and the exact text "Unnamed
// Customer" are skipped. In the third row the user name is that placeholder and the company name
// is empty, so "SBI" is shown. An id of 0 counts as no id.
TEST(CustomerRecords, DisplayNameTakesTheFirstUsableName)
{
    struct Row {
        CustomerListData customer;
        const char* expected;
    };
    // Designated initializers must follow the order in which the members are declared, so moving
    // these fields around in CustomerListData stops this table from compiling. The last row shows
    // that the placeholder is matched with its case.
    const Row rows[] = {
        {{.username = "Ravi", .companyName = "Ravi Traders"}, "Ravi Traders"},
        {{.id = 7, .username = "Ravi", .companyName = "Unnamed Customer"}, "Ravi"},
        {{.id = 7, .username = "Unnamed Customer", .companyName = "", .bankName = "SBI"}, "SBI"},
        {{.id = 7, .username = "", .companyName = "Unnamed Customer"}, "Account 7"},
        {{.id = 0, .companyName = "Unnamed Customer"}, "Unnamed Account"},
        {{.companyName = "Unnamed Customer"}, "Unnamed Account"},
        {{.id = 7, .companyName = "  "}, "  "}, // blanks are a name
        {{.id = 7, .companyName = "unnamed customer"}, "unnamed customer"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.customer.displayName(), QString::fromUtf8(row.expected)) << row.expected;
}

// Writing drops the tax type and the creator, so equality after a round trip can only hold once
// both are cleared on the original. A field added to the record but not to its JSON would break
// these comparisons as soon as a customer here has a value for it.
TEST(CustomerRecords, WrittenCustomerReadsBackEqualButForTaxTypeAndCreator)
{
    // Just an id, a number under the alternative key `mobile`, and the two fields that are not
    // written.
    const CustomerListData sparse = customerOf("{'id':5,'mobile':'900','tax_type':'GST','account_created_by':'admin'}");
    const Json written = sparse.toJson();
    EXPECT_EQ(keysOf(written), kCustomerKeys);
    // Walks through the written keys so that none escapes the rule: the two values sent are kept,
    // flags are false, and the remaining keys are null rather than missing.
    for (const auto& [key, value] : written.items()) {
        if (key == "id")
            EXPECT_EQ(value, 5);
        else if (key == "phoneno")
            EXPECT_EQ(value, "900");
        else if (key.rfind("has_", 0) == 0 || key == "is_deletable")
            EXPECT_EQ(value, false) << key;
        else
            EXPECT_TRUE(value.is_null()) << key;
    }

    const CustomerListData again = customerOf(written.dump());
    CustomerListData expected = sparse;
    expected.taxType.reset();
    expected.accountCreatedBy.reset();
    EXPECT_EQ(again, expected);
    // Proves that equality does look at the two cleared fields. Without this, the check above
    // would pass even if the comparison ignored them.
    EXPECT_NE(again, sparse);

    // The whole fixture customer survives the round trip too.
    const auto reply = bx::json::decodeReply<CustomerListEntity>(bx::test::fixture("customer_list.json"));
    for (const CustomerListData& customer : *reply.data) {
        CustomerListData stripped = customer;
        stripped.taxType.reset();
        stripped.accountCreatedBy.reset();
        // Reads the written text back and, on failure, prints the customer concerned, since the
        // loop covers several.
        EXPECT_EQ(customerOf(customer.toJson().dump()), stripped) << customer.toString().toStdString();
    }
}

// The number fields of one record follow different rules. `use_for_bank` takes numeric texts and
// falls back to 0 when it is absent or unreadable, whereas `id` and `user_id` refuse the record
// when they get a text or a flag.
TEST(CustomerRecords, BankDetailReadsItsThirteenKeys)
{
    const auto useForBank = [](const UserBankDetail& d) { return d.useForBank; };
    const auto upi = [](const UserBankDetail& d) { return d.upiId; };
    const auto id = [](const UserBankDetail& d) { return d.id; };
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // In the first list row the escaped quotes belong to the value, so `upi_id` is a text that
    // itself contains a JSON list, and it is unpacked into that list. The text [a@upi] is not
    // valid JSON and stays a text. An id of 3.7 is cut to 3.
    const Row rows[] = {
        {"use_for_bank '1'", decodedField<UserBankDetail>("{'use_for_bank':'1'}", useForBank), "1"},
        {"use_for_bank 1.0", decodedField<UserBankDetail>("{'use_for_bank':1.0}", useForBank), "1"},
        {"use_for_bank word", decodedField<UserBankDetail>("{'use_for_bank':'yes'}", useForBank), "0"},
        {"use_for_bank absent", decodedField<UserBankDetail>("{}", useForBank), "0"},
        {"upi list text", decodedField<UserBankDetail>("{'upi_id':'[\\'a@upi\\']'}", upi), "[\"a@upi\"]"},
        {"upi broken list text", decodedField<UserBankDetail>("{'upi_id':'[a@upi]'}", upi), "\"[a@upi]\""},
        {"upi plain text", decodedField<UserBankDetail>("{'upi_id':'a@upi'}", upi), "\"a@upi\""},
        {"upi object", decodedField<UserBankDetail>("{'upi_id':{'id':'a@upi'}}", upi), "{\"id\":\"a@upi\"}"},
        {"id 3.7", decodedField<UserBankDetail>("{'id':3.7}", id), "3"},
        {"id text", decodedField<UserBankDetail>("{'id':'3'}", id), "refused"},
        {"user_id flag", decodedField<UserBankDetail>("{'user_id':true}", id), "refused"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.what;

    // Built in code without use_for_bank, it is still written as a number.
    EXPECT_EQ(UserBankDetail{.bankName = "SBI"}.toString().toStdString(),
              R"({"id":null,"user_id":null,"business_id":null,"bank_name":"SBI","ifsc_code":null,)"
              R"("bank_account_number":null,"branch_name":null,"upi_id":null,"bank_holder_name":null,)"
              R"("qrcode_image":null,"qrcode_image_url":null,"use_for_bank":0,"use_for_upi":null})");
}

// Each number is looked for as a whole JSON text: the public GST number embeds the PAN.
TEST(CustomerRecords, LoggedCustomerListShowsNoIdentityNumbers)
{
    const QString body = QString::fromUtf8(bx::test::fixture("customer_list.json"));
    // Masking works on the raw reply text, before any decoding, so it has to recognise the numbers
    // under the key names the server uses, not just the record's own.
    const QString logged = AppLogger::mask(body);
    // PANTOP arrives as `pan_no` and 999988887777 as `aadhar_no` inside `profile_data`, so the
    // list covers alternative keys and nested objects too. The quotes added on both sides make the
    // search match a complete value.
    for (const char* secret : {"ABCDE1234F", "123412341234", "30012345678", "PANTOP", "999988887777"})
        EXPECT_FALSE(logged.contains(u'"' + QLatin1String(secret) + u'"')) << secret;
    EXPECT_TRUE(logged.contains(QLatin1String("29ABCDE1234F1Z5"))); // the GST number is no secret
    EXPECT_TRUE(logged.contains(QLatin1String("Ravi Traders"))); // the rest stays readable
}

} // namespace

// The employee commission report's tree against its own reading rules: whole numbers that also
// read a 0x form and a whole-valued real, amounts that keep their fraction, strict records,
// lists and flags, values kept as received.

#include "app/models/entity/garage_shop_employee_commission_report_entity.h"
#include "app/models/entity/garage_shop_employee_report_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace commission_report_test {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::expectRows;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;
using Report = GarageShopEmployeeCommissionReportEntity;
using Card = GarageShopEmployeeCommissionReportData;

// A field of the first job card of a page holding `card`.
template <class Pick>
std::string onCard(std::string_view card, Pick pick)
{
    // The text goes in unchanged as the only element of `data`, so "{'id':12.0}" is decoded as
    // "{'data':[{'id':12.0}]}". The card therefore passes through the whole report's decoder, and
    // a card that is refused refuses the entire reply. That is also why at(0) finds an element
    // whenever decoding succeeds.
    return decodedField<Report>("{'data':[" + std::string(card) + "]}", [&](const Report& r) { return pick(r.data.value().at(0)); });
}

// Two outcomes must stay apart here. A number field whose value cannot be read becomes null and
// the rest of the reply survives, while a record, list or flag of the wrong JSON kind refuses the
// whole reply. Numbers are not uniform either: `status` turns 1.0 into null, where `total_page`,
// card ids and complaint ids accept a whole-valued real.
TEST(CommissionReportReading, EachFieldByItsRule)
{
    const auto status = [](const Report& r) { return r.status; };
    const auto total = [](const Report& r) { return r.totalAmount; };
    // This pick and the next one reach into a nested list, so each row that uses them must supply
    // that list with at least one element.
    const auto payment = [](const Card& c) { return c.jobsheetReceivedPayments.value().at(0).paymentAmount; };
    const auto servicePrice = [](const Card& c) { return c.jobsheetService.value().at(0).price; };
    // Expected texts show the decoded kind: quotes mark a text and a decimal point marks an
    // amount, so 250 read as an amount prints as 250.0. '0x1F' gives 1*16+15 = 31 and '0x1A' gives
    // 1*16+10 = 26. The real 12.0 gives 12, but the text '12.0' gives null, since a text must
    // itself be a whole number. `service_id` stays '7' or 7 just as it was sent. Rows expecting
    // "refused" pick the card's id or the status merely because some field has to be named.
    expectRows({
        {"status '1'", decodedField<Report>("{'status':'1'}", status), "1"},
        {"status 1", decodedField<Report>("{'status':1}", status), "1"},
        {"status 1.0", decodedField<Report>("{'status':1.0}", status), "null"},
        {"total_amount '1499.99'", decodedField<Report>("{'total_amount':'1499.99'}", total), "1499.99"},
        {"total_amount 1499.99", decodedField<Report>("{'total_amount':1499.99}", total), "1499.99"},
        {"total_amount '1,499.99'", decodedField<Report>("{'total_amount':'1,499.99'}", total), "null"},
        {"total_page 3.0", decodedField<Report>("{'total_page':3.0}", [](const Report& r) { return r.totalPage; }), "3"},
        {"total_jobsheet '0x1F'", decodedField<Report>("{'total_jobsheet':'0x1F'}", [](const Report& r) { return r.totalJobsheet; }), "31"},
        {"employee_id ' 7 '", decodedField<Report>("{'employeeWiseCount':[{'employee_id':' 7 '}]}", [](const Report& r) { return r.employeeWiseCount.value().at(0).employeeId; }), "7"},
        {"employee_name 42", decodedField<Report>("{'employeeWiseCount':[{'employee_name':42}]}", [](const Report& r) { return r.employeeWiseCount.value().at(0).employeeName; }), "'42'"},
        {"an employee's bill_amount 999.5", decodedField<Report>("{'employeeWiseCount':[{'bill_amount':999.5}]}", [](const Report& r) { return r.employeeWiseCount.value().at(0).billAmount; }), "999.5"},
        {"payment_amount 250", onCard("{'jobsheet_received_payments':[{'payment_amount':250}]}", payment), "250.0"},
        {"payment_amount 250.5", onCard("{'jobsheet_received_payments':[{'payment_amount':250.5}]}", payment), "250.5"},
        {"payment_amount '250.50'", onCard("{'jobsheet_received_payments':[{'payment_amount':'250.50'}]}", payment), "250.5"},
        {"payment_note [1]", onCard("{'jobsheet_received_payments':[{'payment_note':[1]}]}", [](const Card& c) { return c.jobsheetReceivedPayments.value().at(0).paymentNote; }), "[1]"},
        {"a line price '120.00'", onCard("{'jobsheet_service':[{'price':'120.00'}]}", servicePrice), "120.0"},
        {"a line commission '12.5'", onCard("{'jobsheet_service':[{'employee_commission':[{'commission':'12.5'}]}]}", [](const Card& c) { return c.jobsheetService.value().at(0).employeeCommission.value().at(0).commission; }), "12.5"},
        {"an assigned employee's commission 10.25", onCard("{'assigneemployee':[{'commission':10.25}]}", [](const Card& c) { return c.assigneemployee.value().at(0).commission; }), "10.25"},
        {"card bill_amount '1250.75'", onCard("{'bill_amount':'1250.75'}", [](const Card& c) { return c.billAmount; }), "1250.75"},
        {"card id 12.0", onCard("{'id':12.0}", [](const Card& c) { return c.id; }), "12"},
        {"card id '12.0'", onCard("{'id':'12.0'}", [](const Card& c) { return c.id; }), "null"},
        {"vehicle id '0x1A'", onCard("{'vehicle_info':{'id':'0x1A'}}", [](const Card& c) { return c.vehicleInfo.value().id; }), "26"},
        {"complaint id 5.0", onCard("{'jobsheet_complaint':[{'complaint_id':5.0}]}", [](const Card& c) { return c.jobsheetComplaint.value().at(0).complaintId; }), "5"},
        {"shop product status 1.0", onCard("{'shopproduct':{'status':1.0}}", [](const Card& c) { return c.shopproduct.value().status; }), "null"},
        {"shop product selling_price 450", onCard("{'shopproduct':{'selling_price':450}}", [](const Card& c) { return c.shopproduct.value().sellingPrice; }), "'450'"},
        {"service_id '7'", onCard("{'service_id':'7'}", [](const Card& c) { return c.serviceId; }), "'7'"},
        {"service_id 7", onCard("{'service_id':7}", [](const Card& c) { return c.serviceId; }), "7"},
        {"business_phoneno 98765", onCard("{'profile_info':{'business_phoneno':98765}}", [](const Card& c) { return c.profileInfo.value().businessPhoneno; }), "98765"},
        {"is_disabled false", onCard("{'jobsheet_complaint':[{'is_disabled':false}]}", [](const Card& c) { return c.jobsheetComplaint.value().at(0).isDisabled; }), "false"},
        {"is_disabled 0", onCard("{'jobsheet_complaint':[{'is_disabled':0}]}", [](const Card& c) { return c.id; }), "refused"},
        {"is_check_disabled 'true'", onCard("{'jobsheet_product':[{'employee_commission':[{'is_check_disabled':'true'}]}]}", [](const Card& c) { return c.id; }), "refused"},
        {"vehicle_info []", onCard("{'vehicle_info':[]}", [](const Card& c) { return c.id; }), "refused"},
        {"vehicle_info 'x'", onCard("{'vehicle_info':'x'}", [](const Card& c) { return c.id; }), "refused"},
        {"jobsheet_image {}", onCard("{'jobsheet_image':{}}", [](const Card& c) { return c.id; }), "refused"},
        {"data ['x']", decodedField<Report>("{'data':['x']}", status), "refused"},
    });
    // The delivery report keeps its own base-10 whole numbers.
    EXPECT_FALSE(decodeQuoted<GarageShopEmployeeReportEntity>("{'data':[{'vehicle_info':{'id':'0x1A'}}]}").data.value().at(0).vehicleInfo.value().id);
}

TEST(CommissionReportReading, EmptyRecordsListsAndMissingParts)
{
    // Lists that were not sent stay unset, which keeps them distinct from lists sent empty.
    const Report bare = decodeQuoted<Report>("{'status':1,'message':'ok'}");
    EXPECT_FALSE(bare.employeeWiseCount);
    EXPECT_FALSE(bare.data);

    // One card carries three kinds of emptiness: an empty record, a null list and an empty list.
    // Each must be written back differently, as a record full of nulls, as null and as [].
    const Json card = decodeQuoted<Report>("{'data':[{'vehicle_info':{},'jobsheet_service':null,'jobsheet_product':[]}]}").toJson()["data"][0];
    // The size and the two end keys pin the written shape: absent fields are still written, so a
    // card with three keys in the input has 61 in the output.
    EXPECT_EQ(card.size(), 61u);
    EXPECT_EQ(keysOf(card).first(), "id");
    EXPECT_EQ(keysOf(card).last(), "qr_url");
    const Json& vehicle = card["vehicle_info"];
    EXPECT_EQ(vehicle.size(), 16u);
    // The key is streamed into the message because the loop would otherwise not tell which of the
    // sixteen values was not null.
    for (const auto& item : vehicle.items())
        EXPECT_TRUE(item.value().is_null()) << item.key();
    EXPECT_TRUE(card["jobsheet_service"].is_null());
    EXPECT_EQ(card["jobsheet_product"], Json::array());

    // The customer sent an id, yet the written record has no `id` key, while `phoneno` and `email`
    // appear although they were not sent. Partners look alike but do keep their id, as the next
    // check shows.
    const Json customer = decodeQuoted<Report>("{'data':[{'shopcustomer':{'id':4,'username':'Ravi','countryCode':'+91'}}]}").toJson()["data"][0]["shopcustomer"];
    EXPECT_EQ(keysOf(customer), (QStringList{"username", "countryCode", "phoneno", "email"}));
    const Json partner = decodeQuoted<Report>("{'data':[{'profile_info':{'partners':[{'id':'3'}]}}]}").toJson()["data"][0]["profile_info"]["partners"][0];
    EXPECT_EQ(keysOf(partner), (QStringList{"id", "username", "countryCode", "phoneno", "email"}));
    // Sent as the text '3' and written as a number, because a partner's id is a whole-number
    // field.
    EXPECT_EQ(partner["id"], 3);

    // The sample mixes texts and numbers on purpose: '1' for the status, '99.90' for a price, and
    // a `service_id` that is a text on the card but a number in the line.
    const std::string reply = "{'status':'1','employeeWiseCount':[{'employee_id':2,'bill_amount':'10.5'}],"
                              "'data':[{'id':1,'service_id':'7','jobsheet_service':[{'service_id':3,'price':'99.90','employee_commission':[{'commission':5}]}],"
                              "'jobsheet_discount_payments':[{'id':9,'payment_amount':20.25}]}]}";
    // The first writing normalises the values, for example '99.90' to 99.9, so the reply itself
    // could not be compared. What must hold is that decoding and writing a second time changes
    // nothing more.
    const Json once = decodeQuoted<Report>(reply).toJson();
    EXPECT_EQ(bx::json::decodeReply<Report>(once.dump()).toJson(), once);
    // The text form is the compact dump of the same JSON, so a change of spacing or key order in
    // either one fails here.
    EXPECT_EQ(decodeQuoted<Report>(reply).toString(), QString::fromStdString(once.dump()));
}

} // namespace commission_report_test

// The job-card reports: the delivery report's tree (one page of delivered job cards) and the
// commission report's, which carries the same job data and writes it back alike.

#include "app/models/entity/garage_shop_dash_board_over_view_entity.h"
#include "app/models/entity/garage_shop_employee_commission_report_entity.h"
#include "app/models/entity/garage_shop_employee_report_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace delivery_report_test {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::expectRows;
using bx::test::keysOf;
using bx::test::refusesQuoted;
using Json = nlohmann::ordered_json;
using Delivery = GarageShopEmployeeReportEntity;
using Card = GarageShopEmployeeReportData;
using Commission = GarageShopEmployeeCommissionReportEntity;
using CommissionCard = GarageShopEmployeeCommissionReportData;

// The 59 keys of a delivered job card, in the order they are read and written.
const QStringList kCardKeys = {
    "id", "profile_id", "service_id", "product_id", "customer_id", "garage_employee_id", "invoice_number",
    "estimate_number", "job_card_number", "status", "delivery_date", "created_at", "reminder_month_id",
    "reminder_status", "vehicle_id", "meter_reading", "fuel_level", "fuel_km", "fuel_level_check", "fuel_km_check",
    "reminder_km", "insurance", "user_status", "profile_info", "vehicle_info", "service_name", "assigneemployee",
    "shopcustomer", "shopproduct", "time_ago", "created_date", "next_reminder_km", "reminder_month",
    "next_reminder_date", "days_until_reminder", "jobsheet_service", "jobsheet_product", "jobsheet_complaint",
    "jobsheet_image", "jobsheet_advance_payments", "jobsheet_received_payments", "jobsheet_discount_payments",
    "invoice_url", "invoice_download_url", "jobsheet_print_url", "jobsheet_print_download_url", "total_amount",
    "total_discount", "bill_amount", "advance_amount", "total_paid", "due_amount", "service_commission",
    "product_commission", "total_commission", "latest_payment_type", "payment_date", "payment_due_days", "qr_url"};

// The field `pick` takes from the one job card of a delivery page whose card is `card`.
template <class Pick>
std::string deliveryCard(std::string_view card, Pick pick)
{
    // Decodes a full page rather than a bare card, so a malformed card shows up as "refused" for
    // the whole reply. The card text must be one JSON value in the single-quoted shorthand.
    return decodedField<Delivery>("{'data':[" + std::string(card) + "]}", [&](const Delivery& r) { return pick(r.data.value().at(0)); });
}

// The commission report's counterpart of deliveryCard. Giving the same card text to both shows
// where the two trees differ: 'fuel_km':'x' yields 0 in the delivery report and null here.
template <class Pick>
std::string commissionCard(std::string_view card, Pick pick)
{
    return decodedField<Commission>("{'data':[" + std::string(card) + "]}", [&](const Commission& r) { return pick(r.data.value().at(0)); });
}

// Decodes the page and writes its first card again, so the result holds the delivery tree's
// defaults and not the received values. The page must hold at least one card.
Json firstCardWritten(const QByteArray& body)
{
    return bx::json::decodeReply<Delivery>(body).data.value().at(0).toJson();
}

// Runs a complete reply through decoding and writing. Key lists are compared in order, and fields
// without a value must still appear as null.
TEST(DeliveryReportRecords, GoldenReplyWritesTenKeysAndFiftyNineKeysPerJobCardWithNulls)
{
    const QByteArray body = bx::test::fixture("garage_shop_employee_delivery_report.json");
    const Delivery report = bx::json::decodeReply<Delivery>(body);
    const Json written = report.toJson();
    EXPECT_EQ(keysOf(written), (QStringList{"status", "message", "total_page", "total_earning", "due_amount",
                                            "total_delever_count", "total_commission", "total_service_commission",
                                            "total_product_commission", "data"}));
    // Has to stop the test when it fails, because the lines below index the first card.
    ASSERT_EQ(written["data"].size(), 1u);
    const Json& card = written["data"][0];
    EXPECT_EQ(keysOf(card), kCardKeys);
    EXPECT_TRUE(card["estimate_number"].is_null());
    EXPECT_TRUE(card["shopproduct"].is_null());
    // The text form must equal the compact dump of the same JSON, key order included.
    EXPECT_EQ(report.toString(), QString::fromStdString(written.dump()));

    // Summary totals are decimals; counts whole numbers, digit texts included.
    EXPECT_EQ(written["total_page"], 2);
    EXPECT_EQ(written["total_earning"], 18450.5);
    EXPECT_EQ(written["total_service_commission"], 610.5);
    // Nested records and lists keep their order and kinds.
    EXPECT_EQ(card["profile_info"]["category_id"], 1);
    // The number does not fit in 32 bits, hence the LL suffix; a narrower type anywhere along the
    // way would change it.
    EXPECT_EQ(card["profile_info"]["business_phoneno"], 9876543210LL); // as sent
    EXPECT_EQ(card["profile_info"]["images"][0]["status"], "1");        // a text field
    EXPECT_EQ(card["jobsheet_service"][0]["price"], 1499.5);
    EXPECT_EQ(card["jobsheet_service"][1]["price"], 0.0);
    // Payments have no zero default. An amount that is missing or unreadable is written as null,
    // so it cannot be mistaken for a payment of 0, whereas a line price does fall back to 0.0.
    EXPECT_EQ(card["jobsheet_received_payments"][0]["payment_amount"], nullptr);
}

// The delivery tree is lenient in a few places and strict in the rest. Its three distances and the
// line prices fall back to zero, and a `vehicle_info` of the wrong kind is treated as absent.
// Other records, lists and flags of the wrong kind refuse the reply.
TEST(DeliveryReportRecords, KindsReadAndWriteAsTheTableSays)
{
    const auto fuelKm = [](const Card& c) { return c.fuelKm; };
    const auto reminderKm = [](const Card& c) { return c.reminderKm; };
    const auto nextKm = [](const Card& c) { return c.nextReminderKm; };
    const auto servicePrice = [](const Card& c) { return c.jobsheetService.value().at(0).price; };
    const auto productPrice = [](const Card& c) { return c.jobsheetProduct.value().at(0).price; };
    // Used for the vehicle itself and also in many rows that expect "refused", where the picked
    // field plays no part.
    const auto vehicle = [](const Card& c) { return c.vehicleInfo.has_value(); };
    const auto statusOf = [](const Delivery& r) { return r.status; };
    // The key is matched in its exact spelling: `countryCode` is read, while `country_code` is
    // ignored and leaves null.
    const auto customer = [](const Card& c) { return c.shopcustomer.value().countryCode; };
    // A `vehicle_info` of 'x' must not stop the decoding, which the row reading id 4 from the same
    // card proves. Whole numbers are strict about kind, so both true and 1.0 give null for
    // `status`. The text 'NaN' refuses the reply although other unreadable amounts only become
    // null, because it names a number that JSON cannot write. Text fields keep a number's own
    // spelling, so 150.0 becomes '150.0' and not '150'.
    expectRows({
        {"no data", decodedField<Delivery>("{'status':1}", [](const Delivery& r) { return r.toJson()["data"].is_null(); }), "true"},
        {"fuel_km absent", deliveryCard("{}", fuelKm), "0"},
        {"fuel_km 'x'", deliveryCard("{'fuel_km':'x'}", fuelKm), "0"},
        {"fuel_km '1200'", deliveryCard("{'fuel_km':'1200'}", fuelKm), "1200"},
        {"reminder_km absent", deliveryCard("{}", reminderKm), "0"},
        {"next_reminder_km 'x'", deliveryCard("{'next_reminder_km':'x'}", nextKm), "0"},
        {"distances written as 0", deliveryCard("{'fuel_km':'x'}", [](const Card& c) { return c.toJson()["fuel_km"] == 0 && c.toJson()["reminder_km"] == 0 && c.toJson()["next_reminder_km"] == 0; }), "true"},
        {"service line without price", deliveryCard("{'jobsheet_service':[{'service_id':3}]}", servicePrice), "0.0"},
        {"product line without price", deliveryCard("{'jobsheet_product':[{'product_id':3}]}", productPrice), "0.0"},
        {"vehicle_info []", deliveryCard("{'vehicle_info':[],'id':4}", vehicle), "false"},
        {"vehicle_info 'x', decoding goes on", deliveryCard("{'vehicle_info':'x','id':4}", [](const Card& c) { return c.id; }), "4"},
        {"vehicle_info an object", deliveryCard("{'vehicle_info':{'vehicle_number':'MH12'}}", [](const Card& c) { return c.vehicleInfo.value().vehicleNumber; }), "'MH12'"},
        {"jobsheet_image {}", deliveryCard("{'jobsheet_image':{}}", vehicle), "refused"},
        {"assigneemployee 'x'", deliveryCard("{'assigneemployee':'x'}", vehicle), "refused"},
        {"a complaint that is a number", deliveryCard("{'jobsheet_complaint':[1]}", vehicle), "refused"},
        {"a data element that is a text", decodedField<Delivery>("{'data':['x']}", statusOf), "refused"},
        {"is_check_disabled 0", deliveryCard("{'jobsheet_service':[{'employee_commission':[{'is_check_disabled':0}]}]}", vehicle), "refused"},
        {"is_disabled 'false'", deliveryCard("{'jobsheet_complaint':[{'is_disabled':'false'}]}", vehicle), "refused"},
        {"is_check '1'", deliveryCard("{'jobsheet_complaint':[{'is_check':'1'}]}", [](const Card& c) { return c.jobsheetComplaint.value().at(0).isCheck; }), "1"},
        {"an image list in the business that is an object", deliveryCard("{'profile_info':{'images':{}}}", vehicle), "refused"},
        {"status '1'", decodedField<Delivery>("{'status':'1'}", statusOf), "1"},
        {"status true", decodedField<Delivery>("{'status':true}", statusOf), "null"},
        {"status 1.0", decodedField<Delivery>("{'status':1.0}", statusOf), "null"},
        {"customer country_code", deliveryCard("{'shopcustomer':{'country_code':'+91'}}", customer), "null"},
        {"customer countryCode", deliveryCard("{'shopcustomer':{'countryCode':'+91'}}", customer), "'+91'"},
        {"partner country_code", deliveryCard("{'profile_info':{'partners':[{'country_code':'+91'}]}}", [](const Card& c) { return c.profileInfo.value().partners.value().at(0).countryCode; }), "null"},
        {"bill_amount 'NaN'", deliveryCard("{'bill_amount':'NaN'}", vehicle), "refused"},
        {"commission 'Infinity'", deliveryCard("{'assigneemployee':[{'commission':'Infinity'}]}", vehicle), "refused"},
        {"job_card_number 142", deliveryCard("{'job_card_number':142}", [](const Card& c) { return c.jobCardNumber; }), "'142'"},
        {"meter_reading 150.0", deliveryCard("{'meter_reading':150.0}", [](const Card& c) { return c.meterReading; }), "'150.0'"},
    });

    // One card gathers the fields that may hold a value of any kind. They are written back as
    // received: a list, an object, a quantity sent as text and a note sent as a number.
    const Json card = decodeQuoted<Delivery>(
                          "{'data':[{'service_id':[3,4],'insurance':{'company':'Shield','till':'2026'},"
                          "'jobsheet_product':[{'quantity':'2'}],'jobsheet_advance_payments':[{'payment_note':5}]}]}")
                          .data.value().at(0).toJson();
    EXPECT_EQ(card["service_id"], Json::parse("[3,4]"));
    EXPECT_EQ(card["insurance"], Json::parse(R"({"company":"Shield","till":"2026"})"));
    // The quantity stays a text even though it looks like a number; converting it would change
    // what is written back.
    EXPECT_EQ(card["jobsheet_product"][0]["quantity"], "2");
    EXPECT_EQ(card["jobsheet_advance_payments"][0]["payment_note"], 5);
}

// Every amount of a job card is a decimal: no fraction is cut, no decimal dropped.
TEST(DeliveryReportRecords, AmountsKeepTheirPaise)
{
    // These picks reach a card's total, an amount inside a nested list and a total of the page
    // itself, so the decimal rule is checked at each of these levels.
    const auto bill = [](const Card& c) { return c.billAmount; };
    const auto received = [](const Card& c) { return c.jobsheetReceivedPayments.value().at(0).paymentAmount; };
    const auto totalEarning = [](const Delivery& r) { return r.totalEarning; };
    // The decimal point in the expected text tells an amount from a whole number: both 150.0 and
    // '150' come out as 150.0. A text with a thousands separator, such as '1,500', is not read as
    // 1500 or as 1 but becomes null. The last rows apply the same rule to the commission report
    // and the dashboard overview, so a change to shared amount reading shows up in all three
    // trees.
    expectRows({
        {"bill_amount '149.99'", deliveryCard("{'bill_amount':'149.99'}", bill), "149.99"},
        {"bill_amount -10.5", deliveryCard("{'bill_amount':-10.5}", bill), "-10.5"},
        {"bill_amount 'abc'", deliveryCard("{'bill_amount':'abc'}", bill), "null"},
        {"payment_amount 150.0", deliveryCard("{'jobsheet_received_payments':[{'payment_amount':150.0}]}", received), "150.0"},
        {"payment_amount '150'", deliveryCard("{'jobsheet_received_payments':[{'payment_amount':'150'}]}", received), "150.0"},
        {"payment_amount '1,500'", deliveryCard("{'jobsheet_received_payments':[{'payment_amount':'1,500'}]}", received), "null"},
        {"total_earning 1500.5", decodedField<Delivery>("{'total_earning':1500.5}", totalEarning), "1500.5"},
        {"total_earning '1,500'", decodedField<Delivery>("{'total_earning':'1,500'}", totalEarning), "null"},
        {"due_amount of the page 99.5", decodedField<Delivery>("{'due_amount':99.5}", [](const Delivery& r) { return r.dueAmount; }), "99.5"},
        {"an assigned employee's commission '99.99'", deliveryCard("{'assigneemployee':[{'commission':'99.99'}]}", [](const Card& c) { return c.assigneemployee.value().at(0).commission; }), "99.99"},
        {"a line commission 12.5", deliveryCard("{'jobsheet_product':[{'employee_commission':[{'commission':12.5}]}]}", [](const Card& c) { return c.jobsheetProduct.value().at(0).employeeCommission.value().at(0).commission; }), "12.5"},
        {"a line price '1499.50'", deliveryCard("{'jobsheet_service':[{'price':'1499.50'}]}", [](const Card& c) { return c.jobsheetService.value().at(0).price; }), "1499.5"},
        {"commission report total_amount '3297.50'", decodedField<Commission>("{'total_amount':'3297.50'}", [](const Commission& r) { return r.totalAmount; }), "3297.5"},
        {"an employee's total_commission '99.99'", decodedField<Commission>("{'employeeWiseCount':[{'total_commission':'99.99'}]}", [](const Commission& r) { return r.employeeWiseCount.value().at(0).totalCommission; }), "99.99"},
        {"overview total_paid 1500.5", decodedField<GarageShopDashBoardOverViewEntity>("{'total_paid':1500.5}", [](const GarageShopDashBoardOverViewEntity& r) { return r.totalPaid; }), "1500.5"},
    });
}

// Both job cards are reached through one typed interface.
TEST(DeliveryReportRecords, BothJobCardsGiveAndTakeTheirFieldsThroughOneInterface)
{
    // Checked while compiling: a number must not be accepted where a status text belongs. If the
    // parameter type were loosened so that a number converts to it, the build would stop here. The
    // next line guards the reminder status in the same way.
    static_assert(!std::is_invocable_v<decltype(&ReportJobCardAccess::setStatus), ReportJobCardAccess&, qint64>);
    static_assert(!std::is_invocable_v<decltype(&ReportJobCardAccess::setReminderStatus), ReportJobCardAccess&, double>);
    // Both cards are decoded from the same text and kept as modifiable copies, because the setters
    // below change them in place.
    Card delivery = decodeQuoted<Delivery>("{'data':[{'bill_amount':'149.99','status':'Ready','reminder_status':'Pending'}]}").data.value().at(0);
    CommissionCard commission = decodeQuoted<Commission>("{'data':[{'bill_amount':'149.99','status':'Ready','reminder_status':'Pending'}]}").data.value().at(0);
    // The casts give both pointers the one type that the list needs. They point at the local
    // cards, so what is set through the interface can be checked on the cards after the loop.
    for (ReportJobCardAccess* card : {static_cast<ReportJobCardAccess*>(&delivery), static_cast<ReportJobCardAccess*>(&commission)}) {
        // An exact comparison works because the text '149.99' and the literal must both end up as
        // the same nearest double. Going through a narrower type would break it.
        EXPECT_EQ(card->getBillAmount(), 149.99);
        EXPECT_EQ(card->getStatus(), QStringLiteral("Ready"));
        card->setStatus(QStringLiteral("Delivered"));
        // Passing nullopt clears the field, which must then read back as unset rather than as an
        // empty text.
        card->setReminderStatus(std::nullopt);
        EXPECT_EQ(card->getStatus(), QStringLiteral("Delivered"));
        EXPECT_EQ(card->getReminderStatus(), std::nullopt);
    }
    // Looks at the cards through their own JSON. This shows that the setters changed the fields
    // that get written, and that a cleared one is written as null.
    EXPECT_EQ(delivery.toJson()["status"], "Delivered");
    EXPECT_TRUE(commission.toJson()["reminder_status"].is_null());
}

// The commission card is the delivery card with two more keys, 59 + 2 = 61. Its missing numbers
// stay null where the delivery card has zeros.
TEST(CommissionReportRecords, JobCardWritesSixtyOneKeysWithItsCommissionsAfterTheUserStatus)
{
    const QByteArray body = bx::test::fixture("garage_shop_employee_commission_report.json");
    const Commission report = bx::json::decodeReply<Commission>(body);
    const Json written = report.toJson();
    EXPECT_EQ(keysOf(written), (QStringList{"status", "message", "total_amount", "total_commission", "total_jobsheet",
                                            "total_page", "employeeWiseCount", "data"}));
    EXPECT_EQ(keysOf(written["employeeWiseCount"][0]),
              (QStringList{"employee_id", "profile_id", "employee_name", "jobsheet_count", "bill_amount", "total_commission"}));
    EXPECT_EQ(written["total_page"], 1); // a whole-valued count
    const Json& card = written["data"][0];
    // Starts from a copy of the delivery keys, so a key added there is expected here as well and
    // only the count of 61 needs changing.
    QStringList expected = kCardKeys;
    expected.insert(expected.indexOf("user_status") + 1, "total_service_commission");
    // Looks up the key inserted just above, so the order of these two lines matters: the product
    // total has to follow the service total.
    expected.insert(expected.indexOf("total_service_commission") + 1, "total_product_commission");
    EXPECT_EQ(keysOf(card), expected);
    EXPECT_EQ(keysOf(card).size(), 61);
    // Both totals on the card are texts, so "25.00" keeps its trailing zeros. The totals of the
    // page are amounts and would lose them.
    EXPECT_EQ(card["total_service_commission"], "120");
    EXPECT_EQ(card["total_product_commission"], "25.00");
    // A distance that is not known stays null in this tree, while the delivery card writes 0 for
    // the same field.
    EXPECT_TRUE(card["fuel_km"].is_null());
    EXPECT_TRUE(card["reminder_km"].is_null());
    EXPECT_EQ(card["jobsheet_service"][0]["price"], 1499.5);
    // The second service line has no usable price. Null is kept here, and the comparison of both
    // trees below depends on this line.
    EXPECT_TRUE(card["jobsheet_service"][1]["price"].is_null());

    const auto fuelKm = [](const CommissionCard& c) { return c.fuelKm; };
    // These rows repeat inputs from the delivery table where the outcome differs: an unreadable
    // distance gives null instead of 0, and a `vehicle_info` of 'x' refuses the reply instead of
    // being dropped. A null or absent part is still accepted and simply stays unset.
    expectRows({
        {"fuel_km absent", commissionCard("{}", fuelKm), "null"},
        {"fuel_km 'x'", commissionCard("{'fuel_km':'x'}", fuelKm), "null"},
        {"fuel_km '1200'", commissionCard("{'fuel_km':'1200'}", fuelKm), "1200"},
        {"product line price 'x'", commissionCard("{'jobsheet_product':[{'price':'x'}]}", [](const CommissionCard& c) { return c.jobsheetProduct.value().at(0).price; }), "null"},
        {"shopproduct []", commissionCard("{'shopproduct':[]}", fuelKm), "refused"},
        {"vehicle_info 'x'", commissionCard("{'vehicle_info':'x'}", fuelKm), "refused"},
        {"profile_info null", commissionCard("{'profile_info':null}", [](const CommissionCard& c) { return c.profileInfo.has_value(); }), "false"},
        {"employeeWiseCount {}", decodedField<Commission>("{'employeeWiseCount':{}}", [](const Commission& r) { return r.status; }), "refused"},
        {"employeeWiseCount absent", decodedField<Commission>("{}", [](const Commission& r) { return r.employeeWiseCount.has_value(); }), "false"},
    });
}

// The commission report's job card is the delivery report's job data: decoded from the same
// object, every nested map is the same but the lines, whose missing price stays null.
TEST(CommissionReportRecords, SameJobDataWritesTheSameNestedMapsInBothTreesButTheLines)
{
    // The job is taken from the raw fixture and not from a decoded card, so neither tree has
    // already changed what the other one reads.
    const QByteArray body = bx::test::fixture("garage_shop_employee_commission_report.json");
    const Json job = Json::parse(body.toStdString())["data"][0];
    // Wraps the single job in a page that holds nothing but `data`, and both decoders get this
    // same text.
    const std::string page = Json{{"data", Json::array({job})}}.dump();
    const Json delivery = firstCardWritten(QByteArray::fromStdString(page));
    const Json commission = bx::json::decodeReply<Commission>(page).data.value().at(0).toJson();
    // The service and product lines are left out of this list because their price default differs
    // between the trees; they are compared separately below.
    for (const char* key : {"profile_info", "vehicle_info", "assigneemployee", "shopcustomer", "shopproduct", "jobsheet_complaint",
                            "jobsheet_image", "jobsheet_advance_payments", "jobsheet_received_payments", "jobsheet_discount_payments"})
        EXPECT_EQ(delivery[key], commission[key]) << key;
    // Two nulls would also compare equal, so this makes sure that the loop compared a real record
    // at least for the vehicle.
    EXPECT_FALSE(delivery["vehicle_info"].is_null());
    EXPECT_EQ(delivery["jobsheet_product"], commission["jobsheet_product"]); // every product line has a price
    // The lists must differ, and the next two checks show where: the second line's price is 0.0 in
    // the delivery tree and null in the commission tree.
    EXPECT_NE(delivery["jobsheet_service"], commission["jobsheet_service"]);
    EXPECT_EQ(delivery["jobsheet_service"][1]["price"], 0.0);
    EXPECT_TRUE(commission["jobsheet_service"][1]["price"].is_null());
    // Filling that one price into a copy makes the lists equal, which proves that the default
    // price is the only difference between them. Any other difference in the service lines would
    // fail the last check.
    Json serviceWithPrice = commission["jobsheet_service"];
    serviceWithPrice[1]["price"] = 0.0;
    EXPECT_EQ(delivery["jobsheet_service"], serviceWithPrice);
}

} // namespace delivery_report_test

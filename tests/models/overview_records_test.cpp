// The business home's overview reply: its totals, the strict status and count maps, and the
// exact labels of the count maps.

#include "app/models/entity/garage_shop_dash_board_over_view_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace overview_records_test {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::expectRows;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;
using O = GarageShopDashBoardOverViewEntity;

TEST(OverviewReading, TotalsCountsAndWhatFailsTheReply)
{
    // value() throws std::bad_optional_access on an absent map, which decodedField does not catch,
    // so these picks serve only replies that send the map.
    const auto jobs = [](const O& o) { return o.jobsheetStatusCounts.value(); };
    const auto orders = [](const O& o) { return o.orderCounts.value(); };
    // Money keeps its decimals. Counts are cut toward zero, 12.9 to 12 and -3.7 to -3, and 1e300,
    // too large for an integer, reads as null without refusing the reply. status and the count
    // maps are strict: a wrong type refuses the whole reply, and the rows with a malformed map
    // pick status to show it. Labels match exactly, so all, pending and 'Pending ' are not found,
    // Canceled and Cancelled stay separate counts, and 2 + 3 does not fill in All.
    expectRows({
        {"total_amount 15250.75", decodedField<O>("{'total_amount':15250.75}", [](const O& o) { return o.totalAmount; }), "15250.75"},
        {"total_due -0.5", decodedField<O>("{'total_due':-0.5}", [](const O& o) { return o.totalDue; }), "-0.5"},
        {"total_paid 0", decodedField<O>("{'total_paid':0}", [](const O& o) { return o.totalPaid; }), "0.0"},
        {"total_jobsheet 12.9", decodedField<O>("{'total_jobsheet':12.9}", [](const O& o) { return o.totalJobsheet; }), "12"},
        {"total_customer -3.7", decodedField<O>("{'total_customer':-3.7}", [](const O& o) { return o.totalCustomer; }), "-3"},
        {"total_vehicle 1e300", decodedField<O>("{'total_vehicle':1e300}", [](const O& o) { return o.totalVehicle; }), "null"},
        {"status 1", decodedField<O>("{'status':1}", [](const O& o) { return o.status; }), "1"},
        {"status '1'", decodedField<O>("{'status':'1'}", [](const O& o) { return o.status; }), "refused"},
        {"status true", decodedField<O>("{'status':true}", [](const O& o) { return o.status; }), "refused"},
        {"order_counts 'x'", decodedField<O>("{'order_counts':'x'}", [](const O& o) { return o.status; }), "refused"},
        {"lead_status_counts []", decodedField<O>("{'lead_status_counts':[]}", [](const O& o) { return o.status; }), "refused"},
        {"jobs 'Canceled' 2", decodedField<O>("{'jobsheet_status_counts':{'Canceled':2,'Cancelled':3}}", [&](const O& o) { return jobs(o).canceled; }), "2"},
        {"jobs 'Cancelled' 3", decodedField<O>("{'jobsheet_status_counts':{'Canceled':2,'Cancelled':3}}", [&](const O& o) { return jobs(o).cancelled; }), "3"},
        {"jobs 'Packing' 4.5", decodedField<O>("{'jobsheet_status_counts':{'Packing':4.5}}", [&](const O& o) { return jobs(o).packing; }), "4"},
        {"orders 'all' 5", decodedField<O>("{'order_counts':{'all':5,'pending':2}}", [&](const O& o) { return orders(o).all; }), "null"},
        {"orders 'pending' 2", decodedField<O>("{'order_counts':{'all':5,'pending':2}}", [&](const O& o) { return orders(o).pending; }), "null"},
        {"orders 'Pending ' 2", decodedField<O>("{'order_counts':{'Pending ':2}}", [&](const O& o) { return orders(o).pending; }), "null"},
        {"orders All is read, not summed", decodedField<O>("{'order_counts':{'Pending':2,'Accept':3}}", [&](const O& o) { return orders(o).all; }), "null"},
        {"products 'Sold Out' 4", decodedField<O>("{'product_status_counts':{'Sold Out':4}}", [](const O& o) { return o.productStatusCounts.value().soldOut; }), "4"},
        {"reminders 'Service Completed' 1", decodedField<O>("{'remaining_jobsheet_status_counts':{'Service Completed':1}}", [](const O& o) { return o.remainingJobsheetStatusCounts.value().serviceCompleted; }), "1"},
    });

    const O bare = decodeQuoted<O>("{'status':1,'message':'Dashboard overview'}");
    EXPECT_EQ(bare.status, 1);
    EXPECT_EQ(bare.message, QStringLiteral("Dashboard overview"));
    // On the optional maps || tests presence, not content: an empty map would fail this check too.
    EXPECT_FALSE(bare.totalAmount || bare.jobsheetStatusCounts || bare.orderCounts || bare.productCount);
}

TEST(OverviewReading, WritesEighteenKeysWithTheMessageLast)
{
    // message is sent first and status second; the written order comes from the record.
    const Json out = decodeQuoted<O>("{'message':'ok','status':1,'total_amount':15250.75,'lead_status_counts':{},'order_counts':{'All':5}}").toJson();
    EXPECT_EQ(out.size(), 18u);
    EXPECT_EQ(keysOf(out).first(), "status");
    EXPECT_EQ(keysOf(out).last(), "message");
    EXPECT_EQ(out["total_amount"], 15250.75);
    // An object with no labels is still a present map, so its 13 keys are written, each null; an
    // absent or null map becomes a single null.
    const Json& leads = out["lead_status_counts"];
    EXPECT_EQ(leads.size(), 13u);
    for (const auto& item : leads.items())
        EXPECT_TRUE(item.value().is_null()) << item.key();
    // out is const, so [] does not add a missing key as null; nlohmann requires the key to exist.
    EXPECT_TRUE(out["book_appointment_counts"].is_null());
    EXPECT_EQ(keysOf(out["order_counts"]), (QStringList{"All", "Pending", "Accept", "Reject"}));
    EXPECT_TRUE(decodeQuoted<O>("{'lead_status_counts':null}").toJson()["lead_status_counts"].is_null());
    // out.dump() already has double quotes, so it goes to decodeReply directly. The round trip
    // holds only if the reader accepts the nulls the writer puts out, and ordered_json equality
    // also compares the key order.
    EXPECT_EQ(bx::json::decodeReply<O>(out.dump()).toJson(), out);
}

} // namespace overview_records_test

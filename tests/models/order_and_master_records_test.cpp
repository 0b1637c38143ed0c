// Shop orders with their fallbacks and the ordering user's account; the master lists with unit
// names and reminder-interval equality.

#include "app/models/entity/master_list_entities.h"
#include "app/models/entity/order_accept_reject_list_entity.h"
#include "tests/models/json_test_support.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::keysOf;
using bx::test::quoted;
using Orders = OrderAcceptRejectListEntity;
using Order = OrderAcceptRejectListOrders;

// Wraps one order, written with single quotes, in a reply and picks from it. The whole reply is
// decoded, so a fault inside the order yields refused and the pick never runs.
template <class Pick>
std::string order(std::string_view item, Pick pick)
{
    return decodedField<Orders>("{'orders':[" + std::string(item) + "]}", [&](const Orders& r) { return pick(r.orders.value().at(0)); });
}

TEST(OrderRecords, NameCodeAndPricesFallBackOnTheFirstItem)
{
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    const auto name = [](const Order& o) { return o.name; };
    const auto mrp = [](const Order& o) { return o.mrp; };
    const auto selling = [](const Order& o) { return o.sellingPrice; };
    // A name sent with the order wins. Otherwise the first item's name is used, with the rest
    // counted: three items give 3 - 1 = 2 more. An unnamed first item gives the bare count, 3
    // items, and an empty list gives null. order_items must be a list of objects, or the reply is
    // refused. An item price '499.50' becomes 499.5 as mrp but keeps its text as selling price;
    // '499' prints as 499.0 because mrp is a floating number.
    const Row rows[] = {
        {"three items", order("{'order_items':[{'name':'Filter'},{'name':'Oil'},{'name':'Cap'}]}", name), "'Filter + 2 more'"},
        {"one item", order("{'order_items':[{'name':'Filter'}]}", name), "'Filter'"},
        {"no items", order("{'order_items':[]}", name), "null"},
        {"three items, the first unnamed", order("{'order_items':[{'price':1},{'name':'Oil'},{'name':'Cap'}]}", name), "'3 items'"},
        {"own name", order("{'name':'Pads','order_items':[{'name':'Filter'}]}", name), "'Pads'"},
        {"order_items an object", order("{'order_items':{'name':'Filter'}}", name), "refused"},
        {"first item a text", order("{'order_items':['Filter']}", name), "refused"},
        {"code of the first item", order("{'order_items':[{'sku_item_code_barcode':'FIL-1'}]}", [](const Order& o) { return o.skuItemCodeBarcode; }), "'FIL-1'"},
        {"mrp from total_amount 499.5", order("{'total_amount':499.5}", mrp), "499.5"},
        {"selling_price from total_amount", order("{'total_amount':499.5}", selling), "499.5"},
        {"mrp '499'", order("{'mrp':'499'}", mrp), "499.0"},
        {"mrp from the first item's '499.50'", order("{'order_items':[{'price':'499.50'}]}", mrp), "499.5"},
        {"selling_price of the first item as sent", order("{'order_items':[{'price':'499.50'}]}", selling), "'499.50'"},
        {"shop_countrycode 91", order("{'shop_countrycode':91}", [](const Order& o) { return o.countryCode; }), "'91'"},
        {"uproduct []", order("{'uproduct':[]}", [](const Order& o) { return o.uproduct.has_value(); }), "false"},
        {"catalogue product mrp '499.99'", order("{'uproduct':{'product':{'mrp':'499.99'}}}", [](const Order& o) { return o.uproduct.value().product.value().mrp; }), "499.99"},
        {"no total_pages", decodedField<Orders>("{'status':1}", [](const Orders& r) { return r.totalPages; }), "null"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, std::string(row.expected) == "refused" ? std::string("refused") : quoted(row.expected)) << row.what;

    const auto written = decodeQuoted<Order>("{'shop_countrycode':91,'shop_phone':9000000077,'business_phone':'90','total_amount':10,"
                                             "'order_items':[{'name':'Filter'}]}")
                             .toJson();
    // Five keys come in and 28 go out: keys without a value are written too.
    EXPECT_EQ(keysOf(written).size(), 28);
    // Keys change names between reading and writing: shop_countrycode comes out as countryCode,
    // shop_phone as phone and business_phone as business_phoneno. The country code turns into
    // text, while the phone keeps the number it was sent as.
    EXPECT_EQ(written["countryCode"], "91");
    EXPECT_EQ(written["phone"], 9000000077);
    EXPECT_EQ(written["business_phoneno"], "90");
    // The names used only for reading must be gone, including the two sources of the fallbacks,
    // order_items and total_amount.
    for (const char* gone : {"order_items", "total_amount", "shop_countrycode", "shop_phone", "business_phone"})
        EXPECT_FALSE(written.contains(gone)) << gone;
}

TEST(OrderRecords, AnotherUsersTokensAndCodesAreNeitherKeptNorWrittenNorPrinted)
{
    const auto reply = decodeQuoted<Orders>(
        "{'orders':[{'user':{'id':41,'userToken':'tok-AAAA','fcm_token':'fcm-BBBB','sms_code':'4821','email_code':'9911',"
        "'remember_token':'rem-CCCC','username':'Meera'}}]}");
    // A reference into reply, so reply has to stay alive while user is used.
    const OrderAcceptRejectListOrdersUser& user = reply.orders.value().at(0).user.value();
    // Shows that the user was decoded at all; without it the absence checks below would also pass
    // on an empty record.
    EXPECT_EQ(user.username, QStringLiteral("Meera"));
    // The reply's text is searched along with the user's own, since it may print the nested user.
    // Key names count as well as values, so a masked value under its key would still fail.
    const QString printed = user.toString() + reply.toString();
    for (const char* secret : {"userToken", "fcm_token", "sms_code", "email_code", "remember_token", "tok-AAAA", "fcm-BBBB", "4821", "9911", "rem-CCCC"})
        EXPECT_FALSE(printed.contains(QLatin1String(secret))) << secret;
    EXPECT_EQ(keysOf(user.toJson()).size(), 36);
}

TEST(MasterRecords, UnitNamesAndReminderIntervals)
{
    struct Unit {
        const char* name;
        const char* shortName;
        const char* display;
    };
    // The short name goes in brackets unless it repeats the name, ignoring case: KG with kg shows
    // KG. Either part alone is shown by itself, outer blanks are trimmed, and no parts give an
    // empty text.
    const Unit units[] = {
        {"Kilogram", "kg", "Kilogram (kg)"}, {"KG", "kg", "KG"}, {"", "pcs", "pcs"},
        {"  Box ", nullptr, "Box"},          {nullptr, nullptr, ""},
    };
    for (const Unit& u : units) {
        MeasurementUnitData unit;
        // A null pointer leaves the field unset, while an empty string sets it to empty text; the
        // table covers both.
        if (u.name)
            unit.name = QString::fromUtf8(u.name);
        if (u.shortName)
            unit.shortName = QString::fromUtf8(u.shortName);
        EXPECT_EQ(unit.displayName(), QString::fromUtf8(u.display)) << (u.name ? u.name : "(none)");
    }

    using Interval = RemindermonthListReminderMonth;
    const auto interval = [](std::optional<qint64> id, const char* name) {
        Interval row;
        row.id = id;
        if (name)
            row.name = QString::fromUtf8(name);
        return row;
    };
    struct Pair {
        Interval a, b;
        bool equal;
        const char* what;
    };
    // Two set, non-zero ids decide alone: equal ids match across different names, and 4 against 5
    // differs under one name. Once an id is absent or 0 the names decide, without regard to case
    // or outer blanks, so '90 days ' equals 90 Days.
    const Pair pairs[] = {
        {interval(3, "90 Days"), interval(3, "3 Months"), true, "same id, other names"},
        {interval(0, "90 days "), interval(5, "90 Days"), true, "an id 0: names compared"},
        {interval(4, "90 Days"), interval(5, "90 Days"), false, "other ids, same name"},
        {interval(std::nullopt, nullptr), interval(std::nullopt, nullptr), true, "neither id nor name"},
        {interval(std::nullopt, "3 Months"), interval(std::nullopt, "6 Months"), false, "no ids, other names"},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(p.a == p.b, p.equal) << p.what;
        // The hash check applies to equal pairs whose ids are both set and non-zero; in this table
        // that is the first pair, 3 and 3.
        if (p.equal && p.a.id.value_or(0) != 0 && p.b.id.value_or(0) != 0)
            EXPECT_EQ(qHash(p.a), qHash(p.b)) << p.what;
    }
    // The two rows with id 3 collapse into one, and the row without an id differs by name, leaving
    // 2.
    QSet<Interval> set{interval(3, "90 Days"), interval(3, "3 Months"), interval(std::nullopt, "6 Months")};
    EXPECT_EQ(set.size(), 2);
    EXPECT_EQ(qHash(interval(std::nullopt, nullptr)), size_t(0));
}

TEST(MasterRecords, ListsFollowTheirReadersAndWriters)
{
    struct Row {
        const char* what;
        std::string got;
        const char* expected;
    };
    // A total_page of 3.7 is cut to 3. A number for gst_percentage refuses the reply, so the
    // status pick there never runs, whereas HSN gst, garment price and category sequence turn
    // numbers into text. is_updated is true for true and 1, and false for the text '1' or when
    // absent.
    const Row rows[] = {
        {"complaint total_page 3.7", decodedField<ComplainListEntity>("{'total_page':3.7}", [](const ComplainListEntity& r) { return r.totalPage; }), "3"},
        {"gst_percentage 18", decodedField<GstTaxEntity>("{'data':[{'gst_percentage':18}]}", [](const GstTaxEntity& r) { return r.status; }), "refused"},
        {"HSN gst 18", decodedField<HsnCodeEntity>("{'data':[{'gst':18}]}", [](const HsnCodeEntity& r) { return r.data.value().at(0).gst; }), "'18'"},
        {"HSN is_updated true", decodedField<HsnCodeEntity>("{'data':[{'is_updated':true}]}", [](const HsnCodeEntity& r) { return r.data.value().at(0).isUpdated; }), "true"},
        {"HSN is_updated 1", decodedField<HsnCodeEntity>("{'data':[{'is_updated':1}]}", [](const HsnCodeEntity& r) { return r.data.value().at(0).isUpdated; }), "true"},
        {"HSN is_updated '1'", decodedField<HsnCodeEntity>("{'data':[{'is_updated':'1'}]}", [](const HsnCodeEntity& r) { return r.data.value().at(0).isUpdated; }), "false"},
        {"HSN is_updated absent", decodedField<HsnCodeEntity>("{'data':[{}]}", [](const HsnCodeEntity& r) { return r.data.value().at(0).isUpdated; }), "false"},
        {"garment price 120", decodedField<GarmentListResponse>("{'garments':[{'price':120}]}", [](const GarmentListResponse& r) { return r.garments.value().at(0).price; }), "'120'"},
        {"garment price 120.5", decodedField<GarmentListResponse>("{'garments':[{'price':120.5}]}", [](const GarmentListResponse& r) { return r.garments.value().at(0).price; }), "'120.5'"},
        {"product category sequence 2", decodedField<ShopProductCategoryListEntity>("{'product_type':[{'sequence':2}]}", [](const ShopProductCategoryListEntity& r) { return r.productType.value().at(0).sequence; }), "'2'"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, std::string(row.expected) == "refused" ? std::string("refused") : quoted(row.expected)) << row.what;

    // The three writers treat a null or absent list differently: the tax reply leaves the data key
    // out, the garment reply writes [] and the complaint reply gives null.
    EXPECT_EQ(decodeQuoted<GstTaxEntity>("{'status':1,'message':'ok'}").toString(), QStringLiteral(R"({"status":1,"message":"ok"})"));
    EXPECT_EQ(decodeQuoted<GarmentListResponse>("{'status':1,'garments':null}").toJson()["garments"], nlohmann::ordered_json::array());
    EXPECT_TRUE(decodeQuoted<ComplainListEntity>("{'status':1}").toJson()["complaints"].is_null());
    EXPECT_EQ(decodeQuoted<HsnCodeEntity>("{'data':[{}]}").toJson()["data"][0]["is_updated"], false);
    // Built in code with two fields set; the others are written as null rather than left out.
    const ComplainListComplaints made{.id = 4, .name = QStringLiteral("Noise")};
    EXPECT_EQ(made.toString(), QStringLiteral(R"({"id":4,"name":"Noise","sequence":null,"is_favourite":null})"));
}

} // namespace

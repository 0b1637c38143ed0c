// The status tables, the order rule, the pending/accept/reject colour and the dashboard's
// count maps.

#include "app/widget/common/material_icons.h"
#include "app/widget/chips/status_list_helper.h"
#include "tests/status_chip/status_chip_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using chip_test::valuesOf;

namespace {

// Values of the disabled rows in table order, so a comparison also catches a changed order.
QStringList disabledOf(const StatusTable& table)
{
    QStringList out;
    for (const StatusRow& row : table) {
        if (StatusListHelper::isDisabledRow(row))
            out << StatusListHelper::valueOf(row);
    }
    return out;
}

// Pairs a name with the function that builds the table, not with a built list, so each use gets a
// fresh one. SizesAndTheDisabledRows finds its entries by these names and loops over its own
// cases, so a new table needs a row there too.
const std::vector<std::pair<const char*, std::function<StatusTable()>>>& everyTable()
{
    static const std::vector<std::pair<const char*, std::function<StatusTable()>>> tables{
        {"job card", &StatusListHelper::getJobCardStatusList},
        {"shop job card", &StatusListHelper::getShopJobCardStatusList},
        {"product job card", &StatusListHelper::getProductJobCardStatusList},
        {"laundry", &StatusListHelper::getLaundryJobCardStatusList},
        {"garage lead", &StatusListHelper::getGarageLeadStatusList},
        {"shop lead", &StatusListHelper::getShopLeadStatusList},
        {"lead", &StatusListHelper::getLeadStatusList},
        {"reminder", &StatusListHelper::getReminderStatusList},
        {"garage reminder", &StatusListHelper::getGarageReminderStatusList},
        {"shop reminder", &StatusListHelper::getShopReminderStatusList},
        {"salesman", &StatusListHelper::getGarageShopStatusList},
        {"pending accept reject", &StatusListHelper::getPendingAcceptRejectStatusList},
        {"employee", &StatusListHelper::getEmployeeStatusList},
        {"order", &StatusListHelper::getOrderStatusList},
        {"used vehicle", &StatusListHelper::getVehicleSaleExtraStatusList},
    };
    return tables;
}

// Pins the length of the listed tables and the exact rows they mark disabled, then samples values,
// colours and an icon.
TEST(StatusTables, SizesAndTheDisabledRows)
{
    const struct {
        const char* table;
        qsizetype size;
        QStringList disabled;
    } cases[] = {
        {"job card", 8, {"Delivered", "Rework"}},
        {"shop job card", 15, {"Awaiting Customer Pickup", "Closed Job"}},
        {"product job card", 15, {"Awaiting Customer Pickup", "Closed Job"}},
        {"laundry", 9, {"Delivered"}},
        {"garage lead", 10, {}},
        {"shop lead", 9, {}},
        {"lead", 5, {}},
        {"reminder", 8, {}},
        {"garage reminder", 8, {}},
        {"shop reminder", 7, {}},
        {"salesman", 13, {}},
        {"pending accept reject", 3, {}},
        {"employee", 2, {}},
        {"order", 12, {}},
        {"used vehicle", 8, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const auto it = std::find_if(everyTable().begin(), everyTable().end(), [&](const auto& t) { return QLatin1String(t.first) == QLatin1String(c.table); });
        // A fatal check, because the next line would dereference the end iterator; it ends the
        // whole test, not just this case.
        ASSERT_NE(it, everyTable().end());
        const StatusTable table = it->second();
        EXPECT_EQ(table.size(), c.size);
        EXPECT_EQ(disabledOf(table), c.disabled);
    }
    const StatusTable garage = StatusListHelper::getJobCardStatusList();
    EXPECT_EQ(valuesOf(garage), (QStringList{"Created", "In Process", "Parts Pending", "In Bodywork", "Ready", "Delivered", "Rework", "Canceled"}));
    EXPECT_EQ(StatusListHelper::colorOf(garage[0])->rgba(), 0xFF0EA5E9u);
    EXPECT_EQ(StatusListHelper::iconOf(garage[0]), "schedule");
    // The reminder table has 8 rows, so the first 8 of the 13 salesman rows must repeat it whole
    // and in order.
    EXPECT_EQ(valuesOf(StatusListHelper::getGarageShopStatusList()).mid(0, 8), valuesOf(StatusListHelper::getReminderStatusList()));
    EXPECT_EQ(valuesOf(StatusListHelper::getShopReminderStatusList()).mid(0, 4), valuesOf(StatusListHelper::getGarageReminderStatusList()).mid(0, 4));
    const StatusTable par = StatusListHelper::getPendingAcceptRejectStatusList();
    EXPECT_EQ(StatusListHelper::colorOf(par[1])->rgba(), 0xFF388E3Cu);
    EXPECT_EQ(StatusListHelper::colorOf(par[2])->rgba(), 0xFF3E3C98u);
}

// Changes one returned table in two ways and looks for the change in a list taken earlier and in
// one asked for afterwards. Either would show it if the calls shared their rows.
TEST(StatusTables, EachCallGivesItsOwnList)
{
    StatusTable first = StatusListHelper::getOrderStatusList();
    const StatusTable second = StatusListHelper::getOrderStatusList();
    first.append(StatusRow{{StatusRowKey::kValue, QStringLiteral("Extra")}});
    // first now has 13 rows and a renamed row 0, while second must still have 12 and begin with
    // "Add to Cart".
    first[0][StatusRowKey::kValue] = QStringLiteral("Changed");
    EXPECT_EQ(second.size(), 12);
    EXPECT_EQ(StatusListHelper::valueOf(second[0]), "Add to Cart");
    EXPECT_FALSE(valuesOf(StatusListHelper::getOrderStatusList()).contains("Extra"));
}

// Walks the rows of every table in everyTable(), so a status added with a misspelt icon name fails
// with its table and value in the trace.
TEST(StatusTables, EveryIconNameResolvesThroughTheIconFont)
{
    for (const auto& [name, table] : everyTable()) {
        for (const StatusRow& row : table()) {
            SCOPED_TRACE(std::string(name) + ": " + StatusListHelper::valueOf(row).toStdString());
            EXPECT_TRUE(MaterialIcons::codepoint(StatusListHelper::iconOf(row)).has_value()) << StatusListHelper::iconOf(row).toStdString();
        }
    }
    // An outlined name the font lacks draws its filled glyph; an unknown one nothing (a circle).
    EXPECT_EQ(MaterialIcons::codepoint("water_drop_outlined"), MaterialIcons::codepoint("water_drop"));
    // The _outlined ending is not enough by itself: with no filled glyph to fall back on, the
    // lookup gives no codepoint.
    EXPECT_FALSE(MaterialIcons::codepoint("no_such_icon_outlined").has_value());
    EXPECT_TRUE(MaterialIcons::codepoint("circle").has_value());
}

// The rows offered depend on the current status and on whose order it is. In these cases a known
// status comes first, followed by the steps open to that side: "Out for Delivery" leaves the buyer
// that row alone, while the seller may also choose "Delivered", "Cancelled" or "Returned".
TEST(StatusTables, AllowedOrderStatuses)
{
    // The match is case-sensitive: "order confirmed" is not known, so the seller gets the same two
    // rows as for an empty status, with no current row in front. An empty status gives the buyer
    // no rows at all.
    const struct {
        const char* current;
        bool isMyOrder;
        QStringList rows;
    } cases[] = {
        {"Order Confirmed", false, {"Order Confirmed", "Payment Pending", "Ready for Dispatch", "Cancelled"}},
        {"Out for Delivery", true, {"Out for Delivery"}},
        {"Out for Delivery", false, {"Out for Delivery", "Delivered", "Cancelled", "Returned"}},
        {"", false, {"Order Placed", "Cancelled"}},
        {"", true, {}},
        {"order confirmed", false, {"Order Placed", "Cancelled"}},
        {"Add to Cart", false, {"Add to Cart", "Order Placed", "Cancelled"}},
        {"Delivered", true, {"Delivered", "Returned", "Replacement"}},
        {"Payment Received", true, {"Payment Received", "Cancelled"}},
        {"Returned", false, {"Returned"}},
        {"Cancelled", false, {"Cancelled"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + (c.isMyOrder ? " (buyer)" : " (seller)"));
        EXPECT_EQ(valuesOf(StatusListHelper::getAllowedOrderStatuses(QString::fromLatin1(c.current), c.isMyOrder)), c.rows);
    }
}

// The colour lookup ignores case and takes both the short and the past form, as "reject" and
// "REJECTED" show; the other texts tried, the empty one included, get the pending colour.
TEST(StatusTables, PendingAcceptRejectColourAndReminderTableByLoginType)
{
    EXPECT_EQ(StatusListHelper::getPendingAcceptRejectStatusColor("REJECTED").rgba(), 0xFFEF4444u);
    EXPECT_EQ(StatusListHelper::getPendingAcceptRejectStatusColor("reject").rgba(), 0xFFEF4444u);
    EXPECT_EQ(StatusListHelper::getPendingAcceptRejectStatusColor("accept").rgba(), 0xFF10B981u);
    EXPECT_EQ(StatusListHelper::getPendingAcceptRejectStatusColor("ACCEPTED").rgba(), 0xFF10B981u);
    EXPECT_EQ(StatusListHelper::getPendingAcceptRejectStatusColor("Created").rgba(), 0xFFF59E0Bu);
    EXPECT_EQ(StatusListHelper::getPendingAcceptRejectStatusColor("").rgba(), 0xFFF59E0Bu);

    // A shop owner's or employee's login type, in capitals or not, gets the 7-row shop table. No
    // login type gives 8 rows, and so does " shop", because the text is not trimmed before it is
    // compared.
    EXPECT_EQ(StatusListHelper::getReminderStatusListForLoginType(QStringLiteral("SHOP_EMPLOYEE")).size(), 7);
    EXPECT_EQ(StatusListHelper::getReminderStatusListForLoginType(QStringLiteral("shop")).size(), 7);
    EXPECT_EQ(StatusListHelper::getReminderStatusListForLoginType(std::nullopt).size(), 8);
    EXPECT_EQ(StatusListHelper::getReminderStatusListForLoginType(QStringLiteral(" shop")).size(), 8);
}

// Keys in the map's own order, which the tests compare as well. A missing map reads as an empty
// list, so a test that must tell the two apart checks has_value() itself.
QStringList keysOf(const std::optional<StatusCountMap>& map)
{
    QStringList keys;
    for (const auto& [key, count] : map.value_or(StatusCountMap()))
        keys << key;
    return keys;
}

// Returns the first entry with this key. An absent key records a failure and gives -1, so it
// cannot be taken for a count of zero.
qint64 countOf(const StatusCountMap& map, const char* key)
{
    for (const auto& [k, count] : map) {
        if (k == QLatin1String(key))
            return count;
    }
    ADD_FAILURE() << "no key " << key;
    return -1;
}

// The "all" entry sums the map's own entries, not every field of the counts: 2 pending and 3 ready
// give 5, and the 40 on hold would make it 45 if they were let in.
TEST(StatusCounts, GarageJobCountsSumTheirOwnEntries)
{
    GarageShopDashBoardOverViewJobsheetStatusCounts counts;
    counts.pending = 2;
    counts.ready = 3;
    counts.hold = 40; // not a garage key
    const std::optional<StatusCountMap> map = StatusListHelper::mapJobStatusCounts(counts, QStringLiteral("garage"));
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(keysOf(map), (QStringList{"all", "pending", "in process", "products pending", "in bodywork", "ready", "delivered", "canceled"}));
    EXPECT_EQ(countOf(*map, "all"), 5);
    EXPECT_EQ(countOf(*map, "pending"), 2);
    EXPECT_EQ(countOf(*map, "ready"), 3);
    for (const char* key : {"in process", "products pending", "in bodywork", "delivered", "canceled"})
        EXPECT_EQ(countOf(*map, key), 0) << key;

    // Missing counts give no map, which a caller can tell from a map of zeros.
    EXPECT_FALSE(StatusListHelper::mapJobStatusCounts(std::nullopt, QStringLiteral("garage")).has_value());
    EXPECT_FALSE(StatusListHelper::mapLeadStatusCounts(std::nullopt, std::nullopt).has_value());
    EXPECT_FALSE(StatusListHelper::mapReminderStatusCounts(std::nullopt, std::nullopt).has_value());
    EXPECT_FALSE(StatusListHelper::mapSalesmenStatusCounts(std::nullopt).has_value());
}

// One counts object goes through four settings, with amounts that let the total name the variant:
// 4 on hold for product, 6 washing for laundry, 1 new lead for shop, and 0 for garage, which takes
// none of the three. The flags win over the login type, and product wins over laundry when both
// are set.
TEST(StatusCounts, TheVariantFollowsTheFlagsAndTheLoginType)
{
    GarageShopDashBoardOverViewJobsheetStatusCounts counts;
    counts.hold = 4;
    counts.newLead = 1;
    counts.washing = 6;
    const struct {
        const char* what;
        std::optional<QString> loginType;
        JobCountFlow flow;
        const char* second;
        qint64 all;
    } cases[] = {
        {"both flags: product", QStringLiteral("shop"), {.isLaundryFlow = true, .isProductFlow = true}, "pending", 4},
        {"laundry", QStringLiteral("garage"), {.isLaundryFlow = true}, "received", 6},
        {"shop employee in capitals", QStringLiteral("SHOP_EMPLOYEE"), {}, "new lead", 1},
        {"no login type: garage", std::nullopt, {}, "pending", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto map = StatusListHelper::mapJobStatusCounts(counts, c.loginType, c.flow);
        ASSERT_TRUE(map.has_value());
        // Entry 0 is "all", so entry 1 is the first real status. Product and garage both have
        // "pending" there; the totals 4 and 0 tell them apart.
        EXPECT_EQ(map->at(1).first, QLatin1String(c.second));
        EXPECT_EQ(countOf(*map, "all"), c.all);
    }
    EXPECT_EQ(keysOf(StatusListHelper::mapJobStatusCounts(counts, std::nullopt, {.isProductFlow = true})),
              (QStringList{"all", "pending", "processing", "job done", "delivered", "closed job", "hold", "canceled"}));
    // One more than the 15 shop and 9 laundry statuses of the tables, for the "all" entry.
    EXPECT_EQ(StatusListHelper::mapShopJobStatusCounts(counts)->size(), 16);
    EXPECT_EQ(StatusListHelper::mapLaundryJobStatusCounts(counts)->size(), 10);
}

// Sets fields that count for one side and not for the other, so each total shows which entries
// were summed.
TEST(StatusCounts, LeadReminderAndPendingAcceptRejectMaps)
{
    GarageShopDashBoardOverViewLeadStatusCounts leads;
    leads.technicianAssigned = 2;
    leads.readyForPickup = 5;
    const auto shopLeads = StatusListHelper::mapLeadStatusCounts(leads, QStringLiteral("SHOP_EMPLOYEE"));
    EXPECT_EQ(keysOf(shopLeads), (QStringList{"all", "new lead", "not connected", "not interested", "callback scheduled", "appointment booked",
                                              "job created", "technician assigned", "service completed", "canceled"}));
    EXPECT_EQ(countOf(*shopLeads, "all"), 2);
    const auto garageLeads = StatusListHelper::mapLeadStatusCounts(leads, std::nullopt);
    EXPECT_EQ(keysOf(garageLeads).size(), 11);
    EXPECT_EQ(countOf(*garageLeads, "all"), 5) << "the technician field is not a garage key";

    GarageShopDashBoardOverViewRemainingJobsheetStatusCounts reminders;
    reminders.serviceCompleted = 3;
    reminders.vehicleReceived = 1;
    const auto shopReminders = StatusListHelper::mapReminderStatusCounts(reminders, QStringLiteral("shop"));
    EXPECT_EQ(keysOf(shopReminders), (QStringList{"all", "not connected", "not interested", "callback scheduled", "appointment booked",
                                                  "job created", "technician assigned", "service completed"}));
    // The shop takes the 3 completed services and leaves out the received vehicle; the garage side
    // below does the reverse and gives 1.
    EXPECT_EQ(countOf(*shopReminders, "all"), 3);
    EXPECT_EQ(countOf(*StatusListHelper::mapReminderStatusCounts(reminders, QStringLiteral("garage_employee")), "all"), 1);

    GarageShopDashBoardOverViewSalesmanAccessCounts access;
    access.accept = 7;
    access.reject = 1;
    const auto map = StatusListHelper::mapSalesmenStatusCounts(access);
    EXPECT_EQ(keysOf(map), (QStringList{"all", "pending", "accept", "reject"}));
    // 7 accepted and 1 rejected; pending was not set and still gets its key, with 0.
    EXPECT_EQ(countOf(*map, "all"), 8);
    EXPECT_EQ(countOf(*map, "pending"), 0);
}

} // namespace

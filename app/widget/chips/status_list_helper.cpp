/*
 * Supplies the status tables that chips choose from and the count maps built from dashboard
 * counts. Tables are written as short literal seeds that tableOf turns into rows, while countMap
 * turns optional counts into an ordered list headed by a total. The login type selects the shop or
 * garage variant, with garage as the default where only those two exist. Order statuses take one
 * more step: the full table is filtered down to the current status and the moves allowed from it.
 * Nothing is cached, so each call builds a fresh result, and status texts act as keys that must
 * match exactly.
 */
#include "app/widget/chips/status_list_helper.h"
#include "app/utils/ids/roles.h"

#include <initializer_list>

namespace {

// One table row in literal form; tableOf turns it into a StatusRow.
struct Seed {
    // Shown text and key in one: getAllowedOrderStatuses compares it letter for letter, so
    // rewording a row here means changing its rules there too.
    const char* value;
    const char* icon;
    // Laid out as 0xAARRGGBB, so the leading FF makes the colour opaque; leaving it out would give
    // a fully transparent one.
    QRgb color;
    bool disabled = false;
};

// Rows keep the order of the seeds. The literals are read as Latin-1, so a character outside that
// set would come out garbled.
StatusTable tableOf(std::initializer_list<Seed> seeds)
{
    StatusTable table;
    table.reserve(qsizetype(seeds.size()));
    for (const Seed& s : seeds) {
        StatusRow row{{StatusRowKey::kValue, QString::fromLatin1(s.value)},
                      {StatusRowKey::kIcon, QString::fromLatin1(s.icon)},
                      {StatusRowKey::kColor, QColor::fromRgba(s.color)}};
        // The key is present only on disabled rows; code that reads a row must take its absence as
        // enabled.
        if (s.disabled)
            row.insert(StatusRowKey::kDisabled, true);
        table.append(row);
    }
    return table;
}

// The first four rows of both reminder tables.
StatusTable reminderOpening()
{
    // The garage and shop reminder tables put their own rows after these, so an edit here changes
    // both.
    return tableOf({{"Not Connected", "phone_disabled", 0xFFEF4444},
                    {"Not Interested", "block", 0xFF64748B},
                    {"Callback Scheduled", "schedule", 0xFFF59E0B},
                    {"Appointment Booked", "event", 0xFF8B5CF6}});
}

using Field = std::optional<qint64>;

// "all" first, then each key with its count (absent: 0).
StatusCountMap countMap(std::initializer_list<std::pair<const char*, Field>> entries)
{
    StatusCountMap map;
    qint64 all = 0;
    // A first pass is needed because the total goes in front of the entries. Example: pending 3,
    // accept 2 and reject absent give all 5, pending 3, accept 2, reject 0.
    for (const auto& [key, value] : entries)
        all += value.value_or(0);
    // The total covers just the listed entries; a count that a caller leaves out of its list is
    // missing from "all" too.
    map.append({QStringLiteral("all"), all});
    for (const auto& [key, value] : entries)
        map.append({QString::fromLatin1(key), value.value_or(0)});
    return map;
}

} // namespace

// Compares in lower case, so "SHOP" and "shop" are treated alike. The map and reminder functions
// take their garage branch whenever this is false.
bool StatusListHelper::isShopLoginType(const std::optional<QString>& loginType)
{
    const QString type = loginType.value_or(QString()).toLower();
    return Role::isAnyOf(type, {Role::kShop, Role::kShopEmployee});
}

std::optional<QColor> StatusListHelper::colorOf(const StatusRow& row)
{
    const QVariant color = row.value(StatusRowKey::kColor);
    // A row without a colour yields an invalid variant. canConvert looks only at the type, not the
    // content.
    if (!color.isValid() || !color.canConvert<QColor>())
        return std::nullopt;
    const QColor c = color.value<QColor>();
    // Needed after the conversion as well: a string that names no colour converts to an invalid
    // QColor, which is reported here as none.
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
}

StatusTable StatusListHelper::getJobCardStatusList()
{
    // "Delivered" and "Rework" are shown but marked disabled. The last row is spelled "Canceled",
    // while the shop and laundry tables use "Cancelled", so a comparison by text must know which
    // table it came from.
    return tableOf({{"Created", "schedule", 0xFF0EA5E9},
                    {"In Process", "handyman", 0xFF8B5CF6},
                    {"Parts Pending", "inventory_2", 0xFF2563EB},
                    {"In Bodywork", "directions_car", 0xFF3B82F6},
                    {"Ready", "done_all", 0xFF4F46E5},
                    {"Delivered", "local_shipping", 0xFF10B981, true},
                    {"Rework", "phone_callback", 0xFFF59E0B, true},
                    {"Canceled", "cancel", 0xFFEF4444}});
}

StatusTable StatusListHelper::getShopJobCardStatusList()
{
    // Here "Rework" can be picked, unlike in the job card table; the disabled rows are "Awaiting
    // Customer Pickup" and "Closed Job".
    return tableOf({{"New Lead", "fiber_new", 0xFF6366F1},
                    {"Job Created", "add_task", 0xFF8B5CF6},
                    {"Engineer Assigned", "person_add", 0xFF3F51B5},
                    {"Inspection", "search", 0xFF0284C7},
                    {"Estimate Given", "assessment", 0xFFD97706},
                    {"Approval Pending", "pending_actions", 0xFFF59E0B},
                    {"In Progress", "handyman", 0xFF7C3AED},
                    {"Products Requested", "shopping_cart", 0xFF2563EB},
                    {"Parts Pending", "inventory_2", 0xFF2563EB},
                    {"In Testing", "science", 0xFF0D9488},
                    {"Ready", "done_all", 0xFF4F46E5},
                    {"Awaiting Customer Pickup", "local_shipping", 0xFF059669, true},
                    {"Closed Job", "check_circle", 0xFF10B981, true},
                    {"Rework", "refresh", 0xFFD97706},
                    {"Cancelled", "cancel", 0xFFEF4444}});
}

// Shares the shop rows, so an edit to the shop table changes the product chip as well. The product
// counts use their own keys, set in mapProductJobStatusCounts.
StatusTable StatusListHelper::getProductJobCardStatusList() { return getShopJobCardStatusList(); }

StatusTable StatusListHelper::getLaundryJobCardStatusList()
{
    // Only "Delivered" is disabled. This table replaces the job card one when
    // JobCardChipOptions::isLaundry is set.
    return tableOf({{"Received", "download_outlined", 0xFF0EA5E9},
                    {"Sorting", "filter_list_outlined", 0xFF8B5CF6},
                    {"Washing", "water_drop_outlined", 0xFF3B82F6},
                    {"Drying", "air_outlined", 0xFFF59E0B},
                    {"Ironing", "iron_outlined", 0xFFF97316},
                    {"Packing", "inventory_2_outlined", 0xFF10B981},
                    {"Ready", "done_all_outlined", 0xFF4F46E5},
                    {"Delivered", "local_shipping_outlined", 0xFF059669, true},
                    {"Cancelled", "cancel_outlined", 0xFFDC2626}});
}

StatusTable StatusListHelper::getGarageLeadStatusList()
{
    // mapLeadStatusCounts uses these texts in lower case and in this order as its garage keys, so
    // the two need to change together.
    return tableOf({{"New Lead", "fiber_new", 0xFF0D9488},
                    {"Not Connected", "phone_disabled", 0xFFEF4444},
                    {"Not Interested", "block", 0xFF64748B},
                    {"Callback Scheduled", "schedule", 0xFFF59E0B},
                    {"Appointment Booked", "event", 0xFF8B5CF6},
                    {"Ready for Pickup", "local_shipping", 0xFF10B981},
                    {"Vehicle Received", "directions_car", 0xFF3B82F6},
                    {"Job Created", "add_task", 0xFF2563EB},
                    {"Service Done", "build_circle", 0xFF4F46E5},
                    {"Canceled", "cancel", 0xFFEF4444}});
}

StatusTable StatusListHelper::getShopLeadStatusList()
{
    // Pairs with the shop branch of mapLeadStatusCounts, whose keys are these texts in lower case.
    // After "Appointment Booked" it has no pickup or vehicle steps, unlike the garage table.
    return tableOf({{"New Lead", "fiber_new", 0xFF0D9488},
                    {"Not Connected", "phone_disabled", 0xFFEF4444},
                    {"Not Interested", "block", 0xFF64748B},
                    {"Callback Scheduled", "schedule", 0xFFF59E0B},
                    {"Appointment Booked", "event", 0xFF8B5CF6},
                    {"Job Created", "add_task", 0xFF2563EB},
                    {"Technician Assigned", "person_add", 0xFF3F51B5},
                    {"Service Completed", "check_circle", 0xFF10B981},
                    {"Canceled", "cancel", 0xFFEF4444}});
}

StatusTable StatusListHelper::getLeadStatusList()
{
    // The table for login types that are neither shop nor garage, and the one each lead chip
    // starts with while the login type is being read.
    return tableOf({{"New", "fiber_new", 0xFF0D9488},
                    {"Contacted", "phone", 0xFF3B82F6},
                    {"Qualified", "check_circle_outline", 0xFF4F46E5},
                    {"Converted", "verified", 0xFF10B981},
                    {"Lost", "cancel", 0xFFEF4444}});
}

StatusTable StatusListHelper::getReminderStatusList()
{
    // Also the first part of getGarageShopStatusList. Its wording differs from the reminder tables
    // by login type: "Booked Appointment" here, "Appointment Booked" there.
    return tableOf({{"Ready for Pickup", "schedule", 0xFF10B981},
                    {"Booked Appointment", "event", 0xFF8B5CF6},
                    {"Not Interested", "block", 0xFF64748B},
                    {"Service Done", "build_circle", 0xFF4F46E5},
                    {"Callback Next Week", "calendar_today", 0xFFF59E0B},
                    {"Callback Next Month", "calendar_month", 0xFFD97706},
                    {"No Response", "phone_missed", 0xFFEF4444},
                    {"Rework", "phone_callback", 0xFF2563EB}});
}

StatusTable StatusListHelper::getGarageReminderStatusList()
{
    // Four shared rows plus these four make eight, matching the garage keys of
    // mapReminderStatusCounts in order.
    return reminderOpening() + tableOf({{"Ready for Pickup", "local_shipping", 0xFF10B981},
                                        {"Vehicle Received", "directions_car", 0xFF3B82F6},
                                        {"Job Created", "add_task", 0xFF2563EB},
                                        {"Service Done", "build_circle", 0xFF4F46E5}});
}

StatusTable StatusListHelper::getShopReminderStatusList()
{
    // Four shared rows plus these three make seven, matching the shop keys of
    // mapReminderStatusCounts in order.
    return reminderOpening() + tableOf({{"Job Created", "add_task", 0xFF2563EB},
                                        {"Technician Assigned", "person_add", 0xFF3F51B5},
                                        {"Service Completed", "check_circle", 0xFF10B981}});
}

StatusTable StatusListHelper::getReminderStatusListForLoginType(const std::optional<QString>& loginType)
{
    // There is no third table as in leadTableFor: login types other than the two shop roles, and a
    // missing one, get the garage rows.
    return isShopLoginType(loginType) ? getShopReminderStatusList() : getGarageReminderStatusList();
}

StatusTable StatusListHelper::getGarageShopStatusList()
{
    // The eight reminder rows come first, then these five, thirteen in all.
    return getReminderStatusList() + tableOf({{"Interested", "thumb_up", 0xFF10B981},
                                              {"Follow Up Required", "update", 0xFF8B5CF6},
                                              {"Visit Scheduled", "location_on", 0xFF0D9488},
                                              {"Quote Sent", "description", 0xFF3B82F6},
                                              {"Will Decide Later", "schedule", 0xFF64748B}});
}

StatusTable StatusListHelper::getPendingAcceptRejectStatusList()
{
    // These row colours are set apart from getPendingAcceptRejectStatusColor, so a change to one
    // does not reach the other.
    return tableOf({{"Created", "schedule", kBlue700}, {"Accept", "check_circle", kGreen700}, {"Reject", "cancel", kBlue700}});
}

StatusTable StatusListHelper::getEmployeeStatusList()
{
    return tableOf({{"Active", "check_circle", 0xFF10B981}, {"Inactive", "cancel", 0xFFEF4444}});
}

StatusTable StatusListHelper::getOrderStatusList()
{
    // Sets both the texts and the row order for getAllowedOrderStatuses; a status named in its
    // rules but absent here would be dropped without notice.
    return tableOf({{"Add to Cart", "shopping_cart_outlined", 0xFF64748B},
                    {"Order Placed", "check_circle_outline", 0xFF3B82F6},
                    {"Order Received", "inbox", 0xFF8B5CF6},
                    {"Order Confirmed", "verified", 0xFF2563EB},
                    {"Payment Pending", "hourglass_empty", 0xFFF59E0B},
                    {"Payment Received", "payments", 0xFF10B981},
                    {"Ready for Dispatch", "inventory_2_outlined", 0xFF0891B2},
                    {"Out for Delivery", "local_shipping", 0xFFF97316},
                    {"Delivered", "check_circle", 0xFF16A34A},
                    {"Cancelled", "cancel", 0xFFEF4444},
                    {"Returned", "assignment_return", 0xFFF43F5E},
                    {"Replacement", "autorenew", 0xFF7C3AED}});
}

// Collects the current status and its next steps as texts, then picks the matching rows from the
// full table. A final status therefore yields one row, which buildOrderStatusDropdown treats as
// locked.
StatusTable StatusListHelper::getAllowedOrderStatuses(const QString& currentStatus, bool isMyOrder)
{
    // The current status is kept so that the chip can still show it among its rows.
    QStringList allowed{currentStatus};
    // The match is exact and case-sensitive: "delivered" would not count as "Delivered" and would
    // fall through to the last branch.
    const auto is = [&](std::initializer_list<const char*> words) {
        for (const char* w : words) {
            if (currentStatus == QLatin1String(w))
                return true;
        }
        return false;
    };
    const auto add = [&](std::initializer_list<const char*> words) {
        for (const char* w : words)
            allowed << QString::fromLatin1(w);
    };
    // In this mode an order can be cancelled up to "Ready for Dispatch" and returned or replaced
    // once "Delivered". Other statuses, "Out for Delivery" among them, add nothing and leave at
    // most one row.
    if (isMyOrder) {
        if (is({"Order Placed", "Order Received", "Order Confirmed", "Payment Pending", "Payment Received", "Ready for Dispatch"}))
            add({"Cancelled"});
        else if (is({"Delivered"}))
            add({"Returned", "Replacement"});
    } else if (is({"Order Placed"})) {
        add({"Order Received", "Cancelled"});
    } else if (is({"Order Received"})) {
        add({"Order Confirmed", "Cancelled"});
    } else if (is({"Order Confirmed"})) {
        // Payment can be skipped: a confirmed order may go to "Payment Pending" or straight to
        // "Ready for Dispatch".
        add({"Payment Pending", "Ready for Dispatch", "Cancelled"});
    } else if (is({"Payment Pending"})) {
        add({"Payment Received", "Cancelled"});
    } else if (is({"Payment Received"})) {
        add({"Ready for Dispatch", "Cancelled"});
    } else if (is({"Ready for Dispatch"})) {
        add({"Out for Delivery", "Cancelled"});
    } else if (is({"Out for Delivery"})) {
        add({"Delivered", "Returned", "Cancelled"});
    } else if (is({"Delivered"})) {
        // From here on "Cancelled" is no longer offered; a delivered order can only be returned or
        // replaced.
        add({"Returned", "Replacement"});
    } else if (!is({"Cancelled", "Returned", "Replacement"})) {
        // Reached by "Add to Cart", an empty status and unknown texts, which may all start at
        // "Order Placed". The three statuses in the condition are final and gain no next step.
        add({"Order Placed", "Cancelled"});
    }
    StatusTable rows;
    // Walking the full table gives the result its order, not the order of the rules: "Out for
    // Delivery" yields itself, "Delivered", "Cancelled", "Returned". A current status that is not
    // in the table gets no row of its own.
    for (const StatusRow& row : getOrderStatusList()) {
        if (allowed.contains(valueOf(row)))
            rows.append(row);
    }
    return rows;
}

StatusTable StatusListHelper::getVehicleSaleExtraStatusList()
{
    return tableOf({{"On Display", "storefront_outlined", 0xFF3B82F6},
                    {"On Customer", "person_outline", 0xFF8B5CF6},
                    {"At Workshop", "build_circle_outlined", 0xFFF59E0B},
                    {"In Transit", "local_shipping_outlined", 0xFF06B6D4},
                    {"Reserved", "bookmark_border_outlined", 0xFFEAB308},
                    {"Booked", "event_available_outlined", 0xFF6366F1},
                    {"Sold", "check_circle_outline", 0xFF10B981},
                    {"Cancelled", "cancel_outlined", 0xFFEF4444}});
}

QColor StatusListHelper::getPendingAcceptRejectStatusColor(const QString& status)
{
    // Lower-casing lets the table's "Accept" match, and both the verb and the past form are taken,
    // so "Accept" and "ACCEPTED" give the same colour.
    const QString s = status.toLower();
    if (s == QLatin1String("reject") || s == QLatin1String("rejected"))
        return QColor::fromRgba(0xFFEF4444);
    if (s == QLatin1String("accept") || s == QLatin1String("accepted"))
        return QColor::fromRgba(0xFF10B981);
    // Covers "Created", an empty status and any other text.
    return QColor::fromRgba(0xFFF59E0B);
}

// ---- count maps ----

std::optional<StatusCountMap> StatusListHelper::mapJobStatusCounts(const std::optional<GarageShopDashBoardOverViewJobsheetStatusCounts>& counts,
                                                                   const std::optional<QString>& loginType, JobCountFlow flow)
{
    // The flow flags outrank the login type, and product outranks laundry if both are set. The
    // login type matters only when neither flag is set.
    if (flow.isProductFlow)
        return mapProductJobStatusCounts(counts);
    if (flow.isLaundryFlow)
        return mapLaundryJobStatusCounts(counts);
    if (isShopLoginType(loginType))
        return mapShopJobStatusCounts(counts);
    return mapGarageJobStatusCounts(counts);
}

std::optional<StatusCountMap> StatusListHelper::mapGarageJobStatusCounts(const std::optional<GarageShopDashBoardOverViewJobsheetStatusCounts>& counts)
{
    // Missing counts stay none instead of becoming a map of zeros, so a caller can tell "no data"
    // from "nothing counted". The other map functions keep the same rule.
    if (!counts)
        return std::nullopt;
    const auto& c = *counts;
    // Keys are not simply table texts in lower case: "pending" and "products pending" stand here
    // where the job card table has "Created" and "Parts Pending". Example: pending 2 and ready 1
    // with the rest absent give all 3.
    return countMap({{"pending", c.pending},
                     {"in process", c.inProcess},
                     {"products pending", c.productsPending},
                     {"in bodywork", c.inBodywork},
                     {"ready", c.ready},
                     {"delivered", c.delivered},
                     {"canceled", c.canceled}});
}

std::optional<StatusCountMap> StatusListHelper::mapShopJobStatusCounts(const std::optional<GarageShopDashBoardOverViewJobsheetStatusCounts>& counts)
{
    if (!counts)
        return std::nullopt;
    const auto& c = *counts;
    // Reads the field cancelled, while the garage and product maps read canceled. The two are
    // separate fields, so mixing them up compiles but takes another count.
    return countMap({{"new lead", c.newLead},
                     {"job created", c.jobCreated},
                     {"engineer assigned", c.engineerAssigned},
                     {"inspection", c.inspection},
                     {"estimate given", c.estimateGiven},
                     {"approval pending", c.approvalPending},
                     {"in progress", c.inProgress},
                     {"products requested", c.productsRequested},
                     {"products pending", c.productsPending},
                     {"in testing", c.inTesting},
                     {"ready", c.ready},
                     {"awaiting customer pickup", c.awaitingCustomerPickup},
                     {"closed job", c.closedJob},
                     {"rework", c.rework},
                     {"cancelled", c.cancelled}});
}

std::optional<StatusCountMap> StatusListHelper::mapLaundryJobStatusCounts(const std::optional<GarageShopDashBoardOverViewJobsheetStatusCounts>& counts)
{
    if (!counts)
        return std::nullopt;
    const auto& c = *counts;
    // The keys follow the laundry table row by row in lower case, so a new laundry status needs an
    // entry here to be counted in "all".
    return countMap({{"received", c.received},
                     {"sorting", c.sorting},
                     {"washing", c.washing},
                     {"drying", c.drying},
                     {"ironing", c.ironing},
                     {"packing", c.packing},
                     {"ready", c.ready},
                     {"delivered", c.delivered},
                     {"cancelled", c.cancelled}});
}

std::optional<StatusCountMap> StatusListHelper::mapProductJobStatusCounts(const std::optional<GarageShopDashBoardOverViewJobsheetStatusCounts>& counts)
{
    if (!counts)
        return std::nullopt;
    const auto& c = *counts;
    // Has its own set of keys such as "processing", "job done" and "hold", although the product
    // chip uses the shop table.
    return countMap({{"pending", c.pending},
                     {"processing", c.processing},
                     {"job done", c.jobDone},
                     {"delivered", c.delivered},
                     {"closed job", c.closedJob},
                     {"hold", c.hold},
                     {"canceled", c.canceled}});
}

std::optional<StatusCountMap> StatusListHelper::mapLeadStatusCounts(const std::optional<GarageShopDashBoardOverViewLeadStatusCounts>& counts,
                                                                    const std::optional<QString>& loginType)
{
    if (!counts)
        return std::nullopt;
    const auto& c = *counts;
    // Splits only into shop and the rest, so login types that get the general lead table in
    // leadTableFor still get the garage keys here.
    if (isShopLoginType(loginType))
        return countMap({{"new lead", c.newLead},
                         {"not connected", c.notConnected},
                         {"not interested", c.notInterested},
                         {"callback scheduled", c.callbackScheduled},
                         {"appointment booked", c.appointmentBooked},
                         {"job created", c.jobCreated},
                         {"technician assigned", c.technicianAssigned},
                         {"service completed", c.serviceCompleted},
                         {"canceled", c.canceled}});
    return countMap({{"new lead", c.newLead},
                     {"not connected", c.notConnected},
                     {"not interested", c.notInterested},
                     {"callback scheduled", c.callbackScheduled},
                     {"appointment booked", c.appointmentBooked},
                     {"ready for pickup", c.readyForPickup},
                     {"vehicle received", c.vehicleReceived},
                     {"job created", c.jobCreated},
                     {"service done", c.serviceDone},
                     {"canceled", c.canceled}});
}

std::optional<StatusCountMap> StatusListHelper::mapReminderStatusCounts(
    const std::optional<GarageShopDashBoardOverViewRemainingJobsheetStatusCounts>& counts, const std::optional<QString>& loginType)
{
    if (!counts)
        return std::nullopt;
    const auto& c = *counts;
    // The same split as for leads, but without "new lead" and "canceled", which the reminder
    // tables by login type do not have either.
    if (isShopLoginType(loginType))
        return countMap({{"not connected", c.notConnected},
                         {"not interested", c.notInterested},
                         {"callback scheduled", c.callbackScheduled},
                         {"appointment booked", c.appointmentBooked},
                         {"job created", c.jobCreated},
                         {"technician assigned", c.technicianAssigned},
                         {"service completed", c.serviceCompleted}});
    return countMap({{"not connected", c.notConnected},
                     {"not interested", c.notInterested},
                     {"callback scheduled", c.callbackScheduled},
                     {"appointment booked", c.appointmentBooked},
                     {"ready for pickup", c.readyForPickup},
                     {"vehicle received", c.vehicleReceived},
                     {"job created", c.jobCreated},
                     {"service done", c.serviceDone}});
}

std::optional<StatusCountMap> StatusListHelper::mapSalesmenStatusCounts(const std::optional<GarageShopDashBoardOverViewSalesmanAccessCounts>& counts)
{
    if (!counts)
        return std::nullopt;
    // The first key is "pending", while the table for these records calls its first row "Created".
    // Example: pending 4, reject 1 and accept absent give all 5, with accept listed as 0.
    return countMap({{"pending", counts->pending}, {"accept", counts->accept}, {"reject", counts->reject}});
}

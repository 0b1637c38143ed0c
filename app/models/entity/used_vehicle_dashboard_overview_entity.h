/*
 * Groups the dashboard numbers into two nested count records plus top-level totals, all filled by
 * one `fromJson` call on the outer record. Both the groups and the counts inside them are
 * optional. A caller therefore checks the group first and then the count, and can tell an unknown
 * count from a real 0.
 */
#pragma once
// Reply of `used_vehicle_dashboard_overview`: the counts on a dealer's dashboard, every count
// read from a number or a text of digits and left empty when it is neither.

#include "app/models/json/record.h"

struct UsedVehicleStatcardStatusCounts {
    std::optional<qint64> all;
    std::optional<qint64> forSell;
    std::optional<qint64> forBuy;
    std::optional<qint64> forSold;

    static UsedVehicleStatcardStatusCounts fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Its `all` is read from this group's own "All" key, apart from the one in the other group;
// neither is computed from its neighbours.
struct UsedVehicleExtraStatusCounts {
    std::optional<qint64> all;
    std::optional<qint64> onDisplay;
    std::optional<qint64> onCustomer;
    std::optional<qint64> atWorkshop;
    std::optional<qint64> inTransit;
    std::optional<qint64> reserved;
    std::optional<qint64> booked;
    std::optional<qint64> cancelled;

    static UsedVehicleExtraStatusCounts fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct UsedVehicleDashboardOverviewEntity {
    std::optional<qint64> status;
    std::optional<qint64> totalVehicle;
    std::optional<qint64> totalCustomer;
    std::optional<UsedVehicleStatcardStatusCounts> statcardStatusCounts;
    std::optional<UsedVehicleExtraStatusCounts> extraStatusCounts;
    std::optional<QString> message;

    static UsedVehicleDashboardOverviewEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

#include "app/models/entity/used_vehicle_dashboard_overview_entity.h"

#include "app/models/json/record_schema.h"

// Counts and ids accept a whole-valued number (12.0 reads 12) besides digits.
BX_RECORD(UsedVehicleStatcardStatusCounts,
    field("All", &Self::all, parsedInteger),
    field("For Sell", &Self::forSell, parsedInteger),
    field("For Buy", &Self::forBuy, parsedInteger),
    field("For Sold", &Self::forSold, parsedInteger))

BX_RECORD(UsedVehicleExtraStatusCounts,
    field("All", &Self::all, parsedInteger),
    field("On Display", &Self::onDisplay, parsedInteger),
    field("On Customer", &Self::onCustomer, parsedInteger),
    field("At Workshop", &Self::atWorkshop, parsedInteger),
    field("In Transit", &Self::inTransit, parsedInteger),
    field("Reserved", &Self::reserved, parsedInteger),
    field("Booked", &Self::booked, parsedInteger),
    field("Cancelled", &Self::cancelled, parsedInteger))

BX_RECORD(UsedVehicleDashboardOverviewEntity,
    field("status", &Self::status, parsedInteger),
    field("total_vehicle", &Self::totalVehicle, parsedInteger),
    field("total_customer", &Self::totalCustomer, parsedInteger),
    field("statcard_status_counts", &Self::statcardStatusCounts, nested),
    field("extra_status_counts", &Self::extraStatusCounts, nested),
    field("message", &Self::message, text))

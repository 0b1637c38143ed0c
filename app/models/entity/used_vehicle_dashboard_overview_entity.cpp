#include "app/models/entity/used_vehicle_dashboard_overview_entity.h"

#include "app/models/json/extra_readers.h"
#include "app/models/json/record_schema.h"

// Counts and ids accept a whole-valued number (12.0 reads 12) besides digits.
BX_RECORD(UsedVehicleStatcardStatusCounts,
    field("All", &Self::all, digits),
    field("For Sell", &Self::forSell, digits),
    field("For Buy", &Self::forBuy, digits),
    field("For Sold", &Self::forSold, digits))

BX_RECORD(UsedVehicleExtraStatusCounts,
    field("All", &Self::all, digits),
    field("On Display", &Self::onDisplay, digits),
    field("On Customer", &Self::onCustomer, digits),
    field("At Workshop", &Self::atWorkshop, digits),
    field("In Transit", &Self::inTransit, digits),
    field("Reserved", &Self::reserved, digits),
    field("Booked", &Self::booked, digits),
    field("Cancelled", &Self::cancelled, digits))

BX_RECORD(UsedVehicleDashboardOverviewEntity,
    field("status", &Self::status, digits),
    field("total_vehicle", &Self::totalVehicle, digits),
    field("total_customer", &Self::totalCustomer, digits),
    field("statcard_status_counts", &Self::statcardStatusCounts, nested),
    field("extra_status_counts", &Self::extraStatusCounts, nested),
    field("message", &Self::message, text))

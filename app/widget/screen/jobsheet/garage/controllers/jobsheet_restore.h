#pragma once
// A saved card's service and spare-part lines as the item picker takes them back: the texts its
// price and GST fields show, the includes-GST switch, the quantity, the commission to show and
// the record it lists. Plain values and pure functions, no widget: the engine reads the card and
// the catalogue into them and hands the result to the picker.

#include "app/models/entity/employee_list_entity.h"
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/models/entity/service_list_entity.h"
#include "app/models/entity/vehicle_product_list_entity.h"
#include "app/widget/bottomsheets/services/generic/controllers/picked_line.h"

#include <QList>

namespace jobsheet_restore {

using SavedService = GarageShopCustomerEmployeeReminderJobCardListDataJobsheetService;
using SavedPart = GarageShopCustomerEmployeeReminderJobCardListDataJobsheetProduct;

struct Context {
    QList<EmployeeListData> employees; // the card's, already restored
    bool gstEnabled = false;           // by the accounting settings
};

struct Service {
    RestoredLine line;
    ServiceListVehicleService record;
};

struct Part {
    RestoredLine line;
    VehicleProductListVehicleProducts record;
};

// `catalogue` is the picker's entry of the same id, null without one.
Service serviceOf(const SavedService& line, const ServiceListVehicleService* catalogue, const Context& context);
Part partOf(const SavedPart& line, const VehicleProductListVehicleProducts* catalogue, const Context& context);

} // namespace jobsheet_restore

/*
 * Fuzzes GarageShopEmployeeReportEntity; its first two writes must be equal.
 */
#include "app/models/entity/garage_shop_employee_report_entity.h"
#include "fuzz/round_trip.h"

BX_FUZZ_RECORD(GarageShopEmployeeReportEntity)

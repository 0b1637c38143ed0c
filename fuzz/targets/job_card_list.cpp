/*
 * Fuzzes GarageShopCustomerEmployeeReminderJobCardListEntity, comparing the second write with the
 * third.
 */
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "fuzz/round_trip.h"

BX_FUZZ_RECORD(GarageShopCustomerEmployeeReminderJobCardListEntity, bx::fuzz::Writes::SettleOnce)

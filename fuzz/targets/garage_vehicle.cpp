/*
 * Fuzzes GarageVehicleListEntity; its write must decode again, but no writes are compared.
 */
#include "app/models/entity/garage_vehicle_list_entity.h"
#include "fuzz/round_trip.h"

BX_FUZZ_RECORD(GarageVehicleListEntity, bx::fuzz::Writes::ReadBackOnly)

/*
 * Fuzzes VehicleProductListEntity; its first two writes must be equal.
 */
#include "app/models/entity/vehicle_product_list_entity.h"
#include "fuzz/round_trip.h"

BX_FUZZ_RECORD(VehicleProductListEntity)

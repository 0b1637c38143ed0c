/*
 * Fuzzes CustomerListEntity; its first two writes must be equal.
 */
#include "app/models/entity/customer_list_entity.h"
#include "fuzz/round_trip.h"

BX_FUZZ_RECORD(CustomerListEntity)

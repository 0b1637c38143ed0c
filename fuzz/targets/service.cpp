/*
 * Fuzzes ServiceListEntity, comparing the second write with the third.
 */
#include "app/models/entity/service_list_entity.h"
#include "fuzz/round_trip.h"

BX_FUZZ_RECORD(ServiceListEntity, bx::fuzz::Writes::SettleOnce)

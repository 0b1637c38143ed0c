/*
 * Fuzzes GetAllProfileEntity; its first two writes must be equal.
 */
#include "app/models/entity/get_all_profile_entity.h"
#include "fuzz/round_trip.h"

BX_FUZZ_RECORD(GetAllProfileEntity)

/*
 * Fuzzes GetBranchListEntity; its first two writes must be equal.
 */
#include "app/models/entity/get_branch_list_entity.h"
#include "fuzz/round_trip.h"

BX_FUZZ_RECORD(GetBranchListEntity)

/*
 * Fuzzes EmployeeListEntity; its first two writes must be equal.
 */
#include "app/models/entity/employee_list_entity.h"
#include "fuzz/round_trip.h"

BX_FUZZ_RECORD(EmployeeListEntity)

/*
 * Fuzzes DayBookEntity; its first two writes must be equal.
 */
#include "app/models/entity/day_book_entity.h"
#include "fuzz/round_trip.h"

BX_FUZZ_RECORD(DayBookEntity)

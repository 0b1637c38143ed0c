/*
 * Fuzzes GarageShopDashBoardOverViewEntity; its first two writes must be equal.
 */
#include "app/models/entity/garage_shop_dash_board_over_view_entity.h"
#include "fuzz/round_trip.h"

BX_FUZZ_RECORD(GarageShopDashBoardOverViewEntity)

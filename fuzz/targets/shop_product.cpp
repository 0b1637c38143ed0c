#include "app/models/entity/dashboard_shop_product_list_entity.h"
#include "fuzz/round_trip.h"

// A code list read from an array keeps an entry's commas and blanks, which its comma-joined
// writing splits and trims away when read again: the writes settle after one more round.
BX_FUZZ_RECORD(DashboardShopProductListEntity, bx::fuzz::Writes::SettleOnce)

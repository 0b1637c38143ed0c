#include "app/models/entity/dashboard_shop_product_list_entity.h"
#include "fuzz/round_trip.h"

BX_FUZZ_RECORD(DashboardShopProductListEntity)

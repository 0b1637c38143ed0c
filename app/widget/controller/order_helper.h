#pragma once
// Orders one catalogue item at the chosen quantity from the shop that lists it: one order line
// at the item's selling price, sent by the shared change controller, then a toast while the
// page that asked is still shown.

#include "app/models/entity/dashboard_shop_product_list_entity.h"

#include <QCoro/QCoroFwd>
#include <nlohmann/json_fwd.hpp>

class QWidget;

class OrderHelper {
public:
    // The order line of `quantity` of `item`: product_id, quantity, price and total_price.
    static nlohmann::ordered_json orderLine(const DashboardShopProductListItems& item, int quantity);
    // True when the order was taken.
    static QCoro::Task<bool> handleOrderNow(QWidget* context, DashboardShopProductListItems item, int quantity);
};

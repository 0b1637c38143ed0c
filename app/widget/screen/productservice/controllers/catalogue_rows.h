#pragma once
// How the catalogue's two list replies read as catalogue items; private to the controller's sources.

#include "app/models/entity/account_service_list_entity.h"
#include "app/models/entity/dashboard_shop_product_list_entity.h"
#include "app/models/json/decode_reply.h"
#include "app/models/json/readers.h"
#include "app/models/json/success_flag.h"
#include "app/widget/controller/custom_list_controller.h"

#include <memory>

namespace catalogue_rows {

// The goods rows: under `vehicle_parts`, else `products`, else `items`; a row that does not
// read is left out.
inline ProductItems goodsRows(const simdjson::dom::element& reply)
{
    ProductItems rows;
    for (const char* key : {"vehicle_parts", "products", "items"}) {
        const bx::json::Value list = bx::json::valueAt(reply, key);
        if (list.type() != bx::json::ElementType::ARRAY)
            continue;
        for (const simdjson::dom::element row : simdjson::dom::array(list.element())) {
            try {
                if (row.type() == bx::json::ElementType::OBJECT)
                    rows.append(std::make_shared<DashboardShopProductListItems>(DashboardShopProductListItems::fromJson(row)));
            } catch (const bx::json::DecodeError&) {
            }
        }
        break;
    }
    return rows;
}

// The services of `services`, each as a catalogue item.
inline ProductItems serviceRows(const simdjson::dom::element& reply)
{
    ProductItems rows;
    for (const AccountService& service : AccountServiceListEntity::fromJson(reply).services.value_or(QList<AccountService>()))
        rows.append(std::make_shared<DashboardShopProductListItems>(CustomListController::itemFromService(service)));
    return rows;
}

// A list reply read whole: the goods rows, or the services when its `status` says success.
struct GoodsReply {
    ProductItems items;
    static GoodsReply fromJson(const simdjson::dom::element& json) { return {goodsRows(json)}; }
};

struct ServicesReply {
    bool accepted = false;
    ProductItems items;
    static ServicesReply fromJson(const simdjson::dom::element& json)
    {
        return {bx::json::statusHolds(json, bx::json::SuccessRule::OneOrTrue), serviceRows(json)};
    }
    bool succeeded() const { return accepted; }
};

} // namespace catalogue_rows

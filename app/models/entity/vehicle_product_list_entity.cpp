#include "app/models/entity/vehicle_product_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(VehicleProductListVehicleProductsEmployeeCommission,
    field("id", &Self::id, integer),
    field("employee_id", &Self::employeeId, integer),
    field("employee_name", &Self::employeeName, text),
    field("commission", &Self::commission, text))

BX_RECORD(VehicleProductListVehicleProducts,
    field("id", &Self::id, defaultIfEmpty(parsedInteger, 0)),
    field("name", &Self::name, text).readFrom("name", "product_name"),
    field("sequence", &Self::sequence, defaultIfEmpty(parsedInteger, 0)),
    field("is_favourite", &Self::isFavourite, text).readFrom("is_favourite", "is_favorite"),
    field("price", &Self::price, defaultIfEmpty(lenientDecimal, 0.0)).readFrom("price", "selling_price"),
    field("quantity", &Self::quantity, textOrEmpty).readFrom("quantity", "stock_quantity", "qty"),
    field("hsn_code", &Self::hsnCode, textOrEmpty),
    field("gst_tax", &Self::gstTax, textOrEmpty),
    field("stock_maintain", &Self::stockMaintain, textOrEmpty),
    field("purchase_price", &Self::purchasePrice, defaultIfEmpty(lenientDecimal, 0.0)),
    field("is_gst", &Self::isGst, gstFlag),
    field("employee_commission", &Self::employeeCommission, nestedList).readFrom("employee_commission", "employee_product_commission"))

BX_RECORD(VehicleProductListEntity,
    field("status", &Self::status, parsedInteger),
    field("vehicle_parts", &Self::vehicleProducts, nestedList).readFrom("vehicle_parts", "products"),
    field("total_page", &Self::totalPage, parsedInteger))

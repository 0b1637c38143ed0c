#include "app/models/entity/account_service_list_entity.h"

#include "app/models/json/record_schema.h"
#include "app/models/entity/product_text_lists.h"

BX_RECORD(AccountServiceImage,
    field("id", &Self::id, lenientInteger),
    field("image_url", &Self::imageUrl, text).readFrom("image_url", "image"))

BX_RECORD(AccountService,
    field("id", &Self::id, lenientInteger),
    field("name", &Self::name, text).readFrom("name", "service_name"),
    field("unit_of_measure", &Self::unitOfMeasure, text),
    field("mrp", &Self::mrp, text),
    field("hsn_code", &Self::hsnCode, text),
    field("gst_tax", &Self::gstTax, text),
    field("description", &Self::description, text),
    field("selling_price", &Self::sellingPrice, text),
    field("selling_price_gst", &Self::sellingPriceGst, text),
    field("purchase_price", &Self::purchasePrice, text),
    field("purchase_price_gst", &Self::purchasePriceGst, text),
    field("qty", &Self::qty, text).readFrom("qty", "stock_quantity"),
    field("reverse_charge", &Self::reverseCharge, text),
    field("specifications", &Self::specifications, specificationText),
    field("image", &Self::image, nestedList).readFrom("service_image", "image"),
    field("time_ago", &Self::timeAgo, text),
    field("status", &Self::status, text).readFrom("status", "product_status"),
    field("similar_product_sku", &Self::similarProductSku, codeList),
    field("similar_product_name", &Self::similarProductName, nameList).readFrom("similar_service_name", "similar_product_name"))

BX_RECORD(AccountServiceListEntity,
    field("status", &Self::status, lenientInteger),
    field("message", &Self::message, text),
    field("total_page", &Self::totalPage, orKeyWhenEmpty(lenientInteger, "total_page")).readFrom("totalPages"),
    field("services", &Self::services, nestedList).readFrom("services", "service_list", "products"))

double AccountService::price() const
{
    const QString text = sellingPrice.value_or(QString()).trimmed();
    if (text.isEmpty())
        return 0;
    return bx::json::parseDecimalNumber(text.toStdString()).value_or(0);
}

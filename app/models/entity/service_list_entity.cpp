#include "app/models/entity/service_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(ServiceListVehicleServiceEmployeeCommission,
    field("id", &Self::id, lenientIntegerOrDecimalText),
    field("employee_id", &Self::employeeId, lenientIntegerOrDecimalText),
    field("employee_name", &Self::employeeName, text),
    field("commission", &Self::commission, text))

BX_RECORD(ServiceSpecification,
    field("id", &Self::id, lenientIntegerOrDecimalText),
    field("key", &Self::key, text),
    field("specifications", &Self::specifications, text))

BX_RECORD(ServiceImage,
    field("id", &Self::id, lenientIntegerOrDecimalText),
    field("image_url", &Self::imageUrl, text))

BX_RECORD(ServiceListVehicleService,
    field("id", &Self::id, lenientIntegerOrDecimalText),
    field("name", &Self::name, text),
    field("profile_id", &Self::profileId, lenientIntegerOrDecimalText),
    field("category_id", &Self::categoryId, text),
    field("sub_category_id", &Self::subCategoryId, text),
    field("sequence", &Self::sequence, lenientIntegerOrDecimalText),
    field("is_favourite", &Self::isFavourite, text),
    field("price", &Self::price, defaultIfMissing(lenientDecimal, 0.0)).readFrom("price", "selling_price"),
    field("hsn_code", &Self::hsnCode, textOrEmpty),
    field("gst_tax", &Self::gstTax, textOrEmpty),
    field("unit_of_measure", &Self::unitOfMeasure, text),
    field("mrp", &Self::mrp, text),
    field("description", &Self::description, text),
    field("status", &Self::status, text),
    field("owner_tag", &Self::ownerTag, text),
    field("selling_price", &Self::sellingPrice, text),
    field("selling_price_gst", &Self::sellingPriceGst, text),
    field("purchase_price", &Self::purchasePrice, text),
    field("purchase_price_gst", &Self::purchasePriceGst, text),
    field("quantity", &Self::quantity, text),
    field("reverse_charge", &Self::reverseCharge, text),
    field("time_ago", &Self::timeAgo, text),
    field("update_check", &Self::updateCheck, text),
    field("is_gst", &Self::isGst, defaultIfEmpty(lenientIntegerOrDecimalText, 1)),
    field("is_amc_service", &Self::isAmcService, text),
    field("amc_remaining_quantity", &Self::amcRemainingQuantity, text),
    field("amc_subscription_id", &Self::amcSubscriptionId, text),
    field("service_image", &Self::serviceImage, nestedList),
    field("service_specification", &Self::serviceSpecification, nestedList),
    field("employee_commission", &Self::employeeCommission, nestedList))

BX_RECORD(ServiceListEntity,
    field("status", &Self::status, lenientIntegerOrDecimalText),
    field("message", &Self::message, text),
    field("vehicle_service", &Self::vehicleService, nestedList).readFrom("services", "vehicle_service"),
    field("total_page", &Self::totalPage, orKeyWhenEmpty(lenientIntegerOrDecimalText, "total_page")).readFrom("totalPages"))

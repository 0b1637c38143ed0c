/*
 * Ties each JSON key of the seller's record, and of its images, services and partners, to a struct
 * member and to the reader that handles it. The three small tables describe the elements of the
 * lists that the last table takes in through `nestedList`. A new field needs both a member in the
 * header and a row here.
 */
#include "app/models/entity/dashboard_shop_product_list_items_shop_details.h"

#include "app/models/json/record_schema.h"

// The reader in a row has to suit the member's type: `id` is an integer field, `service_id` a text
// one. Keys are spelled out because they don't follow one pattern, such as `countryCode` for a
// partner but `business_countrycode` for the shop.
BX_RECORD(DashboardShopProductListItemsShopDetailsImages,
    field("id", &Self::id, lenientInteger),
    field("image_url", &Self::imageUrl, text),
    field("status", &Self::status, text))

BX_RECORD(DashboardShopProductListItemsShopDetailsBusinessServices,
    field("id", &Self::id, lenientInteger),
    field("service_id", &Self::serviceId, text),
    field("service_name", &Self::serviceName, text))

BX_RECORD(DashboardShopProductListItemsShopDetailsPartners,
    field("id", &Self::id, lenientInteger),
    field("username", &Self::username, text),
    field("countryCode", &Self::countryCode, text),
    field("phoneno", &Self::phoneno, text))

BX_RECORD(DashboardShopProductListItemsShopDetails,
    field("id", &Self::id, lenientInteger),
    field("category_id", &Self::categoryId, lenientInteger),
    field("category_name", &Self::categoryName, text),
    field("sub_category_id", &Self::subCategoryId, lenientInteger),
    field("sub_category_name", &Self::subCategoryName, text),
    field("business_name", &Self::businessName, text),
    field("business_countrycode", &Self::businessCountrycode, text),
    field("business_phoneno", &Self::businessPhoneno, any),
    field("business_countrycode2", &Self::businessCountrycode2, text),
    field("business_phoneno2", &Self::businessPhoneno2, any),
    field("business_countrycode3", &Self::businessCountrycode3, text),
    field("business_phoneno3", &Self::businessPhoneno3, any),
    field("business_email", &Self::businessEmail, any),
    field("location", &Self::location, text),
    field("address", &Self::address, any),
    field("city", &Self::city, text),
    field("state", &Self::state, text),
    field("country", &Self::country, text),
    field("images", &Self::images, nestedList),
    field("business_services", &Self::businessServices, nestedList),
    field("partners", &Self::partners, nestedList))

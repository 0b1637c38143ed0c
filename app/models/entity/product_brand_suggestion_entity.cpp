#include "app/models/entity/product_brand_suggestion_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(ProductBrand,
    field("brand_manufacturer", &Self::brandManufacturer, strictText))

BX_RECORD(ProductBrandSuggestionEntity,
    field("status", &Self::status, strictInteger),
    field("brand", &Self::brand, nestedList).writtenWhenSet())

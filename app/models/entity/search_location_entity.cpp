#include "app/models/entity/search_location_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(SearchLocationPlacesAddressComponents,
    field("longText", &Self::longText, text),
    field("shortText", &Self::shortText, text),
    field("types", &Self::types, strictTextList),
    field("languageCode", &Self::languageCode, text))

BX_RECORD(SearchLocationPlacesLocation,
    field("latitude", &Self::latitude, strictDecimal),
    field("longitude", &Self::longitude, strictDecimal))

BX_RECORD(SearchLocationPlacesDisplayName,
    field("text", &Self::text, text),
    field("languageCode", &Self::languageCode, text))

BX_RECORD(SearchLocationPlaces,
    field("formattedAddress", &Self::formattedAddress, text),
    field("addressComponents", &Self::addressComponents, nestedList),
    field("location", &Self::location, nested),
    field("displayName", &Self::displayName, nested))

BX_RECORD(SearchLocationEntity,
    field("places", &Self::places, nestedList))

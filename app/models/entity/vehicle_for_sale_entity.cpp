/*
 * Decodes marketplace listings whose related parties may be nested objects or loose keys of the
 * listing, and answers questions about the decoded listing. The outer reply reads its list of
 * listings, and each listing's table then reads the vehicle, seller, buyer and dealer, with small
 * custom readers where one key and one plain reader do not suffice. Those parties and the images
 * are marked as not written, so `toJson` gives back less than was read. The query methods at the
 * end work only on decoded members and never go back to the JSON.
 */
#include "app/models/entity/vehicle_for_sale_entity.h"

#include "app/models/json/readers.h"
#include "app/models/json/record_schema.h"

namespace {

using bx::json::Element;
using bx::json::ElementType;
using bx::json::Value;

// The `image_url` of the first element of `images`, when that is an object holding one.
struct FirstImageUrlReader {
    void operator()(Value v, std::optional<QString>& out) const
    {
        // Returning early leaves `out` untouched, so an absent key or another JSON type gives no
        // image instead of an error.
        if (v.missing() || v.type() != ElementType::ARRAY)
            return;
        // `value_unsafe` skips the error check, which holds only because the type was tested as
        // ARRAY just above.
        const simdjson::dom::array images = v.element().get_array().value_unsafe();
        // Must come before `at(0)`, whose result is also taken unchecked.
        if (images.size() == 0)
            return;
        // Only the first element is looked at: when it has no `image_url`, later images are not
        // searched.
        const Value url = bx::json::valueAt(images.at(0).value_unsafe(), "image_url");
        bx::json::text(url, out);
    }
};

// The `service_name` of every object of a non-empty array, empty names dropped.
struct ServiceNamesReader {
    void operator()(Value v, std::optional<QStringList>& out) const
    {
        if (v.missing() || v.type() != ElementType::ARRAY)
            return;
        const simdjson::dom::array services = v.element().get_array().value_unsafe();
        // An empty array leaves the member unset, while a non-empty one always sets it, even if no
        // name survives the filter.
        if (services.size() == 0)
            return;
        QStringList names;
        // Reply order and duplicates are kept. Names "Wash", "" and "Polish" give a list of two; a
        // single "" gives a list that is present but has no entries.
        for (const Element service : services) {
            // Declared inside the loop so that a service without a name cannot inherit the
            // previous one's.
            std::optional<QString> name;
            bx::json::text(bx::json::valueAt(service, "service_name"), name);
            if (name && !name->isEmpty())
                names.append(*name);
        }
        out = std::move(names);
    }
};

// The buyer nested under `buyer_customer_info`, else from the listing's `buyer_` keys when it
// has a buyer name or phone.
struct BuyerReader {
    // Takes the whole listing besides its own key's value, because the flat form lies in sibling
    // keys.
    void operator()(Value v, const Element& listing, std::optional<CustomerInfo>& out) const
    {
        // A nested object wins even when it is `{}`, and the flat keys are then not consulted. Any
        // other type falls through to them. With neither `buyer_username` nor `buyer_phoneno`
        // present the buyer stays unset, whatever other `buyer_` keys exist.
        if (!v.missing() && v.type() == ElementType::OBJECT)
            out = CustomerInfo::fromJson(v.element());
        else if (!bx::json::valueAt(listing, "buyer_username").missing() || !bx::json::valueAt(listing, "buyer_phoneno").missing())
            out = CustomerInfo::fromBuyerKeys(listing);
    }
};

} // namespace

// Keys in `readFrom` are alternatives in order of preference, so a vehicle with only `fuel_type`
// "Diesel" still fills `fuelTypeName`.
BX_READ_ONLY_RECORD(VehicleInfo,
    field("id", &Self::id, integer),
    field("vehicle_number", &Self::vehicleNumber, text),
    field("vehicle_name", &Self::vehicleName, text),
    field("company_brand", &Self::companyBrand, text),
    field("vehicle_variant", &Self::vehicleVariant, text),
    field("vehicle_type_name", &Self::vehicleTypeName, text).readFrom("vehicle_type_name", "vehicle_type"),
    field("fuel_type_name", &Self::fuelTypeName, text).readFrom("fuel_type_name", "fuel_type"),
    field("gear_type_name", &Self::gearTypeName, text).readFrom("gear_type_name", "gear_type"),
    field("vehicle_color_name", &Self::vehicleColorName, text).readFrom("vehicle_color_name", "vehicle_color"),
    field("vehicle_category_name", &Self::vehicleCategoryName, text).readFrom("vehicle_category_name", "vehicle_category"))

BX_READ_ONLY_RECORD(CustomerInfo,
    field("username", &Self::username, text),
    field("countryCode", &Self::countryCode, text),
    field("phoneno", &Self::phoneno, text).readFrom("phoneno", "business_phoneno"),
    field("email", &Self::email, text),
    field("city", &Self::city, text),
    field("state", &Self::state, text),
    field("location", &Self::location, text))

CustomerInfo CustomerInfo::fromBuyerKeys(const simdjson::dom::element& listing)
{
    using namespace bx::json;
    using Self = CustomerInfo;
    // A second table for the same struct, since one table binds each member to fixed keys. Being a
    // local static, it is built once on the first call and reused for later listings. A member
    // added to `CustomerInfo` needs an entry here as well as in the table above.
    static const auto table = makeSchema<CustomerInfo>(
        field("buyer_username", &Self::username, text),
        field("buyer_countryCode", &Self::countryCode, text),
        field("buyer_phoneno", &Self::phoneno, text).readFrom("buyer_phoneno", "buyer_business_phoneno"),
        field("buyer_email", &Self::email, text),
        field("buyer_city", &Self::city, text),
        field("buyer_state", &Self::state, text),
        field("buyer_location", &Self::location, text));
    return table.read(listing);
}

// `images` feeds a single text and `business_services` a list of names, as the custom readers
// reduce the arrays of objects to what the struct holds.
BX_READ_ONLY_RECORD(DealerProfileInfo,
    field("id", &Self::id, integer),
    field("business_name", &Self::businessName, text),
    field("city", &Self::city, text),
    field("state", &Self::state, text),
    field("location", &Self::location, text),
    field("category_name", &Self::categoryName, text),
    field("sub_category_name", &Self::subCategoryName, text),
    field("business_phone", &Self::businessPhone, text).readFrom("business_phone", "business_phone2"),
    field("business_email", &Self::businessEmail, text),
    field("images", &Self::imageUrl, FirstImageUrlReader{}),
    field("business_services", &Self::businessServices, ServiceNamesReader{}))

BX_RECORD(VehicleForSaleData,
    field("id", &Self::id, integer),
    field("dealer_profile_id", &Self::dealerProfileId, integer),
    field("vehicle_id", &Self::vehicleId, integer),
    field("seller_customer_id", &Self::sellerCustomerId, integer),
    field("buyer_customer_id", &Self::buyerCustomerId, integer),
    field("sell_price", &Self::sellPrice, text),
    field("sold_price", &Self::soldPrice, text),
    field("budget", &Self::budget, text).readFrom("budget", "expected_price", "max_budget"),
    field("status", &Self::status, defaultIfMissing(text, "sell")),
    field("vehicle_info", &Self::vehicleInfo,
          nestedOrFlat("vehicle_name", "company_brand", "vehicle_number", "vehicle_variant", "vehicle_model", "fuel_type",
                       "gear_type", "vehicle_type", "vehicle_color")).notWritten(),
    field("seller_customer_info", &Self::sellerCustomerInfo, nestedOrFlat("username", "phoneno")).notWritten(),
    field("buyer_customer_info", &Self::buyerCustomerInfo, BuyerReader{}).notWritten(),
    field("dealer_profile_info", &Self::dealerProfileInfo, nestedOrFlat("business_name", "business_phone")).notWritten(),
    field("created_date", &Self::createdDate, text),
    field("time_ago", &Self::timeAgo, text),
    field("owner_preference", &Self::ownerPreference, text),
    field("vehicle_age", &Self::vehicleAge, text),
    field("vehicle_category", &Self::vehicleCategory, text).notWritten(),
    field("extra_status", &Self::extraStatus, text),
    field("images", &Self::images, textsOrOneText).readFrom("images", "photos", "vehicle_images", "vehicle_photo", "image").notWritten())

bool VehicleForSaleData::isBuyListing() const
{
    // The prices count only by being present, not by their amount. A status of "sell" with a
    // budget and no sell price satisfies both this test and `isSellListing`, so the order in which
    // a caller asks matters.
    return (status && status->toLower() == QLatin1String("buy")) || (budget && !sellPrice);
}

bool VehicleForSaleData::isSellListing() const
{
    // Decoding fills a missing status with "sell", so such a listing passes on the first half. The
    // price half serves records built in code without a status; with both prices set and no
    // status, neither test is true.
    return (status && status->toLower() == QLatin1String("sell")) || (sellPrice && !budget);
}

bool VehicleForSaleData::isSold() const
{
    // Either sign is enough, so a sold price marks the listing sold even while the extra status
    // says something else.
    return (extraStatus && extraStatus->toLower() == QLatin1String("sold")) || soldPrice.has_value();
}

QString VehicleForSaleData::username() const
{
    // A missing seller and a seller without a name both come back as an empty string, so callers
    // cannot tell them apart here.
    return sellerCustomerInfo ? sellerCustomerInfo->username.value_or(QString()) : QString();
}

QString VehicleForSaleData::phoneno() const
{
    return sellerCustomerInfo ? sellerCustomerInfo->phoneno.value_or(QString()) : QString();
}

QString VehicleForSaleData::location() const
{
    if (!dealerProfileInfo)
        return {};
    // An empty location text is treated like a missing one, so a location of "" with city "Pune"
    // yields "Pune".
    if (dealerProfileInfo->location && !dealerProfileInfo->location->isEmpty())
        return *dealerProfileInfo->location;
    return dealerProfileInfo->city.value_or(QString());
}

// The list may come under any of four keys and the page count under two; the first name passed to
// `field` is the key used for writing.
BX_RECORD(VehicleForSaleEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("data", &Self::data, tolerantNestedList).readFrom("data", "vehicles", "sell_vehicles", "buy_vehicles"),
    field("total_pages", &Self::totalPages, integer).readFrom("total_pages", "total_page"))

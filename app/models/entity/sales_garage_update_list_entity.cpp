#include "app/models/entity/sales_garage_update_list_entity.h"

#include "app/models/entity/sales_garage_fields_table.h"

namespace {

const auto& updatePartnerTable()
{
    using namespace bx::json;
    using Self = SalesGarageUpdateListGaragePartner;
    static const auto table = bx::sales_garage::tableOf<Self>(
        std::tuple(field("id", &Self::id, integer),
                   field("username", &Self::username, text),
                   field("countryCode", &Self::countryCode, text),
                   field("phoneno", &Self::phoneno, text),
                   field("email", &Self::email, text)),
        bx::sales_garage::partnerFieldsAfterContact<Self>());
    return table;
}

const auto& updateGarageTable()
{
    using namespace bx::json;
    using Self = SalesGarageUpdateListGarage;
    static const auto table = bx::sales_garage::tableOf<Self>(
        bx::sales_garage::fieldsBeforePhones<Self>(),
        std::tuple(field("business_countrycode", &Self::businessCountrycode, text),
                   field("business_phoneno", &Self::businessPhoneno, any),
                   field("business_countrycode2", &Self::businessCountrycode2, text),
                   field("business_phoneno2", &Self::businessPhoneno2, any),
                   field("business_countrycode3", &Self::businessCountrycode3, text),
                   field("business_phoneno3", &Self::businessPhoneno3, any)),
        bx::sales_garage::fieldsAfterPhones<Self>(),
        std::tuple(field("last_followup", &Self::lastFollowup, any)));
    return table;
}

} // namespace

SalesGarageUpdateListGaragePartner SalesGarageUpdateListGaragePartner::fromJson(const simdjson::dom::element& json)
{
    return updatePartnerTable().read(json);
}

SalesGarageUpdateListGarage SalesGarageUpdateListGarage::fromJson(const simdjson::dom::element& json)
{
    return updateGarageTable().read(json);
}
nlohmann::ordered_json SalesGarageUpdateListGarage::toJson() const { return updateGarageTable().write(*this); }
QString SalesGarageUpdateListGarage::toString() const { return bx::json::compactText(toJson()); }

BX_RECORD(SalesGarageUpdateListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("total_page", &Self::totalPage, integer),
    field("garage", &Self::garage, nestedList))

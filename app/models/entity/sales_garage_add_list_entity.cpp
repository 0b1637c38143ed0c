#include "app/models/entity/sales_garage_add_list_entity.h"

#include "app/models/entity/sales_garage_fields_table.h"

BX_RECORD(SalesGarageAddListGarageLastFollowup,
    field("assigned_employee", &Self::assignedEmployee, text),
    field("last_visit_date", &Self::lastVisitDate, any),
    field("follow_up_date", &Self::followUpDate, any),
    field("remark", &Self::remark, text),
    field("call_status", &Self::callStatus, text),
    field("days_since_last_visit", &Self::daysSinceLastVisit, any))

BX_RECORD(SalesGarageAddListGarageBusinessImage,
    field("id", &Self::id, integer),
    field("image_url", &Self::imageUrl, text),
    field("status", &Self::status, text))

BX_RECORD(SalesGarageAddListGarageBusinessService,
    field("id", &Self::id, integer),
    field("service_id", &Self::serviceId, text),
    field("service_name", &Self::serviceName, text))

namespace {

const auto& partnerTable()
{
    using namespace bx::json;
    using Self = SalesGarageAddListGaragePartner;
    static const auto table = bx::sales_garage::tableOf<Self>(
        std::tuple(field("id", &Self::id, integer),
                   field("username", &Self::username, text).readFrom("username", "name"),
                   field("countryCode", &Self::countryCode, text).readFrom("countryCode", "country_code"),
                   field("phoneno", &Self::phoneno, text).readFrom("phoneno", "phone", "mobile"),
                   field("email", &Self::email, text)),
        bx::sales_garage::partnerFieldsAfterContact<Self>());
    return table;
}

const auto& garageTable()
{
    using namespace bx::json;
    using Self = SalesGarageAddListGarage;
    static const auto table = bx::sales_garage::tableOf<Self>(
        bx::sales_garage::fieldsBeforePhones<Self>(),
        std::tuple(field("business_countrycode", &Self::businessCountrycode, text).readFrom("business_countrycode", "business_country_code"),
                   field("business_phoneno", &Self::businessPhoneno, any).readFrom("business_phoneno", "business_phone"),
                   field("business_countrycode2", &Self::businessCountrycode2, text).readFrom("business_countrycode2", "business_country_code2"),
                   field("business_phoneno2", &Self::businessPhoneno2, any).readFrom("business_phoneno2", "business_phone2"),
                   field("business_countrycode3", &Self::businessCountrycode3, text).readFrom("business_countrycode3", "business_country_code3"),
                   field("business_phoneno3", &Self::businessPhoneno3, any).readFrom("business_phoneno3", "business_phone3")),
        bx::sales_garage::fieldsAfterPhones<Self>(),
        std::tuple(field("last_followup", &Self::lastFollowup, nested)));
    return table;
}

} // namespace

SalesGarageAddListGaragePartner SalesGarageAddListGaragePartner::fromJson(const simdjson::dom::element& json)
{
    return partnerTable().read(json);
}
nlohmann::ordered_json SalesGarageAddListGaragePartner::toJson() const { return partnerTable().write(*this); }
QString SalesGarageAddListGaragePartner::toString() const { return bx::json::compactText(toJson()); }

SalesGarageAddListGarage SalesGarageAddListGarage::fromJson(const simdjson::dom::element& json)
{
    return garageTable().read(json);
}
nlohmann::ordered_json SalesGarageAddListGarage::toJson() const { return garageTable().write(*this); }
QString SalesGarageAddListGarage::toString() const { return bx::json::compactText(toJson()); }

BX_RECORD(SalesGarageAddListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("total_page", &Self::totalPage, integer),
    field("garage", &Self::garage, nestedList))

#include "app/models/entity/lead_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(LeadVehicle,
    field("vehicle_number", &Self::vehicleNumber, text),
    field("vehicle_name", &Self::vehicleName, text),
    field("company_brand", &Self::companyBrand, text),
    field("vehicle_variant", &Self::vehicleVariant, text))

BX_RECORD(LeadListLeads,
    field("id", &Self::id, integer),
    field("profile_id", &Self::profileId, integer),
    field("customer_id", &Self::customerId, integer),
    field("inquiry", &Self::inquiry, text),
    field("follow_up", &Self::followUp, text),
    field("status", &Self::status, text),
    field("remark", &Self::remark, text),
    field("name", &Self::name, text),
    field("countryCode", &Self::countryCode, text),
    field("phoneno", &Self::phoneno, text),
    field("company_name", &Self::companyName, text),
    field("address", &Self::address, text),
    field("location", &Self::location, text),
    field("city", &Self::city, text),
    field("state", &Self::state, text),
    field("country", &Self::country, text),
    field("pin_code", &Self::pinCode, text),
    field("business_countrycode", &Self::businessCountrycode, text),
    field("business_phoneno", &Self::businessPhoneno, text),
    field("business_countrycode2", &Self::businessCountrycode2, text),
    field("business_phoneno2", &Self::businessPhoneno2, text),
    field("business_countrycode3", &Self::businessCountrycode3, text),
    field("business_phoneno3", &Self::businessPhoneno3, text),
    field("email", &Self::email, text),
    field("time_ago", &Self::timeAgo, text),
    field("vehicle_list", &Self::vehicleList, nestedList))

BX_RECORD(LeadListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("leads", &Self::leads, nestedList),
    field("total_page", &Self::totalPage, integer))

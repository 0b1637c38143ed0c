#include "app/models/entity/partner_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(PartnerListPartners,
    field("id", &Self::id, integer),
    field("bussiness_profile_id", &Self::bussinessProfileId, integer),
    field("username", &Self::username, text),
    field("countryCode", &Self::countryCode, text),
    field("phoneno", &Self::phoneno, text),
    field("verify_sms", &Self::verifySms, integer),
    field("verify_email", &Self::verifyEmail, integer),
    field("email", &Self::email, text),
    field("register_status", &Self::registerStatus, integer),
    field("user_images", &Self::userImages, anyList))

BX_RECORD(PartnerListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("partners", &Self::partners, nestedList))

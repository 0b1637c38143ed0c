#include "app/models/entity/contact_us_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(ContactUsListOfficeHelpline,
    field("Contact Phone", &Self::contactPhone, text),
    field("Whatsapp No", &Self::whatsappNo, text),
    field("Contact Email", &Self::contactEmail, text),
    field("Address", &Self::address, text),
    field("Opening Hours", &Self::openingHours, text))

BX_RECORD(ContactUsListRelationshipManager,
    field("Name", &Self::name, text),
    field("Contact Phone", &Self::contactPhone, text))

BX_RECORD(ContactUsListUser,
    field("name", &Self::name, text),
    field("countryCode", &Self::countryCode, text),
    field("phoneno", &Self::phoneno, text),
    field("email", &Self::email, text))

BX_RECORD(ContactUsListEntity,
    field("office_helpline", &Self::officeHelpline, nested),
    field("relationship_manager", &Self::relationshipManager, nested),
    field("user", &Self::user, nested))

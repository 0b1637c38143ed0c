#pragma once
// Reply of `contact_us`. It has no envelope (no `status`, no `message`): three objects at the
// top level. The help-line and manager keys carry capitals and blanks ("Contact Phone"), read
// and written exactly so.

#include "app/models/json/record.h"

struct ContactUsListOfficeHelpline {
    std::optional<QString> contactPhone; // one or more numbers separated by ", "
    std::optional<QString> whatsappNo;
    std::optional<QString> contactEmail;
    std::optional<QString> address;
    std::optional<QString> openingHours;

    static ContactUsListOfficeHelpline fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct ContactUsListRelationshipManager {
    std::optional<QString> name;
    std::optional<QString> contactPhone;

    static ContactUsListRelationshipManager fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The signed-in user's own contact data.
struct ContactUsListUser {
    std::optional<QString> name;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;

    static ContactUsListUser fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct ContactUsListEntity {
    std::optional<ContactUsListOfficeHelpline> officeHelpline;
    std::optional<ContactUsListRelationshipManager> relationshipManager;
    std::optional<ContactUsListUser> user;

    static ContactUsListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

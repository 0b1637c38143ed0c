#pragma once
// Reply of `lead_list`: a business's customer enquiries with the vehicles they concern.

#include "app/models/json/record.h"

struct LeadVehicle {
    std::optional<QString> vehicleNumber;
    std::optional<QString> vehicleName;
    std::optional<QString> companyBrand;
    std::optional<QString> vehicleVariant;

    static LeadVehicle fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One lead; all but the three ids and the vehicles read as text.
struct LeadListLeads {
    std::optional<qint64> id;
    std::optional<qint64> profileId;
    std::optional<qint64> customerId;
    std::optional<QString> inquiry;
    std::optional<QString> followUp;
    std::optional<QString> status;
    std::optional<QString> remark;
    std::optional<QString> name;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> companyName;
    std::optional<QString> address;
    std::optional<QString> location;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<QString> pinCode;
    std::optional<QString> businessCountrycode;
    std::optional<QString> businessPhoneno;
    std::optional<QString> businessCountrycode2;
    std::optional<QString> businessPhoneno2;
    std::optional<QString> businessCountrycode3;
    std::optional<QString> businessPhoneno3;
    std::optional<QString> email;
    std::optional<QString> timeAgo;
    std::optional<QList<LeadVehicle>> vehicleList;

    static LeadListLeads fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct LeadListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<LeadListLeads>> leads;
    std::optional<qint64> totalPage;

    static LeadListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

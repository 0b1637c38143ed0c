#pragma once
// Reply of `customer_add_update`; the caller reads `status` and `message`, the saved customer
// is decoded all the same.

#include "app/models/json/record.h"

struct CustomerAddCustomer {
    std::optional<qint64> userId;
    std::optional<QString> countryCode;
    std::optional<QString> mobileNumber;
    std::optional<QString> email;
    std::optional<QString> name;
    std::optional<QString> appVersion;
    std::optional<QString> device;
    std::optional<QString> deviceName;
    std::optional<QString> androidVersion;
    std::optional<QString> updatedAt;
    std::optional<QString> createdAt;
    std::optional<qint64> id;

    static CustomerAddCustomer fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct CustomerAddEntity {
    std::optional<QString> message;
    std::optional<qint64> status;
    std::optional<CustomerAddCustomer> customer;

    static CustomerAddEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

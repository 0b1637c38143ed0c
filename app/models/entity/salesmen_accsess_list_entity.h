#pragma once
// Reply of `salesmen_access_list`: the salesmen who asked for access to the business.

#include "app/models/json/record.h"

struct SalesmenAccsessListSalesmenDetail {
    std::optional<QString> employeeName;
    std::optional<QString> employeePhone;
    std::optional<QString> employeeCountryCode;

    static SalesmenAccsessListSalesmenDetail fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct SalesmenAccsessListBusinessDetail {
    std::optional<QString> businessName;
    std::optional<QString> categoryName;
    std::optional<QString> subCategoryName;

    static SalesmenAccsessListBusinessDetail fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct SalesmenAccsessListUserDetail {
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;

    static SalesmenAccsessListUserDetail fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct SalesmenAccsessListSalesmen {
    std::optional<qint64> id;
    std::optional<qint64> salesmanId;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;
    std::optional<QString> status;
    std::optional<QString> createdAt;
    std::optional<QString> timeAgo;
    std::optional<SalesmenAccsessListSalesmenDetail> salesmenDetail;
    std::optional<SalesmenAccsessListBusinessDetail> businessDetail;
    std::optional<SalesmenAccsessListUserDetail> userDetail;

    static SalesmenAccsessListSalesmen fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct SalesmenAccsessListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<SalesmenAccsessListSalesmen>> salesmen;

    static SalesmenAccsessListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

#pragma once
// Reply of `salesmen_access_list`: the salesmen who asked for access to the business.

#include "app/models/json/record.h"

struct SalesmenAccsessListSalesmen {
    std::optional<qint64> id;
    std::optional<qint64> salesmanId;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;
    std::optional<QString> status;
    std::optional<QString> createdAt;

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

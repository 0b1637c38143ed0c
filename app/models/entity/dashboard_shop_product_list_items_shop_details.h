/*
 * Describes a seller as one record that owns three lists of smaller records, all by value, so the
 * details travel whole inside the product that holds them. Each struct reads itself from JSON with
 * a static fromJson and writes itself back with toJson. The list element types come first, and the
 * seller's record that gathers them comes last.
 */
#pragma once
// The business that sells a marketplace product, with its photos, services and partners.

#include "app/models/json/record.h"

struct DashboardShopProductListItemsShopDetailsImages {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;
    std::optional<QString> status;

    static DashboardShopProductListItemsShopDetailsImages fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct DashboardShopProductListItemsShopDetailsBusinessServices {
    std::optional<qint64> id;
    // Text, although the row's own `id` is an integer; convert one side before comparing it with a
    // numeric service id.
    std::optional<QString> serviceId;
    std::optional<QString> serviceName;

    static DashboardShopProductListItemsShopDetailsBusinessServices fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct DashboardShopProductListItemsShopDetailsPartners {
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;

    static DashboardShopProductListItemsShopDetailsPartners fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct DashboardShopProductListItemsShopDetails {
    std::optional<qint64> id;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryName;
    std::optional<qint64> subCategoryId;
    std::optional<QString> subCategoryName;
    std::optional<QString> businessName;
    std::optional<QString> businessCountrycode;
    // The number is an AnyValue while its country code is optional text, so the two halves of a
    // phone number are checked and read in different ways. The second and third numbers follow the
    // same split.
    bx::json::AnyValue businessPhoneno;
    std::optional<QString> businessCountrycode2;
    bx::json::AnyValue businessPhoneno2;
    std::optional<QString> businessCountrycode3;
    bx::json::AnyValue businessPhoneno3;
    bx::json::AnyValue businessEmail;
    std::optional<QString> location;
    bx::json::AnyValue address;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    // Each list can be missing or present with no entries, and one says nothing about the other
    // two.
    std::optional<QList<DashboardShopProductListItemsShopDetailsImages>> images;
    std::optional<QList<DashboardShopProductListItemsShopDetailsBusinessServices>> businessServices;
    std::optional<QList<DashboardShopProductListItemsShopDetailsPartners>> partners;

    static DashboardShopProductListItemsShopDetails fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

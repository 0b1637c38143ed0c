#pragma once
// The accounting forms' service and product pick list (`service_list`).

#include "app/models/json/record.h"

struct AccountServiceImage {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;

    static AccountServiceImage fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A service or product row of the accounting forms' pick list.
struct AccountService {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> unitOfMeasure;
    std::optional<QString> mrp;
    std::optional<QString> hsnCode;
    std::optional<QString> gstTax;
    std::optional<QString> description;
    std::optional<QString> sellingPrice;
    std::optional<QString> sellingPriceGst;
    std::optional<QString> purchasePrice;
    std::optional<QString> purchasePriceGst;
    std::optional<QString> qty;
    std::optional<QString> reverseCharge;
    std::optional<QString> specifications;
    std::optional<QList<AccountServiceImage>> image;
    std::optional<QString> timeAgo;
    std::optional<QString> status;
    std::optional<QStringList> similarProductSku;
    std::optional<QStringList> similarProductName;

    // The selling price as a decimal (an empty one counts as 0); 0 when it spells no number.
    double price() const;

    static AccountService fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct AccountServiceListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> totalPage;
    std::optional<QList<AccountService>> services;

    static AccountServiceListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

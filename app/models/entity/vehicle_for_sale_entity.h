#pragma once
// Reply of `sell_buy_vehicles_list` and `vehicle_list_for_sale_buy_marketplace`: a dealer's sell
// listings and buyer requirements. A listing's vehicle, seller, buyer and dealer come nested or
// flat in the listing itself; they are read, never written back.

#include "app/models/json/record.h"

struct VehicleInfo {
    std::optional<qint64> id;
    std::optional<QString> vehicleNumber;
    std::optional<QString> vehicleName;
    std::optional<QString> companyBrand;
    std::optional<QString> vehicleVariant;
    std::optional<QString> vehicleTypeName;
    std::optional<QString> fuelTypeName;
    std::optional<QString> gearTypeName;
    std::optional<QString> vehicleColorName;
    std::optional<QString> vehicleCategoryName;

    static VehicleInfo fromJson(const simdjson::dom::element& json);
};

// A seller or a buyer.
struct CustomerInfo {
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> location;

    static CustomerInfo fromJson(const simdjson::dom::element& json);
    // The buyer of a flat listing, from the listing's `buyer_`-prefixed keys.
    static CustomerInfo fromBuyerKeys(const simdjson::dom::element& listing);
};

struct DealerProfileInfo {
    std::optional<qint64> id;
    std::optional<QString> businessName;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> location;
    std::optional<QString> categoryName;
    std::optional<QString> subCategoryName;
    std::optional<QString> businessPhone;
    std::optional<QString> businessEmail;
    std::optional<QString> imageUrl;
    std::optional<QStringList> businessServices;

    static DealerProfileInfo fromJson(const simdjson::dom::element& json);
};

struct VehicleForSaleData {
    std::optional<qint64> id;
    std::optional<qint64> dealerProfileId;
    std::optional<qint64> vehicleId;
    std::optional<qint64> sellerCustomerId;
    std::optional<qint64> buyerCustomerId;
    std::optional<QString> sellPrice;
    std::optional<QString> soldPrice;
    std::optional<QString> budget;
    std::optional<QString> status; // "sell" when the reply has none
    std::optional<VehicleInfo> vehicleInfo;
    std::optional<CustomerInfo> sellerCustomerInfo;
    std::optional<CustomerInfo> buyerCustomerInfo;
    std::optional<DealerProfileInfo> dealerProfileInfo;
    std::optional<QString> createdDate;
    std::optional<QString> timeAgo;
    std::optional<QString> ownerPreference;
    std::optional<QString> vehicleAge;
    std::optional<QString> vehicleCategory;
    std::optional<QString> extraStatus;
    std::optional<QStringList> images;

    static VehicleForSaleData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // A buyer requirement: status "buy" in any case, or a budget without a sell price.
    bool isBuyListing() const;
    // A sell listing: status "sell" in any case, or a sell price without a budget.
    bool isSellListing() const;
    // Extra status "sold" in any case, or a sold price (even 0 or empty).
    bool isSold() const;
    // The seller's name and phone; empty without a seller.
    QString username() const;
    QString phoneno() const;
    // The dealer's location, else the dealer's city; empty without a dealer.
    QString location() const;
};

struct VehicleForSaleEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<VehicleForSaleData>> data;
    std::optional<qint64> totalPages;

    static VehicleForSaleEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

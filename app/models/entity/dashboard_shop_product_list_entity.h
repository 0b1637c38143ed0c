/*
 * Models a page of catalogue items, from the reply down to the images, specifications and
 * classification records of one item, each struct with its own JSON reader, writer and text form.
 * The reply keeps its items behind shared pointers, while an item holds its nested records by
 * value. Those records are declared ahead of the item because std::optional needs a complete type.
 * The seller's details come from the included header for the same reason.
 */
#pragma once
// The product catalogue: the paged list reply and its item.

#include "app/models/json/record.h"
#include "app/models/entity/dashboard_shop_product_list_items_shop_details.h"

#include <memory>

// Keeps the name and SKU of one product together, unlike `similarProductSku` and
// `similarProductName` of the item, which are two separate lists.
struct DashboardShopProductListItemsOtherProductSku {
    std::optional<QString> productName;
    std::optional<QString> productSku;

    static DashboardShopProductListItemsOtherProductSku fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct DashboardShopProductListItemsProductImage {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;

    static DashboardShopProductListItemsProductImage fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct DashboardShopProductListItemsProductSpecification {
    std::optional<qint64> id;
    std::optional<QString> key;
    std::optional<QString> value;
    std::optional<QString> specifications;

    static DashboardShopProductListItemsProductSpecification fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct DashboardShopProductListItemsProducttype {
    std::optional<qint64> id;
    // Text here, though the main product record holds its sequence as a whole number; `createdBy`
    // differs the other way round.
    std::optional<QString> sequence;
    std::optional<QString> name;
    std::optional<qint64> subCategoryId;
    std::optional<QString> status;
    std::optional<qint64> createdBy;
    bx::json::AnyValue updatedBy;
    std::optional<QString> createdDevice;
    std::optional<QString> createdPlatform;
    bx::json::AnyValue updateDevice;
    bx::json::AnyValue updatePlatform;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;

    static DashboardShopProductListItemsProducttype fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// The same keys, readers and order as a product type.
using DashboardShopProductListItemsProductcategory = DashboardShopProductListItemsProducttype;

// Has the field names of a product type in the same order, but `sequence` is a number and
// `createdBy` is text, the reverse of that record. It therefore has to be a struct of its own and
// can't share the alias used for the product category.
struct DashboardShopProductListItemsMainproduct {
    std::optional<qint64> id;
    std::optional<qint64> sequence;
    std::optional<QString> name;
    std::optional<qint64> subCategoryId;
    std::optional<QString> status;
    std::optional<QString> createdBy;
    bx::json::AnyValue updatedBy;
    std::optional<QString> createdDevice;
    std::optional<QString> createdPlatform;
    bx::json::AnyValue updateDevice;
    bx::json::AnyValue updatePlatform;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bx::json::AnyValue deletedAt;

    static DashboardShopProductListItemsMainproduct fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A catalogue product or service: the business's own items, the marketplace, the cart, the
// wish list and the product of a shop job card. Lists hold items by shared ownership, so a
// change made through one holder shows in every list that holds the item.
struct DashboardShopProductListItems {
    std::optional<qint64> id;
    std::optional<qint64> profileId;
    std::optional<QString> vehicleName;
    std::optional<QString> brandName;
    std::optional<QString> modelName;
    std::optional<qint64> categoryId;
    std::optional<qint64> typeId;
    std::optional<qint64> fuelTypeId;
    std::optional<qint64> gearTypeId;
    std::optional<QString> name;
    std::optional<QString> skuProductCodeBarcode;
    std::optional<QString> brandManufacturer;
    std::optional<QString> warranty;
    std::optional<QString> description;
    std::optional<qint64> productTypeId;
    std::optional<qint64> productCategoryId;
    std::optional<qint64> mainProductId;
    // The one price held as a number; the selling and purchase prices below are text and have to
    // be parsed before they can be compared with it or used in a sum.
    std::optional<double> mrp;
    std::optional<QString> serviceName;
    std::optional<qint64> serviceId;
    std::optional<QString> sellingPrice;
    std::optional<QString> sellingPriceGst;
    std::optional<QString> stockQuantity;
    std::optional<QString> unitOfMeasure;
    std::optional<qint64> manufacturingYear;
    std::optional<QString> hsnCode;
    std::optional<QString> openingQty;
    std::optional<QString> openingAmount;
    std::optional<QString> stockMaintain;
    std::optional<QString> gstTax;
    std::optional<QString> reverseCharge;
    // A whole number, not a bool: testing the optional itself only tells whether a value is held,
    // so a stored 0 still passes `if (isGst)`. Compare the value instead.
    std::optional<qint64> isGst;
    std::optional<QString> serialNo;
    std::optional<QString> productSerialNo;
    std::optional<QString> minStockQty;
    std::optional<QString> purchasePrice;
    std::optional<QString> purchasePriceGst;
    // Two lists side by side with no link in the type between an SKU and a name. Code that pairs
    // them by index must check both lengths, and each list can be missing on its own.
    std::optional<QStringList> similarProductSku;
    std::optional<QStringList> similarProductName;
    std::optional<QList<DashboardShopProductListItemsOtherProductSku>> otherProductSku;
    std::optional<QString> ownerTag;
    bx::json::AnyValue status;
    std::optional<QString> categoryName;
    std::optional<QString> typeName;
    std::optional<QString> fuelTypeName;
    std::optional<QString> gearTypeName;
    std::optional<QString> productTypeName;
    std::optional<QString> productCategoryName;
    std::optional<QString> mainProductName;
    std::optional<QString> timeAgo;
    std::optional<QString> updateCheck;
    std::optional<QString> shopUnderProductCheck;
    std::optional<QList<DashboardShopProductListItemsProductImage>> productImage;
    std::optional<QList<DashboardShopProductListItemsProductSpecification>> productSpecification;
    // Classification is held in two forms: these nested records, and the flat ids and names above
    // such as `productTypeId` and `productTypeName`. Nothing here copies one to the other, so an
    // edit has to cover each form that is read later.
    std::optional<DashboardShopProductListItemsProducttype> producttype;
    std::optional<DashboardShopProductListItemsProductcategory> productcategory;
    std::optional<DashboardShopProductListItemsMainproduct> mainproduct;
    std::optional<QString> distanceKm;
    std::optional<QString> isSellProduct;
    // An item built in code starts with these three set, not empty: outside the cart, quantity 0,
    // not on the wish list. `if (item.isCart)` is thus true for a new item, since it tests
    // presence; use `value_or(false)` to read the flag.
    std::optional<bool> isCart = false;
    std::optional<qint64> cartQuantity = 0;
    std::optional<bool> isWishlist = false;
    std::optional<DashboardShopProductListItemsShopDetails> shopDetails;
    std::optional<QString> listingType;
    // Budgets are text, so comparing the two strings goes character by character and puts "900"
    // above "1000". Convert both to numbers before checking a range.
    std::optional<QString> minBudget;
    std::optional<QString> maxBudget;
    std::optional<QString> itemCondition;

    static DashboardShopProductListItems fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct DashboardShopProductListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> totalPages;
    // Copying the list or the whole reply copies pointers, not items, so an edit to an item in the
    // copy also changes the original. For an independent item, build a new one from the pointed-to
    // value. A shared pointer can also be null, so code that adds entries must not leave one
    // unset.
    std::optional<QList<std::shared_ptr<DashboardShopProductListItems>>> items;

    static DashboardShopProductListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

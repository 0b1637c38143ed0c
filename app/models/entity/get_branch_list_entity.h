#pragma once
// Reply of `branch_list`, and the branch record every feature classifies branches with.

#include "app/models/json/record.h"

// A partner (co-owner) of the branch.
struct GetBranchListBranchsPartner {
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;
    std::optional<QString> anniversaryDate;
    std::optional<QString> birthdayDate;

    static GetBranchListBranchsPartner fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A service offered at the branch.
struct GetBranchListBranchsBusinessService {
    std::optional<qint64> id;
    std::optional<QString> serviceId;
    std::optional<QString> serviceName;

    static GetBranchListBranchsBusinessService fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// A photo of the branch.
struct GetBranchListBranchsBusinessImage {
    std::optional<qint64> id;
    std::optional<QString> imageUrl;
    std::optional<QString> status;

    static GetBranchListBranchsBusinessImage fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One branch. `sub_branch_id` is read but never written back; the four answers below are
// computed from the fields on each call and are not keys.
struct GetBranchListBranchs {
    std::optional<qint64> id;
    bx::json::AnyValue mainBranchId;
    bx::json::AnyValue subBranchId;
    std::optional<qint64> categoryId;
    std::optional<qint64> subCategoryId;
    std::optional<QString> businessName;
    bx::json::AnyValue gstNumber;
    bx::json::AnyValue panNumber;
    bx::json::AnyValue lightBillNumber;
    bx::json::AnyValue businessAddress;
    std::optional<QString> businessLocation;
    std::optional<QString> businessCity;
    std::optional<QString> businessState;
    std::optional<QString> businessCountry;
    std::optional<QString> businessLatitude;
    std::optional<QString> businessLongitude;
    std::optional<QString> businessCountrycode;
    bx::json::AnyValue businessPhoneno;
    std::optional<QString> businessCountrycode2;
    bx::json::AnyValue businessPhoneno2;
    std::optional<QString> businessCountrycode3;
    bx::json::AnyValue businessPhoneno3;
    bx::json::AnyValue businessEmail;
    bx::json::AnyValue website;
    bx::json::AnyValue aboutBusiness;
    bx::json::AnyValue gstVerificationStatus;
    bx::json::AnyValue salesmanId;
    std::optional<QString> isBranch;
    std::optional<QString> isBranchDisable;
    std::optional<QList<GetBranchListBranchsPartner>> partner;
    std::optional<QString> categoryName;
    std::optional<QString> subCategoryName;
    std::optional<QList<GetBranchListBranchsBusinessService>> businessService;
    std::optional<QList<GetBranchListBranchsBusinessImage>> businessImage;
    std::optional<QString> vehicleRepairCount;
    bx::json::AnyValue isEditable;
    std::optional<QString> branchType;
    std::optional<QString> branchLevel;
    bx::json::AnyValue isHeadquarterValue; // `is_headquarter`; the name isHeadquarter() answers
    bx::json::AnyValue isActiveValue; // `is_active`; the name isActive() answers

    static GetBranchListBranchs fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // Whether `is_branch` names a sub-branch, else whether `sub_branch_id` holds a real id.
    bool isSubBranch() const;
    // Whether `is_active` is "true", "1" or "yes" (any case, blanks ignored); false when empty.
    bool isActive() const;
    // The same test on `is_editable`, but true when it is empty.
    bool canEditBranch() const;
    // Whether the branch type, level or headquarter mark says so, else (with no real main
    // branch id) whether `is_branch` does.
    bool isHeadquarter() const;
};

// Reply of `branch_list`; the key is spelled "branchs".
struct GetBranchListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<GetBranchListBranchs>> branchs;

    static GetBranchListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

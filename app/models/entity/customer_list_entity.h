#pragma once
// The customer of the whole application (a customer, an accounting party, a cash or bank
// account, the customer of a job card) and the `customer_list` reply that carries it.

#include "app/models/entity/user_bank_detail.h"
#include "app/models/json/record.h"

struct CustomerListDataVehicleList {
    std::optional<qint64> vehicleId;
    std::optional<QString> vehicleNumber;
    std::optional<QString> vehicleName;
    std::optional<QString> companyBrand;
    std::optional<QString> vehicleVariant;

    static CustomerListDataVehicleList fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const CustomerListDataVehicleList&) const = default;
};

struct CustomerListDataProductList {
    std::optional<qint64> productId;
    std::optional<QString> name;
    std::optional<QString> brandManufacturer;
    std::optional<QString> skuItemCodeBarcode;
    std::optional<QString> prodDes;

    static CustomerListDataProductList fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const CustomerListDataProductList&) const = default;
};

// Most keys are looked up inside `profile_data` first, then at the top level; toJson writes them
// flat and leaves out `accountCreatedBy` and `taxType`. Built in code with designated
// initialisers, every field not named stays empty (the flags and lists too).
struct CustomerListData {
    std::optional<qint64> id;
    std::optional<QString> phoneno;
    std::optional<QString> username;
    std::optional<QString> companyName;
    std::optional<QString> countryCode;
    std::optional<QString> email;
    std::optional<QString> addBy;
    std::optional<QString> addUpdateCheck;
    std::optional<QString> accountCreatedBy;
    std::optional<QList<CustomerListDataVehicleList>> vehicleList;
    std::optional<QList<CustomerListDataProductList>> productList;
    bx::json::AnyValue city;
    bx::json::AnyValue state;
    bx::json::AnyValue country;
    bx::json::AnyValue address;
    bx::json::AnyValue location;
    bx::json::AnyValue anniversaryDate;
    bx::json::AnyValue birthdayDate;
    std::optional<QString> timeAgo;
    std::optional<QString> inquery;
    bx::json::AnyValue followUp;
    bx::json::AnyValue businessCountrycode;
    bx::json::AnyValue businessPhoneno;
    bx::json::AnyValue businessCountrycode2;
    bx::json::AnyValue businessPhoneno2;
    bx::json::AnyValue businessCountrycode3;
    bx::json::AnyValue businessPhoneno3;
    bx::json::AnyValue flatHouseNumber;
    bx::json::AnyValue buildingSocietyName;
    bx::json::AnyValue wing;
    bx::json::AnyValue area;
    bx::json::AnyValue latitude;
    bx::json::AnyValue longitude;
    bx::json::AnyValue pinCode;
    bx::json::AnyValue customerGradeId;
    bx::json::AnyValue tagId;
    bx::json::AnyValue tagsName;
    bx::json::AnyValue customerGradeName;
    bx::json::AnyValue groupNameId;
    std::optional<QString> groupName;
    std::optional<QString> tds;
    std::optional<QString> taxType;
    bx::json::AnyValue registrationTypeId;
    std::optional<QString> registrationTypeName;
    std::optional<QString> openingBalance;
    std::optional<QString> creditLimit;
    std::optional<QString> creditDays;
    std::optional<QString> acEntryType;
    std::optional<QString> bankName;
    std::optional<QString> ifscCode;
    std::optional<QString> branchName;
    std::optional<QString> bankAccountNumber;
    std::optional<QString> panNumber;
    std::optional<QString> aadharNumber;
    std::optional<QString> gstNumber;
    std::optional<bool> hasJobsheet;
    std::optional<bool> hasCashBank;
    std::optional<bool> hasPurchase;
    std::optional<bool> hasSale;
    std::optional<bool> hasJournal;
    std::optional<bool> hasCreditNote;
    std::optional<bool> hasCreditExpense;
    std::optional<bool> hasDebitNote;
    std::optional<bool> hasDebitExpense;
    std::optional<bool> hasGstExpense;
    std::optional<bool> hasGstAccount;
    std::optional<bool> isDeletable;
    bx::json::AnyValue categoryId;
    std::optional<QString> categoryName;
    std::optional<UserBankDetail> userBankDetail;
    std::optional<QList<bx::json::AnyValue>> purchaseAmc;

    static CustomerListData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // The company name, else the user name (neither counting when "Unnamed Customer"), else the
    // bank name, else "Account <id>" for a non-zero id, else "Unnamed Account".
    QString displayName() const;

    bool operator==(const CustomerListData&) const = default;
};

// Reply of `customer_list`; the list is read from `data`, else `customer_list`.
struct CustomerListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<CustomerListData>> data;
    std::optional<qint64> totalPage;

    static CustomerListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

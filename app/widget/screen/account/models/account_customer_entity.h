#pragma once
// One account (party) master as the account form and the entry screens hand it around. It is
// built from a customer record (CustomerListData::toJson read back with fromJson) and turned
// back into one through toJson; it is never a reply of its own.
//
// Most keys are read inside `profile_data` first, the bank keys inside `user_bank_detail` (the
// map, or the first map of a list) first, and each from the top level when the inner map or its
// key is absent or null. An inner value that is not a map, or an integer of a wrong kind, reads
// as empty.

#include "app/models/json/record.h"

#include <QMetaType>

struct AccountCustomerData {
    std::optional<qint64> id;
    std::optional<QString> countryCode;
    std::optional<QString> phoneno;
    std::optional<QString> email;
    std::optional<QString> username;
    std::optional<QString> companyName;
    std::optional<QString> address;
    std::optional<QString> location;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<QString> latitude;
    std::optional<QString> longitude;
    std::optional<QString> anniversaryDate;
    std::optional<QString> birthdayDate;
    std::optional<qint64> customerGradeId;
    std::optional<QString> customerGradeName;
    std::optional<QString> pinCode;
    std::optional<QString> businessCountrycode;
    std::optional<QString> businessPhoneno;
    std::optional<QString> businessCountrycode2;
    std::optional<QString> businessPhoneno2;
    std::optional<QString> businessCountrycode3;
    std::optional<QString> businessPhoneno3;
    std::optional<qint64> groupNameId;
    std::optional<QString> groupName;
    std::optional<QString> tds;
    std::optional<qint64> registrationTypeId;
    std::optional<QString> registrationTypeName;
    std::optional<QString> openingBalance;
    std::optional<QString> creditLimit;
    std::optional<QString> creditDays;
    // The opening balance's side, "Dr" or "Cr".
    std::optional<QString> acEntryType;
    std::optional<QString> bankName;
    std::optional<QString> ifscCode;
    std::optional<QString> branchName;
    std::optional<QString> bankAccountNumber;
    std::optional<QString> panNumber;
    std::optional<QString> aadharNumber;
    std::optional<QString> gstNumber;
    std::optional<QString> addBy;
    // Never empty once read: true only for JSON true, the number 1 and the text "true".
    std::optional<bool> isDeletable;
    // A text: a list or a map of UPI rows arrives as its JSON text.
    std::optional<QString> upiId;
    std::optional<qint64> useForBank;

    static AccountCustomerData fromJson(const simdjson::dom::element& json);
    // The 44 keys in their order (empty fields as null), then `user_bank_detail` with the six
    // bank keys.
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // The company name, else the user name (neither counting when "Unnamed Customer"), else the
    // bank name, else "Account <id>", else "Unnamed Account".
    QString displayName() const;

    bool operator==(const AccountCustomerData&) const = default;
};

Q_DECLARE_METATYPE(AccountCustomerData)

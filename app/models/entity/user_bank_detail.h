#pragma once
// The bank and UPI record of a party or business, nested in the customer record.

#include "app/models/json/record.h"

struct UserBankDetail {
    std::optional<qint64> id;
    std::optional<qint64> userId;
    bx::json::AnyValue businessId;
    std::optional<QString> bankName;
    std::optional<QString> ifscCode;
    std::optional<QString> bankAccountNumber;
    std::optional<QString> branchName;
    // As sent, except that a text holding a JSON list arrives here as that list.
    bx::json::AnyValue upiId;
    std::optional<QString> bankHolderName;
    std::optional<QString> qrcodeImage;
    std::optional<QString> qrcodeImageUrl;
    // Never empty after decoding; written as 0 when a record built in code leaves it out.
    std::optional<qint64> useForBank;
    bx::json::AnyValue useForUpi;

    static UserBankDetail fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const UserBankDetail&) const = default;
};

#pragma once
// Reply of `account_setting_list`: the business's accounting settings.

#include "app/models/json/record.h"

struct AccountSettingListAccountSetting {
    std::optional<qint64> id;
    std::optional<qint64> profileId;
    // "on", "1", a number or other text.
    std::optional<QString> isGst;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> checkDdNumber;
    std::optional<qint64> isSubGst;

    static AccountSettingListAccountSetting fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct AccountSettingListEntity {
    std::optional<qint64> status;
    std::optional<AccountSettingListAccountSetting> accountSetting;
    std::optional<QString> message;

    static AccountSettingListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

#pragma once
// Reply of `voucher_number_setting_list`: one numbering rule per voucher type. Every field must
// come in its own JSON kind; one wrong kind refuses the whole list, so the entry form never
// numbers a voucher from a half-read rule. The show settings are texts, "on" meaning shown.

#include "app/models/json/record.h"

struct VoucherNumberSettingData {
    std::optional<qint64> id;
    std::optional<qint64> profileId;
    std::optional<QString> voucherType;
    std::optional<QString> prefix;
    std::optional<qint64> startNumber;
    std::optional<qint64> lastNumber;
    std::optional<QString> showPrefix;
    std::optional<QString> showYear;
    std::optional<QString> showVoucherNumber;
    // The server's spelling of "label".
    std::optional<QString> showVoucherNumberLable;
    std::optional<bool> showVoucherNumberEditable;
    std::optional<QString> showDocumentNumberDate;
    std::optional<QString> chequeNumber;
    std::optional<QString> chequeDate;

    static VoucherNumberSettingData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct VoucherNumberSettingListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    // Written back only when there is a list.
    std::optional<QList<VoucherNumberSettingData>> voucherNumberSettings;

    static VoucherNumberSettingListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

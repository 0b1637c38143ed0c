#pragma once
// The quick entries of `quick_entry_list`: the reply's envelope and one cash or bank receipt or
// payment against a party. Newer replies carry the entry's line in `items_list`; the first line
// is read before the top level. Dates, days and amounts stay the texts the server sends.

#include "app/models/entity/customer_list_entity.h"
#include "app/models/json/record.h"

#include <QList>
#include <QString>

#include <optional>

struct QuickEntryData {
    std::optional<qint64> quickEntryId;
    std::optional<qint64> cashBankAccountId;
    std::optional<QString> cashBankAccountName;
    std::optional<QString> paymentReceiptType;
    std::optional<qint64> partyUserId;
    std::optional<CustomerListData> partyUserDetail;
    std::optional<CustomerListData> cashBankAccountDetail;
    std::optional<QString> voucherNumber;
    std::optional<QString> voucherDate;
    std::optional<QString> voucherDay;
    std::optional<QString> amount;
    std::optional<QString> remark;
    std::optional<QString> createdAt;
    std::optional<QString> timeAgo;
    std::optional<QString> invoiceUrl;
    std::optional<QString> invoiceDownloadUrl;

    static QuickEntryData fromJson(const simdjson::dom::element& json);
    // Flat: the account's name and record and the line list are not written.
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct QuickEntryEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> totalPage;
    std::optional<qint64> currentPage;
    std::optional<qint64> totalCount;
    std::optional<QString> totalAmount;
    // Throws DecodeError for a `data` that is not a list or an element that is not an object.
    std::optional<QList<QuickEntryData>> data;

    static QuickEntryEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

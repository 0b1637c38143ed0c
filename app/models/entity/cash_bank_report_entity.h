#pragma once
// Reply of `cash_report` and `bank_report`: a page of cash or bank vouchers with the period's
// totals. Strict about the types of ids and of the envelope, lenient about amounts, which keep
// the number kind they are read as (1200 stays an integer, "1200.50" gives a decimal).

#include "app/models/json/record.h"

// One party of a voucher: the opposite account, or the cash or bank account itself.
struct CashBankReportAccountDetail {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> countryCode;
    std::optional<QString> mobile;
    std::optional<QString> email;
    std::optional<QString> categoryName;
    std::optional<QString> groupName;
    std::optional<QString> registrationTypeName;
    std::optional<QString> businessCountrycode;
    std::optional<QString> businessPhoneno;
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> state;

    static CashBankReportAccountDetail fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
};

struct CashBankReportData {
    std::optional<qint64> id;
    std::optional<QString> voucherNumber;
    std::optional<QString> voucherDate;
    std::optional<QString> entryDate;
    std::optional<QString> docDate;
    std::optional<QString> docNumber;
    std::optional<QString> checkDdNumber;
    std::optional<QString> checkDdDate;
    std::optional<QString> paymentReceiptType;
    bx::json::AnyValue amount;
    std::optional<QString> remark;
    // Written back only when set.
    std::optional<CashBankReportAccountDetail> oppositeAccountDetail;
    std::optional<CashBankReportAccountDetail> cashBankAccountDetail;
    std::optional<QString> invoiceUrl;
    std::optional<QString> invoiceDownloadUrl;
    std::optional<QString> timeAgo;

    static CashBankReportData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
};

struct CashBankReportEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> totalPage;
    bx::json::AnyValue totalAmount;
    bx::json::AnyValue totalReceipted;
    bx::json::AnyValue totalPayment;
    // Vouchers that are not objects are skipped; written back only when there is a list.
    std::optional<QList<CashBankReportData>> data;

    static CashBankReportEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
};

#pragma once
// Reply of `receive_payment_report`: a page of job cards with the payments received on each,
// and the page's totals by payment kind. The keys keep the server's spellings
// (`total_receved_amount`). Amounts are decimals: a fraction of a rupee is never cut.

#include "app/models/json/record.h"

// One payment received on a job card.
struct ReceivePayementReportDataPayments {
    std::optional<qint64> id;
    std::optional<QString> paymentBy;
    std::optional<QString> paymentType;
    std::optional<double> paymentAmount;
    std::optional<QString> paymentDate;

    static ReceivePayementReportDataPayments fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One job card with its payments.
struct ReceivePayementReportData {
    std::optional<QString> vehicleNumber;
    std::optional<QString> vehicleName;
    // Kept as sent: a product name may arrive as a number.
    bx::json::AnyValue name;
    bx::json::AnyValue skuItemCodeBarcode;
    bx::json::AnyValue brandManufacturer;
    std::optional<QString> invoiceNumber;
    std::optional<QString> userName;
    std::optional<QString> countryCode;
    std::optional<QString> phoneNo;
    std::optional<double> totalRecevedAmount;
    std::optional<QString> invoiceUrl;
    std::optional<QString> invoiceDownloadUrl;
    std::optional<QString> jobsheetPrintUrl;
    std::optional<QString> jobsheetPrintDownloadUrl;
    std::optional<QList<ReceivePayementReportDataPayments>> payments;

    static ReceivePayementReportData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct ReceivePayementReportEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<qint64> totalPage;
    std::optional<qint64> currentPage;
    std::optional<QString> totalUpiAmount;
    std::optional<QString> totalCashAmount;
    // The empty text when the server leaves it out.
    std::optional<QString> totalBankAmount;
    std::optional<double> totalAmount;
    std::optional<QList<ReceivePayementReportData>> data;

    static ReceivePayementReportEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

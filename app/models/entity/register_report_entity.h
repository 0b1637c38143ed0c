#pragma once
// Reply of the six register reports (sales, purchase, credit and debit notes with and without
// stock): a page of bills with the page's tax totals. Strict about ids and texts; blank or
// unreadable amounts stay empty.

#include "app/models/json/record.h"

struct RegisterReportData {
    std::optional<qint64> id;
    std::optional<QString> billDate;
    std::optional<QString> billNo;
    std::optional<QString> cD;
    std::optional<QString> partyName;
    std::optional<QString> cityName;
    std::optional<QString> partyGstinNo;
    // The taxable amount and its SGST, CGST and IGST parts.
    bx::json::AnyValue gstAssessableAmount;
    bx::json::AnyValue stateTaxAmount;
    bx::json::AnyValue centralTaxAmount;
    bx::json::AnyValue integratedTaxAmount;
    bx::json::AnyValue billAmount;

    static RegisterReportData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
};

struct RegisterReportEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    // Written back only when there is a list.
    std::optional<QList<RegisterReportData>> data;
    bx::json::AnyValue totalTaxableAmount;
    bx::json::AnyValue totalStateTaxAmount;
    bx::json::AnyValue totalCentralTaxAmount;
    bx::json::AnyValue totalIntegratedTaxAmount;
    bx::json::AnyValue totalBillAmount;

    static RegisterReportEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
};

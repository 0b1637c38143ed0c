#pragma once
// Reply of `gst_report`: one row per invoice or entry with its taxable amount and its CGST,
// SGST and IGST parts, the period's totals and the GST per kind of entry. Nothing in it fails
// the reading: unreadable numbers stay empty, rows that are not objects are skipped.

#include "app/models/json/record.h"

// GST per kind of entry.
struct GstReportSummary {
    bx::json::AnyValue salesGst;
    bx::json::AnyValue purchaseGst;
    bx::json::AnyValue expenseGst;
    bx::json::AnyValue salesReturnGst;
    bx::json::AnyValue purchaseReturnGst;

    static GstReportSummary fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
};

struct GstReportData {
    // Kept and written back exactly as sent ("A-17" or 17).
    bx::json::AnyValue id;
    std::optional<QString> entryType;
    std::optional<QString> invoiceNumber;
    std::optional<QString> invoiceDate;
    std::optional<QString> accountName;
    std::optional<QString> gstNumber;
    bx::json::AnyValue taxableAmount;
    bx::json::AnyValue cgstAmount;
    bx::json::AnyValue sgstAmount;
    bx::json::AnyValue igstAmount;
    bx::json::AnyValue totalGst;
    bx::json::AnyValue totalAmount;

    // The invoice number as sent, or "-" when it is missing, blank or the word "null".
    QString invoiceNumberDisplay() const;

    static GstReportData fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
};

struct GstReportEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<qint64> totalPage;
    bx::json::AnyValue totalTaxable;
    bx::json::AnyValue totalCgst;
    bx::json::AnyValue totalSgst;
    bx::json::AnyValue totalIgst;
    bx::json::AnyValue totalGst;
    bx::json::AnyValue netGstPayable;
    // Both written back only when set.
    std::optional<GstReportSummary> summary;
    std::optional<QList<GstReportData>> data;

    static GstReportEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
};

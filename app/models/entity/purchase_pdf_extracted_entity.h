#pragma once
// A supplier's purchase bill as read from its PDF: what the review sheet shows and the purchase
// form is filled from. Kept in memory only; it never goes to the server. Amounts are decimals;
// a value the bill did not show stays empty. `confidenceMap` holds, under a field's JSON key,
// how sure the reader is of that field (0 to 1).

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <optional>

struct PurchasePdfExtractedItem {
    QString itemName;
    std::optional<QString> hsnSac;
    // 1 when the line shows none.
    double quantity = 1;
    std::optional<QString> unit;
    double rate = 0;
    std::optional<double> discount;
    double taxableAmount = 0;
    std::optional<double> gstPercentage;
    std::optional<double> cgstAmount;
    std::optional<double> sgstAmount;
    std::optional<double> igstAmount;
    double totalAmount = 0;

    bool operator==(const PurchasePdfExtractedItem&) const = default;
    // The twelve keys in the order above.
    nlohmann::ordered_json toJson() const;
};

struct PurchasePdfExtractedEntity {
    std::optional<QString> supplierName;
    // Upper case.
    std::optional<QString> supplierGstNumber;
    // As found, "+91" included when the bill has it.
    std::optional<QString> supplierMobile;
    std::optional<QString> supplierEmail;
    std::optional<QString> supplierAddress;
    std::optional<QString> invoiceNumber;
    std::optional<QDate> invoiceDate;
    std::optional<QDate> dueDate;
    std::optional<QString> poNumber;
    std::optional<QString> placeOfSupply;
    std::optional<QString> state;
    // "IGST" or "GST".
    std::optional<QString> gstType;
    std::optional<double> taxableAmount;
    std::optional<double> discountAmount;
    std::optional<double> cgstAmount;
    std::optional<double> sgstAmount;
    std::optional<double> igstAmount;
    std::optional<double> totalTaxAmount;
    std::optional<double> roundOff;
    std::optional<double> grandTotal;
    QList<PurchasePdfExtractedItem> items;
    QString rawText;
    QMap<QString, double> confidenceMap;
    QStringList warnings;
    // Too little text to read: an image of a bill.
    bool isScannedPdf = false;

    bool operator==(const PurchasePdfExtractedEntity&) const = default;
    // The twenty-five keys in the order above; dates as local date-times of midnight
    // ("2024-01-05T00:00:00.000"), absent values null.
    nlohmann::ordered_json toJson() const;
    // The confidence of the field under `key`, none when it was not found.
    std::optional<double> confidenceOf(const QString& key) const;
};

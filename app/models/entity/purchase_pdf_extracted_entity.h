#pragma once
// A supplier's purchase bill as read from its PDF: what the purchase form is filled from.
// Amounts are decimals; a value the bill did not show stays empty.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

struct PurchasePdfExtractedItem {
    std::optional<QString> item_name;
    std::optional<QString> hsn_sac;
    std::optional<double> quantity;
    std::optional<double> rate;
    std::optional<double> taxable_amount;
    std::optional<double> cgst_amount;
    std::optional<double> sgst_amount;
    std::optional<double> total_amount;

    bool operator==(const PurchasePdfExtractedItem&) const = default;
};

struct PurchasePdfExtractedEntity {
    std::optional<QString> supplier_name;
    std::optional<QString> supplier_gst_number;
    std::optional<QString> supplier_mobile;
    std::optional<QString> supplier_email;
    std::optional<QString> invoice_number;
    std::optional<QDate> invoice_date;
    std::optional<QString> gst_type;
    std::optional<double> taxable_amount;
    std::optional<double> discount_amount;
    std::optional<double> cgst_amount;
    std::optional<double> sgst_amount;
    std::optional<double> igst_amount;
    std::optional<double> total_tax_amount;
    std::optional<double> round_off;
    std::optional<double> grand_total;
    QList<PurchasePdfExtractedItem> items;

    bool operator==(const PurchasePdfExtractedEntity&) const = default;
};

#include "app/models/entity/purchase_pdf_extracted_entity.h"

#include <QDateTime>

namespace {

using nlohmann::ordered_json;

ordered_json textOrNull(const std::optional<QString>& text) { return text ? ordered_json(text->toStdString()) : ordered_json(); }

ordered_json numberOrNull(const std::optional<double>& value) { return value ? ordered_json(*value) : ordered_json(); }

ordered_json dateOrNull(const std::optional<QDate>& date)
{
    if (!date || !date->isValid())
        return ordered_json();
    return QDateTime(*date, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
}

} // namespace

nlohmann::ordered_json PurchasePdfExtractedItem::toJson() const
{
    return ordered_json{{"item_name", itemName.toStdString()},
                        {"hsn_sac", textOrNull(hsnSac)},
                        {"quantity", quantity},
                        {"unit", textOrNull(unit)},
                        {"rate", rate},
                        {"discount", numberOrNull(discount)},
                        {"taxable_amount", taxableAmount},
                        {"gst_percentage", numberOrNull(gstPercentage)},
                        {"cgst_amount", numberOrNull(cgstAmount)},
                        {"sgst_amount", numberOrNull(sgstAmount)},
                        {"igst_amount", numberOrNull(igstAmount)},
                        {"total_amount", totalAmount}};
}

nlohmann::ordered_json PurchasePdfExtractedEntity::toJson() const
{
    ordered_json lines = ordered_json::array();
    for (const PurchasePdfExtractedItem& item : items)
        lines.push_back(item.toJson());
    ordered_json confidences = ordered_json::object();
    for (auto it = confidenceMap.cbegin(); it != confidenceMap.cend(); ++it)
        confidences[it.key().toStdString()] = it.value();
    ordered_json shown = ordered_json::array();
    for (const QString& warning : warnings)
        shown.push_back(warning.toStdString());
    return ordered_json{{"supplier_name", textOrNull(supplierName)},
                        {"supplier_gst_number", textOrNull(supplierGstNumber)},
                        {"supplier_mobile", textOrNull(supplierMobile)},
                        {"supplier_email", textOrNull(supplierEmail)},
                        {"supplier_address", textOrNull(supplierAddress)},
                        {"invoice_number", textOrNull(invoiceNumber)},
                        {"invoice_date", dateOrNull(invoiceDate)},
                        {"due_date", dateOrNull(dueDate)},
                        {"po_number", textOrNull(poNumber)},
                        {"place_of_supply", textOrNull(placeOfSupply)},
                        {"state", textOrNull(state)},
                        {"gst_type", textOrNull(gstType)},
                        {"taxable_amount", numberOrNull(taxableAmount)},
                        {"discount_amount", numberOrNull(discountAmount)},
                        {"cgst_amount", numberOrNull(cgstAmount)},
                        {"sgst_amount", numberOrNull(sgstAmount)},
                        {"igst_amount", numberOrNull(igstAmount)},
                        {"total_tax_amount", numberOrNull(totalTaxAmount)},
                        {"round_off", numberOrNull(roundOff)},
                        {"grand_total", numberOrNull(grandTotal)},
                        {"items", lines},
                        {"raw_text", rawText.toStdString()},
                        {"confidence_map", confidences},
                        {"warnings", shown},
                        {"is_scanned_pdf", isScannedPdf}};
}

std::optional<double> PurchasePdfExtractedEntity::confidenceOf(const QString& key) const
{
    const auto found = confidenceMap.constFind(key);
    return found == confidenceMap.cend() ? std::nullopt : std::optional<double>(*found);
}

#pragma once
// Purchase entries: a supplier's bill, which may come from an imported PDF and name a supplier
// that is not saved yet.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class PurchaseEntryController : public GenericEntryController {
    Q_OBJECT
public:
    explicit PurchaseEntryController(QString type, QObject* parent = nullptr);

    QString listUrl() const override { return QStringLiteral("purchase_list"); }
    // Adds a new entry, or updates `entry` (its id sent as `purchase_id`). A supplier without
    // an id is created first; tax above 0 under no GST type is sent as GST or IGST.
    QCoro::Task<bool> saveEntry(std::optional<AccountingEntryData> entry = std::nullopt) override;

    // Keeps the bill and fills the form from it.
    void applyPdfExtractedPurchaseData(const PurchasePdfExtractedEntity& bill);

protected:
    QString listErrorText() const override;
    QCoro::Task<bool> _beforeSend() override;
};

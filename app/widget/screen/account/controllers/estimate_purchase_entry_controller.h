#pragma once
// Purchase orders.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class EstimatePurchaseEntryController : public GenericEntryController {
    Q_OBJECT
public:
    explicit EstimatePurchaseEntryController(QString type, QObject* parent = nullptr);

    QString listUrl() const override { return QStringLiteral("estimate_purchase_list"); }
    // Adds a new order, or updates `entry` (its id sent as `purchase_id`); no vehicle, no
    // document number or date.
    QCoro::Task<bool> saveEntry(std::optional<AccountingEntryData> entry = std::nullopt) override;

protected:
    QString listErrorText() const override;
};

#pragma once
// Estimates and sales orders.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class EstimateSaleEntryController : public GenericEntryController {
    Q_OBJECT
public:
    explicit EstimateSaleEntryController(QString type, QObject* parent = nullptr);

    QString listUrl() const override { return QStringLiteral("estimate_sale_list"); }
    // Adds a new entry, or updates `entry` (its id sent as `sale_id`).
    QCoro::Task<bool> saveEntry(std::optional<AccountingEntryData> entry = std::nullopt) override;

protected:
    QString listErrorText() const override;
};

#pragma once
// Sales invoices.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class SalesEntryController : public GenericEntryController {
    Q_OBJECT
public:
    explicit SalesEntryController(QString type, QObject* parent = nullptr);

    QString listUrl() const override { return QStringLiteral("sale_list"); }
    // Adds a new entry, or updates `entry` (its id sent as `sale_id`).
    QCoro::Task<bool> saveEntry(std::optional<AccountingEntryData> entry = std::nullopt) override;

protected:
    QString listErrorText() const override;
};

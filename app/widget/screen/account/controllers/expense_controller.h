#pragma once
// Plain expenses: one total against a party and an expense account, no lines and no tax.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class ExpenseController : public GenericEntryController {
    Q_OBJECT
public:
    explicit ExpenseController(QString type, QObject* parent = nullptr);

    QString listUrl() const override { return QStringLiteral("expense_list"); }
    // Adds or updates the expense; one the details fetch found as a GST expense saves as that.
    QCoro::Task<bool> saveEntry(std::optional<AccountingEntryData> entry = std::nullopt) override;

protected:
    QString listErrorText() const override;
    // Page 1 sets the total amount alone.
    void _takeListSummaries(const simdjson::dom::element& reply, const AccountingEntryEntity& list) override;
};

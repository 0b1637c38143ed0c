#pragma once
// GST expenses: a full GST bill of expense lines against a party and an expense account.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class GstExpenseController : public GenericEntryController {
    Q_OBJECT
public:
    explicit GstExpenseController(QString type, QObject* parent = nullptr);

    QString listUrl() const override { return QStringLiteral("gst_expense_list"); }
    // Adds or updates the GST expense; one the details fetch found as a plain expense saves as
    // that, its id last.
    QCoro::Task<bool> saveEntry(std::optional<AccountingEntryData> entry = std::nullopt) override;

protected:
    QString listErrorText() const override;
};

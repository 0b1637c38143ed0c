#pragma once
// Cash and bank vouchers: a payment or a receipt through one cash or bank account against one
// party, for one amount, with an optional cheque or DD. The type ("Cash" or "Bank") picks the
// book; a voucher found in the other book switches it for that voucher.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class CashBankController : public GenericEntryController {
    Q_OBJECT
public:
    explicit CashBankController(QString type, QObject* parent = nullptr);

    QString listUrl() const override;
    // The shared reset, then no account, no payment or receipt type and no amount.
    void resetForm(bool isNew) override;
    // The account, the payment or receipt type, the party and the amount, all marked in one
    // pass; one "Please fill all required fields" for whatever failed.
    bool validateForm() override;
    // Adds the voucher, or updates `entry` (`cash_bank_voucher_id` last).
    QCoro::Task<bool> saveEntry(std::optional<AccountingEntryData> entry = std::nullopt) override;

protected:
    QString listErrorText() const override;
    nlohmann::ordered_json _listBody(const ListQuery<AccountingEntryData>& query, int page) const override;
    // The books page by `total_page`, 1 when missing.
    bool _listHasMore(const ListEnvelope& reply, int page, qsizetype count) const override;
};

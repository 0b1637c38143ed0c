#pragma once
// Journal vouchers: a voucher type, a date, optional numbers, a remark and account lines, each
// a debit or a credit. The list has a voucher-type filter of its own ("Journal Entry" until
// changed), the list query's status, so the type chosen for one voucher does not narrow it.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class JournalEntryController : public GenericEntryController {
    Q_OBJECT
public:
    explicit JournalEntryController(QString type, QObject* parent = nullptr);

    QString listUrl() const override { return QStringLiteral("journal_list"); }
    // The journal by its `journal_id`; none when not found or failed.
    QCoro::Task<std::optional<AccountingEntryData>> fetchEntryDetails(qint64 id) override;
    // Adds a voucher, or updates `entry` (its id sent as the number `journal_id`). Refusals are
    // toasts, a duplicate number too.
    QCoro::Task<bool> saveEntry(std::optional<AccountingEntryData> entry = std::nullopt) override;

protected:
    QString listErrorText() const override;
    nlohmann::ordered_json _listBody(const ListQuery<AccountingEntryData>& query, int page) const override;
    void _takeListSummaries(const simdjson::dom::element& reply, const AccountingEntryEntity& list) override;
    void _listRefused(bool further) override;
};

#pragma once
// What credit and debit notes share: the stock status taken from the route that opened the
// note, the note register's list and the add and update bodies with the return flow's keys.
// The two differ only in their names and keys.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class NoteEntryController : public GenericEntryController {
    Q_OBJECT
public:
    void onInit() override;
    // The note register's page; the route's stock status is read again first.
    QCoro::Task<void> fetchEntryList(bool forceRefresh = false, bool silent = false) override;
    // Adds a new note, or updates `entry`; a return names its source entry.
    QCoro::Task<bool> saveEntry(std::optional<AccountingEntryData> entry = std::nullopt) override;

    // `isWithStock` from the current route's arguments, then its parameters.
    void _applyStockStatusFromContext();

protected:
    NoteEntryController(QString type, bool credit, QObject* parent);
    QString listErrorText() const override;
    nlohmann::ordered_json _listBody(const ListQuery<AccountingEntryData>& query, int page) const override;

private:
    const bool m_credit;
};

#pragma once
// Everything the quick-entry screens share: the paged list of quick entries with its date,
// account and search filters, and the one entry form being filled or edited (date, type,
// account, party, amount, remark) with its four error flags. The chosen account is the form's
// account and the list's account filter at once. The list screen registers it; the inline
// rows and the sheet find it.

#include "app/controllers/list_query.h"
#include "app/models/entity/customer_list_entity.h"
#include "app/widget/screen/account/models/quick_entry_entity.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;
class TextEditingController;

class QuickEntryController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // The entries, filters and form outlive the page that made it.
    static constexpr bool kPermanent = true;
    static constexpr int kSearchDebounceMs = 500;
    static inline const QString kPayment = QStringLiteral("Payment");
    static inline const QString kReceipt = QStringLiteral("Receipt");

    explicit QuickEntryController(QObject* parent = nullptr);
    ~QuickEntryController() override;

    // ---- the list ----
    ListQuery<QuickEntryData> query;
    bx::Rx<QList<QuickEntryData>>& entryList = query.rows;
    bx::Rx<bool>& hasMore = query.hasMore;
    bx::Rx<bool>& isLoadingMore = query.isLoadingMore;
    bx::Rx<QString>& searchText = query.searchText;
    bx::Rx<std::optional<QDate>>& rangeStart = query.startDate;
    bx::Rx<std::optional<QDate>>& rangeEnd = query.endDate;
    bx::Rx<QString>& presetLabel = query.preset;
    // A first page, a refresh or a save runs.
    bx::Rx<bool> isLoading{false};
    // The page the next load asks for: 2 after the first page.
    bx::Rx<int> currentPage{1};

    // ---- the form ----
    bx::Rx<bool> isEditing{false};
    bx::Rx<std::optional<QuickEntryData>> editingEntry;
    // 0: none. Also the list's account filter.
    bx::Rx<qint64> selectedAccountId{0};
    bx::Rx<QString> selectedType;
    bx::Rx<std::optional<CustomerListData>> selectedParty;
    bx::Rx<std::optional<QDateTime>> entryDate;
    TextEditingController* const amountController;
    TextEditingController* const remarkController;
    TextEditingController* const partyController;
    bx::Rx<bool> accountError{false};
    bx::Rx<bool> typeError{false};
    bx::Rx<bool> partyError{false};
    bx::Rx<bool> amountError{false};
    // A save or a delete runs (their buttons refuse a second press meanwhile).
    bx::Rx<bool> isSaving{false};
    bx::Rx<bool> isDeleting{false};

    // Where toasts show; the root navigator's window when none is set.
    QPointer<QWidget> screenContext;

    void onInit();

    // The first page (forced or a refresh) or the next one. Nothing while a further page loads,
    // nor while a first page loads unless forced.
    QCoro::Task<void> fetchEntryList(bool forceRefresh = false, bool isRefresh = false, bool silent = false);
    static QString formatDate(const std::optional<QDate>& date);
    // Marks the missing fields; clears none.
    void triggerInitialValidation();
    QCoro::Task<void> handlePresetSelection(QString label);
    QCoro::Task<void> handleCustomRangeSelection(QDate start, QDate end);
    QCoro::Task<void> clearDateFilter();
    // Stored at once; page 1 again 500 ms after the last call.
    void search(const QString& text);

    // A new entry: the type and account of the newest listed entry, today, nothing marked.
    void resetForm();
    // An existing entry into the form.
    void setFormData(const QuickEntryData& entry);
    bool validateForm();
    // Adds, or updates the edited entry. An update that changes nothing is true at once. An
    // amount that is no number above 0 is never sent.
    QCoro::Task<bool> saveEntry(bool bypassValidation = false);
    QCoro::Task<bool> deleteEntry(qint64 id);

    // The amount as a number above 0, or none.
    static std::optional<double> positiveAmount(const QString& text);
    // "Sunday" ... "Saturday"; empty without a date.
    static QString weekdayName(const std::optional<QDateTime>& date);
    // The request body of the form as it stands; with the id of an update after "entries".
    nlohmann::ordered_json saveBody(std::optional<qint64> updateId) const;
    // Whether the form holds the edited entry unchanged.
    bool isUnchanged(const QuickEntryData& entry) const;
    nlohmann::ordered_json bodyFor(int page) const;

private:
    ListQuery<QuickEntryData>::Config config();

    bx::LoadingCount m_loading{isLoading};
    bx::BusyFlag m_saving{&isSaving};
    bx::BusyFlag m_deleting{&isDeleting};
    bool m_pageTaken = false;
};

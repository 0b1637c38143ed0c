/*
 * Turns one shared entry form and a paged, filtered list into server requests and takes the
 * replies back. The date and search methods set the page back to 1 and leave the loading to the
 * query, whose requests get their filters from bodyFor. resetForm or setFormData fills the form,
 * validateForm marks what is missing, and saveEntry builds its request from the form's current
 * values, so these must be set before it is called. A successful save loads the list again, while
 * a delete takes its row out in place. A call that fails ends in a toast and false.
 */
#include "app/widget/screen/account/quick_entry/quick_entry_controller.h"

#include "app/api/server_call.h"
#include "app/models/json/success_flag.h"
#include "app/core/date_preset_helper.h"
#include "app/core/logger_helper.h"
#include "app/utils/money/typed_amount.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/utils/account_date_helper.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/registry.h"

#include <QWidget>
#include <simdjson.h>

namespace {

// The title of the toast when the call threw, and the message itself when the server refused
// without giving one.
const QString kSaveFailed = QStringLiteral("Failed to save entry");
const QString kDeleteFailed = QStringLiteral("Failed to delete");

std::string textOf(const QString& text) { return text.toStdString(); }

// What a thrown call says to the user: the helper's message without its exception prefix.
QString reasonOf(const QString& errorText)
{
    // "Exception: No connection" becomes "No connection"; a text without the prefix is passed on
    // as it is.
    static const QString prefix = QStringLiteral("Exception: ");
    return errorText.startsWith(prefix) ? errorText.mid(prefix.size()) : errorText;
}

// For comparing amounts in isUnchanged: a text that reads as no number counts as 0, so an empty
// field equals a stored "0".
double decimalOf(const QString& text) { return bx::money::readTypedAmount(text.trimmed()).number().value_or(0.0); }

} // namespace

// config() runs while the members declared after query do not exist yet, so it may take their
// addresses and capture this, but must not read them. The three text controllers are children of
// this object and go with it.
QuickEntryController::QuickEntryController(QObject* parent)
    : QObject(parent), query(this, config()), amountController(new TextEditingController(this)), remarkController(new TextEditingController(this)),
      partyController(new TextEditingController(this))
{
}

QuickEntryController::~QuickEntryController() = default;

void QuickEntryController::onInit() { entryDate.set(AccountDateHelper::getDefaultDate(true)); }

QString QuickEntryController::formatDate(const std::optional<QDate>& date)
{
    return date && date->isValid() ? DatePresetHelper::formatDate(*date) : QString();
}

// Numbers and dates travel as strings, and an unset filter is left out instead of sent empty. Page
// 2 with only a search for "rent" gives {"page": "2", "search": "rent"}.
nlohmann::ordered_json QuickEntryController::bodyFor(int page) const
{
    nlohmann::ordered_json body = {{"page", textOf(QString::number(page))}};
    if (rangeStart.peek())
        body["start_date"] = textOf(formatDate(rangeStart.peek()));
    if (rangeEnd.peek())
        body["end_date"] = textOf(formatDate(rangeEnd.peek()));
    // The form's account narrows the list as well, so picking one in the form changes what the
    // next load brings.
    if (selectedAccountId.peek() != 0)
        body["cash_bank_account_id"] = textOf(QString::number(selectedAccountId.peek()));
    if (!searchText.peek().isEmpty())
        body["search"] = textOf(searchText.peek());
    return body;
}

ListQuery<QuickEntryData>::Config QuickEntryController::config()
{
    return {.endpoint = [] { return QStringLiteral("quick_entry_list"); },
            .body = [this](const ListQuery<QuickEntryData>&, int page) { return bodyFor(page); },
            .rows = [](const simdjson::dom::element& reply) { return QuickEntryEntity::fromJson(reply).data.value_or(QList<QuickEntryData>()); },
            .accepts = acceptsStatus(bx::json::SuccessRule::NumberOne),
            .afterLoad =
                [this] {
                    // onReply sets m_pageTaken and onFailure clears it, so a load that failed
                    // leaves currentPage where it was. After page 1 has been taken currentPage
                    // becomes 2.
                    if (!m_pageTaken)
                        return;
                    // Used up here, so one reply moves the page on once.
                    m_pageTaken = false;
                    currentPage.set(query.page.peek() + 1);
                },
            .debounceMs = kSearchDebounceMs,
            .clearAlwaysReloads = true,
            .emptySearchLoads = true,
            .sharedLoading = &m_loading,
            .errorText = QStringLiteral("Error fetching quick entry list: "),
            .onReply = [this](const simdjson::dom::element&, bool) { m_pageTaken = true; },
            .onFailure = [this](const ListFailure&) { m_pageTaken = false; }};
}

QCoro::Task<void> QuickEntryController::fetchEntryList(bool forceRefresh, bool isRefresh, bool silent)
{
    if (isLoadingMore.peek())
        co_return;
    // Either flag starts over from page 1; silent matters only on this path. hasMore is set true
    // again so that the end of the former list does not stop later calls.
    if (isRefresh || forceRefresh) {
        currentPage.set(1);
        hasMore.set(true);
        co_await (silent ? query.reloadSilently() : query.reload());
        co_return;
    }
    // An unforced call ends here while isLoading is set, which a running save does too. Past this
    // point currentPage 1 loads the first page and 2 or more the following one.
    if (isLoading.peek() || !hasMore.peek())
        co_return;
    // The next page is the one after the page last shown.
    co_await (currentPage.peek() <= 1 ? query.reload() : query.loadMore());
}

void QuickEntryController::triggerInitialValidation()
{
    if (selectedAccountId.peek() == 0)
        accountError.set(true);
    if (selectedType.peek().isEmpty())
        typeError.set(true);
    if (!selectedParty.peek())
        partyError.set(true);
    // Only emptiness counts here: a "0" stays unmarked until validateForm tests the amount as a
    // number.
    if (amountController->text().isEmpty())
        amountError.set(true);
}

QCoro::Task<void> QuickEntryController::handlePresetSelection(QString label)
{
    currentPage.set(1);
    // No coroutine itself: the query's own task is handed to the caller to await.
    return query.setPreset(std::move(label));
}

QCoro::Task<void> QuickEntryController::handleCustomRangeSelection(QDate start, QDate end)
{
    // A chosen range carries no preset's label.
    presetLabel.set(QString());
    // Both ends are stored before the fetch, because bodyFor reads them for the request. They are
    // the query's own start and end dates under another name.
    rangeStart.set(start);
    rangeEnd.set(end);
    return fetchEntryList(true);
}

QCoro::Task<void> QuickEntryController::clearDateFilter()
{
    currentPage.set(1);
    return query.clearRange();
}

void QuickEntryController::search(const QString& text)
{
    // Set at once although the query waits before it loads: a fetchEntryList call in between then
    // starts from page 1 and does not ask for a further page of the old list.
    currentPage.set(1);
    query.search(text);
}

void QuickEntryController::resetForm()
{
    isEditing.set(false);
    editingEntry.set(std::nullopt);
    const QList<QuickEntryData>& list = entryList.peek();
    // Points into the list's own storage, so it may be used only as long as nothing here changes
    // entryList.
    const QuickEntryData* newest = list.isEmpty() ? nullptr : &list.constFirst();
    selectedType.set(newest && newest->paymentReceiptType ? *newest->paymentReceiptType : QString());
    // Without an account on the newest entry the present one stays chosen, whereas the type above
    // is emptied in that case.
    if (newest && newest->cashBankAccountId)
        selectedAccountId.set(*newest->cashBankAccountId);
    selectedParty.set(std::nullopt);
    partyController->clear();
    amountController->clear();
    remarkController->clear();
    entryDate.set(AccountDateHelper::getDefaultDate(true));
    accountError.set(false);
    typeError.set(false);
    partyError.set(false);
    amountError.set(false);
}

void QuickEntryController::setFormData(const QuickEntryData& entry)
{
    isEditing.set(true);
    editingEntry.set(entry);
    selectedAccountId.set(entry.cashBankAccountId.value_or(0));
    // The entry's account is offered even when the account list does not hold it (yet).
    if (entry.cashBankAccountDetail) {
        // Without a registered customer controller there is no account list to complete, and the
        // form is filled all the same.
        if (auto* customers = bx::findOrNull<GenericCustomerController>()) {
            // An account with the same id is overwritten with the entry's details; one not found
            // is appended, so the list never gets a second copy from here.
            customers->cashBankAccounts.update([&entry](QList<CustomerListData>& accounts) {
                for (CustomerListData& account : accounts) {
                    if (account.id == entry.cashBankAccountDetail->id) {
                        account = *entry.cashBankAccountDetail;
                        return;
                    }
                }
                accounts.append(*entry.cashBankAccountDetail);
            });
        }
    }
    selectedType.set(entry.paymentReceiptType.value_or(QString()));
    selectedParty.set(entry.partyUserDetail);
    const std::optional<CustomerListData>& party = entry.partyUserDetail;
    QString partyText;
    if (party && party->username && !party->username->isEmpty())
        partyText = *party->username;
    else if (party && party->companyName)
        partyText = *party->companyName;
    partyController->setText(partyText);
    amountController->setText(entry.amount.value_or(QString()));
    remarkController->setText(entry.remark.value_or(QString()));
    accountError.set(false);
    typeError.set(false);
    partyError.set(false);
    amountError.set(false);

    // An entry without a date leaves entryDate as it was.
    const QString date = entry.voucherDate.value_or(QString());
    if (date.isEmpty())
        return;
    QDate day;
    const QStringList parts = date.split(QLatin1Char('-'));
    // The length of the first part tells the two formats apart. "05-03-2024" starts with two
    // characters and becomes QDate(2024, 3, 5); "2024-03-05" starts with four and is read as an
    // ISO date.
    if (parts.size() == 3 && parts.at(0).size() == 2) {
        bool dOk = false, mOk = false, yOk = false;
        const int d = parts.at(0).toInt(&dOk), m = parts.at(1).toInt(&mOk), y = parts.at(2).toInt(&yOk);
        if (dOk && mOk && yOk)
            day = QDate(y, m, d);
    } else {
        day = QDate::fromString(date, Qt::ISODate);
    }
    // A day that does not exist, such as "31-02-2024", gives an invalid QDate and leaves entryDate
    // unchanged.
    if (day.isValid())
        entryDate.set(QDateTime(day, QTime(0, 0)));
}

std::optional<double> QuickEntryController::positiveAmount(const QString& text)
{
    // " 12.50 " gives 12.5, while "0.00", a negative amount and a text that is no number give
    // none.
    const std::optional<double> value = bx::money::readTypedAmount(text.trimmed()).number();
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

bool QuickEntryController::validateForm()
{
    // All four flags are set before the result is formed, so every missing field is marked at once
    // and a mark no longer due is taken away.
    accountError.set(selectedAccountId.peek() == 0);
    typeError.set(selectedType.peek().isEmpty());
    partyError.set(!selectedParty.peek().has_value());
    // "0", "0.00" and "." book nothing: marked like an empty amount.
    amountError.set(!positiveAmount(amountController->text()));
    return !accountError.peek() && !typeError.peek() && !partyError.peek() && !amountError.peek();
}

QString QuickEntryController::weekdayName(const std::optional<QDateTime>& date)
{
    // Sunday comes first because the index is Qt's day modulo 7: Sunday 7 gives 0, Monday 1 gives
    // 1, Saturday 6 gives 6.
    static const QStringList names{QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                                   QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday")};
    if (!date || !date->isValid())
        return {};
    // Qt counts Monday 1 ... Sunday 7.
    return names.at(date->date().dayOfWeek() % 7);
}

// A missing party or date is sent as an empty string, not left out. The amount and remark go as
// they stand in their fields.
nlohmann::ordered_json QuickEntryController::saveBody(std::optional<qint64> updateId) const
{
    const std::optional<CustomerListData>& party = selectedParty.peek();
    const std::optional<QDateTime>& date = entryDate.peek();
    const nlohmann::ordered_json entry = {
        {"cash_bank_account_id", textOf(QString::number(selectedAccountId.peek()))},
        {"payment_receipt_type", textOf(selectedType.peek())},
        {"party_user_id", party && party->id ? textOf(QString::number(*party->id)) : std::string()},
        {"voucher_date", date ? textOf(formatDate(date->date())) : std::string()},
        {"voucher_day", textOf(weekdayName(date))},
        {"amount", textOf(amountController->text())},
        {"remark", textOf(remarkController->text())},
    };
    // json::array keeps "entries" a list although it holds a single entry.
    nlohmann::ordered_json body = {{"entries", nlohmann::ordered_json::array({entry})}};
    if (updateId)
        body["quick_entry_id"] = textOf(QString::number(*updateId));
    return body;
}

bool QuickEntryController::isUnchanged(const QuickEntryData& entry) const
{
    const std::optional<QDateTime>& date = entryDate.peek();
    const std::optional<CustomerListData>& party = selectedParty.peek();
    // Dates are compared as text, so a stored date written otherwise than formatDate writes it
    // counts as a change. Amounts are compared as numbers, so "100" equals "100.00", and a missing
    // id counts as 0.
    return entry.voucherDate.value_or(QString()) == (date ? formatDate(date->date()) : QString()) &&
           entry.paymentReceiptType.value_or(QString()) == selectedType.peek() &&
           QString::number(entry.partyUserId.value_or(0)) == QString::number(party && party->id ? *party->id : 0) &&
           QString::number(entry.cashBankAccountId.value_or(0)) == QString::number(selectedAccountId.peek()) &&
           decimalOf(entry.amount.value_or(QStringLiteral("0"))) == decimalOf(amountController->text()) &&
           entry.remark.value_or(QString()) == remarkController->text();
}

QCoro::Task<bool> QuickEntryController::saveEntry(bool bypassValidation)
{
    // Held until the coroutine ends, the list's reload included; a second call in that time gets
    // false and sends nothing.
    const auto press = m_saving.tryStart();
    if (!press)
        co_return false;
    if (!bypassValidation && !validateForm())
        co_return false;
    // Tested apart from validateForm, because a caller that bypasses the validation must not send
    // such an amount either.
    if (!positiveAmount(amountController->text())) {
        amountError.set(true);
        co_return false;
    }
    const std::optional<QuickEntryData> editing = editingEntry.peek();
    const qint64 id = editing ? editing->quickEntryId.value_or(0) : 0;
    // An entry being edited that carries no id above 0 is sent as a new one.
    const bool update = isEditing.peek() && id > 0;
    // True without a request or a toast, so the caller closes the edit as after a save.
    if (update && isUnchanged(*editing))
        co_return true;

    // The query counts its loads in the same m_loading, so isLoading stays set without a gap from
    // the save through the reload.
    const auto loading = m_loading.start();
    const auto reply = co_await serverCall<StatusReply>(
        this, {.endpoint = update ? QStringLiteral("quick_entry_update") : QStringLiteral("quick_entry_add"),
               .body = saveBody(update ? std::optional<qint64>(id) : std::nullopt)});
    // Two kinds of failure: a call that threw is logged and shows its reason under a title, a
    // refusal by the server shows the reply's own message.
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error saving quick entry: ") + reply.errorText());
        ModernToast::showError(reasonOf(reply.errorText()), screenContext.data(), {.title = kSaveFailed});
        co_return false;
    }
    if (!reply.ok()) {
        ModernToast::showError(reply.hasRecord() ? reply->messageOr(kSaveFailed) : kSaveFailed, screenContext.data());
        co_return false;
    }
    // Has to be forced: this save still counts as loading, and an unforced call would return at
    // once.
    co_await fetchEntryList(true, false, true);
    // A caller that bypasses the validation gets no success toast.
    if (!bypassValidation)
        ModernToast::showSuccess(QStringLiteral("Saved successfully"), screenContext.data());
    co_return true;
}

QCoro::Task<bool> QuickEntryController::deleteEntry(qint64 id)
{
    const auto press = m_deleting.tryStart();
    if (!press)
        co_return false;
    const auto reply =
        co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("quick_entry_delete"), .body = {{"quick_entry_id", textOf(QString::number(id))}}});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error deleting quick entry: ") + reply.errorText());
        ModernToast::showError(reasonOf(reply.errorText()), screenContext.data(), {.title = kDeleteFailed});
        co_return false;
    }
    if (!reply.ok()) {
        ModernToast::showError(reply.hasRecord() ? reply->messageOr(kDeleteFailed) : kDeleteFailed, screenContext.data());
        co_return false;
    }
    ModernToast::showSuccess(reply->messageOr(QStringLiteral("Deleted successfully")), screenContext.data());
    // No reload follows. A listed row without an id never equals the given one, so it stays.
    entryList.update([id](QList<QuickEntryData>& rows) { rows.removeIf([id](const QuickEntryData& row) { return row.quickEntryId == id; }); });
    co_return true;
}

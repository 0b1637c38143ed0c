#pragma once
// The one controller behind every accounting voucher: the form of one entry, its lines, its
// GST, totals, round-off and amount due, and the list state the variants fill. It follows the
// GST settings and the party's state, picks the default cash or bank account and turns picked
// items or the entry's own lines into what the bill card shows. A variant per voucher type
// adds its list endpoint, list fetch and save.

#include "app/controllers/list_query.h"
#include "app/models/entity/customer_list_entity.h"
#include "app/models/entity/purchase_pdf_extracted_entity.h"
#include "app/core/debounce_helper.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/controllers/entry_rules.h"
#include "app/widget/screen/account/controllers/entry_totals.h"
#include "app/widget/screen/account/models/accounting_entry_entity.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class AccountSettingController;
class CustomListController;
class GenericCustomerController;
class GenericServiceSelectionController;
class ProfileDetailController;
class TextEditingController;
class QWidget;

class GenericEntryController : public QObject, public ForceRefreshOnOpen {
    Q_OBJECT
public:
    static constexpr int kSessionEndStep = 120;
    void onSessionEnd(bx::SessionEndReason) { bx::remove<GenericEntryController>({}, true); }

    // The bank account last chosen or defaulted in a "Bank" entry, shared by every entry
    // controller and the entry form; the session clean-up clears it.
    static std::optional<qint64> lastBankAccountId;

    // `type`: "Sales", "Estimate/Sales Order", "Purchase", "Purchase Order", "Credit Note",
    // "Debit Note", "Expense", "GstExpense", "Journal", "Cash" or "Bank".
    explicit GenericEntryController(QString type, QObject* parent = nullptr);
    ~GenericEntryController() override;

    // The registry runs these; a variant that overrides onInit runs this one first.
    virtual void onInit();
    virtual void onClose();

    // ---- identity and links ----
    // The route's type; a details fetch that finds the entry in the sibling list switches it
    // for that entry, and resetForm restores the route's.
    QString type;
    GenericServiceSelectionController* const serviceSelectionController;
    QPointer<GenericCustomerController> genericCustomerController;
    QPointer<ProfileDetailController> profileDetailController;
    QPointer<CustomListController> customListController;
    QPointer<AccountSettingController> m_accountSettingController;
    AccountSettingController* accountSettingController() const;

    bool isGstRelated() const { return entry_money::isGstRelated(type); }
    // The account settings have is_gst and is_sub_gst both 1.
    bool isGstFullyOn() const;

    // ---- list state (the variants load it) ----
    // The type's entries from `listUrl`, ten a page: a forced load empties the list and
    // starts at page 1, a page of fewer than 10 rows ends paging, a reply other than HTTP 200
    // with `status` 1 changes nothing. Its search text, date range and preset label are the
    // list's search and date filter.
    ListQuery<AccountingEntryData> entries;
    // A list load, a save or a details fetch runs.
    bx::Rx<bool> isLoading{false};
    // A save runs; the submit follows it beside isLoading.
    bx::Rx<bool> isSaving{false};
    bx::Rx<QString> listTotalTaxable{QStringLiteral("0.00")}, listTotalSgst{QStringLiteral("0.00")}, listTotalCgst{QStringLiteral("0.00")},
        listTotalIgst{QStringLiteral("0.00")}, listTotalTax{QStringLiteral("0.00")}, listTotalAmount{QStringLiteral("0.00")},
        listTotalCredit{QStringLiteral("0.00")}, listTotalDebit{QStringLiteral("0.00")};
    DebounceHelper searchDebounce{500};

    // The list endpoint; empty for the journal.
    virtual QString listUrl() const { return {}; }
    // One page: page 1 again with `forceRefresh`, else the next. A forced load asked while a
    // load, a save or a details fetch runs is not lost: it runs once when that ends.
    virtual QCoro::Task<void> fetchEntryList(bool forceRefresh = false, bool silent = false);
    // Answers whether the server took it.
    virtual QCoro::Task<bool> saveEntry(std::optional<AccountingEntryData> entry = std::nullopt);

    // ---- list operations ----
    // The entry in full from `listUrl` (the journal asks journal_list by `journal_id`).
    virtual QCoro::Task<std::optional<AccountingEntryData>> fetchEntryDetails(qint64 id);
    QCoro::Task<bool> deleteEntry(qint64 id);
    // `format` "pdf" or "excel"; `mode` "print", "whatsapp" or "download". One export at a time.
    QCoro::Task<void> exportTo(QString format, QString mode = QStringLiteral("download"));
    // These set the date filter only; the list screen then calls applyDateFilter.
    void setPresetToday();
    void setPresetYesterday();
    void setPresetLast7Days();
    void setPresetLast30Days();
    void setPresetThisMonth();
    void setPresetLastMonth();
    void setCustomRange(QDate start, QDate end);
    QCoro::Task<void> applyDateFilter();
    QCoro::Task<void> clearDateFilter();
    // The search text at once; page 1 again 500 ms after the last call.
    void search(const QString& text);

    // Where messages show: the form's page when it set one, else the application's window;
    // none without a window, and then nothing is shown.
    QPointer<QWidget> screenContext;
    QWidget* currentScreen() const;

    // ---- form fields ----
    bx::Rx<QString> voucherNumberLabel{QStringLiteral("Voucher Number")};
    // Saved as `payment_type`, by the expense saves as `entry_type`.
    bx::Rx<std::optional<QString>> selectedPaymentType;
    bx::Rx<std::optional<CustomerListData>> selectedParty;
    // "GST", "IGST" or "Without GST".
    bx::Rx<std::optional<QString>> invoiceType;
    bx::Rx<std::optional<QDateTime>> voucherDate;
    QPointer<TextEditingController> voucherNumberController;
    QPointer<TextEditingController> invNumberController;
    bx::Rx<std::optional<QDateTime>> invoiceDate;
    QPointer<TextEditingController> remarkController;
    bx::Rx<std::optional<QString>> cashBankAccountName;
    bx::Rx<std::optional<qint64>> cashBankAccountId;
    QPointer<TextEditingController> amountController;
    // "Payment" or "Receipt".
    bx::Rx<std::optional<QString>> paymentReceiptType;
    QPointer<TextEditingController> checkDdNumberController;
    bx::Rx<std::optional<QDateTime>> checkDdDate;
    bx::Rx<std::optional<qint64>> selectedVehicleId;
    // The fallback HSN of lines built from the picker.
    QPointer<TextEditingController> hsnCodeController;
    // The fallback GST rate of lines and picked items without their own.
    bx::Rx<std::optional<QString>> gstTax;
    bx::Rx<std::optional<QString>> journalVoucherType{QStringLiteral("Journal Entry")};
    QPointer<TextEditingController> docNumberController;
    bx::Rx<std::optional<QDateTime>> docDate;
    bx::Rx<std::optional<QString>> effectOn;
    bx::Rx<std::optional<QDateTime>> originalBillDate;
    QPointer<TextEditingController> originalBillNumberController;
    // A credit or debit note moves stock.
    bx::Rx<bool> isWithStock{true};
    bx::Rx<std::optional<CustomerListData>> expenseAccount;

    // ---- voucher-number settings ----
    bx::Rx<bool> showVoucherNumber{false}, showDocumentNumberDate{false}, hasVoucherSequence{false};
    bx::Rx<QString> voucherPrefix, voucherSuffix;
    // The number as last typed in a purchase, cash or bank head; not sent.
    bx::Rx<QString> entryNumber;

    // ---- return flow ----
    bx::Rx<bool> isReturnFlow{false};
    bx::Rx<QString> returnType, sourceEntryType;
    bx::Rx<std::optional<qint64>> sourceEntryId;
    std::optional<QVariantMap> sourceData;
    QMap<qint64, double> maxReturnQuantities;

    // ---- PDF import ----
    // The form was filled from a supplier's bill: its invoice type stays and the totals are
    // always computed.
    bx::Rx<bool> isFromPdfImport{false};
    std::optional<PurchasePdfExtractedEntity> pdfExtractedData;

    // ---- lines and totals ----
    bx::Rx<QList<AccountingEntryItem>> items;
    bx::Rx<double> taxableAmount{0.0}, sgstAmount{0.0}, cgstAmount{0.0}, igstAmount{0.0}, totalTaxAmount{0.0};
    // Items total with GST.
    bx::Rx<double> totalAmount{0.0};
    bx::Rx<double> roundOffAmount{0.0};
    // Total + transport - discount, with the round-off applied; the amount due.
    bx::Rx<double> finalTotalAmount{0.0};
    bx::Rx<bool> isCheckRoundOff{false};
    bx::Rx<QString> roundOffError;
    QPointer<TextEditingController> transportationAmountController;
    QPointer<TextEditingController> receivedDiscountController;
    bx::Rx<bool> isEditMode{false};
    std::optional<AccountingEntryData> editingEntry;
    bool isPopulating = false;
    bool isCalculating = false;
    // The text inputs of the journal lines by line index; the maps own them.
    QMap<int, TextEditingController*> journalPartyControllers, journalDebitControllers, journalCreditControllers;
    bx::Rx<double> journalTotalDebit{0.0}, journalTotalCredit{0.0};
    // The debit and credit totals agree in paise, each through round2: the rule the journal's
    // validation and its summary share.
    bool isJournalBalanced() const;

    // ---- read by the bill card, which also serves job cards; entry code never fills them ----
    bx::Rx<QList<QVariant>> jobListDetail, advancePayments, receivedPayments, discountPayments;
    bx::Rx<std::optional<QString>> selectedJobsheetId;
    bx::Rx<bool> shouldDisableFields{false};
    std::function<void(const QString& message, QWidget* context)> onErrorMessage{};

    // ---- validation flags ----
    bx::Rx<bool> paymentTypeError{false}, paymentTypeSuccess{false};
    bx::Rx<bool> partyError{false}, partySuccess{false};
    bx::Rx<bool> invoiceTypeError{false}, invoiceTypeSuccess{false};
    bx::Rx<bool> voucherDateError{false}, voucherDateSuccess{false};
    bx::Rx<bool> voucherNumberError{false}, voucherNumberSuccess{false};
    bx::Rx<bool> journalVoucherTypeError{false}, journalVoucherTypeSuccess{false};
    bx::Rx<bool> invNumberError{false}, invNumberSuccess{false};
    bx::Rx<bool> invoiceDateError{false}, invoiceDateSuccess{false};
    bx::Rx<bool> hsnCodeError{false}, hsnCodeSuccess{false};
    bx::Rx<bool> gstTaxError{false}, gstTaxSuccess{false};
    bx::Rx<bool> effectOnError{false}, effectOnSuccess{false};
    bx::Rx<bool> originalBillDateError{false}, originalBillDateSuccess{false};
    bx::Rx<bool> originalBillNumberError{false}, originalBillNumberSuccess{false};
    bx::Rx<bool> docDateError{false}, docDateSuccess{false};
    bx::Rx<bool> docNumberError{false}, docNumberSuccess{false};
    bx::Rx<bool> cashBankAccountError{false}, cashBankAccountSuccess{false};
    bx::Rx<bool> paymentReceiptTypeError{false}, paymentReceiptTypeSuccess{false};
    bx::Rx<bool> amountError{false}, amountSuccess{false};
    bx::Rx<bool> checkDdNumberError{false}, checkDdNumberSuccess{false};
    bx::Rx<bool> checkDdDateError{false}, checkDdDateSuccess{false};
    bx::Rx<bool> expenseAccountError{false}, expenseAccountSuccess{false};
    bx::Rx<bool> itemsError{false}, itemsSuccess{false};
    bx::Rx<bool> journalBalanceError{false};
    // Set by the first money-relevant change of a loaded entry: from then on its totals are
    // computed instead of shown as stored.
    bx::Rx<bool> hasUserEdits{false};
    bx::Rx<QString> voucherNumberServerError, invNumberServerError;

    // ---- reset and validation ----
    // Brings the form back to a clean state: before a new entry is typed (`isNew`), or before
    // an existing one is loaded into it. The type, the payment type, the voucher-number label,
    // prefix and suffix, the server's error texts and the whole list stay.
    virtual void resetForm(bool isNew);
    // Marks what the form still lacks and answers whether it may be sent; shows the first
    // failure's message on the current screen (nothing without one).
    virtual bool validateForm();
    // The quantities of a sale or purchase return; true outside the return flow.
    bool validateReturnQuantities(QWidget* context);

    // ---- saving support ----
    // The lines to send, brought in line with the picker and totalled; a copy.
    QList<AccountingEntryItem> allItemsForSave();
    // The typed number with the sequence's prefix and suffix while a sequence is active.
    QString fullVoucherNumber() const;
    QString fullInvNumber() const;
    std::optional<QString> formattedInvoiceType() const { return invoiceType.peek(); }
    // The id of the selected party, created on the server first when it has none; the old id
    // when that fails. Never throws.
    QCoro::Task<std::optional<qint64>> ensurePartyCreatedIfNeeded();
    // A refused save: a duplicate number goes under its field, anything else is a toast.
    void handleApiError(const nlohmann::ordered_json& reply);
    QCoro::Task<void> syncHsnUpdates();
    QString voucherSettingType() const;

    // ---- lifecycle ----
    bool startPopulating();
    void stopPopulating();
    QCoro::Task<void> forceRefreshOnOpen() override;

    // ---- bill-card getters ----
    double computedDue() const { return finalTotalAmount.peek(); }
    double computedDynamicDueFromDetails() const { return finalTotalAmount.peek(); }
    double computedTotal() const { return totalAmount.peek(); }
    bool isDeliveredStatus() const { return false; }

    // ---- GST ----
    void onGstSettingsChanged();
    void _updateInvoiceTypeBasedOnState(const CustomerListData& party);
    void _applyDefaultCashBankAccount();

    // ---- totals ----
    void syncAndCalculate();
    void calculateTotals();
    void _calculateItemGst(AccountingEntryItem& line, double base, double rate) const;

    // ---- lines ----
    void _syncJournalItemsFromSelection();
    void calculateJournalTotals();
    TextEditingController* getJournalPartyController(int index, const QString& text = {});
    TextEditingController* getJournalDebitController(int index, const QString& text = {});
    TextEditingController* getJournalCreditController(int index, const QString& text = {});
    void deleteJournalItem(int index);

protected:
    // What one variant's save differs in.
    struct VoucherSave {
        QString addEndpoint;
        QString updateEndpoint;
        // Logged before a failure's text: "Error saving Sales entry: ".
        QString errorText;
        std::function<nlohmann::ordered_json(std::optional<qint64> updateId, bool sendGst)> body;
        // Shown when the accepting reply has no message.
        QString savedText = QStringLiteral("Entry saved successfully");
        // The success toast at once rather than over the screen the caller returns to.
        bool successAtOnce = false;
        // Ends the save when no screen could show its outcome; waits for the picker's HSN codes.
        bool needsScreen = true;
        bool syncsHsn = true;
        // A refused reply (any JSON object, `{}` for one that is none); handleApiError when unset.
        std::function<void(const nlohmann::ordered_json& reply)> refused{};
        // Shown for an exception instead of "Error: " and its text.
        QString thrownMessage{};
        // After an accepted reply, before the result.
        std::function<void()> saved{};
    };
    // Validates, sends the body to the add or the update endpoint and judges the reply: true
    // only on HTTP 200 with `status` 1. One save at a time: a second one sends nothing.
    QCoro::Task<bool> _saveVoucher(std::optional<AccountingEntryData> entry, VoucherSave how);
    // Runs after the checks, with the save's loading raised; false ends the save unsent.
    virtual QCoro::Task<bool> _beforeSend();
    // Whether a sales-type save sends the GST amounts.
    bool _sendsGst() const;
    // The sales and estimate body of the form as it stands.
    entry_rules::SalesBodyInput _salesBodyInput(std::optional<qint64> updateId, bool sendGst);
    // The two expense saves, for whichever expense controller the entry turned out to be:
    // the plain one (its id last when a GST expense was found as a plain one) and the GST one.
    VoucherSave _plainExpenseSave(bool idLast, QString errorText);
    VoucherSave _gstExpenseSave();
    // Logged before a failed list load's text.
    virtual QString listErrorText() const { return QStringLiteral("Error fetching ") + type + QStringLiteral(" entries: "); }
    // The list body of `page`: `page` as text, `search`, `start_date`, `end_date`.
    virtual nlohmann::ordered_json _listBody(const ListQuery<AccountingEntryData>& query, int page) const;
    // Page 1's summaries: the six texts of the reply.
    virtual void _takeListSummaries(const simdjson::dom::element& reply, const AccountingEntryEntity& list);
    // Whether a page follows: a page holds 10 rows.
    virtual bool _listHasMore(const ListEnvelope& reply, int page, qsizetype count) const;
    // A reply whose `status` is not 1; nothing changes.
    virtual void _listRefused(bool further) { Q_UNUSED(further); }
    // The count behind isLoading, for a variant's own fetch.
    bx::LoadingCount& loadingCount() { return m_loads; }
    // Runs a forced load that was asked while something else ran, once nothing runs.
    void _runPendingReload();
    // Toasts on the current screen; nothing without one.
    void _showMessage(const QString& text, bool force = false);
    void _showSnackBar(const QString& text);
    void _showSuccess(const QString& text);

private:
    ListQuery<AccountingEntryData>::Config entryListConfig();
    bool _listBusy() const;
    void _reinitTextControllers();
    bool _isControllerValid(const TextEditingController* field) const { return field != nullptr; }
    void _onInvNumberChanged();
    void _onOriginalBillNumberChanged();

    // The picked services and parts with the prices, quantities and rate texts the totals and
    // the lines read.
    QList<EntryPickedItem> pickedServices() const;
    QList<EntryPickedItem> pickedParts() const;
    QString serviceRateText(qint64 id) const;
    QString partRateText(qint64 id) const;
    void _checkAccounts(const QList<CustomerListData>& list, bool bankList);
    // True when the stored totals of an untouched loaded entry were shown.
    bool _showStoredTotals();
    void _markUserEdit();

    // A spare field that no screen shows; disposed with the others.
    QPointer<TextEditingController> m_spareController;
    bool m_closed = false;
    const QString m_routeType;
    bx::LoadingCount m_loads{isLoading};
    bx::BusyFlag m_saving{&isSaving};
    bx::BusyFlag m_listLoad;
    bx::BusyFlag m_deleting;
    bx::BusyFlag m_exporting;
    bool m_reloadPending = false;
    // The page of the list request on its way; its reply's summaries count only for page 1.
    int m_pageAsked = 1;
};

#pragma once
// The one controller behind the customer master and the accounting parties. `listType` says
// which: "customer" (customers and leads, saved with customer_add_update), "account_customer"
// (ledger parties of the account master) or "bank_list" (the bank screens; only the detail
// request differs). It embeds a private customer selection state for the contact, address and
// tax fields, shares the lookup-list controller for the customer and group lists, and keeps
// the lead extras, the party form state, the party lists and a detail cache itself.
//
// Screens get it from the registry; one instance serves every screen open at the same time,
// which is why a screen resets the form before it opens a customer.

#include "app/controllers/list_query.h"
#include "app/models/entity/account_master_entity.h"
#include "app/models/entity/customer_list_entity.h"
#include "app/models/entity/vehicle_master_entity.h"
#include "app/core/debounce_helper.h"
#include "app/widget/form/bank_detail_form_state.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"
#include "platform/state/registry.h"
#include "platform/state/shared_run.h"

#include <QCoro/QCoroFwd>
#include <nlohmann/json_fwd.hpp>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class AccountSettingController;
class CustomListController;
class CustomerSelectionController;
class TextEditingController;
class QWidget;

class GenericCustomerController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // Job sheet engines and entry controllers keep it for their own life: a page that made it
    // first must not take it away when it closes.
    static constexpr bool kPermanent = true;
    static constexpr int kGroupSearchDelayMs = 500;
    static constexpr int kCustomerSearchDelayMs = 500;
    static constexpr int kPartySearchDelayMs = 500;
    static constexpr int kBankNameDelayMs = 500;
    static constexpr int kSessionEndStep = 100;
    void onSessionEnd(bx::SessionEndReason) { bx::remove<GenericCustomerController>({}, true); }

    explicit GenericCustomerController(QObject* parent = nullptr);
    ~GenericCustomerController() override;

    // As bx::screenController<GenericCustomerController>(); the class decides its permanence, the
    // argument is not read.
    static GenericCustomerController* findOrCreate(bool permanent = false);

    // Run by the registry.
    void onInit();
    void onClose();

    // ---- parts ----
    CustomListController* const customListController;
    CustomerSelectionController* const customerSelectionController;

    // The screen that shows the form, for toasts, the window width and going back; the root
    // navigator's window when none is set.
    QPointer<QWidget> screenContext;

    // Asks a yes/no question (the delete confirmation); the form kit's dialog unless a test
    // installs its own.
    using Confirm = std::function<QCoro::Task<bool>(QString title, QString message)>;
    static Confirm setConfirm(Confirm confirm);

    // ---- forwarded fields of the selection state ----
    TextEditingController* mobile() const;
    TextEditingController* mobilephone2() const;
    TextEditingController* mobilephone3() const;
    TextEditingController* ownerName() const;
    TextEditingController* email() const;
    TextEditingController* locationController() const;
    TextEditingController* addressController() const;
    TextEditingController* pincodeController() const;
    TextEditingController* cityController() const;
    TextEditingController* stateController() const;
    TextEditingController* countryController() const;
    TextEditingController* companyNameController() const;
    bx::Rx<QString>& city() const;
    bx::Rx<QString>& state() const;
    bx::Rx<QString>& country() const;
    bx::Rx<std::optional<QDate>>& anniversaryDate() const;
    bx::Rx<int>& customerGradeId() const;
    bx::Rx<QString>& customerGradeName() const;

    // ---- list, search and date filter ----
    // The customers (or parties) of `listType` from customer_list: `search` waits 500 ms for
    // the next keystroke, a preset or range reloads page 1, `loadMore` appends the next page
    // while `total_page` says there is one. The group, city, state and country filters are
    // its named filters.
    ListQuery<CustomerListData> customers;

    // The list screens' operations over `customers`: its search text, page, has-more,
    // loading-more flag and date range are the list's own.
    // A new search text: page 1 again 500 ms after the last one; nothing while the first page
    // of the same text loads.
    void updateSearchCustomer(const QString& text);
    // Page 1 with the search and the range as they stand.
    QCoro::Task<void> applyDateFilter();
    // Forgets the range and its label, then reloads page 1.
    QCoro::Task<void> clearDateFilter();
    // These set the range only; the screen then calls applyDateFilter.
    void setCustomRange(QDate start, QDate end);
    void setPresetToday();
    void setPresetYesterday();
    void setPresetLast7Days();
    void setPresetLast30Days();
    void setPresetThisMonth();
    void setPresetLastMonth();
    // The next page; nothing while one loads or when there is none.
    QCoro::Task<void> loadMoreCustomers();

    // ---- lead extras ----
    TextEditingController* const inquiryController;
    bx::Rx<QStringList> inquiries;
    bx::Rx<QString> customerStatus;
    bx::Rx<std::optional<QDateTime>> followUpDate;
    bx::Rx<bool> inquiryError{false}, inquiryValid{false};
    bx::Rx<bool> customerStatusError{false}, customerStatusValid{false};
    bx::Rx<bool> followUpError{false}, followUpValid{false};
    bx::Rx<bool> addUpdateCheck{false};

    // ---- the customer being edited ----
    bx::Rx<QString> listType{QStringLiteral("customer")};
    bx::Rx<std::optional<CustomerListData>> selectedCustomer;
    QMap<QString, CustomerListData> customerDetailCache;
    bx::Rx<bool> isLoading{false};
    bx::Rx<bool> isFetchingDetail{false};
    // Set while code writes the group id and runs the group's visibility rules.
    bool isPopulating = false;
    QString lastMobileText;

    // ---- party form ----
    bx::Rx<QString> gstMode{QStringLiteral("With")};
    std::optional<QString> entryType;
    bool isExpenseAccount = false;
    bx::Rx<bool> isCashBankEntry{false};
    TextEditingController* const groupNameController;
    bx::Rx<std::optional<qint64>> selectedGroupId;
    bx::Rx<QString> selectedGroupName;
    bx::Rx<QList<AccountMasterData>> filteredGroups;
    DebounceHelper groupSearchTimer{kGroupSearchDelayMs};
    bool defaultGroupApplied = false;
    bx::Rx<bool> groupError{false}, groupValid{false};
    bx::Rx<QList<AccountMasterData>> registrationTypes;
    bx::Rx<bool> isLoadingRegistrationTypes{false};
    bx::Rx<std::optional<qint64>> selectedRegistrationTypeId;
    bx::Rx<bool> registrationTypeError{false}, registrationTypeValid{false};
    TextEditingController* const openingBalanceController;
    TextEditingController* const creditLimitController;
    TextEditingController* const creditDaysController;
    bx::Rx<bool> openingBalanceError{false}, openingBalanceValid{false};
    // The credit limit's text is no amount.
    bx::Rx<bool> creditLimitError{false};
    bx::Rx<QString> acEntryType{QStringLiteral("Dr")};
    bx::Rx<QString> tds;
    bx::Rx<QString> taxType;
    bx::Rx<bool> hideRegistrationType{false}, hideTaxSettings{false}, hideBankDetails{false}, showTaxType{false};
    bx::Rx<int> useForBank{0};

    // ---- party lists of the accounting screens ----
    // Filled from customer_list by `type`: "cash_bank" fills all three of the first lists,
    // "cash" and "bank" one each, "expenses_account" the expense accounts, "account_customer"
    // or "party" the account customers. An unsearched load also fills its cache, which the
    // next unsearched request is served from.
    bx::Rx<QList<CustomerListData>> cashBankAccounts;
    bx::Rx<QList<CustomerListData>> cashAccounts;
    bx::Rx<QList<CustomerListData>> bankAccounts;
    bx::Rx<QList<CustomerListData>> expenseAccounts;
    bx::Rx<QList<CustomerListData>> accountCustomers;
    QList<CustomerListData> cashBankAccountsCache;
    QList<CustomerListData> expenseAccountsCache;
    QList<CustomerListData> accountCustomersCache;
    // The fetch running under type + "_" + search, joined by whoever asks for the same.
    std::map<QString, std::shared_ptr<bx::SharedRun>> pendingPartyFetches;
    // One wait for every type's typed search.
    DebounceHelper partySearchTimer{kPartySearchDelayMs};

    // Which lists to load. `cashBank`, `fetchCash` and `fetchBank` all load the one list
    // named by `cashBankType`.
    struct PartyLists {
        bool accountCustomer = false;
        bool cashBank = false;
        QString cashBankType = QStringLiteral("cash_bank");
        bool expenses = false;
        bool fetchBank = false;
        bool fetchCash = false;
    };
    // Starts the named lists together and finishes when all are done. Failures are logged and
    // leave the lists as they were.
    QCoro::Task<void> fetchRequiredPartyLists(PartyLists lists);
    // One list. A search waits 500 ms for the next keystroke (returning at once) unless
    // `skipDebounce`; an empty search is served from what is held when it can be.
    QCoro::Task<void> fetchAccountPartyList(QString type, QString search = {}, bool skipDebounce = false);
    QCoro::Task<void> fetchAllPartyLists();
    // The next unsearched request of each list goes to the server; the lists keep their rows.
    void clearAccountMasterCache();
    // How a "cash_bank" reply's record is told cash from bank (entry type, group and name,
    // lower-cased; an absent text counts as empty).
    static bool isCashParty(const CustomerListData& party);
    static bool isBankParty(const CustomerListData& party);
    // The account with this id, if the cash and bank list holds it.
    std::optional<CustomerListData> accountById(qint64 id) const;

    // ---- form lifecycle ----
    void resetForm();
    void resetAndInitialize();
    void loadFormData();
    void addInquiry();
    void removeInquiry(const QString& text);
    void onFollowupDateSelected(std::optional<QDateTime> date);

    // ---- checks ----
    bool validateCustomerFields();
    // Runs `check` on the trimmed text, sets `error` to its opposite and returns it.
    static bool validateField(const TextEditingController* field, bx::Rx<bool>& error, const std::function<bool(const QString&)>& check);
    void validateMobile();
    std::optional<int> getExpectedMobileLength() const;
    void triggerInitialValidation();
    static bool isEmailAddress(const QString& trimmed);

    // ---- GST mode, group, registration type ----
    void onWithWithoutChanged(const QString& mode);
    void applyDefaultGroup(const QList<AccountMasterData>& groups);
    void applyDefaultRegistrationType(const QList<AccountMasterData>& types);
    void updateVisibilityFlags(std::optional<qint64> groupId);
    void validateRegistrationDependentFields();
    bool validateCompanyName();
    QCoro::Task<void> fetchRegistrationTypeList();
    QCoro::Task<void> fetchGroupNameList();
    void onGroupNameChanged(const QString& text);
    void onGroupNameSuggestionTap(const AccountMasterData& group);
    void _updateGroupTextById(qint64 id);
    void _updateFilteredGroupList();
    // The shared account groups.
    const bx::Rx<QList<AccountMasterData>>& accountGroups() const;

    // ---- detail, save, delete, phone fill ----
    QCoro::Task<bool> fetchcustomerListDetail(QString customerId, bool force = false, bool silent = false);
    // True when the server saved it; false when the form failed its checks, another save or
    // delete was running, or the server refused.
    QCoro::Task<bool> customerAddUpdate(std::optional<QString> customerId = std::nullopt, bool silent = false);
    QCoro::Task<bool> deleteCustomer(CustomerListData customer);
    QCoro::Task<void> searchCustomerByPhone(QString phone);
    static QString _formatAmount(const std::optional<QString>& text);
    void resetErrorStates();
    void resetSucsessStates();

    // ---- party form of the account master ----
    // Prepares a new (or, with `isEditing`, an about to be filled) party for the entry that
    // opened the form.
    void resetAccountForm(bool isEditing, std::optional<QString> entryType = std::nullopt, bool cashBankEntry = false,
                          bool expenseAccount = false);
    // Copies a party into every field of the form; its UPI rows follow once the event loop turns.
    void onCustomerSelected(const CustomerListData& customer);
    // True when the form may be saved; `customerId` is the edited party's (empty for a new one).
    bool validateAccountForm(const QString& customerId = {});
    // The body of account_party_add_update; entries that are empty or "null" are left out.
    nlohmann::ordered_json prepareAccountSubmitBody(const QString& customerId = {}) const;
    // Saves the party; true when the server took it (HTTP 200, `status` 1). A party saved as the
    // account used for bank takes the mark over from the others only after that. Nothing is
    // sent while another save runs.
    QCoro::Task<bool> accountPartyAddUpdate(nlohmann::ordered_json body, QPointer<QWidget> context = {}, std::function<void()> onSaved = {});

    // ---- bank and UPI details ----
    // One bank form per bank account party, the primary one (`use_for_bank` 1) at
    // `selectedBankFormIndex` (-1 after a load that found none).
    bx::Rx<QList<std::shared_ptr<BankDetailFormState>>> bankForms;
    bx::Rx<int> selectedBankFormIndex{0};
    bx::SharedRun pendingBankFetch;
    bool bankDetailsLoaded = false;
    bx::Rx<QList<FetchBranchNameBank>> bankNameSuggestions;
    bx::Rx<bool> isLoadingBankNames{false};
    DebounceHelper bankNameTimer{kBankNameDelayMs};

    // Loads the bank account parties into the bank forms once (callers meanwhile share the
    // load), or again with `force`.
    QCoro::Task<void> fetchGetBankDetails(bool force = false);
    void refreshData();
    int getBankFormIndexForCustomer(const std::optional<QString>& customerId = std::nullopt) const;
    std::shared_ptr<BankDetailFormState> getBankFormForCustomer(const std::optional<QString>& customerId = std::nullopt) const;
    bool validateBankFields(const std::optional<QString>& customerId = std::nullopt);
    bool isCashBankAccount() const;
    void addUpiField(int formIndex);
    void removeUpiField(int formIndex, int rowIndex);
    // That row becomes the only primary UPI id of all forms.
    void setPrimaryUpi(int formIndex, int rowIndex);
    // Makes that saved bank account the primary one and saves it; `goBack` leaves the page after.
    QCoro::Task<void> updateSelectedBankDetails(int index, bool goBack = true);
    void setCustomerDetails(const CustomerListData& party);
    // The save body of that bank account party; empty for a form of no saved party.
    nlohmann::ordered_json buildBankUpdateBody(const BankDetailFormState& form, int useForBank) const;
    void onBankNameChanged(const QString& text);
    void onBankNameSuggestionTap(int formIndex, const FetchBranchNameBank& bank);
    QCoro::Task<void> fetchBankName(QString search);

private:
    AccountSettingController* accountSettings();
    // The installed question, else the form kit's yes/no dialog.
    static QCoro::Task<bool> askYesNo(QString title, QString message);
    QWidget* toastContext() const;
    void showError(const QString& message) const;
    void showSuccess(const QString& message) const;
    void clearLeadDetails();
    void onMobileChanged();
    void onGstNumberChanged();
    QCoro::Task<void> refreshCustomers(QString type);
    ListQuery<CustomerListData>::Config customerQuery();
    // The body of customer_add_update for the form as it stands.
    nlohmann::ordered_json customerSubmitBody(const std::optional<QString>& customerId) const;
    QCoro::Task<void> searchGroups(QString text);
    std::optional<AccountMasterData> groupById(qint64 id) const;
    void chooseGroup(const AccountMasterData& group);

    QCoro::Task<void> _performAccountPartyFetch(QString type, QString search);
    QCoro::Task<void> loadBankDetails();
    // Saves `body`; once the server took it runs `accepted`, takes the primary bank mark from
    // `demote` one by one, reloads the lists the group calls for, then leaves or runs `onSaved`.
    QCoro::Task<bool> savePartyThenDemote(nlohmann::ordered_json body, QList<std::shared_ptr<BankDetailFormState>> demote,
                                          QPointer<QWidget> context, std::function<void()> accepted, std::function<void()> onSaved);
    // Leaves the form's page with the result true (a narrow window's page; nothing otherwise).
    static void leaveWithTrue(QWidget* context);
    // The bank forms of other parties that hold the primary mark.
    QList<std::shared_ptr<BankDetailFormState>> otherPrimaryBankForms(const QString& partyId) const;

    QPointer<AccountSettingController> m_accountSettings;
    QMetaObject::Connection m_mobileListener;
    QMetaObject::Connection m_gstNumberListener;
    bx::BusyFlag m_saving;
    bx::Latest m_groupSearches;
    bx::Latest m_bankNameSearches;
    bx::LoadingCount m_bankNameLoads{isLoadingBankNames};
};

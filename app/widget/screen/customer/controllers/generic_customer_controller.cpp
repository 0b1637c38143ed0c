/*
 * Builds the customer list query, wires the reactions that keep the customer and party form
 * consistent, and resets, fills and searches that form. Contact, address and tax fields live in a
 * selection state object, reached through small forwarding accessors, while lead, group and list
 * state is held here. onInit applies the defaults already available and then watches the
 * registration types, the account groups, the GST setting and the mobile and GST number fields;
 * onClose undoes the two field listeners. The two resets empty the fields first and put the
 * defaults back last. Date setters store a range without loading, so a caller follows them with
 * applyDateFilter.
 */
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"

#include "app/api/server_call.h"
#include "app/core/logger_helper.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/yes_no_dialog.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/customer/controllers/party_group_rules.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QWidget>

namespace {

// The one place the installed question is kept, shared by all instances. An empty function means
// that none is installed, and askYesNo then opens the dialog. As a function-local static it is
// built on first use, so it does not depend on static initialisation order.
GenericCustomerController::Confirm& confirmHook()
{
    static GenericCustomerController::Confirm confirm;
    return confirm;
}

} // namespace

// `customers` is declared before `listType`, so customerQuery() runs while `listType` is not yet
// constructed. The query may capture `this` here, but it must read such members inside its
// lambdas, which run later. The selection state and the text controllers are created for this
// object, while the list controller comes from the registry and is shared.
GenericCustomerController::GenericCustomerController(QObject* parent)
    : QObject(parent),
      customListController(bx::screenController<CustomListController>()),
      customerSelectionController(new CustomerSelectionController(this)),
      customers(this, customerQuery()),
      inquiryController(new TextEditingController(this)),
      groupNameController(new TextEditingController(this)),
      openingBalanceController(new TextEditingController(this)),
      creditLimitController(new TextEditingController(this)),
      creditDaysController(new TextEditingController(this))
{
    // Starts with one blank form so that the initial selectedBankFormIndex of 0 points at an
    // existing entry before any bank account has been loaded.
    bankForms.set({std::make_shared<BankDetailFormState>()});
}

GenericCustomerController::~GenericCustomerController() = default;

// The returned lambdas outlive this call. `put` is therefore captured by value, and `this` must
// stay valid as long as the query, which holds because the query is a member.
ListQuery<CustomerListData>::Config GenericCustomerController::customerQuery()
{
    // Leaves a key out of the body altogether when its value is absent or empty, so an unset
    // filter is not sent as an empty one.
    const auto put = [](nlohmann::ordered_json& body, const char* key, const std::optional<QString>& value) {
        if (value && !value->isEmpty())
            body[key] = value->toStdString();
    };
    return {.endpoint = [] { return QStringLiteral("customer_list"); },
            .body =
                [this, put](const ListQuery<CustomerListData>& q, int page) {
                    // Built afresh for each request from the state at that moment. With type
                    // "customer", city filter "Pune", page 2 and nothing else set, the body
                    // carries page 2, type "customer" and city "Pune", with no search, group_name,
                    // state, country or date keys. `listType` is read here too, so changing it
                    // affects the next request without rebuilding the query.
                    nlohmann::ordered_json body = nlohmann::ordered_json::object();
                    body["customer_id"] = "";
                    put(body, "search", q.searchOrNone());
                    body["page"] = page;
                    put(body, "type", listType.peek());
                    // These names serve both as request keys and as filter lookups, so they have
                    // to match the `filterNames` entries below. A filter added in one place needs
                    // adding in the other.
                    for (const char* name : {"group_name", "city", "state", "country"})
                        put(body, name, q.filterText(QString::fromLatin1(name)));
                    put(body, "start_date", q.startDateText());
                    put(body, "end_date", q.endDateText());
                    return body;
                },
            .rows = [](const simdjson::dom::element& reply) { return CustomerListEntity::fromJson(reply).data.value_or(QList<CustomerListData>()); },
            // More while the page is below `total_page` (1 when absent); a further page is appended as it comes.
            .hasMore = ListQuery<CustomerListData>::byTotalPage(),
            .debounceMs = kCustomerSearchDelayMs,
            .filterNames = {QStringLiteral("group_name"), QStringLiteral("city"), QStringLiteral("state"), QStringLiteral("country")},
            .errorText = QStringLiteral("Error fetching Customer: ")};
}

GenericCustomerController* GenericCustomerController::findOrCreate(bool) { return bx::screenController<GenericCustomerController>(); }

// Hands back the question that was installed before, so a caller can put it back when it is done.
GenericCustomerController::Confirm GenericCustomerController::setConfirm(Confirm confirm)
{
    return std::exchange(confirmHook(), std::move(confirm));
}

QCoro::Task<bool> GenericCustomerController::askYesNo(QString title, QString message)
{
    // The function is copied into the coroutine frame. A setConfirm call made while the question
    // is still open then cannot destroy the function being awaited.
    if (const Confirm confirm = confirmHook())
        co_return co_await confirm(title, message);
    // An invalid QVariant converts to false, so a dialog that yields no value counts as "no".
    const QVariant answer = co_await AppDialogHelper::getDialog(new YesNoDialog(title, message));
    co_return answer.toBool();
}

// ---- forwarded fields ----

TextEditingController* GenericCustomerController::mobile() const { return customerSelectionController->mobile; }
TextEditingController* GenericCustomerController::mobilephone2() const { return customerSelectionController->mobilephone2; }
TextEditingController* GenericCustomerController::mobilephone3() const { return customerSelectionController->mobilephone3; }
TextEditingController* GenericCustomerController::ownerName() const { return customerSelectionController->ownerName; }
TextEditingController* GenericCustomerController::email() const { return customerSelectionController->email; }
TextEditingController* GenericCustomerController::locationController() const { return customerSelectionController->locationController; }
TextEditingController* GenericCustomerController::addressController() const { return customerSelectionController->addressController; }
TextEditingController* GenericCustomerController::pincodeController() const { return customerSelectionController->pincodeController; }
TextEditingController* GenericCustomerController::cityController() const { return customerSelectionController->cityController; }
TextEditingController* GenericCustomerController::stateController() const { return customerSelectionController->stateController; }
TextEditingController* GenericCustomerController::countryController() const { return customerSelectionController->countryController; }
TextEditingController* GenericCustomerController::companyNameController() const { return customerSelectionController->companyNameController; }
// The accessor is const but the reference is not: it exposes the selection state's own value, so
// writing through it changes the form.
bx::Rx<QString>& GenericCustomerController::city() const { return customerSelectionController->city; }
bx::Rx<QString>& GenericCustomerController::state() const { return customerSelectionController->state; }
bx::Rx<QString>& GenericCustomerController::country() const { return customerSelectionController->country; }
bx::Rx<std::optional<QDate>>& GenericCustomerController::anniversaryDate() const { return customerSelectionController->anniversaryDate; }
bx::Rx<int>& GenericCustomerController::customerGradeId() const { return customerSelectionController->customerGradeId; }
bx::Rx<QString>& GenericCustomerController::customerGradeName() const { return customerSelectionController->customerGradeName; }

// This list belongs to the shared list controller. The resets here leave it loaded, which lets
// them reapply the default group straight away.
const bx::Rx<QList<AccountMasterData>>& GenericCustomerController::accountGroups() const { return customListController->groupNameList; }

// ---- lifecycle ----

AccountSettingController* GenericCustomerController::accountSettings()
{
    // The pointer is a QPointer, which turns null when the settings controller is destroyed. The
    // lookup then runs again instead of returning a dangling pointer.
    if (!m_accountSettings)
        m_accountSettings = bx::screenController<AccountSettingController>();
    return m_accountSettings;
}

// The defaults and the GST mode follow one pattern: handle the value held now, then watch for
// later ones. Lists may have been loaded before this controller existed or may arrive long after,
// and both cases have to end with the defaults applied.
void GenericCustomerController::onInit()
{
    CustomerSelectionController* s = customerSelectionController;
    m_mobileListener = connect(s->mobile, &TextEditingController::textChanged, this, [this] { onMobileChanged(); });
    // Records the starting text so that onMobileChanged compares the first edit with what the
    // field really held.
    lastMobileText = s->mobile->text();

    applyDefaultRegistrationType(registrationTypes.peek());
    bx::ever(registrationTypes, [this](const QList<AccountMasterData>& types) { applyDefaultRegistrationType(types); }, this);

    applyDefaultGroup(accountGroups().peek());
    bx::ever(accountGroups(), [this](const QList<AccountMasterData>& groups) { applyDefaultGroup(groups); }, this);

    AccountSettingController* settings = accountSettings();
    onWithWithoutChanged(settings->isGst.peek() == 1 ? QStringLiteral("With") : QStringLiteral("Without"));
    bx::ever(settings->isGst, [this](int isGst) {
        if (isGst != 0) {
            onWithWithoutChanged(QStringLiteral("With"));
            return;
        }
        // Switching GST off discards the number and both of its marks before the mode changes.
        // Emptying the field does not alter the registration type, because onGstNumberChanged acts
        // on non-empty text alone.
        customerSelectionController->gstController->clear();
        customerSelectionController->gstSuccess.set(false);
        customerSelectionController->gstError.set(false);
        onWithWithoutChanged(QStringLiteral("Without"));
    }, this);

    // Visibility follows the group id from here, so code that changes the id, the resets included,
    // gets the matching flags without calling updateVisibilityFlags itself.
    bx::ever(selectedGroupId, [this](const std::optional<qint64>& id) { updateVisibilityFlags(id); }, this);

    m_gstNumberListener = connect(s->gstController, &TextEditingController::textChanged, this, [this] { onGstNumberChanged(); });
}

void GenericCustomerController::onClose()
{
    if (m_mobileListener)
        disconnect(m_mobileListener);
    // Emptying the handle makes a second onClose skip the disconnect.
    m_mobileListener = {};
    if (m_gstNumberListener)
        disconnect(m_gstNumberListener);
    m_gstNumberListener = {};
    // Cancels a search still waiting for its debounce (and drops replies on their way).
    customers.reset();
    // A wait left running would start its search after the controller has been closed.
    partySearchTimer.cancel();
    bankNameTimer.cancel();
}

// Entering a GST number implies a registered regular party, so the type is switched to match. The
// reverse does not happen: emptying the number keeps the type that is selected.
void GenericCustomerController::onGstNumberChanged()
{
    // While `isPopulating` is set, the change comes from code filling the form, and the
    // registration type is left as it is.
    if (isPopulating)
        return;
    // An unset type also differs from the constant, so a number typed before any choice selects
    // the type too. Blanks alone do not count as a number. When the type already matches, nothing
    // is written and its marks stay as they are.
    if (!customerSelectionController->gstController->text().trimmed().isEmpty() &&
        selectedRegistrationTypeId.peek() != party_rules::kRegisteredRegularTypeId) {
        selectedRegistrationTypeId.set(party_rules::kRegisteredRegularTypeId);
        registrationTypeError.set(false);
        registrationTypeValid.set(true);
    }
}

// Reacts to the number being emptied, not to ordinary typing. Going from "98" to "987" just
// updates `lastMobileText`; going from "9" to "" drops the held record and the follow-up details.
void GenericCustomerController::onMobileChanged()
{
    CustomerSelectionController* s = customerSelectionController;
    const QString text = s->mobile->text();
    const std::optional<CustomerListData>& held = selectedCustomer.peek();
    // While a detail loads, during auto-fill, or when the held customer has an id, the text is
    // remembered and nothing is cleared. Emptying the number of a saved customer therefore keeps
    // that customer on the form.
    if (isFetchingDetail.peek() || s->isAutoFilling.peek() || (held && held->id)) {
        lastMobileText = text;
        return;
    }
    if (text == lastMobileText)
        return;
    lastMobileText = text;
    if (!text.isEmpty())
        return;
    // Must be read before the next line: `held` refers to the value inside `selectedCustomer`, so
    // after the set it would report no record.
    const bool hadRecord = held.has_value();
    selectedCustomer.set(std::nullopt);
    s->selectedCustomer.set(std::nullopt);
    if (hadRecord) {
        // Name and email are cleared just when a record was held. Without one they were typed by
        // the user for a new customer and survive the emptied number.
        s->ownerName->clear();
        s->email->clear();
        for (bx::Rx<bool>* mark : {&s->ownerNameError, &s->ownerNameSuccess, &s->isTypingName, &s->emailError, &s->emailSuccess, &s->isTypingEmail})
            mark->set(false);
    }
    // The inquiries are kept here, unlike in clearLeadDetails, which drops them as well.
    followUpDate.set(std::nullopt);
    customerStatus.set(QString());
    followUpError.set(false);
    followUpValid.set(false);
    s->validationTriggered.set(false);
}

void GenericCustomerController::clearLeadDetails()
{
    inquiries.set({});
    inquiryController->clear();
    followUpDate.set(std::nullopt);
    customerStatus.set(QString());
    followUpError.set(false);
    followUpValid.set(false);
}

// Returns the form to a plain customer. Unlike resetAndInitialize, it also sets `listType` back to
// "customer" and ends any loading or auto-fill state, while the list's search and paging are not
// touched.
void GenericCustomerController::resetForm()
{
    CustomerSelectionController* s = customerSelectionController;
    // 1
    s->resetFormState();
    // 2
    clearLeadDetails();
    // 3
    for (bx::Rx<bool>* mark : {&s->mobilephone2Error, &s->mobilephone2Success, &s->mobilephone3Error, &s->mobilephone3Success})
        mark->set(false);
    // 4
    addUpdateCheck.set(false);
    // The chosen customer is held twice, here and in the selection state. Both copies have to be
    // cleared together, or one part of the form would still see the old record.
    selectedCustomer.set(std::nullopt);
    s->selectedCustomer.set(std::nullopt);
    isLoading.set(false);
    s->isAutoFilling.set(false);
    isFetchingDetail.set(false);
    lastMobileText.clear();
    // 5
    groupNameController->clear();
    defaultGroupApplied = false;
    filteredGroups.set({});
    selectedGroupId.set(std::nullopt);
    selectedRegistrationTypeId.set(std::nullopt);
    for (bx::Rx<bool>* mark : {&groupValid, &groupError, &registrationTypeValid, &registrationTypeError})
        mark->set(false);
    // 6
    listType.set(QStringLiteral("customer"));
    // 7
    applyDefaultRegistrationType(registrationTypes.peek());
    // The defaults go in last because the steps above emptied both ids; applied earlier, they
    // would be wiped again. If a list has not arrived yet, an empty one is passed here, and the
    // watcher set in onInit applies the default when it does.
    applyDefaultGroup(accountGroups().peek());
}

// Prepares an empty form while keeping `listType`, so it suits parties as well as customers. It
// clears more than resetForm does: amounts, group name, balance side, bank use, and the birth and
// anniversary dates.
void GenericCustomerController::resetAndInitialize()
{
    CustomerSelectionController* s = customerSelectionController;
    // 1
    s->resetFormState();
    // Raised after resetFormState so that nothing in that call can lower it again.
    s->validationTriggered.set(true);
    // 2
    clearLeadDetails();
    inquiryError.set(false);
    inquiryValid.set(false);
    addUpdateCheck.set(false);
    // 3: the rows stay (a list beside or under the form keeps showing them); the search and
    // the paging start over.
    customers.searchText.set(QString());
    // These are written directly, so no request starts here. The next updateSearchCustomer with an
    // empty text finds the search already empty and takes the path that reloads page 1.
    customers.page.set(1);
    customers.hasMore.set(true);
    // 4
    for (TextEditingController* field : {openingBalanceController, creditLimitController, creditDaysController, groupNameController})
        field->clear();
    defaultGroupApplied = false;
    // 5
    useForBank.set(0);
    selectedGroupId.set(std::nullopt);
    selectedGroupName.set(QString());
    selectedRegistrationTypeId.set(std::nullopt);
    acEntryType.set(QStringLiteral("Dr"));
    // 6
    for (bx::Rx<bool>* mark : {&groupError, &groupValid, &registrationTypeError, &registrationTypeValid, &openingBalanceError, &openingBalanceValid})
        mark->set(false);
    // 7
    s->birthDate.set(std::nullopt);
    s->anniversaryDate.set(std::nullopt);
    // 8
    applyDefaultRegistrationType(registrationTypes.peek());
    applyDefaultGroup(accountGroups().peek());
}

// Starts the loads the form needs and returns without waiting. The registration types and groups
// reach the form later, through the watchers set in onInit.
void GenericCustomerController::loadFormData()
{
    // An existing profile controller is asked to load just when it holds no profiles and is not
    // loading already, which avoids a second request. One created here has nothing yet and is
    // asked at once.
    if (auto* profile = bx::findOrNull<ProfileDetailController>()) {
        if (profile->businessProfiles.peek().isEmpty() && !profile->isProfileLoading())
            bx::startDetached(profile->fetchUserProfile(false, true), QStringLiteral("profile for the customer form"));
    } else {
        auto* created = bx::screenController<ProfileDetailController>();
        bx::startDetached(created->fetchUserProfile(false, true), QStringLiteral("profile for the customer form"));
    }
    // Types other than these two, such as "bank_list", load neither the registration types nor the
    // groups. A list that already has rows is reused.
    const QString type = listType.peek();
    if (type == QLatin1String("customer") || type == QLatin1String("account_customer")) {
        if (registrationTypes.peek().isEmpty())
            bx::startDetached(fetchRegistrationTypeList(), QStringLiteral("registration types"));
        if (accountGroups().peek().isEmpty())
            bx::startDetached(fetchGroupNameList(), QStringLiteral("account groups"));
    }
}

void GenericCustomerController::addInquiry()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    // Trimming comes before both checks, so a text of blanks is refused as empty, and " Oil change
    // " is recognised as a repeat of "Oil change".
    const QString text = inquiryController->text().trimmed();
    if (text.isEmpty()) {
        inquiryError.set(true);
        inquiryValid.set(false);
        showError(QStringLiteral("Please enter an inquiry before adding"));
        return;
    }
    // The comparison is exact and case-sensitive: "oil change" can stand beside "Oil change". On a
    // refusal the typed text stays in the field for correction.
    if (inquiries.peek().contains(text)) {
        inquiryError.set(true);
        inquiryValid.set(false);
        showError(QStringLiteral("This inquiry has already been added"));
        return;
    }
    // The list is copied, changed and set back, because watchers are told through set.
    QStringList list = inquiries.peek();
    list.append(text);
    inquiries.set(list);
    inquiryController->clear();
    inquiryError.set(false);
    inquiryValid.set(false);
}

void GenericCustomerController::removeInquiry(const QString& text)
{
    QStringList list = inquiries.peek();
    // An unknown text ends here, so watchers are not told of a change that did not happen.
    if (!list.removeOne(text))
        return;
    inquiries.set(list);
    if (list.isEmpty())
        inquiryValid.set(false);
}

// Passing no date clears the choice without marking an error: both marks end up false. Either way
// a raised validationTriggered is lowered.
void GenericCustomerController::onFollowupDateSelected(std::optional<QDateTime> date)
{
    followUpDate.set(date);
    followUpError.set(false);
    followUpValid.set(date.has_value());
    if (customerSelectionController->validationTriggered.peek())
        customerSelectionController->validationTriggered.set(false);
}

// ---- customer list ----

namespace {

// The wait of an empty search over an empty one, kept beside the controller.
class EmptySearchWait : public QObject {
public:
    explicit EmptySearchWait(QObject* parent) : QObject(parent) { setObjectName(kName); }
    // Finds the controller's existing wait or creates it on first need; as a child object it is
    // deleted along with the controller. The class has no Q_OBJECT macro, so qobject_cast and
    // findChild cannot identify it, and the object name is used instead.
    static EmptySearchWait* of(GenericCustomerController* c)
    {
        for (QObject* child : c->children())
            if (child->objectName() == kName)
                return static_cast<EmptySearchWait*>(child);
        return new EmptySearchWait(c);
    }
    DebounceHelper timer{GenericCustomerController::kCustomerSearchDelayMs};

private:
    // The cast in `of` relies on this name alone. No other child of the controller may carry it.
    static inline const QString kName = QStringLiteral("emptySearchWait");
};

} // namespace

void GenericCustomerController::updateSearchCustomer(const QString& text)
{
    // 1: the same text is already on its way.
    if (customers.isLoading.peek() && customers.searchText.peek() == text)
        return;
    // Any waiting empty load is dropped before a path is chosen. With "" followed by "ra" 200 ms
    // later, the reload for "" would otherwise still run beside the search for "ra".
    EmptySearchWait* wait = EmptySearchWait::of(this);
    wait->timer.cancel();
    // The list's search loads nothing from an empty text to an empty one, which is how the list
    // screens ask their first page.
    if (text.isEmpty() && customers.searchText.peek().isEmpty()) {
        // Paging is reset at once, while the request waits for the delay. Two empty calls 300 ms
        // apart give one reload, 500 ms after the second.
        customers.page.set(1);
        customers.hasMore.set(true);
        wait->timer.run([this] { bx::startDetached(customers.reload(), QStringLiteral("customer list search")); });
        return;
    }
    // 2, 3: the list's own search resets the paging and waits 500 ms for the next key.
    customers.search(text);
}

QCoro::Task<void> GenericCustomerController::applyDateFilter() { co_await customers.reload(); }

QCoro::Task<void> GenericCustomerController::clearDateFilter()
{
    // One date alone is enough to count as a range. After clearRange the method returns, so the
    // reload below is not added to it. With neither date set, there is just a label to forget
    // before reloading.
    if (customers.startDate.peek() || customers.endDate.peek()) {
        co_await customers.clearRange();
        co_return;
    }
    customers.preset.set(QString());
    co_await customers.reload();
}

namespace {

// Stores a preset's range in the list without loading it: the screen applies it.
PresetRangeCallback storeIn(ListQuery<CustomerListData>& list)
{
    // The callback holds a reference to the list, so it must not be kept beyond the controller's
    // life. The setters below pass it on as a temporary and keep no copy themselves.
    return [&list](QDate start, QDate end, const QString& label) {
        list.startDate.set(start);
        list.endDate.set(end);
        list.preset.set(label);
    };
}

} // namespace

void GenericCustomerController::setCustomRange(QDate start, QDate end) { DatePresetHelper::setCustomRange(start, end, storeIn(customers)); }
void GenericCustomerController::setPresetToday() { DatePresetHelper::setToday(storeIn(customers)); }
void GenericCustomerController::setPresetYesterday() { DatePresetHelper::setYesterday(storeIn(customers)); }
void GenericCustomerController::setPresetLast7Days() { DatePresetHelper::setLast7Days(storeIn(customers)); }
void GenericCustomerController::setPresetLast30Days() { DatePresetHelper::setLast30Days(storeIn(customers)); }
void GenericCustomerController::setPresetThisMonth() { DatePresetHelper::setThisMonth(storeIn(customers)); }
void GenericCustomerController::setPresetLastMonth() { DatePresetHelper::setLastMonth(storeIn(customers)); }

QCoro::Task<void> GenericCustomerController::loadMoreCustomers() { co_await customers.loadMore(); }

// ---- toasts ----

QWidget* GenericCustomerController::toastContext() const
{
    // The QPointer is null once the screen has been destroyed, so a message that arrives after the
    // page closed appears on the root window.
    if (screenContext)
        return screenContext.data();
    return bx::Navigation::root();
}

void GenericCustomerController::showError(const QString& message) const { ModernToast::showError(message, toastContext()); }

void GenericCustomerController::showSuccess(const QString& message) const { ModernToast::showSuccess(message, toastContext()); }

// ---- party lists ----

std::optional<CustomerListData> GenericCustomerController::accountById(qint64 id) const
{
    // Searches the combined list alone. After a load of type "bank", which fills `bankAccounts`,
    // an account can be present there and still not be found here. The result is a copy, so later
    // changes to the list do not affect it.
    for (const CustomerListData& account : cashBankAccounts.peek()) {
        if (account.id == id)
            return account;
    }
    return std::nullopt;
}

// The party's GST mode, account group and registration type: their defaults, the group search
// and suggestions, the bank-group rules and what each kind of group hides in the form.

#include "app/api/server_call.h"
#include "app/core/logger_helper.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/controllers/party_group_rules.h"

#include <QCoro/QCoroTask>

using namespace party_rules;

namespace {

// A missing name becomes empty text, so callers can lower-case and compare it without testing the
// optional first.
QString nameOf(const AccountMasterData& record) { return record.name.value_or(QString()); }

// The two list types for which applyDefaultRegistrationType, and the last branch of
// applyDefaultGroup, may fill in a value.
bool isListedMode(const QString& type) { return type == QLatin1String("customer") || type == QLatin1String("account_customer"); }

// List order decides, with no preference for an exact name: from "Sundry Debtors", "Bank
// Accounts", "Bank" it returns "Bank Accounts".
std::optional<AccountMasterData> firstBankGroup(const QList<AccountMasterData>& groups)
{
    for (const AccountMasterData& group : groups) {
        const QString lower = nameOf(group).toLower();
        if (lower == QLatin1String("bank") || lower.contains(QLatin1String("bank")))
            return group;
    }
    return std::nullopt;
}

// An empty result leaves the fallback to the caller: applyDefaultRegistrationType then changes
// nothing, while updateVisibilityFlags falls back to kUnregisteredTypeId.
std::optional<AccountMasterData> firstUnregistered(const QList<AccountMasterData>& types)
{
    for (const AccountMasterData& type : types) {
        if (isUnregisteredTypeName(nameOf(type)))
            return type;
    }
    return std::nullopt;
}

} // namespace

// Returns a copy, so the result stays usable after the list is replaced. An empty result can also
// mean that the list has not been loaded yet, so callers must not take it as proof that the id is
// wrong. A group without an id never matches.
std::optional<AccountMasterData> GenericCustomerController::groupById(qint64 id) const
{
    for (const AccountMasterData& group : accountGroups().peek()) {
        if (group.id == id)
            return group;
    }
    return std::nullopt;
}

// Id, stored name and visible text are set together because onGroupNameChanged drops the choice as
// soon as the text differs from the stored name. The valid and error marks are left to the caller.
void GenericCustomerController::chooseGroup(const AccountMasterData& group)
{
    selectedGroupId.set(group.id);
    selectedGroupName.set(nameOf(group));
    groupNameController->setText(nameOf(group));
}

// Keeps mode and registration type in step. "Without" empties the GST number and may fill in
// defaults for a new party; any other mode takes back an unregistered type, so that a fitting one
// has to be picked.
void GenericCustomerController::onWithWithoutChanged(const QString& mode)
{
    gstMode.set(mode);
    if (mode == QLatin1String("Without")) {
        // Limited to a new party opened without an entry type and outside cash and bank entries.
        // Without these tests, switching the mode would overwrite the group and type of an edited
        // party or of a bank entry.
        if (!entryType && !isCashBankEntry.peek() && !selectedCustomer.peek()) {
            selectedGroupId.set(kDefaultWithoutGstGroupId);
            selectedRegistrationTypeId.set(kUnregisteredTypeId);
            // Does nothing while the list lacks this id. The id is already set by then, and
            // fetchGroupNameList calls this method again for the chosen id after asking for the
            // list.
            _updateGroupTextById(kDefaultWithoutGstGroupId);
            groupValid.set(true);
            groupError.set(false);
            registrationTypeValid.set(true);
            registrationTypeError.set(false);
        }
        // The typed number goes together with both of its marks, since a leftover error would
        // point at a number that is no longer there. This also happens for an edited party.
        CustomerSelectionController* s = customerSelectionController;
        s->gstController->clear();
        s->gstError.set(false);
        s->gstSuccess.set(false);
        return;
    }
    // Only the unregistered type is taken back; another chosen type survives the switch. Clearing
    // it also raises the error, because validateAccountForm refuses a form without a type while
    // that field is shown.
    if (!isCashBankEntry.peek() && selectedRegistrationTypeId.peek() == kUnregisteredTypeId) {
        selectedRegistrationTypeId.set(std::nullopt);
        registrationTypeValid.set(false);
        registrationTypeError.set(true);
    }
}

// An id that is not in the list leaves the text and the stored name as they were; it does not
// clear them.
void GenericCustomerController::_updateGroupTextById(qint64 id)
{
    if (const std::optional<AccountMasterData> group = groupById(id)) {
        groupNameController->setText(nameOf(*group));
        selectedGroupName.set(nameOf(*group));
    }
}

// Can be called with each new list. It first refreshes what depends on a group already chosen,
// then fills empty suggestions, and only then looks for a default. defaultGroupApplied makes the
// default a one-time act: after the user empties the field, a later list does not put it back.
// resetAccountForm clears that flag for a new party.
void GenericCustomerController::applyDefaultGroup(const QList<AccountMasterData>& groups)
{
    // 1
    if (selectedGroupId.peek() && !groups.isEmpty())
        updateVisibilityFlags(selectedGroupId.peek());
    // 2
    if (filteredGroups.peek().isEmpty() && !accountGroups().peek().isEmpty())
        _updateFilteredGroupList();
    // 3
    if (defaultGroupApplied || selectedGroupId.peek() || groups.isEmpty())
        return;
    // Stays empty when no group fits. The method then returns without setting defaultGroupApplied,
    // so a later list gets another chance.
    std::optional<AccountMasterData> chosen;
    // The cash and bank test comes first, so it wins over the expense test when both are set.
    if (isCashBankEntry.peek()) {
        // 4
        chosen = firstBankGroup(groups);
    } else if (isExpenseAccount) {
        // 5
        for (const AccountMasterData& group : groups) {
            // The first name containing "expense" wins, whatever its exact wording: with "Direct
            // Expenses" listed before "Indirect Expenses", the direct one is chosen.
            const QString lower = nameOf(group).toLower();
            if (lower == QLatin1String("expenses (indirect)") || lower == QLatin1String("indirect expenses") ||
                lower == QLatin1String("expenses (direct)") || lower.contains(QLatin1String("expense"))) {
                chosen = group;
                break;
            }
        }
    } else {
        // 6
        if (!isListedMode(listType.peek()))
            return;
        // Here the whole name must match apart from case, unlike the bank and expense searches.
        // For a "Purchase" entry "Sundry Creditors" is taken, but "Sundry Creditors Local" is not.
        // An entry type not named here gets no default.
        QString wanted;
        if (!entryType)
            wanted = QStringLiteral("customer");
        else if (*entryType == QLatin1String("Sales"))
            wanted = QStringLiteral("sundry debtors");
        else if (*entryType == QLatin1String("Purchase") || *entryType == QLatin1String("GstExpense"))
            wanted = QStringLiteral("sundry creditors");
        else
            return;
        for (const AccountMasterData& group : groups) {
            if (nameOf(group).toLower() == wanted) {
                chosen = group;
                break;
            }
        }
    }
    if (!chosen)
        return;
    // 7
    chooseGroup(*chosen);
    groupValid.set(true);
    groupError.set(false);
    defaultGroupApplied = true;
}

// Fills an empty field with the unregistered type and never replaces a choice. Expense, cash and
// bank entries get it whatever their entry type. Otherwise it is given only when there is no entry
// type, so a "Sales" party keeps an empty field for the user to fill.
void GenericCustomerController::applyDefaultRegistrationType(const QList<AccountMasterData>& types)
{
    if (!isListedMode(listType.peek()) || selectedRegistrationTypeId.peek() || types.isEmpty())
        return;
    const bool expenseOrCashBank = isExpenseAccount || isCashBankEntry.peek();
    if (entryType && !expenseOrCashBank)
        return;
    const std::optional<AccountMasterData> type = firstUnregistered(types);
    if (!type)
        return;
    selectedRegistrationTypeId.set(type->id);
    registrationTypeValid.set(true);
    registrationTypeError.set(false);
    // Set directly and not through onWithWithoutChanged, whose "Without" branch would also clear
    // the GST number.
    if (expenseOrCashBank)
        gstMode.set(QStringLiteral("Without"));
}

// Starts from a fully visible form and then hides what the group's kind asks for, so nothing stays
// hidden from the previous group. An empty id, or one the list does not contain, stops after that
// first step and runs no checks.
void GenericCustomerController::updateVisibilityFlags(std::optional<qint64> groupId)
{
    CustomerSelectionController* s = customerSelectionController;
    // 1
    for (bx::Rx<bool>* flag : {&hideRegistrationType, &hideTaxSettings, &hideBankDetails, &showTaxType, &s->hideOwnerName, &s->hideMobile,
                               &s->hideEmail, &s->hideGradeDatesTags, &s->hideAadhar, &s->hideIdentityTax, &s->hideLocationInfo})
        flag->set(false);
    // 2
    const std::optional<AccountMasterData> group = groupId ? groupById(*groupId) : std::nullopt;
    if (!group)
        return;
    // 3
    const GroupClass kind = groupClassOf(nameOf(*group));
    const GroupVisibility v = visibilityOf(kind);
    // These flags do more than hide widgets. validateAccountForm skips its checks for a hidden
    // owner name, mobile, location, tax identity, registration type or bank section, so changing
    // visibilityOf also changes what a user must fill in.
    s->hideOwnerName.set(v.hideOwnerName);
    s->hideMobile.set(v.hideMobile);
    s->hideEmail.set(v.hideEmail);
    s->hideGradeDatesTags.set(v.hideGradeDatesTags);
    s->hideAadhar.set(v.hideAadhar);
    s->hideIdentityTax.set(v.hideIdentityTax);
    s->hideLocationInfo.set(v.hideLocationInfo);
    hideRegistrationType.set(v.hideRegistrationType);
    hideTaxSettings.set(v.hideTaxSettings);
    hideBankDetails.set(v.hideBankDetails);
    showTaxType.set(v.showTaxType);
    // 4
    if (kind == GroupClass::Bank && !isPopulating && !selectedCustomer.peek()) {
        // A new party in a bank group becomes unregistered and without GST. The id comes from the
        // loaded types if possible, otherwise from the constant, which also covers a record that
        // has no id. While a party is being filled in or edited this is skipped, so its own type
        // is kept.
        const std::optional<AccountMasterData> type = firstUnregistered(registrationTypes.peek());
        selectedRegistrationTypeId.set(type ? type->id.value_or(kUnregisteredTypeId) : kUnregisteredTypeId);
        registrationTypeValid.set(true);
        registrationTypeError.set(false);
        gstMode.set(QStringLiteral("Without"));
    }
    // 5
    validateCompanyName();
    // Runs after the type was set above, because validateRegistrationDependentFields acts on
    // selectedRegistrationTypeId.
    if (kind == GroupClass::Bank) {
        validateBankFields();
        validateRegistrationDependentFields();
    }
}

// Only the registered-regular type makes city, state, country, pincode and GST number compulsory.
// For another type the errors are just cleared. The result shows in the marks alone; whether the
// form may be saved is decided by validateAccountForm.
void GenericCustomerController::validateRegistrationDependentFields()
{
    CustomerSelectionController* s = customerSelectionController;
    struct Field {
        TextEditingController* text;
        bx::Rx<bool>* error;
        bx::Rx<bool>* valid;
    };
    const Field fields[] = {{s->cityController, &s->cityError, &s->citySuccess},
                            {s->stateController, &s->stateError, &s->stateSuccess},
                            {s->countryController, &s->countryError, &s->countrySuccess},
                            {s->pincodeController, &s->pincodeError, &s->pincodeSuccess},
                            {s->gstController, &s->gstError, &s->gstSuccess}};
    // An empty selection also differs from the constant, so a form without a type takes this
    // branch.
    if (selectedRegistrationTypeId.peek() != kRegisteredRegularTypeId) {
        for (const Field& f : fields)
            f.error->set(false);
        return;
    }
    validateCompanyName();
    for (const Field& f : fields) {
        if (f.text->text().trimmed().isEmpty()) {
            f.error->set(true);
            f.valid->set(false);
        }
    }
    s->expandSectionsWithErrors();
}

// Returns whether the company name may stay as it is. An unregistered party with a blank name
// passes with no mark, one with a name passes and is marked valid, and a regular party with a
// blank name fails with an error. Until the types are loaded, everything passes unmarked.
bool GenericCustomerController::validateCompanyName()
{
    CustomerSelectionController* s = customerSelectionController;
    if (registrationTypes.peek().isEmpty()) {
        s->companyNameError.set(false);
        s->companyNameSuccess.set(false);
        return true;
    }
    // Stays empty when no type is chosen or its id is not listed; isUnregisteredTypeName then
    // judges the empty name.
    QString typeName;
    if (const std::optional<qint64> id = selectedRegistrationTypeId.peek()) {
        for (const AccountMasterData& type : registrationTypes.peek()) {
            if (type.id == id) {
                typeName = nameOf(type);
                break;
            }
        }
    }
    const bool empty = s->companyNameController->text().trimmed().isEmpty();
    if (isUnregisteredTypeName(typeName) && empty) {
        s->companyNameError.set(false);
        s->companyNameSuccess.set(false);
        return true;
    }
    s->companyNameError.set(empty);
    s->companyNameSuccess.set(!empty);
    return !empty;
}

QCoro::Task<void> GenericCustomerController::fetchRegistrationTypeList()
{
    isLoadingRegistrationTypes.set(true);
    // Cleared in a destructor so that success, failure and an exception all end the loading state.
    struct Clear {
        bx::Rx<bool>* flag;
        ~Clear() { flag->set(false); }
    } clear{&isLoadingRegistrationTypes};
    // A failed request keeps the types already held, while a good reply without data empties them,
    // after which validateCompanyName lets every name pass.
    const auto reply = co_await serverCall<AccountMasterEntity>(this, {.endpoint = QStringLiteral("registration_type_list")});
    if (reply.ok())
        registrationTypes.set(reply->data.value_or(QList<AccountMasterData>()));
    else if (reply.threw())
        AppLogger::e(QStringLiteral("Error fetching registration type list: ") + reply.errorText());
}

QCoro::Task<void> GenericCustomerController::fetchGroupNameList()
{
    co_await bx::ownedBy(this, customListController->fetchGroupNameList(QString(), true));
    // Read after the wait, so a group chosen while the list was loading is kept and not replaced
    // by a default.
    if (!selectedGroupId.peek()) {
        applyDefaultGroup(accountGroups().peek());
    } else {
        // A group chosen before the list came (the bank lock's, an edited party's) hides what
        // it hides once the list names it.
        _updateGroupTextById(*selectedGroupId.peek());
        updateVisibilityFlags(selectedGroupId.peek());
    }
}

void GenericCustomerController::_updateFilteredGroupList()
{
    const bool bankOnly = isCashBankEntry.peek();
    QList<AccountMasterData> out;
    for (const AccountMasterData& group : accountGroups().peek()) {
        // Comparing the two booleans filters both ways: a cash or bank entry keeps only bank
        // groups, another entry keeps only the rest.
        if (isAnyBankGroup(nameOf(group)) == bankOnly)
            out.append(group);
    }
    filteredGroups.set(out);
}

// Typing away from the chosen name drops the choice at once, while the search waits for the timer.
// With "Sundry Debtors" chosen, "Sundry Debtor" clears the id. Text equal to the stored name keeps
// it. The comparison uses the untrimmed text, so an added space counts as a change.
void GenericCustomerController::onGroupNameChanged(const QString& text)
{
    const QString trimmed = text.trimmed();
    const bool drop = trimmed.isEmpty() ||
                      (selectedGroupId.peek() && !selectedGroupName.peek().isEmpty() && selectedGroupName.peek() != text);
    if (drop) {
        selectedGroupId.set(std::nullopt);
        selectedGroupName.set(QString());
        groupValid.set(false);
    }
    // The text is captured by value because the timer fires after this method has returned.
    groupSearchTimer.run([this, text] { bx::startDetached(searchGroups(text), QStringLiteral("group search")); });
}

QCoro::Task<void> GenericCustomerController::searchGroups(QString text)
{
    // The request helper drops an empty search, so an emptied field asks for every group.
    // A reply overtaken by a later search is dropped: the last text typed is what shows.
    const auto reply = co_await serverCall<AccountMasterEntity>(
        this, {.endpoint = QStringLiteral("group_name_list"), .body = {{"search", text.toStdString()}}, .latest = &m_groupSearches});
    if (reply.isSuperseded())
        co_return;
    if (reply.ok())
        customListController->groupNameList.set(reply->data.value_or(QList<AccountMasterData>()));
    else if (reply.threw())
        AppLogger::e(QStringLiteral("Error fetching group name list: ") + reply.errorText());
    // Also runs after a failed request, so the suggestions are rebuilt from the groups still held
    // and the bank filter is applied again.
    _updateFilteredGroupList();
}

void GenericCustomerController::onGroupNameSuggestionTap(const AccountMasterData& group)
{
    // A search still waiting would otherwise run after the tap and fill the suggestions that are
    // emptied below.
    groupSearchTimer.cancel();
    const bool bankGroup = isAnyBankGroup(nameOf(group));
    if (isCashBankEntry.peek() && !bankGroup) {
        if (const std::optional<AccountMasterData> bank = firstBankGroup(accountGroups().peek()))
            chooseGroup(*bank);
        filteredGroups.set({});
        groupValid.set(true);
        groupError.set(false);
        showError(QStringLiteral("Only Bank Accounts group is allowed for Bank"));
        return;
    }
    // The earlier choice survives a refused tap: its id was never touched, so only the text has to
    // be put back. With no earlier choice the field is emptied and marked as an error.
    if (!isCashBankEntry.peek() && bankGroup) {
        if (const std::optional<qint64> chosen = selectedGroupId.peek()) {
            _updateGroupTextById(*chosen);
        } else {
            groupNameController->clear();
            selectedGroupName.set(QString());
            groupError.set(true);
            groupValid.set(false);
        }
        filteredGroups.set({});
        showError(QStringLiteral("Bank group cannot be selected here"));
        return;
    }
    chooseGroup(group);
    filteredGroups.set({});
    groupValid.set(true);
    groupError.set(false);
}

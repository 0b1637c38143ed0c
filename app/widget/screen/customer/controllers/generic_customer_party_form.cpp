// The account master's party form: its reset for the entry that opened it, its checks, the
// body of account_party_add_update and the save, which moves the primary bank mark and
// reloads the party lists the party belongs to.

#include "app/api/server_call.h"
#include "app/core/logger_helper.h"
#include "app/utils/money/typed_amount.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/controllers/party_group_rules.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigator.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using namespace party_rules;

namespace {

QString nameOf(const AccountMasterData& record) { return record.name.value_or(QString()); }

// Falls back to "+91" both when there is no country and when the country has an empty code.
QString callingCodeOr91(const std::optional<Country>& country)
{
    return country && !country->callingCode.isEmpty() ? country->callingCode : QStringLiteral("+91");
}

// A missing key and a null both give empty text. Other values are dumped, so the number 1 and the
// string "1" both read as "1", which accountPartyAddUpdate relies on for use_for_bank.
QString textOfJson(const ordered_json& body, const char* key)
{
    const auto found = body.find(key);
    if (found == body.end() || found->is_null())
        return {};
    return found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString::fromStdString(found->dump());
}

void clearMarks(std::initializer_list<bx::Rx<bool>*> marks)
{
    for (bx::Rx<bool>* mark : marks)
        mark->set(false);
}

} // namespace

void GenericCustomerController::leaveWithTrue(QWidget* context)
{
    // A wide window's party form sits in its list, which its callback closes.
    if (!context || ResponsiveHelper::isWebDesktop(context))
        return;
    // Goes back with true as the result, and only if there is a page to go back to, so the first
    // page stays open.
    if (bx::Navigator* own = bx::Navigator::of(context); own && own->canPop())
        own->back(true);
}

// ---- reset ----

void GenericCustomerController::resetAccountForm(bool isEditing, std::optional<QString> type, bool cashBankEntry, bool expenseAccount)
{
    // Clears the form, then chooses group and registration type by the kind of entry. An edit
    // keeps its group and bank forms but still loses its amounts, TDS and registration type, so
    // the party's own values have to be filled in after this call, not before it.
    CustomerSelectionController* s = customerSelectionController;
    // 1
    entryType = type;
    isExpenseAccount = expenseAccount;
    for (TextEditingController* field : {openingBalanceController, creditLimitController, creditDaysController})
        field->clear();
    // 2
    if (!isEditing) {
        groupNameController->clear();
        // Lets applyDefaultGroup choose again, in case the group list arrives after this reset.
        defaultGroupApplied = false;
        selectedGroupId.set(std::nullopt);
        selectedGroupName.set(QString());
        bankForms.set({std::make_shared<BankDetailFormState>()});
        bankNameSuggestions.set({});
        selectedBankFormIndex.set(0);
    }
    // 3
    tds.set(QString());
    selectedRegistrationTypeId.set(std::nullopt);
    acEntryType.set(QStringLiteral("Dr"));
    listType.set(QStringLiteral("account_customer"));
    // Must be set before step 4, where onWithWithoutChanged reads it. With a stale false, a bank
    // entry that has no entry type could be given the default group meant for ordinary parties.
    isCashBankEntry.set(cashBankEntry);
    clearMarks({&hideRegistrationType, &hideTaxSettings, &hideBankDetails, &showTaxType, &s->hideOwnerName, &s->hideMobile, &s->hideEmail,
                &s->hideGradeDatesTags, &s->hideAadhar, &s->hideIdentityTax, &s->hideLocationInfo});
    // 4
    if (!isEditing)
        onWithWithoutChanged(accountSettings()->isGst.peek() == 1 ? QStringLiteral("With") : QStringLiteral("Without"));
    // 5
    clearMarks({&groupError, &groupValid, &registrationTypeError, &registrationTypeValid, &openingBalanceError, &openingBalanceValid,
                &creditLimitError});
    const QList<AccountMasterData>& groups = accountGroups().peek();
    // Counts as the one-time default too, so applyDefaultGroup does not choose again when another
    // list arrives.
    const auto putGroup = [this](const AccountMasterData& group) {
        selectedGroupId.set(group.id);
        groupNameController->setText(nameOf(group));
        groupValid.set(true);
        groupError.set(false);
        defaultGroupApplied = true;
    };
    if (cashBankEntry) {
        // 6
        std::optional<AccountMasterData> bank;
        // If no bank group is listed yet, the error stays up for a new party; applyDefaultGroup
        // can still choose the group later, since defaultGroupApplied is false.
        for (const AccountMasterData& group : groups) {
            if (nameOf(group).toLower().contains(QLatin1String("bank"))) {
                bank = group;
                break;
            }
        }
        if (bank)
            putGroup(*bank);
        else if (!selectedGroupId.peek())
            groupError.set(true);
        if (!isEditing) {
            // The constant stands in while the types are not loaded, or when no unregistered type
            // among them has an id.
            qint64 unregistered = kUnregisteredTypeId;
            for (const AccountMasterData& t : registrationTypes.peek()) {
                if (isUnregisteredTypeName(nameOf(t)) && t.id) {
                    unregistered = *t.id;
                    break;
                }
            }
            selectedRegistrationTypeId.set(unregistered);
            registrationTypeValid.set(true);
            // Step 4 may have set "With" from the account settings; a new cash or bank party goes
            // back to "Without" here.
            gstMode.set(QStringLiteral("Without"));
        }
        validateBankFields();
    } else {
        // 7
        if (!selectedGroupId.peek())
            groupError.set(true);
        // Step 4 may already have filled group and type for a party without GST, but step 5
        // cleared the marks it set. Only what is still empty is marked now; a filled field starts
        // with no mark at all.
        if (!selectedRegistrationTypeId.peek())
            registrationTypeError.set(true);
    }
    // 8
    if (isEditing || !type || cashBankEntry)
        return;
    // 9
    selectedRegistrationTypeId.set(std::nullopt);
    // From here on the party is new and has an entry type. Its registration type starts as
    // missing, and only the expense branch below fills it in.
    registrationTypeValid.set(false);
    registrationTypeError.set(true);
    const QString entry = *type;
    if (expenseAccount) {
        std::optional<AccountMasterData> expense;
        for (const AccountMasterData& group : groups) {
            const QString lower = nameOf(group).toLower();
            // The same tests stand in applyDefaultGroup, which chooses the group if the list comes
            // later. Keep the two alike, or the default will depend on which arrives first.
            if (lower == QLatin1String("expenses (indirect)") || lower == QLatin1String("indirect expenses") ||
                lower == QLatin1String("expenses (direct)") || lower.contains(QLatin1String("expense"))) {
                expense = group;
                break;
            }
        }
        if (expense)
            putGroup(*expense);
        else if (!selectedGroupId.peek())
            groupError.set(true);
        selectedRegistrationTypeId.set(kUnregisteredTypeId);
        registrationTypeValid.set(true);
        registrationTypeError.set(false);
        gstMode.set(QStringLiteral("Without"));
        return;
    }
    // This entry starts without a group on purpose of the checks: the error is raised at once, and
    // applyDefaultGroup has no default name for "Account" either, so the user has to choose.
    if (entry == QLatin1String("Account")) {
        selectedGroupId.set(std::nullopt);
        groupNameController->clear();
        defaultGroupApplied = false;
        groupValid.set(false);
        groupError.set(true);
        return;
    }
    // With an empty group list nothing matches, and the error from step 7 stays. applyDefaultGroup
    // uses the same pairs of entry type and group name once the list is there.
    QString wanted;
    if (entry == QLatin1String("Sales"))
        wanted = QStringLiteral("sundry debtors");
    else if (entry == QLatin1String("Purchase") || entry == QLatin1String("GstExpense"))
        wanted = QStringLiteral("sundry creditors");
    else
        return;
    for (const AccountMasterData& group : groups) {
        if (nameOf(group).toLower() == wanted) {
            putGroup(group);
            return;
        }
    }
}

// ---- checks ----

bool GenericCustomerController::validateAccountForm(const QString& customerId)
{
    // Does not stop at the first problem: each section sets its own marks, so the user sees them
    // together. After the bank check has given ok its first value, later steps can only turn it to
    // false.
    CustomerSelectionController* s = customerSelectionController;
    // 1
    bool ok = true;
    if (!hideBankDetails.peek()) {
        // The id passed in comes first, then that of the selected customer. If both are missing
        // the party is new, and the bank check is called without an id.
        QString party = customerId;
        if (party.isEmpty() && selectedCustomer.peek() && selectedCustomer.peek()->id)
            party = QString::number(*selectedCustomer.peek()->id);
        ok = validateBankFields(party.isEmpty() ? std::nullopt : std::optional<QString>(party));
    }
    // 2
    if (s->hideOwnerName.peek()) {
        // A hidden name cannot block the save, and old marks are removed so that they do not show
        // up when the field returns.
        clearMarks({&s->ownerNameError, &s->ownerNameSuccess});
    } else if (s->ownerName->text().trimmed().isEmpty()) {
        s->ownerNameError.set(true);
        ok = false;
    } else {
        s->ownerNameSuccess.set(true);
    }
    // 3
    if (!validateCompanyName())
        ok = false;
    // 4
    if (s->hideMobile.peek()) {
        clearMarks({&s->mobileError, &s->mobileSuccess});
    } else {
        // The mobile number is optional: blank passes without a mark. "98765" has 5 characters and
        // fails, while 10 or more pass. It is the length that is tested, not whether the
        // characters are digits.
        const qsizetype length = s->mobile->text().trimmed().size();
        if (length > 0 && length < 10) {
            s->mobileError.set(true);
            ok = false;
        } else if (length >= 10) {
            s->mobileSuccess.set(true);
        }
    }
    // 5
    if (!selectedGroupId.peek()) {
        groupError.set(true);
        ok = false;
    } else if (isCashBankEntry.peek() && !isAnyBankGroup(selectedGroupName.peek())) {
        groupError.set(true);
        showError(QStringLiteral("Only Bank Accounts group is allowed for Bank"));
        ok = false;
    } else if (!isCashBankEntry.peek() && isAnyBankGroup(selectedGroupName.peek())) {
        groupError.set(true);
        showError(QStringLiteral("Bank group cannot be selected here"));
        ok = false;
    } else {
        groupValid.set(true);
    }
    // 6
    const bool registeredRegular = selectedRegistrationTypeId.peek() == kRegisteredRegularTypeId;
    const QString gstin = s->gstController->text().trimmed();
    // While the type is hidden, neither a missing type nor the registered-regular rules below can
    // block the save.
    if (hideRegistrationType.peek()) {
        clearMarks({&registrationTypeError, &registrationTypeValid});
    } else {
        if (!selectedRegistrationTypeId.peek()) {
            registrationTypeError.set(true);
            ok = false;
        } else {
            registrationTypeValid.set(true);
        }
        if (registeredRegular) {
            bool missing = false;
            // Marks the field and remembers that something is missing, but leaves ok and the
            // message to the code below. That way several blank fields lead to one message.
            const auto require = [&missing](const TextEditingController* field, bx::Rx<bool>& error) {
                if (field->text().trimmed().isEmpty()) {
                    error.set(true);
                    missing = true;
                }
            };
            if (!s->hideLocationInfo.peek()) {
                require(s->cityController, s->cityError);
                require(s->stateController, s->stateError);
                require(s->countryController, s->countryError);
                require(s->pincodeController, s->pincodeError);
            }
            require(s->companyNameController, s->companyNameError);
            const QString compulsory = QStringLiteral("Company/Party, City, State, Country, Pincode and GST are compulsory for REGISTERED-REGULAR");
            // The two branches exclude each other, so the message appears once. With city and GST
            // number both blank, both fields are marked, this branch shows the text and the next
            // one is skipped.
            if (!s->hideIdentityTax.peek() && gstin.isEmpty()) {
                s->gstError.set(true);
                showError(compulsory);
                ok = false;
            } else if (missing) {
                showError(compulsory);
                ok = false;
            }
        }
    }
    // 7
    if (showTaxType.peek() && taxType.peek().isEmpty())
        ok = false;
    // 8
    if (!s->hideIdentityTax.peek()) {
        // A typed GST number is checked for every registration type, and it also makes PAN,
        // company name and location compulsory. A blank one is fine unless the type is
        // registered-regular, so its old marks are cleared.
        if (!gstin.isEmpty()) {
            if (!s->validateGst(gstin)) {
                const QString why = s->gstErrorMessage.peek();
                showError(why.isEmpty() ? QStringLiteral("Please enter a valid GSTIN Number") : why);
                ok = false;
            }
            // A hidden location section counts as complete. Otherwise the country must have been
            // picked, since selectedCountry is tested and not the text of the country field.
            const bool located = s->hideLocationInfo.peek() ||
                                 (!s->cityController->text().trimmed().isEmpty() && !s->stateController->text().trimmed().isEmpty() &&
                                  s->selectedCountry.peek().has_value() && !s->pincodeController->text().trimmed().isEmpty());
            if (s->panController->text().trimmed().isEmpty() || s->companyNameController->text().trimmed().isEmpty() || !located)
                ok = false;
        } else if (!registeredRegular) {
            clearMarks({&s->gstError, &s->gstSuccess});
        }
    }
    // Amounts are read as typed amounts: letters are a field error, never a silent 0.
    if (!bx::money::readTypedAmount(openingBalanceController->text()).ok()) {
        openingBalanceError.set(true);
        ok = false;
    }
    if (!bx::money::readTypedAmount(creditLimitController->text()).ok()) {
        creditLimitError.set(true);
        ok = false;
    }
    // 9
    if (const QString pan = s->panController->text().trimmed(); !pan.isEmpty()) {
        // The result is read from panError on the next line, so validatePan has to set that flag
        // before it returns. The check runs even when the tax identity section is hidden, as long
        // as the field holds text.
        s->validatePan(pan);
        if (s->panError.peek()) {
            showError(QStringLiteral("Please enter a valid PAN Number matching GST"));
            ok = false;
        }
    }
    // 10
    if (!ok && gstin.isEmpty() && !registeredRegular)
        showError(QStringLiteral("Please fill all required fields"));
    // 11
    if (!ok)
        s->expandSectionsWithErrors();
    // 12
    return ok;
}

// ---- body ----

ordered_json GenericCustomerController::prepareAccountSubmitBody(const QString& customerId) const
{
    // Fields are first written whether filled or not, and the loop at the end removes the blank
    // ones. A field the user emptied is therefore left out of the request and not sent as empty
    // text.
    const CustomerSelectionController* s = customerSelectionController;
    const auto str = [](const QString& text) { return text.toStdString(); };
    const auto day = [](const std::optional<QDate>& date) { return date ? date->toString(QStringLiteral("yyyy-MM-dd")) : QString(); };
    // The calling code goes only with a number. Without this test a blank phone would still send
    // the "+91" fallback.
    const auto codeOf = [](const TextEditingController* phone, const std::optional<Country>& country) {
        return phone->text().trimmed().isEmpty() ? QString() : callingCodeOr91(country);
    };
    // May be empty when there is no bank form for the party, which is why each use below tests it
    // first.
    const std::shared_ptr<BankDetailFormState> form = getBankFormForCustomer(customerId.isEmpty() ? std::nullopt : std::optional<QString>(customerId));

    ordered_json body = ordered_json::object();
    body["name"] = str(s->ownerName->text());
    body["company_name"] = str(s->companyNameController->text());
    body["country_code"] = str(codeOf(s->mobile, s->selectedCountry.peek()));
    body["mobile_number"] = str(s->mobile->text());
    body["email"] = str(s->email->text());
    body["address"] = str(s->addressController->text());
    body["city"] = str(s->cityController->text());
    body["state"] = str(s->stateController->text());
    body["country"] = str(s->countryController->text());
    body["pin_code"] = str(s->pincodeController->text());
    body["location"] = str(s->locationController->text());
    body["latitude"] = str(s->latitude.peek());
    body["longitude"] = str(s->longitude.peek());
    body["anniversary_date"] = str(day(s->anniversaryDate.peek()));
    body["birthday_date"] = str(day(s->birthDate.peek()));
    // A grade id of 0 means that none was chosen; it becomes blank text and is dropped by the loop
    // at the end.
    body["customer_grade_id"] = s->customerGradeId.peek() != 0 ? std::to_string(s->customerGradeId.peek()) : std::string();
    QStringList tagIds;
    for (const int id : s->selectedTagIds.peek())
        tagIds.append(QString::number(id));
    body["tag_id"] = str(tagIds.join(QLatin1Char(',')));
    QStringList names;
    QSet<QString> seen;
    // Repeated names are sent once, in the order of their first appearance: "A", "B", "A" gives
    // "A,B". The tag ids above are sent as they are.
    for (const QString& name : s->selectedTagNames.peek()) {
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        names.append(name);
    }
    body["tags_name"] = str(names.join(QLatin1Char(',')));
    body["business_countrycode2"] = str(codeOf(s->mobilephone2, s->selectedCountry2.peek()));
    body["business_phoneno2"] = str(s->mobilephone2->text());
    body["business_countrycode3"] = str(codeOf(s->mobilephone3, s->selectedCountry3.peek()));
    body["business_phoneno3"] = str(s->mobilephone3->text());
    body["group_name_id"] = selectedGroupId.peek() ? std::to_string(*selectedGroupId.peek()) : std::string();
    body["opening_balance"] = str(bx::money::amountTextToSend(openingBalanceController->text()));
    body["credit_limit"] = str(bx::money::amountTextToSend(creditLimitController->text()));
    body["credit_days"] = str(creditDaysController->text());
    body["ac_entry_type"] = str(acEntryType.peek());
    body["TDS"] = str(tds.peek());
    // Without a tax type the TDS text is sent under both keys.
    body["tax_type"] = str(taxType.peek().isEmpty() ? tds.peek() : taxType.peek());
    body["registration_type_id"] = selectedRegistrationTypeId.peek() ? std::to_string(*selectedRegistrationTypeId.peek()) : std::string();
    body["bank_name"] = form ? str(form->bankNameController->text().trimmed()) : std::string();
    body["ifsc_code"] = form ? str(form->ifscController->text().trimmed()) : std::string();
    body["branch_name"] = form ? str(form->branchNameController->text().trimmed()) : std::string();
    body["bank_account_number"] = form ? str(form->accountNumberController->text().trimmed()) : std::string();
    body["pan_number"] = str(s->panController->text());
    body["aadhar_number"] = str(s->aadharController->text());
    body["gst_number"] = str(s->gstController->text());
    // Blank rows are left out. A row is sent as primary only if the bank form is primary as well,
    // so a marked row under a bank that is not primary goes out as false.
    ordered_json upi = ordered_json::array();
    if (form) {
        for (const auto& row : form->upiDetails.peek()) {
            const QString id = row->upiController->text().trimmed();
            if (!id.isEmpty())
                upi.push_back({{"upi_id", str(id)}, {"is_primary", form->isPrimaryBank.peek() && row->isPrimary.peek()}});
        }
    }
    // The rows travel as JSON text inside a string, not as a nested array. With no rows the value
    // is blank and the key is dropped.
    body["upi_id"] = upi.empty() ? std::string() : upi.dump();
    // The group has to be found in the loaded list; a chosen id the list lacks gives no mark. The
    // value 1 set here is what accountPartyAddUpdate looks for before it takes the primary mark
    // from other banks.
    const std::optional<AccountMasterData> group = selectedGroupId.peek() ? groupById(*selectedGroupId.peek()) : std::nullopt;
    if (group && isStrictBankGroup(nameOf(*group)))
        body["use_for_bank"] = 1;
    else
        body["use_for_bank"] = "";
    if (!customerId.isEmpty())
        body["customer_id"] = str(customerId);
    // Blank and "null" entries go; what is kept goes as typed.
    for (auto it = body.begin(); it != body.end();) {
        // Trimming serves the test only: a field of spaces is removed, but " Ram" keeps its
        // leading space. The number 1 reads as "1" and stays.
        const QString text = it->is_string() ? QString::fromStdString(it->get<std::string>()).trimmed() : QString::fromStdString(it->dump());
        if (text.isEmpty() || text == QLatin1String("null"))
            it = body.erase(it);
        else
            ++it;
    }
    return body;
}

// ---- save ----

QCoro::Task<bool> GenericCustomerController::accountPartyAddUpdate(ordered_json body, QPointer<QWidget> context, std::function<void()> onSaved)
{
    // This and the next value must be read before the body is moved into the save below.
    const QString partyId = textOfJson(body, "customer_id");
    const QString useForBankText = textOfJson(body, "use_for_bank").trimmed();
    // Stays empty unless this party is marked for bank use, in which case the other primary forms
    // are collected before the request goes out.
    QList<std::shared_ptr<BankDetailFormState>> demote;
    if (useForBankText == QLatin1String("1"))
        demote = otherPrimaryBankForms(partyId);
    co_return co_await savePartyThenDemote(std::move(body), demote, context, {}, std::move(onSaved));
}

QCoro::Task<bool> GenericCustomerController::savePartyThenDemote(ordered_json body, QList<std::shared_ptr<BankDetailFormState>> demote,
                                                                 QPointer<QWidget> context, std::function<void()> accepted,
                                                                 std::function<void()> onSaved)
{
    // One save at a time: a press while one runs sends nothing.
    auto press = m_saving.tryStart();
    if (!press)
        co_return false;
    isLoading.set(true);
    // The flag is cleared in a destructor because the method has several early returns after the
    // waits.
    struct Clear {
        bx::Rx<bool>* flag;
        ~Clear() { flag->set(false); }
    } clear{&isLoading};
    // Tells a save started without a page from one whose page was destroyed during the wait; in
    // both cases context is null by then.
    const bool hadScreen = !context.isNull();
    // Decided anew for each message, because the page may disappear during one of the later waits.
    const auto toastIn = [this, context]() -> QWidget* { return context ? context.data() : toastContext(); };

    // The party first: the mark moves from the others only once the server took it.
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("account_party_add_update"), .body = std::move(body)});
    // If the page is gone, the save ends here with false whatever the server answered, and neither
    // the demotions nor the reloads run. A save started without a page carries on.
    if (hadScreen && !context)
        co_return false;
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error saving account customer: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("An error occurred"), toastIn());
        co_return false;
    }
    if (!reply.ok()) {
        QString message = reply.hasRecord() ? reply->messageOr(QString()) : QString();
        // When the reply could not be read as a record, the raw body is searched for a message.
        // Parsing with exceptions turned off gives a discarded value for bad JSON, which fails the
        // object test, so the general text is shown.
        if (!reply.hasRecord()) {
            const ordered_json json = ordered_json::parse(reply.bodyBytes().toStdString(), nullptr, false);
            if (json.is_object() && json.contains("message") && json["message"].is_string())
                message = QString::fromStdString(json["message"].get<std::string>());
        }
        ModernToast::showError(message.isEmpty() ? QStringLiteral("Failed to save account") : message, toastIn());
        co_return false;
    }
    const QString message = reply->messageOr(QStringLiteral("Account saved successfully"));
    // Called as soon as the server has taken the party, before the demotions and reloads; onSaved
    // comes only after them.
    if (accepted)
        accepted();

    // The other parties lose the mark one by one; a failure is reported and the next follows.
    for (const std::shared_ptr<BankDetailFormState>& form : demote) {
        // The marks are cleared before buildBankUpdateBody is called, because the request is built
        // from this form.
        form->isPrimaryBank.set(false);
        for (const auto& row : form->upiDetails.peek())
            row->isPrimary.set(false);
        const ordered_json demoted = buildBankUpdateBody(*form, 0);
        if (demoted.empty())
            continue;
        const auto answer = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("account_party_add_update"), .body = demoted});
        AppLogger::d(QStringLiteral("[BankSelect] old primary %1 reset: HTTP %2").arg(form->customerId).arg(answer.statusCode()));
        // The party itself is already saved, so a failure here is only reported: the method still
        // returns true, and the form's local marks stay cleared.
        if (!answer.ok()) {
            const QString party = form->customerRawData ? form->customerRawData->displayName() : form->customerId;
            AppLogger::e(QStringLiteral("Error resetting old primary bank: ") + (answer.threw() ? answer.errorText() : QStringLiteral("HTTP %1").arg(answer.statusCode())));
            ModernToast::showError(QStringLiteral("Could not remove the primary bank mark from ") + party, toastIn());
        }
    }

    // The lists the party belongs to, asked afresh: their caches would only give the old rows.
    const std::optional<AccountMasterData> group = selectedGroupId.peek() ? groupById(*selectedGroupId.peek()) : std::nullopt;
    // The listed name and the field text are both searched, so a group missing from the list can
    // still be recognised. With "Cash-in-hand" in the field, the cash and bank lists are reloaded
    // even if the id is not found.
    const QString groupName = group ? nameOf(*group).toLower() : QString();
    const QString fieldName = groupNameController->text().toLower();
    const auto either = [&](const char* word) { return groupName.contains(QLatin1String(word)) || fieldName.contains(QLatin1String(word)); };
    const bool cashBank = isCashBankEntry.peek() || either("bank") || either("cash");
    // The type followed by an underscore is the key fetchAccountPartyList uses for an unsearched
    // request, such as "cash_bank_". Removing it keeps the reload from joining a request sent
    // before the save, whose rows could be old. Running searches have longer keys and are left
    // alone.
    const auto forget = [this](const QString& type, QList<CustomerListData>& cache) {
        cache.clear();
        pendingPartyFetches.erase(type + QLatin1Char('_'));
    };
    // Bank and cash are tested before expense, so a group called "Bank Expenses" reloads the cash
    // and bank lists.
    if (cashBank) {
        forget(QStringLiteral("cash_bank"), cashBankAccountsCache);
        co_await fetchRequiredPartyLists({.cashBank = true, .fetchBank = true, .fetchCash = true});
    } else if (either("expense")) {
        forget(QStringLiteral("expenses_account"), expenseAccountsCache);
        co_await fetchRequiredPartyLists({.expenses = true});
    } else {
        forget(QStringLiteral("account_customer"), accountCustomersCache);
        co_await fetchRequiredPartyLists({.accountCustomer = true});
    }
    if (cashBank || either("bank"))
        co_await fetchGetBankDetails(true);
    // A caller that passes onSaved takes over closing the form; otherwise leaveWithTrue does it
    // where that applies.
    if (onSaved)
        onSaved();
    else
        leaveWithTrue(context);
    // Shown last, after the form may have closed; toastIn then falls back to toastContext() if the
    // page no longer exists.
    ModernToast::showSuccess(message, toastIn());
    co_return true;
}

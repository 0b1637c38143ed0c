// The business's bank account parties: their bank forms and UPI rows, the one primary account,
// the bank-name suggestions and the body that saves one bank account party.

#include "app/api/server_call.h"
#include "app/core/logger_helper.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

using nlohmann::ordered_json;

namespace {

QString textOf(const std::optional<QString>& value) { return value.value_or(QString()); }

QString textOf(const bx::json::AnyValue& value)
{
    if (value.isEmpty())
        return {};
    const QString text = value.text();
    return text.isNull() ? QString() : text;
}

// The first of the texts that is not empty.
QString firstFilled(std::initializer_list<QString> texts)
{
    for (const QString& text : texts) {
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// A whole number from a number (truncated) or a text of digits; none for anything else.
std::optional<qint64> idOf(const bx::json::AnyValue& value)
{
    if (value.isEmpty())
        return std::nullopt;
    if (value.isNumber())
        return qint64(std::trunc(value.number()));
    bool ok = false;
    // toLongLong accepts only a whole number, so the text " 13 " gives 13 and "13.5" gives none,
    // while the number 13.5 is cut to 13 above.
    const qint64 parsed = value.text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

// What a bank body shows in a log line: account number and UPI ids masked.
QString loggable(ordered_json body)
{
    // The body was passed by value, so masking changes only the copy that gets logged and not the
    // one that is sent.
    if (body.contains("bank_account_number") && body["bank_account_number"].is_string())
        body["bank_account_number"] = maskedTail(QString::fromStdString(body["bank_account_number"].get<std::string>())).toStdString();
    if (body.contains("upi_id") && body["upi_id"].is_string()) {
        QStringList ids;
        // buildBankUpdateBody stores the UPI rows as JSON text inside upi_id, so they are read
        // back into rows here to mask each id by itself.
        for (const UpiRow& row : readUpiValue(body["upi_id"]))
            ids.append(maskedTail(row.id) + (row.primary ? QStringLiteral(" (primary)") : QString()));
        body["upi_id"] = ids.join(QStringLiteral(", ")).toStdString();
    }
    return QString::fromStdString(body.dump());
}

// Gives the party's own bank record when it has one, even if some of its texts are empty.
// Otherwise it builds one from the party's flat fields, with useForBank 0, so such a party does
// not count as marked primary when the list is loaded.
UserBankDetail bankDetailOf(const CustomerListData& party)
{
    if (party.userBankDetail)
        return *party.userBankDetail;
    UserBankDetail made;
    made.bankName = firstFilled({textOf(party.companyName), textOf(party.username), QStringLiteral("Bank Account")});
    made.ifscCode = textOf(party.ifscCode);
    made.bankAccountNumber = textOf(party.bankAccountNumber);
    made.branchName = textOf(party.branchName);
    made.useForBank = 0;
    return made;
}

} // namespace

// ---- loading ----

QCoro::Task<void> GenericCustomerController::fetchGetBankDetails(bool force)
{
    // 1, 2
    if (force) {
        // Both lines are needed for a forced load: forgetting the pending one keeps the join test
        // below from tying this call to an earlier request, and clearing the flag lets a later
        // unforced call load again if this one does not finish.
        pendingBankFetch.forget();
        bankDetailsLoaded = false;
    } else {
        // A first form that carries a party record also counts as loaded. A first form made for a
        // new party has no record, so it does not hold back the load.
        const QList<std::shared_ptr<BankDetailFormState>>& forms = bankForms.peek();
        if (bankDetailsLoaded || (!forms.isEmpty() && forms.first()->customerRawData))
            co_return;
    }
    // 3
    if (pendingBankFetch) {
        // A call that arrives while a load is running waits for that load and returns without
        // sending a second request.
        co_await pendingBankFetch.join(this);
        co_return;
    }
    // 4: a load that failed on the server counts as loaded until a forced one.
    {
        // The guard lives only inside these braces, so it is destroyed before bankDetailsLoaded is
        // set.
        const auto run = pendingBankFetch.start();
        co_await loadBankDetails();
    }
    bankDetailsLoaded = true;
}

void GenericCustomerController::refreshData() { bx::startDetached(fetchGetBankDetails(true), QStringLiteral("bank details")); }

// Builds the forms and settles the primary one in a local list, and publishes the result only at
// the end. A failed request or a reply with no record returns before that, so the forms already
// shown stay as they were.
QCoro::Task<void> GenericCustomerController::loadBankDetails()
{
    CustomerSelectionController* s = customerSelectionController;
    // 1, 6: the embedded form's mobile listeners stay quiet meanwhile.
    s->isAutoFilling.set(true);
    // The destructor lowers the flag on each way out, including the early co_returns after a
    // failed reply. It must stay declared before the first co_await.
    struct Quiet {
        CustomerSelectionController* s;
        ~Quiet() { s->isAutoFilling.set(false); }
    } quiet{s};
    // 2
    const auto reply = co_await serverCall<CustomerListEntity>(
        this, {.endpoint = QStringLiteral("customer_list"), .body = {{"search", ""}, {"page", 1}, {"type", "bank_list"}}});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching store bank details: ") + reply.errorText());
        co_return;
    }
    if (!reply.hasRecord())
        co_return;
    // 3
    QList<std::shared_ptr<BankDetailFormState>> forms;
    int primaryIndex = -1;
    for (const CustomerListData& party : reply->data.value_or(QList<CustomerListData>())) {
        const UserBankDetail detail = bankDetailOf(party);
        const bool primary = detail.useForBank.value_or(0) == 1;
        const QString id = party.id ? QString::number(*party.id) : QString();
        auto form = std::make_shared<BankDetailFormState>(id, party, primary ? QStringLiteral("1") : QStringLiteral("0"));
        // Fallbacks work text by text, so a bank record with a bank name but an empty IFSC code
        // still shows the IFSC code held on the party itself.
        form->bankNameController->setText(firstFilled({textOf(detail.bankName), textOf(party.companyName), textOf(party.username)}));
        form->ifscController->setText(firstFilled({textOf(detail.ifscCode), textOf(party.ifscCode)}));
        form->branchNameController->setText(firstFilled({textOf(detail.branchName), textOf(party.branchName)}));
        form->accountNumberController->setText(firstFilled({textOf(detail.bankAccountNumber), textOf(party.bankAccountNumber)}));
        form->accountNameController->setText(party.displayName());
        QList<std::shared_ptr<UpiDetailState>> rows;
        for (const UpiRow& row : readUpiValue(detail.upiId.json(), false, true))
            rows.append(std::make_shared<UpiDetailState>(row.primary, row.id));
        // A party with no UPI ids still gets one blank row, so its form has somewhere to type.
        if (rows.isEmpty())
            rows.append(std::make_shared<UpiDetailState>(false));
        form->upiDetails.set(rows);
        forms.append(form);
        // The last marked party wins: if forms 0 and 2 are both marked, primaryIndex ends as 2 and
        // form 0 loses its mark below.
        if (primary)
            primaryIndex = int(forms.size()) - 1;
    }
    // 4
    if (!forms.isEmpty()) {
        // With no party marked, the first form is taken as primary on screen; nothing is sent to
        // the server for it. An empty list keeps the index at -1.
        if (primaryIndex < 0 || primaryIndex >= forms.size())
            primaryIndex = 0;
        for (int i = 0; i < forms.size(); ++i) {
            const std::shared_ptr<BankDetailFormState>& form = forms[i];
            form->isPrimaryBank.set(i == primaryIndex);
            const QList<std::shared_ptr<UpiDetailState>> rows = form->upiDetails.peek();
            if (i != primaryIndex) {
                // UPI marks outside the primary form are cleared, so at most one row over all the
                // forms is primary.
                for (const auto& row : rows)
                    row->isPrimary.set(false);
                continue;
            }
            // One primary among the rows that hold an id: the first marked, else the first.
            std::shared_ptr<UpiDetailState> keep;
            // For rows a (unmarked), b (marked) and c (marked), this keeps b and the last loop
            // unmarks c. If none were marked, the second search would keep a. If all ids are
            // blank, keep stays null and no mark changes.
            for (const auto& row : rows) {
                if (!row->upiController->text().trimmed().isEmpty() && row->isPrimary.peek()) {
                    keep = row;
                    break;
                }
            }
            if (!keep) {
                for (const auto& row : rows) {
                    if (!row->upiController->text().trimmed().isEmpty()) {
                        keep = row;
                        break;
                    }
                }
            }
            for (const auto& row : rows) {
                if (!row->upiController->text().trimmed().isEmpty())
                    row->isPrimary.set(row == keep);
            }
        }
    }
    // The marks are settled before the list is published, so listeners get a finished list. Until
    // the next line runs, the index is still the old one and may not fit;
    // getBankFormIndexForCustomer checks its range before using it.
    bankForms.set(forms);
    selectedBankFormIndex.set(primaryIndex);
    // 5
    AppLogger::d(QStringLiteral("[BankDetails] %1 bank forms, primary index %2").arg(forms.size()).arg(primaryIndex));
    for (int i = 0; i < forms.size(); ++i) {
        const std::shared_ptr<BankDetailFormState>& form = forms[i];
        QStringList rows;
        for (const auto& row : form->upiDetails.peek())
            rows.append(maskedTail(row->upiController->text()) + QLatin1Char(':') + (row->isPrimary.peek() ? QStringLiteral("true") : QStringLiteral("false")));
        AppLogger::d(QStringLiteral("[BankDetails] form %1: party %2, %3, account %4, primary %5, UPI [%6]")
                         .arg(i)
                         .arg(form->customerId, form->accountNameController->text(), maskedTail(form->accountNumberController->text()),
                              form->isPrimaryBank.peek() ? QStringLiteral("true") : QStringLiteral("false"), rows.join(QStringLiteral(", "))));
    }
}

// ---- finding and checking a party's form ----

int GenericCustomerController::getBankFormIndexForCustomer(const std::optional<QString>& customerId) const
{
    const QList<std::shared_ptr<BankDetailFormState>>& forms = bankForms.peek();
    // 1
    if (forms.isEmpty())
        return -1;
    // 2
    QString id = customerId.value_or(QString());
    // With no id given, the selected party's id is used; a selected party without an id leaves it
    // empty and the search below is skipped.
    if (id.isEmpty()) {
        if (const std::optional<CustomerListData>& selected = selectedCustomer.peek(); selected && selected->id)
            id = QString::number(*selected->id);
    }
    // 3
    if (!id.isEmpty()) {
        for (int i = 0; i < forms.size(); ++i) {
            if (forms[i]->customerId == id)
                return i;
        }
    }
    // 4
    const int selected = selectedBankFormIndex.peek();
    // An id without a form does not give -1. With three forms and index 1 selected, the unknown id
    // "99" gives 1; with the index at -1 it gives 0. Only an empty list gives -1, so a caller that
    // needs an exact match must compare customerId itself.
    return selected >= 0 && selected < forms.size() ? selected : 0;
}

// Returns null only when there are no forms; otherwise it may be the selected or first form rather
// than one of the party asked for.
std::shared_ptr<BankDetailFormState> GenericCustomerController::getBankFormForCustomer(const std::optional<QString>& customerId) const
{
    const int index = getBankFormIndexForCustomer(customerId);
    const QList<std::shared_ptr<BankDetailFormState>>& forms = bankForms.peek();
    return index >= 0 && index < forms.size() ? forms[index] : nullptr;
}

bool GenericCustomerController::isCashBankAccount() const
{
    // The two "cash / bank" spellings match anywhere in the group name, while "bank" and "bank
    // accounts" must be the whole name, so "Bank Charges" does not match and the answer comes from
    // isCashBankEntry.
    const QString group = groupNameController->text().trimmed().toLower();
    if (group.contains(QLatin1String("cash / bank")) || group.contains(QLatin1String("cash/bank")) || group == QLatin1String("bank") ||
        group == QLatin1String("bank accounts"))
        return true;
    return isCashBankEntry.peek();
}

bool GenericCustomerController::validateBankFields(const std::optional<QString>& customerId)
{
    // 1
    const std::shared_ptr<BankDetailFormState> form = getBankFormForCustomer(customerId);
    // With no bank form there is nothing to check, so the caller is not held up.
    if (!form)
        return true;
    // 2
    const QString bankName = form->bankNameController->text().trimmed();
    const QString ifsc = form->ifscController->text().trimmed();
    const QString account = form->accountNumberController->text().trimmed();
    const QString branch = form->branchNameController->text().trimmed();
    // 3
    const bool applies = isCashBankAccount() || !bankName.isEmpty() || !ifsc.isEmpty() || !account.isEmpty();
    // Outside the bank groups, a filled bank name, IFSC code or account number turns on the checks
    // for all three. A branch name alone does not.
    if (!applies) {
        // Old marks are cleared too, or a field emptied after a failed check would keep showing
        // its error.
        for (bx::Rx<bool>* mark : {&form->bankNameError, &form->bankNameValid, &form->ifscError, &form->ifscValid, &form->branchNameError,
                                   &form->branchNameValid, &form->accountNumberError, &form->accountNumberValid})
            mark->set(false);
        return true;
    }
    // 4
    bool ok = true;
    // Each call updates its field's marks even after an earlier one failed, so all missing fields
    // show at once; ok stays false after the first failure.
    const auto require = [&ok](const QString& text, bx::Rx<bool>& error, bx::Rx<bool>& valid) {
        error.set(text.isEmpty());
        valid.set(!text.isEmpty());
        ok = ok && !text.isEmpty();
    };
    require(bankName, form->bankNameError, form->bankNameValid);
    require(ifsc, form->ifscError, form->ifscValid);
    require(account, form->accountNumberError, form->accountNumberValid);
    // The branch name is optional: it can be marked valid, but a blank one is not an error.
    form->branchNameValid.set(!branch.isEmpty());
    form->branchNameError.set(false);
    return ok;
}

// ---- UPI rows ----

void GenericCustomerController::addUpiField(int formIndex)
{
    const QList<std::shared_ptr<BankDetailFormState>>& forms = bankForms.peek();
    if (formIndex < 0 || formIndex >= forms.size())
        return;
    forms[formIndex]->upiDetails.update([](QList<std::shared_ptr<UpiDetailState>>& rows) { rows.append(std::make_shared<UpiDetailState>(false)); });
}

void GenericCustomerController::removeUpiField(int formIndex, int rowIndex)
{
    const QList<std::shared_ptr<BankDetailFormState>>& forms = bankForms.peek();
    // The form index is tested before the row index because the row test reads forms[formIndex];
    // the || chain stops before that read when the form index is out of range.
    if (formIndex < 0 || formIndex >= forms.size() || rowIndex < 0 || rowIndex >= forms[formIndex]->upiDetails.peek().size())
        return;
    // Removing the primary row marks no other row in its place, and the list may end up empty.
    // updateSelectedBankDetails marks the first row when it finds none marked.
    forms[formIndex]->upiDetails.update([rowIndex](QList<std::shared_ptr<UpiDetailState>>& rows) { rows.removeAt(rowIndex); });
}

void GenericCustomerController::setPrimaryUpi(int formIndex, int rowIndex)
{
    const QList<std::shared_ptr<BankDetailFormState>>& forms = bankForms.peek();
    if (formIndex < 0 || formIndex >= forms.size())
        return;
    // Goes through the rows of all forms, not just the given one: (1, 0) marks the first row of
    // form 1 and unmarks the rest everywhere.
    for (int f = 0; f < forms.size(); ++f) {
        const QList<std::shared_ptr<UpiDetailState>> rows = forms[f]->upiDetails.peek();
        for (int r = 0; r < rows.size(); ++r)
            rows[r]->isPrimary.set(f == formIndex && r == rowIndex);
    }
}

// ---- the primary bank account ----

QList<std::shared_ptr<BankDetailFormState>> GenericCustomerController::otherPrimaryBankForms(const QString& partyId) const
{
    // Collects the accounts that must give up the primary role when partyId takes it. Forms
    // without a customer id are left out, as they have no party to update on the server.
    QList<std::shared_ptr<BankDetailFormState>> out;
    for (const std::shared_ptr<BankDetailFormState>& form : bankForms.peek()) {
        if (form->customerId.isEmpty() || form->customerId == partyId)
            continue;
        // The stored flag is checked besides the screen mark because they can differ. If the
        // server sent two primary accounts, loadBankDetails marks only the last one, but the other
        // must still be demoted.
        const bool stored = form->customerRawData && form->customerRawData->userBankDetail &&
                            form->customerRawData->userBankDetail->useForBank.value_or(0) == 1;
        if (form->isPrimaryBank.peek() || stored)
            out.append(form);
    }
    return out;
}

QCoro::Task<void> GenericCustomerController::updateSelectedBankDetails(int index, bool goBack)
{
    const QList<std::shared_ptr<BankDetailFormState>> forms = bankForms.peek();
    if (index < 0 || index >= forms.size())
        co_return;
    // The shared pointer keeps this form alive across the co_await below, even if a reload
    // replaces bankForms meanwhile.
    const std::shared_ptr<BankDetailFormState> chosen = forms[index];
    // 1
    if (!chosen->customerRawData || chosen->customerId.isEmpty()) {
        AppLogger::d(QStringLiteral("⚠️ [BankSelect] Cannot toggle selection on unsaved bank account"));
        co_return;
    }
    // One save at a time: a press while one runs sends nothing.
    if (m_saving.isBusy())
        co_return;
    // 2
    const QList<std::shared_ptr<BankDetailFormState>> demote = otherPrimaryBankForms(chosen->customerId);
    // 3, for the chosen form's own rows: its first row becomes primary when none is, so the
    // body carries a primary UPI id (undone if the save fails).
    std::shared_ptr<UpiDetailState> marked;
    if (const auto rows = chosen->upiDetails.peek(); !rows.isEmpty() && std::none_of(rows.begin(), rows.end(), [](const auto& r) { return r->isPrimary.peek(); })) {
        // marked is set only when this call changed the row, so a mark that was already there is
        // not undone after a failed save.
        marked = rows.first();
        marked->isPrimary.set(true);
    }
    // 5
    const ordered_json body = buildBankUpdateBody(*chosen, 1);
    AppLogger::d(QStringLiteral("[BankSelect] chosen bank body: ") + loggable(body));
    setCustomerDetails(*chosen->customerRawData);
    // Must follow setCustomerDetails, which selects the party; this way the owner name ends up as
    // the account name from the bank form. The body was already built above, so neither step
    // changes what is sent.
    customerSelectionController->ownerName->setText(chosen->accountNameController->text().trimmed());
    useForBank.set(1);
    // 3 once the server took the new primary: the marks follow it.
    const QPointer<GenericCustomerController> self(this);
    // Runs as a callback of the save, when the controller may be gone; the QPointer is null then
    // and nothing is touched.
    const auto accepted = [self, chosen] {
        if (!self)
            return;
        const QList<std::shared_ptr<BankDetailFormState>> now = self->bankForms.peek();
        // The place is looked up again because the list can change during the save, so the index
        // argument may be out of date. After a reload the form objects are new, chosen is not
        // found and the marks are left alone.
        const int at = int(now.indexOf(chosen));
        if (at < 0)
            return;
        self->selectedBankFormIndex.set(at);
        for (const std::shared_ptr<BankDetailFormState>& form : now) {
            form->isPrimaryBank.set(form == chosen);
            const QList<std::shared_ptr<UpiDetailState>> rows = form->upiDetails.peek();
            if (form != chosen) {
                for (const auto& row : rows)
                    row->isPrimary.set(false);
                continue;
            }
            // Checked again here because the rows can be edited while the save runs, for example
            // by removing the one that was primary.
            const bool anyPrimary = std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row->isPrimary.peek(); });
            if (!anyPrimary && !rows.isEmpty())
                rows.first()->isPrimary.set(true);
        }
    };
    const QPointer<QWidget> context = screenContext;
    const auto leave = [context, goBack] {
        if (goBack)
            leaveWithTrue(context);
    };
    // The save runs in any case; marked is tested only after it fails. It is a shared pointer, so
    // resetting the row does not depend on the form still being listed.
    if (!co_await savePartyThenDemote(body, demote, context, accepted, leave) && marked)
        marked->isPrimary.set(false);
}

void GenericCustomerController::setCustomerDetails(const CustomerListData& party) { onCustomerSelected(party); }

// Builds the body for both roles: useForBank 1 makes the account primary and any other value sends
// its UPI rows as not primary. An unsaved form gives an empty object. The form and the party are
// only read.
ordered_json GenericCustomerController::buildBankUpdateBody(const BankDetailFormState& form, int useForBank) const
{
    // 1
    if (!form.customerRawData || form.customerId.isEmpty())
        return ordered_json::object();
    const CustomerListData& party = *form.customerRawData;
    const UserBankDetail detail = party.userBankDetail.value_or(UserBankDetail{});
    // 2
    ordered_json upi = ordered_json::array();
    for (const auto& row : form.upiDetails.peek()) {
        // Blank rows are left out, so the placeholder row of a party without UPI ids is not sent.
        const QString id = row->upiController->text().trimmed();
        if (!id.isEmpty())
            upi.push_back({{"upi_id", id.toStdString()}, {"is_primary", useForBank == 1 && row->isPrimary.peek()}});
    }
    // 3
    const QString accountName = form.accountNameController->text().trimmed();
    // A real party name wins over the typed texts: with party name "Main Store" and bank name
    // "City Bank", name and company_name are both "Main Store" and bank_name is "City Bank".
    // Without one, name is the account name and company_name the bank name.
    QString name = accountName;
    QString company = form.bankNameController->text().trimmed();
    const QString partyName = firstFilled({textOf(party.companyName), textOf(party.username)});
    if (!partyName.isEmpty() && partyName != QLatin1String("null") && partyName != QLatin1String("Unnamed Customer")) {
        name = partyName;
        company = partyName;
    }
    // Reached with neither a usable party name nor a typed bank name. The list ends in a fixed
    // text, so company_name is not sent empty.
    if (company.isEmpty())
        company = firstFilled({textOf(detail.bankName), textOf(detail.bankHolderName), accountName, party.displayName(), textOf(party.companyName),
                               textOf(party.username), QStringLiteral("Bank Account")});
    // 4
    const std::optional<qint64> group = idOf(party.groupNameId);
    const std::optional<qint64> type = idOf(party.registrationTypeId);
    // A field left blank sends the stored value again, so emptying the branch name on the form
    // does not clear it through this body.
    const auto fieldOr = [](const TextEditingController* field, const std::optional<QString>& stored) {
        const QString typed = field->text().trimmed();
        return typed.isEmpty() ? textOf(stored) : typed;
    };
    ordered_json body = ordered_json::object();
    body["customer_id"] = form.customerId.toStdString();
    body["company_name"] = company.toStdString();
    body["name"] = (name.isEmpty() ? company : name).toStdString();
    // A missing group and group 1 are both sent as "13"; group 5 is sent as "5".
    body["group_name_id"] = !group || *group == 1 ? std::string("13") : std::to_string(*group);
    body["registration_type_id"] = type ? std::to_string(*type) : std::string("2");
    const QString bankName = form.bankNameController->text().trimmed();
    body["bank_name"] = (bankName.isEmpty() ? company : bankName).toStdString();
    body["ifsc_code"] = fieldOr(form.ifscController, detail.ifscCode).toStdString();
    body["branch_name"] = fieldOr(form.branchNameController, detail.branchName).toStdString();
    body["bank_account_number"] = fieldOr(form.accountNumberController, detail.bankAccountNumber).toStdString();
    body["use_for_bank"] = useForBank;
    // The rows go out as JSON text in a string, not as a nested array. With no rows it is an empty
    // string, which the clean-up below keeps because upi_id is in its list.
    body["upi_id"] = upi.empty() ? std::string() : upi.dump();
    struct Place {
        const char* key;
        const bx::json::AnyValue& value;
    };
    for (const Place& place : {Place{"city", party.city}, Place{"state", party.state}, Place{"country", party.country}, Place{"pin_code", party.pinCode}}) {
        const QString text = textOf(place.value);
        if (!text.isEmpty())
            body[place.key] = text.toStdString();
    }
    // 5
    static const std::set<std::string> kept{"use_for_bank", "upi_id", "company_name", "name", "group_name_id", "customer_id"};
    // erase returns the next entry, so the iterator advances only when nothing was removed. A
    // blank branch_name is dropped from the body, while a blank upi_id stays.
    for (auto it = body.begin(); it != body.end();) {
        const QString text = it->is_string() ? QString::fromStdString(it->get<std::string>()).trimmed() : QString::fromStdString(it->dump());
        if (!kept.contains(it.key()) && (text.isEmpty() || text == QLatin1String("null")))
            it = body.erase(it);
        else
            ++it;
    }
    return body;
}

// ---- bank-name suggestions ----

void GenericCustomerController::onBankNameChanged(const QString& text)
{
    // Cancelled before anything else, so a search waiting for the earlier text does not run after
    // the field was emptied.
    bankNameTimer.cancel();
    validateBankFields();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        bankNameSuggestions.set({});
        return;
    }
    bankNameTimer.run([this, trimmed] { bx::startDetached(fetchBankName(trimmed), QStringLiteral("bank names")); });
}

// The text is taken by value because the coroutine is started detached and must keep its own copy
// across the co_await.
QCoro::Task<void> GenericCustomerController::fetchBankName(QString search)
{
    // A reply overtaken by a later search is dropped: the list follows the last text.
    const auto reply = co_await serverCall<FetchBranchNameEntity>(
        this, {.endpoint = QStringLiteral("bank_suggestion"), .body = {{"search", search.toStdString()}}, .latest = &m_bankNameSearches,
               .loading = &m_bankNameLoads});
    if (reply.isSuperseded())
        co_return;
    // A failed search leaves the suggestions already shown in place; a reply with a record but no
    // bank list empties them.
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching Bank Search: ") + reply.errorText());
        co_return;
    }
    if (reply.hasRecord())
        bankNameSuggestions.set(reply->bank.value_or(QList<FetchBranchNameBank>()));
}

void GenericCustomerController::onBankNameSuggestionTap(int formIndex, const FetchBranchNameBank& bank)
{
    const QList<std::shared_ptr<BankDetailFormState>>& forms = bankForms.peek();
    // An index out of range only skips the text. The suggestions are still closed and the bank
    // fields checked again, after the new name is in place.
    if (formIndex >= 0 && formIndex < forms.size())
        forms[formIndex]->bankNameController->setText(bank.name.value_or(QString()));
    bankNameSuggestions.set({});
    validateBankFields();
}

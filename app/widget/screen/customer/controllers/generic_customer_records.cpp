// One customer on the server: the detail load that fills the form, the save, the delete and
// the fill from a prefilled phone number; and the party fill and bank checks they share.

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/models/entity/customer_add_entity.h"
#include "app/models/json/success_flag.h"
#include "app/core/country/country_code_helper.h"
#include "app/core/logger_helper.h"
#include "app/core/round2.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/controllers/party_group_rules.h"
#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_reply_support.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QTimer>
#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>

using nlohmann::ordered_json;

namespace {

// An empty value and one whose text is null both come out as an empty string, so callers can test
// isEmpty() on the result and hand it straight to setText(). The fills below sometimes test the
// value itself and sometimes this text; the second form also skips a value that is present but
// holds an empty text.
QString textOf(const bx::json::AnyValue& value)
{
    if (value.isEmpty())
        return {};
    const QString text = value.text();
    return text.isNull() ? QString() : text;
}

QString textOf(const std::optional<QString>& value) { return value.value_or(QString()); }

// A whole number from a number (truncated) or a text of digits; none for anything else.
std::optional<qint64> idOf(const bx::json::AnyValue& value)
{
    if (value.isEmpty())
        return std::nullopt;
    if (value.isNumber())
        return qint64(std::trunc(value.number()));
    bool ok = false;
    // Text has to be a whole number in full: the number 12.9 gives 12, while the text "12.9" gives
    // none and " 12 " gives 12.
    const qint64 parsed = value.text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

// Zero stands for both "no number" and a real 0. That suits the grade and tag ids it reads,
// because the tag fill drops 0 and customerSubmitBody leaves out a grade of 0.
int wholeOrZero(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// No country chosen gives an empty code, which is sent as an empty text.
QString callingCode(const std::optional<Country>& country) { return country ? country->callingCode : QString(); }

// The exception's own words, without the "Exception: " its text form starts with.
QString plainError(const QString& errorText)
{
    static const QString prefix = QStringLiteral("Exception: ");
    return errorText.startsWith(prefix) ? errorText.mid(prefix.size()) : errorText;
}

// What the record held when it was loaded, to tell later what the user changed.
void rememberOriginals(CustomerSelectionController* s, const CustomerListData& c, const QString& email)
{
    // The e-mail comes from the caller as text already; the other originals are taken from the
    // record here. The flat, building, wing and area originals are not covered, and the detail
    // load stores those itself.
    s->originalEmail.set(email);
    s->originalOwnerName.set(textOf(c.username));
    s->originalCompanyName.set(textOf(c.companyName));
    s->originalPanNumber.set(textOf(c.panNumber));
    s->originalAadharNumber.set(textOf(c.aadharNumber));
    s->originalGstNumber.set(textOf(c.gstNumber));
    s->originalAddress.set(textOf(c.address));
    s->originalPinCode.set(textOf(c.pinCode));
    s->originalLocation.set(textOf(c.location));
    s->originalCity.set(textOf(c.city));
    s->originalState.set(textOf(c.state));
    s->originalCountry.set(textOf(c.country));
}

} // namespace

// Turns an amount from the server into field text: commas go, the value is rounded to two decimals
// and trailing zeros are dropped. "1,200.00" becomes "1200", "1,234.50" becomes "1234.5" and
// "12.05" stays as it is. An absent value, an empty text and the literal word "null" give an empty
// field.
QString GenericCustomerController::_formatAmount(const std::optional<QString>& text)
{
    if (!text || text->isEmpty() || *text == QLatin1String("null"))
        return {};
    QString plain = *text;
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double value = plain.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return plain;
    const double rounded = bx::round2(value);
    if (rounded == std::trunc(rounded))
        return QString::number(qint64(rounded));
    // Whole values have already returned, so the two decimals cannot both be zero and removing one
    // trailing zero is enough: 7.5 is written "7.50" and cut to "7.5". The 'f' format keeps large
    // amounts out of exponent notation.
    QString out = QString::number(rounded, 'f', 2);
    if (out.endsWith(QLatin1Char('0')))
        out.chop(1);
    return out;
}

// Clears the error marks listed here, including customerStatusError, which belongs to this
// controller and not to the selection controller. Marks outside the list, such as followUpError,
// groupError or cityError, keep their state and have to be cleared by the caller.
void GenericCustomerController::resetErrorStates()
{
    CustomerSelectionController* s = customerSelectionController;
    for (bx::Rx<bool>* mark : {&s->mobileError, &s->ownerNameError, &s->emailError, &s->addressError, &s->locationError, &s->mobilephone2Error,
                               &s->mobilephone3Error, &s->pincodeError, &s->gradeError, &s->birthDateError, &s->anniversaryDateError,
                               &customerStatusError})
        mark->set(false);
}

// Counterpart of resetErrorStates for the success marks. A fill has to call it before it sets
// marks of its own, since a later call would wipe the grade and date marks again.
void GenericCustomerController::resetSucsessStates()
{
    CustomerSelectionController* s = customerSelectionController;
    for (bx::Rx<bool>* mark : {&s->mobileSuccess, &s->ownerNameSuccess, &s->emailSuccess, &s->addressSuccess, &s->locationSuccess,
                               &s->mobilephone2Success, &s->mobilephone3Success, &s->pincodeSuccess, &s->gradeSuccess, &s->birthDateSuccess,
                               &s->anniversaryDateSuccess, &customerStatusValid})
        mark->set(false);
}

// ---- detail ----

QCoro::Task<bool> GenericCustomerController::fetchcustomerListDetail(QString customerId, bool force, bool silent)
{
    // 1
    if (!force && customerDetailCache.contains(customerId)) {
        // A cache hit only publishes the record. The form's text fields, marks and loading flags
        // are left as they are, and a caller that needs the form filled from the server has to
        // pass force.
        selectedCustomer.set(customerDetailCache.value(customerId));
        co_return true;
    }
    CustomerSelectionController* s = customerSelectionController;
    // 2
    isFetchingDetail.set(true);
    // A silent load skips only isLoading; isFetchingDetail is raised either way.
    if (!silent) {
        AppLogger::d(QStringLiteral("fetchcustomerListDetail: setting isLoading = true"));
        isLoading.set(true);
    }
    // Lowers the flags on every way out of the coroutine from here on, early returns and the catch
    // branch included. It also drops isAutoFilling, so a fill that stops halfway does not leave
    // the form in auto-fill state. isLoading is lowered only if this call raised it.
    struct Done {
        GenericCustomerController* self;
        bool silent;
        ~Done()
        {
            if (!silent)
                self->isLoading.set(false);
            self->customerSelectionController->isAutoFilling.set(false);
            self->isFetchingDetail.set(false);
        }
    } done{this, silent};

    // 3
    ordered_json body{{"customer_id", customerId.toStdString()}, {"search", ""}, {"page", 1}};
    // The type key is sent for the bank list alone; for other list types the request goes out
    // without it.
    if (listType.peek() == QLatin1String("bank_list"))
        body["type"] = "bank_list";
    const auto reply = co_await serverCall<CustomerListEntity>(this, {.endpoint = QStringLiteral("customer_list"), .body = std::move(body)});
    // 4
    if (!reply.hasRecord()) {
        // Both kinds of missing record end in false, but only a thrown failure is logged. Nothing
        // is shown to the user from this method.
        if (reply.threw())
            AppLogger::e(QStringLiteral("Error fetching Customer details: ") + reply.errorText());
        co_return false;
    }
    std::optional<CustomerListData> found;
    // The endpoint answers with a list, so the wanted row is picked by id. Ids are compared as
    // text: "42" matches a row with id 42, "042" does not. Rows without an id are passed over.
    for (const CustomerListData& row : reply->data.value_or(QList<CustomerListData>())) {
        if (row.id && QString::number(*row.id) == customerId) {
            found = row;
            break;
        }
    }
    if (!found)
        co_return false;
    const CustomerListData& c = *found;

    try {
        // 5.1
        customerDetailCache.insert(customerId, c);
        selectedCustomer.set(c);
        s->selectedCustomer.set(c);
        // Stays raised while the text fields, tags, group and extra phones are written, and is
        // lowered before city, state and country are set, so those three change with the flag
        // already down.
        s->isAutoFilling.set(true);
        // 5.2
        resetErrorStates();
        // Both resets run before any field is filled, because the steps below set gradeSuccess and
        // the date marks for the new record. The follow-up marks are not in either list and are
        // cleared separately.
        resetSucsessStates();
        followUpError.set(false);
        followUpValid.set(false);
        s->validationTriggered.set(true);
        // 5.3
        s->ownerName->setText(textOf(c.username));
        // Recorded before the field's text changes, so anything that compares the two during
        // setText() already finds the loaded number here.
        lastMobileText = textOf(c.phoneno);
        s->mobile->setText(textOf(c.phoneno));
        const QString mail = textOf(c.email);
        s->email->setText(mail);
        // The masked field shows a disguised copy of the address; the real one stays in the email
        // field, which is what the save sends.
        s->maskedEmailController->setText(mail.isEmpty() ? QString() : CustomerSelectionController::maskEmail(mail));
        // 5.4
        s->companyNameController->setText(textOf(c.companyName));
        s->panController->setText(textOf(c.panNumber));
        s->aadharController->setText(textOf(c.aadharNumber));
        s->gstController->setText(textOf(c.gstNumber));
        if (!textOf(c.gstNumber).isEmpty())
            s->gstTouched.set(true);
        // 5.5
        rememberOriginals(s, c, mail);
        // 5.6
        addUpdateCheck.set(textOf(c.addUpdateCheck) == QLatin1String("true"));
        // 5.7
        if (!c.address.isEmpty())
            s->addressController->setText(textOf(c.address));
        // Address, location and pin code keep their current text when the record has no value for
        // them, whereas the fields above are overwritten even with an empty text.
        if (!c.location.isEmpty())
            s->locationController->setText(textOf(c.location));
        if (!c.pinCode.isEmpty())
            s->pincodeController->setText(textOf(c.pinCode));
        // 5.8
        s->flatHouseNumberController->setText(textOf(c.flatHouseNumber));
        s->buildingSocietyNameController->setText(textOf(c.buildingSocietyName));
        s->wingController->setText(textOf(c.wing));
        s->areaController->setText(textOf(c.area));
        // These four originals are stored only here, as rememberOriginals does not handle them.
        s->originalFlatHouseNumber.set(textOf(c.flatHouseNumber));
        s->originalBuildingSocietyName.set(textOf(c.buildingSocietyName));
        s->originalWing.set(textOf(c.wing));
        s->originalArea.set(textOf(c.area));
        // 5.9
        if (!c.customerGradeId.isEmpty()) {
            // A grade id that is not a whole number becomes 0, and a grade of 0 is left out when
            // the form is saved.
            s->customerGradeId.set(wholeOrZero(textOf(c.customerGradeId)));
            s->customerGradeName.set(textOf(c.customerGradeName));
            s->gradeSuccess.set(true);
        }
        s->gradeError.set(false);
        // 5.10
        QList<int> tagIds;
        // Blank and unreadable entries are dropped: "3, 7,,x" gives the ids 3 and 7.
        for (const QString& part : textOf(c.tagId).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (const int id = wholeOrZero(part); id != 0)
                tagIds.append(id);
        }
        s->selectedTagIds.set(tagIds);
        QStringList tagNames;
        // Names are filtered separately from the ids, so an entry dropped from one list stays in
        // the other. Do not rely on the same position in both lists meaning the same tag.
        for (const QString& part : textOf(c.tagsName).split(QLatin1Char(','))) {
            if (const QString name = part.trimmed(); !name.isEmpty())
                tagNames.append(name);
        }
        s->selectedTagNames.set(tagNames);
        // 5.11
        isPopulating = true;
        // isPopulating is up only while the group changes, which marks the change as part of a
        // fill and not a choice by the user. An id that cannot be read leaves no group selected,
        // and the default may then step in further down.
        selectedGroupId.set(idOf(c.groupNameId));
        isPopulating = false;
        selectedRegistrationTypeId.set(idOf(c.registrationTypeId));
        acEntryType.set(textOf(c.acEntryType));
        // 5.12
        if (const std::optional<AccountMasterData> group = selectedGroupId.peek() ? groupById(*selectedGroupId.peek()) : std::nullopt) {
            // The name shown comes from the loaded groups, not from the record. If groupById does
            // not know the id, the else branch clears the name and the valid mark, but
            // selectedGroupId keeps the id and a save still sends it.
            groupNameController->setText(group->name.value_or(QString()));
            groupError.set(false);
            groupValid.set(true);
            defaultGroupApplied = true;
        } else {
            groupNameController->clear();
            groupValid.set(false);
        }
        // 5.13
        openingBalanceController->setText(_formatAmount(c.openingBalance));
        creditLimitController->setText(_formatAmount(c.creditLimit));
        creditDaysController->setText(_formatAmount(c.creditDays));
        // 5.14: a phone sent as an empty text opens no empty row.
        if (!textOf(c.businessPhoneno2).isEmpty()) {
            s->mobilephone2->setText(textOf(c.businessPhoneno2));
            s->showMobilephone2.set(true);
        }
        if (!textOf(c.businessPhoneno3).isEmpty()) {
            s->mobilephone3->setText(textOf(c.businessPhoneno3));
            s->showMobilephone3.set(true);
        }
        // 5.15
        struct Extra {
            const bx::json::AnyValue& code;
            const bx::json::AnyValue& phone;
            SelectedCountry& country;
        };
        // The entries only hold references: to the record, which lives in this coroutine until it
        // returns, and to the selection controller's countries, so setting one changes the form
        // itself.
        for (const Extra& extra : {Extra{c.businessCountrycode2, c.businessPhoneno2, s->selectedCountry2},
                                   Extra{c.businessCountrycode3, c.businessPhoneno3, s->selectedCountry3}}) {
            // The phone's own calling code decides its country. Without a code, a number that is
            // present takes the country currently chosen for the main mobile; without a number
            // either, the choice stays as it was.
            const QString code = textOf(extra.code).trimmed();
            if (!code.isEmpty()) {
                if (toastContext()) {
                    // A code that matches no country leaves the current choice alone instead of
                    // clearing it.
                    if (const std::optional<Country> country = CountryCodeHelper::getCountryFromCode(code))
                        extra.country.set(country);
                }
            } else if (!textOf(extra.phone).isEmpty()) {
                extra.country.set(s->selectedCountry.peek());
            }
        }
        // 5.16
        s->isAutoFilling.set(false);
        // 5.17
        if (!c.city.isEmpty()) {
            // The place is kept twice, as an observable value and as field text. Both have to
            // change together, since customerSubmitBody reads the text field.
            s->city.set(textOf(c.city));
            s->cityController->setText(textOf(c.city));
        }
        if (!c.state.isEmpty()) {
            s->state.set(textOf(c.state));
            s->stateController->setText(textOf(c.state));
        }
        if (!c.country.isEmpty()) {
            s->country.set(textOf(c.country));
            s->countryController->setText(textOf(c.country));
        }
        // 5.18
        if (!textOf(c.gstNumber).isEmpty())
            s->validateGst(textOf(c.gstNumber));
        // 5.19
        const QString birthday = textOf(c.birthdayDate);
        if (!birthday.isEmpty()) {
            const std::optional<QDate> day = CustomerSelectionController::parseCustomerDate(birthday);
            // A date text that cannot be parsed clears the stored date. The success mark then
            // stays down from the reset above, and no error mark is raised.
            s->birthDate.set(day);
            if (day)
                s->birthDateSuccess.set(true);
        }
        const QString anniversary = textOf(c.anniversaryDate);
        if (!anniversary.isEmpty()) {
            const std::optional<QDate> day = CustomerSelectionController::parseCustomerDate(anniversary);
            s->anniversaryDate.set(day);
            if (day)
                s->anniversaryDateSuccess.set(true);
        }
        // 5.20
        if (!selectedRegistrationTypeId.peek())
            applyDefaultRegistrationType(registrationTypes.peek());
        // Defaults fill only what the record left without an id. They have to come after the
        // record's own choices and before the visibility flags, which are worked out from
        // whichever group is selected by then.
        if (!selectedGroupId.peek())
            applyDefaultGroup(accountGroups().peek());
        // 5.21
        isPopulating = true;
        updateVisibilityFlags(selectedGroupId.peek());
        isPopulating = false;
        // Runs last so that it sees the final registration type, default included, together with
        // the updated visibility flags.
        validateRegistrationDependentFields();
    } catch (const std::exception& error) {
        // The Done guard does not cover isPopulating, so an exception thrown while it is raised
        // has to lower it here; otherwise later group changes would still count as part of a fill.
        isPopulating = false;
        AppLogger::e(QStringLiteral("Error fetching Customer details: ") + QString::fromUtf8(error.what()));
        co_return false;
    }
    // 6
    co_return true;
}

// ---- save ----

ordered_json GenericCustomerController::customerSubmitBody(const std::optional<QString>& customerId) const
{
    // Builds the request from what the form holds at the moment of the call; anything typed while
    // the request is under way is not part of it.
    const CustomerSelectionController* s = customerSelectionController;
    const QString mobileText = s->mobile->text().trimmed();
    // An empty mobile sends no calling code, even though a country is still selected in the form.
    const QString mobileCode = mobileText.isEmpty() ? QString() : callingCode(s->selectedCountry.peek());
    const auto extraCode = [&](const TextEditingController* phone, const SelectedCountry& country) {
        if (phone->text().trimmed().isEmpty())
            return QString();
        // An extra phone without a country of its own borrows the main one: with 44 chosen for the
        // mobile and nothing for the second phone, the second goes out with 44 too.
        return country.peek() ? callingCode(country.peek()) : callingCode(s->selectedCountry.peek());
    };
    const auto str = [](const QString& text) { return text.toStdString(); };
    const auto day = [](const std::optional<QDate>& date) { return date ? date->toString(QStringLiteral("yyyy-MM-dd")) : QString(); };

    ordered_json body = ordered_json::object();
    // The presence of customer_id is what separates an update from an add, so an empty id is
    // treated like none and the key is left out.
    if (customerId && !customerId->isEmpty())
        body["customer_id"] = str(*customerId);
    body["countryCode"] = str(mobileCode);
    body["mobile_number"] = str(s->mobile->text());
    body["email"] = str(s->email->text());
    body["name"] = str(s->ownerName->text());
    body["company_name"] = str(s->companyNameController->text());
    body["inquiry"] = str(inquiries.peek().join(QStringLiteral(", ")));
    body["follow_up"] = str(followUpDate.peek() ? followUpDate.peek()->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) : QString());
    // Left out entirely when no status is set, unlike name or address, which are sent as empty
    // texts.
    if (!customerStatus.peek().isEmpty())
        body["customer_status"] = str(customerStatus.peek());
    body["address"] = str(s->addressController->text());
    body["business_countrycode"] = str(mobileCode);
    // The main number goes out twice: exactly as typed under mobile_number, and trimmed here. Both
    // carry the same calling code.
    body["business_phoneno"] = str(mobileText);
    body["business_countrycode2"] = str(extraCode(s->mobilephone2, s->selectedCountry2));
    body["business_phoneno2"] = str(s->mobilephone2->text().trimmed());
    body["business_countrycode3"] = str(extraCode(s->mobilephone3, s->selectedCountry3));
    body["business_phoneno3"] = str(s->mobilephone3->text().trimmed());
    body["location"] = str(s->locationController->text());
    // Outside the laundry flow these keys are absent, not empty.
    if (s->isLaundryFlow.peek()) {
        body["flat_house_number"] = str(s->flatHouseNumberController->text());
        body["building_society_name"] = str(s->buildingSocietyNameController->text());
        body["wing"] = str(s->wingController->text());
        body["area"] = str(s->areaController->text());
    }
    body["city"] = str(s->cityController->text());
    body["state"] = str(s->stateController->text());
    body["country"] = str(s->countryController->text());
    body["latitude"] = str(s->latitude.peek());
    body["longitude"] = str(s->longitude.peek());
    body["birthday_date"] = str(day(s->birthDate.peek()));
    body["anniversary_date"] = str(day(s->anniversaryDate.peek()));
    body["pin_code"] = str(s->pincodeController->text());
    body["pan_number"] = str(s->panController->text());
    body["aadhar_number"] = str(s->aadharController->text());
    body["gst_number"] = str(s->gstController->text());
    if (const std::optional<qint64> group = selectedGroupId.peek()) {
        body["group_name_id"] = str(QString::number(*group));
        const std::optional<AccountMasterData> record = groupById(*group);
        // A group that groupById cannot find counts as not being a bank group and sends 0. With no
        // group selected, neither of the two keys is sent.
        body["use_for_bank"] = record && party_rules::isStrictBankGroup(record->name.value_or(QString())) ? 1 : 0;
    }
    if (const std::optional<qint64> type = selectedRegistrationTypeId.peek())
        body["registration_type_id"] = str(QString::number(*type));
    if (!taxType.peek().isEmpty() || !tds.peek().isEmpty()) {
        // One value goes out under both keys, and taxType wins over tds. After onCustomerSelected
        // has read "gst", taxType is "GST" and tds is "gst", so "GST" is sent; after "vat",
        // taxType is empty and "vat" is sent.
        const QString tax = taxType.peek().isEmpty() ? tds.peek() : taxType.peek();
        body["TDS"] = str(tax);
        body["tax_type"] = str(tax);
    }
    if (const int grade = s->customerGradeId.peek(); grade != 0)
        body["customer_grade_id"] = str(QString::number(grade));
    QStringList tagIds;
    for (int id : s->selectedTagIds.peek())
        tagIds.append(QString::number(id));
    body["tag_id"] = str(tagIds.join(QLatin1Char(',')));
    QStringList names;
    // Repeated names are sent once, in the order they first appear: Gold, VIP, Gold becomes
    // "Gold,VIP". The ids above are joined as they are. Both keys are sent even when no tag is
    // selected.
    QSet<QString> seen;
    for (const QString& name : s->selectedTagNames.peek()) {
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        names.append(name);
    }
    body["tags_name"] = str(names.join(QLatin1Char(',')));
    return body;
}

// Refreshes through the home controller if one is registered, and otherwise reloads this
// controller's own list. Failures are logged and not passed on, so a save or delete that has
// already succeeded still returns true to its caller.
QCoro::Task<void> GenericCustomerController::refreshCustomers(QString type)
{
    if (auto* home = bx::findOrNull<GarageEmpHomeController>()) {
        try {
            co_await bx::ownedBy(this, home->refreshCustomerData(type));
        } catch (const std::exception& error) {
            AppLogger::e(QStringLiteral("Error refreshing customer data in home: ") + QString::fromUtf8(error.what()));
        }
        // Reached after a failed home refresh as well; the own list is not tried as a substitute.
        co_return;
    }
    try {
        // The body reads `listType`, which the caller has already settled to `type`.
        co_await bx::ownedBy(this, customers.reload());
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("Error refreshing customer list: ") + QString::fromUtf8(error.what()));
    }
}

// Validates, posts the form and, on success, clears it, closes it where that applies and refreshes
// the lists before returning true. The silent flag only keeps isLoading down; success and error
// messages are shown in either case.
QCoro::Task<bool> GenericCustomerController::customerAddUpdate(std::optional<QString> customerId, bool silent)
{
    // One save or delete at a time, whatever `silent` says.
    if (m_saving.isBusy())
        co_return false;
    // 1
    if (!validateCustomerFields())
        co_return false;
    // Taken only once the fields have passed, so a failed validation never occupies it. The
    // earlier isBusy() check keeps a second press from running the validation during a save. The
    // result has to stay in a local that lives until the coroutine ends, refresh included.
    auto press = m_saving.tryStart();
    if (!press)
        co_return false;
    const bool editing = customerId && !customerId->isEmpty();
    const QString action = editing ? QStringLiteral("update") : QStringLiteral("add");
    // 2, 7
    if (!silent)
        isLoading.set(true);
    // Lowers isLoading on each of the returns below, and only if this call raised it.
    struct Clear {
        GenericCustomerController* self;
        bool silent;
        ~Clear()
        {
            if (!silent)
                self->isLoading.set(false);
        }
    } clear{this, silent};

    // 3
    const auto reply = co_await serverCall<CustomerAddEntity>(
        this, {.endpoint = QStringLiteral("customer_add_update"), .body = customerSubmitBody(customerId)});
    // 6
    if (reply.threw()) {
        // Thrown failures are handled first, then HTTP errors, and only then is the reply's record
        // read for its message and status.
        AppLogger::e(QStringLiteral("Error: ") + reply.errorText());
        showError(QStringLiteral("An error occurred: ") + plainError(reply.errorText()));
        co_return false;
    }
    // 5
    if (reply.isHttpError()) {
        showError(QStringLiteral("Customer ") + action + QStringLiteral(" failed: ") + httpReasonPhrase(reply.statusCode()));
        co_return false;
    }
    // 4
    const QString message = reply->message.value_or(QString());
    if (!reply.ok()) {
        // The server's own words take precedence; the built text, such as "Customer update
        // failed", is used only when the reply has no message.
        showError(message.isEmpty() ? QStringLiteral("Customer ") + action + QStringLiteral(" failed") : message);
        co_return false;
    }
    // Drops the cached record so that the next detail load fetches the saved values instead of
    // showing the old ones.
    if (editing)
        customerDetailCache.remove(*customerId);
    showSuccess(message.isEmpty() ? QStringLiteral("Customer ") + (editing ? QStringLiteral("updated") : QStringLiteral("added")) : message);
    // Reached only after a successful save; on every failure above the form keeps what the user
    // typed.
    resetForm();
    // On a web desktop layout, or without a context, the form stays open and is merely empty.
    // Elsewhere it is closed with true as its result.
    if (QWidget* context = toastContext(); context && !ResponsiveHelper::isWebDesktop(context)) {
        // The form's own navigator: the plain back would only close the toast just shown.
        if (bx::Navigator* own = bx::Navigator::of(context); own && own->canPop())
            own->back(true);
    }
    co_await refreshCustomers(listType.peek());
    co_return true;
}

// ---- delete ----

QCoro::Task<bool> GenericCustomerController::deleteCustomer(CustomerListData customer)
{
    // Taken before the question is shown, and shared with customerAddUpdate: while the dialog is
    // open, neither a second delete nor a save can start.
    auto press = m_saving.tryStart();
    if (!press)
        co_return false;
    // 1
    const QString name = customer.username.value_or(QStringLiteral("this customer"));
    const bool yes = co_await bx::ownedBy(
        this, askYesNo(QStringLiteral("Delete Customer"), QStringLiteral("Are you sure you want to delete ") + name + QStringLiteral("?")));
    // Declining returns false just as a failed delete does, but without a message.
    if (!yes)
        co_return false;
    // 2
    const bool party = listType.peek() == QLatin1String("account_customer");
    const QString id = customer.id ? QString::number(*customer.id) : QString();
    // Endpoint and id key have to change together: the account_customer list deletes through
    // account_party_delete with party_id, and the other lists use customer_delete with
    // customer_id.
    const auto reply = co_await serverCall<jobsheet_reply::JsonReply>(
        this, {.endpoint = party ? QStringLiteral("account_party_delete") : QStringLiteral("customer_delete"),
               .body = {{party ? "party_id" : "customer_id", id.toStdString()}}});
    // 3
    const auto fail = [this](const QString& error) {
        // The cause goes to the log, while the user gets one fixed sentence for every failure that
        // leaves no usable reply.
        AppLogger::e(QStringLiteral("Error deleting customer: ") + error);
        showError(QStringLiteral("Something went wrong. Please try again."));
    };
    if (reply.transportFailed()) {
        fail(reply.errorText());
        co_return false;
    }
    // Parsing is told not to throw, so bad JSON arrives as a discarded value and is caught by the
    // next check. Valid JSON that is not an object is turned down there as well.
    const ordered_json json = ordered_json::parse(reply.bodyBytes().toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        fail(QStringLiteral("the reply is not JSON"));
        co_return false;
    }
    const auto messageAt = json.find("message");
    // A missing or null message is accepted and replaced by a default text later; a number, list
    // or object in its place ends the delete as failed before the status is looked at.
    if (messageAt != json.end() && !messageAt->is_null() && !messageAt->is_string()) {
        fail(QStringLiteral("the message is not text"));
        co_return false;
    }
    const QString message = messageAt != json.end() && messageAt->is_string() ? QString::fromStdString(messageAt->get<std::string>()) : QString();
    // A status the body claims does not make an HTTP failure a success.
    const auto statusAt = json.find("status");
    // Both the HTTP code and the body have to agree: code 200 with status 1 is a success, while
    // code 500 with status 1 is a failure that shows the body's message, or "Failed to delete" if
    // there is none.
    const bool succeeded = reply.statusCode() == 200 && statusAt != json.end() && bx::json::isSuccess(*statusAt, bx::json::SuccessRule::OneOrTrue);
    if (!succeeded) {
        // 5
        showError(message.isEmpty() ? QStringLiteral("Failed to delete") : message);
        co_return false;
    }
    // 4
    showSuccess(message.isEmpty() ? QStringLiteral("Deleted successfully") : message);
    co_await refreshCustomers(listType.peek());
    co_return true;
}

// ---- phone fill ----

QCoro::Task<void> GenericCustomerController::searchCustomerByPhone(QString phone)
{
    CustomerSelectionController* s = customerSelectionController;
    // Ten characters are assumed when no expected length is known for the number.
    const int expected = getExpectedMobileLength().value_or(10);
    // A number that is too short drops the earlier match with its follow-up, status and pin code.
    // With ten expected, removing one digit from a found number does this, while name, e-mail and
    // the other fields keep their text.
    if (phone.size() < expected) {
        selectedCustomer.set(std::nullopt);
        s->selectedCustomer.set(std::nullopt);
        followUpDate.set(std::nullopt);
        customerStatus.set(QString());
        followUpError.set(false);
        followUpValid.set(false);
        s->pincodeController->clear();
        s->pincodeError.set(false);
        s->pincodeSuccess.set(false);
        co_return;
    }
    try {
        const QList<CustomerListData> found = co_await bx::ownedBy(this, customListController->fetchCustomersList(phone));
        // No match is not an error: the method ends and the form stays as it was.
        if (found.isEmpty())
            co_return;
        s->isAutoFilling.set(true);
        s->validationTriggered.set(true);
        // The first result is used even if the search returns several. Both flags above are raised
        // beforehand so that they are already set while the fields change.
        onCustomerSelected(found.first());
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("Error searching customer: ") + QString::fromUtf8(error.what()));
    }
}

// ---- party fill and bank checks ----

void GenericCustomerController::onCustomerSelected(const CustomerListData& c)
{
    CustomerSelectionController* s = customerSelectionController;
    // 1
    selectedCustomer.set(c);
    s->selectedCustomer.set(c);
    // Stores the record's values before the fields are filled, so later edits are compared with
    // this customer and not the previous one.
    rememberOriginals(s, c, textOf(c.email));
    // 2
    const QString mail = textOf(c.email);
    s->ownerName->setText(textOf(c.username));
    s->companyNameController->setText(textOf(c.companyName));
    s->email->setText(mail);
    s->maskedEmailController->setText(mail.isEmpty() ? QString() : CustomerSelectionController::maskEmail(mail));
    s->mobile->setText(textOf(c.phoneno));
    // The number's country as listed; a saved party keeps its calling code.
    if (c.countryCode && !c.countryCode->trimmed().isEmpty())
        s->countryInitializer.setCountryByCallingCode(s->selectedCountry, c.countryCode);
    // 3
    s->mobileError.set(false);
    // The mark follows the field's text after the fill, so a record without a phone shows neither
    // an error nor a success.
    s->mobileSuccess.set(!s->mobile->text().isEmpty());
    s->ownerNameError.set(false);
    s->emailError.set(false);
    s->isTypingName.set(true);
    s->isTypingEmail.set(!mail.isEmpty());
    s->ownerNameSuccess.set(!s->ownerName->text().isEmpty());
    s->emailSuccess.set(!mail.isEmpty());
    // 4
    struct Filled {
        const bx::json::AnyValue& value;
        TextEditingController* field;
        bx::Rx<bool>& error;
        bx::Rx<bool>& valid;
    };
    // Values that are absent or empty are skipped with their marks, so text already in the field
    // survives; a filled one is marked valid without running a check.
    for (const Filled& f : {Filled{c.address, s->addressController, s->addressError, s->addressSuccess},
                            Filled{c.location, s->locationController, s->locationError, s->locationSuccess},
                            Filled{c.pinCode, s->pincodeController, s->pincodeError, s->pincodeSuccess}}) {
        if (textOf(f.value).isEmpty())
            continue;
        f.field->setText(textOf(f.value));
        f.error.set(false);
        f.valid.set(true);
    }
    // 5
    if (!c.customerGradeId.isEmpty()) {
        s->customerGradeId.set(wholeOrZero(textOf(c.customerGradeId)));
        s->customerGradeName.set(textOf(c.customerGradeName));
        s->gradeSuccess.set(true);
        s->gradeError.set(false);
    }
    // 6
    struct Place {
        const bx::json::AnyValue& value;
        bx::Rx<QString>& text;
        TextEditingController* field;
        bx::Rx<bool>& error;
        bx::Rx<bool>& valid;
    };
    for (const Place& p : {Place{c.city, s->city, s->cityController, s->cityError, s->citySuccess},
                           Place{c.state, s->state, s->stateController, s->stateError, s->stateSuccess},
                           Place{c.country, s->country, s->countryController, s->countryError, s->countrySuccess}}) {
        if (p.value.isEmpty())
            continue;
        // The observable value and the field are set together here too. The test is on the value
        // itself, so one that is present but holds an empty text is still written.
        p.text.set(textOf(p.value));
        p.field->setText(textOf(p.value));
        p.valid.set(true);
        p.error.set(false);
    }
    // 7
    if (!textOf(c.businessPhoneno2).isEmpty()) {
        s->mobilephone2->setText(textOf(c.businessPhoneno2));
        s->showMobilephone2.set(true);
    }
    if (!textOf(c.businessPhoneno3).isEmpty()) {
        s->mobilephone3->setText(textOf(c.businessPhoneno3));
        s->showMobilephone3.set(true);
    }
    // 8
    if (const QString birthday = textOf(c.birthdayDate); !birthday.isEmpty()) {
        const std::optional<QDate> day = CustomerSelectionController::parseCustomerDate(birthday);
        s->birthDate.set(day);
        // Set from the parse result in both directions, because this method does not call the
        // resets that the detail load relies on. A text that cannot be parsed therefore lowers an
        // older success mark.
        s->birthDateSuccess.set(day.has_value());
        s->birthDateError.set(false);
    }
    // 9
    openingBalanceController->setText(_formatAmount(c.openingBalance));
    creditLimitController->setText(_formatAmount(c.creditLimit));
    creditDaysController->setText(_formatAmount(c.creditDays));
    // 10
    s->panController->setText(textOf(c.panNumber));
    // The field is overwritten even when the record has no number, but the marks change only when
    // there is one. The Aadhaar field below follows the same rule.
    if (!textOf(c.panNumber).isEmpty()) {
        s->panSuccess.set(true);
        s->panError.set(false);
    }
    s->aadharController->setText(textOf(c.aadharNumber));
    if (!textOf(c.aadharNumber).isEmpty()) {
        s->aadharSuccess.set(true);
        s->aadharError.set(false);
    }
    s->gstController->setText(textOf(c.gstNumber));
    if (!textOf(c.gstNumber).isEmpty()) {
        s->gstTouched.set(true);
        // Unlike the two numbers above, a GST number is not simply marked valid but passed to
        // validateGst.
        s->validateGst(textOf(c.gstNumber));
    }
    // 11
    QString tax = textOf(c.taxType);
    if (tax.isEmpty())
        tax = textOf(c.tds);
    tax = tax.toUpper();
    tds.set(tax.toLower());
    // Only GST and TDS count as a tax type. "gst" sets taxType to "GST" and tds to "gst"; any
    // other text leaves taxType empty and survives only in tds, in lower case.
    taxType.set(tax == QLatin1String("GST") || tax == QLatin1String("TDS") ? tax : QString());
    // 12: the bank form of this party (its UPI rows follow with the party's bank details).
    const QString id = c.id ? QString::number(*c.id) : QString();
    QList<std::shared_ptr<BankDetailFormState>> forms = bankForms.peek();
    int index = id.isEmpty() ? -1 : getBankFormIndexForCustomer(id);
    // An index is trusted only if it lies within the list and the form there really carries this
    // id. A customer without an id skips the lookup and always lands in this branch.
    if (index < 0 || index >= forms.size() || forms[index]->customerId != id) {
        // A lone form is taken over for the new customer, whatever id it had; otherwise a form is
        // added. With forms for A and B, filling C appends one at index 2. An empty list also gets
        // a new form, so forms[index] below is valid in each case.
        if (forms.size() == 1) {
            forms[0]->customerId = id;
            index = 0;
        } else {
            forms.append(std::make_shared<BankDetailFormState>(id, c));
            index = int(forms.size()) - 1;
        }
        bankForms.set(forms);
    }
    selectedBankFormIndex.set(index);
    const std::shared_ptr<BankDetailFormState>& form = forms[index];
    form->bankNameController->setText(textOf(c.bankName));
    form->ifscController->setText(textOf(c.ifscCode));
    form->branchNameController->setText(textOf(c.branchName));
    form->accountNumberController->setText(textOf(c.bankAccountNumber));
    // 13: after this call has finished, so a reader of the form sees the rows change once.
    const nlohmann::ordered_json upi = c.userBankDetail ? c.userBankDetail->upiId.json() : nlohmann::ordered_json();
    // The UPI value is copied into the lambda because the customer is only a reference that may be
    // gone when the timer fires. With the form as context object, Qt drops the call if the form is
    // destroyed first, which keeps the raw pointer usable.
    QTimer::singleShot(0, form.get(), [target = form.get(), upi] {
        QList<std::shared_ptr<UpiDetailState>> rows;
        for (const UpiRow& row : readUpiValue(upi))
            rows.append(std::make_shared<UpiDetailState>(row.primary, row.id));
        // The form is left with at least one row; if the customer has none, it is an empty one
        // marked primary.
        if (rows.isEmpty())
            rows.append(std::make_shared<UpiDetailState>(true));
        target->upiDetails.set(rows);
    });
    // 14
    useForBank.set(c.userBankDetail ? int(c.userBankDetail->useForBank.value_or(0)) : 0);
    // 15
    isPopulating = true;
    selectedGroupId.set(idOf(c.groupNameId));
    // Runs inside the isPopulating bracket, so changes it makes to the group text count as part of
    // the fill.
    if (selectedGroupId.peek())
        _updateGroupTextById(*selectedGroupId.peek());
    isPopulating = false;
    // 16
    selectedRegistrationTypeId.set(idOf(c.registrationTypeId));
    acEntryType.set(textOf(c.acEntryType));
    // 17
    for (bx::Rx<bool>* mark : {&groupError, &groupValid, &registrationTypeError, &registrationTypeValid, &openingBalanceError, &openingBalanceValid})
        mark->set(false);
    // The loop above has just cleared these marks, so they now say only that a value is present,
    // not that it passed validation.
    registrationTypeValid.set(selectedRegistrationTypeId.peek().has_value());
    openingBalanceValid.set(!openingBalanceController->text().isEmpty());
    // 18
    const std::optional<qint64> groupId = idOf(c.groupNameId);
    // As in the detail load, an id that groupById does not know clears the name and the valid mark
    // while selectedGroupId keeps it.
    if (const std::optional<AccountMasterData> group = groupId ? groupById(*groupId) : std::nullopt) {
        groupNameController->setText(group->name.value_or(QString()));
        groupValid.set(true);
        groupError.set(false);
        defaultGroupApplied = true;
        isPopulating = true;
        // Called only for a known group; with an unknown or absent one the visibility flags stay
        // as they were, whereas the detail load updates them in either case.
        updateVisibilityFlags(groupId);
        isPopulating = false;
    } else {
        groupNameController->clear();
        groupValid.set(false);
    }
    // 19
    if (const QString anniversary = textOf(c.anniversaryDate); !anniversary.isEmpty()) {
        const std::optional<QDate> day = CustomerSelectionController::parseCustomerDate(anniversary);
        s->anniversaryDate.set(day);
        // Follows the birth date's rule: an unreadable text clears the date and lowers the mark,
        // and an absent one changes nothing.
        s->anniversaryDateSuccess.set(day.has_value());
        s->anniversaryDateError.set(false);
    }
}

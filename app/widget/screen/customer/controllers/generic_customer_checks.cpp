// The checks of the customer form: the save's checks in order, first failure shown and
// returned; the silent marks of a form opened for a new customer.

#include "app/utils/helper/mobile_validator.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/controllers/party_group_rules.h"

#include <QApplication>
#include <QRegularExpression>
#include <QWidget>

namespace {

// Both marks false is the neutral state, used for optional fields left blank.
void setMarks(bx::Rx<bool>& error, bx::Rx<bool>& valid, bool isError, bool isValid)
{
    error.set(isError);
    valid.set(isValid);
}

// Takes a trimmed name: "Ana" passes and "Al" does not.
bool nameOk(const QString& name) { return !name.isEmpty() && name.size() >= 3; }

} // namespace

bool GenericCustomerController::isEmailAddress(const QString& trimmed)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
    return pattern.match(trimmed).hasMatch();
}

// Writes only the error mark and returns the result; callers set the matching success mark from
// it.
bool GenericCustomerController::validateField(const TextEditingController* field, bx::Rx<bool>& error,
                                              const std::function<bool(const QString&)>& check)
{
    const bool ok = check(field->text().trimmed());
    error.set(!ok);
    return ok;
}

void GenericCustomerController::validateMobile()
{
    CustomerSelectionController* s = customerSelectionController;
    const ValidationResult result = MobileValidator::validateMobile(s->mobile->text().trimmed(), s->selectedCountry.peek());
    setMarks(s->mobileError, s->mobileSuccess, !result.isValid, result.isValid);
}

std::optional<int> GenericCustomerController::getExpectedMobileLength() const
{
    return MobileValidator::getExpectedLength(customerSelectionController->selectedCountry.peek());
}

// Stops at the first failure, so the marks of later fields keep their earlier values until a run
// gets that far. The order of the steps therefore decides which message the user sees.
bool GenericCustomerController::validateCustomerFields()
{
    CustomerSelectionController* s = customerSelectionController;
    const bool isParty = listType.peek() == QLatin1String("account_customer");
    const auto fail = [this](const QString& message) {
        showError(message);
        return false;
    };

    // 1
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    s->validationTriggered.set(true);
    s->isTypingEmail.set(false);
    s->isTypingName.set(false);

    // 2
    validateMobile();
    if (!s->mobileSuccess.peek()) {
        // validateMobile keeps only the marks, so the same input is run through the validator once
        // more to get the message.
        const ValidationResult result = MobileValidator::validateMobile(s->mobile->text().trimmed(), s->selectedCountry.peek());
        return fail(result.errorMessage.value_or(QStringLiteral("Please enter a valid mobile number")));
    }

    // 3
    const QString mail = s->email->text().trimmed();
    // The email is optional: a blank one clears both marks and passes.
    if (mail.isEmpty()) {
        setMarks(s->emailError, s->emailSuccess, false, false);
    } else {
        const bool ok = isEmailAddress(mail);
        setMarks(s->emailError, s->emailSuccess, !ok, ok);
        if (!ok)
            return fail(QStringLiteral("Please enter a valid email address"));
    }

    // 4
    const QString name = s->ownerName->text().trimmed();
    // For "account_customer" the owner name may be blank but needs three characters once typed,
    // and step 5 requires the company name. For other list types the owner name itself is
    // required.
    if (isParty) {
        if (name.isEmpty()) {
            setMarks(s->ownerNameError, s->ownerNameSuccess, false, false);
        } else {
            const bool ok = name.size() >= 3;
            setMarks(s->ownerNameError, s->ownerNameSuccess, !ok, ok);
            if (!ok)
                return fail(QStringLiteral("Please enter valid owner name (at least 3 characters)"));
        }
    } else {
        const bool ok = validateField(s->ownerName, s->ownerNameError, nameOk);
        s->ownerNameSuccess.set(ok);
        if (!ok)
            return fail(QStringLiteral("Please enter owner name (at least 3 characters)"));
    }

    // 5
    if (isParty) {
        const bool filled = !s->companyNameController->text().trimmed().isEmpty();
        setMarks(s->companyNameError, s->companyNameSuccess, !filled, filled);
        if (!filled)
            return fail(QStringLiteral("Please enter customer name"));
    }

    // 6
    if (inquiries.peek().isEmpty() && !inquiryController->text().trimmed().isEmpty()) {
        // Reached when text was typed but no inquiry was added yet; without this stop the typed
        // text would not count as an inquiry in step 7.
        setMarks(inquiryError, inquiryValid, true, false);
        return fail(QStringLiteral("Please click the add button to add the inquiry"));
    }

    // 7
    const bool hasStatus = !customerStatus.peek().trimmed().isEmpty();
    const bool hasInquiry = !inquiries.peek().isEmpty();
    const bool hasFollowUp = followUpDate.peek().has_value();
    // Status, inquiry and follow-up go together: filling one makes all three required. With only a
    // follow-up date set, the check fails at the status first.
    if (hasStatus || hasInquiry || hasFollowUp) {
        setMarks(customerStatusError, customerStatusValid, !hasStatus, hasStatus);
        if (!hasStatus)
            return fail(QStringLiteral("Please select Customer Status"));
        setMarks(inquiryError, inquiryValid, !hasInquiry, hasInquiry);
        if (!hasInquiry)
            return fail(QStringLiteral("Please add at least one Inquiry"));
        setMarks(followUpError, followUpValid, !hasFollowUp, hasFollowUp);
        if (!hasFollowUp)
            return fail(QStringLiteral("Please select Follow-up Date & Time"));
    } else {
        // With none of the three filled, marks left from an earlier attempt are cleared.
        for (bx::Rx<bool>* mark : {&inquiryError, &inquiryValid, &followUpError, &followUpValid, &customerStatusError, &customerStatusValid})
            mark->set(false);
    }

    // 8
    const QString gstin = s->gstController->text().trimmed();
    if (!gstin.isEmpty()) {
        if (!s->validateGst(gstin)) {
            s->expandSectionsWithErrors();
            const QString message = s->gstErrorMessage.peek();
            return fail(message.isEmpty() ? QStringLiteral("Please enter a valid GST number") : message);
        }
        // A GST number makes the PAN, company name, city, state, pincode and country required as
        // well.
        const bool complete = !s->panController->text().trimmed().isEmpty() && !s->companyNameController->text().trimmed().isEmpty() &&
                              !s->cityController->text().trimmed().isEmpty() && !s->stateController->text().trimmed().isEmpty() &&
                              !s->pincodeController->text().trimmed().isEmpty() && s->selectedCountry.peek().has_value();
        if (!complete) {
            // The fields show their own marks.
            s->expandSectionsWithErrors();
            // The one failure here that returns without calling showError.
            return false;
        }
    }

    // 9
    const QString pincode = s->pincodeController->text().trimmed();
    // The pincode is optional unless a GST number was given. Only a failure writes its marks here.
    if (!pincode.isEmpty() && !party_rules::isPincode(pincode)) {
        setMarks(s->pincodeError, s->pincodeSuccess, true, false);
        s->expandSectionsWithErrors();
        return fail(QStringLiteral("Please enter a valid 6-digit Pincode"));
    }

    // 10, 11
    struct ExtraPhone {
        TextEditingController* field;
        SelectedCountry* country;
        bx::Rx<bool>* error;
        bx::Rx<bool>* valid;
        QString prefix;
    };
    for (const ExtraPhone& phone : {ExtraPhone{s->mobilephone2, &s->selectedCountry2, &s->mobilephone2Error, &s->mobilephone2Success,
                                               QStringLiteral("Phone 2: ")},
                                    ExtraPhone{s->mobilephone3, &s->selectedCountry3, &s->mobilephone3Error, &s->mobilephone3Success,
                                               QStringLiteral("Phone 3: ")}}) {
        const QString number = phone.field->text().trimmed();
        if (number.isEmpty()) {
            setMarks(*phone.error, *phone.valid, false, false);
            continue;
        }
        // An extra number without its own country is checked against the main phone's country.
        const std::optional<Country> country = phone.country->peek() ? phone.country->peek() : s->selectedCountry.peek();
        const ValidationResult result = MobileValidator::validateMobile(number, country);
        setMarks(*phone.error, *phone.valid, !result.isValid, result.isValid);
        // The prefix tells the two fields apart, as in "Phone 2: Invalid number".
        if (!result.isValid)
            return fail(phone.prefix + result.errorMessage.value_or(QStringLiteral("Invalid number")));
    }

    // 12
    const QString pan = s->panController->text().trimmed();
    if (pan.isEmpty()) {
        setMarks(s->panError, s->panSuccess, false, false);
    } else {
        // validatePan gives its answer through panError, so the mark must be read after the call.
        s->validatePan(pan);
        if (s->panError.peek()) {
            s->expandSectionsWithErrors();
            return fail(QStringLiteral("Please enter a valid PAN Number matching GST"));
        }
    }

    // 13
    const QString aadhar = s->aadharController->text().trimmed();
    if (aadhar.isEmpty()) {
        setMarks(s->aadharError, s->aadharSuccess, false, false);
        // A blank Aadhar number ends the whole check with success, so a new check has to go above
        // this step or it would be skipped in that case.
        return true;
    }
    const bool aadharOk = party_rules::isAadhaar(aadhar);
    setMarks(s->aadharError, s->aadharSuccess, !aadharOk, aadharOk);
    if (!aadharOk) {
        s->expandSectionsWithErrors();
        return fail(QStringLiteral("Please enter a valid 12-digit Aadhar Number"));
    }
    // 14
    return true;
}

// Sets marks only: it calls no showError, returns nothing and does not stop at a failure, so each
// field it covers is marked in one pass.
void GenericCustomerController::triggerInitialValidation()
{
    CustomerSelectionController* s = customerSelectionController;
    s->validationTriggered.set(true);
    validateMobile();
    s->ownerNameSuccess.set(validateField(s->ownerName, s->ownerNameError, nameOk));
    const QString mail = s->email->text().trimmed();
    if (mail.isEmpty()) {
        setMarks(s->emailError, s->emailSuccess, false, false);
    } else {
        const bool ok = isEmailAddress(mail);
        setMarks(s->emailError, s->emailSuccess, !ok, ok);
    }
    // The company name is marked only for the list type in which the save requires it.
    if (listType.peek() == QLatin1String("account_customer")) {
        const bool filled = !s->companyNameController->text().trimmed().isEmpty();
        setMarks(s->companyNameError, s->companyNameSuccess, !filled, filled);
    }
}

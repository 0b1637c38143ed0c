// The job card's checks before a save, and the initial marks of an opened form.

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include "app/models/json/number_parse.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/helper/focus_helper.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/utils/ids/job_status.h"
#include "app/core/logger_helper.h"
#include "app/utils/money/typed_amount.h"
#include "app/core/round2.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"

#include <QCoro/QCoroTask>
#include <QRegularExpression>

#include <cmath>

using bx::round2;

namespace {

// Decides whether a job card may be saved and sets the error and success marks its form shows.
// validateFields handles the garage form and validateFieldsShop the shop form; both stop at the
// first failed rule, then share _validateMoneyRules, which needs readable amounts from
// _validateTypedAmounts before it calculates. Reminder and payment rules have one variant for each
// form. The opening checks, reached through triggerOpeningValidation, set the same marks without
// toasts and hold back while a form is being filled from a saved card.
std::optional<double> readNumber(const QString& text) { return bx::money::readTypedAmount(text).number(); }

// Keeps the ASCII digits 0 to 9 and drops everything else, digits of other scripts included: "+91
// 555-01" gives "9155501".
QString digitsOnly(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

// The flag lets the garage and shop checks share the money rules: validateFields passes true and
// gets the log lines, validateFieldsShop passes false.
void logLine(bool log, const char* line)
{
    if (log)
        AppLogger::d(QString::fromUtf8(line));
}

// Two places are printed even for whole values, so 5 gives "5.00" and -0.4 gives "-0.40".
QString twoDecimals(double value) { return QString::number(round2(value), 'f', 2); }

// One required value: marks it, and on a gap shows `toast` and writes `log` (when given).
bool require(bool present, bx::Rx<bool>& error, bx::Rx<bool>& success, const char* toast, const char* log = nullptr)
{
    // Both marks are written before the early return, so a value supplied since the last attempt
    // clears its old error.
    error.set(!present);
    success.set(present);
    if (present)
        return true;
    ModernToast::showError(QString::fromUtf8(toast), nullptr);
    if (log)
        AppLogger::d(QString::fromUtf8(log));
    return false;
}

} // namespace

void GenericJobsheetController::_fail(const QString& toast) { ModernToast::showError(toast, nullptr); }

// Text made of blanks counts as empty. Only the error mark is set here; a caller that shows a
// success mark sets it from the returned value.
bool GenericJobsheetController::validateField(const TextEditingController& field, bx::Rx<bool>& error)
{
    const bool filled = !field.text().trimmed().isEmpty();
    error.set(!filled);
    return filled;
}

// Garment lines count here as well as services and products. Only the presence of entries is
// tested, not their quantity or price.
bool GenericJobsheetController::_hasBillableLines() const
{
    const GenericServiceSelectionController& picker = *serviceSelectionController;
    return !picker.selectedServices.peek().isEmpty() || !picker.selectedVehicleProducts.peek().isEmpty() || !garmentItems.peek().isEmpty();
}

// The rules run in order and the first failure ends the run, so one attempt reports one problem.
// Marks belonging to later rules keep their earlier state until a run gets that far.
bool GenericJobsheetController::validateFields()
{
    FocusHelper::unfocusCurrent();
    showValidation.set(true);
    const GenericServiceSelectionController& picker = *serviceSelectionController;

    if (!require(jobCardDate.peek().has_value(), jobCardDateError, jobCardDateSuccess, "Please select a Job Card Date"))
        return false;
    if (!require(selectedVehicle().peek().has_value(), vehicleError, vehicleSuccess, "Please search and select a vehicle first.",
                 "[Validation Failed] Vehicle selection missing"))
        return false;
    if (!require(!meterReadingController->text().trimmed().isEmpty(), meterReadingError, meterReadingSuccess, "Please enter a KM reading value",
                 "[Validation Failed] Meter reading missing"))
        return false;

    const bool hasBillable = !picker.selectedServices.peek().isEmpty() || !picker.selectedVehicleProducts.peek().isEmpty();
    // A complaint alone is enough at this point, which lets a card be saved before any work is
    // priced. The ready status below asks for more.
    const bool noWork = picker.selectedComplaints.peek().isEmpty() && !hasBillable;
    serviceSelectionError.set(noWork);
    if (noWork) {
        _fail(QStringLiteral("Please select at least one complaint, service or spare part."));
        logLine(true, "[Validation Failed] No complaint, service or spare part selected");
        return false;
    }

    // A ready card needs a service or part, so one holding only complaints passes the check above
    // and is stopped here. The error mark is written again because the earlier check has just
    // cleared it.
    if (isReadyStatus()) {
        serviceSelectionError.set(!hasBillable);
        if (!hasBillable) {
            _fail(QStringLiteral("Please select at least one service or spare part when status is Ready."));
            logLine(true, "[Validation Failed] Ready status requires at least one service or spare part");
            return false;
        }
        // Quantities of parts are checked only once the card is ready; before that a part without
        // one does not block the save.
        if (!picker.selectedVehicleProducts.peek().isEmpty() && !picker.getVehicleProductsWithoutQuantity().isEmpty()) {
            _fail(QStringLiteral("Please set valid quantities for all selected vehicle parts."));
            logLine(true, "[Validation Failed] Vehicle parts missing quantity");
            return false;
        }
        if (!_validateReminderGarage())
            return false;
    }

    const QString fuelKm = fuelKmController->text().trimmed();
    // Fuel km is optional: an empty field, or isFuelKmChecked being set, clears both marks.
    // Otherwise the text must read as a number of zero or more, so "0" passes while "-5" is
    // refused.
    if (!isFuelKmChecked.peek() && !fuelKm.isEmpty()) {
        const auto km = readNumber(fuelKm);
        const bool bad = !km || *km < 0;
        fuelKmError.set(bad);
        fuelKmSuccess.set(!bad);
        if (bad) {
            _fail(QStringLiteral("Please enter a valid fuel km value"));
            logLine(true, "[Validation Failed] Fuel KM invalid");
            return false;
        }
    } else {
        fuelKmError.set(false);
        fuelKmSuccess.set(false);
    }

    // Both ends of the range pass: 0 and 100 are accepted, -1 and 101 are not. This rule has no
    // mark of its own and reports by toast.
    if (!isFuelLevelChecked.peek() && fuelLevel.peek() != 0 && (fuelLevel.peek() < 0 || fuelLevel.peek() > 100)) {
        _fail(QStringLiteral("Fuel level must be between 0 and 100"));
        logLine(true, "[Validation Failed] Fuel Level invalid");
        return false;
    }

    // The follow-up date is optional, so it never causes an error here and only earns a success
    // mark when set.
    followUpDateTimeError.set(false);
    followUpDateTimeSuccess.set(followUpDateTime.peek().has_value());

    // Amounts are settled before the payment details are looked at, so an unreadable received
    // amount is reported by its field text instead of as a missing payment.
    if (!_validateMoneyRules(true))
        return false;
    if (!_validatePaymentGarage())
        return false;
    AppLogger::d(QStringLiteral("[Validation Success] All validations passed successfully!"));
    return true;
}

// An optional reminder clears the errors but leaves the valid marks as they are. Otherwise the
// month comes first, and a missing month ends the check before the KM marks are touched.
bool GenericJobsheetController::_validateReminderGarage()
{
    CustomListController& lists = *customListController;
    if (isReminderOptional.peek()) {
        lists.reminderMonthError.set(false);
        lists.reminderKmError.set(false);
        return true;
    }
    return require(lists.selectedReminderMonth.peek().has_value(), lists.reminderMonthError, lists.reminderMonthValid,
                   "Please select reminder month", "[Validation Failed] Reminder Month missing") &&
           require(lists.selectedReminderKm.peek().has_value(), lists.reminderKmError, lists.reminderKmValid, "Please select reminder KM",
                   "[Validation Failed] Reminder KM missing");
}

// Tests that every amount can be read and sent, in four stages: the typed fields, the round off,
// the picked lines, then the totals. A failed stage keeps the later ones from running.
bool GenericJobsheetController::_validateTypedAmounts(bool log)
{
    using bx::money::readTypedAmount;
    // A negative transport keeps its own text below.
    const struct {
        const bx::Rx<QString>* typed;
        bx::Rx<QString>* error;
        // Transport alone lets a minus through at this stage, which leaves its refusal to
        // _validateMoneyRules.
        bool allowNegative;
        const char* label;
    } fields[] = {
        {&transportationAmountController, &transportationAmountErrorText, true, "Transportation"},
        {&discountAmountController, &discountAmountErrorText, false, "Discount"},
        {&advancePaymentAmountController, &advanceAmountErrorText, false, "Advance amount"},
        {&receivedPaymentAmountController, &receivedAmountErrorText, false, "Received amount"},
    };
    bool ok = true;
    // All four fields are visited even after a failure, so each one gets its error text set or
    // cleared. Only the first raises a toast: with discount and advance both unreadable, both are
    // marked and the toast names the discount.
    for (const auto& field : fields) {
        const QString error = readTypedAmount(field.typed->peek(), {.allowNegative = field.allowNegative}).error;
        field.error->set(error);
        if (!error.isEmpty() && ok) {
            _fail(QString::fromUtf8(field.label) + QStringLiteral(": ") + error);
            logLine(log, "[Validation Failed] An amount field holds no readable amount");
            ok = false;
        }
    }
    if (!ok)
        return false;
    // The round off is held as a number, so its reading error comes from roundOffTypedErrorText.
    // It is copied into the displayed text because _validateMoneyRules has just cleared that one.
    if (const QString error = roundOffTypedErrorText.peek(); !error.isEmpty()) {
        roundOffErrorText.set(error);
        _fail(QStringLiteral("Round Off: ") + error);
        logLine(log, "[Validation Failed] Round off holds no readable amount");
        return false;
    }

    // Every picked line's price and GST rate as its picker field holds them.
    for (const PickedLine& line : serviceSelectionController->pickedLines()) {
        // A price problem hides a GST problem on the same line, and the first faulty line ends the
        // check. A line without a name is announced as "Item".
        QString problem;
        if (!line.priceError.isEmpty())
            problem = QStringLiteral("price: ") + line.priceError;
        else if (!line.rateError.isEmpty())
            problem = QStringLiteral("GST: ") + line.rateError;
        if (problem.isEmpty())
            continue;
        _fail(line.name.value_or(QStringLiteral("Item")).trimmed() + QLatin1Char(' ') + problem);
        logLine(log, "[Validation Failed] A picked line holds no readable amount");
        return false;
    }

    // Amounts each within bounds can still add up to more than the server stores.
    for (const double total : {m_totalAmountWithTax.peek(), m_finalTotalAmount.peek(), roundOffAmount.peek()}) {
        // The bill with tax, the final total and the round off are each tested, since readable
        // parts do not guarantee a sum that can be stored.
        if (!bx::money::isSendableAmount(total)) {
            _fail(bx::money::tooLargeAmountText());
            logLine(log, "[Validation Failed] The bill's total is beyond what can be saved");
            return false;
        }
    }
    return true;
}

// Checks the amounts against each other: transport, then discount, then round off. The old error
// texts are cleared first, so a corrected amount does not keep its message. Readability has to be
// settled before this, because the sums below use the values directly.
bool GenericJobsheetController::_validateMoneyRules(bool log)
{
    transportationAmountErrorText.set(QString());
    discountAmountErrorText.set(QString());
    roundOffErrorText.set(QString());
    if (!_validateTypedAmounts(log))
        return false;

    // The minus must be allowed when reading, so that a negative transport arrives as a number and
    // can be refused here. It is reported at its field only, with no toast.
    const double transport = bx::money::readTypedAmount(transportationAmountController.peek(), {.allowNegative = true}).value;
    if (transport < 0) {
        transportationAmountErrorText.set(QStringLiteral("Invalid amount"));
        logLine(log, "[Validation Failed] Transportation amount invalid");
        return false;
    }

    const double total = m_totalAmountWithTax.peek();
    const double discounts = _discounts();
    // Discounts may equal the bill but not exceed it, and transport does not raise the limit. With
    // a total of 500, transport of 50 and discounts of 520 the save stops, although the net would
    // be 30.
    if (discounts > total) {
        const QString text = QStringLiteral("Max discount: ") + CurrencyHelper::controller()->activeSymbol.peek() + twoDecimals(total);
        discountAmountErrorText.set(text);
        _fail(text);
        logLine(log, "[Validation Failed] Discount amount exceeds total bill amount");
        return false;
    }

    // From here the net cannot be below zero, since transport is not negative and discounts do not
    // exceed the total. With 1000 + 50.40 - 0 the net is 1050.40, the nearest whole amount 1050,
    // and the suggestion -0.40.
    const double net = total + transport - discounts;
    const double suggested = round2(std::round(net) - net);
    // The entry is compared after rounding to two places, so 0.004 counts as no round off. Leaving
    // it at zero is accepted whatever the net's decimals are.
    const double entered = round2(roundOffAmount.peek());
    roundOffErrorText.set(QString());
    if (entered == 0)
        return true;
    // Floor gives the part above the whole amount, and its side of 0.50 decides the sign allowed:
    // 10.40 goes down, 10.60 goes up.
    const double fraction = round2(net - std::floor(net));
    // The plus sign has to be added by hand, as the number formatting writes only the minus: 10.60
    // gives "+0.40" and 10.40 gives "-0.40".
    const QString suggestion = (suggested > 0 ? QStringLiteral("+") : QString()) + twoDecimals(suggested);
    const struct {
        bool fails;
        QString errorText;
        QString toast;
        const char* log;
    } checks[] = {
        {entered > 0.99 || entered < -0.99, QStringLiteral("Round off must be within ±0.99. Suggested: "), QStringLiteral("Round off must be within ±0.99"),
         "[Validation Failed] Round off > 0.99"},
        {fraction < 0.50 && entered > 0, QStringLiteral("Round off should be negative when decimal < 0.50. Suggested: "),
         QStringLiteral("Round off should be negative. Suggested: ") + suggestion, "[Validation Failed] Round off should be negative"},
        {fraction >= 0.50 && entered < 0, QStringLiteral("Round off should be positive when decimal ≥ 0.50. Suggested: "),
         QStringLiteral("Round off should be positive. Suggested: ") + suggestion, "[Validation Failed] Round off should be positive"},
    };
    // The first failing row is the one reported, so the range goes before the sign. For a net of
    // 10.40, an entry of 1.50 breaks both rules and gets the ±0.99 message. The entry need not
    // match the suggestion: -0.10 passes for that net.
    for (const auto& check : checks) {
        if (!check.fails)
            continue;
        roundOffErrorText.set(check.errorText + suggestion);
        _fail(check.toast);
        logLine(log, check.log);
        return false;
    }
    return true;
}

// A missing payment status is tested before decision.applies, so in the garage form it blocks the
// save whenever the decision reports it. Failures here set marks and write a log line but show no
// toast.
bool GenericJobsheetController::_validatePaymentGarage()
{
    const jobsheet_money::PaymentDecision decision = jobsheet_money::paymentDecisionOf(_paymentValues());
    paymentStatusError.set(decision.statusMissing);
    if (decision.statusMissing) {
        AppLogger::d(QStringLiteral("[Validation Failed] Payment status selection (Received/Pending) is empty"));
        return false;
    }
    // Account and amount are demanded only for a payment marked "received". For any other status
    // the check ends here and leaves their two error marks untouched.
    if (!decision.applies || m_paymentReceiveOrPending.peek() != QLatin1String("received"))
        return true;
    const bool modeEmpty = decision.accountMissing;
    const bool amountInvalid = decision.amountMissing;
    // Both marks are set before the result is judged, so a payment lacking account and amount
    // shows both gaps at once.
    receivedPaymentModeError.set(modeEmpty);
    receivedPaymentAmountError.set(amountInvalid);
    if (!modeEmpty && !amountInvalid)
        return true;
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    const auto accountId = receivedPaymentAccountId.peek();
    const auto accountName = receivedPaymentAccountName.peek();
    const QString amountText = receivedPaymentAmountController.peek().trimmed();
    AppLogger::d(QStringLiteral("[Validation Failed] Payment details missing -> isModeEmpty: ") + flag(modeEmpty) + QStringLiteral(" (accountId: ") +
                 (accountId ? QString::number(*accountId) : QStringLiteral("null")) + QStringLiteral(", accountName: '") +
                 accountName.value_or(QString()) + QStringLiteral("'), isAmountInvalid: ") + flag(amountInvalid) +
                 QStringLiteral(" (amountText: '") + amountText + QStringLiteral("')"));
    return false;
}

// For a user who is not a shop user the result is false, with no toast and no mark. After the date
// the rules split: the garage flow asks for a vehicle and work, while the other flows check
// customer, product and garments or services. Both paths meet again at the money, reminder and
// payment rules.
bool GenericJobsheetController::validateFieldsShop(bool requireCustomer)
{
    if (!isShopUserSync())
        return false;
    FocusHelper::unfocusCurrent();
    showValidation.set(true);
    const GenericServiceSelectionController& picker = *serviceSelectionController;
    const bool hasBillable = !picker.selectedServices.peek().isEmpty() || !picker.selectedVehicleProducts.peek().isEmpty();
    const bool hasWork = hasBillable || !picker.selectedComplaints.peek().isEmpty();

    if (!require(jobCardDate.peek().has_value(), jobCardDateError, jobCardDateSuccess, "Please select a Job Card Date"))
        return false;

    if (isCoreBusinessGarageFlow()) {
        if (!require(selectedVehicle().peek().has_value(), vehicleError, vehicleSuccess, "Please search and select a vehicle first."))
            return false;
        if (!require(hasWork, serviceSelectionError, serviceSelectionSuccess, "Please select at least one complaint, service or spare part."))
            return false;
        // In the ready, job done and closed statuses a complaint is no longer enough; a service or
        // part must be on the card.
        if (JobStatus::isAnyOf(jobStatus.peek().trimmed(), {JobStatus::kReady, JobStatus::kJobDone, JobStatus::kClosedJob}) && !hasBillable) {
            _fail(QStringLiteral("Please select at least one service or spare part when status is Ready."));
            return false;
        }
    } else {
        CustomerSelectionController& form = *customerSelectionController;
        const QString typedMobile = form.mobile->text().trimmed();
        // The customer part counts as in use when the caller requires it, a mobile or name was
        // typed, or a customer is chosen. If none holds, a bad mobile or short name is still
        // marked below but does not stop the save.
        const bool inUse = requireCustomer || !typedMobile.isEmpty() || !form.ownerName->text().trimmed().isEmpty() ||
                           selectedCustomer.peek().has_value();

        // A lone search result is adopted without a tap if its phone agrees with the typed one.
        // With two or more results the choice stays with the user.
        if (inUse && customerSearchResults.peek().size() == 1 && !selectedCustomer.peek()) {
            const CustomerListData candidate = customerSearchResults.peek().first();
            const QString stored = candidate.phoneno.value_or(QString()).trimmed();
            // The comparison works in both directions to bridge a country prefix. A stored
            // "+9155501" ends with a typed "55501", and a typed "+9155501" ends with the digits of
            // a stored "555 01".
            const QString storedDigits = digitsOnly(stored);
            // Both sides need digits: an empty stored phone would otherwise match any number.
            const bool matches = !storedDigits.isEmpty() && !digitsOnly(typedMobile).isEmpty() &&
                                 (stored.endsWith(typedMobile) || typedMobile.endsWith(storedDigits));
            if (matches) {
                // The selection is kept in two places, this controller and the customer form, and
                // both must be set together. Clearing isAddNewProduct also matters further down,
                // where it helps decide whether a product is required.
                selectedCustomer.set(candidate);
                form.selectedCustomer.set(candidate);
                isAddNewProduct.set(false);
                // Only blank fields are filled, so text already typed is kept. This has to happen
                // before the name check below, which then sees the adopted name.
                if (form.ownerName->text().trimmed().isEmpty() && candidate.username)
                    form.ownerName->setText(*candidate.username);
                if (form.email->text().trimmed().isEmpty() && candidate.email)
                    form.email->setText(*candidate.email);
            }
        }

        const ValidationResult mobileCheck = MobileValidator::validateMobile(typedMobile, mobileCountry.peek());
        form.mobileError.set(!mobileCheck.isValid);
        form.mobileSuccess.set(mobileCheck.isValid);
        if (inUse && !mobileCheck.isValid) {
            _fail(mobileCheck.errorMessage.value_or(QStringLiteral("Please enter a valid mobile number (at least 10 digits)")));
            return false;
        }
        const struct {
            TextEditingController* field;
            const bx::Rx<std::optional<Country>>* country;
            const char* fallback;
        } extraPhones[] = {{form.mobilephone2, &phone2Country, "Please enter a valid Phone 2"},
                           {form.mobilephone3, &phone3Country, "Please enter a valid Phone 3"}};
        // The second and third phones are optional, but once typed each must be valid for its own
        // country, even when the customer part is not in use. They have no marks and report by
        // toast.
        for (const auto& phone : extraPhones) {
            const QString number = phone.field->text().trimmed();
            if (number.isEmpty())
                continue;
            const ValidationResult check = MobileValidator::validateMobile(number, phone.country->peek());
            if (!check.isValid) {
                _fail(check.errorMessage.value_or(QString::fromUtf8(phone.fallback)));
                return false;
            }
        }

        // Three characters after trimming is the minimum: "Al" is marked as an error, "Ali"
        // passes.
        const bool nameValid = form.ownerName->text().trimmed().size() >= 3;
        form.ownerNameError.set(!nameValid);
        form.ownerNameSuccess.set(nameValid);
        if (inUse && !nameValid) {
            _fail(QStringLiteral("Please enter customer name"));
            return false;
        }
        // Search results with none selected block the save only when the caller requires a
        // customer; this includes a single result whose phone did not match.
        if (inUse && requireCustomer && !customerSearchResults.peek().isEmpty() && !selectedCustomer.peek()) {
            _fail(QStringLiteral("Please select Customer Status"));
            return false;
        }

        // A product is required in the product flow or while a new one is being added. Either a
        // selected product or a typed name satisfies it, and the success mark is also set when
        // none is required.
        const bool productRequired = isCoreBusinessProductFlow() || isAddNewProduct.peek();
        const bool productGiven = selectedProduct().peek().has_value() || !productNameController().text().trimmed().isEmpty();
        productNameError().set(productRequired && !productGiven);
        productNameSuccess().set(!productRequired || productGiven);
        if (productRequired && !productGiven) {
            _fail(QStringLiteral("Please enter or select product name"));
            return false;
        }

        const bool laundry = isCoreBusinessLaundryFlow();
        if (laundry) {
            int counted = 0;
            bool complete = true;
            for (const GarmentLine& garment : garmentItems.peek()) {
                // Rows that are unselected or whose quantity does not read as at least 1 are
                // skipped, not treated as errors. A row that counts needs a name and a price text,
                // and one incomplete row fails the whole list: quantities 2 and 0 count as one
                // row, and only the first needs a price.
                if (!garment || !garment->isSelected.peek())
                    continue;
                const QString quantity = garment->quantityController.text().trimmed();
                if (bx::json::parseIntegerText(quantity.toStdString()).value_or(0) < 1)
                    continue;
                ++counted;
                if (garment->garmentName.peek().trimmed().isEmpty() || quantity.isEmpty() || garment->priceController.text().trimmed().isEmpty())
                    complete = false;
            }
            const bool valid = counted > 0 && complete;
            garmentError.set(!valid);
            if (!valid) {
                _fail(QStringLiteral("Please add at least one garment with item, quantity, and price."));
                return false;
            }
        }
        // A core service is demanded only when there are any to choose from. Laundry is exempt, as
        // its garments stand for the work.
        if (!laundry && !coreServices.peek().isEmpty() && !selectedCoreService.peek()) {
            serviceSelectionError.set(true);
            serviceSelectionSuccess.set(false);
            _fail(QStringLiteral("Please select at least one service"));
            return false;
        }
        if (!laundry) {
            if (!require(hasWork, serviceSelectionError, serviceSelectionSuccess, "Please select at least one complaint, service or spare part."))
                return false;
        } else {
            // Laundry reports its lines through garmentError, so the marks left by the service
            // rule are cleared here.
            serviceSelectionError.set(false);
            serviceSelectionSuccess.set(false);
        }
    }

    followUpDateTimeError.set(false);
    followUpDateTimeSuccess.set(followUpDateTime.peek().has_value());
    if (!_validateMoneyRules(false))
        return false;
    if (!_validateReminderShop())
        return false;
    return _validatePaymentShop();
}

// The month is needed in every shop flow, the KM only in the garage flow. When no reminder is due
// the errors are cleared, and the valid marks simply show what is already chosen.
bool GenericJobsheetController::_validateReminderShop()
{
    CustomListController& lists = *customListController;
    const bool applies = (isReadyForDeliveryStatusShop() || isCloseJobStatus()) && !isReminderOptional.peek();
    if (!applies) {
        lists.reminderMonthError.set(false);
        lists.reminderKmError.set(false);
        lists.reminderMonthValid.set(lists.selectedReminderMonth.peek().has_value());
        lists.reminderKmValid.set(lists.selectedReminderKm.peek().has_value());
        return true;
    }
    // The defaults are in place at once only when the settings and lists are loaded already.
    if (!lists.selectedReminderMonth.peek())
        bx::startDetached(populateFromSharedSettings(false), QStringLiteral("reminder defaults"));
    if (!require(lists.selectedReminderMonth.peek().has_value(), lists.reminderMonthError, lists.reminderMonthValid, "Please select reminder month"))
        return false;
    if (!isCoreBusinessGarageFlow())
        return true;
    // The defaults are asked for again here because a month that was already chosen skips the
    // first call, while the KM can still be empty.
    if (!lists.selectedReminderKm.peek())
        bx::startDetached(populateFromSharedSettings(false), QStringLiteral("reminder defaults"));
    return require(lists.selectedReminderKm.peek().has_value(), lists.reminderKmError, lists.reminderKmValid, "Please select reminder KM");
}

// Looks at the payment status only: a missing account or amount does not stop a shop save here.
// When the decision does not apply, the mark stays as it was.
bool GenericJobsheetController::_validatePaymentShop()
{
    const jobsheet_money::PaymentDecision decision = jobsheet_money::paymentDecisionOf(_paymentValues());
    if (!decision.applies)
        return true;
    paymentStatusError.set(decision.statusMissing);
    return !decision.statusMissing;
}

// Marks the garage form as it opens, without toasts and without a result. While the form is being
// filled from a saved card only the meter reading's error is set; judging the rest would mark
// values that are still to be filled in.
void GenericJobsheetController::triggerInitialValidation()
{
    const bool quiet = isPopulatingFromDetail.peek();
    const GenericServiceSelectionController& picker = *serviceSelectionController;
    CustomListController& lists = *customListController;
    showValidation.set(true);
    const bool filled = validateField(*meterReadingController, meterReadingError);
    if (quiet)
        return;
    const bool hasVehicle = selectedVehicle().peek().has_value();
    vehicleError.set(!hasVehicle);
    vehicleSuccess.set(hasVehicle);
    meterReadingSuccess.set(filled);
    const QString fuelKm = fuelKmController->text().trimmed();
    // The same rule as in validateFields, so the mark shown on opening agrees with what a save
    // would say about this text.
    if (!isFuelKmChecked.peek() && !fuelKm.isEmpty()) {
        const auto km = readNumber(fuelKm);
        fuelKmError.set(!km || *km < 0);
        fuelKmSuccess.set(km && *km >= 0);
    } else {
        fuelKmError.set(false);
        fuelKmSuccess.set(false);
    }
    followUpDateTimeError.set(false);
    followUpDateTimeSuccess.set(followUpDateTime.peek().has_value());
    jobCardDateError.set(!jobCardDate.peek().has_value());
    jobCardDateSuccess.set(jobCardDate.peek().has_value());
    const bool monthChosen = lists.selectedReminderMonth.peek().has_value();
    const bool kmChosen = lists.selectedReminderKm.peek().has_value();
    // Errors appear only when the reminder is due, in the ready or delivered status and not
    // optional. The valid marks follow the choice alone, so a chosen month shows as valid in any
    // status.
    const bool required = (isReadyStatus() || isDeliveredStatus()) && !isReminderOptional.peek();
    lists.reminderMonthError.set(required && !monthChosen);
    lists.reminderMonthValid.set(monthChosen);
    lists.reminderKmError.set(required && !kmChosen);
    lists.reminderKmValid.set(kmChosen);
    const bool hasWork = !picker.selectedComplaints.peek().isEmpty() || !picker.selectedServices.peek().isEmpty() ||
                         !picker.selectedVehicleProducts.peek().isEmpty();
    serviceSelectionError.set(!hasWork);
    serviceSelectionSuccess.set(hasWork);
}

// Callers pick the rule set through the flag. Asking for shop rules as a user who is not a shop
// user sets nothing, because the shop variant returns at once.
void GenericJobsheetController::triggerOpeningValidation(bool shopRules)
{
    if (shopRules)
        triggerInitialValidationShop();
    else
        triggerInitialValidation();
}

void GenericJobsheetController::triggerInitialValidationShop()
{
    if (!isShopUserSync())
        return;
    const bool populating = isPopulatingFromDetail.peek();
    // The first block is skipped only when an existing card is being filled. A new card that is
    // being filled still gets those marks, but in both cases the run ends before the follow-up and
    // reminder marks.
    const bool quiet = populating && isEditMode.peek();
    const GenericServiceSelectionController& picker = *serviceSelectionController;
    CustomListController& lists = *customListController;
    CustomerSelectionController& form = *customerSelectionController;
    showValidation.set(true);
    if (!quiet) {
        jobCardDateError.set(!jobCardDate.peek().has_value());
        jobCardDateSuccess.set(jobCardDate.peek().has_value());
        const ValidationResult mobileCheck = MobileValidator::validateMobile(form.mobile->text().trimmed(), mobileCountry.peek());
        form.mobileError.set(!mobileCheck.isValid);
        form.mobileSuccess.set(mobileCheck.isValid);
        const bool nameValid = form.ownerName->text().trimmed().size() >= 3;
        form.ownerNameError.set(!nameValid);
        form.ownerNameSuccess.set(nameValid);
        const QString mail = form.email->text().trimmed();
        static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
        const bool mailValid = !mail.isEmpty() && pattern.match(mail).hasMatch();
        // Email is optional, so a blank field gets neither mark; a text that does not match gets
        // the error.
        form.emailError.set(!mail.isEmpty() && !mailValid);
        form.emailSuccess.set(mailValid);
        bool hasWork = !picker.selectedComplaints.peek().isEmpty() || !picker.selectedServices.peek().isEmpty() ||
                       !picker.selectedVehicleProducts.peek().isEmpty();
        if (!isCoreBusinessGarageFlow()) {
            // A missing product is not shown as an error on opening, it merely lacks the success
            // mark. The save check is the one that demands it.
            productNameError().set(false);
            productNameSuccess().set(selectedProduct().peek().has_value() || !productNameController().text().trimmed().isEmpty());
            // Outside the garage flow a chosen core service counts as work, in addition to
            // complaints, services and parts.
            hasWork = hasWork || selectedCoreService.peek().has_value();
        } else {
            const bool hasVehicle = selectedVehicle().peek().has_value();
            vehicleError.set(!hasVehicle);
            vehicleSuccess.set(hasVehicle);
        }
        serviceSelectionError.set(!hasWork);
        serviceSelectionSuccess.set(hasWork);
    }
    if (populating)
        return;
    followUpDateTimeError.set(false);
    followUpDateTimeSuccess.set(followUpDateTime.peek().has_value());
    const bool monthChosen = lists.selectedReminderMonth.peek().has_value();
    const bool kmChosen = lists.selectedReminderKm.peek().has_value();
    const bool required = (isReadyForDeliveryStatusShop() || isCloseJobStatus()) && !isReminderOptional.peek();
    lists.reminderMonthError.set(required && !monthChosen);
    lists.reminderMonthValid.set(monthChosen);
    // The KM marks are left alone when a reminder is due outside the garage flow, which matches
    // _validateReminderShop, where such a card is asked for the month only.
    if (!required || isCoreBusinessGarageFlow()) {
        lists.reminderKmError.set(required && !kmChosen);
        lists.reminderKmValid.set(kmChosen);
    }
}

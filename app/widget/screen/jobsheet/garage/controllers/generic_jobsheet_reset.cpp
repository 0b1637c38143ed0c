// Bringing the engine back to an empty form: before a new card, before another card loads and
// after a save.

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include "app/core/logger_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/settings/invoice_setting/controller/invoice_setting_controller.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>

// Returns the engine's observables, text fields and maps to their starting values by two routes
// that share the small helpers. resetForm revives the whole engine, with its disposed flag, draft
// baseline and validation flags. resetAllFormFields clears the entry fields for everyone and then,
// for shop users only, the customer, product, brand and garment state. A finished save picks the
// route by user kind, so a new form field has to be considered in both. The helpers also write
// into the service picker, the custom lists and the customer form, which are shared objects.
void GenericJobsheetController::_resetEmployeeMaps()
{
    employeeServiceCommissions.clear();
    employeeProductCommissions.clear();
    employeeServiceCheckStatuses.clear();
    employeeProductCheckStatuses.clear();
    employeeServiceCheckDisabled.clear();
    employeeProductCheckDisabled.clear();
}

void GenericJobsheetController::_resetPickerSelection()
{
    // The picker is a separate controller that outlives one card, so whatever stays selected in it
    // would show up on the next form.
    GenericServiceSelectionController& picker = *serviceSelectionController;
    picker.selectedServices.set({});
    picker.selectedComplaints.set({});
    picker.selectedVehicleProducts.set({});
    picker.disposePriceControllers();
    picker.clearPriceControllers();
    picker.selectedAmcPlan.set(std::nullopt);
    picker.selectedAmcSubscription.set(std::nullopt);
    picker.purchasedAmcSubscriptionId.set(std::nullopt);
    // The engine keeps its own subscription id beside the picker's. The save code clears the two
    // together as well, so they should not be reset apart.
    selectedAmcSubscriptionId.set(std::nullopt);
}

void GenericJobsheetController::_resetTotals()
{
    for (bx::Rx<double>* total : {&m_totalTaxableAmount, &m_totalSgstAmount, &m_totalCgstAmount, &m_totalIgstAmount, &m_totalAmountWithTax,
                                  &roundOffAmount, &m_finalTotalAmount})
        total->set(0.0);
    // The invoice type has a working default instead of an empty text.
    m_calculatedInvoiceType.set(QStringLiteral("GST"));
    totalsUpdatedAt.set(bx::Clock::instance().nowMs());
}

// Also guards the next card: what stays set here steers the payments and status calls of a later
// update.
void GenericJobsheetController::_resetStatusAndPayments()
{
    jobStatus.set(QString());
    // These are one-time requests that _applyStatusAfterUpdate acts on. One left raised would
    // change the status of the next card that is updated.
    for (bx::Rx<bool>* flag : {&markDeliveredOnSave, &reopenDeliveredOnSave, &reworkClosedJobOnSave, &closeJobOnSave})
        flag->set(false);
    receivedPaymentId.set(QString());
    advancePaymentId.set(QString());
    // A discount id left behind would make the next shop update change that old discount entry
    // instead of adding a new one.
    discountPaymentId.set(QString());
    m_advancePayments.set({});
    m_receivedPayments.set({});
    m_discountPayments.set({});
}

void GenericJobsheetController::_clearPaymentFields()
{
    advancePaymentNote.set(QString());
    receivedPaymentNote.set(QString());
    m_paymentReceiveOrPending.set(QString());
    // Amounts are typed text, so blank means "nothing to post", which is not the same as a typed
    // 0.
    for (bx::Rx<QString>* amount : {&advancePaymentAmountController, &receivedPaymentAmountController, &discountAmountController,
                                    &transportationAmountController})
        amount->set(QString());
}

void GenericJobsheetController::_disposeGarments()
{
    // Disposed from a copy moved out of the list: the observable is already empty while the
    // lines go, and a screen holding a line keeps a valid, disposed object.
    QList<GarmentLine> lines = garmentItems.peek();
    garmentItems.set({});
    // Reading through std::as_const keeps the loop from detaching a list whose data may still be
    // shared. Null entries are skipped.
    for (const GarmentLine& line : std::as_const(lines)) {
        if (line)
            line->dispose();
    }
}

void GenericJobsheetController::resetForm()
{
    AppLogger::d(QStringLiteral("GenericJobsheetController.resetForm() called, resetting _isDisposed flag"));
    // The same engine object can serve another form after it was disposed, so the mark is lifted
    // before any field is touched.
    _isDisposed = false;
    draftBaselineHash.reset();
    lastDraftSavedAt.reset();
    // addJobSheet raises this when a draft comes back without an id. Lowering it lets the new form
    // save drafts again.
    m_draftAutoSaveStopped = false;
    _resetEmployeeMaps();
    complaintCheckStatuses.clear();
    selectedVehicle().set(std::nullopt);
    vehicleList.set({});
    jobList.set({});
    m_jobListDetail.set({});
    _resetPickerSelection();
    // A saved draft leaves its card id here and turns edit mode on. Both have to go, or the next
    // form would still count as that card.
    m_selectedJobsheetId.set(std::nullopt);
    selectedProduct().set(std::nullopt);
    loadedProduct.set(std::nullopt);
    isAddNewProduct.set(false);
    _clearAllFields();
    // The flags follow the text fields, so one raised by a listener while a field is being cleared
    // is lowered again here.
    resetTypingStates();
    resetErrorStates();
    resetSuccsesStates();
    showValidation.set(false);
    isEditMode.set(false);
    jobsheetImages.set({});
    _disposeGarments();

    CustomListController& lists = *customListController;
    lists.selectedReminderMonth.set(std::nullopt);
    lists.selectedReminderKm.set(std::nullopt);
    lists.selectedJobCardType.set(std::nullopt);
    for (bx::Rx<bool>* flag : {&lists.reminderKmError, &lists.reminderMonthError, &lists.jobCardTypeError, &lists.reminderKmValid,
                               &lists.reminderMonthValid, &lists.jobCardTypeValid})
        flag->set(false);
    isReminderOptional.set(false);
    selectedEmployees.set({});
    insurance.set(QString());
    // This repeats part of _clearAllFields on purpose of order: that method swallows an exception
    // half-way, and these calls run even then.
    _clearPaymentFields();
    _resetTotals();
    _resetStatusAndPayments();
    // Started after the reminder choices were blanked, since the other order could wipe what it
    // fills in. It is not awaited, so resetForm may return before the defaults have arrived.
    bx::startDetached(populateFromSharedSettings(false), QStringLiteral("reminder defaults after reset"));
    serviceSelectionController->bumpRefresh();
}

// Clears the typed part of the form as one guarded block. An exception is logged and not passed
// on, but the fields after the failing step keep their values, so the order of steps matters.
void GenericJobsheetController::_clearAllFields()
{
    try {
        for (TextEditingController* field : {vehicleNumberController, meterReadingController, &jobDescriptionController()})
            field->clear();
        for (bx::Rx<QString>* amount : {&advancePaymentAmountController, &receivedPaymentAmountController, &discountAmountController,
                                        &transportationAmountController})
            amount->set(QString());
        receivedPaymentNote.set(QString());
        receivedPaymentAccountName.set(std::nullopt);
        receivedPaymentAccountId.set(std::nullopt);
        // Round-off starts from the shop's invoice setting, not from a fixed false.
        isCheckRoundOff.set(bx::screenController<InvoiceSettingController>()->isRoundOffOn());
        for (bx::Rx<QString>* error : {&advanceAmountErrorText, &receivedAmountErrorText, &roundOffTypedErrorText})
            error->set(QString());
        _resetTotals();
        advancePaymentNote.set(QString());
        advancePaymentAccountName.set(std::nullopt);
        advancePaymentAccountId.set(std::nullopt);
        fuelKmController->clear();
        fuelLevel.set(0);
        isFuelLevelChecked.set(false);
        isFuelKmChecked.set(false);
        birthDate().set(std::nullopt);
        anniversaryDate().set(std::nullopt);
        // The date is preset to now, not emptied, which is why its error flag goes down and its
        // success flag goes up.
        jobCardDate.set(_now());
        jobCardDateError.set(false);
        jobCardDateSuccess.set(true);
        remarkController->clear();
        customerSelectionController->resetFormState();
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error clearing job card fields: ") + QString::fromUtf8(e.what()));
    }
}

void GenericJobsheetController::resetTypingStates()
{
    isTypingVehicleNumber.set(false);
    isTypingMeterReading.set(false);
}

// Covers the engine's flags and four flags of the customer form. The flags for mobile, email and
// owner name belong to resetCustomerFields.
void GenericJobsheetController::resetErrorStates()
{
    for (bx::Rx<bool>* flag : {&vehicleError, &meterReadingError, &serviceSelectionError, &paymentStatusError, &receivedPaymentModeError,
                               &receivedPaymentAmountError, &jobCardDateError})
        flag->set(false);
    CustomerSelectionController& form = *customerSelectionController;
    for (bx::Rx<bool>* flag : {&form.birthDateError, &form.anniversaryDateError, &form.locationError, &form.addressError})
        flag->set(false);
}

void GenericJobsheetController::resetSuccsesStates()
{
    vehicleSuccess.set(false);
    meterReadingSuccess.set(false);
    serviceSelectionSuccess.set(false);
    // The one success flag that resets to true, because an untouched form already carries a date.
    jobCardDateSuccess.set(true);
    CustomerSelectionController& form = *customerSelectionController;
    for (bx::Rx<bool>* flag : {&form.birthDateSuccess, &form.anniversaryDateSuccess, &form.locationSuccess, &form.addressSuccess})
        flag->set(false);
}

// Works in two stages: the first runs for everyone, the second only for shop users. Unlike
// resetForm, it leaves the disposed flag and the draft baseline as they are.
void GenericJobsheetController::resetAllFormFields()
{
    m_draftAutoSaveStopped = false;
    _resetEmployeeMaps();
    for (TextEditingController* field : {vehicleNumberController, meterReadingController, fuelKmController, remarkController})
        field->clear();
    isTypingVehicleNumber.set(false);
    isTypingMeterReading.set(false);
    isTypingFuelKm.set(false);
    for (bx::Rx<bool>* flag : {&vehicleError, &meterReadingError, &serviceSelectionError, &fuelKmError, &vehicleSuccess, &meterReadingSuccess,
                               &serviceSelectionSuccess, &fuelKmSuccess})
        flag->set(false);
    jobCardDate.set(_now());
    jobCardDateError.set(false);
    jobCardDateSuccess.set(true);
    selectedVehicle().set(std::nullopt);
    vehicleList.set({});
    jobList.set({});
    m_jobListDetail.set({});
    _resetPickerSelection();
    jobsheetImages.set({});
    selectedEmployees.set({});
    CustomListController& lists = *customListController;
    lists.selectedReminderMonth.set(std::nullopt);
    lists.selectedReminderKm.set(std::nullopt);
    for (bx::Rx<bool>* flag : {&lists.reminderKmError, &lists.reminderMonthError, &lists.reminderKmValid, &lists.reminderMonthValid})
        flag->set(false);
    isReminderOptional.set(false);
    fuelLevel.set(0);
    isFuelLevelChecked.set(false);
    isFuelKmChecked.set(false);
    isEditMode.set(false);
    isLoading.set(false);
    _resetStatusAndPayments();
    _clearPaymentFields();
    _resetTotals();
    // Placed before the early return, so the picker is refreshed for both kinds of user.
    serviceSelectionController->bumpRefresh();
    if (!isShopUserSync())
        return;

    selectedCustomer.set(std::nullopt);
    customerSelectionController->resetFormState();
    customerSearchResults.set({});
    selectedProduct().set(std::nullopt);
    loadedProduct.set(std::nullopt);
    isAddNewProduct.set(false);
    productSuggestions().set({});
    brandSuggestions.set({});
    _disposeGarments();
    internalNotesController->clear();
    remarkController->clear();
    deliveryType.set(QString());
    expectedDeliveryDate.set(std::nullopt);
    productNameController().clear();
    productNameSuccess().set(false);
    productNameError().set(false);
    selectedBrandName.set(std::nullopt);
    brandNames.set({});
    brandNameController->clear();
    brandNameError.set(false);
    brandNameSuccess.set(false);
    brandSelections.set({});
    resetCustomerFields();
    selectedCoreService.set(std::nullopt);
    // The service list is kept while a core business is chosen: with id 5 it stays, with no id or
    // 0 it is emptied. The null test comes first because the value may only be read when there is
    // one.
    if (!coreBusinessId.peek() || *coreBusinessId.peek() < 1)
        coreServices.set({});
    m_selectedJobsheetId.set(std::nullopt);
}

void GenericJobsheetController::resetCustomerFields()
{
    // Checked here again because the method can also be called on its own; for other users it
    // changes nothing.
    if (!isShopUserSync())
        return;
    CustomerSelectionController& form = *customerSelectionController;
    for (TextEditingController* field : {form.mobile, form.mobilephone2, form.mobilephone3, form.email, form.ownerName})
        field->clear();
    for (bx::Rx<bool>* flag : {&form.mobileError, &form.emailError, &form.ownerNameError, &form.isTypingName, &form.isTypingEmail,
                               &form.mobileSuccess, &form.emailSuccess, &form.ownerNameSuccess})
        flag->set(false);
    phone2Country.set(std::nullopt);
    phone3Country.set(std::nullopt);
}

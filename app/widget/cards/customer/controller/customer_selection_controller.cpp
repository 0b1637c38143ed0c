/*
 * Looks a customer up by phone number and fills a customer form from the reply, keeping a value,
 * an error flag and a success flag for many of its fields. A search is scheduled through the
 * debouncer, its reply is checked against the number now in the mobile field, and then either the
 * first match is filled in or the data of an earlier match is taken out again. The "original"
 * snapshots record what was filled in, which is how a later miss tells untouched data from the
 * user's own edits. The tax number checks read the form fields themselves, so the fields have to
 * be written before the checks run.
 */
#include "app/widget/cards/customer/controller/customer_selection_controller.h"

#include "app/utils/helper/core_business_flow_helper.h"
#include "app/utils/helper/gst_validator.h"
#include "app/core/logger_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QDateTime>
#include <QRegularExpression>

#include <exception>
#include <initializer_list>

namespace {

// An empty value becomes a null QString, so callers can test the result with isEmpty().
QString anyText(const bx::json::AnyValue& value) { return value.isEmpty() ? QString() : value.text(); }
QString optText(const std::optional<QString>& value) { return value.value_or(QString()); }

// A number in a form field: 12.0 as "12", not "12.0".
QString anyNumberText(const bx::json::AnyValue& value)
{
    if (value.isNumber()) {
        const double n = value.number();
        // The trip through qint64 finds whole numbers: 12.0 comes back equal and is written "12",
        // while 12.5 comes back as 12 and falls through to the plain text.
        if (n == double(qint64(n)))
            return QString::number(qint64(n));
    }
    return anyText(value);
}

// Blanks around the number are accepted, so " 7" gives 7, while "7a" and an empty text give 0. The
// callers take 0 as "no id".
int parseIntOrZero(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Writes both flags together so that neither keeps a value from an earlier check. False and false
// is the neutral state: nothing to complain about and nothing confirmed.
void setPair(bx::Rx<bool>& error, bx::Rx<bool>& success, bool isError, bool isSuccess)
{
    error.set(isError);
    success.set(isSuccess);
}

} // namespace

CustomerSelectionController::CustomerSelectionController(QObject* parent)
    : QObject(parent),
      customListController(bx::screenController<CustomListController>()),
      mobileFocusNode(new FocusNode(this)),
      mobile(new TextEditingController(this)),
      mobilephone2(new TextEditingController(this)),
      mobilephone3(new TextEditingController(this)),
      ownerName(new TextEditingController(this)),
      companyNameController(new TextEditingController(this)),
      email(new TextEditingController(this)),
      maskedEmailController(new TextEditingController(this)),
      addressController(new TextEditingController(this)),
      flatHouseNumberController(new TextEditingController(this)),
      buildingSocietyNameController(new TextEditingController(this)),
      wingController(new TextEditingController(this)),
      areaController(new TextEditingController(this)),
      pincodeController(new TextEditingController(this)),
      locationController(new TextEditingController(this)),
      cityController(new TextEditingController(this)),
      stateController(new TextEditingController(this)),
      countryController(new TextEditingController(this)),
      customerGradeController(new TextEditingController(this)),
      panController(new TextEditingController(this)),
      aadharController(new TextEditingController(this)),
      gstController(new TextEditingController(this))
{
    // Comes last because it may set isLaundryFlow at once, which needs the members to be
    // constructed.
    _initLaundryFlowListener();
}

CustomerSelectionController::~CustomerSelectionController() = default;

// False when no customer is selected, and also when the customer carries no addBy value.
bool CustomerSelectionController::isSelfRegistered() const
{
    const auto& customer = selectedCustomer.peek();
    return customer && customer->addBy.value_or(QString()) == QLatin1String("user");
}

// ---- lookup ----

QCoro::Task<void> CustomerSelectionController::searchCustomerByPhone(QString phone, CustomerSearchOptions options)
{
    // Awaiting this method does not wait for the search: it returns once the run is scheduled, and
    // the outcome arrives through customerSearchResults and hasSearched. An empty number is still
    // searched when autoSelect is off.
    if (!phone.isEmpty() || !options.autoSelect) {
        // Forgets the number in progress, so the repeat guard in _executeSearch lets the same
        // number through again.
        if (options.forceSearch)
            lastSearchedPhone.reset();
        // Captures the number and options by value, because the run happens after this call's
        // parameters are gone.
        searchDebounce.run([this, phone, options] { bx::startDetached(_executeSearch(phone, options), QStringLiteral("customer search")); });
        co_return;
    }
    // An emptied number in auto-fill mode: a run still pending stays scheduled, its reply is
    // dropped by the stale check.
    _clearForEmptyNumber();
    // An empty id stands for "no customer", the same signal _notFound gives.
    if (options.onFetchVehicleList)
        co_await options.onFetchVehicleList(QString());
}

// Puts hasSearched back to false, so the empty result list reads as "not searched yet". After a
// search without a match the list is empty too, but hasSearched is true.
void CustomerSelectionController::_clearForEmptyNumber()
{
    customerSearchResults.set({});
    hasSearched.set(false);
    selectedCustomer.set(std::nullopt);
    for (TextEditingController* field : {ownerName, mobilephone2, mobilephone3, email, cityController, stateController, countryController,
                                         flatHouseNumberController, buildingSocietyNameController, wingController, areaController})
        field->clear();
    showMobilephone2.set(false);
    showMobilephone3.set(false);
    originalMobilephone2.set(QString());
    originalMobilephone3.set(QString());
    city.set(QString());
    state.set(QString());
    country.set(QString());
    selectedTagIds.set({});
    selectedTagNames.set({});
}

QCoro::Task<void> CustomerSelectionController::_executeSearch(QString phone, CustomerSearchOptions options)
{
    // A second request for the number already being fetched is dropped; a different number goes
    // ahead. finish() forgets the number at the end, so the same one can be looked up again later.
    if (isSearching.peek() && lastSearchedPhone == phone)
        co_return;
    lastSearchedPhone = phone;
    isSearching.set(true);
    // Has to run on each way out below this point, or isSearching would stay true and repeats of
    // this number would be refused.
    const auto finish = [this] {
        isSearching.set(false);
        lastSearchedPhone.reset();
    };
    try {
        const QList<CustomerListData> found =
            co_await bx::ownedBy(this, customListController->fetchCustomersList(phone, 1, options.type));
        // The user may have typed on while the request ran: a reply for "98765" is dropped once
        // the field holds "987654". The field is trimmed for the comparison, so `phone` must be
        // passed trimmed too, unless skipStaleCheck is set because the search text is not what the
        // mobile field holds.
        if (!options.skipStaleCheck && mobile->text().trimmed() != phone) {
            finish();
            co_return;
        }
        customerSearchResults.set(found);
        hasSearched.set(true);
        // With several matches the first one is filled in. Without autoSelect the form stays as it
        // is and just the result list is published.
        if (options.autoSelect) {
            if (!found.isEmpty())
                co_await _autoFill(found.first(), options.onFetchVehicleList);
            else
                co_await _notFound(options.onFetchVehicleList);
        }
    } catch (const std::exception& e) {
        // Also catches failures from within _autoFill and _notFound, including those of the
        // vehicle callback. _autoFill lowers isAutoFilling only at its normal end, so it is
        // lowered here as well. Fields already filled keep their values.
        AppLogger::e(QStringLiteral("Error searching customer: ") + QString::fromUtf8(e.what()));
        hasSearched.set(true);
        customerSearchResults.set({});
        isAutoFilling.set(false);
    }
    finish();
}

// Tries the ISO forms before the day-first patterns, so "2024-03-05" and "05-03-2024" both give 5
// March 2024. A text with a time yields the date as written, without conversion to the local time
// zone. Nothing readable gives nullopt.
std::optional<QDate> CustomerSelectionController::parseCustomerDate(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (const QDateTime at = QDateTime::fromString(t, Qt::ISODateWithMs); at.isValid())
        return at.date();
    if (const QDate day = QDate::fromString(t, Qt::ISODate); day.isValid())
        return day;
    for (const char* pattern : {"dd-MM-yyyy", "dd/MM/yyyy", "yyyy-MM-dd"}) {
        if (const QDate day = QDate::fromString(t, QString::fromLatin1(pattern)); day.isValid())
            return day;
    }
    return std::nullopt;
}

// Fills the form from one customer in numbered steps whose order matters, since later checks read
// fields written earlier. The one wait is the vehicle callback in step 14, so the form is complete
// before that starts. isAutoFilling is raised before the first field is written and lowered after
// the callback returns.
QCoro::Task<void> CustomerSelectionController::_autoFill(CustomerListData c, FetchVehicleList onFetchVehicleList)
{
    // 1
    isAutoFilling.set(true);
    validationTriggered.set(true);
    isEditingMobile.set(false);

    // 2 and 3
    const QString mail = optText(c.email);
    ownerName->setText(optText(c.username));
    companyNameController->setText(optText(c.companyName));
    email->setText(mail);
    // Sets or clears the masked text in both cases, so the address of a previously filled customer
    // does not stay behind.
    if (!mail.isEmpty())
        maskedEmailController->setText(maskEmail(mail));
    else
        maskedEmailController->clear();
    const QString cityText = anyText(c.city), stateText = anyText(c.state), countryText = anyText(c.country);
    cityController->setText(cityText);
    stateController->setText(stateText);
    countryController->setText(countryText);
    addressController->setText(anyText(c.address));
    // These parts may arrive as numbers, and anyNumberText keeps a flat number 12.0 from showing
    // as "12.0".
    flatHouseNumberController->setText(anyNumberText(c.flatHouseNumber));
    buildingSocietyNameController->setText(anyNumberText(c.buildingSocietyName));
    wingController->setText(anyNumberText(c.wing));
    areaController->setText(anyNumberText(c.area));
    pincodeController->setText(anyNumberText(c.pinCode));
    locationController->setText(anyText(c.location));
    city.set(cityText);
    state.set(stateText);
    country.set(countryText);
    selectedCustomer.set(c);

    // 4
    originalMobile.set(mobile->text());
    // The snapshots must hold exactly what the fields received, because _notFound treats a field
    // that differs from its snapshot as edited by the user.
    originalEmail.set(mail);
    originalOwnerName.set(optText(c.username));
    originalCompanyName.set(optText(c.companyName));
    originalPanNumber.set(optText(c.panNumber));
    originalAadharNumber.set(optText(c.aadharNumber));
    originalGstNumber.set(optText(c.gstNumber));
    originalAddress.set(anyText(c.address));
    // Taken from the field and not from the record: the field shows "12" for a 12.0, and a
    // snapshot of the raw text would look like an edit.
    originalFlatHouseNumber.set(flatHouseNumberController->text());
    originalBuildingSocietyName.set(buildingSocietyNameController->text());
    originalWing.set(wingController->text());
    originalArea.set(areaController->text());
    originalPinCode.set(pincodeController->text());
    originalLocation.set(anyText(c.location));
    originalCity.set(cityText);
    originalState.set(stateText);
    originalCountry.set(countryText);

    // 5
    const auto filled = [](bx::Rx<bool>& error, bx::Rx<bool>& success, const QString& value) { setPair(error, success, false, !value.isEmpty()); };
    // An empty stored value is left neutral, not marked as an error. Step 13 may still turn some
    // of these marks into errors when there is a GST number.
    filled(ownerNameError, ownerNameSuccess, ownerName->text());
    filled(companyNameError, companyNameSuccess, companyNameController->text());
    filled(emailError, emailSuccess, mail);
    filled(addressError, addressSuccess, addressController->text());
    filled(locationError, locationSuccess, locationController->text());
    filled(cityError, citySuccess, cityText);
    filled(stateError, stateSuccess, stateText);
    filled(countryError, countrySuccess, countryText);
    // Six characters confirm the pincode; another length stays neutral here.
    setPair(pincodeError, pincodeSuccess, false, pincodeController->text().size() == 6);
    // The customer was found through this number, so it counts as confirmed without a check of its
    // own.
    setPair(mobileError, mobileSuccess, false, true);

    // 6
    const auto readDate = [](const bx::json::AnyValue& value, const char* failure) -> std::optional<QDate> {
        // Each date is guarded by itself, so a failure while reading one is logged and leaves that
        // date empty without stopping the rest of the fill.
        try {
            return parseCustomerDate(anyText(value));
        } catch (const std::exception& e) {
            AppLogger::e(QString::fromLatin1(failure) + QString::fromUtf8(e.what()));
            return std::nullopt;
        }
    };
    birthDate.set(readDate(c.birthdayDate, "Error parsing birth date: "));
    birthDateSuccess.set(birthDate.peek().has_value());
    anniversaryDate.set(readDate(c.anniversaryDate, "Error parsing anniversary date: "));
    anniversaryDateSuccess.set(anniversaryDate.peek().has_value());

    // 7
    showMobilephone2.set(false);
    showMobilephone3.set(false);
    // Emptied first, so a customer without further numbers does not keep those of the one filled
    // before.
    mobilephone2->clear();
    mobilephone3->clear();
    if (const QString phone2 = anyText(c.businessPhoneno2); !phone2.isEmpty()) {
        mobilephone2->setText(phone2);
        originalMobilephone2.set(phone2);
        originalCountryCode2.set(anyText(c.businessCountrycode2));
        setPair(mobilephone2Error, mobilephone2Success, false, true);
        // The number, its snapshot and its marks are set in either case; showing the row and
        // choosing its country depend on a screen context.
        if (hasScreenContext()) {
            showMobilephone2.set(true);
            countryInitializer.setCountryByCallingCode(selectedCountry2, anyText(c.businessCountrycode2));
        }
    }
    if (const QString phone3 = anyText(c.businessPhoneno3); !phone3.isEmpty()) {
        mobilephone3->setText(phone3);
        originalMobilephone3.set(phone3);
        originalCountryCode3.set(anyText(c.businessCountrycode3));
        setPair(mobilephone3Error, mobilephone3Success, false, true);
        if (hasScreenContext()) {
            // A third number opens the second row as well, even when the second number is empty,
            // so the third row never appears without the one before it.
            showMobilephone2.set(true);
            showMobilephone3.set(true);
            countryInitializer.setCountryByCallingCode(selectedCountry3, anyText(c.businessCountrycode3));
        }
    }

    // 8
    if (hasScreenContext())
        countryInitializer.setCountryByCallingCode(selectedCountry, c.countryCode ? *c.countryCode : anyText(c.businessCountrycode));

    // 9
    const QString gradeName = anyText(c.customerGradeName);
    customerGradeName.set(gradeName);
    customerGradeController->setText(gradeName);
    // The id goes through anyNumberText because a 3.0 has to become "3" first; the text "3.0" is
    // no integer and would be read as 0, meaning no grade.
    customerGradeId.set(parseIntOrZero(anyNumberText(c.customerGradeId)));
    if (customerGradeId.peek() != 0)
        setPair(gradeError, gradeSuccess, false, true);

    // 10
    QList<int> tagIds;
    // Unreadable and zero parts are skipped: "4, 7,,x" gives 4 and 7.
    for (const QString& part : anyText(c.tagId).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (const int id = parseIntOrZero(part); id != 0)
            tagIds << id;
    }
    selectedTagIds.set(tagIds);
    QStringList tagNames;
    // Names are filtered apart from the ids, so a skipped id does not remove its name. Do not pair
    // the two lists by position.
    for (const QString& part : anyText(c.tagsName).split(QLatin1Char(','))) {
        if (const QString name = part.trimmed(); !name.isEmpty())
            tagNames << name;
    }
    selectedTagNames.set(tagNames);

    // 11
    const QString pan = optText(c.panNumber);
    // Checks the form of the PAN alone. When there is a GST number, step 13 judges the PAN again
    // and compares the two, so this field must be filled before that step.
    panController->setText(pan);
    if (!pan.isEmpty()) {
        const bool ok = isWellFormedPan(pan);
        setPair(panError, panSuccess, !ok, ok);
    } else {
        setPair(panError, panSuccess, false, false);
    }

    // 12
    const QString aadhar = optText(c.aadharNumber);
    aadharController->setText(aadhar);
    if (!aadhar.isEmpty()) {
        // Twelve digits do not fit a 32-bit int, hence the 64-bit conversion, whose result matters
        // just for whether it succeeded.
        bool number = false;
        (void)aadhar.toLongLong(&number);
        const bool ok = aadhar.size() == 12 && number;
        setPair(aadharError, aadharSuccess, !ok, ok);
    } else {
        setPair(aadharError, aadharSuccess, false, false);
    }

    // 13
    const QString gst = optText(c.gstNumber);
    // The field is set before the check because validatePan, called from validateGst, reads the
    // GST number from the field. The check also reads the company, address, state and country
    // written in the steps above.
    gstController->setText(gst);
    if (!gst.isEmpty())
        validateGst(gst);

    // 14
    if (c.id && onFetchVehicleList)
        co_await onFetchVehicleList(QString::number(*c.id));

    // 15
    isAutoFilling.set(false);
}

// Takes out what an earlier match filled in while keeping what the user typed, using the snapshots
// to tell them apart.
QCoro::Task<void> CustomerSelectionController::_notFound(FetchVehicleList onFetchVehicleList)
{
    selectedCustomer.set(std::nullopt);
    customerSearchResults.set({});

    const auto dropFilledPhone = [](TextEditingController* field, bx::Rx<bool>& shown, bx::Rx<QString>& snapshot) {
        // A further number goes away when it is empty or still equals its snapshot; one the user
        // typed or changed stays visible.
        if (field->text().isEmpty() || field->text() == snapshot.peek()) {
            field->clear();
            shown.set(false);
            snapshot.set(QString());
        }
    };
    dropFilledPhone(mobilephone2, showMobilephone2, originalMobilephone2);
    dropFilledPhone(mobilephone3, showMobilephone3, originalMobilephone3);

    // The wait comes before the comparisons below, so they judge the fields as they are once the
    // callback has returned, including edits made meanwhile.
    if (onFetchVehicleList)
        co_await onFetchVehicleList(QString());

    const auto untouched = [](const TextEditingController* field, const bx::Rx<QString>& snapshot) {
        return field->text().isEmpty() || field->text() == snapshot.peek();
    };
    // Name, email and company name decide for the whole form. If a filled "ABC" was changed to
    // "ABC Ltd", the address, identity and grade fields stay too, as the entry is now the user's
    // own.
    if (untouched(ownerName, originalOwnerName) && untouched(email, originalEmail) && untouched(companyNameController, originalCompanyName)) {
        for (TextEditingController* field : {ownerName, companyNameController, email, cityController, stateController, countryController,
                                             addressController, flatHouseNumberController, buildingSocietyNameController, wingController,
                                             areaController, pincodeController, locationController, customerGradeController, panController,
                                             aadharController, gstController})
            field->clear();
        city.set(QString());
        state.set(QString());
        country.set(QString());
        selectedTagIds.set({});
        selectedTagNames.set({});
        customerGradeId.set(0);
        customerGradeName.set(QString());
        birthDate.set(std::nullopt);
        anniversaryDate.set(std::nullopt);
        for (bx::Rx<bool>* flag : {&ownerNameError, &ownerNameSuccess, &companyNameError, &companyNameSuccess, &emailError, &emailSuccess,
                                   &locationError, &locationSuccess, &addressError, &addressSuccess, &pincodeError, &pincodeSuccess,
                                   &gradeError, &gradeSuccess, &birthDateError, &birthDateSuccess, &anniversaryDateError,
                                   &anniversaryDateSuccess, &gstError, &gstSuccess, &panError, &panSuccess, &aadharError, &aadharSuccess})
            flag->set(false);
        gstErrorMessage.set(QString());
    }
    // Must follow the comparisons above, which need the old snapshots. Afterwards a field that was
    // kept differs from its empty snapshot, so the next miss treats it as typed by the user.
    _clearSnapshots();
}

// An empty snapshot means nothing was filled in. A new snapshot has to be added to this list, or a
// value from an earlier customer would survive a miss and a reset.
void CustomerSelectionController::_clearSnapshots()
{
    for (bx::Rx<QString>* snapshot :
         {&originalMobile, &originalMobilephone2, &originalMobilephone3, &originalOwnerName, &originalCompanyName, &originalEmail,
          &originalAddress, &originalFlatHouseNumber, &originalBuildingSocietyName, &originalWing, &originalArea, &originalPinCode,
          &originalLocation, &originalCity, &originalState, &originalCountry, &originalPanNumber, &originalAadharNumber,
          &originalGstNumber, &originalCountryCode2, &originalCountryCode3})
        snapshot->set(QString());
}

// ---- reset ----

void CustomerSelectionController::resetFormState(bool isMobileOptional)
{
    // 1
    isEditingMobile.set(false);
    // A search still running is not cancelled. Its reply is dropped by the stale check, since step
    // 2 empties the mobile field, unless it was started with skipStaleCheck or for an empty
    // number.
    isSearching.set(false);
    hasSearched.set(false);
    selectedCustomer.set(std::nullopt);
    for (bx::Rx<bool>* hide : {&hideOwnerName, &hideMobile, &hideEmail, &hideAadhar, &hideIdentityTax, &hideLocationInfo, &hideGradeDatesTags})
        hide->set(false);
    _clearSnapshots();

    // 2
    for (TextEditingController* field :
         {mobile, mobilephone2, mobilephone3, ownerName, email, maskedEmailController, locationController, addressController,
          flatHouseNumberController, buildingSocietyNameController, wingController, areaController, pincodeController, cityController,
          stateController, countryController, customerGradeController, panController, aadharController, gstController,
          companyNameController})
        field->clear();
    showMobilephone2.set(false);
    showMobilephone3.set(false);
    selectedTagIds.set({});
    selectedTagNames.set({});

    // 3: the laundry address marks keep their values.
    for (bx::Rx<bool>* flag :
         {&mobileError, &mobileSuccess, &mobilephone2Error, &mobilephone2Success, &mobilephone3Error, &mobilephone3Success,
          &ownerNameError, &ownerNameSuccess, &companyNameError, &companyNameSuccess, &emailError, &emailSuccess, &locationError,
          &locationSuccess, &addressError, &addressSuccess, &cityError, &citySuccess, &stateError, &stateSuccess, &countryError,
          &countrySuccess, &pincodeError, &pincodeSuccess, &gradeError, &gradeSuccess, &birthDateError, &birthDateSuccess,
          &anniversaryDateError, &anniversaryDateSuccess, &gstError, &gstSuccess, &panError, &panSuccess, &aadharError, &aadharSuccess,
          &isTypingName, &isTypingEmail, &gstTouched, &isIdentityExpanded, &isLocationExpanded, &isGradeDatesTagsExpanded})
        flag->set(false);
    gstErrorMessage.set(QString());
    validationTriggered.set(false);

    // 4
    if (!isMobileOptional && mobile->text().isEmpty())
        mobileError.set(true);
    // Has to come after step 3, which lowers these flags. The emptied form thus starts with its
    // required fields marked: the owner name, and the mobile number unless it is optional.
    if (ownerName->text().isEmpty())
        ownerNameError.set(true);

    // 5
    for (bx::Rx<QString>* text : {&city, &state, &country, &latitude, &longitude, &customerGradeName})
        text->set(QString());
    birthDate.set(std::nullopt);
    anniversaryDate.set(std::nullopt);
    customerGradeId.set(0);
    customerSearchResults.set({});

    // 6
    if (hasScreenContext()) {
        // The default countries are loaded in detached tasks, so this method returns without
        // waiting for them. Without a screen context the three selections are emptied instead.
        for (SelectedCountry* selected : {&selectedCountry, &selectedCountry2, &selectedCountry3})
            bx::startDetached(countryInitializer.initCountry(this, *selected), QStringLiteral("default phone country"));
    } else {
        selectedCountry.set(std::nullopt);
        selectedCountry2.set(std::nullopt);
        selectedCountry3.set(std::nullopt);
    }
}

// ---- checks ----

bool CustomerSelectionController::isWellFormedPan(const QString& pan) { return GstValidator::isWellFormedPan(pan.toUpper()); }

void CustomerSelectionController::validatePan(const QString& pan)
{
    // An empty PAN is neutral, not an error.
    if (pan.isEmpty()) {
        setPair(panError, panSuccess, false, false);
        return;
    }
    const QString upper = pan.toUpper();
    const QString gst = gstController->text().trimmed().toUpper();
    // Characters 3 to 12 of a GSTIN are the holder's PAN: "27ABCDE1234F1Z5" contains "ABCDE1234F".
    // A GST number shorter than 15 characters is incomplete and is not compared.
    const bool agrees = gst.size() < 15 || upper == gst.mid(2, 10);
    if (isWellFormedPan(pan) && agrees) {
        setPair(panError, panSuccess, false, true);
    } else {
        setPair(panError, panSuccess, true, false);
        // Opens the identity section so that the mark on the PAN can be seen.
        isIdentityExpanded.set(true);
    }
}

// Returns the verdict on the GST number alone; the PAN and required-field marks set along the way
// do not change it. The number must already be in gstController, because the PAN comparison reads
// it there and not from the argument.
bool CustomerSelectionController::validateGst(const QString& gstin, bool autoPopulatePan)
{
    // The number is optional, so an empty one passes without being marked as confirmed.
    if (gstin.isEmpty()) {
        gstSuccess.set(false);
        gstErrorMessage.set(QString());
        return true;
    }
    const GstValidationResult check = GstValidator::validateGst(gstin, stateController->text().trimmed());
    // Copies the PAN contained in the number into the PAN field before validatePan runs, so the
    // check sees the new value. It is written only if well formed and different from what the
    // field holds.
    if (autoPopulatePan && gstin.size() >= 15) {
        const QString panPart = gstin.mid(2, 10).toUpper();
        if (isWellFormedPan(panPart) && panPart != panController->text().trimmed())
            panController->setText(panPart);
    }
    validatePan(panController->text().trimmed());

    // A GST number makes the company name, city, state, pincode and country mandatory. This helper
    // raises errors for empty fields but does not touch the marks of filled ones.
    const auto require = [](const QString& text, bx::Rx<bool>& error, bx::Rx<bool>& success) {
        if (text.trimmed().isEmpty())
            setPair(error, success, true, false);
    };
    require(companyNameController->text(), companyNameError, companyNameSuccess);
    require(cityController->text(), cityError, citySuccess);
    require(stateController->text(), stateError, stateSuccess);
    require(pincodeController->text(), pincodeError, pincodeSuccess);
    // The country needs both a selected entry and a text in its field.
    if (!selectedCountry.peek() || countryController->text().isEmpty())
        setPair(countryError, countrySuccess, true, false);

    if (!check.isValid) {
        setPair(gstError, gstSuccess, true, false);
        gstErrorMessage.set(check.errorMessage.value_or(QStringLiteral("Invalid GST")));
        // Called after the flags above are final, because it decides from them which sections to
        // open.
        expandSectionsWithErrors();
        return false;
    }
    setPair(gstError, gstSuccess, false, true);
    gstErrorMessage.set(QString());
    expandSectionsWithErrors();
    return true;
}

// Keeps the first and last character before the "@" and masks those between, so "info" becomes
// "ixxo". A single character gets an "x" appended: "a" becomes "ax". Text with nothing before an
// "@" is returned trimmed and otherwise unchanged.
QString CustomerSelectionController::maskEmail(const QString& email)
{
    const QString text = email.trimmed();
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at <= 0)
        return text;
    QString local = text.left(at);
    const QString rest = text.mid(at);
    if (local.size() == 1)
        local += QLatin1Char('x');
    else
        for (qsizetype i = 1; i + 1 < local.size(); ++i)
            local[i] = QLatin1Char('x');
    return local + rest;
}

// Opens sections and never closes one, so a section the user opened stays open. A GST number that
// is entered but not yet confirmed opens the identity section even without an error.
void CustomerSelectionController::expandSectionsWithErrors()
{
    if (gstError.peek() || panError.peek() || aadharError.peek() || (!gstController->text().isEmpty() && !gstSuccess.peek()))
        isIdentityExpanded.set(true);
    for (const bx::Rx<bool>* flag : {&locationError, &addressError, &flatHouseNumberError, &buildingSocietyNameError, &wingError, &areaError,
                                     &cityError, &stateError, &countryError, &pincodeError}) {
        if (flag->peek()) {
            isLocationExpanded.set(true);
            break;
        }
    }
    if (gradeError.peek() || birthDateError.peek() || anniversaryDateError.peek())
        isGradeDatesTagsExpanded.set(true);
}

// ---- laundry flow ----

void CustomerSelectionController::_initLaundryFlowListener()
{
    // Runs from the constructor, so a std::exception while the profile controller is looked up or
    // read must not escape; the form then counts as not being in the laundry flow.
    try {
        auto* profile = bx::screenController<ProfileDetailController>();
        // The update also runs later from the listener, when the profile controller may be gone;
        // the QPointer is then null and the flag keeps its last value.
        const QPointer<ProfileDetailController> holder(profile);
        const auto updateLaundryFlow = [this, holder] {
            if (!holder)
                return;
            const auto& profiles = holder->businessProfiles.peek();
            // The first profile decides as soon as there is one, and an empty category name there
            // means no laundry flow. The core business text is consulted just while the list is
            // empty.
            if (!profiles.isEmpty()) {
                const QString name = profiles.first().subCategoryName.value_or(QString());
                isLaundryFlow.set(!name.isEmpty() && CoreBusinessFlowHelper::isLaundryFlow(name));
            } else {
                isLaundryFlow.set(CoreBusinessFlowHelper::isLaundryFlow(holder->coreBusinessController->text().trimmed()));
            }
        };
        // Sets the flag for the present state; the listener below repeats this when
        // businessProfiles changes.
        updateLaundryFlow();
        m_laundryWorker = bx::ever(profile->businessProfiles, [updateLaundryFlow] { updateLaundryFlow(); }, this);
    } catch (const std::exception&) {
        isLaundryFlow.set(false);
    }
}

// ProfileDetailController: the business category, sub-category and service choice, and the
// initial marks of the personal and business forms.

#include "app/utils/helper/gst_validator.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/core/logger_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/profile/controllers/business_choice.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"

#include <QCoroTask>
#include <QPointer>
#include <QScopeGuard>
#include <QRegularExpression>

#include <exception>

using BusinessChoice::fitFlags;
using BusinessChoice::indexOfId;
using BusinessChoice::mark;
using BusinessChoice::markOnly;

// Suspends for the given milliseconds and throws bx::OwnerGone if the controller was destroyed
// meanwhile. Code after co_await pause(...) may therefore use members without testing for this
// itself.
QCoro::Task<void> ProfileDetailController::pause(qint64 ms)
{
    // The guard has to be taken before the suspension, because afterwards this may no longer point
    // to a live object.
    const auto alive = bx::guard(this);
    co_await bx::delay(ms);
    if (!alive)
        throw bx::OwnerGone{};
}

// ---- category, sub-category and service choice --------------------------------------------------

QCoro::Task<void> ProfileDetailController::fetchBusinessCategories()
{
    // The lambda captures nothing and gets the controller as a parameter. Captures live in the
    // lambda object, which a suspended coroutine can outlive, while parameters are kept in the
    // coroutine frame.
    return BusinessChoice::whileBusy(this, &ProfileDetailController::isLoading,
                                     [](ProfileDetailController* self) -> QCoro::Task<void> {
                                         // The flags are fitted only after this await, since their
                                         // number is read from the category list as it stands
                                         // then.
                                         co_await bx::ownedBy(self, self->lists()->fetchBusinessCategories());
                                         self->_initializeCategorySelectionList();
                                     });
}

QCoro::Task<void> ProfileDetailController::fetchBusinessSubCategories(qint64 categoryId)
{
    // The category id travels as a trailing argument and reaches the lambda as its own parameter,
    // for the same lifetime reason as in fetchBusinessCategories().
    return BusinessChoice::whileBusy(this, &ProfileDetailController::isLoading,
                                     [](ProfileDetailController* self, qint64 id) -> QCoro::Task<void> {
                                         co_await bx::ownedBy(self, self->lists()->fetchBusinessSubCategories(id));
                                         self->_initializeSubCategorySelectionList();
                                     },
                                     categoryId);
}

void ProfileDetailController::_initializeCategorySelectionList() { fitFlags(categorySelection, lists()->businessCategoryList.peek().size()); }

// Flags and sub-categories are matched by index, so this has to run whenever the list may have
// changed length.
void ProfileDetailController::_initializeSubCategorySelectionList()
{
    fitFlags(subCategorySelection, lists()->businessSubCategoryList.peek().size());
}

// Loads the services of one sub-category and publishes them as the business service list. Failures
// are logged and not passed on, so a caller has to look at the list to learn whether anything
// arrived.
QCoro::Task<void> ProfileDetailController::fetchBusinessServices(qint64 subCategoryId)
{
    // A call made while another is running returns at once without waiting for it. The caller can
    // then still see the old or an empty list.
    if (isFetchingServices)
        co_return;
    isFetchingServices = true;
    // Lowers the flag on every way out, exceptions included. The QPointer is needed because the
    // coroutine can end after the controller is gone.
    const auto down = qScopeGuard([self = QPointer(this)] {
        if (self)
            self->isFetchingServices = false;
    });
    try {
        AppLogger::d(QStringLiteral("Fetching business services for subcategory ") + QString::number(subCategoryId));
        // Gives a service load started elsewhere up to 3 seconds to end.
        for (int i = 0; i < 30 && lists()->isFilterServiceLoading.peek(); ++i)
            co_await pause(100);
        co_await bx::ownedBy(this, lists()->fetchFilterServices(subCategoryId));
        CustomListController* shared = lists();
        // The fetched list is copied into businessServiceList, which the other methods here read.
        // The flags are fitted next because their count comes from this new content.
        shared->businessServiceList.set(shared->filterServiceList.peek());
        fitFlags(serviceSelection, shared->businessServiceList.peek().size());
    } catch (const std::exception& e) {
        // Only local data is used here, because the exception may be the one that reports the
        // controller's destruction.
        AppLogger::e(QStringLiteral("Error fetching business services: ") + QString::fromUtf8(e.what()));
    }
}

// Rebuilds the service text from the selected ids. Names follow the order of the service list, not
// the order of selection: with list ids 4, 7, 9 and selected ids 9, 4 the text shows the name of
// 4, then that of 9.
void ProfileDetailController::updateServiceNameController()
{
    if (!selectedServiceIds.peek().isEmpty()) {
        QStringList names;
        for (const SubCategoryServiceListData& service : lists()->businessServiceList.peek()) {
            if (service.id && selectedServiceIds.peek().contains(*service.id))
                names << service.name.value_or(QString());
        }
        serviceNameController->setText(names.join(QStringLiteral(", ")));
        serviceNameValid.set(true);
        serviceNameError.set(false);
        return;
    }
    // Has to be read before clear() empties the field. Leftover text without a selection counts as
    // an error, while a field that was already blank ends up neither valid nor in error.
    const bool hadText = !serviceNameController->text().trimmed().isEmpty();
    serviceNameController->clear();
    serviceNameValid.set(false);
    serviceNameError.set(hadText);
}

// Sets the service marks from the selection alone and leaves the text as it is, unlike
// updateServiceNameController().
void ProfileDetailController::_validateServiceNameAfterFetch()
{
    if (!selectedServiceIds.peek().isEmpty()) {
        mark(serviceNameError, serviceNameValid, true);
        return;
    }
    serviceNameValid.set(false);
    serviceNameError.set(!serviceNameController->text().trimmed().isEmpty());
}

// Restores a stored choice from the top down: category, sub-category, then services. Each step
// looks up its id in a list that the step before may have had to load, so the order matters. A
// second call during a running one returns immediately.
QCoro::Task<void> ProfileDetailController::_loadBusinessCategoryData(std::optional<qint64> categoryId, std::optional<QString> categoryName,
                                                                     std::optional<QList<qint64>> serviceIds,
                                                                     std::optional<qint64> subCategoryId,
                                                                     std::optional<QString> subCategoryName)
{
    if (isLoadingCategoryData)
        co_return;
    isLoadingCategoryData = true;
    const auto down = qScopeGuard([self = QPointer(this)] {
        if (self)
            self->isLoadingCategoryData = false;
    });
    try {
        if (lists()->businessCategoryList.peek().isEmpty())
            co_await fetchBusinessCategories();
        // The category id is applied only when a non-empty name comes with it; an id alone changes
        // nothing here.
        if (categoryName && !categoryName->isEmpty()) {
            natureOfBusinessController->setText(*categoryName);
            natureOfBusinessError.set(false);
            if (categoryId) {
                selectedCategoryId = categoryId;
                co_await pause(100);
                const auto& categories = lists()->businessCategoryList.peek();
                // Brings the flags to the length of the list before one is marked by index.
                if (categorySelection.peek().size() != categories.size())
                    categorySelection.set(QList<bool>(categories.size(), false));
                markOnly(categorySelection, indexOfId(categories, *categoryId));
                // Skips the fetch when the same category was loaded last and its list still has
                // entries. On the first call the remembered id is empty, which differs from any
                // real id, so the fetch runs.
                if (categoryId != lastSubCategoryFetchCategoryId || lists()->businessSubCategoryList.peek().isEmpty()) {
                    co_await fetchBusinessSubCategories(*categoryId);
                    // Remembered only after the await, so an exception from the fetch leaves the
                    // old id in place and the next call tries again.
                    lastSubCategoryFetchCategoryId = categoryId;
                }
            }
        }
        if (subCategoryName && !subCategoryName->isEmpty()) {
            coreBusinessController->setText(*subCategoryName);
            coreBusinessError.set(false);
        }
        // Unlike the category id, the sub-category id is applied even when no name was given.
        if (subCategoryId) {
            selectedSubCategoryId = subCategoryId;
            const auto& subCategories = lists()->businessSubCategoryList.peek();
            if (subCategorySelection.peek().size() != subCategories.size())
                subCategorySelection.set(QList<bool>(subCategories.size(), false));
            markOnly(subCategorySelection, indexOfId(subCategories, *subCategoryId));
            if (subCategoryId != lastServiceFetchSubCategoryId || lists()->businessServiceList.peek().isEmpty()) {
                co_await fetchBusinessServices(*subCategoryId);
                lastServiceFetchSubCategoryId = subCategoryId;
            }
            if (serviceIds && !serviceIds->isEmpty()) {
                // fetchBusinessServices() can return early because another call is still loading,
                // so this waits up to 5 × 200 ms, one second, for the list to fill.
                for (int i = 0; i < 5 && lists()->businessServiceList.peek().isEmpty(); ++i)
                    co_await pause(200);
                const QList<SubCategoryServiceListData> services = lists()->businessServiceList.peek();
                selectedServiceIds.set({});
                if (serviceSelection.peek().size() != services.size())
                    serviceSelection.set(QList<bool>(services.size(), false));
                QList<qint64> chosen;
                QList<bool> flags = serviceSelection.peek();
                // Ids that the loaded list lacks are dropped. With service ids 11, 12, 13, all
                // flags false and stored ids 13 and 99, chosen becomes {13} and the flags become
                // false, false, true.
                for (const qint64 id : *serviceIds) {
                    const qsizetype at = indexOfId(services, id);
                    if (at < 0 || at >= flags.size())
                        continue;
                    chosen << id;
                    flags[at] = true;
                }
                // Both values are built locally and set once, before updateServiceNameController()
                // reads the selected ids.
                selectedServiceIds.set(chosen);
                serviceSelection.set(flags);
                updateServiceNameController();
                _validateServiceNameAfterFetch();
            } else {
                _validateServiceNameAfterFetch();
            }
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error loading business category data: ") + QString::fromUtf8(e.what()));
    }
}

// ---- initial marks ---------------------------------------------------------------------------------

void ProfileDetailController::triggerInitialValidation()
{
    // Sets the starting marks of the business form from what its fields and selections hold now,
    // without loading anything.
    showValidation.set(true);
    bool photo = false;
    try {
        const auto& loaded = profile.peek();
        if (loaded && loaded->bussinessProfileData) {
            const auto& images = loaded->bussinessProfileData->businessImages;
            // Only the first image counts, and a missing or blank URL is treated as no photo.
            photo = images && !images->isEmpty() && !images->first().imageUrl.value_or(QString()).trimmed().isEmpty();
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error checking card board image: ") + QString::fromUtf8(e.what()));
        photo = false;
    }
    cardBoardImageMissing.set(!photo);

    const QString phone = businessPhone->text().trimmed();
    // An empty phone number is neutral, neither error nor valid; only a typed number is checked
    // against the chosen country.
    if (phone.isEmpty()) {
        businessPhoneError.set(false);
        businessPhoneValid.set(false);
    } else {
        mark(businessPhoneError, businessPhoneValid, MobileValidator::validateMobile(phone, businessPhoneCountry.peek()).isValid);
    }
    mark(businessNameError, businessNameValid, !businessName->text().trimmed().isEmpty());
    // Text alone is not enough: a category id must have been selected too.
    mark(natureOfBusinessError, natureOfBusinessValid, !natureOfBusinessController->text().trimmed().isEmpty() && selectedCategoryId);
    // This pointer may be null, so both list checks below test it first.
    const CustomListController* shared = peekLists();
    // Judged only once sub-categories are loaded; until then the earlier marks stay. Passing takes
    // text, a raised flag and a selected id together.
    if (shared && !shared->businessSubCategoryList.peek().isEmpty()) {
        const bool chosen = subCategorySelection.peek().contains(true);
        mark(coreBusinessError, coreBusinessValid, !coreBusinessController->text().trimmed().isEmpty() && chosen && selectedSubCategoryId);
    }
    if (shared && !shared->businessServiceList.peek().isEmpty())
        mark(serviceNameError, serviceNameValid, !selectedServiceIds.peek().isEmpty());
    // Any one of city, state or country is enough to avoid the failing mark when the location text
    // is blank.
    if (!businessLocation->text().trimmed().isEmpty()) {
        mark(businessLocationError, businessLocationValid, true);
    } else if (businessCity.peek().isEmpty() && businessState.peek().isEmpty() && businessCountry.peek().isEmpty()) {
        mark(businessLocationError, businessLocationValid, false);
    }
    // A place picked on the map without a location text keeps the marks it had.
}

// Sets the starting marks of the personal form. Username is always required, location only in
// employee mode, and the identity fields are looked at only for employees.
void ProfileDetailController::triggerInitialValidationForProfile()
{
    showValidation.set(true);
    cardBoardImageMissing.set(false);
    mark(usernameError, usernameValid, !username->text().trimmed().isEmpty());
    const bool employee = isEmployeeMode.peek();
    if (employee)
        mark(locationError, locationValid, !location->text().trimmed().isEmpty());
    // A blank address is merely not valid, never an error.
    addressError.set(false);
    addressValid.set(!address->text().trimmed().isEmpty());
    if (!employee)
        return;

    static const QRegularExpression aadhaarPattern(QStringLiteral("^\\d{12}$"));
    // Gives three outcomes: empty text clears both marks, well-formed text passes and anything
    // else fails. An Aadhaar entry of 11 digits is thus an error, while a blank one is not.
    const auto check = [](const QString& text, bool wellFormed, bx::Rx<bool>& error, bx::Rx<bool>& valid) {
        if (text.isEmpty()) {
            error.set(false);
            valid.set(false);
            return;
        }
        mark(error, valid, wellFormed);
    };
    const QString aadhaar = aadharNumber->text().trimmed();
    check(aadhaar, aadhaarPattern.match(aadhaar).hasMatch(), aadharError, aadharValid);
    // Upper-cased for the check only, so lower-case input is judged alike and the field keeps what
    // was typed.
    const QString pan = panNumber->text().trimmed().toUpper();
    check(pan, GstValidator::isWellFormedPan(pan), panError, panValid);
    // Light bill and driving licence have no format check; any non-blank text is valid and blank
    // is no error.
    lightBillError.set(false);
    lightBillValid.set(!lightBillNumber->text().trimmed().isEmpty());
    drivingLicenceError.set(false);
    drivingLicenceValid.set(!drivingLicenceNumber->text().trimmed().isEmpty());
}

// Clears the error marks only; the valid marks, showValidation and cardBoardImageMissing keep
// their values.
void ProfileDetailController::resetErrorStates()
{
    for (bx::Rx<bool>* flag : {&usernameError, &addressError, &locationError, &aadharError, &panError, &lightBillError,
                               &drivingLicenceError, &businessNameError, &businessGstError, &businessPanError, &businessLightBillError,
                               &businessAddressError, &businessLocationError, &businessPhoneError, &natureOfBusinessError,
                               &coreBusinessError, &serviceNameError})
        flag->set(false);
}

// Counterpart of resetErrorStates() for the valid marks. Both lists name the same fields, so a new
// field with such a pair of marks has to be added to each.
void ProfileDetailController::resetSuccessStates()
{
    for (bx::Rx<bool>* flag : {&usernameValid, &addressValid, &locationValid, &aadharValid, &panValid, &lightBillValid,
                               &drivingLicenceValid, &businessNameValid, &businessGstValid, &businessPanValid, &businessLightBillValid,
                               &businessAddressValid, &businessLocationValid, &businessPhoneValid, &natureOfBusinessValid,
                               &coreBusinessValid, &serviceNameValid})
        flag->set(false);
}

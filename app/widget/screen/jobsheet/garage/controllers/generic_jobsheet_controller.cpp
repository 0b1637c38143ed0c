/*
 * Sets up and tears down the job sheet engine and answers the basic questions its other parts ask:
 * which kind of login, which business flow, which job status, and whether fields are locked. The
 * login type is fetched once, cached and copied to loginType; the shop and garage checks read it,
 * and the flow and lock checks build on those. Customer fields live in
 * customerSelectionController, and the accessors here only pass them on. Messages go to the
 * handlers given at construction, or to a toast when there is none.
 */
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include "app/utils/helper/core_business_flow_helper.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/ids/job_status.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>

using Json = nlohmann::ordered_json;

namespace {

// The picker takes its three request builders by position: complaint, service, product. Its parent
// deletes it.
GenericServiceSelectionController* newPicker(QObject* owner)
{
    // Turns a key into a function that builds a request body: "service_id" with the id 7 gives
    // {"service_id": "7"}, the id as text. The function keeps only the pointer to the key, so the
    // key must be a string literal or live as long.
    const auto body = [](const char* key) {
        return [key](const QString& id) { return Json{{key, id.toStdString()}}; };
    };
    return new GenericServiceSelectionController(body("complaint_id"), body("service_id"), body("product_id"), {}, owner);
}

bool sameText(const QString& a, const char* b) { return a.toLower() == QString::fromUtf8(b).toLower(); }

} // namespace

// Picker, customer form and text controllers are created as children and are deleted with this
// object; the two screen controllers are looked up, not created here. The job card date starts at
// the current time, and _now may run this early because it touches no member.
GenericJobsheetController::GenericJobsheetController(GenericJobsheetOptions options, QObject* parent)
    : QObject(parent),
      customListController(bx::screenController<CustomListController>()),
      customerController(bx::screenController<GenericCustomerController>()),
      serviceSelectionController(newPicker(this)),
      customerSelectionController(new CustomerSelectionController(this)),
      getEmployeeList(std::move(options.getEmployeeList)),
      onErrorMessage(std::move(options.onErrorMessage)),
      onStatusUpdate(std::move(options.onStatusUpdate)),
      onSuccessMessage(std::move(options.onSuccessMessage)),
      coreBusinessController(new TextEditingController(this)),
      vehicleNumberController(new TextEditingController(this)),
      meterReadingController(new TextEditingController(this)),
      fuelKmController(new TextEditingController(this)),
      jobCardDate(_now()),
      internalNotesController(new TextEditingController(this)),
      remarkController(new TextEditingController(this)),
      brandNameController(new TextEditingController(this)),
      skuProductServiceCodeBarcodeController(new TextEditingController(this)),
      productDescriptionController(new TextEditingController(this)),
      m_productNameController(new TextEditingController(this)),
      m_jobDescriptionController(new TextEditingController(this))
{
}

// A debounce still pending would call into a deleted object, so both are cancelled whatever the
// login type. Handles that onClose has already cancelled are empty by now and are skipped.
GenericJobsheetController::~GenericJobsheetController()
{
    for (auto* timer : {&_productNameDebounce, &_brandNameDebounce}) {
        if (*timer)
            bx::Clock::instance().cancel(**timer);
    }
}

// ---- customer form under the engine's names ----

TextEditingController& GenericJobsheetController::mobile() { return *customerSelectionController->mobile; }
// The accessors return references into the customer form, so a write on either side is seen on the
// other and nothing has to be synchronised. The references must not be kept beyond the life of
// this controller.
TextEditingController& GenericJobsheetController::mobilephone2() { return *customerSelectionController->mobilephone2; }
TextEditingController& GenericJobsheetController::mobilephone3() { return *customerSelectionController->mobilephone3; }
TextEditingController& GenericJobsheetController::ownerName() { return *customerSelectionController->ownerName; }
TextEditingController& GenericJobsheetController::email() { return *customerSelectionController->email; }
TextEditingController& GenericJobsheetController::locationController() { return *customerSelectionController->locationController; }
TextEditingController& GenericJobsheetController::addressController() { return *customerSelectionController->addressController; }
// Observers that bind through these follow the form's own observable, unlike customerGradeId,
// which hands out a copy.
bx::Rx<QString>& GenericJobsheetController::city() { return customerSelectionController->city; }
bx::Rx<QString>& GenericJobsheetController::state() { return customerSelectionController->state; }
bx::Rx<QString>& GenericJobsheetController::country() { return customerSelectionController->country; }
bx::Rx<QString>& GenericJobsheetController::latitude() { return customerSelectionController->latitude; }
bx::Rx<QString>& GenericJobsheetController::longitude() { return customerSelectionController->longitude; }
bx::Rx<std::optional<QDate>>& GenericJobsheetController::birthDate() { return customerSelectionController->birthDate; }
bx::Rx<std::optional<QDate>>& GenericJobsheetController::anniversaryDate() { return customerSelectionController->anniversaryDate; }
bx::Rx<QString>& GenericJobsheetController::customerGradeName() { return customerSelectionController->customerGradeName; }
bx::Rx<bool>& GenericJobsheetController::mobileError() { return customerSelectionController->mobileError; }
bx::Rx<bool>& GenericJobsheetController::mobileSuccess() { return customerSelectionController->mobileSuccess; }
bx::Rx<bool>& GenericJobsheetController::ownerNameError() { return customerSelectionController->ownerNameError; }
bx::Rx<bool>& GenericJobsheetController::ownerNameSuccess() { return customerSelectionController->ownerNameSuccess; }
bx::Rx<bool>& GenericJobsheetController::emailError() { return customerSelectionController->emailError; }
bx::Rx<bool>& GenericJobsheetController::emailSuccess() { return customerSelectionController->emailSuccess; }

// Makes a new observable on each call, holding the grade as text at that moment. Setting it does
// not change the form, and later changes of the form do not reach it. Grade 3 becomes "3"; 0 means
// no grade and becomes an empty string.
std::shared_ptr<bx::Rx<QString>> GenericJobsheetController::customerGradeId() const
{
    const int id = customerSelectionController->customerGradeId.peek();
    return std::make_shared<bx::Rx<QString>>(id == 0 ? QString() : QString::number(id));
}

// ---- lifecycle ----

void GenericJobsheetController::onClose()
{
    AppLogger::d(QStringLiteral("GenericJobsheetController.onClose() called, setting _isDisposed to true"));
    // Raised before the picker and the customer form are shut down, so code that runs during those
    // steps already sees the engine as closed.
    _isDisposed = true;
    serviceSelectionController->onClose();
    customerSelectionController->resetFormState();
    if (isShopUserSync()) {
        for (auto* timer : {&_productNameDebounce, &_brandNameDebounce}) {
            if (*timer)
                bx::Clock::instance().cancel(**timer);
            // Emptying the handle keeps the destructor from cancelling the same timer twice.
            timer->reset();
        }
    }
}

// ---- kind of form and status ----

bool GenericJobsheetController::isShopUserSync() const
{
    // The live value wins and is lower-cased; the cached one is used, as it is, only while
    // loginType is empty. If neither is known, this and isGarageUserSync are both false.
    const QString type = !loginType.peek().isEmpty() ? loginType.peek().toLower() : _cachedLoginType.value_or(QString());
    return type == Role::kShop || type == Role::kShopEmployee;
}

bool GenericJobsheetController::isGarageUserSync() const
{
    const QString type = !loginType.peek().isEmpty() ? loginType.peek().toLower() : _cachedLoginType.value_or(QString());
    return type == Role::kGarage || type == Role::kGarageEmployee;
}

bool GenericJobsheetController::isCoreBusinessGarageFlow() const
{
    // Only a shop's core business can make this false. Any other login, including one not known
    // yet, counts as garage flow.
    return isShopUserSync() ? CoreBusinessFlowHelper::isGarageFlow(coreBusiness.peek()) : true;
}

bool GenericJobsheetController::isCoreBusinessLaundryFlow() const
{
    // The core business matters only for a shop login, so a value left there under another login
    // cannot switch on this flow.
    return isShopUserSync() && CoreBusinessFlowHelper::isLaundryFlow(coreBusiness.peek());
}

bool GenericJobsheetController::isCoreBusinessProductFlow() const
{
    return isShopUserSync() && CoreBusinessFlowHelper::isProductFlow(coreBusiness.peek());
}

bool GenericJobsheetController::isDeliveredStatus() const { return JobStatus::is(jobStatus.peek(), JobStatus::kDelivered); }

bool GenericJobsheetController::isReadyStatus() const
{
    const QString status = jobStatus.peek();
    // Three statuses count as ready. The last one is matched by its text, ignoring case.
    return JobStatus::is(status, JobStatus::kReady) || JobStatus::is(status, JobStatus::kJobDone) || sameText(status, "Awaiting Customer Pickup");
}

bool GenericJobsheetController::isReadyForDeliveryStatusShop() const { return isReadyStatus(); }

bool GenericJobsheetController::isCloseJobStatus() const { return JobStatus::is(jobStatus.peek(), JobStatus::kClosedJob); }

AccountSettingController* GenericJobsheetController::accountSettingCtrl() const { return bx::screenController<AccountSettingController>(); }

// A shop card locks once closed, any other card once delivered, unless the matching rework or
// reopen flag is set. So a delivered card is locked for a garage, open with reopenDeliveredOnSave,
// and open for a shop. Values are read with peek, so call this again after the status, a flag or
// the login type changes.
void GenericJobsheetController::_updateShouldDisableFields()
{
    const QString status = jobStatus.peek().toLower();
    if (isShopUserSync())
        m_shouldDisableFields.set(JobStatus::is(status, JobStatus::kClosedJob) && !reworkClosedJobOnSave.peek());
    else
        m_shouldDisableFields.set(JobStatus::is(status, JobStatus::kDelivered) && !reopenDeliveredOnSave.peek());
}

// ---- login type ----

QCoro::Task<std::optional<QString>> GenericJobsheetController::_getLoginType(bool forceRefresh)
{
    // Only a type that was found is served from the cache; after an empty answer the next call
    // asks again.
    if (!forceRefresh && _cachedLoginType)
        co_return _cachedLoginType;
    const std::optional<QString> type = co_await bx::ownedBy(this, LoginTypeHelper::getLoginType());
    _cachedLoginType = type;
    // An empty answer clears the cache but leaves loginType alone, so the shop and garage checks
    // keep using the last known type.
    if (type)
        loginType.set(*type);
    co_return type;
}

QCoro::Task<void> GenericJobsheetController::refreshLoginType()
{
    const QString before = loginType.peek();
    // Only the cache is dropped before the wait. loginType keeps its value, so the checks still
    // have an answer while the new type is being fetched.
    _cachedLoginType.reset();
    const std::optional<QString> type = co_await _getLoginType(true);
    if (type && *type != before)
        loginType.set(*type);
}

// ---- messages and time ----

void GenericJobsheetController::_showError(const QString& message)
{
    // A given handler replaces the toast, so a message is shown by one of them, not both.
    if (onErrorMessage)
        onErrorMessage(message, nullptr);
    else
        ModernToast::showError(message, nullptr);
}

void GenericJobsheetController::_showSuccess(const QString& message)
{
    if (onSuccessMessage)
        onSuccessMessage(message, nullptr);
    else
        ModernToast::showSuccess(message, nullptr);
}

// Reads the clock that also runs the debounce timers, so stamps and timers follow the same time.
QDateTime GenericJobsheetController::_now() const { return QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs()); }

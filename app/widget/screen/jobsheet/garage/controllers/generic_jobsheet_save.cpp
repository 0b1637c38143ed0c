// Creating and updating a job card: the checks, the AMC purchase, the one request, and what a
// saved reply leads to (messages, payments and status of an update, reset, home refresh, the
// way back to the first screen on a narrow window).

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/models/entity/add_job_sheet_entity.h"
#include "app/models/json/number_parse.h"
#include "app/core/constants.h"
#include "app/utils/ids/job_status.h"
#include "app/core/logger_helper.h"
#include "app/utils/money/typed_amount.h"
#include "app/utils/navigation/navigation_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/controller/custom_add_update_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_reply_support.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"

#include <QCoro/QCoroTask>

#include <stdexcept>

using Json = nlohmann::ordered_json;
using jobsheet_reply::member;

namespace {

// Turns the filled form into a created or updated job card and carries out what follows.
// addJobSheet and editJobSheet share one saving guard, so they cannot overlap, and both go through
// validation, the plan purchase, the request and the reply in that order. An update then posts
// payments and applies status requests before the form is reset, because those steps read the
// form's fields and flags. Drafts skip validation and keep the form as it is. The result is true
// only when the server accepted the card.
const QString kSomethingWrong = QStringLiteral("Something went wrong. Please try again.");

// The id of a payment entry the server made: `payment_id`, `data.payment_id`, `id`, `data.id`.
QString paymentIdOf(const Json& reply)
{
    // The order decides which id wins when a reply has several. With id 7 at the top and
    // payment_id 42 inside data, the result is 42, because both payment_id places are tried before
    // a plain id.
    for (const Json* candidate : {&member(reply, "payment_id"), &member(member(reply, "data"), "payment_id"), &member(reply, "id"),
                                  &member(member(reply, "data"), "id")}) {
        if (!candidate->is_null())
            return jobsheet_reply::plainText(*candidate);
    }
    // Empty means that no id was found, and the caller then keeps the id it already had.
    return {};
}

// An unset id stays unset instead of turning into "0"; 42 becomes "42".
std::optional<QString> idText(const std::optional<qint64>& id) { return id ? std::optional<QString>(QString::number(*id)) : std::nullopt; }

} // namespace

// ---- messages, refresh, navigation ----

void GenericJobsheetController::_showSaveSuccess(const QString& message, QWidget* context, bool viaCallback)
{
    // Both conditions are needed: the caller must allow the callback and one must be installed.
    // Otherwise the message goes out as a toast, so it is not lost.
    if (viaCallback && onSuccessMessage)
        onSuccessMessage(message, context);
    else
        ModernToast::showSuccess(message, context);
}

void GenericJobsheetController::_showSaveError(const QString& message, QWidget* context, bool viaCallback)
{
    if (viaCallback && onErrorMessage)
        onErrorMessage(message, context);
    else
        ModernToast::showError(message, context);
}

// A save that went through: the home shows it, and a user's save on a narrow window leaves
// the form for the role's first screen.
QCoro::Task<void> GenericJobsheetController::_afterSave(bool draft, QWidget* context)
{
    // The home controller may not exist at this moment, in which case there is nothing to refresh.
    if (auto* home = bx::findOrNull<GarageEmpHomeController>())
        co_await bx::ownedBy(this, home->refreshJobsheetData());
    // A draft is saved while the user is still typing, so it must not lead away from the form.
    if (draft)
        co_return;
    // Without a context widget the root window decides whether the layout counts as wide.
    QWidget* window = context ? context : static_cast<QWidget*>(bx::Navigation::root());
    if (!ResponsiveHelper::isWebDesktop(window))
        co_await NavigationHelper::navigateToFirstScreenWithIndex0();
}

// The log and an installed handler get the exception's own text, while the plain toast shows only
// the general sentence.
void GenericJobsheetController::_showSaveException(const QString& logPrefix, const std::exception& e, QWidget* context)
{
    const QString error = QString::fromUtf8(e.what());
    AppLogger::e(logPrefix + error);
    if (onErrorMessage)
        onErrorMessage(QStringLiteral("Error: ") + error, context);
    else
        ModernToast::showError(kSomethingWrong, context);
}

// ---- create ----

QCoro::Task<bool> GenericJobsheetController::addJobSheet(QStringList imageFiles, QString imageStatuses, std::optional<QString> vehicleId,
                                                         std::vector<MultipartFile> webImageFiles, JobsheetSaveOptions options)
{
    // A second press while a save is running ends here with false. The guard is a local of the
    // coroutine, so it is held across every await and released on each way out.
    const auto press = m_saving.tryStart();
    if (!press)
        co_return false;
    // Only the exact tag "draft" makes a draft; any other tag, or none, is treated as a full save.
    const bool draft = options.draftTag == QLatin1String("draft");
    const bool shop = isShopUserSync();
    // A draft may be incomplete, so neither validator runs for it. A full save uses the validator
    // for the user's kind.
    if (!draft && !(shop ? validateFieldsShop() : validateFields()))
        co_return false;
    // Declared outside the if so that the hold lasts until the coroutine ends. Drafts leave it
    // empty and show no loading state, and a full save goes on even if the hold was not granted.
    std::optional<bx::BusyFlag::Hold> loading;
    if (!draft) {
        if (auto hold = m_saveLoading.tryStart())
            loading.emplace(std::move(*hold));
    }
    // The purchase has to finish before the request is built. If it fails, nothing is sent.
    if (!co_await _ensureAmcPlanPurchased(draft))
        co_return false;

    QWidget* context = options.context;
    try {
        // The image lists are moved into the request and must not be read after this call.
        MultipartOptions parts = co_await _buildSaveRequest(
            {.imageFiles = std::move(imageFiles), .imageStatuses = imageStatuses, .vehicleId = vehicleId,
             .webImageFiles = std::move(webImageFiles), .draftTag = options.draftTag});
        const auto reply =
            co_await serverUpload<AddJobSheetEntity>(this, {.endpoint = QStringLiteral("garage_shop_jobcard_create"), .parts = std::move(parts)});
        // Failures are sorted in layers: a call that threw joins the catch below, then comes an
        // HTTP error, then a reply that says no. The body is read only after the first two are
        // ruled out.
        if (reply.threw())
            throw std::runtime_error(reply.errorText().toStdString());
        if (reply.isHttpError()) {
            // A failed draft stays silent here, so background saving does not interrupt the user.
            if (!draft)
                ModernToast::showError(QStringLiteral("Jobsheet creation failed: ") + httpReasonPhrase(reply.statusCode()), context);
            co_return false;
        }
        const QString message = reply->message.value_or(QString());
        if (!reply.ok()) {
            // For shop users the error callback may be used without a context. For others it is
            // used only with one, and the toast takes its place otherwise.
            if (!draft)
                _showSaveError(message.isEmpty() ? QStringLiteral("Jobsheet creation failed") : message, context, shop || context);
            co_return false;
        }
        const QString shown = message.isEmpty() ? QStringLiteral("Jobsheet Created") : message;
        if (shop) {
            if (!draft) {
                _showSaveSuccess(shown, context, true);
                resetAllFormFields();
            } else if (const auto& card = reply->garageJobsheet; card && card->id) {
                // Later drafts of this form update the card instead of creating another.
                m_selectedJobsheetId.set(QString::number(*card->id));
                isEditMode.set(true);
                AppLogger::d(QStringLiteral("Draft created successfully, updated selectedJobsheetId: %1 and set isEditMode: true").arg(*card->id));
            } else {
                // Without an id each further draft would create one more card, so drafts stop
                // until one of the reset methods lowers this flag.
                m_draftAutoSaveStopped = true;
                AppLogger::d(QStringLiteral("Draft created without a job card id: no further drafts of this form"));
            }
        } else {
            // The subscription belongs to the card just accepted. Clearing both ids only now means
            // that a failed save still has them for the next try.
            selectedAmcSubscriptionId.set(std::nullopt);
            serviceSelectionController->purchasedAmcSubscriptionId.set(std::nullopt);
            // Set for a full save too, but there resetForm drops the id and edit mode again a few
            // lines on. Only a draft keeps them.
            if (const auto& card = reply->garageJobsheet; card && card->id) {
                m_selectedJobsheetId.set(QString::number(*card->id));
                isEditMode.set(true);
                AppLogger::d(QStringLiteral("Draft created successfully, updated selectedJobsheetId: %1 and set isEditMode: true").arg(*card->id));
            }
            if (!draft) {
                _showSaveSuccess(shown, context, context != nullptr);
                resetForm();
            }
        }
        // Runs after the reset, so a callback that looks at the form finds it already cleared.
        if (!draft && options.onSaved)
            options.onSaved();
        co_await _afterSave(draft, context);
        co_return true;
    } catch (const std::exception& e) {
        _showSaveException(QStringLiteral("Error: "), e, context);
        co_return false;
    }
}

// ---- update ----

QCoro::Task<bool> GenericJobsheetController::editJobSheet(QStringList imageFiles, QString imageStatuses, QString jobSheetId,
                                                          std::optional<QString> vehicleId, std::vector<MultipartFile> webImageFiles,
                                                          JobsheetSaveOptions options)
{
    // This is the guard addJobSheet takes as well, so an update cannot start while a create is
    // still waiting for its reply.
    const auto press = m_saving.tryStart();
    if (!press)
        co_return false;
    const bool draft = options.draftTag == QLatin1String("draft");
    const bool shop = isShopUserSync();
    QWidget* context = options.context;
    if (!draft && !(shop ? validateFieldsShop() : validateFields()))
        co_return false;
    // The trimmed id is used from here on; an id of blanks only counts as missing.
    const QString id = jobSheetId.trimmed();
    if (id.isEmpty()) {
        ModernToast::showError(QStringLiteral("Job Sheet ID is required to update the job sheet."), context);
        co_return false;
    }
    if (!isCardLoaded(id)) {
        // The form holds what a failed load left, not the card: saving it would overwrite the card.
        AppLogger::e(QStringLiteral("editJobSheet: job card %1 did not load, not saving it").arg(id));
        if (!draft)
            ModernToast::showError(QStringLiteral("The job card did not load. Please open it again."), context);
        co_return false;
    }
    // Taken for drafts as well, unlike in addJobSheet. The result is not tested, because m_saving
    // already decides whether the save may run.
    const auto loading = m_saveLoading.tryStart();
    // Placed after the id and load checks, so an update that is refused there does not buy a plan.
    if (!co_await _ensureAmcPlanPurchased(draft))
        co_return false;

    try {
        MultipartOptions parts = co_await _buildSaveRequest({.update = true, .jobSheetId = id, .imageFiles = std::move(imageFiles),
                                                             .imageStatuses = imageStatuses, .vehicleId = vehicleId,
                                                             .webImageFiles = std::move(webImageFiles), .draftTag = options.draftTag});
        const auto reply =
            co_await serverUpload<AddJobSheetEntity>(this, {.endpoint = QStringLiteral("garage_shop_jobcard_update"), .parts = std::move(parts)});
        if (reply.threw())
            throw std::runtime_error(reply.errorText().toStdString());
        if (reply.isHttpError()) {
            ModernToast::showError(QStringLiteral("Jobsheet update failed: ") + httpReasonPhrase(reply.statusCode()), context);
            co_return false;
        }
        const QString message = reply->message.value_or(QString());
        if (!reply.ok()) {
            const QString failed = message.isEmpty() ? QStringLiteral("Jobsheet update failed") : message;
            // A shop user is told about a refused update even for a draft; for others a refused
            // draft stays silent.
            if (shop)
                _showSaveError(failed, context, true);
            else if (!draft)
                ModernToast::showError(failed, context);
            co_return false;
        }
        if (shop) {
            // Has to come before resetAllFormFields, which blanks the amounts and the stored
            // payment ids read here.
            co_await _postPaymentsAfterUpdate(id);
            _showSaveSuccess(message.isEmpty() ? QStringLiteral("Jobsheet Updated") : message, context, true);
            co_await _applyStatusAfterUpdate(id);
            if (!draft)
                resetAllFormFields();
        } else {
            selectedAmcSubscriptionId.set(std::nullopt);
            serviceSelectionController->purchasedAmcSubscriptionId.set(std::nullopt);
            // Payments go before the status because the status chooses which ones are posted. A
            // delivered card that is being reopened posts its received payment; with the status
            // applied first it would read "Created" and post the advance instead.
            co_await _postPaymentsAfterUpdate(id);
            if (!draft)
                _showSaveSuccess(message.isEmpty() ? QStringLiteral("Jobsheet updated") : message, context, context != nullptr);
            co_await _applyStatusAfterUpdate(id);
            if (!draft)
                resetForm();
        }
        if (!draft && options.onSaved)
            options.onSaved();
        co_await _afterSave(draft, context);
        co_return true;
    } catch (const std::exception& e) {
        _showSaveException(QStringLiteral("Error during editJobSheet: "), e, context);
        co_return false;
    }
}

// ---- payments and status after an update ----

namespace {

// A typed payment amount as it is posted ("1,000" goes as 1000, a plain number as typed);
// empty when the field is blank or its text is no amount, so nothing is posted for it.
QString postedAmount(const bx::Rx<QString>& typed) { return bx::money::amountTextToSend(typed.peek()); }

} // namespace

// Posts what was typed in the payment fields, one entry after another. Shop users can post
// advance, received and discount in one save, while for others the job status selects the fields.
// An entry the server refuses is reported by a toast, and the next one is still tried.
QCoro::Task<void> GenericJobsheetController::_postPaymentsAfterUpdate(QString jobSheetId)
{
    CustomAddUpdateController* changes = bx::screenController<CustomAddUpdateController>();
    // A payment without a follow-up date is one made now.
    const QString date = _paymentDateText(followUpDateTime.peek().value_or(_now()));
    // The lambda is an ordinary function that hands back the task. _postPayment takes its
    // arguments by value, so the suspended call does not depend on the lambda's captures.
    const auto post = [this, jobSheetId, date](QString amount, QString method, QString type, JobsheetPaymentOptions options, PaymentSlot slot) {
        return _postPayment(jobSheetId, std::move(amount), date, std::move(method), std::move(type), std::move(options), slot);
    };
    const QString discountText = postedAmount(discountAmountController);
    // Kept as a lambda so that the account is looked up only when a discount is really sent.
    const auto discountAccountId = [this] {
        const auto account = _discountAccount();
        return account ? idText(account->id) : std::nullopt;
    };

    if (isShopUserSync()) {
        // Blank or unreadable text becomes 0.0, which the test below treats as nothing to post.
        const double advance = bx::money::readTypedAmount(advancePaymentAmountController.peek()).number().value_or(0.0);
        const QString advanceMethod = advancePaymentAccountName.peek().value_or(QString()).trimmed();
        // An amount without a chosen account is not posted, because the account's name is sent as
        // the payment method.
        if (advance > 0 && !advanceMethod.isEmpty())
            co_await post(_formatNumberWithoutTrailingZero(advance), advanceMethod, QStringLiteral("Advance Payment"),
                          {.accountId = idText(advancePaymentAccountId.peek())}, PaymentSlot::Advance);
        const double received = bx::money::readTypedAmount(receivedPaymentAmountController.peek()).number().value_or(0.0);
        const QString receivedMethod = receivedPaymentAccountName.peek().value_or(QString()).trimmed();
        if (received > 0 && !receivedMethod.isEmpty())
            co_await post(_formatNumberWithoutTrailingZero(received), receivedMethod, QStringLiteral("Received Payment"),
                          {.accountId = idText(receivedPaymentAccountId.peek())}, PaymentSlot::Received);
        if (bx::money::readTypedAmount(discountText).value > 0) {
            // A discount travels in the options, and the payment amount itself is "0". A typed 50
            // is sent as amount 0 with discountAmount 50.
            const JobsheetPaymentOptions discount{.discountAccountId = discountAccountId(), .discountAmount = discountText};
            // A known id means the discount already has an entry, which is changed in place;
            // adding again would give the card a second one.
            if (!discountPaymentId.peek().isEmpty()) {
                const bool updated = co_await bx::ownedBy(
                    this, changes->updateJobsheetPayment(jobSheetId, QStringLiteral("0"), date, discountPaymentId.peek(), QStringLiteral("Discount"),
                                                         QStringLiteral("Discount"), discount));
                if (!updated)
                    ModernToast::showError(QStringLiteral("Discount was not saved. Please add it again."), nullptr);
            } else {
                co_await post(QStringLiteral("0"), QStringLiteral("Discount"), QStringLiteral("Discount"), discount, PaymentSlot::Discount);
            }
        }
        co_return;
    }

    // These four statuses take a received payment and a discount. Any other status, an empty one
    // included, takes only an advance.
    if (JobStatus::isAnyOf(jobStatus.peek().trimmed(), {JobStatus::kReady, JobStatus::kJobDone, JobStatus::kDelivered, JobStatus::kClosedJob})) {
        const QString received = postedAmount(receivedPaymentAmountController);
        const QString method = receivedPaymentAccountName.peek().value_or(QString()).trimmed();
        if (!received.isEmpty() && !method.isEmpty())
            co_await post(received, method, QStringLiteral("Received Payment"), {.accountId = idText(receivedPaymentAccountId.peek())},
                          PaymentSlot::Received);
        const QString discount = postedAmount(discountAmountController);
        if (bx::money::readTypedAmount(discount).value > 0)
            co_await post(QStringLiteral("0"), QStringLiteral("Discount"), QStringLiteral("Discount"),
                          {.discountAccountId = discountAccountId(), .discountAmount = discount}, PaymentSlot::Discount);
    } else {
        const QString advance = postedAmount(advancePaymentAmountController);
        const QString method = advancePaymentAccountName.peek().value_or(QString()).trimmed();
        if (!advance.isEmpty() && !method.isEmpty())
            co_await post(advance, method, QStringLiteral("Advance Payment"), {.accountId = idText(advancePaymentAccountId.peek())},
                          PaymentSlot::Advance);
    }
}

// Adds one entry and remembers its server id in the field for the slot. A refusal is shown to the
// user and not thrown, so the caller goes on.
QCoro::Task<void> GenericJobsheetController::_postPayment(QString jobSheetId, QString amount, QString date, QString method, QString type,
                                                          JobsheetPaymentOptions options, PaymentSlot slot)
{
    // The type is copied while the amount and method are moved, because the error text below still
    // needs it.
    const std::optional<Json> reply = co_await bx::ownedBy(this, bx::screenController<CustomAddUpdateController>()->addJobsheetPayment(
                                                                     jobSheetId, std::move(amount), date, std::move(method), type, std::move(options)));
    if (reply && bx::json::statusOrSuccessHolds(*reply, bx::json::SuccessRule::NumberOne)) {
        // Discount is the fallback: any slot that is neither Advance nor Received writes to
        // discountPaymentId.
        bx::Rx<QString>& stored = slot == PaymentSlot::Advance ? advancePaymentId : slot == PaymentSlot::Received ? receivedPaymentId : discountPaymentId;
        // An accepted entry without an id leaves the stored id unchanged.
        if (const QString id = paymentIdOf(*reply); !id.isEmpty())
            stored.set(id);
        co_return;
    }
    // The card itself is saved; the entry is not, and the user is told which one.
    const QString message = reply ? jobsheet_reply::messageOf(*reply) : QString();
    // With type "Discount" and the server text "Limit reached" the toast reads "Discount was not
    // saved: Limit reached".
    ModernToast::showError(message.isEmpty() ? type + QStringLiteral(" was not saved. Please add it again.") : type + QStringLiteral(" was not saved: ") + message,
                           nullptr);
}

// Carries out the status changes asked for on the form, each through onStatusUpdate. The local
// status follows only after that call has returned, so a throwing call leaves the old value.
// Without a handler nothing is sent and the request flags stay as they are.
QCoro::Task<void> GenericJobsheetController::_applyStatusAfterUpdate(QString jobSheetId)
{
    if (jobSheetId.isEmpty() || !onStatusUpdate)
        co_return;
    // The stored mark is kept per card, as the prefix followed by the card id.
    const QString deliveredKey = QString::fromLatin1(StoreKeys::kDeliveredEditedPrefix) + jobSheetId;
    if (isShopUserSync()) {
        // Each step on its own: one that fails leaves the others to run.
        try {
            // Saving a card in rework moves it on: to "In Progress" for shop users, to "Created"
            // for others.
            if (JobStatus::isAnyOf(jobStatus.peek().trimmed(), {JobStatus::kRework})) {
                co_await bx::ownedBy(this, onStatusUpdate(jobSheetId, QStringLiteral("In Progress")));
                jobStatus.set(QStringLiteral("In Progress"));
            }
        } catch (const std::exception&) {
        }
        try {
            if (closeJobOnSave.peek()) {
                co_await bx::ownedBy(this, onStatusUpdate(jobSheetId, QStringLiteral("Closed Job")));
                jobStatus.set(QStringLiteral("Closed Job"));
                // Lowered only after the status call went through. After a draft, which does not
                // reset the form, a request that failed is still raised for the next save.
                closeJobOnSave.set(false);
                co_await bx::ownedBy(this, (co_await bx::ownedBy(this, Constants::store()))->remove(deliveredKey));
            }
        } catch (const std::exception&) {
        }
        try {
            // Comes after the rework check above, so the "Rework" set here is not moved on to "In
            // Progress" in the same save. If the close request was raised too, this later step
            // decides the final status.
            if (reworkClosedJobOnSave.peek()) {
                co_await bx::ownedBy(this, onStatusUpdate(jobSheetId, QStringLiteral("Rework")));
                jobStatus.set(QStringLiteral("Rework"));
                reworkClosedJobOnSave.set(false);
                co_await bx::ownedBy(this, (co_await bx::ownedBy(this, Constants::store()))->remove(deliveredKey));
            }
        } catch (const std::exception&) {
        }
        co_return;
    }
    // One try covers all the steps here, so the first that throws skips the rest, unlike the
    // separate blocks for shop users.
    try {
        if (JobStatus::isAnyOf(jobStatus.peek().trimmed(), {JobStatus::kRework})) {
            co_await bx::ownedBy(this, onStatusUpdate(jobSheetId, QStringLiteral("Created")));
            jobStatus.set(QStringLiteral("Created"));
        }
        if (markDeliveredOnSave.peek()) {
            co_await bx::ownedBy(this, onStatusUpdate(jobSheetId, QStringLiteral("Delivered")));
            jobStatus.set(QStringLiteral("Delivered"));
            co_await bx::ownedBy(this, (co_await bx::ownedBy(this, Constants::store()))->setBool(deliveredKey, true));
        }
        // Runs after the delivered step, so with both flags raised the card ends as "Created" and
        // its stored mark is removed. Both requests are then lowered together.
        if (reopenDeliveredOnSave.peek()) {
            co_await bx::ownedBy(this, onStatusUpdate(jobSheetId, QStringLiteral("Created")));
            jobStatus.set(QStringLiteral("Created"));
            reopenDeliveredOnSave.set(false);
            markDeliveredOnSave.set(false);
            co_await bx::ownedBy(this, (co_await bx::ownedBy(this, Constants::store()))->remove(deliveredKey));
        }
    } catch (const std::exception& e) {
        // Only logged: the card itself is already saved, and editJobSheet goes on to its reset and
        // returns true.
        AppLogger::e(QStringLiteral("Error: ") + QString::fromUtf8(e.what()));
    }
}

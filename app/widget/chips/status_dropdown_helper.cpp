/*
 * Fills one chip configuration per kind of record with a status table, a lock rule, the caller's
 * callbacks and, for job cards, a recall rule. The lead builder differs: it returns a holder that
 * starts with the general table and replaces its chip once the login type arrives. That login type
 * sits in one state shared by the lead chips, so the first chip starts the read, later ones wait
 * on the same completer, and session cleanup drops it. The widgets are created without a parent,
 * so the caller must put them in a layout or delete them.
 */
#include "app/widget/chips/status_dropdown_helper.h"

#include "app/core/constants.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/helper/session_cleanup.h"
#include "app/utils/ids/job_status.h"
#include "app/utils/ids/roles.h"
#include "platform/state/async.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kSelectStatus = QStringLiteral("Select Status");
const QColor kFallback = QColor::fromRgba(StatusDropDownChip::kFallbackColor);

// Only the displayed text is replaced. Callers that pick a table by status must use the raw value,
// as buildOrderStatusDropdown does.
QString shownOrPlaceholder(const QString& status) { return status.isEmpty() ? kSelectStatus : status; }

// The asked login type, shared by every lead chip, and the stored type it was asked under.
struct LeadLoginType {
    // Null before the first ask and after forgetLeadLoginType. Shared ownership lets a running
    // read and its waiters finish after the state has let go of it.
    std::shared_ptr<bx::Completer<std::optional<QString>>> answer;
    // Lower-cased by storedLoginTypeNow; a difference from the current stored value makes a
    // completed answer stale.
    std::optional<QString> storedWhenAsked;
    // Only goes up; forgetting the answer does not reset it.
    int reads = 0;
};

LeadLoginType& leadState()
{
    static LeadLoginType state;
    return state;
}

// Lower-casing keeps a change of case alone, such as "Shop" to "shop", from looking like a role
// switch and causing a new read. Without prefs the result is none.
std::optional<QString> storedLoginTypeNow()
{
    if (!Constants::prefs)
        return std::nullopt;
    const std::optional<QString> type = Constants::prefs->getString(StoreKeys::kSelectedLoginType);
    return type ? std::optional<QString>(type->toLower()) : std::nullopt;
}

// Holds the completer by value, so it outlives a forgetLeadLoginType call made during the read.
// Both the normal and the failing path complete it; otherwise the waiting chips would stay
// suspended.
QCoro::Task<> askLoginType(std::shared_ptr<bx::Completer<std::optional<QString>>> done)
{
    std::optional<QString> type;
    try {
        type = co_await LoginTypeHelper::getLoginType();
    } catch (...) {
        // Waiters go on with no login type, which leads to the general table, while the rethrow
        // passes the error to the detached task. This answer of none is then shared like any
        // other.
        done->complete(std::nullopt);
        throw;
    }
    // Kept outside the try block, so an exception from this call cannot lead the handler to
    // complete the same completer a second time.
    done->complete(type);
}

using LeadChipMaker = std::function<StatusDropDownChip*(const std::optional<QString>&)>;

// Swaps the holder's first chip for the one of the role's table.
QCoro::Task<> showRoleTable(QPointer<QWidget> holder, LeadChipMaker make)
{
    const std::optional<QString> type = co_await StatusDropdownHelper::leadLoginType();
    // The holder may have been destroyed while this coroutine was suspended. QPointer then reads
    // null, so the check has to come after the await.
    if (!holder)
        co_return;
    // The direct-children limit keeps the search from reaching chips nested deeper. deleteLater
    // leaves the old chip alive until the event loop runs, in case one of its own handlers is
    // still active.
    if (auto* old = holder->findChild<StatusDropDownChip*>(QString(), Qt::FindDirectChildrenOnly))
        old->deleteLater();
    holder->layout()->addWidget(make(type));
}

// The initializer of a function-local static runs once, so repeated calls add no second cleanup
// step. The reason for the cleanup is ignored: each one forgets the login type.
void registerCleanupOnce()
{
    static const bool registered = [] {
        SessionCleanup::addControllerStep(QStringLiteral("StatusDropdownHelper"), [](SessionCleanup::Reason) {
            StatusDropdownHelper::forgetLeadLoginType();
        });
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

StatusDropDownChip* StatusDropdownHelper::buildJobCardStatusDropdown(const QString& status, const QString& itemId, Recall onRecall,
                                                                     Selected onStatusSelected, JobCardChipOptions options)
{
    // Designated initializers must follow the member order of the configuration struct. The recall
    // test meets both spellings, since the job card table says "Canceled" and the laundry table
    // "Cancelled".
    return new StatusDropDownChip({.status = status,
                                   .itemId = itemId,
                                   .statusItems = options.isLaundry ? StatusListHelper::getLaundryJobCardStatusList()
                                                                    : StatusListHelper::getJobCardStatusList(),
                                   .onStatusSelected = std::move(onStatusSelected),
                                   .onStatusApplied = [](const QString&) {},
                                   .onRecall = std::move(onRecall),
                                   .onDisabledTapped = std::move(options.onDisabledTapped),
                                   .isRecallable = [](const QString& s) { return JobStatus::isCancelled(s); },
                                   .recallStatus = QStringLiteral("Created"),
                                   .defaultColor = kFallback,
                                   .isDisabled = options.isDisabled || JobStatus::is(status, JobStatus::kDelivered)});
}

StatusDropDownChip* StatusDropdownHelper::buildShopJobCardStatusDropdown(const QString& status, const QString& itemId, Recall onRecall,
                                                                         Applied onStatusApplied, Selected onStatusSelected, bool isDisabled)
{
    // Either condition locks the chip: the caller's flag, or a status of kClosedJob even when the
    // flag is false.
    return new StatusDropDownChip({.status = status,
                                   .itemId = itemId,
                                   .statusItems = StatusListHelper::getShopJobCardStatusList(),
                                   .onStatusSelected = std::move(onStatusSelected),
                                   .onStatusApplied = std::move(onStatusApplied),
                                   .onRecall = std::move(onRecall),
                                   .isRecallable = [](const QString& s) { return JobStatus::is(s, JobStatus::kCancelled); },
                                   .recallStatus = QStringLiteral("New Lead"),
                                   .defaultColor = kFallback,
                                   .isDisabled = isDisabled || JobStatus::is(status, JobStatus::kClosedJob)});
}

StatusDropDownChip* StatusDropdownHelper::buildProductJobCardStatusDropdown(const QString& status, const QString& itemId, Recall onRecall,
                                                                            Applied onStatusApplied, Selected onStatusSelected)
{
    // Has no lock flag from the caller, so only kClosedJob locks it. "New Lead" is the first row
    // of the table used here.
    return new StatusDropDownChip({.status = status,
                                   .itemId = itemId,
                                   .statusItems = StatusListHelper::getProductJobCardStatusList(),
                                   .onStatusSelected = std::move(onStatusSelected),
                                   .onStatusApplied = std::move(onStatusApplied),
                                   .onRecall = std::move(onRecall),
                                   .isRecallable = [](const QString& s) { return JobStatus::isCancelled(s); },
                                   .recallStatus = QStringLiteral("New Lead"),
                                   .defaultColor = kFallback,
                                   .isDisabled = JobStatus::is(status, JobStatus::kClosedJob)});
}

StatusDropDownChip* StatusDropdownHelper::buildOrderStatusDropdown(const QString& status, Applied onStatusApplied, Selected onStatusSelected,
                                                                   const QString& itemId, bool isMyOrder)
{
    StatusTable allowed = StatusListHelper::getAllowedOrderStatuses(status, isMyOrder);
    // The table includes the current status, so one row means there is nowhere to go: "Returned"
    // gives 1 and locks, "Order Placed" gives at least 2 and stays open. The size must be read
    // here, because the table is moved into the chip before isDisabled is filled.
    const bool locked = allowed.size() < 2;
    return new StatusDropDownChip({.status = shownOrPlaceholder(status),
                                   .itemId = itemId,
                                   .statusItems = std::move(allowed),
                                   .onStatusSelected = std::move(onStatusSelected),
                                   .onStatusApplied = std::move(onStatusApplied),
                                   .title = QStringLiteral("Update Order Status"),
                                   .defaultColor = kFallback,
                                   .isDisabled = locked});
}

StatusTable StatusDropdownHelper::leadTableFor(const std::optional<QString>& loginType)
{
    // Lower-cased before the role test, as in StatusListHelper::isShopLoginType. Owners and their
    // employees share a table.
    const QString type = loginType.value_or(QString()).toLower();
    if (Role::isAnyOf(type, {Role::kShop, Role::kShopEmployee}))
        return StatusListHelper::getShopLeadStatusList();
    if (Role::isAnyOf(type, {Role::kGarage, Role::kGarageEmployee}))
        return StatusListHelper::getGarageLeadStatusList();
    return StatusListHelper::getLeadStatusList();
}

QCoro::Task<std::optional<QString>> StatusDropdownHelper::leadLoginType()
{
    registerCleanupOnce();
    LeadLoginType& state = leadState();
    const std::optional<QString> stored = storedLoginTypeNow();
    // A pending read is shared even if the stored type has changed meanwhile; only a completed one
    // can go stale. Example: asked and answered under "garage", then "shop" is stored, so the next
    // call reads again and the counter goes from 1 to 2.
    if (!state.answer || (state.answer->isCompleted() && state.storedWhenAsked != stored)) {
        auto answer = std::make_shared<bx::Completer<std::optional<QString>>>();
        // The state is filled before the read starts, because the coroutine runs at once up to its
        // first suspension, and a nested call must find this pending answer instead of starting
        // another read.
        state.answer = answer;
        state.storedWhenAsked = stored;
        ++state.reads;
        bx::startDetached(askLoginType(answer),
            QStringLiteral("lead chip login type"));
    }
    // The local copy keeps the completer alive across the await, as forgetLeadLoginType may clear
    // the shared pointer meanwhile.
    const auto answer = state.answer;
    co_return co_await answer->future();
}

// Chips already waiting still get the old answer; the next leadLoginType call starts a new read.
void StatusDropdownHelper::forgetLeadLoginType()
{
    leadState().answer.reset();
    leadState().storedWhenAsked.reset();
}

// Counts reads, not chips: three lead chips built while one read is pending add 1.
int StatusDropdownHelper::leadLoginTypeReads() { return leadState().reads; }

QWidget* StatusDropdownHelper::buildLeadStatusDropdown(const QString& status, bool isDisabled, bool hasError, bool isValid, const QString& itemId,
                                                       Applied onStatusApplied, Selected onStatusSelected)
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("leadStatusHolder"));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // Captures copies, since the second call can come after this function has returned. The
    // callbacks are copied into each chip rather than moved, because the maker runs twice.
    const LeadChipMaker make = [=](const std::optional<QString>& loginType) {
        return new StatusDropDownChip({.status = shownOrPlaceholder(status),
                                       .itemId = itemId,
                                       .statusItems = leadTableFor(loginType),
                                       .onStatusSelected = onStatusSelected,
                                       .onStatusApplied = onStatusApplied,
                                       .title = kSelectStatus,
                                       .defaultColor = kFallback,
                                       .isDisabled = isDisabled,
                                       .isFormField = true,
                                       .hasError = hasError,
                                       .isValid = isValid});
    };
    // Must come before the detached task, which may run straight through and looks for this chip
    // to replace. It also keeps the holder from being empty during the read.
    layout->addWidget(make(std::nullopt));
    bx::startDetached(showRoleTable(QPointer<QWidget>(holder), make),
        QStringLiteral("lead chip"));
    return holder;
}

StatusDropDownChip* StatusDropdownHelper::buildSalesmenStatusDropdown(const QString& status, Applied onStatusApplied, Selected onStatusSelected,
                                                                      const QString& itemId)
{
    // The fallback colour depends on the status here, and an empty status is passed on without the
    // placeholder.
    return new StatusDropDownChip({.status = status,
                                   .itemId = itemId,
                                   .statusItems = StatusListHelper::getPendingAcceptRejectStatusList(),
                                   .onStatusSelected = std::move(onStatusSelected),
                                   .onStatusApplied = std::move(onStatusApplied),
                                   .title = kSelectStatus,
                                   .defaultColor = StatusListHelper::getPendingAcceptRejectStatusColor(status)});
}

StatusDropDownChip* StatusDropdownHelper::buildAppointmentStatusDropdown(const QString& itemId, const QString& status, Applied onStatusApplied,
                                                                         Selected onStatusSelected)
{
    // The order of itemId and status differs between the two signatures. Both are strings, so a
    // swap would still compile.
    return buildSalesmenStatusDropdown(status, std::move(onStatusApplied), std::move(onStatusSelected), itemId);
}

StatusDropDownChip* StatusDropdownHelper::buildEmployeeStatusDropdown(const QString& status, const QString& itemId, Applied onStatusApplied,
                                                                      Selected onStatusSelected)
{
    return buildGenericStatusDropdown(status, itemId, std::move(onStatusApplied), std::move(onStatusSelected),
                                      StatusListHelper::getEmployeeStatusList());
}

StatusDropDownChip* StatusDropdownHelper::buildAmcPlanStatusDropdown(const QString& status, Selected onStatusSelected, const QString& itemId)
{
    // Shares the Active/Inactive table with the employee chip, so an edit to that table changes
    // both.
    return buildGenericStatusDropdown(status, itemId, {}, std::move(onStatusSelected), StatusListHelper::getEmployeeStatusList());
}

// Sets no lock or recall rule; the table is taken by value and moved into the chip.
StatusDropDownChip* StatusDropdownHelper::buildGenericStatusDropdown(const QString& status, const QString& itemId, Applied onStatusApplied,
                                                                     Selected onStatusSelected, StatusTable statusItems)
{
    return new StatusDropDownChip({.status = shownOrPlaceholder(status),
                                   .itemId = itemId,
                                   .statusItems = std::move(statusItems),
                                   .onStatusSelected = std::move(onStatusSelected),
                                   .onStatusApplied = std::move(onStatusApplied),
                                   .title = kSelectStatus,
                                   .defaultColor = kFallback});
}

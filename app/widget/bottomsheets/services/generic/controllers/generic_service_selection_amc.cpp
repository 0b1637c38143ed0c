// AMC plans and subscriptions: what the business offers, what the customer or vehicle already
// holds, and which services they make free. A plan chosen to be bought with the job card stands
// in as a pending subscription until it is bought.

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"

#include "app/api/server_call.h"
#include "app/core/logger_helper.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

using Json = nlohmann::ordered_json;

namespace {

// Stored as the invoice number of a pending subscription and compared in isPendingSubscription, so
// both uses must share this constant.
const QString kPendingInvoice = QStringLiteral("Pending Selection");
// 365 days of 86,400 seconds. A leap day is not added, so a span that crosses one ends a calendar
// day earlier.
constexpr qint64 kPlanYearSeconds = 31'536'000;

// Local time with milliseconds; the clock keeps no microseconds, so none are written.
QString localStamp(const QDateTime& at) { return at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }

// Returns the first match, so later duplicates of a service are not looked at. The pointer reaches
// into the list passed in, and holds only while that list lives unchanged. A line without an id
// matches serviceId 0.
const ServiceListVehicleService* firstLine(const QList<ServiceListVehicleService>& lines, qint64 serviceId)
{
    for (const ServiceListVehicleService& line : lines) {
        if (line.id.value_or(0) == serviceId)
            return &line;
    }
    return nullptr;
}

bool isMarked(const ServiceListVehicleService* line) { return line && line->isAmcService == QStringLiteral("1"); }

// Null means that no subscription is chosen, that it lists no services, or that it does not
// include this one. As in firstLine, the result points into the argument.
const VehicleAmcSubscriptionService* allowanceOf(const std::optional<VehicleAmcSubscription>& subscription, qint64 serviceId)
{
    if (!subscription || !subscription->services)
        return nullptr;
    for (const VehicleAmcSubscriptionService& s : *subscription->services) {
        if (s.serviceId.value_or(0) == serviceId)
            return &s;
    }
    return nullptr;
}

ProfileDetailController* profileHolder() { return bx::findOrNull<ProfileDetailController>(); }

} // namespace

// Either sign is enough. A plan with id 0 yields the pending id 0, which is not negative, so only
// the invoice text identifies that one.
bool GenericServiceSelectionController::isPendingSubscription(const VehicleAmcSubscription& subscription)
{
    return subscription.id.value_or(0) < 0 || subscription.invoiceNumber == kPendingInvoice;
}

// ---- loads ----

QCoro::Task<void> GenericServiceSelectionController::fetchAmcPlanList(std::optional<QString> forCustomer)
{
    Json body = Json::object();
    if (forCustomer && !forCustomer->isEmpty())
        body["customer_id"] = forCustomer->toStdString();
    // The profile id is optional here: with no controller, no positive id or an exception, the
    // request still goes out, just without profile_id.
    try {
        if (ProfileDetailController* holder = profileHolder()) {
            const auto& profile = holder->profile.peek();
            if (profile && profile->bussinessProfileId.value_or(0) > 0)
                body["profile_id"] = std::to_string(*profile->bussinessProfileId);
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error getting businessProfileId fallback for AMC plan list: ") + QString::fromUtf8(e.what()));
    }
    const auto reply =
        co_await serverCall<AmcListResponse>(this, {.endpoint = QStringLiteral("amc_plan_list"), .body = std::move(body), .latest = &m_planLoads});
    // Status 1 without a plans field counts as an empty list and clears the plans shown. Other
    // outcomes leave them untouched.
    if (reply.hasRecord() && reply->status == 1) {
        availableAmcPlans.set(reply->plans.value_or(QList<AmcListPlans>()));
    } else if (reply.hasRecord()) {
        // A refused load is no empty plan list: the plans shown stay.
        AppLogger::w(QStringLiteral("AMC plan list refused: ") + reply->message.value_or(QString()));
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("❌ Error fetching AMC plan list: ") + reply.errorText());
    }
}

QCoro::Task<void> GenericServiceSelectionController::fetchAmcSubscriptions(std::optional<qint64> customer, std::optional<qint64> vehicleId)
{
    // The shop name is needed by the filter below. It is looked up only while empty and then kept
    // in currentShopName, so later loads reuse it.
    if (currentShopName.value_or(QString()).isEmpty()) {
        try {
            if (ProfileDetailController* holder = profileHolder()) {
                const auto& profile = holder->profile.peek();
                const QString business = profile && profile->bussinessProfileData
                                             ? profile->bussinessProfileData->businessName.value_or(QString()).trimmed()
                                             : QString();
                if (!business.isEmpty())
                    currentShopName = business;
            }
        } catch (const std::exception& e) {
            AppLogger::e(QStringLiteral("Error resolving fallback shop name in fetchAmcSubscriptions: ") + QString::fromUtf8(e.what()));
        }
    }
    Json body = Json::object();
    if (vehicleId && *vehicleId > 0)
        body["vehicle_id"] = std::to_string(*vehicleId);
    // The controller's own customer is used only when no argument is given. An explicit 0 is not
    // replaced by it; it merely leaves customer_id out of the request.
    const std::optional<qint64> forCustomer = customer ? customer : customerId;
    if (forCustomer && *forCustomer > 0)
        body["customer_id"] = std::to_string(*forCustomer);
    // Latest wins: the reply of a load that a newer one (another customer or vehicle) overtook is dropped.
    const auto reply = co_await serverCall<AmcSubscriptionListResponse>(
        this, {.endpoint = QStringLiteral("amc_subscription_list"), .body = std::move(body), .latest = &m_subscriptionLoads});
    // Without a record the method stops before touching anything, so the current list and choice
    // survive a failed load.
    if (!reply.hasRecord()) {
        if (reply.threw())
            AppLogger::e(QStringLiteral("Error fetching AMC subscriptions: ") + reply.errorText());
        co_return;
    }
    QList<VehicleAmcSubscription> subscriptions;
    for (const VehicleAmcSubscription& entry : reply->amcList.value_or(QList<VehicleAmcSubscription>())) {
        // Only the fields copied here reach the rest of the controller; a further field of the
        // reply needs its own line.
        VehicleAmcSubscription kept;
        kept.id = entry.id;
        kept.planName = entry.planName;
        kept.invoiceNumber = entry.invoiceNumber;
        kept.startDate = entry.startDate;
        kept.endDate = entry.endDate;
        kept.shopName = entry.shopName;
        kept.services = entry.services;
        subscriptions.append(std::move(kept));
    }
    // Compares shop names trimmed and in lower case, so " Main Garage " equals "main garage".
    // Entries without a shop name stay, and with no current shop name nothing is filtered.
    if (!subscriptions.isEmpty()) {
        const QString shop = currentShopName.value_or(QString()).trimmed().toLower();
        if (!shop.isEmpty()) {
            subscriptions.removeIf([&](const VehicleAmcSubscription& s) {
                const QString own = s.shopName.value_or(QString()).trimmed().toLower();
                return !own.isEmpty() && own != shop;
            });
        }
    }

    // A chosen subscription that the new list lacks belongs to another customer or vehicle: it
    // must not keep making services free. The pending one of a chosen plan stays.
    const std::optional<VehicleAmcSubscription> chosen = selectedAmcSubscription.peek();
    const bool keepPending = chosen && isPendingSubscription(*chosen) && selectedAmcPlan.peek().has_value();
    // Taken before the pending entry is appended, so first can only be a subscription from the
    // reply. With one there, it becomes the choice even if a pending one was chosen; the pending
    // one then remains in the list only.
    const std::optional<VehicleAmcSubscription> first = subscriptions.isEmpty() ? std::nullopt : std::optional(subscriptions.first());
    if (keepPending)
        subscriptions.append(*chosen);
    availableAmcSubscriptions.set(subscriptions);
    if (first)
        selectedAmcSubscription.set(first);
    else if (chosen && !keepPending)
        selectedAmcSubscription.set(std::nullopt);
}

// ---- coverage ----

bool GenericServiceSelectionController::isServiceInAMC(qint64 serviceId) const
{
    const ServiceListVehicleService* line = firstLine(selectedServices.peek(), serviceId);
    if (const VehicleAmcSubscriptionService* allowance = allowanceOf(selectedAmcSubscription.peek(), serviceId)) {
        if (allowance->remainingQuantity.value_or(0) >= 1 || isMarked(line))
            return true;
    }
    if (const auto& plan = selectedAmcPlan.peek()) {
        for (const AmcListPlansServices& s : plan->services.value_or(QList<AmcListPlansServices>())) {
            if (s.serviceId.value_or(0) == serviceId)
                return true;
        }
    }
    return isMarked(line);
}

// True only when the chosen subscription lists the service, has less than 1 left and the line is
// unmarked; a missing quantity counts as 0. The chosen plan is not consulted, so a service can be
// exhausted here and still be covered in isServiceInAMC through the plan.
bool GenericServiceSelectionController::isServiceAmcExhausted(qint64 serviceId) const
{
    const VehicleAmcSubscriptionService* allowance = allowanceOf(selectedAmcSubscription.peek(), serviceId);
    if (!allowance)
        return false;
    return allowance->remainingQuantity.value_or(0) < 1 && !isMarked(firstLine(selectedServices.peek(), serviceId));
}

// ---- reactions ----

void GenericServiceSelectionController::_initAmcReactions()
{
    // Registration order is behaviour: a chosen plan first becomes the pending subscription,
    // whose marks run inside that step, and then the plan's own marks run.
    bx::ever(selectedAmcPlan, [this] { _syncPendingSubscription(); }, this);
    // The flag decides who writes the subscription id: this reaction stores it on newly marked
    // lines, while the plan's own pass below passes false and leaves the id as it is.
    bx::ever(selectedAmcSubscription, [this] { _applyAmcMarks(true); }, this);
    bx::ever(selectedAmcPlan, [this] { _applyAmcMarks(false); }, this);
}

// Rebuilds the pending entry from the chosen plan. Old pending entries go first, so switching
// plans leaves at most one in the list, and clearing the plan leaves none.
void GenericServiceSelectionController::_syncPendingSubscription()
{
    QList<VehicleAmcSubscription> subscriptions = availableAmcSubscriptions.peek();
    subscriptions.removeIf([](const VehicleAmcSubscription& s) { return isPendingSubscription(s); });

    const std::optional<AmcListPlans>& plan = selectedAmcPlan.peek();
    if (plan && plan->customerActivePlan.value_or(QString()).toLower() != QLatin1String("active")) {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs());
        VehicleAmcSubscription pending;
        // Negating keeps the entry apart from positive subscription ids: plan 12 becomes -12. A
        // plan without an id gets -1.
        pending.id = plan->id ? -*plan->id : -1;
        pending.planName = plan->name;
        pending.invoiceNumber = kPendingInvoice;
        pending.startDate = localStamp(now);
        pending.endDate = localStamp(now.addSecs(kPlanYearSeconds));
        QList<VehicleAmcSubscriptionService> allowances;
        for (const AmcListPlansServices& s : plan->services.value_or(QList<AmcListPlansServices>())) {
            VehicleAmcSubscriptionService allowance;
            allowance.serviceId = s.serviceId;
            allowance.serviceName = s.serviceName;
            // Nothing is used yet, so a quantity of 4 gives total 4, used 0 and remaining 4, and
            // isServiceInAMC sees the service as covered at once.
            allowance.totalQuantity = s.quantity;
            allowance.usedQuantity = 0;
            allowance.remainingQuantity = s.quantity;
            allowances.append(allowance);
        }
        pending.services = allowances;
        subscriptions.append(pending);
        // The list is set before the choice, so reactions to the choice find the pending entry
        // already listed.
        availableAmcSubscriptions.set(subscriptions);
        selectedAmcSubscription.set(pending);
        return;
    }
    availableAmcSubscriptions.set(subscriptions);
    // Only a pending choice is dropped; a subscription that came from the server stays chosen when
    // the plan is cleared or already active.
    if (const auto& chosen = selectedAmcSubscription.peek(); chosen && isPendingSubscription(*chosen))
        selectedAmcSubscription.set(std::nullopt);
}

void GenericServiceSelectionController::_applyAmcMarks(bool withSubscriptionId)
{
    // Edits go to a copy while isServiceInAMC keeps reading the stored list, so marking one line
    // cannot alter the answer for a later one in the same pass.
    QList<ServiceListVehicleService> lines = selectedServices.peek();
    const std::optional<VehicleAmcSubscription>& subscription = selectedAmcSubscription.peek();
    // The id is kept as text, so a pending subscription appears on the lines as, say, "-12".
    // Without a subscription or an id it stays empty.
    const std::optional<QString> subscriptionId =
        subscription && subscription->id ? std::optional(QString::number(*subscription->id)) : std::nullopt;
    bool changed = false;
    for (ServiceListVehicleService& line : lines) {
        // The lookups treat a missing id as 0, so a line without one could match an unrelated
        // entry that also lacks an id.
        if (!line.id)
            continue;
        const bool covered = isServiceInAMC(*line.id);
        const bool marked = line.isAmcService == QStringLiteral("1");
        if (covered && !marked) {
            line.isAmcService = QStringLiteral("1");
            // In the plan's pass the line is marked but keeps the subscription id it had.
            if (withSubscriptionId)
                line.amcSubscriptionId = subscriptionId;
            changed = true;
        } else if (!covered && marked) {
            line.isAmcService = QStringLiteral("0");
            if (withSubscriptionId)
                line.amcSubscriptionId.reset();
            changed = true;
        }
    }
    // The list is stored once after the loop, and only if a mark changed; _announce runs either
    // way.
    if (changed)
        selectedServices.set(lines);
    _announce();
}

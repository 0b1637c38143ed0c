/*
 * Fetches the account's login type and registration step from the server, stores both in the
 * settings store and hands them to the callers' callbacks. Concurrent calls share one request: the
 * first caller registers a Completer before it suspends, later ones await its future, and the slot
 * is emptied before the result is published. Steps are also cached for kStepCacheMs, and
 * fetchStep() checks that cache first. The fetchAndUpdate methods wrap the fetches and write the
 * result into the caller's observables.
 */
#include "app/utils/helper/login_type_helper.h"

#include "app/api/server_call.h"
#include "app/core/constants.h"
#include "app/utils/helper/failure_text.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/rx.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <QPointer>

#include <map>
#include <memory>

namespace {

using StepResult = std::optional<StepCounterEntity>;
using LoginTypeResult = std::optional<LoginTypeEntity>;

// An empty entity means that nothing is cached; atMs is the bx::Clock reading taken when the
// entity was stored. There is one slot, not one for each endpoint.
struct StepCache {
    StepResult entity;
    qint64 atMs = 0;
};
StepCache& stepCache()
{
    static StepCache cache;
    return cache;
}
// The request in flight, which later callers wait for: a Completer keeps its state alive for
// every waiter even after the slot is cleared.
template <typename T>
using InFlight = std::shared_ptr<bx::Completer<T>>;

// Null while no step request runs.
InFlight<StepResult>& stepInFlight()
{
    static InFlight<StepResult> inFlight;
    return inFlight;
}
// One entry per endpoint while its request runs.
std::map<QString, InFlight<LoginTypeResult>>& pendingRequests()
{
    static std::map<QString, InFlight<LoginTypeResult>> pending;
    return pending;
}

// Only the exact route counts: "/garage" matches, a longer path below it does not.
bool isBusinessHome(const QString& route)
{
    static const QStringList homes{QStringLiteral("/garage"), QStringLiteral("/shop"), QStringLiteral("/usedVehicleDealer"),
                                   QStringLiteral("/salesmen"), QStringLiteral("/employee"), QStringLiteral("/shopEmployee")};
    return homes.contains(route);
}

// Null when there is no root navigator; requestStep() then skips its dialog callbacks.
QWidget* navigationContext()
{
    bx::Navigator* root = bx::Navigation::root();
    return root ? root->window() : nullptr;
}

QCoro::Task<LoginTypeResult> requestLoginType(QString endpoint)
{
    auto reply = co_await serverCall<LoginTypeEntity>(nullptr, {.endpoint = endpoint});
    if (reply.threw())
        AppLogger::e(QStringLiteral("Error fetching Login Type: ") + reply.errorText());
    if (!reply.hasRecord())
        co_return std::nullopt;
    try {
        const LoginTypeEntity& entity = reply.record();
        if (entity.loginType && !entity.loginType->isEmpty()) {
            // Only the stored copy is trimmed and lowercased; the entity returned to the caller
            // keeps the server's spelling.
            const QString type = entity.loginType->trimmed().toLower();
            // A customer reply does not overwrite the stored type while a business home is the
            // current route. Other types are stored whatever the route.
            const bool keepStored = type == Role::kCustomer && isBusinessHome(bx::Navigation::currentRoute());
            if (!keepStored) {
                auto store = co_await Constants::store();
                co_await store->setString(StoreKeys::kSelectedLoginType, type);
            }
        }
    } catch (const std::exception& e) {
        // A failed store access also turns the result into none, although the server did answer.
        AppLogger::e(QStringLiteral("Error fetching Login Type: ") + failureText(e));
        co_return std::nullopt;
    }
    co_return std::move(reply.record());
}

// A step reply can outlast the controller that asked for it (a sign-out or a restart while it is
// on its way): its callbacks then do nothing.
LoginTypeHelper::StepCallbacks whileOwnerLives(const QPointer<QObject>& owner, LoginTypeHelper::StepCallbacks callbacks)
{
    // Only callbacks that are set get wrapped. An empty one stays empty, so the checks in
    // requestStep() keep their meaning.
    if (auto f = std::move(callbacks.onDialogShouldClose))
        callbacks.onDialogShouldClose = [owner, f = std::move(f)](QWidget* context) {
            // The caller awaits whatever comes back, so a finished task stands in for the skipped
            // callback.
            return bx::isGone(owner.data()) ? bx::finishedTask() : f(context);
        };
    if (auto f = std::move(callbacks.onStepFetched))
        callbacks.onStepFetched = [owner, f = std::move(f)](StepCounterEntity entity, int step) {
            return bx::isGone(owner.data()) ? bx::finishedTask() : f(std::move(entity), step);
        };
    if (auto f = std::move(callbacks.showCustomDialog))
        callbacks.showCustomDialog = [owner, f = std::move(f)](QWidget* context, int step) {
            return bx::isGone(owner.data()) ? bx::finishedTask() : f(context, step);
        };
    return callbacks;
}

QCoro::Task<StepResult> requestStep(QString endpoint, LoginTypeHelper::StepCallbacks callbacks)
{
    auto reply = co_await serverCall<StepCounterEntity>(nullptr, {.endpoint = endpoint});
    if (reply.threw())
        AppLogger::e(QStringLiteral("Error fetching Step Counter: ") + reply.errorText());
    if (!reply.hasRecord())
        co_return std::nullopt;
    try {
        StepCounterEntity& entity = reply.record();
        const int step = LoginTypeHelper::stepOf(entity);
        auto store = co_await Constants::store();
        co_await store->setInt(StoreKeys::kRegistrationStep, step);
        // Cached before the callbacks run. A callback that itself calls fetchStep() is then
        // answered from the cache while it is fresh, instead of waiting for this request, which
        // cannot finish before the callback does.
        stepCache() = {entity, bx::Clock::instance().nowMs()};
        if (callbacks.onStepFetched)
            co_await callbacks.onStepFetched(entity, step);
        if (QWidget* context = navigationContext()) {
            // Steps above 3 close the dialog and the rest show it: 4 closes, 3 shows. An
            // unreadable step counts as 0 and therefore shows it too.
            if (step > 3) {
                if (callbacks.onDialogShouldClose)
                    co_await callbacks.onDialogShouldClose(context);
            } else if (callbacks.showCustomDialog) {
                co_await callbacks.showCustomDialog(context, step);
            }
        }
    } catch (const std::exception& e) {
        // Exceptions from the callbacks arrive here as well; the caller then gets none, while the
        // stored and cached step remain.
        AppLogger::e(QStringLiteral("Error fetching Step Counter: ") + failureText(e));
        co_return std::nullopt;
    }
    // Moving is fine at this point, since the cache took its own copy and the reference into the
    // reply is no longer used.
    co_return std::move(reply.record());
}

} // namespace

QCoro::Task<std::optional<QString>> LoginTypeHelper::getLoginType()
{
    try {
        auto store = co_await Constants::store();
        if (const auto type = store->getString(StoreKeys::kSelectedLoginType))
            co_return type->toLower();
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error getting login type: ") + failureText(e));
    }
    co_return std::nullopt;
}

namespace {
// The wanted name is a view of a string literal, which outlives any suspension of this coroutine.
QCoro::Task<bool> storedTypeIs(QLatin1String wanted)
{
    try {
        auto store = co_await Constants::store();
        // A missing type is compared as an empty string, so it matches neither name passed in
        // below.
        co_return store->getString(StoreKeys::kSelectedLoginType).value_or(QString()).toLower() == wanted;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error checking login type: ") + failureText(e));
    }
    co_return false;
}
} // namespace

QCoro::Task<bool> LoginTypeHelper::isCustomer() { return storedTypeIs(QLatin1String("customer")); }
QCoro::Task<bool> LoginTypeHelper::isSalesman() { return storedTypeIs(QLatin1String("salesman")); }

QCoro::Task<std::optional<LoginTypeEntity>> LoginTypeHelper::fetchLoginType(QString endpoint, LoginTypeCallback onLoginTypeFetched)
{
    if (endpoint.isEmpty())
        endpoint = QString::fromLatin1(kLoginTypeEndpoint);
    LoginTypeResult result;
    auto& pending = pendingRequests();
    // The endpoint is the key, so calls for different endpoints run side by side.
    if (const auto it = pending.find(endpoint); it != pending.end()) {
        AppLogger::d(QStringLiteral("Collapsing duplicate concurrent call to fetchLoginType for endpoint: ") + endpoint);
        const InFlight<LoginTypeResult> shared = it->second;
        result = co_await shared->future();
    } else {
        const auto mine = std::make_shared<bx::Completer<LoginTypeResult>>();
        // Registered before the request is awaited, so that a call arriving meanwhile finds it.
        pending[endpoint] = mine;
        result = co_await requestLoginType(endpoint);
        // Cleared first: a waiter resumed by complete() may start the next request.
        pendingRequests().erase(endpoint);
        mine->complete(result);
    }
    // Runs for the caller that made the request and for each one that waited, every time with that
    // caller's own callback.
    if (result && onLoginTypeFetched) {
        try {
            co_await onLoginTypeFetched(*result);
        } catch (const std::exception& e) {
            // A throwing callback costs only its own caller the result; the others share the same
            // reply unharmed.
            AppLogger::e(QStringLiteral("Error fetching Login Type: ") + failureText(e));
            co_return std::nullopt;
        }
    }
    co_return result;
}

QCoro::Task<void> LoginTypeHelper::fetchAndUpdateLoginType(QObject* owner, bx::Rx<bool>* loading,
                                                           bx::Rx<std::optional<LoginTypeEntity>>* target, QString endpoint,
                                                           LoginTypeCallback onLoginTypeFetched)
{
    // `loading` and `target` are the owner's: nothing is written once it is gone.
    const QPointer<QObject> watched(owner);
    // A null QPointer can mean that no owner was given or that it was destroyed; this flag, taken
    // at the start, tells the two apart.
    const bool owned = owner != nullptr;
    loading->set(true);
    try {
        auto result = co_await fetchLoginType(std::move(endpoint), std::move(onLoginTypeFetched));
        // Throws into the handler below, which leaves quietly when the owner is gone and logs
        // other failures.
        bx::throwIfGone(watched, owned);
        // Without a result the target keeps its previous value.
        if (result)
            target->set(std::move(result));
    } catch (const std::exception& e) {
        if (owned && bx::isGone(watched.data()))
            co_return;
        AppLogger::e(QStringLiteral("Error in fetchAndUpdateLoginType: ") + failureText(e));
    }
    loading->set(false);
}

QCoro::Task<std::optional<StepCounterEntity>> LoginTypeHelper::fetchStep(QString endpoint, bx::Rx<bool>* loading, StepCallbacks callbacks,
                                                                         QObject* owner)
{
    // `loading` is the owner's: nothing is written once it is gone.
    const QPointer<QObject> watched(owner);
    const bool owned = owner != nullptr;
    const auto ownerGone = [&] { return owned && bx::isGone(watched.data()); };
    if (endpoint.isEmpty())
        endpoint = QString::fromLatin1(kStepEndpoint);
    // Works on a copy, because the callback awaited below may clear or replace the shared cache.
    const StepCache cached = stepCache();
    // An entity stored at 1,000 ms is served while the clock is below 1,000 + kStepCacheMs.
    if (cached.entity && bx::Clock::instance().nowMs() - cached.atMs < kStepCacheMs) {
        // A cache hit reports the step but leaves the dialog callbacks and `loading` alone.
        if (callbacks.onStepFetched)
            co_await callbacks.onStepFetched(*cached.entity, stepOf(*cached.entity));
        co_return cached.entity;
    }
    if (const InFlight<StepResult> shared = stepInFlight()) {
        AppLogger::d(QStringLiteral("🔵 [StepCounter] fetch already in progress, sharing in-flight request"));
        StepResult result = co_await shared->future();
        // Checked after the wait and before the callback, which belongs to the same owner.
        if (ownerGone())
            throw bx::OwnerGone{};
        // Waiting callers get only onStepFetched; the dialog callbacks are run by the caller that
        // made the request, so a dialog is not opened once per waiter.
        if (result && callbacks.onStepFetched)
            co_await callbacks.onStepFetched(*result, stepOf(*result));
        co_return result;
    }
    const auto mine = std::make_shared<bx::Completer<StepResult>>();
    // Set before the first suspension, so that calls arriving during the request join it.
    stepInFlight() = mine;
    if (loading)
        loading->set(true);
    // Without an owner there is nothing to watch, and the callbacks are passed on unwrapped.
    StepResult result = co_await requestStep(endpoint, owned ? whileOwnerLives(watched, std::move(callbacks)) : std::move(callbacks));
    if (loading && !ownerGone())
        loading->set(false);
    // Emptied before complete(), because a resumed waiter may call fetchStep() again and must not
    // find the finished request.
    stepInFlight().reset();
    mine->complete(result);
    // Thrown only after complete(), so the waiters get their result even when this caller's owner
    // is gone.
    if (ownerGone())
        throw bx::OwnerGone{};
    co_return result;
}

QCoro::Task<void> LoginTypeHelper::fetchAndUpdateStep(QObject* owner, bx::Rx<bool>* loading, StepCallbacks callbacks,
                                                      bx::Rx<std::optional<StepCounterEntity>>* target, QString endpoint)
{
    try {
        // Passing the owner on makes fetchStep() throw if it disappears during the request, which
        // skips the write to the target.
        auto result = co_await fetchStep(std::move(endpoint), loading, std::move(callbacks), owner);
        if (result)
            target->set(std::move(result));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error in fetchAndUpdateStep: ") + failureText(e));
    }
}

// Reads the step from text: " 2 " gives 2, while missing, empty or non-numeric text gives 0.
int LoginTypeHelper::stepOf(const StepCounterEntity& entity)
{
    bool ok = false;
    const int step = entity.registrationStep.value_or(QString()).trimmed().toInt(&ok);
    return ok ? step : 0;
}

// Drops only the cached entity. The next fetchStep() joins a request that is already running, or
// else asks the server.
void LoginTypeHelper::clearStepCache() { stepCache() = {}; }

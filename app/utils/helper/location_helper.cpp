/*
 * Turns the callback-based position source into something a coroutine can await, and keeps the
 * last location in the settings store. getCurrentLocation() uses the caller's loading flag as its
 * lock: the first call looks up the position, sets the coordinate texts, awaits the callback and
 * then saves, while a later call polls the flag and reads the same texts. After a suspension the
 * owner's guard is checked before the caller's observables are touched again. Standard exceptions
 * from the position source or the store are logged and become an empty or false result.
 */
#include "app/utils/helper/location_helper.h"

#include "app/core/constants.h"
#include "app/core/logger_helper.h"
#include "platform/location/position_source.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/rx.h"
#include "platform/state/text_field_model.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <QLocale>

#include <coroutine>
#include <exception>
#include <memory>

namespace {

// The first of the source's answer and the time limit resumes the waiting lookup; the other
// is ignored.
class PositionRequest {
    struct State {
        std::coroutine_handle<> waiter;
        // Set once await_suspend() has decided to suspend; until then finish() only stores the
        // answer.
        bool suspended = false;
        bool finished = false;
        std::optional<bx::GeoPosition> position;
        // The clock and timer are filled in only on the suspending path, so finish() must test
        // `suspended` before it uses them.
        bx::Clock* clock = nullptr;
        bx::Clock::TimerId timer = 0;

        void finish(std::optional<bx::GeoPosition> answer)
        {
            if (finished)
                return;
            finished = true;
            position = answer;
            if (!suspended)
                return;
            // An empty answer needs no cancel: either the timer itself brought it, or the timer
            // fires later, meets `finished` and does nothing.
            if (answer)
                clock->cancel(timer);
            // This comes last because the resumed coroutine may run to its end and destroy the
            // awaiter; the calling callback's shared pointer still holds this State.
            waiter.resume();
        }
    };

public:
    explicit PositionRequest(qint64 limitMs) : m_limit(limitMs) {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h)
    {
        m_state->waiter = h;
        // Both callbacks share ownership of the state, so the one that loses the race can still
        // arrive after the awaiter is gone.
        bx::PositionSource::instance().requestPosition(m_limit, [state = m_state](std::optional<bx::GeoPosition> p) { state->finish(p); });
        // An answer given during requestPosition() was only stored. Returning false continues the
        // coroutine right here, without a timer; resuming it from finish() as well would run it
        // twice.
        if (m_state->finished)
            return false; // answered at once
        m_state->suspended = true;
        m_state->clock = &bx::Clock::instance();
        m_state->timer = m_state->clock->singleShot(m_limit, [state = m_state] { state->finish(std::nullopt); });
        return true;
    }
    std::optional<bx::GeoPosition> await_resume() const { return m_state->position; }

private:
    qint64 m_limit;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// One coordinate alone does not count: a latitude with an empty longitude is still unknown.
bool known(const LocationSlots& l) { return !l.latitude->peek().isEmpty() && !l.longitude->peek().isEmpty(); }

QString errorOf(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

QCoro::Task<std::optional<bx::GeoPosition>> LocationHelper::getCurrentPosition(std::optional<qint64> timeLimitMs)
{
    try {
        co_return co_await PositionRequest(timeLimitMs.value_or(kPositionRequestLimitMs));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error getting current position: ") + errorOf(e));
    }
    co_return std::nullopt;
}

// QString::number does not follow the user's locale, so 12.5 gives "12.5" with a point in every
// language.
QString LocationHelper::coordinateText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

QCoro::Task<bool> LocationHelper::getCurrentLocation(QObject* owner, LocationSlots location, qint64 timeLimitMs, Obtained onLocationObtained)
{
    // Taken before the first suspension, while the owner is still there to be watched.
    const auto alive = bx::guard(owner);
    if (location.loading->peek()) {
        AppLogger::d(QStringLiteral("LocationHelper.getCurrentLocation: Already loading, waiting..."));
        // Polls for at most 30 x 500 ms = 15 s, and stops at the first check that finds the flag
        // cleared.
        for (int i = 0; i < kWaitChecks && location.loading->peek(); ++i) {
            co_await bx::delay(kWaitStepMs);
            if (!alive)
                co_return false;
        }
        // Success is judged by the coordinates, not by the flag, so a wait that ran out still
        // succeeds if both texts are set by then.
        if (!known(location)) {
            AppLogger::w(QStringLiteral("LocationHelper.getCurrentLocation: Ongoing fetch failed or timed out after waiting"));
            co_return false;
        }
        AppLogger::d(QStringLiteral("LocationHelper.getCurrentLocation: Ongoing fetch completed successfully"));
        if (onLocationObtained)
            co_await onLocationObtained(location.latitude->peek(), location.longitude->peek());
        co_return true;
    }

    // Set before anything is awaited, so that a second call on the same flag takes the waiting
    // branch above.
    location.loading->set(true);
    const qint64 started = bx::Clock::instance().nowMs();
    AppLogger::d(QStringLiteral("LocationHelper.getCurrentLocation: Starting..."));
    bool result = false;
    try {
        if (known(location)) {
            AppLogger::d(QStringLiteral("LocationHelper.getCurrentLocation: Location already available - Lat: ") + location.latitude->peek() +
                         QStringLiteral(", Lng: ") + location.longitude->peek());
            if (onLocationObtained)
                co_await onLocationObtained(location.latitude->peek(), location.longitude->peek());
            result = true;
        } else {
            const std::optional<bx::GeoPosition> position = co_await PositionRequest(timeLimitMs);
            // Leaves without clearing the flag, because the flag belongs to the owner that is
            // gone.
            if (!alive)
                co_return false;
            AppLogger::d(QStringLiteral("LocationHelper.getCurrentLocation: Position obtained in %1ms").arg(bx::Clock::instance().nowMs() - started));
            if (!position) {
                AppLogger::w(QStringLiteral("LocationHelper.getCurrentLocation: Position is null"));
            } else {
                // Both texts are set before the callback and the save, which read them back from
                // the slots.
                location.latitude->set(coordinateText(position->latitude));
                location.longitude->set(coordinateText(position->longitude));
                AppLogger::d(QStringLiteral("LocationHelper.getCurrentLocation: Coordinates set - Lat: ") + location.latitude->peek() +
                             QStringLiteral(", Lng: ") + location.longitude->peek());
                if (onLocationObtained)
                    co_await onLocationObtained(location.latitude->peek(), location.longitude->peek());
                // The callback may have suspended for long enough for the owner to disappear.
                if (!alive)
                    co_return false;
                // No place name can be resolved here: the coordinates are kept as they are.
                try {
                    // The save has its own try block so that a storage failure cannot turn a found
                    // position into a false result.
                    co_await saveLocationData(owner, location);
                } catch (const std::exception& e) {
                    AppLogger::e(QStringLiteral("LocationHelper.getCurrentLocation: Error saving location data: ") + errorOf(e));
                }
                AppLogger::d(QStringLiteral("LocationHelper.getCurrentLocation: Completed in %1ms (address resolution in background)")
                                 .arg(bx::Clock::instance().nowMs() - started));
                result = true;
            }
        }
    } catch (const std::exception& e) {
        // An exception from the callback also ends here: the result is false although the
        // coordinates may already be set.
        AppLogger::e(QStringLiteral("LocationHelper.getCurrentLocation: Error getting location: ") + errorOf(e));
        result = false;
    }
    // Success, an empty position and a caught failure all meet here, so the flag is released on
    // each of these paths.
    if (alive)
        location.loading->set(false);
    co_return result;
}

QCoro::Task<void> LocationHelper::restoreLocationData(QObject* owner, LocationSlots location)
{
    try {
        const auto alive = bx::guard(owner);
        const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
        if (!alive || !store)
            co_return;
        const auto place = store->getString(QString::fromLatin1(StoreKeys::kUserLocation));
        const auto lat = store->getString(QString::fromLatin1(StoreKeys::kUserLatitude));
        const auto lng = store->getString(QString::fromLatin1(StoreKeys::kUserLongitude));
        // All three values are read before any slot is written, so a partly stored location
        // changes nothing. Only a missing key counts; a stored empty place name still restores the
        // coordinates.
        if (!place || !lat || !lng)
            co_return;
        location.placeName->set(*place);
        location.latitude->set(*lat);
        location.longitude->set(*lng);
        if (location.field)
            location.field->setText(*place);
        AppLogger::d(QStringLiteral("Location restored - Lat: ") + *lat + QStringLiteral(", Lng: ") + *lng);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error restoring location data: ") + errorOf(e));
    }
}

QCoro::Task<void> LocationHelper::saveLocationData(QObject*, LocationSlots location)
{
    try {
        // The texts are copied before the first suspension and the slots are not touched
        // afterwards, which is why the owner needs no guard here.
        const QString lat = location.latitude->peek();
        const QString lng = location.longitude->peek();
        const QString place = location.placeName->peek();
        const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
        if (!store)
            co_return;
        co_await store->setString(QString::fromLatin1(StoreKeys::kUserLatitude), lat);
        co_await store->setString(QString::fromLatin1(StoreKeys::kUserLongitude), lng);
        co_await store->setString(QString::fromLatin1(StoreKeys::kUserLocation), place);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error saving location data: ") + errorOf(e));
    }
}

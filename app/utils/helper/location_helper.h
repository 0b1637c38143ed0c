#pragma once
// The customer's location: the current position within a time limit, and the last known
// location kept in the settings store under `user_latitude`, `user_longitude` and
// `user_location`. The state belongs to the caller, who passes in its own observables and
// location field; nothing is written to them once `owner` is gone.
//
//   const bool known = co_await LocationHelper::getCurrentLocation(
//       this, {&isLocationLoading, &latitude, &longitude, &locationController, &placeName}, 10'000,
//       [this](QString lat, QString lng) { return fetchUserGarageList({.latitude = lat, .longitude = lng}); });
//
// Coordinates are texts, the shortest decimal that reads back to the same number; a location
// counts as known when both texts are set. This build resolves no place name from
// coordinates: a found position is stored with the place name as it stands.

#include "platform/location/position_source.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace bx {
template <typename T>
class Rx;
class TextFieldModel;
} // namespace bx

// The caller's location state.
struct LocationSlots {
    bx::Rx<bool>* loading = nullptr;
    bx::Rx<QString>* latitude = nullptr;
    bx::Rx<QString>* longitude = nullptr;
    bx::TextFieldModel* field = nullptr; // may be null
    bx::Rx<QString>* placeName = nullptr;
};

class LocationHelper {
public:
    using Obtained = std::function<QCoro::Task<void>(QString latitude, QString longitude)>;

    static constexpr int kWaitChecks = 30;
    static constexpr qint64 kWaitStepMs = 500;

    // True when coordinates are known at the end. Known coordinates are used as they are;
    // otherwise the position source is asked within `timeLimitMs` (on bx::Clock). While
    // another lookup runs on the same flag, waits for it instead (30 checks, 500 ms apart).
    // `onLocationObtained` is awaited whenever coordinates are known.
    static QCoro::Task<bool> getCurrentLocation(QObject* owner, LocationSlots location, qint64 timeLimitMs, Obtained onLocationObtained = {});
    // Fills the place name, coordinates and field when all three keys are stored.
    static QCoro::Task<void> restoreLocationData(QObject* owner, LocationSlots location);
    static QCoro::Task<void> saveLocationData(QObject* owner, LocationSlots location);

    // Without a limit the source gets the permission request's 30 s.
    static constexpr qint64 kPositionRequestLimitMs = 30'000;
    // The current position, or none: no position service, permission refused, no fix within
    // `timeLimitMs` (else kPositionRequestLimitMs), any other failure.
    static QCoro::Task<std::optional<bx::GeoPosition>> getCurrentPosition(std::optional<qint64> timeLimitMs = std::nullopt);

    // The shortest decimal text that reads back to `value`.
    static QString coordinateText(double value);
};

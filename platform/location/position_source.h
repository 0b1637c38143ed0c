#pragma once
// The device's position, as far as this machine can tell it. A source answers one request
// through its callback, at most once; the caller keeps its own time limit and may never hear
// back. This desktop has no position service, so the default source answers "no position"
// at once; tests install a fake that answers, refuses or stays silent.
//
//   bx::PositionSource::instance().requestPosition(10'000, [](std::optional<bx::GeoPosition> p) { ... });

#include <QtGlobal>

class QByteArray;

#include <functional>
#include <optional>

namespace bx {

struct GeoPosition {
    double latitude = 0;
    double longitude = 0;
};

class PositionSource {
public:
    using Answer = std::function<void(std::optional<GeoPosition>)>;

    virtual ~PositionSource() = default;

    // Asks for the current position at medium accuracy; `answer` runs at most once, on the UI
    // thread, with the position or with none (no service, permission refused, no fix in time).
    virtual void requestPosition(qint64 timeLimitMs, Answer answer) = 0;

    // The source every caller uses; the desktop's until a test installs another, or the
    // fixed one while kFixedPositionVariable holds "latitude,longitude".
    static constexpr const char* kFixedPositionVariable = "BRONTIVEX_FIXED_POSITION";
    static PositionSource& instance();
    // Installs `source` (not owned); nullptr goes back to the desktop's.
    static void setInstance(PositionSource* source);
};

// The desktop's: there is no position service to ask, so every request gets none.
class NoPositionSource final : public PositionSource {
public:
    void requestPosition(qint64 timeLimitMs, Answer answer) override;
};

// Always the one position it was given.
class FixedPositionSource final : public PositionSource {
public:
    explicit FixedPositionSource(GeoPosition position) : m_position(position) {}
    void requestPosition(qint64 timeLimitMs, Answer answer) override;
    // "18.5308,73.8475"; none for anything else or a position off the globe.
    static std::optional<GeoPosition> fromText(const QByteArray& text);

private:
    GeoPosition m_position;
};

} // namespace bx

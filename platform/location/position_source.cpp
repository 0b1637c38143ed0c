/*
 * Picks the position source and holds the two built-in ones, which answer inside requestPosition()
 * itself, before it returns, and ignore the time limit. An installed source wins over the fixed
 * position, and that over none.
 */
#include "platform/location/position_source.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace bx {

namespace {
PositionSource*& installed()
{
    static PositionSource* source = nullptr;
    return source;
}
} // namespace

std::optional<GeoPosition> FixedPositionSource::fromText(const QByteArray& text)
{
    // "18.5,73.8" gives two parts and passes; "18.5,73.8,0" gives three and "91,0" is out of
    // range, so both yield none. The limits themselves are accepted.
    const QList<QByteArray> parts = text.split(',');
    if (parts.size() != 2)
        return std::nullopt;
    bool okLat = false, okLng = false;
    const double lat = parts[0].trimmed().toDouble(&okLat), lng = parts[1].trimmed().toDouble(&okLng);
    if (!okLat || !okLng || lat < -90 || lat > 90 || lng < -180 || lng > 180)
        return std::nullopt;
    return GeoPosition{lat, lng};
}

void FixedPositionSource::requestPosition(qint64, Answer answer)
{
    if (answer)
        answer(m_position);
}

PositionSource& PositionSource::instance()
{
    static NoPositionSource desktop;
    // A demo or test run may name the machine's position: "lat,lng".
    static const std::optional<GeoPosition> fixed = FixedPositionSource::fromText(qgetenv(kFixedPositionVariable));
    // The environment is read once, at the first call; the zero position stands in when none was
    // named and is then not returned.
    static FixedPositionSource named(fixed.value_or(GeoPosition{}));
    PositionSource* source = installed();
    if (source)
        return *source;
    return fixed ? static_cast<PositionSource&>(named) : desktop;
}

void PositionSource::setInstance(PositionSource* source) { installed() = source; }

void NoPositionSource::requestPosition(qint64, Answer answer)
{
    if (answer)
        answer(std::nullopt);
}

} // namespace bx

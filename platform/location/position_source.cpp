#include "platform/location/position_source.h"

namespace bx {

namespace {
PositionSource*& installed()
{
    static PositionSource* source = nullptr;
    return source;
}
} // namespace

PositionSource& PositionSource::instance()
{
    static NoPositionSource desktop;
    PositionSource* source = installed();
    return source ? *source : desktop;
}

void PositionSource::setInstance(PositionSource* source) { installed() = source; }

void NoPositionSource::requestPosition(qint64, Answer answer)
{
    if (answer)
        answer(std::nullopt);
}

} // namespace bx

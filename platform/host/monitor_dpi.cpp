/*
 * Finds the screen for a point and converts rectangles between logical, physical and
 * device-independent pixels. Scaling up truncates while converting back rounds, so at 120 DPI a
 * width of 101 becomes 126 (from 126.25) and then 101 again (from 100.8).
 */
#include "platform/host/monitor_dpi.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <cmath>
#include <limits>

namespace bx {

QScreen* screenNearest(const QPoint& point)
{
    QScreen* nearest = nullptr;
    // Distances are squared and compared in 64 bits, as squares of large coordinates would
    // overflow an int.
    qint64 best = std::numeric_limits<qint64>::max();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        if (area.contains(point))
            return screen;
        // QRect::right() is the last column inside: for a screen 1920 wide at 0, x = 2000 gives
        // 2000 - 1919 = 81.
        const qint64 dx = point.x() < area.left() ? area.left() - point.x()
                        : point.x() > area.right() ? point.x() - area.right() : 0;
        const qint64 dy = point.y() < area.top() ? area.top() - point.y()
                        : point.y() > area.bottom() ? point.y() - area.bottom() : 0;
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = screen;
        }
    }
    return nearest ? nearest : QGuiApplication::primaryScreen();
}

int monitorDpi(const QScreen* screen)
{
    // A ratio of 1.25 gives 120.
    return screen ? int(std::lround(96.0 * screen->devicePixelRatio())) : 96;
}

QRect scaleForDpi(const QRect& logical, int dpi)
{
    const double factor = double(dpi) / 96.0;
    const auto scale = [factor](int v) { return int(std::trunc(v * factor)); };
    return QRect(scale(logical.x()), scale(logical.y()), scale(logical.width()),
                 scale(logical.height()));
}

QRect toDeviceIndependent(const QRect& physical, qreal devicePixelRatio)
{
    // A zero or negative ratio counts as 1, which avoids dividing by zero.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const auto back = [ratio](int v) { return int(std::lround(v / ratio)); };
    return QRect(back(physical.x()), back(physical.y()), back(physical.width()),
                 back(physical.height()));
}

} // namespace bx

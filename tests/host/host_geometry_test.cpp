#include "platform/host/monitor_dpi.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

struct DpiCase {
    int dpi;
    QRect physical;
};

TEST(HostGeometry, ScalesOriginAndOuterSizeByDpiAndTruncates)
{
    const QRect logical(10, 10, 1280, 720);
    const DpiCase cases[] = {
        {96, QRect(10, 10, 1280, 720)},   {120, QRect(12, 12, 1600, 900)},
        {144, QRect(15, 15, 1920, 1080)}, {168, QRect(17, 17, 2240, 1260)},
        {192, QRect(20, 20, 2560, 1440)},
    };
    for (const DpiCase& c : cases) {
        const QRect physical = bx::scaleForDpi(logical, c.dpi);
        EXPECT_EQ(physical, c.physical) << "dpi " << c.dpi;
        // Qt multiplies by the same ratio itself: what it is given stays the logical geometry.
        EXPECT_EQ(bx::toDeviceIndependent(physical, c.dpi / 96.0), logical) << "dpi " << c.dpi;
    }
}

TEST(HostGeometry, TruncatesTowardsZeroAlsoForNegativeOrigins)
{
    // A monitor left of the primary one has negative coordinates.
    EXPECT_EQ(bx::scaleForDpi(QRect(-11, -1, 3, 5), 144), QRect(-16, -1, 4, 7));
}

TEST(HostGeometry, MonitorDpiFollowsTheScreensPixelRatio)
{
    QScreen* screen = bx::screenNearest(QPoint(10, 10));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(bx::monitorDpi(screen), qRound(96 * screen->devicePixelRatio()));
    EXPECT_EQ(bx::monitorDpi(nullptr), 96);
    // Far outside every screen the nearest one is still found.
    EXPECT_EQ(bx::screenNearest(QPoint(-100000, -100000)), screen);
}

} // namespace

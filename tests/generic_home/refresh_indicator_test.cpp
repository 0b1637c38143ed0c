#include "app/widget/common/refresh_indicator.h"
#include "platform/state/async.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

QCoro::Task<void> ownerGoneReload(int* runs)
{
    ++*runs;
    throw bx::OwnerGone{};
    co_return;
}

} // namespace

// A reload whose controller went unwinds with OwnerGone: the indicator must still stop and let
// the next pull reload, or its spinner would stay and every later pull would wait forever.
TEST(RefreshIndicatorTest, AReloadWhoseOwnerWentStillEndsTheRefresh)
{
    int runs = 0;
    RefreshIndicator indicator({.child = new QLabel(QStringLiteral("list")), .onRefresh = [&runs] { return ownerGoneReload(&runs); }});
    indicator.resize(300, 200);
    indicator.QWidget::show();
    bx::startDetached(indicator.show(), QStringLiteral("pull"));
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(indicator.isRefreshing());
    EXPECT_FALSE(indicator.busyStrip()->isVisible());

    bx::startDetached(indicator.show(), QStringLiteral("pull again"));
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2) << "the second pull reloads instead of joining a reload that never ends";
    EXPECT_FALSE(indicator.isRefreshing());
}

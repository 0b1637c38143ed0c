#include "tests/support/screenshot.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

TEST(Screenshot, SavesTheWidgetAsAPngInTheBuildTree)
{
    QLabel label("Brontivex");
    label.resize(160, 40);
    const QString path = bx::test::saveScreenshot(&label, "support_selftest/label");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(BRONTIVEX_TEST_OUTPUT_DIR));
    EXPECT_TRUE(path.endsWith("support_selftest/label.png"));
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(160, 40));
    EXPECT_EQ(bx::test::saveScreenshot(nullptr, "none"), QString());
}

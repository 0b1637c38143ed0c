/*
 * Checks the two test helpers against the real file system: a saved screenshot must load again as
 * an image of the widget's size, and the folders must resolve to absolute paths from the
 * executable.
 */
#include "tests/support/screenshot.h"
#include "tests/support/test_paths.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

TEST(Screenshot, SavesTheWidgetAsAPngInTheBuildTree)
{
    QLabel label("Brontivex");
    label.resize(160, 40);
    // The slash asks for a sub-folder, which the helper has to create.
    const QString path = bx::test::saveScreenshot(&label, "support_selftest/label");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(bx::test::testOutputDir() + QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(bx::test::testOutputDir()).isAbsolute());
    EXPECT_TRUE(path.endsWith("support_selftest/label.png"));
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(160, 40));
    // A null widget is turned away before a path is built.
    EXPECT_EQ(bx::test::saveScreenshot(nullptr, "none"), QString());
}

TEST(TestPaths, ResolveFromTheExecutableToTheSourceAndBuildTrees)
{
    // The build passes both relative to the test executables; they must land on real folders.
    const QFileInfo fixtures(bx::test::fixturesDir());
    EXPECT_TRUE(fixtures.isAbsolute());
    EXPECT_TRUE(fixtures.isDir()) << fixtures.filePath().toStdString();
    EXPECT_TRUE(fixtures.filePath().endsWith(QLatin1String("tests/fixtures")));
    // fixturePath() only joins the texts, so a.json need not exist.
    EXPECT_EQ(bx::test::fixturePath(QStringLiteral("a.json")), fixtures.filePath() + QStringLiteral("/a.json"));
    // The relative path may climb out of the executable's folder; cleaning has to resolve those
    // steps.
    EXPECT_FALSE(bx::test::testOutputDir().contains(QLatin1String("..")));
}

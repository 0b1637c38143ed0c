#pragma once
// Where the tests read their fixtures and write their output. The build gives both as paths
// relative to the test executables' folder, so a test build holds no path of its checkout and
// ccache can reuse it in another clone.

#include <QString>

namespace bx::test {

// The fixtures folder of the source tree, absolute.
QString fixturesDir();
// The folder for files the tests write (screenshots, written records), absolute.
QString testOutputDir();
// `name` inside the fixtures folder.
QString fixturePath(const QString& name);

} // namespace bx::test

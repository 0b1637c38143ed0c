/*
 * Turns the build's two relative folder macros into absolute, cleaned paths, anchored at the
 * running executable instead of the working directory.
 */
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFileInfo>

namespace bx::test {

namespace {

// The running test executable's folder: the relative paths start there.
QString executableDir()
{
    // On Linux this link names the running binary, wherever it was started from.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

QString underExecutable(const char* relative)
{
    return QDir::cleanPath(QDir(executableDir()).absoluteFilePath(QString::fromUtf8(relative)));
}

} // namespace

QString fixturesDir()
{
    // Resolved once, on the first call.
    static const QString dir = underExecutable(BRONTIVEX_FIXTURES_DIR);
    return dir;
}

QString testOutputDir()
{
    static const QString dir = underExecutable(BRONTIVEX_TEST_OUTPUT_DIR);
    return dir;
}

QString fixturePath(const QString& name)
{
    return fixturesDir() + QLatin1Char('/') + name;
}

} // namespace bx::test

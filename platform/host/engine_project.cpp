/*
 * Builds and resolves the project's paths as text, without checking that anything exists.
 */
#include "platform/host/engine_project.h"

#include <QDir>

namespace bx {

EngineProject EngineProject::fromDataFolder(const QString& folder)
{
    EngineProject project;
    project.assetsPath = folder + QStringLiteral("/assets");
    project.icuDataPath = folder + QStringLiteral("/icudtl.dat");
    project.modulePath = folder + QStringLiteral("/app.so");
    return project;
}

QString EngineProject::resolve(const QString& path, const QString& baseDir)
{
    // "../lib/app.so" with base "/opt/app" becomes "/opt/lib/app.so".
    return QDir::cleanPath(QDir(baseDir).filePath(path));
}

} // namespace bx

#pragma once
// Where the engine finds the application: an asset folder, the ICU data file and the module,
// plus the arguments the module's entry receives.

#include <QString>
#include <QStringList>

namespace bx {

struct EngineProject {
    // Relative paths are taken from the folder of the host executable.
    QString assetsPath;
    QString icuDataPath;
    QString modulePath;
    QStringList entryArguments;

    // The layout of the folder shipped beside the executable: <folder>/assets,
    // <folder>/icudtl.dat and <folder>/app.so. Only the module has to exist.
    static EngineProject fromDataFolder(const QString& folder);

    // `path` resolved against `baseDir` unless it is absolute.
    static QString resolve(const QString& path, const QString& baseDir);
};

} // namespace bx

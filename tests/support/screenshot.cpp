/*
 * Renders a widget into a pixmap and stores it as a PNG below testOutputDir(); each failing step
 * ends the call with a null QString.
 */
#include "tests/support/screenshot.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

namespace bx::test {

QString saveScreenshot(QWidget* widget, const QString& name)
{
    if (!widget || name.isEmpty())
        return QString();
    QString file = name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".png");
    const QString path = QDir(testOutputDir()).absoluteFilePath(file);
    // QPixmap::save creates no folders, so sub-folders in the name need this first.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QString();
    if (!widget->grab().save(path, "PNG"))
        return QString();
    return path;
}

} // namespace bx::test

#pragma once
// Saves what a widget shows as a PNG in the build tree, for people to look at.

#include <QString>

class QWidget;

namespace bx::test {

// Writes widget->grab() to <test output dir>/<name>.png (name may hold sub-folders) and
// returns the file's path; an empty text when the file could not be written.
QString saveScreenshot(QWidget* widget, const QString& name);

} // namespace bx::test

#pragma once
// The screens that features register for routes of the application's table, and the page a
// route shows while its screen is not built yet. Below the screens, so that a feature
// registers its screen and opens a pending page without including the table.

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace AppPages {

// The page of a route whose screen is not built yet, named after its route: the title the
// menus give it, a line saying the feature is not available yet and a back control at every
// width. The values the route hands its screen are dynamic properties of the page.
QWidget* placeholderPage(const QString& routeName);
// That page's title: the menus' label for the route, else the route's name read as words.
QString placeholderTitle(const QString& routeName);

// A feature's screen for a route of the table, in place of its pending page, registered from
// the feature's own source: built with the values the route hands its screen, which are also
// set on it as dynamic properties. Returns true, for a static initialiser.
using ScreenBuilder = std::function<QWidget*(const QVariantMap& values)>;
bool registerScreen(const QString& routeName, ScreenBuilder build);

// The builders registered so far, by route name; the table builds its pages with them.
QHash<QString, ScreenBuilder>& screenBuilders();

} // namespace AppPages

#pragma once
// The named-route table of the application.

#include "platform/navigation/route.h"

#include <QList>

class QWidget;

namespace AppPages {

QList<bx::Route> routes();

// A plain page named after its route, for routes whose screens are not built yet.
QWidget* placeholderPage(const QString& routeName);

} // namespace AppPages

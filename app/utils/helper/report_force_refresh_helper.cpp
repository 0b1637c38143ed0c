/*
 * Keeps a table of finder functions per page route and reloads the controller that the route's
 * finders turn up.
 */
#include "app/utils/helper/report_force_refresh_helper.h"

#include <QCoroTask>
#include <QHash>
#include <QList>

namespace {

// Built on first use, so static initialisers in other sources can register routes whatever order
// the sources are initialised in.
QHash<QString, QList<ReportForceRefreshHelper::Finder>>& finders()
{
    static QHash<QString, QList<ReportForceRefreshHelper::Finder>> table;
    return table;
}

} // namespace

void ReportForceRefreshHelper::registerFinder(const QString& route, Finder finder)
{
    // An empty finder is dropped here, as calling it in controllerForRoute() would throw.
    if (finder)
        finders()[route].append(std::move(finder));
}

ForceRefreshOnOpen* ReportForceRefreshHelper::controllerForRoute(const QString& route)
{
    const auto it = finders().constFind(route);
    if (it == finders().constEnd())
        return nullptr;
    for (const Finder& find : *it) {
        if (ForceRefreshOnOpen* found = find())
            return found;
    }
    return nullptr;
}

QCoro::Task<void> ReportForceRefreshHelper::refreshByRoute(QString route)
{
    ForceRefreshOnOpen* controller = controllerForRoute(route);
    if (!controller)
        co_return;
    co_await controller->forceRefreshOnOpen();
}

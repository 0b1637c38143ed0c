#pragma once
// Reloads a report or entry controller that is still registered from an earlier visit, right
// after its page was asked for, so the page does not show the earlier visit's data.
//
//   bx::startDetached(ReportForceRefreshHelper::refreshByRoute("/cashReport"), "refresh cash report");
//
// A controller takes part by implementing ForceRefreshOnOpen and registering its routes once,
// from its own source:
//
//   const bool kCashRoutes = ReportForceRefreshHelper::registerRoute<CashBankReportController>("/cashReport", "cash_report");

#include "platform/state/registry.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QString>

#include <functional>

// A controller that can reload its data when its page opens again, paged lists from page 1.
class ForceRefreshOnOpen {
public:
    virtual QCoro::Task<void> forceRefreshOnOpen() = 0;

protected:
    ~ForceRefreshOnOpen() = default;
};

class ReportForceRefreshHelper {
public:
    // Completes when the reload has completed, or at once when the route names no registered
    // controller. A failure of the reload reaches the caller.
    static QCoro::Task<void> refreshByRoute(QString route);

    // The controller a route reloads, or nullptr; a lazy entry that was not created yet counts
    // as absent, and so does a controller that does not offer the reload.
    using Finder = std::function<ForceRefreshOnOpen*()>;
    // Routes are compared exactly; of several finders of one route the first that finds wins.
    static void registerFinder(const QString& route, Finder finder);

    // `route` reloads the created T under `tag` (empty: untagged); with `untaggedFallback`, the
    // untagged one when none is under the tag. Returns true, for a static initialiser.
    template<typename T>
    static bool registerRoute(const QString& route, const QString& tag = {}, bool untaggedFallback = false)
    {
        registerFinder(route, [tag, untaggedFallback]() -> ForceRefreshOnOpen* {
            if (ForceRefreshOnOpen* found = createdUnder<T>(tag))
                return found;
            return untaggedFallback && !tag.isEmpty() ? createdUnder<T>(QString()) : nullptr;
        });
        return true;
    }

    // The controller that refreshByRoute would reload for `route`, or nullptr.
    static ForceRefreshOnOpen* controllerForRoute(const QString& route);

private:
    template<typename T>
    static ForceRefreshOnOpen* createdUnder(const QString& tag)
    {
        bx::Registry& registry = bx::Registry::instance();
        if (!registry.isCreated<T>(tag))
            return nullptr;
        return dynamic_cast<ForceRefreshOnOpen*>(static_cast<QObject*>(registry.findOrNull<T>(tag)));
    }
};

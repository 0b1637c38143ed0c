#pragma once
// Reloads a report or entry controller that is still registered from an earlier visit, right
// after its page was asked for, so the page does not show the earlier visit's data.
//
//   bx::startDetached(ReportForceRefreshHelper::refreshByRoute("/cashReport"), "refresh cash report");
//
// A controller takes part by implementing ForceRefreshOnOpen; the helper finds it in the
// registry by its type and tag. A type the helper's source cannot include names itself once:
//
//   const bool registered = ReportForceRefreshHelper::registerControllerType<CashBankReportController>("CashBankReportController");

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

    // The created instance of a type by tag (empty: untagged), or nullptr; a lazy entry that
    // was not created yet counts as absent.
    using Finder = std::function<QObject*(const QString& tag)>;
    static void registerFinder(const QString& typeName, Finder finder);

    template<typename T>
    static bool registerControllerType(const QString& typeName)
    {
        registerFinder(typeName, [](const QString& tag) -> QObject* {
            bx::Registry& registry = bx::Registry::instance();
            return registry.isCreated<T>(tag) ? registry.findOrNull<T>(tag) : nullptr;
        });
        return true;
    }

    // The controller that refreshByRoute would reload for `route`, or nullptr.
    static ForceRefreshOnOpen* controllerForRoute(const QString& route);
};

#pragma once
// Named routes: what a route name opens, with its guards and its binding.
//
//   bx::Route{"/personalLedger",
//             [](const bx::RouteSettings& s) { return new PersonalLedgerScreen(s.parameter("accountId")); },
//             {std::make_shared<AuthMiddleware>()},
//             [](const bx::RouteSettings&) { bx::lazyPut<LedgerController>(...); }};
//
// On navigation by name: the guards run in priority order (lower first) and the first that
// redirects wins, so the page is not built and its binding does not run; otherwise the
// binding runs, then the builder. Both run inside the page's registry scope.

#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace bx {

// What a page is opened with.
struct RouteSettings {
    QString name;                       // the route's name, without the query string
    QVariant arguments;                 // what the caller passed; usually a QVariantMap
    QMap<QString, QString> parameters;  // from the query string, decoded

    // The arguments when they are a string-keyed map, else an empty map.
    QVariantMap argumentMap() const;
    // One argument of the map; `fallback` when absent or when the arguments are no map.
    QVariant argument(const QString& key, const QVariant& fallback = {}) const;
    QString parameter(const QString& key, const QString& fallback = {}) const;
};

// "/personalLedger?accountId=12&accountName=A%20B" -> "/personalLedger", {accountId: 12, accountName: A B}.
// Keys and values are percent-decoded and '+' reads as a space; a key given twice keeps its
// last value; a pair without '=' has an empty value.
struct RouteLocation {
    QString name;
    QMap<QString, QString> parameters;
};
RouteLocation parseRouteLocation(const QString& location);

// Decides, before a page is built, whether the navigation may go on.
class RouteGuard {
public:
    virtual ~RouteGuard() = default;
    // Guards of one route run in ascending priority; equal priorities in list order.
    virtual int priority() const { return 0; }
    // Nothing to go on; a route name (may carry a query string) to open instead, without arguments.
    virtual std::optional<QString> redirect(const QString& routeName) = 0;
};

struct Route {
    using Builder = std::function<QWidget*(const RouteSettings&)>;
    using Binding = std::function<void(const RouteSettings&)>;

    Route() = default;
    Route(QString name, Builder builder, std::vector<std::shared_ptr<RouteGuard>> guards = {}, Binding binding = {})
        : name(std::move(name)), builder(std::move(builder)), guards(std::move(guards)), binding(std::move(binding))
    {
    }

    QString name;
    Builder builder;
    std::vector<std::shared_ptr<RouteGuard>> guards;
    // Registers the page's controllers before the builder runs.
    Binding binding;
};

} // namespace bx

#pragma once
// A stack of pages shown one at a time, without transitions. Navigation::root() (id 0) is
// the application's; the desktop shell registers its nested navigator under id 1.
//
//   QVariant saved = co_await navigator->toNamed("/accountEdit", QVariantMap{{"isCashBankEntry", true}});
//   ... in the form: bx::Navigation::back(true);
//
// Every push returns the page's result: the value given to back() when that page is popped,
// or an empty QVariant when it is removed any other way (replaced, removed below another,
// its navigator destroyed) or when the push was refused (unknown route, duplicate, failed build).
//
// Pages own the registry entries created while they were built (binding and builder): a
// removed page is deleted on the next turn of the event loop, and then its non-permanent
// entries leave the registry. A page that replaces others retires their entries first, so
// it gets fresh instances of the same controllers.
//
// The duplicate guard (preventDuplicates) refuses a push whose route name and parameters
// equal the current route of the root navigator, for every navigator, as the named-route
// layer tracks only the root.

#include "platform/navigation/route.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/state/async.h"

class QStackedLayout;

namespace bx {

class Navigator : public QWidget {
    Q_OBJECT
public:
    using RoutePredicate = std::function<bool(const RouteSettings&)>;
    using PageBuilder = std::function<QWidget*()>;

    // Registers itself under `id` (replacing an earlier navigator of that id) until destroyed.
    explicit Navigator(int id, QWidget* parent = nullptr);
    ~Navigator() override;
    int id() const { return m_id; }

    // Push the route named by `location` (a name, optionally with a query string).
    QCoro::Task<QVariant> toNamed(const QString& location, const QVariant& arguments = {}, bool preventDuplicates = true);
    // Replace the current page.
    QCoro::Task<QVariant> offNamed(const QString& location, const QVariant& arguments = {}, bool preventDuplicates = true);
    // Replace every page, or with `keepUntil` the pages above the newest one it accepts.
    QCoro::Task<QVariant> offAllNamed(const QString& location, const QVariant& arguments = {}, RoutePredicate keepUntil = {});
    // Push a page that is no named route (no guards, no binding); `routeName` names it.
    QCoro::Task<QVariant> toPage(PageBuilder builder, const QString& routeName = {}, const QVariant& arguments = {}, bool preventDuplicates = true);

    // Pop the current page with `result`; false (nothing happens) when it is the only page.
    bool back(const QVariant& result = {});
    // Pop until the current page satisfies `predicate`, or only the first page is left.
    void popUntil(const RoutePredicate& predicate);
    void popUntil(const QString& routeName);

    bool canPop() const { return m_pages.size() > 1; }
    int depth() const { return int(m_pages.size()); }
    QString currentRoute() const;
    // The route that was current before the latest change (after a pop: the popped one).
    QString previousRoute() const { return m_previous; }
    QStringList routeStack() const; // bottom first
    RouteSettings currentSettings() const;
    QWidget* currentPage() const;
    // The page `widget` belongs to is on top.
    bool isCurrent(const QWidget* widget) const;
    // The settings of the page `widget` belongs to (empty when none).
    RouteSettings settingsOf(const QWidget* widget) const;

    // The nearest navigator that holds `widget`.
    static Navigator* of(const QWidget* widget);

signals:
    void routeChanged(const QString& current, const QString& previous);

private:
    struct Page {
        RouteSettings settings;
        QWidget* widget = nullptr; // deleted through deleteLater() once removed
        QString scopeKey;
        Completer<QVariant> result;
        // What the result completes with, once the page is gone.
        std::shared_ptr<QVariant> value = std::make_shared<QVariant>();
    };
    enum class Mode { Push, Replace, ReplaceAll };

    QCoro::Task<QVariant> navigate(Mode mode, const QString& location, const QVariant& arguments, bool preventDuplicates, RoutePredicate keepUntil);
    std::optional<Page> buildNamed(const QString& location, const QVariant& arguments, int hops);
    std::optional<Page> buildPage(const RouteSettings& settings, const std::function<QWidget*()>& make);
    QCoro::Task<QVariant> place(Mode mode, std::optional<Page> page, const RoutePredicate& keepUntil);
    std::size_t firstRemoved(Mode mode, const RoutePredicate& keepUntil) const;
    void removeFrom(std::size_t index, std::vector<Page>& removed);
    void finishChange(const QString& before, std::vector<Page>& removed, const QVariant& result);
    bool isDuplicate(const RouteSettings& settings) const;
    int indexOf(const QWidget* widget) const;
    void pageDestroyed(QWidget* widget);

    static QCoro::Task<QVariant> refused();

    int m_id;
    QStackedLayout* m_layout;
    std::vector<Page> m_pages;
    QString m_previous;
};

} // namespace bx

/*
 * Exercises opening, replacing and closing pages on real Navigator widgets, with the registry
 * entries, overlays and log lines tied to them. Opening a route runs its guards, then its binding,
 * then its page builder, and yields a task for the page's result. Removal takes two steps: a pop
 * schedules the page's deletion, and the result arrives from the event loop after that. The
 * helpers run these steps separately, so a test can look at the state between them.
 */
#include "platform/log.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

using bx::Navigation;
using bx::Navigator;
using bx::Route;
using bx::RouteSettings;

namespace {

// Runs pending deleteLater() deletions and nothing else, so a posted result stays queued. Tests
// call it alone to see the moment when the page is gone but its opener has not resumed.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Lets removed pages go and the results they leave arrive: a result completes from the event
// loop once its page is gone.
void settle()
{
    // The deletion has to come first: it is what posts the result that processEvents() then
    // delivers.
    flushDeletes();
    QCoreApplication::processEvents();
}

// The outer optional tells whether the task has completed, the inner QVariant what it gave. An
// engaged optional holding an invalid QVariant means completed without a value, which is what
// replaced and refused pages leave.
QCoro::Task<> store(QCoro::Task<QVariant> task, std::shared_ptr<std::optional<QVariant>> out)
{
    *out = co_await task;
}

// Starts `task` and keeps what it completes with (also after the test let go of it).
std::shared_ptr<std::optional<QVariant>> capture(QCoro::Task<QVariant> task)
{
    auto out = std::make_shared<std::optional<QVariant>>();
    bx::startDetached(store(std::move(task), out), "capture");
    return out;
}

struct DetailController {
    explicit DetailController(QString id) : id(std::move(id)) {}
    QString id;
};
struct SessionSettings {};
struct ListController {};

// Notes its priority in `ran` when asked, so the list shows which guards ran and in what order. An
// empty `to` lets the navigation through. The list is borrowed and must outlive the guard's use.
class Guard final : public bx::RouteGuard {
public:
    Guard(int priority, std::optional<QString> to, std::vector<int>* ran) : m_priority(priority), m_to(std::move(to)), m_ran(ran) {}
    int priority() const override { return m_priority; }
    std::optional<QString> redirect(const QString&) override
    {
        m_ran->push_back(m_priority);
        return m_to;
    }

private:
    int m_priority;
    std::optional<QString> m_to;
    std::vector<int>* m_ran;
};

// The log sink holds a pointer to this object, so the destructor removes it before `lines` goes.
class LogCapture {
public:
    LogCapture()
    {
        bx::setLogSink([this](bx::LogLevel, const QString& m) { lines.push_back(m); });
    }
    ~LogCapture() { bx::setLogSink({}); }
    std::vector<QString> lines;
};

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bx::Registry::instance().reset();
        Navigation::clearRoutes();
        for (const char* name : {"/", "/login", "/a", "/b", "/c", "/form"})
            Navigation::addRoute(page(name));
        // A page per instance of "/detail?id=N", with its own controller, and one the
        // whole session shares.
        Navigation::addRoute(Route{"/detail", [this](const RouteSettings& s) {
                                       ++built["/detail"];
                                       // Opening /detail?id=1 and then ?id=2 registers two
                                       // controllers, tagged "1" and "2". The true in the next
                                       // call makes that entry permanent, so it outlasts the page
                                       // that registered it.
                                       bx::put(new DetailController(s.parameter("id")), s.parameter("id"));
                                       bx::put(new SessionSettings, {}, true);
                                       return new QLabel("/detail " + s.parameter("id"));
                                   }});
        root = new Navigator(Navigation::RootId);
        root->resize(400, 300);
        root->show();
        root->toNamed("/");
    }
    void TearDown() override
    {
        // Pages go first, while the registry is still there for them to take their entries out of.
        // Each flush finishes the deletions scheduled by the step before it.
        delete root;
        flushDeletes();
        auto& overlays = bx::OverlayTracker::instance();
        for (auto kind : {bx::OverlayKind::Dialog, bx::OverlayKind::BottomSheet, bx::OverlayKind::Toast})
            overlays.closeAll(kind);
        flushDeletes();
        bx::Registry::instance().reset();
        flushDeletes();
        Navigation::clearRoutes();
    }

    Route page(const QString& name)
    {
        // Captures `name` by value because the reference parameter may be gone by the time the
        // route is opened.
        return Route{name, [this, name](const RouteSettings& s) {
                         ++built[name];
                         lastSettings = s;
                         return new QLabel(name);
                     }};
    }

    Navigator* root = nullptr;
    QMap<QString, int> built;
    RouteSettings lastSettings;
};

} // namespace

TEST_F(NavigationTest, AGuardRedirectsBeforeThePageOrItsBindingIsBuilt)
{
    std::vector<int> guardsRan;
    bool bound = false;
    // The guards are listed as 5, 9, -1 but run sorted: -1 lets the navigation through and 5 sends
    // it to /login before 9 is asked. The flag and the counter show whether the binding or the
    // builder ran.
    Navigation::addRoute(Route{"/profile",
                               [this](const RouteSettings&) {
                                   ++built["/profile"];
                                   return new QLabel("/profile");
                               },
                               {std::make_shared<Guard>(5, "/login", &guardsRan), std::make_shared<Guard>(9, std::nullopt, &guardsRan),
                                std::make_shared<Guard>(-1, std::nullopt, &guardsRan)},
                               [&](const RouteSettings&) { bound = true; }});

    auto result = capture(Navigation::toNamed("/profile", QVariantMap{{"isEmployee", true}}));

    EXPECT_EQ(guardsRan, (std::vector<int>{-1, 5})) << "ascending priority, stopping at the redirect";
    EXPECT_EQ(built.value("/profile"), 0);
    EXPECT_FALSE(bound);
    EXPECT_EQ(root->routeStack(), (QStringList{"/", "/login"}));
    EXPECT_FALSE(lastSettings.arguments.isValid()) << "the redirect opens without the arguments";
    EXPECT_FALSE(result->has_value()) << "the login page is open";
}

TEST_F(NavigationTest, ThePageGetsItsArgumentsAndDecodedParameters)
{
    struct StockController {
        QVariant stockStatus;
        QString accountId;
        // Controllers read the route they are created for while it is being built.
        void onInit()
        {
            stockStatus = Navigation::arguments().toMap().value("stock_status");
            accountId = Navigation::parameters().value("accountId");
        }
    };
    // The binding just registers a factory; find() in the builder creates the controller, so
    // onInit() runs before the page widget exists. The new route's arguments and parameters must
    // already be current at that point.
    Navigation::addRoute(Route{"/creditNote", [](const RouteSettings&) {
                                   bx::find<StockController>();
                                   return new QLabel("/creditNote");
                               },
                               {},
                               [](const RouteSettings&) { bx::lazyPut<StockController>([] { return new StockController; }); }});
    Navigation::toNamed("/creditNote?accountId=3", QVariantMap{{"stock_status", 1}});
    EXPECT_EQ(bx::find<StockController>()->stockStatus, QVariant(1));
    EXPECT_EQ(bx::find<StockController>()->accountId, "3");

    // The accountId is given twice, as 7 in the arguments and 12 in the query, and neither
    // overrides the other. Query values arrive as text, with %20 decoded to a space.
    Navigation::toNamed("/a/?accountId=12&accountName=Asha%20Rao", QVariantMap{{"accountId", 7}});

    EXPECT_EQ(root->currentRoute(), "/a") << "one trailing slash still names the route";
    EXPECT_EQ(lastSettings.name, "/a");
    EXPECT_EQ(lastSettings.argument("accountId"), QVariant(7));
    EXPECT_EQ(lastSettings.parameters, (QMap<QString, QString>{{"accountId", "12"}, {"accountName", "Asha Rao"}}));
    EXPECT_EQ(Navigation::arguments().toMap().value("accountId"), QVariant(7));
    EXPECT_EQ(Navigation::parameters().value("accountName"), "Asha Rao");
    EXPECT_TRUE(root->currentPage()->isVisible());
}

TEST_F(NavigationTest, APushCompletesWithTheValueGivenToBackOrEmptyWhenReplaced)
{
    auto form = capture(root->toNamed("/form"));
    EXPECT_FALSE(form->has_value());
    EXPECT_TRUE(Navigation::back(true));
    EXPECT_FALSE(form->has_value()) << "not while the page still exists";
    settle();
    ASSERT_TRUE(form->has_value());
    EXPECT_EQ(**form, QVariant(true));

    auto a = capture(root->toNamed("/a"));
    auto b = capture(root->toNamed("/b"));
    // Replaces the whole stack, /a and /b included, so both openers complete with an invalid value
    // instead of waiting for a back() that cannot come.
    root->offAllNamed("/login");
    settle();
    ASSERT_TRUE(a->has_value() && b->has_value());
    EXPECT_FALSE((*a)->isValid());
    EXPECT_FALSE((*b)->isValid());
    EXPECT_EQ(root->routeStack(), (QStringList{"/login"}));
    EXPECT_FALSE(root->back(false)) << "the only page stays";
}

namespace {
// Awaits a page's result and records whether the page still existed when it resumed.
QCoro::Task<> awaitPage(QCoro::Task<QVariant> result, QPointer<QWidget> page, std::shared_ptr<std::optional<bool>> pageAlive)
{
    co_await result;
    *pageAlive = !page.isNull();
}
} // namespace

TEST_F(NavigationTest, AnOpenerResumesFromTheEventLoopAfterItsPageIsGone)
{
    auto pageAlive = std::make_shared<std::optional<bool>>();
    QCoro::Task<QVariant> result = root->toNamed("/form");
    QPointer<QWidget> page = root->currentPage();
    bx::startDetached(awaitPage(std::move(result), page, pageAlive), "await the form");
    ASSERT_TRUE(page);
    EXPECT_TRUE(root->back(true));
    EXPECT_FALSE(pageAlive->has_value());
    flushDeletes();
    EXPECT_TRUE(page.isNull());
    EXPECT_FALSE(pageAlive->has_value()) << "not from inside the page's destruction";
    QCoreApplication::processEvents();
    ASSERT_TRUE(pageAlive->has_value());
    EXPECT_FALSE(**pageAlive);
}

namespace {
// Awaits a page's result; records what became of the wait.
QCoro::Task<> awaitOutcome(QCoro::Task<QVariant> result, std::shared_ptr<QStringList> trace)
{
    // Its destructor runs when the coroutine frame goes, whether the function finished or was torn
    // down while waiting. A trace of "freed" alone therefore means that the code after the wait
    // never ran.
    struct Freed {
        std::shared_ptr<QStringList> trace;
        ~Freed() { trace->append(QStringLiteral("freed")); }
    } marker{trace};
    const QVariant value = co_await std::move(result);
    trace->append(QStringLiteral("went on with ") + value.toString());
}
} // namespace

TEST_F(NavigationTest, AnOpenerWhosePageResultIsNeverDeliveredUnwindsInsteadOfWaitingForGood)
{
    auto trace = std::make_shared<QStringList>();
    bx::startDetached(awaitOutcome(root->toNamed("/form"), trace), "await the form");
    EXPECT_TRUE(root->back(true));
    flushDeletes();
    EXPECT_TRUE(trace->isEmpty());
    // The program ends before its event loop delivers the result.
    QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    // Dropping the queued call also frees the coroutine that waited for it. Otherwise the opener's
    // frame would leak along with what it holds.
    EXPECT_EQ(*trace, QStringList{QStringLiteral("freed")});
    QCoreApplication::processEvents();
    EXPECT_EQ(*trace, QStringList{QStringLiteral("freed")});
}

TEST_F(NavigationTest, ReplaceAllCanKeepThePagesUpToOneItAccepts)
{
    root->toNamed("/a");
    root->toNamed("/b");
    root->toNamed("/c");
    // Pages come off the top until the predicate accepts one: /c and /b go, /a stays with what
    // lies under it. offNamed() below replaces just the top page.
    root->offAllNamed("/login", {}, [](const RouteSettings& s) { return s.name == "/a"; });
    EXPECT_EQ(root->routeStack(), (QStringList{"/", "/a", "/login"}));
    root->offNamed("/b");
    EXPECT_EQ(root->routeStack(), (QStringList{"/", "/a", "/b"}));
}

TEST_F(NavigationTest, PopUntilAndTheObservedCurrentRoute)
{
    QObject screen;
    QStringList seen;
    // obx() runs the function at once and again when the route it read changes, which is why
    // `seen` starts with "/".
    bx::obx(&screen, [&] { seen.append(Navigation::currentRoute()); });
    root->toNamed("/a");
    QWidget* pageA = root->currentPage();
    root->toNamed("/b");
    root->toNamed("/c");
    EXPECT_FALSE(pageA->isVisible());
    EXPECT_TRUE(root->isCurrent(root->currentPage()));

    root->popUntil("/a");
    EXPECT_EQ(root->routeStack(), (QStringList{"/", "/a"}));
    EXPECT_EQ(root->currentPage(), pageA);
    EXPECT_TRUE(pageA->isVisible());
    // The pop passes over /b in one move: observers go from /c to /a without seeing /b, and the
    // previous route is /c, the one just left, not the page below the current one.
    EXPECT_EQ(Navigation::previousRoute(), "/c");
    EXPECT_EQ(seen, (QStringList{"/", "/a", "/b", "/c", "/a"}));

    root->popUntil([](const RouteSettings&) { return false; });
    EXPECT_EQ(root->routeStack(), (QStringList{"/"}));
}

TEST_F(NavigationTest, ADuplicateOfTheRootsCurrentRouteIsRefusedOnEveryNavigator)
{
    root->toNamed("/a");
    auto again = capture(root->toNamed("/a"));
    ASSERT_TRUE(again->has_value());
    EXPECT_FALSE((*again)->isValid());
    EXPECT_EQ(root->routeStack(), (QStringList{"/", "/a"}));
    root->toNamed("/a?tab=2");
    EXPECT_EQ(root->depth(), 3) << "other parameters make another page";

    // The nested navigator's own pages are not what the guard compares with.
    Navigator nested(Navigation::NestedId);
    // The root is on /a?tab=2. Opening /b twice therefore passes, though the second repeats the
    // nested page, and /a?tab=2 is refused even though the nested navigator shows /b.
    Navigation::toNamed("/b", {}, Navigation::NestedId);
    Navigation::toNamed("/b", {}, Navigation::NestedId);
    Navigation::toNamed("/a?tab=2", {}, Navigation::NestedId);
    EXPECT_EQ(nested.routeStack(), (QStringList{"/b", "/b"}));
    EXPECT_EQ(Navigation::currentRoute(), "/a") << "only the root navigator is tracked";
}

TEST_F(NavigationTest, RefusedNavigationsBuildNothingAndLeaveNoRegistryEntries)
{
    LogCapture log;
    // Registers a controller before failing, as the next route does, so the test can see that a
    // failed build has its entries taken back.
    Navigation::addRoute(Route{"/broken", [](const RouteSettings&) -> QWidget* {
                                   bx::put(new ListController);
                                   return nullptr;
                               }});
    Navigation::addRoute(Route{"/throws", [](const RouteSettings&) -> QWidget* {
                                   bx::put(new ListController, "throws");
                                   throw std::runtime_error("no data");
                               }});
    std::vector<int> ran;
    Navigation::addRoute(Route{"/lost", [](const RouteSettings&) { return new QLabel; }, {std::make_shared<Guard>(0, "/gone", &ran)}});

    // Four ways to fail: an unknown route, a builder that returns null, one that throws, and a
    // guard that redirects to an unknown route. The result is there without settle(), since no
    // page has to go first.
    for (const QString location : {"/nowhere", "/broken", "/throws", "/lost"}) {
        auto result = capture(root->toNamed(location));
        EXPECT_TRUE(result->has_value() && !(*result)->isValid()) << location.toStdString();
        EXPECT_EQ(root->routeStack(), (QStringList{"/"})) << location.toStdString();
    }
    EXPECT_FALSE(bx::isRegistered<ListController>());
    EXPECT_FALSE(bx::isRegistered<ListController>("throws"));
    const auto mentions = [&](const QString& text) {
        return std::any_of(log.lines.begin(), log.lines.end(), [&](const QString& l) { return l.contains(text); });
    };
    EXPECT_TRUE(mentions("\"/nowhere\""));
    EXPECT_TRUE(mentions("no data"));
    EXPECT_TRUE(mentions("\"/gone\""));
}

TEST_F(NavigationTest, APagesRegistryEntriesLeaveWithItButPermanentOnesStay)
{
    root->toNamed("/detail?id=1");
    DetailController* first = bx::find<DetailController>("1");
    root->toNamed("/detail?id=2");
    ASSERT_TRUE(bx::isRegistered<DetailController>("2"));

    // back() takes the page off the stack but deletes it later, and the registry entries follow
    // the widget, not the stack.
    root->back();
    EXPECT_TRUE(bx::isRegistered<DetailController>("2")) << "the page goes on the next turn of the event loop";
    flushDeletes();
    EXPECT_FALSE(bx::isRegistered<DetailController>("2"));
    EXPECT_EQ(bx::findOrNull<DetailController>("1"), first);

    root->offAllNamed("/login");
    flushDeletes();
    EXPECT_FALSE(bx::isRegistered<DetailController>("1"));
    EXPECT_TRUE(bx::isRegistered<SessionSettings>());
    // Just SessionSettings is left: both /detail pages put it, but it counts once.
    EXPECT_EQ(bx::Registry::instance().count(), 1);
}

TEST_F(NavigationTest, APageThatReplacesItsOwnRouteGetsFreshControllers)
{
    int factoryRuns = 0;
    struct Cart {};
    // The object is first created while /list is being built, so the instance leaves with that
    // page while the factory stays and can make another.
    bx::lazyPut<Cart>([] { return new Cart; }); // registered outside any page
    Navigation::addRoute(Route{"/list",
                               [](const RouteSettings&) {
                                   bx::find<Cart>();
                                   bx::find<ListController>();
                                   bx::put(new DetailController("list"));
                                   return new QLabel("/list");
                               },
                               {},
                               [&](const RouteSettings&) {
                                   bx::lazyPut<ListController>([&] {
                                       ++factoryRuns;
                                       return new ListController;
                                   });
                               }});
    root->toNamed("/list");
    DetailController* old = bx::find<DetailController>();
    ListController* oldList = bx::find<ListController>();
    Cart* oldCart = bx::find<Cart>();

    // The new page is built while the old one still waits for deletion, so both have put entries
    // under the same types and tags. The flush must remove the old page's objects alone.
    root->offNamed("/list", {}, false);
    flushDeletes();
    DetailController* fresh = bx::findOrNull<DetailController>();
    ASSERT_NE(fresh, nullptr) << "the old page's removal must not take the new page's controller";
    EXPECT_NE(fresh, old);
    EXPECT_NE(bx::findOrNull<ListController>(), oldList);
    // Has to be checked before find(), which would create a missing Cart on the spot and hide that
    // the new page's one was lost.
    ASSERT_TRUE(bx::Registry::instance().isCreated<Cart>());
    EXPECT_NE(bx::find<Cart>(), oldCart);
    EXPECT_EQ(factoryRuns, 2);
    EXPECT_EQ(root->routeStack(), (QStringList{"/", "/list"}));
}

TEST_F(NavigationTest, NavigatorsByIdAndTheEntriesOfADestroyedNavigatorsPages)
{
    auto* nested = new Navigator(Navigation::NestedId);
    EXPECT_EQ(Navigation::navigator(Navigation::NestedId), nested);
    EXPECT_EQ(Navigation::root(), root);
    auto opened = capture(Navigation::toNamed("/detail?id=9", {}, Navigation::NestedId));
    EXPECT_EQ(Navigator::of(nested->currentPage()), nested);
    EXPECT_TRUE(bx::isRegistered<DetailController>("9"));

    // Deleting the navigator destroys its pages directly, so the registry entry is gone without a
    // flush. The result still travels through the event loop and needs settle().
    delete nested;
    EXPECT_EQ(Navigation::navigator(Navigation::NestedId), nullptr);
    EXPECT_FALSE(bx::isRegistered<DetailController>("9"));
    settle();
    ASSERT_TRUE(opened->has_value());
    EXPECT_FALSE((*opened)->isValid());

    LogCapture log;
    // With no navigator under this id the call gives an empty result and does not fall back to the
    // root, whose depth stays 1.
    auto none = capture(Navigation::toNamed("/a", {}, Navigation::NestedId));
    EXPECT_TRUE(none->has_value() && !(*none)->isValid());
    EXPECT_EQ(root->depth(), 1);
}

TEST_F(NavigationTest, ThePlainBackClosesAToastThenTheTopOverlayThenPops)
{
    auto& overlays = bx::OverlayTracker::instance();
    root->toNamed("/form");
    auto page = capture(root->toNamed("/a"));
    QPointer<QWidget> dialog = new QLabel("dialog");
    const auto dialogId = overlays.open(bx::OverlayKind::Dialog, dialog);
    auto answer = capture(overlays.result(dialogId));
    overlays.open(bx::OverlayKind::Toast, new QLabel("toast"));

    EXPECT_TRUE(Navigation::back(true));
    EXPECT_FALSE(overlays.isToastOpen());
    EXPECT_TRUE(overlays.isDialogOpen());

    // The value goes to the dialog's opener, not the page's. It is there as soon as back()
    // returns, unlike a page's result, although the dialog widget is deleted later.
    EXPECT_TRUE(Navigation::back(true));
    EXPECT_FALSE(overlays.isDialogOpen());
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ(**answer, QVariant(true));
    EXPECT_FALSE(page->has_value());
    flushDeletes();
    EXPECT_TRUE(dialog.isNull());

    // With no overlay left, the value reaches the opener of /a. False is a real answer here,
    // distinct from the invalid QVariant of a replaced page.
    EXPECT_TRUE(Navigation::back(false));
    settle();
    ASSERT_TRUE(page->has_value());
    EXPECT_EQ(**page, QVariant(false));
    EXPECT_EQ(root->currentRoute(), "/form");
}

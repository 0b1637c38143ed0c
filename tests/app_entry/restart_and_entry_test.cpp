/*
 * Checks the start of the app and its restart within one process. The restart test builds the
 * widget tree, adds a second screen with its controller, restarts from inside the tree and
 * compares what was thrown away with what stayed. The entry test calls the module's main function
 * with a fake engine and waits for the first screen. Both depend on process-wide state, namely the
 * registry, the routes and the store, so they clear what they filled before they end.
 */
#include "app/my_app.h"
#include "app/restart_widget.h"
#include "app/core/constants.h"
#include "platform/host/module_abi.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "tests/support/run_task.h"

#include <QPointer>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

extern "C" int brontivex_module_main(bx::EngineContext* context);

namespace {

struct Counter : QObject {
    int value = 0;
};
struct PageController : QObject {};

// Several rounds, since handling one event can post another. Deferred deletions are sent
// explicitly because processEvents alone does not carry out a deleteLater made outside a running
// event loop.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class RestartTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        bx::Registry::instance().reset();
        bx::Navigation::clearRoutes();
    }
};

} // namespace

TEST_F(RestartTest, RestartDiscardsTheScreensAndKeepsPermanentControllers)
{
    RestartWidget root([] { return new MyApp; });
    settle();
    // The last argument registers the controller as permanent, which is the difference from
    // PageController below.
    auto* counter = bx::put(new Counter, {}, true);
    counter->value = 5;

    bx::Navigation::addRoute(bx::Route{"/second", [](const bx::RouteSettings&) {
                                           bx::put(new PageController);
                                           return new QWidget;
                                       }});
    bx::startDetached(bx::Navigation::toNamed("/second"), "push");
    settle();
    ASSERT_EQ(bx::Navigation::root()->routeStack(), (QStringList{"/", "/second"}));
    // Both must hold before the restart, or their absence afterwards would prove nothing.
    ASSERT_TRUE(bx::Registry::instance().isRegistered<PageController>());
    // Followed by a guard: the new tree may take the old one's address.
    QPointer<QWidget> oldTree = root.child();
    const quint64 oldKey = root.key();

    // From a widget deep inside the tree, as a branch switch does.
    RestartWidget::restartApp(bx::Navigation::root()->currentPage());
    settle();

    EXPECT_NE(root.key(), oldKey);
    // The guard turns null only when the old tree is really deleted, not merely hidden.
    EXPECT_TRUE(oldTree.isNull());
    EXPECT_NE(root.child(), nullptr);
    EXPECT_EQ(bx::Navigation::root()->routeStack(), QStringList{"/"});
    EXPECT_FALSE(bx::Registry::instance().isRegistered<PageController>());
    // The same object is expected, with its value, and not a new counter of the same type.
    ASSERT_EQ(bx::find<Counter>(), counter);
    EXPECT_EQ(counter->value, 5);
}

namespace {

class FakeEngine final : public bx::EngineContext {
public:
    // A layout created with the view as its parent installs itself on that view, which owns it
    // from then on.
    FakeEngine() { new QVBoxLayout(&m_view); }
    QWidget* view() override { return &m_view; }
    QStringList entryArguments() const override { return {}; }
    QStringList registeredPlugins() const override { return {}; }

private:
    QWidget m_view;
};

} // namespace

TEST(ModuleEntry, OpensTheStoreThenShowsTheFirstRoute)
{
    QTemporaryDir data;
    qputenv("BRONTIVEX_DATA_DIR", data.path().toUtf8());
    // Drops a store left from an earlier test, which would otherwise keep its own folder instead
    // of the one named in the environment.
    bx::KeyValueStore::setInstance(nullptr);

    FakeEngine engine;
    ASSERT_EQ(brontivex_module_main(&engine), 0);
    // The entry function returns before the first screen is up, so the test runs the event loop
    // until it appears, for five seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.view()->findChild<MyApp*>() != nullptr; }, 5000));
    settle();

    ASSERT_TRUE(Constants::prefs);
    EXPECT_EQ(Constants::prefs->dataDir(), data.path());
    // The registry holds the shared pointer itself, so the result is a pointer to a shared
    // pointer; the check below compares the stores behind them.
    auto* registered = bx::findOrNull<std::shared_ptr<bx::KeyValueStore>>();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->get(), Constants::prefs.get());
    EXPECT_EQ(bx::Navigation::currentRoute(), "/");
    EXPECT_EQ(QLocale().name(), "en_IN");

    bx::Registry::instance().reset();
    bx::Navigation::clearRoutes();
    Constants::prefs.reset();
    bx::KeyValueStore::setInstance(nullptr);
    qunsetenv("BRONTIVEX_DATA_DIR");
}

/*
 * Opens real engine windows on built test modules and compares what the module reports with the
 * state of the window, view and engine. The fixture passes the report path and the wanted
 * behaviour to the module through environment variables, which therefore have to be set before a
 * window is opened. Opening only prepares and shows the window; the module's entry runs later from
 * the event loop, so tests that need its effects wait for it. The closing tests drive the engine
 * and view controller directly, without a window around them.
 */
#include "host/engine_window.h"

#include "host/native_plugins.h"
#include "host_test_support.h"
#include "platform/host/engine.h"
#include "platform/host/view_controller.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using bx::test::FakeColorScheme;

// The nine plugins in the order the application expects them.
const QStringList kPluginOrder = {
    "ConnectivityPlugin", "FileSelectionPlugin", "FirebaseCorePlugin",
    "GeolocationPlugin",  "PermissionsPlugin",   "PrintingPlugin",
    "SpeechToTextPlugin", "PdfViewPlugin",       "UrlLauncherPlugin",
};

class EngineWindowTest : public ::testing::Test {
protected:
    // The module runs inside this process and so sees its environment. The action is cleared
    // because a value inherited from the shell would change how the module behaves.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_report = m_dir.filePath(QStringLiteral("report.jsonl"));
        qputenv("BRONTIVEX_TEST_REPORT", m_report.toUtf8());
        qunsetenv("BRONTIVEX_TEST_MODULE_ACTION");
    }
    // Environment variables belong to the process and would otherwise carry over into the next
    // test.
    void TearDown() override
    {
        qunsetenv("BRONTIVEX_TEST_REPORT");
        qunsetenv("BRONTIVEX_TEST_MODULE_ACTION");
    }

    // Only the module path is replaced; the other paths remain those derived from the "data"
    // folder.
    static bx::EngineProject project(const QString& module, QStringList arguments = {})
    {
        bx::EngineProject p = bx::EngineProject::fromDataFolder(QStringLiteral("data"));
        p.modulePath = module;
        p.entryArguments = std::move(arguments);
        return p;
    }

    static bool open(bx::EngineWindow& w)
    {
        return w.open(QStringLiteral("Brontivex"), QPoint(10, 10), QSize(1280, 720));
    }

    // Turns the event loop for up to five seconds. The controller is looked up again on each poll
    // because it becomes null if the window closes during the wait.
    static bool waitForEntry(bx::EngineWindow& w)
    {
        return QTest::qWaitFor([&] {
            return w.viewController() && w.viewController()->engine()->entryHasRun();
        }, 5000);
    }

    QTemporaryDir m_dir;
    QString m_report;
    // Windows are locals of the test bodies and are given this address, so as a fixture member it
    // outlives them.
    FakeColorScheme m_scheme;
};

TEST_F(EngineWindowTest, RunsTheModuleWithItsArgumentsAfterThePluginsAreRegistered)
{
    bx::EngineWindow w(project(bx::test::testModule("report_module"), {"a", "b c"}), &m_scheme);
    ASSERT_TRUE(open(w));
    ASSERT_NE(w.viewController(), nullptr);
    // The plugins are already there although the entry has not run, so the module can rely on them
    // from its first line.
    EXPECT_EQ(w.viewController()->engine()->registeredPlugins(), kPluginOrder);
    EXPECT_EQ(bx::nativePluginNames(), kPluginOrder);
    // Shown maximised at the end of the opening, before the loop has run the entry.
    EXPECT_TRUE(w.window()->isVisible());
    EXPECT_TRUE(w.window()->isMaximized());
    EXPECT_FALSE(w.viewController()->engine()->entryHasRun());

    ASSERT_TRUE(waitForEntry(w));
    const QJsonObject entry = bx::test::reportEvent(bx::test::readReport(m_report), "entry");
    ASSERT_FALSE(entry.isEmpty());
    // "b c" must arrive as one argument, not split at the blank.
    EXPECT_EQ(entry.value("arguments").toVariant().toStringList(), QStringList({"a", "b c"}));
    EXPECT_EQ(entry.value("plugins").toVariant().toStringList(), kPluginOrder);
    EXPECT_EQ(entry.value("title").toString(), QStringLiteral("Brontivex"));

    QWidget* view = w.viewController()->view();
    EXPECT_EQ(view->parentWidget(), w.window());
    auto* root = view->findChild<QWidget*>(QStringLiteral("reportRoot"));
    ASSERT_NE(root, nullptr);
    // Delivers pending resize events, so that the geometries below are the settled ones.
    QApplication::processEvents();
    // The view is measured in the window's coordinates, the root in the view's own, hence geometry
    // against rect() for the latter.
    EXPECT_EQ(view->geometry(), w.clientRect());
    EXPECT_EQ(root->geometry(), view->rect());
}

TEST_F(EngineWindowTest, ShowsTheWindowMaximisedAgainOnceTheFirstFrameIsDrawn)
{
    bx::EngineWindow w(project(bx::test::testModule("report_module")), &m_scheme);
    ASSERT_TRUE(open(w));
    // Taken back out of the maximised state before any frame was drawn: the first frame
    // maximises it again.
    w.window()->showNormal();
    // Has to hold before the loop turns, or the wait below would succeed at once without any frame
    // having maximised the window.
    ASSERT_FALSE(w.window()->isMaximized());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.window()->isMaximized(); }, 5000));
    // Only once: a later frame leaves the state alone.
    w.window()->showNormal();
    w.viewController()->forceRedraw();
    // That nothing happens can only be seen by giving the forced frame time to be drawn.
    QTest::qWait(100);
    EXPECT_FALSE(w.window()->isMaximized());
}

TEST_F(EngineWindowTest, ClosingDestroysTheModulesRootAndReleasesTheController)
{
    bx::EngineWindow w(project(bx::test::testModule("report_module")), &m_scheme);
    ASSERT_TRUE(open(w));
    ASSERT_TRUE(waitForEntry(w));
    // A QPointer turns null when its widget is deleted, which makes the destruction visible
    // without touching freed memory.
    QPointer<QWidget> root = w.viewController()->view()->findChild<QWidget*>(QStringLiteral("reportRoot"));
    ASSERT_FALSE(root.isNull());
    w.window()->close();
    // No event loop turn lies between close() and these checks, so root, controller and window
    // pointer must all be gone when the call returns.
    EXPECT_TRUE(root.isNull());
    EXPECT_EQ(w.viewController(), nullptr);
    EXPECT_EQ(w.window(), nullptr);
    EXPECT_FALSE(bx::test::reportEvent(bx::test::readReport(m_report), "root-destroyed").isEmpty());
}

TEST_F(EngineWindowTest, OpeningFailsWithoutAModuleOrItsEntry)
{
    // Two different failures: a library that does not exist, and one that exists but lacks the
    // entry.
    const QString cases[] = {
        m_dir.filePath(QStringLiteral("missing/app.so")),
        bx::test::testModule("no_entry_module"),
    };
    for (const QString& module : cases) {
        bx::EngineWindow w(project(module), &m_scheme);
        EXPECT_FALSE(open(w)) << module.toStdString();
        EXPECT_EQ(w.viewController(), nullptr);
        // A failed open leaves the window in place but hidden; it is not torn down until its owner
        // goes.
        ASSERT_NE(w.window(), nullptr);
        EXPECT_FALSE(w.window()->isVisible());
    }
}

TEST_F(EngineWindowTest, AModuleThatCannotStartClosesTheWindowAsAFailure)
{
    qputenv("BRONTIVEX_TEST_MODULE_ACTION", "fail");
    bx::EngineWindow w(project(bx::test::testModule("report_module")), &m_scheme);
    // Opening still succeeds, because the failure only arises when the loop runs the entry.
    ASSERT_TRUE(open(w));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.window() == nullptr; }, 5000));
    // The failure flag has to survive the closing, since by now the window and controller are gone
    // and nothing else tells this from a normal close.
    EXPECT_TRUE(w.startFailed());
    EXPECT_EQ(w.viewController(), nullptr);
}

TEST_F(EngineWindowTest, PluginDelegatesSeeTopLevelEventsBeforeTheWindow)
{
    bx::EngineWindow w(project(bx::test::testModule("report_module")), &m_scheme);
    ASSERT_TRUE(open(w));
    bx::Engine* engine = w.viewController()->engine();
    QStringList seen;
    // Returning false passes the event on to the next delegate; returning true, as the second one
    // does below, ends the handling. Other event types are let through by both.
    engine->pluginRegistrar("ConnectivityPlugin")->addTopLevelEventDelegate([&](QEvent* e) {
        if (e->type() == QEvent::WindowActivate)
            seen << "connectivity";
        return false;
    });
    engine->pluginRegistrar("PrintingPlugin")->addTopLevelEventDelegate([&](QEvent* e) {
        if (e->type() != QEvent::WindowActivate)
            return false;
        seen << "printing";
        return true;
    });
    EXPECT_EQ(engine->registeredPlugins(), kPluginOrder); // asking again adds nothing

    // A second focusable child, so that a move of the focus to the view would show.
    auto* other = new QLineEdit(w.window());
    other->show();
    other->setFocus();
    ASSERT_EQ(w.window()->focusWidget(), other);
    // sendEvent() delivers before it returns, so the event can live on the stack.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w.window(), &activate);
    EXPECT_EQ(seen, QStringList({"connectivity", "printing"}));
    // Handled by a plugin: the window's own handling (focus to the view) did not run.
    EXPECT_EQ(w.window()->focusWidget(), other);
}

TEST(Engine, NextFrameCallbackRunsOnceAfterTheViewIsPainted)
{
    bx::EngineProject p;
    p.modulePath = bx::test::testModule("report_module");
    auto controller = bx::ViewController::create(QSize(200, 100), bx::Engine::create(p));
    ASSERT_NE(controller, nullptr);
    int frames = 0;
    // The callback is used up by one frame: the redraw further down must leave the count at 1.
    controller->engine()->setNextFrameCallback([&] { ++frames; });
    QApplication::processEvents();
    EXPECT_EQ(frames, 0); // nothing painted while the view is hidden

    controller->view()->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames == 1; }, 5000));
    controller->forceRedraw();
    QTest::qWait(100);
    EXPECT_EQ(frames, 1);

    // Adding ten tells the new callback from the old: 1 + 10 gives 11, whereas 12 would mean that
    // both ran.
    controller->engine()->setNextFrameCallback([&] { frames += 10; });
    controller->forceRedraw();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames == 11; }, 5000));
}

TEST(Engine, ResolvesRelativeProjectPathsFromTheBaseFolder)
{
    const QString modules = QCoreApplication::applicationDirPath() + QStringLiteral("/modules");
    bx::EngineProject p = bx::EngineProject::fromDataFolder(QStringLiteral("data"));
    p.modulePath = QStringLiteral("report_module.so");
    auto engine = bx::Engine::create(p, modules);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->project().modulePath, bx::test::testModule("report_module"));
    EXPECT_EQ(engine->project().icuDataPath, modules + QStringLiteral("/data/icudtl.dat"));
    EXPECT_EQ(engine->project().assetsPath, modules + QStringLiteral("/data/assets"));
    // The same relative module path fails from the parent folder, where report_module.so does not
    // lie, so a missing module already stops the creation of the engine.
    EXPECT_EQ(bx::Engine::create(p, QCoreApplication::applicationDirPath()), nullptr);
}

TEST(Engine, WithoutAnEngineThereIsNoViewController)
{
    // A null engine is passed through as a null controller, so the result of Engine::create can be
    // handed on unchecked.
    EXPECT_EQ(bx::ViewController::create(QSize(10, 10), nullptr), nullptr);
}

} // namespace

/*
 * Builds tabs for the tabbed home from observables that the test holds, and shows the home in a
 * real window. A test keeps a TabState, turns it into a tab with makeTab and passes the tabs to
 * showHome; after that it changes the observables to drive the home and reads the recorded taps,
 * adds and ranges to see what came back. The fixture clears the global registry and overlay around
 * each test, and its teardown order matters, because the home must be gone before the shortcut
 * entries are counted.
 */
#pragma once
// What the tabbed home tests share: a fixture over the fake server with a clean registry and
// shortcut registry, tabs over rows the test owns, and the home in a shown window.

#include "app/web/web_shortcut_helper.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "app/widget/scroll/scroll_controller.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QCoroTask>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace generic_home_test {

using namespace bx::test;

// Equality covers both fields, so a row with the same id but a new name counts as different.
struct Row {
    int id = 0;
    QString name;
    bool operator==(const Row&) const = default;
};

// Ids start at 1, one above the position: rows(3) gives "Row 1" to "Row 3", and rows(0) an empty
// list.
inline QList<Row> rows(int count)
{
    QList<Row> out;
    for (int i = 0; i < count; ++i)
        out.append(Row{i + 1, QStringLiteral("Row %1").arg(i + 1)});
    return out;
}

// The observables and counters behind one test tab.
struct TabState {
    // Shared pointers let the tab's config and callbacks hold the same observables as the test, so
    // a change on either side is seen by both.
    std::shared_ptr<bx::Rx<QList<Row>>> items = std::make_shared<bx::Rx<QList<Row>>>();
    std::shared_ptr<bx::Rx<bool>> isLoading = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> isLoadingMore = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> isFirstLoad = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<QString>> search = std::make_shared<bx::Rx<QString>>();
    std::shared_ptr<bx::Rx<QString>> preset = std::make_shared<bx::Rx<QString>>();
    std::shared_ptr<bx::Rx<OptionalDate>> start = std::make_shared<bx::Rx<OptionalDate>>();
    std::shared_ptr<bx::Rx<OptionalDate>> end = std::make_shared<bx::Rx<OptionalDate>>();
    std::shared_ptr<bx::Rx<QStringList>> chosen = std::make_shared<bx::Rx<QStringList>>();
    std::shared_ptr<QList<int>> tapped = std::make_shared<QList<int>>();
    std::shared_ptr<int> adds = std::make_shared<int>(0);
    std::shared_ptr<QList<std::pair<QDate, QDate>>> ranges = std::make_shared<QList<std::pair<QDate, QDate>>>();
    // Owned here alone; the tab gets a plain pointer, which keeps nothing alive, unlike the shared
    // members above.
    std::unique_ptr<ScrollController> scroll = std::make_unique<ScrollController>();
};

// The defaults give a plain tab without row tap, add action, filters or first-load flag; a test
// switches on just what it needs.
struct TabOptions {
    QString title = QStringLiteral("Tab");
    bool rowTap = false;
    bool add = false;
    bool showMobileFab = true;
    std::optional<QString> addLabel{};
    bool filters = false;
    bool firstLoadFlag = false; // isFirstLoad given
    std::function<QString()> vehicleLabel{};
};

// The callbacks capture copies of the shared pointers and not the TabState itself, so they stay
// valid wherever the config is moved.
inline HomeTabPtr makeTab(TabState& s, TabOptions o = {})
{
    GarageHomeTabConfig<Row> c{
        .title = o.title,
        .searchQuery = s.search,
        .onSearchChanged = [search = s.search](const QString& q) { search->set(q); },
        .selectedPresetLabel = s.preset,
        .filterStartDate = s.start,
        .filterEndDate = s.end,
        .onPresetSelected = [preset = s.preset](QString l) -> QCoro::Task<void> {
            // Only the label is stored. The start and end dates stay as they are, so a test that
            // needs them sets them itself.
            preset->set(l);
            return bx::finishedTask();
        },
        .onCustomRangeSelected = [ranges = s.ranges](QDate a, QDate b) -> QCoro::Task<void> {
            // The range is recorded for the test to inspect and not applied to the filter dates.
            // The work is done before the finished task is returned, so nothing is left pending.
            ranges->append({a, b});
            return bx::finishedTask();
        },
        .onClearDateFilter = []() -> QCoro::Task<void> { return bx::finishedTask(); },
        .items = s.items,
        .isLoading = s.isLoading,
        .isLoadingMore = s.isLoadingMore,
        .emptyMessage = QStringLiteral("No Rows Found"),
        .searchEmptyMessage = QStringLiteral("No matching items found"),
        .cardBuilder = {.card = [] { return new QLabel; },
                        .fill = [](QWidget* card, int, const Row& r, bool) { static_cast<QLabel*>(card)->setText(r.name); }},
        .scrollController = s.scroll.get(),
        .icon = QStringLiteral("description"),
        .addButtonLabel = o.addLabel,
        .showMobileFab = o.showMobileFab,
        .getVehicleColumnLabel = o.vehicleLabel,
    };
    // The optional parts are assigned only on request, so a default tab shows how the home behaves
    // without them.
    if (o.firstLoadFlag)
        c.isFirstLoad = s.isFirstLoad;
    // Records the row's id, not its position: tapping the first of rows(3) appends 1.
    if (o.rowTap)
        c.onRowTap = [tapped = s.tapped](const Row& r) { tapped->append(r.id); };
    if (o.add)
        c.onAdd = [adds = s.adds] { ++*adds; };
    // The selection is the test's own observable, so options can be preset before the home is
    // shown and read back afterwards.
    if (o.filters)
        c.filterTabs = std::vector<GenericFilterTab>{
            GenericFilterTab{.label = QStringLiteral("Status"), .options = {QStringLiteral("Pending"), QStringLiteral("Done")}, .selectedOptions = s.chosen}};
    return homeTab(std::move(c));
}

class GenericHomeTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        WebShortcutHelper::instance().init();
        // The overlay is global state, so it is cleared at both ends of a test to keep one test
        // from affecting the next.
        GenericHomeState::clearGlobalOverlay();
    }
    void TearDown() override
    {
        // The home goes first, while the registry still holds what it uses; the flush below then
        // runs the deletions this leaves queued.
        window.reset();
        GenericHomeState::clearGlobalOverlay();
        flush();
        // Open requests are waited for before the registry is emptied, so no reply arrives after
        // its controllers have been removed.
        ASSERT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }));
        bx::Registry::instance().reset();
        flush();
        EXPECT_EQ(WebShortcutHelper::instance().entryCount(), 0) << "the home stayed registered";
        ApiTest::TearDown();
    }
    static void flush()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            // processEvents does not reliably carry out deleteLater, so deferred deletions are
            // sent explicitly. The rounds repeat because a deletion or an event can post more.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // A shown window of `size` holding a home made of `props`; the start-up step after the
    // first frame has run.
    GenericHome* showHome(GenericHome::Props props, QSize size)
    {
        // Replacing the window also destroys the home from an earlier call, so pointers to that
        // home become invalid.
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // Sized before the home is built, so its first layout already uses the requested size.
        window->resize(size);
        auto* home = new GenericHome(std::move(props), window.get());
        layout->addWidget(home);
        window->show();
        window->activateWindow();
        // The result is deliberately unused: a platform that never activates the window costs up
        // to two seconds but does not fail the test.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get(), 2000);
        flush();
        return home;
    }
    void resizeTo(QSize size)
    {
        window->resize(size);
        flush();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Keys go to the focused widget, as real typing would, or to the window when nothing has
        // focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, key, mods);
        flush();
    }

    // Owns the home through the widget tree; empty until a test creates it and again after
    // TearDown.
    std::unique_ptr<QWidget> window;
};

} // namespace generic_home_test

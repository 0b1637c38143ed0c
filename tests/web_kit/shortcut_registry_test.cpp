// The shortcut registry (order, slots, notification, derived registrations), copyWith, the
// search-focus list and the application's key handler.

#include "app/web/shortcut/web_shortcut_keys.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/common/back_to_list_button.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/global_search_focus.h"
#include "platform/navigation/overlay_tracker.h"
#include "tests/web_kit/web_kit_support.h"

#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QStackedLayout>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using webkit::KitTest;

// Counts notifications of the active configuration while it lives.
struct NotifyCount {
    // The callback captures this, so a counter is used where it was declared and not copied: a
    // copy would share the listener while the count went on rising in the first object.
    NotifyCount() { listener = WebShortcutHelper::instance().activeConfigNotifier().listen([this] { ++count; }); }
    // Ends the counting. The listener pointer is shared, so a callback left active could write to
    // a count that has gone out of scope.
    ~NotifyCount() { listener->active = false; }
    int count = 0;
    bx::detail::RxListenerPtr listener;
};

// The label is the one field that differs from the default configuration, so reading it back tells
// which registration a configuration came from.
WebShortcutConfig labelled(const QString& label) { return WebShortcutHelper::defaultConfig().copyWith({.addLabel = label}); }

QString activeLabel()
{
    const auto active = WebShortcutHelper::instance().activeConfig();
    return active ? active->addLabel : QStringLiteral("<none>");
}

// KitTest fails a test that starts or ends with entries in the registry, so every owner must be
// unregistered or destroyed before the test is over.
class RegistryTest : public KitTest {};

// Slots are ordered by first registration. A then B makes B active; registering A again replaces
// A's configuration in its slot beneath B, so the active one is unchanged and listeners hear
// nothing.
TEST_F(RegistryTest, LastRegisteredIsActiveAndReRegistrationKeepsItsSlotWithoutNotifying)
{
    auto& registry = WebShortcutHelper::instance();
    QObject a, b;
    EXPECT_FALSE(registry.activeConfig().has_value());
    registry.registerConfig(&a, labelled("A"));
    registry.registerConfig(&b, labelled("B"));
    EXPECT_EQ(activeLabel(), "B");
    {
        NotifyCount notified;
        registry.registerConfig(&a, labelled("A2"));
        EXPECT_EQ(activeLabel(), "B");
        EXPECT_EQ(notified.count, 0);
        EXPECT_EQ(registry.configOf(&a)->addLabel, "A2");
    }
    {
        NotifyCount notified;
        // Removing the top entry uncovers A's slot, which holds the replacement "A2" and not "A".
        // The second unregister of the same owner finds nothing and must not notify, so the count
        // stays at 1.
        registry.unregister(&b);
        EXPECT_EQ(activeLabel(), "A2");
        EXPECT_EQ(notified.count, 1);
        registry.unregister(&b);
        EXPECT_EQ(activeLabel(), "A2");
        EXPECT_EQ(notified.count, 1);
    }
    registry.unregister(&a);
    EXPECT_FALSE(registry.activeConfig().has_value());
    EXPECT_EQ(registry.entryCount(), 0);
}

// The dialog starts from a copy of the active configuration and adds only onSubmit and isDialog,
// so the list's onAdd, onRefresh and isListPage come through. This is a copy taken once, unlike
// registerOver, which derives again when the configuration beneath changes.
TEST_F(RegistryTest, ADialogOverAListInheritsItsActionsAndTheListIsActiveAgainWhenItCloses)
{
    auto& registry = WebShortcutHelper::instance();
    int added = 0, refreshed = 0, submitted = 0;
    QObject list;
    registry.registerConfig(&list, WebShortcutHelper::defaultConfig().copyWith(
                                       {.onAdd = [&] { ++added; }, .onRefresh = [&] { ++refreshed; }, .isListPage = true}));
    // Held by value so that it can be compared after the dialog has gone. A plain copy equals its
    // source, whereas a result of copyWith does not.
    const WebShortcutConfig listConfig = *registry.activeConfig();
    {
        // The inner scope ends the dialog's life before the checks below. No unregister call is
        // made for it, so its destruction alone must remove the entry.
        QObject dialog;
        const WebShortcutConfig base = registry.activeConfig().value_or(WebShortcutHelper::defaultConfig());
        registry.registerConfig(&dialog, base.copyWith({.onSubmit = [&] { ++submitted; }, .isDialog = true}));
        const WebShortcutConfig active = *registry.activeConfig();
        EXPECT_TRUE(active.isDialog);
        EXPECT_TRUE(active.isListPage);
        active.onAdd();
        active.onRefresh();
        active.onSubmit();
        EXPECT_EQ(std::tuple(added, refreshed, submitted), std::tuple(1, 1, 1));
        // Going away unregisters it (the dialog is destroyed here).
    }
    ASSERT_TRUE(registry.activeConfig().has_value());
    EXPECT_EQ(*registry.activeConfig(), listConfig);
    EXPECT_FALSE(registry.activeConfig()->isDialog);
    registry.unregister(&list);
}

// An action passed empty to copyWith counts as not given, so copyWith cannot be used to clear an
// action: onBack = {} leaves the source's onBack in place.
TEST_F(RegistryTest, CopyWithKeepsHasMoreAndEveryActionNotGiven)
{
    WebShortcutConfig paged;
    paged.hasMore = true;
    int loads = 0, backs = 0;
    paged.onLoadMore = [&] { ++loads; };
    paged.onBack = [&] { ++backs; };
    // hasMore is set on the source and not named here, so the copy has to carry it over along with
    // onLoadMore.
    const WebShortcutConfig copy = paged.copyWith({.onBack = {}, .isLoadingMore = true, .isListPage = true});
    EXPECT_TRUE(copy.hasMore);
    EXPECT_TRUE(copy.isLoadingMore);
    EXPECT_TRUE(copy.isListPage);
    ASSERT_TRUE(copy.onBack && copy.onLoadMore);
    copy.onBack();
    copy.onLoadMore();
    EXPECT_EQ(std::pair(loads, backs), std::pair(1, 1));
    EXPECT_FALSE(copy == paged) << "a copy is a configuration of its own";
    EXPECT_TRUE(WebShortcutConfig(copy) == copy);
    EXPECT_FALSE(WebShortcutHelper::defaultConfig().onAdd);
    EXPECT_FALSE(WebShortcutHelper::defaultConfig().isDialog);
}

// registerOver stores a function instead of a finished configuration. The registry applies it to
// whatever lies beneath, so the table shows the page's new hasMore without registering again.
TEST_F(RegistryTest, ADerivedRegistrationFollowsTheConfigurationBeneathIt)
{
    auto& registry = WebShortcutHelper::instance();
    QObject page, table;
    WebShortcutConfig first;
    first.hasMore = false;
    registry.registerConfig(&page, first);
    registry.registerOver(&table, [](const WebShortcutConfig& beneath) { return beneath.copyWith({.isSelectableTable = true}); });
    EXPECT_FALSE(registry.activeConfig()->hasMore);
    NotifyCount notified;
    WebShortcutConfig more;
    more.hasMore = true;
    registry.registerConfig(&page, more);
    EXPECT_TRUE(registry.activeConfig()->hasMore);
    EXPECT_TRUE(registry.activeConfig()->isSelectableTable);
    // The page lies beneath the active entry, yet its change is notified once, because the active
    // configuration is derived from it. Under a plain registration the same kind of change
    // notifies nobody.
    EXPECT_EQ(notified.count, 1);
    // Takes away the base while the derived entry stays. hasMore falls back from true to the
    // default's false, so no value of the departed page is kept.
    registry.unregister(&page);
    EXPECT_FALSE(registry.activeConfig()->hasMore) << "over nothing it derives from the default configuration";
    registry.unregister(&table);
}

TEST_F(RegistryTest, APartDerivesFromThePageThatHoldsItWhenAnotherPageRegisteredBetween)
{
    // A report's table registers over its page; the home, built a moment later and hidden
    // behind the report, registers between the two.
    auto& registry = WebShortcutHelper::instance();
    QWidget report, home;
    // The parent ties the table to the report. The home registers after the report and before the
    // table, so taking simply the entry below would give the label "home".
    auto* table = new QWidget(&report);
    registry.registerConfig(&report, labelled(QStringLiteral("report")));
    registry.registerConfig(&home, labelled(QStringLiteral("home")));
    registry.registerOver(table, [](const WebShortcutConfig& beneath) { return beneath.copyWith({.isSelectableTable = true}); });
    // Reads the table's own entry through configOf, since the question is what it derives from and
    // not which registration is active.
    ASSERT_TRUE(registry.configOf(table).has_value());
    EXPECT_EQ(registry.configOf(table)->addLabel, QStringLiteral("report"));
    EXPECT_TRUE(registry.configOf(table)->isSelectableTable);

    registry.registerConfig(&report, labelled(QStringLiteral("report again")));
    EXPECT_EQ(registry.configOf(table)->addLabel, QStringLiteral("report again")) << "it follows its page's changes";
    registry.registerConfig(&home, labelled(QStringLiteral("home again")));
    EXPECT_EQ(registry.configOf(table)->addLabel, QStringLiteral("report again")) << "and not the other page's";
    for (const QObject* owner : {static_cast<const QObject*>(table), static_cast<const QObject*>(&home), static_cast<const QObject*>(&report)})
        registry.unregister(owner);
}

TEST_F(RegistryTest, GlobalSearchFocusListsAHandleOnce)
{
    FocusNode node;
    GlobalSearchFocus::registerNode(&node);
    // Measured after the first registration instead of taken as 1, because the list is shared and
    // may already hold other nodes.
    const auto size = GlobalSearchFocus::nodes().size();
    GlobalSearchFocus::registerNode(&node);
    EXPECT_EQ(GlobalSearchFocus::nodes().size(), size);
    EXPECT_EQ(GlobalSearchFocus::nodes().back(), &node);
    // The list holds the address of a local node, so the node is taken out before it goes out of
    // scope.
    GlobalSearchFocus::unregisterNode(&node);
    EXPECT_FALSE(GlobalSearchFocus::contains(&node));
}

// The button's configuration is the page's plus an onBack of its own. The page is an object in no
// window, which the key handler does not serve directly, so its onAdd reaches Ctrl+Insert through
// the button's registration.
TEST_F(RegistryTest, BackToListButtonRegistersItsActionOverTheActivePage)
{
    auto& registry = WebShortcutHelper::instance();
    int added = 0, backs = 0;
    QObject page;
    registry.registerConfig(&page, WebShortcutHelper::defaultConfig().copyWith({.onAdd = [&] { ++added; }}));
    auto* button = new BackToListButton([&] { ++backs; });
    show(button, QSize(300, 80));
    ASSERT_TRUE(registry.isRegistered(button));
    press(Qt::Key_Escape);
    press(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(std::pair(added, backs), std::pair(1, 1));
    // Destroys the button with the window that holds it, which must end its registration. The page
    // is then active again, and its onBack is empty.
    window.reset();
    EXPECT_FALSE(bool(registry.activeConfig()->onBack));
    registry.unregister(&page);
}

// ---- keys

class KeysTest : public KitTest {
protected:
    // One counter for each action, so a key that runs the wrong action shows up as a 0 in one
    // place and a 1 or 2 in another.
    struct Counts {
        int add = 0, date = 0, filter = 0, refresh = 0, back = 0, submit = 0, next = 0, previous = 0, open = 0, pageUp = 0, pageDown = 0;
    };
    // The actions hold c by reference, so the Counts must live for as long as the configuration,
    // or a copy of it, stays registered.
    WebShortcutConfig counting(Counts& c)
    {
        // Designated initialisers have to follow the order in which the fields are declared, so a
        // further action goes in at its field's place and not simply at the end.
        return WebShortcutHelper::defaultConfig().copyWith({
            .onAdd = [&c] { ++c.add; },
            .onOpenDateFilter = [&c] { ++c.date; },
            .onOpenFilterPanel = [&c] { ++c.filter; },
            .onRefresh = [&c] { ++c.refresh; },
            .onBack = [&c] { ++c.back; },
            .onSubmit = [&c] { ++c.submit; },
            .onNextRow = [&c] { ++c.next; },
            .onPreviousRow = [&c] { ++c.previous; },
            .onOpenSelectedRow = [&c] { ++c.open; },
            .onPageUp = [&c] { ++c.pageUp; },
            .onPageDown = [&c] { ++c.pageDown; },
        });
    }
};

TEST_F(KeysTest, EachKeyRunsItsActionOfTheActiveConfiguration)
{
    auto* root = new QWidget;
    // A local object with a parent: it is destroyed when the test body ends, before TearDown
    // resets the window. Resetting the window earlier, inside the test, would make the parent
    // delete an object on the stack.
    QObject page(root);
    Counts c;
    WebShortcutHelper::instance().registerConfig(&page, counting(c));
    // The window itself gets the focus, and nothing in it takes text, so the arrows and Return are
    // free to act as shortcuts.
    show(root, QSize(400, 300));
    press(Qt::Key_Insert, Qt::ControlModifier);
    press(Qt::Key_F2);
    press(Qt::Key_F3);
    press(Qt::Key_F5);
    press(Qt::Key_Escape);
    press(Qt::Key_Return, Qt::ControlModifier);
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    press(Qt::Key_PageUp);
    press(Qt::Key_PageDown);
    press(Qt::Key_Insert); // without Ctrl: nothing
    EXPECT_EQ(c.add, 1);
    EXPECT_EQ(c.date, 1);
    EXPECT_EQ(c.filter, 1);
    EXPECT_EQ(c.refresh, 1);
    EXPECT_EQ(c.back, 1);
    EXPECT_EQ(c.submit, 1);
    EXPECT_EQ(c.next, 1);
    EXPECT_EQ(c.previous, 1);
    EXPECT_EQ(c.open, 1);
    EXPECT_EQ(c.pageUp, 1);
    EXPECT_EQ(c.pageDown, 1);
    WebShortcutHelper::instance().unregister(&page);
    press(Qt::Key_F5);
    EXPECT_EQ(c.refresh, 1) << "with nothing registered no key acts";
}

// Three focus states are tried in turn: the window, where S moves to the search field; a text
// input, which keeps plain keys but not function keys or Ctrl combinations; and a button, which
// keeps Return.
TEST_F(KeysTest, LettersReturnAndArrowsStayWithAFocusedTextInput)
{
    Counts c;
    auto* root = new QWidget;
    QObject page(root);
    auto* layout = new QVBoxLayout(root);
    auto* search = new QLineEdit;
    search->setObjectName("search");
    auto* other = new QLineEdit;
    auto* button = new QPushButton("Save");
    layout->addWidget(search);
    layout->addWidget(other);
    layout->addWidget(button);
    FocusNode node;
    node.attach(search);
    // Adds the search field to a counting configuration; copyWith keeps all the counters' actions.
    WebShortcutHelper::instance().registerConfig(&page, counting(c).copyWith({.searchFocusNode = &node}));
    show(root, QSize(400, 300));

    press(Qt::Key_S);
    EXPECT_TRUE(search->hasFocus()) << "S focuses the page's search field";
    // The press that moves the focus must be used up by the move, or the field would start with an
    // "s" in it.
    EXPECT_EQ(search->text(), "");

    // With another input focused the same S is typed text: it lands there as "s" and the focus
    // does not jump to the search field.
    other->setFocus();
    press(Qt::Key_S);
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(other->text(), "s");
    EXPECT_EQ(std::tuple(c.next, c.previous, c.open), std::tuple(0, 0, 0));
    press(Qt::Key_Insert, Qt::ControlModifier);
    press(Qt::Key_F2);
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(std::tuple(c.add, c.date, c.submit), std::tuple(1, 1, 1)) << "function keys and Ctrl combinations still act";

    button->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(c.open, 0) << "a focused button keeps its Return";
    WebShortcutHelper::instance().unregister(&page);
}

// An open dialog shuts out configurations without isDialog, even when nothing else is registered.
// Once the dialog has its own entry, Ctrl+Return reaches it, but Escape is not passed to its
// onBack.
TEST_F(KeysTest, UnderAnOpenDialogOnlyADialogsOwnConfigurationIsServed)
{
    auto* root = new QWidget;
    QObject page(root);
    Counts pageCounts, dialogCounts;
    WebShortcutHelper::instance().registerConfig(&page, counting(pageCounts));
    show(root, QSize(400, 300));
    auto* dialog = new QWidget(window.get());
    auto& overlays = bx::OverlayTracker::instance();
    // The tracker alone tells the key handler that a dialog is open. The dialog widget is never
    // shown or focused here, so the keys still go to the window.
    overlays.open(bx::OverlayKind::Dialog, dialog);
    press(Qt::Key_Return);
    press(Qt::Key_Insert, Qt::ControlModifier);
    press(Qt::Key_Escape);
    EXPECT_EQ(std::tuple(pageCounts.open, pageCounts.add, pageCounts.back), std::tuple(0, 0, 0)) << "the page beneath does not act";

    // Parented to the window so that it counts as in sight; an owner under no widget would not be
    // served.
    QObject dialogOwner(window.get());
    WebShortcutHelper::instance().registerConfig(&dialogOwner, counting(dialogCounts).copyWith({.isDialog = true}));
    press(Qt::Key_Return, Qt::ControlModifier);
    press(Qt::Key_Escape);
    EXPECT_EQ(dialogCounts.submit, 1);
    EXPECT_EQ(dialogCounts.back, 0) << "Escape is the dialog's to close itself";
    // With the overlay closed and the dialog's entry gone, Escape reaches the page again. The
    // expected 1 comes from this press alone, since the earlier ones left its count at 0.
    overlays.close(dialog);
    WebShortcutHelper::instance().unregister(&dialogOwner);
    press(Qt::Key_Escape);
    EXPECT_EQ(pageCounts.back, 1);
    WebShortcutHelper::instance().unregister(&page);
}

// The page's configuration names no searchFocusNode, so S falls back to the shared list and takes
// the node at its back, which is lastNode.
TEST_F(KeysTest, SWithoutAPageFieldFocusesTheSearchBoxShownLast)
{
    Counts c;
    auto* root = new QWidget;
    QObject page(root);
    auto* layout = new QVBoxLayout(root);
    auto* first = new QLineEdit;
    auto* last = new QLineEdit;
    layout->addWidget(first);
    layout->addWidget(last);
    FocusNode firstNode, lastNode;
    firstNode.attach(first);
    lastNode.attach(last);
    GlobalSearchFocus::registerNode(&firstNode);
    GlobalSearchFocus::registerNode(&lastNode);
    WebShortcutHelper::instance().registerConfig(&page, counting(c));
    show(root, QSize(400, 300));
    press(Qt::Key_S);
    EXPECT_TRUE(last->hasFocus());
    GlobalSearchFocus::unregisterNode(&firstNode);
    GlobalSearchFocus::unregisterNode(&lastNode);
    WebShortcutHelper::instance().unregister(&page);
}

TEST_F(KeysTest, OnlyAPageInSightIsServedWhicheverRegisteredLast)
{
    // Two pages in one stack, as a route opened over another: the one beneath is hidden.
    auto* root = new QWidget;
    // A stacked layout shows its current widget and hides the others, so switching pages changes
    // what is in sight without touching the registry.
    auto* stack = new QStackedLayout(root);
    auto* below = new QWidget;
    auto* above = new QWidget;
    stack->addWidget(below);
    stack->addWidget(above);
    stack->setCurrentWidget(above);
    show(root, QSize(400, 300));
    auto& registry = WebShortcutHelper::instance();
    Counts onTop, beneath, nowhere;
    // The page in sight registers first, so choosing by registration order alone would pick one of
    // the four entries that follow.
    registry.registerConfig(above, counting(onTop));
    // The page beneath registers after it (a section of it is rebuilt, its list reloads), by
    // itself and by a part of it that is no widget ...
    registry.registerConfig(below, counting(beneath));
    // Both entries of the page beneath count into the same Counts. The single F5 after the switch
    // must therefore give 1 and not 2: a key runs one configuration, not every one in sight.
    QObject belowPart(below);
    registry.registerConfig(&belowPart, counting(beneath));
    // ... and so do parts in no window: a widget never shown and an object under no widget.
    QWidget neverShown;
    registry.registerConfig(&neverShown, counting(nowhere));
    QObject loose;
    registry.registerConfig(&loose, counting(nowhere));

    press(Qt::Key_F5);
    press(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(std::pair(onTop.refresh, onTop.add), std::pair(1, 1)) << "the page in sight takes the keys";
    EXPECT_EQ(std::pair(beneath.refresh, beneath.add), std::pair(0, 0)) << "the hidden page beneath is never served";
    EXPECT_EQ(std::pair(nowhere.refresh, nowhere.add), std::pair(0, 0)) << "a part in no window is never served";

    // Back on top, the page beneath serves its keys and the other one no longer does.
    stack->setCurrentWidget(below);
    // No registration changed between the two F5 presses; the switch of pages alone moves the key
    // from one configuration to the other.
    press(Qt::Key_F5);
    EXPECT_EQ(beneath.refresh, 1);
    EXPECT_EQ(onTop.refresh, 1);
    EXPECT_EQ(nowhere.refresh, 0);
    // The casts give the list one element type, since it mixes widgets with plain objects. The
    // owners under no window have to be removed too, or the registry would not be empty at
    // TearDown.
    for (const QObject* owner : {static_cast<const QObject*>(above), static_cast<const QObject*>(below), static_cast<const QObject*>(&belowPart),
                                 static_cast<const QObject*>(&neverShown), static_cast<const QObject*>(&loose)})
        registry.unregister(owner);
}

} // namespace

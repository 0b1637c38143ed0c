// The row menu: its entries and keys in their order, what a key runs, and the open overlay it
// counts while it is open.

#include "tests/account_views/account_views_support.h"

#include "app/widget/dialog/iframe_pointer_helper.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"

#include <QMenu>
#include <QTest>
#include <QWidgetAction>

using namespace account_views_test;

namespace {

class ActionMenuTest : public AccountViewsTest {};

// Collects the keys that choose() accepts, in the order of the entries.
QStringList keys(const GenericActionMenu& menu)
{
    QStringList out;
    for (const auto& e : menu.entries())
        out << e.value;
    return out;
}

// The callbacks are given as edit, delete, view, custom, yet the entries come as view, custom,
// edit, delete: the menu sets the order, not the caller. Custom entries are keyed by their index,
// so "Sale Return" answers to custom_0 and not to its own value "sale_return".
TEST_F(ActionMenuTest, EntriesComeInTheirOrderWithTheirLabelsAndKeys)
{
    QStringList ran;
    GenericActionMenu menu({.onEdit = [&ran] { ran << "edit"; },
                            .onDelete = [&ran] { ran << "delete"; },
                            .onView = [&ran] { ran << "view"; },
                            .customItems = {{.label = "Sale Return", .value = "sale_return", .onTap = [&ran] { ran << "return"; }},
                                            {.label = "Duplicate", .value = "duplicate", .onTap = [&ran] { ran << "duplicate"; }}}});
    EXPECT_EQ(keys(menu), (QStringList{"view", "custom_0", "custom_1", "edit", "delete"}));
    QStringList labels;
    for (const auto& e : menu.entries())
        labels << e.label;
    EXPECT_EQ(labels, (QStringList{"View PDF", "Sale Return", "Duplicate", "Edit", "Delete"}));
    EXPECT_EQ(menu.toolTip(), QStringLiteral("Actions"));

    // custom_1 is chosen before custom_0 on purpose: "duplicate" must then come before "return" in
    // the record, which shows that the index picks the callback.
    for (const char* key : {"view", "custom_1", "custom_0", "edit", "delete"})
        EXPECT_TRUE(menu.choose(QString::fromLatin1(key))) << key;
    EXPECT_EQ(ran, (QStringList{"view", "duplicate", "return", "edit", "delete"}));
    // With two custom items, custom_2 is one past the end, custom_x has no number and custom_-1 is
    // negative. whatsapp is a real key, but refused here because no callback was given for it.
    for (const char* key : {"custom_2", "custom_x", "custom_-1", "whatsapp", "share"})
        EXPECT_FALSE(menu.choose(QString::fromLatin1(key))) << key;
    EXPECT_EQ(ran.size(), 5) << "an unknown or out-of-range key does nothing";

    // Built without a parent, so the pointer here owns the popup. Its actions carry the keys as
    // their data, which ties the visible menu to entries().
    std::unique_ptr<QMenu> popup(menu.buildMenu(nullptr));
    QStringList shown;
    for (QAction* a : popup->actions())
        shown << a->data().toString();
    EXPECT_EQ(shown, keys(menu));
}

TEST_F(ActionMenuTest, WhatsAppAndLabelsFollowWhatIsGiven)
{
    bool shared = false;
    GenericActionMenu plain({.onEdit = [] {}, .editLabel = "Open"});
    EXPECT_EQ(keys(plain), QStringList{"edit"}) << "no onWhatsApp, no WhatsApp entry";
    EXPECT_EQ(plain.entries()[0].label, QStringLiteral("Open"));
    // WhatsApp is given first and still comes after the view entry.
    GenericActionMenu share({.onWhatsApp = [&shared] { shared = true; }, .onView = [] {}, .viewLabel = "Invoice"});
    EXPECT_EQ(keys(share), (QStringList{"view", "whatsapp"}));
    EXPECT_EQ(share.entries()[1].label, QStringLiteral("WhatsApp Share"));
    EXPECT_EQ(share.entries()[0].label, QStringLiteral("Invoice"));
    EXPECT_TRUE(share.choose(QStringLiteral("whatsapp")));
    EXPECT_TRUE(shared);
}

TEST_F(ActionMenuTest, AnOpenMenuCountsOneOverlayUntilCancelledOrChosen)
{
    openHost(QSize(400, 300));
    int edits = 0;
    // Starts at -1 so that a callback that never ran cannot pass for a count of zero.
    int countWhenEditRan = -1;
    auto* menu = new GenericActionMenu({.onEdit = [&] {
                                            ++edits;
                                            countWhenEditRan = IframePointerHelper::disableCount();
                                        }},
                                       host.get());
    menu->show();
    // The checks below compare against this starting count, so they do not depend on it being
    // zero.
    const int before = IframePointerHelper::disableCount();

    QTest::mouseClick(menu, Qt::LeftButton);
    ASSERT_NE(menu->openedMenu(), nullptr);
    EXPECT_EQ(IframePointerHelper::disableCount(), before + 1);
    menu->openedMenu()->hide();
    // The menu lets go of its popup and its count some time after hide(), so both are waited for
    // before the second opening.
    ASSERT_TRUE(waitUntil([menu] { return menu->openedMenu() == nullptr; }));
    ASSERT_TRUE(waitUntil([before] { return IframePointerHelper::disableCount() == before; }));
    EXPECT_EQ(edits, 0);

    menu->openMenu();
    QMenu* popup = menu->openedMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(IframePointerHelper::disableCount(), before + 1);
    // The entry is drawn by a widget inside the action, so the click has to go to that widget to
    // take the path a user's click takes.
    auto* entry = qobject_cast<QWidgetAction*>(popup->actions().at(0));
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(entry->defaultWidget(), Qt::LeftButton);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(countWhenEditRan, before) << "counted off before the entry acts";
    // Lets the closing of the popup finish, to show that the count is not taken off a second time.
    QCoreApplication::processEvents();
    EXPECT_EQ(IframePointerHelper::disableCount(), before);
}

TEST_F(ActionMenuTest, AMenuOfAButtonAtTheWindowsEdgeOpensInsideTheWindow)
{
    openHost(QSize(400, 300));
    auto* menu = new GenericActionMenu({.onEdit = [] {}, .onDelete = [] {}, .onView = [] {}}, host.get());
    const QRect window = host->window()->geometry();
    const QSize size(180, 120);
    // Well inside: where asked.
    const QPoint inside = window.topLeft() + QPoint(20, 20);
    // From offset 20,20 a menu of 180 by 120 ends at 199,139, well within 400 by 300, so the point
    // must come back unchanged.
    EXPECT_EQ(menu->insideWindow(inside, size), inside);
    // Near the right and bottom edges: drawn inward, whole.
    const QRect placed(menu->insideWindow(window.bottomRight() - QPoint(10, 10), size), size);
    // The asked corner is at offset 389,289, from where the menu would end at 568,408. The last
    // pixel of the window is 399,299, so it has to move at least 169 left and 109 up. The left and
    // top checks catch a move that goes too far.
    EXPECT_LE(placed.right(), window.right());
    EXPECT_LE(placed.bottom(), window.bottom());
    EXPECT_GE(placed.left(), window.left());
    EXPECT_GE(placed.top(), window.top());
}

} // namespace

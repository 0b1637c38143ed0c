// The notification screen offscreen, through the fake server: its two layouts, the unread
// counts in the view selector and the side panel, the mark-all button, tapping and marking,
// reloading by button and F5, and the route that builds it.

#include "app/controllers/notification_list_controller.h"
#include "app/pages/app_pages.h"
#include "app/screens/notification/icon_empty_state.h"
#include "app/screens/notification/notification_card.h"
#include "app/screens/notification/notification_page.h"
#include "app/screens/notification/page_title_header.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_segmented_tab_bar.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/list/card_list_view.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/screenshot.h"

#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QApplication>
#include <QSet>
#include <QSignalSpy>

using namespace bx::test;
using namespace feature_test;
using nlohmann::ordered_json;

namespace {

// One size for each side of the page's layout switch: the tests expect the side panel at the first
// and the segmented selector at the second.
const QSize kDesktop(1280, 800);
const QSize kNarrow(420, 820);

// Ids count down from firstId, so rows(3, 300, ...) gives 300, 299 and 298, already in the order
// of the merged view. A count of 0 gives an empty array, and firstId is then not used.
std::string rows(int count, int firstId, bool read, const char* kind)
{
    ordered_json list = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        const int id = firstId - i;
        list.push_back({{"id", id},
                        {"title", std::string(kind) + " notice " + std::to_string(id)},
                        {"message", "Message of notice " + std::to_string(id) + "."},
                        {"is_read", read ? 1 : 0},
                        {"login_type", "garage"},
                        {"time_ago", std::to_string(i + 1) + " hours ago"}});
    }
    return ordered_json{{"status", 1}, {"message", "ok"}, {"notification", list}}.dump();
}

// A test scripts both lists, opens the page in a window with showPage() and then acts on it by
// mouse, keyboard or direct calls. The helpers look widgets up again on each call, because a
// change of layout or view can replace them.
class NotificationPageTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        // Marks succeed unless a test scripts another reply, so most tests need to serve only the
        // two lists.
        server.reply("POST", "mark_notification_read", FakeReply::json(R"({"status":1})"));
        server.reply("POST", "mark_all_notifications_read", FakeReply::json(R"({"status":1})"));
    }
    void TearDown() override
    {
        // The window goes first, since its page uses the controller kept in the registry. Deferred
        // deletes are run after each of the two steps, so that what one step posted is gone before
        // the next begins, and the server is taken down last.
        host.reset();
        flushDeletes();
        bx::Registry::instance().reset();
        flushDeletes();
        ApiTest::TearDown();
    }

    // Has to be called before showPage(), because the page loads its lists as soon as it is
    // opened.
    void serve(const std::string& user, const std::string& admin)
    {
        server.reply("POST", "user_notification_list", FakeReply::json(user));
        server.reply("POST", "admin_notification_list", FakeReply::json(admin));
    }

    // The page in a window of `size`, its first load done.
    NotificationPage* showPage(QSize size, bool embedded = false)
    {
        host = std::make_unique<ScreenHost>(size);
        // The cast gives null if the page on top is of another type, for instance when the push
        // did not go through.
        auto* page = qobject_cast<NotificationPage*>(host->push([embedded] { return new NotificationPage(embedded); }, "/notification-test"));
        // An ASSERT can't be used here, since it returns without a value and this function returns
        // a pointer. The check records the failure, and the `if` below keeps settle() from using a
        // null page.
        EXPECT_NE(page, nullptr);
        if (page)
            settle(page);
        return page;
    }
    // Waits for the load to end, lets the page act on the new rows, then removes the widgets it
    // replaced so that lookups by name don't find them. It does not wait for a load to begin: a
    // test that reloads by input waits for the requests first.
    void settle(NotificationPage* page)
    {
        EXPECT_TRUE(waitUntil([&] { return !page->controller()->isLoading.peek(); }));
        QCoreApplication::processEvents();
        flushDeletes();
    }

    // The list on screen; its rows are drawn through one card the delegate fills per row.
    CardListView* list() const { return host->visible<CardListView>(QStringLiteral("notificationList")); }
    // 0 also stands for no list on screen, as with the empty state, so rowTitled() can be called
    // then and returns -1.
    int rowCount() const { return list() ? list()->model()->rowCount() : 0; }
    // The card filled with `row` (the same card for every row: read it before asking for another).
    NotificationCard* cardAt(int row) const
    {
        // The cast is unchecked and relies on this list's delegate drawing with a
        // NotificationCard. list() must not be null here.
        return static_cast<NotificationCard*>(list()->cardDelegate()->cardFor(list()->model()->index(row, 0)));
    }
    // Fills the shared card row by row until the title matches. A card pointer obtained earlier
    // then shows whichever row was looked at last.
    int rowTitled(const QString& title) const
    {
        for (int row = 0; row < rowCount(); ++row)
            if (cardAt(row)->accessibleName() == title)
                return row;
        return -1;
    }
    static bool stripShown(NotificationCard* card)
    {
        auto* strip = card->findChild<QWidget*>(QStringLiteral("unreadStrip"));
        // isVisibleTo() asks whether the strip would show if the card did, so the answer does not
        // depend on the card itself being on screen.
        return strip && strip->isVisibleTo(card);
    }
    // Clicks the card of `row` where the list draws it.
    void clickRow(int row)
    {
        // Stops on the -1 of rowTitled(). The assertion leaves this helper only; the test goes on
        // and fails at its next check.
        ASSERT_GE(row, 0);
        CardListView* view = list();
        // The row is scrolled into sight first, because a click at the position of a row outside
        // the viewport would not land on it.
        view->scrollTo(view->model()->index(row, 0));
        QCoreApplication::processEvents();
        // Sent to the viewport, not to the view: that is the widget of an item view that receives
        // the mouse, and the card's rectangle is in its coordinates.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cardRect(row).center());
        QCoreApplication::processEvents();
    }
    // The mark-all button when it is shown where it can be pressed.
    QAbstractButton* markAllButton() const
    {
        auto* button = host->visible<QAbstractButton>(QStringLiteral("markAllButton"));
        // Being visible is not enough, as a button may be laid out partly beyond the window's
        // edge; onScreen() also turns a null button down.
        return host->onScreen(button) ? button : nullptr;
    }
    QStringList tabLabels() const
    {
        auto* bar = host->visible<CustomSegmentedTabBar>(QStringLiteral("notificationTabBar"));
        QStringList out;
        // The `bar &&` makes the list come out empty when no selector is shown, as in the desktop
        // layout.
        for (int i = 0; bar && i < bar->tabCount(); ++i)
            out << bar->tabButton(i)->text();
        return out;
    }
    QString panelCount(const char* entry) const
    {
        auto* view = host->visible<QWidget>(QString::fromLatin1(entry));
        auto* count = view ? view->findChild<QLabel*>(QStringLiteral("viewEntryCount")) : nullptr;
        // An empty result covers three cases: the entry is not shown, it has no count label, or
        // the label is hidden.
        return count && count->isVisible() ? count->text() : QString();
    }
    void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QCoreApplication::processEvents();
    }
    size_t requestsTo(const char* path) const { return server.requestsTo(path).size(); }

    // Held by pointer so that showPage() can choose the size and TearDown() can destroy the window
    // before the controller. It is null until a test opens a page or creates it.
    std::unique_ptr<ScreenHost> host;
};

} // namespace

// These are static functions of the page, so the test needs no server, window or fixture.
TEST(NotificationPageText, CountsAboveNinetyNineReadNinetyNinePlusAndTheConfirmationNamesTheView)
{
    // Zero and negative counts give the bare word and no pill text. 99 is the last count written
    // out, and 100 is the first to read 99+.
    const struct {
        const char* word;
        int count;
        const char* label;
        const char* count_text;
    } cases[] = {
        {"User", 0, "User", ""}, {"User", -2, "User", ""}, {"User", 3, "User (3)", "3"}, {"Admin", 99, "Admin (99)", "99"},
        {"Admin", 100, "Admin (99+)", "99+"}, {"All", 150, "All (99+)", "99+"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NotificationPage::tabLabel(QString::fromLatin1(c.word), c.count), QString::fromLatin1(c.label));
        EXPECT_EQ(NotificationPage::countText(c.count), QString::fromLatin1(c.count_text));
    }
    EXPECT_EQ(NotificationPage::markConfirmationMessage(0), "Are you sure you want to mark all notifications as read?");
    EXPECT_EQ(NotificationPage::markConfirmationMessage(1), "Are you sure you want to mark all user notifications as read?");
    EXPECT_EQ(NotificationPage::markConfirmationMessage(2), "Are you sure you want to mark all admin notifications as read?");
    // An index outside the three views is worded like the merged view, both here and in the title
    // for 7 below, which matches how the controller picks the rows.
    EXPECT_EQ(NotificationPage::markConfirmationMessage(3), NotificationPage::markConfirmationMessage(0));
    EXPECT_EQ(NotificationPage::getNotificationBreadcrumbs(NotificationPage::viewName(2)), (QStringList{"Dashboard", "Notifications", "Admin"}));
    EXPECT_EQ(NotificationPage::viewTitle(7), "All Notifications");
}

TEST_F(NotificationPageTest, TheNarrowPageCountsUnreadPerViewAndShowsNinetyNinePlusForAHundredAndFifty)
{
    serve(rows(3, 300, false, "User"), rows(150, 200, false, "Admin"));
    NotificationPage* page = showPage(kNarrow);
    EXPECT_FALSE(page->isDesktopLayout());
    // The counts behind the labels are 3 + 150 = 153, 3 and 150, so two of them go over the limit.
    EXPECT_EQ(tabLabels(), (QStringList{"All (99+)", "User (3)", "Admin (99+)"}));
    EXPECT_EQ(host->visible(QStringLiteral("notificationSidePanel")), nullptr) << "no side panel on a narrow window";
    EXPECT_EQ(rowCount(), 153);
    // User ids run from 300 down to 298 and admin ids from 200 down to 51, so the merged list
    // opens with the user rows.
    EXPECT_EQ(cardAt(0)->property("notificationId").toLongLong(), 300) << "highest id first";

    // 99 admin rows give 99.
    server.reply("POST", "admin_notification_list", FakeReply::json(rows(99, 200, false, "Admin")));
    // No wait for the requests is made between these two lines, so the test relies on refresh()
    // raising the loading flag before it returns.
    page->refresh();
    settle(page);
    // The admin label now shows its exact count, while the merged one, at 3 + 99 = 102, stays
    // above the limit.
    EXPECT_EQ(tabLabels(), (QStringList{"All (99+)", "User (3)", "Admin (99)"}));
    EXPECT_TRUE(saveScreenshot(host.get(), "notifications/notification_page_narrow").size() > 0);
}

TEST_F(NotificationPageTest, TheDesktopPageHasASidePanelWithCountPillsAndFollowsTheChosenView)
{
    serve(rows(3, 300, false, "User") , rows(150, 200, false, "Admin"));
    NotificationPage* page = showPage(kDesktop);
    EXPECT_TRUE(page->isDesktopLayout());
    EXPECT_EQ(host->visible(QStringLiteral("notificationTabBar")), nullptr) << "no segmented selector on the desktop";
    EXPECT_EQ(panelCount("notificationViewAll"), "99+");
    EXPECT_EQ(panelCount("notificationViewUser"), "3");
    EXPECT_EQ(panelCount("notificationViewAdmin"), "99+");
    auto* header = host->visible<PageTitleHeader>(QStringLiteral("pageTitleHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title(), "Notifications");
    EXPECT_EQ(header->breadcrumbs(), (QStringList{"Dashboard", "Notifications", "All"}));
    EXPECT_EQ(host->visible<QLabel>(QStringLiteral("notificationViewTitle"))->text(), "All Notifications");
    EXPECT_TRUE(saveScreenshot(host.get(), "notifications/notification_page_desktop").size() > 0);

    // Choosing an entry of the side panel goes through the controller's selected tab, and the
    // title, breadcrumb, highlight and rows follow from it.
    click(host->visible(QStringLiteral("notificationViewUser")));
    EXPECT_EQ(page->controller()->selectedTab.peek(), 1);
    EXPECT_TRUE(host->visible(QStringLiteral("notificationViewUser"))->property("selected").toBool());
    EXPECT_FALSE(host->visible(QStringLiteral("notificationViewAll"))->property("selected").toBool());
    // The same header object is read again: a change of view updates it in place instead of
    // building a new one.
    EXPECT_EQ(header->breadcrumbs().last(), "User");
    EXPECT_EQ(host->visible<QLabel>(QStringLiteral("notificationViewTitle"))->text(), "User Notifications");
    EXPECT_EQ(rowCount(), 3);

    // The chosen view survives a switch to the narrow layout.
    host->resize(kNarrow);
    // Handles the resize, by which the page swaps its layout, and then removes the widgets of the
    // old one.
    QCoreApplication::processEvents();
    flushDeletes();
    EXPECT_FALSE(page->isDesktopLayout());
    auto* bar = host->visible<CustomSegmentedTabBar>(QStringLiteral("notificationTabBar"));
    ASSERT_NE(bar, nullptr);
    // The selector did not exist in the desktop layout, so its index can't be left over from
    // there; it takes over the view chosen in the side panel.
    EXPECT_EQ(bar->shownIndex(), 1);
    EXPECT_EQ(rowCount(), 3);
}

TEST_F(NotificationPageTest, ReadAndUnreadCardsAreDrawnApartAndAdminRowsKeepTheAdminBadge)
{
    // Four rows for four cases: unread with a title, read without title or message, no read flag,
    // and an admin row that shares id 12 with a user row.
    serve(R"({"status":1,"notification":[{"id":12,"title":"User twelve","is_read":0},{"id":5,"is_read":1,"time_ago":"3 days ago"},{"id":3,"title":"No flag"}]})",
          R"({"status":1,"notification":[{"id":12,"title":"Admin twelve","message":"From the office","is_read":1}]})");
    showPage(kDesktop);
    ASSERT_EQ(rowCount(), 4);
    // Checked beforehand because the lines below pass these results straight to cardAt(), which
    // has no check for -1. The row without a title is found under the text that stands in for it.
    ASSERT_TRUE(rowTitled("Admin twelve") >= 0 && rowTitled("User twelve") >= 0 && rowTitled("No Title") >= 0);
    NotificationCard* admin = cardAt(rowTitled("Admin twelve"));
    EXPECT_NE(admin->findChild<QWidget*>(QStringLiteral("adminBadge")), nullptr);
    EXPECT_EQ(admin->findChild<QLabel*>(QStringLiteral("notificationKind"))->text(), "Admin Notification");
    EXPECT_EQ(admin->findChild<QLabel*>(QStringLiteral("notificationMessage"))->text(), "From the office");
    EXPECT_FALSE(stripShown(admin)) << "is_read 1 is drawn read";
    // From here `admin` points to a card filled with another row, since there is one card for all.
    // That is why the checks on one row are finished before the next is asked for.
    NotificationCard* user = cardAt(rowTitled("User twelve"));
    EXPECT_NE(user->findChild<QWidget*>(QStringLiteral("userBadge")), nullptr);
    EXPECT_EQ(user->findChild<QLabel*>(QStringLiteral("notificationKind"))->text(), "User Notification");
    EXPECT_TRUE(stripShown(user));
    NotificationCard* untitled = cardAt(rowTitled("No Title"));
    EXPECT_EQ(untitled->findChild<QLabel*>(QStringLiteral("notificationMessage"))->text(), "No Message");
    EXPECT_EQ(untitled->findChild<QLabel*>(QStringLiteral("notificationTimeAgo"))->text(), "3 days ago");
    // A row without a read flag is drawn unread but counts nowhere.
    NotificationCard* noFlag = cardAt(rowTitled("No flag"));
    EXPECT_TRUE(stripShown(noFlag));
    // Of the four rows just User twelve has the flag 0; the row without a flag looks unread but is
    // not counted.
    EXPECT_EQ(panelCount("notificationViewAll"), "1");
    EXPECT_TRUE(saveScreenshot(host.get(), "notifications/notification_page_read_and_unread").size() > 0);
}

TEST_F(NotificationPageTest, TappingACardMarksItInItsOwnListAndARowWithoutAFlagSendsNothing)
{
    serve(R"({"status":1,"notification":[{"id":12,"title":"User twelve","is_read":0},{"id":3,"title":"No flag"}]})",
          R"({"status":1,"notification":[{"id":12,"title":"Admin twelve","is_read":0}]})");
    NotificationPage* page = showPage(kDesktop);
    server.clearRequests();
    clickRow(rowTitled("User twelve"));
    // The request is awaited first and the count after it, because the row changes once the reply
    // has come back.
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitUntil([&] { return page->controller()->unreadUserCount() == 0; }));
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"notification_id", "12"}, {"type", "user"}}));
    EXPECT_EQ(page->controller()->unreadAdminCount(), 1);
    // Lets the list take in the changed row before the cards are read again.
    QCoreApplication::processEvents();
    flushDeletes();
    // Both rows have id 12, so the pair of checks shows that the mark reached the user row and
    // left its admin namesake unread.
    EXPECT_FALSE(stripShown(cardAt(rowTitled("User twelve")))) << "redrawn read";
    EXPECT_TRUE(stripShown(cardAt(rowTitled("Admin twelve"))));
    // The rows served here leave login_type out, unlike those of rows(), so the tap ends with this
    // line instead of going to another page.
    EXPECT_EQ(linesWith(QStringLiteral("No login_type in notification - no redirection")).size(), 1);

    // The tap itself is handled and logged, but with no read flag there is nothing to mark, so the
    // request count stays at 1.
    clickRow(rowTitled("No flag"));
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(linesWith(QStringLiteral("Notification tapped: No flag")).size(), 1);
}

TEST_F(NotificationPageTest, TheMarkAllButtonShowsOnlyForAViewWithUnreadRowsAndMarksAfterTheConfirmation)
{
    // The user rows are read and the admin rows 10 and 9 are not, so the button has to come and go
    // with the selected view.
    serve(rows(2, 20, true, "User"), rows(2, 10, false, "Admin"));
    NotificationPage* page = showPage(kNarrow);
    ASSERT_NE(markAllButton(), nullptr) << "All has unread admin rows";
    click(host->visible<CustomSegmentedTabBar>(QStringLiteral("notificationTabBar"))->tabButton(1));
    EXPECT_EQ(page->controller()->selectedTab.peek(), 1);
    EXPECT_EQ(markAllButton(), nullptr) << "the user view has nothing unread";
    click(host->visible<CustomSegmentedTabBar>(QStringLiteral("notificationTabBar"))->tabButton(0));
    ASSERT_NE(markAllButton(), nullptr);

    // Cleared before the dialog opens, so that the 0 after Cancel shows that neither opening nor
    // cancelling it sent a request.
    server.clearRequests();
    click(markAllButton());
    auto* dialog = host->visible<CustomLogoutDialog>(QStringLiteral("customLogoutDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), "Mark Notifications as Read");
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"))->text(), "Are you sure you want to mark all notifications as read?");
    EXPECT_EQ(dialog->confirmButton()->text(), "Mark as Read");
    EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
    click(dialog->cancelButton());
    // The closed dialog is deleted later, through the event loop; this makes it gone before the
    // lookup.
    flushDeletes();
    EXPECT_EQ(host->visible(QStringLiteral("customLogoutDialog")), nullptr);
    EXPECT_EQ(server.requestCount(), 0u);

    // Without moving the test clock, the second press would fall within the lock set by the first
    // opening, and no dialog would appear.
    clock.clock.advance(200); // the dialog launcher's lock
    click(markAllButton());
    dialog = host->visible<CustomLogoutDialog>(QStringLiteral("customLogoutDialog"));
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    // The request comes first: the marking flag is down before the confirmation has been handled,
    // so waiting for it alone could succeed too early.
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitUntil([&] { return !page->controller()->isMarkingRead.peek(); }));
    EXPECT_EQ(server.lastRequest().path, "/api/mark_all_notifications_read");
    // Read from the window and not from a recorder, since here there is a window that can host the
    // toast.
    EXPECT_EQ(host->toast(), success("All notifications marked as read"));
    QCoreApplication::processEvents();
    EXPECT_EQ(markAllButton(), nullptr) << "nothing is unread any more";
    EXPECT_EQ(tabLabels(), (QStringList{"All", "User", "Admin"}));
}

TEST_F(NotificationPageTest, TheConfirmButtonIsBusyWhenAMarkRunsAsTheDialogOpens)
{
    serve(rows(0, 0, false, "User"), rows(1, 10, false, "Admin"));
    NotificationPage* page = showPage(kDesktop);
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "mark_notification_read", FakeReply::json(R"({"status":1})").heldBy(gate));
    // Row 10 of the admin list is marked directly, and the gate keeps the reply back so that the
    // mark is still running when the dialog opens.
    bx::startDetached(page->controller()->markAsRead(10, true), QStringLiteral("slow mark"));
    ASSERT_TRUE(page->controller()->isMarkingRead.peek());
    // Called directly instead of through the button, so that the test depends on the state of the
    // dialog and not on the state of the button.
    page->confirmMarkCurrentTab();
    auto* dialog = host->visible<CustomLogoutDialog>(QStringLiteral("customLogoutDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->confirmButton()->isBusy());
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !page->controller()->isMarkingRead.peek(); }));
    // The dialog takes the flag's value once, when it opens. The mark has ended by now, yet the
    // button still shows the state of that moment.
    EXPECT_TRUE(dialog->confirmButton()->isBusy()) << "the snapshot does not follow the flag";
}

TEST_F(NotificationPageTest, TheRefreshButtonAndF5ReloadBothListsAlsoFromTheEmptyState)
{
    // The two replies are empty in different ways, an empty array and a missing key, and together
    // they must lead to the empty state.
    serve(R"({"status":1,"notification":[]})", R"({"status":1})");
    NotificationPage* page = showPage(kDesktop);
    auto* empty = host->visible<IconEmptyState>(QStringLiteral("notificationEmptyState"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->title(), "No notifications yet");
    EXPECT_EQ(empty->subtitle(), "When you receive notifications, they'll appear here");
    EXPECT_EQ(markAllButton(), nullptr);

    server.clearRequests();
    // The new replies have one row, so the list can fill only if the button really loaded again.
    serve(rows(1, 9, false, "User"), rows(0, 0, false, "Admin"));
    click(host->visible(QStringLiteral("refreshButton")));
    // A click gives no sign that the load has begun, so both requests are awaited before settle(),
    // which would otherwise return too early.
    ASSERT_TRUE(server.waitForRequests(2));
    settle(page);
    EXPECT_EQ(requestsTo("/api/user_notification_list"), 1u);
    EXPECT_EQ(requestsTo("/api/admin_notification_list"), 1u);
    EXPECT_EQ(rowCount(), 1);

    server.clearRequests();
    // The key goes to the window and not to the page, so reloading must not depend on which widget
    // of the page has the focus.
    QTest::keyClick(host.get(), Qt::Key_F5);
    ASSERT_TRUE(server.waitForRequests(2));
    settle(page);
    EXPECT_EQ(requestsTo("/api/user_notification_list"), 1u);
    EXPECT_EQ(requestsTo("/api/admin_notification_list"), 1u);
}

TEST_F(NotificationPageTest, TheEmbeddedNarrowPageHasAHeadingInsteadOfAnAppBar)
{
    serve(rows(1, 9, false, "User"), rows(0, 0, false, "Admin"));
    // The flag passed here makes the page embedded, as when another screen holds it; the heading
    // inside the page then takes the place of the bar.
    showPage(kNarrow, true);
    auto* title = host->visible<QLabel>(QStringLiteral("notificationPageTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Notifications");
    // The name passed is null, so the search goes by type alone and covers an app bar of whatever
    // name.
    EXPECT_TRUE(host->allVisible<CustomAppBar>(QString()).isEmpty());
    EXPECT_NE(markAllButton(), nullptr);
}

TEST_F(NotificationPageTest, TheRouteBuildsThePageWhichKeepsARegisteredControllerOrRegistersOne)
{
    run(store().setBool(StoreKeys::kIsLoggedIn, true));
    // The routes have to be in place before open() looks the name up. They are global, which is
    // why the test clears them at its end.
    bx::Navigation::setRoutes(AppPages::routes());
    serve(rows(2, 9, false, "User"), rows(0, 0, false, "Admin"));
    host = std::make_unique<ScreenHost>(kNarrow);
    auto* page = qobject_cast<NotificationPage*>(host->open(QStringLiteral("/notification")));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), "/notification");
    EXPECT_FALSE(page->embedded());
    // SetUp() emptied the registry and the test registers nothing, so a controller found here was
    // put there by the page itself.
    NotificationController* controller = bx::findOrNull<NotificationController>();
    ASSERT_EQ(page->controller(), controller);
    settle(page);
    EXPECT_EQ(rowCount(), 2);
    const QList<CustomAppBar*> bars = host->allVisible<CustomAppBar>(QString());
    // Asserted before first() is called, since taking the first element of an empty list is not
    // allowed.
    ASSERT_EQ(bars.size(), 1);
    CustomAppBar* appBar = bars.first();
    EXPECT_EQ(appBar->title(), "Notifications");

    // A second page finds the same controller and its lists, without loading again.
    server.clearRequests();
    // This page is never pushed or given a parent, so the test owns it and deletes it by hand.
    auto* second = new NotificationPage(true);
    EXPECT_EQ(second->controller(), controller);
    // Gives a load started by the second page the chance to send its requests; without this step
    // the 0 below would prove little.
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requestCount(), 0u);
    delete second;
    bx::Navigation::clearRoutes();
}

namespace {

// Counts the widgets made anywhere in the application while it lives.
class WidgetBirths final : public QObject {
public:
    // A filter on the application object sees the events of all objects in the main thread, so
    // widgets created outside the page are counted too.
    WidgetBirths() { qApp->installEventFilter(this); }
    ~WidgetBirths() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // ChildAdded is sent to the parent, so a widget made without a parent is not counted here;
        // the test below also compares the full set of widgets for that reason. The cast is valid
        // because the event type is checked first.
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType())
            ++count;
        // The event is passed on in all cases: the filter watches and must not change what the
        // application does.
        return false;
    }
};

} // namespace

TEST_F(NotificationPageTest, MarkingOneOfAThousandReadRedrawsThatRowAloneAndMakesNoWidget)
{
    serve(rows(1000, 5000, false, "User"), rows(0, 0, false, "Admin"));
    NotificationPage* page = showPage(kDesktop);
    ASSERT_EQ(rowCount(), 1000);
    CardListView* view = list();
    QAbstractItemModel* model = view->model();
    CardDelegate* delegate = view->cardDelegate();
    // The limit is far below the 1000 rows, so it fails if rows outside the viewport are painted
    // as well.
    EXPECT_LT(delegate->paintCount(), 40) << "only the rows in sight were drawn";
    // Compared as sets of pointers, since the order of allWidgets() has no meaning. The set also
    // shows widgets that went away, which the birth counter can't.
    const QWidgetList widgetsBefore = QApplication::allWidgets();
    const QSet<QWidget*> before(widgetsBefore.begin(), widgetsBefore.end());
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    // Created after the page has been built, so that it counts just what the mark itself causes.
    WidgetBirths births;
    server.clearRequests();
    delegate->resetPaintCount();

    // Ids start at 5000 and go down, so row 1 is id 4999.
    clickRow(1);
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitUntil([&] { return page->controller()->unreadUserCount() == 999; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"notification_id", "4999"}, {"type", "user"}}));
    // A single dataChanged is expected, and its first argument, the top left index, must be in the
    // clicked row. A rebuilt list would show up in the reset, insert and remove spies instead.
    ASSERT_EQ(changed.size(), 1) << "one row changed";
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(reset.size() + inserted.size() + removed.size(), 0) << "the other rows were not rebuilt";
    EXPECT_EQ(births.count, 0) << "no card or other widget was made";
    const QWidgetList widgetsAfter = QApplication::allWidgets();
    const QSet<QWidget*> after(widgetsAfter.begin(), widgetsAfter.end());
    EXPECT_EQ(after, before) << "the same widgets, none made or dropped";
    // Read after the widget counts, because asking for a card refills the shared one and should
    // not take part in what is measured.
    EXPECT_FALSE(stripShown(cardAt(1)));
    EXPECT_TRUE(stripShown(cardAt(0)));
    EXPECT_TRUE(saveScreenshot(host.get(), "notifications/notification_page_thousand").size() > 0);
}

TEST_F(NotificationPageTest, ArrowKeysMoveThroughTheListAndEnterMarksTheCurrentRow)
{
    serve(rows(4, 40, false, "User"), rows(0, 0, false, "Admin"));
    NotificationPage* page = showPage(kNarrow);
    CardListView* view = list();
    ASSERT_NE(view, nullptr);
    // Key presses go to the view directly, but the focus is set first so that it is in the state a
    // keyboard user would have.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    // Two presses lead to row 2, so the walk starts from row 0.
    EXPECT_EQ(view->currentIndex().row(), 2);
    server.clearRequests();
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(server.waitForRequests(1));
    // The ids are 40, 39, 38 and 37 from the top, so row 2 is 38.
    EXPECT_EQ(server.lastRequest().json(), (ordered_json{{"notification_id", "38"}, {"type", "user"}}));
    ASSERT_TRUE(waitUntil([&] { return page->controller()->unreadUserCount() == 3; }));
    // The mark changes the row in place; had the list been reset, the current index would have
    // been lost and the user thrown back to the start.
    EXPECT_EQ(view->currentIndex().row(), 2) << "the current row stays";
    EXPECT_TRUE(saveScreenshot(host.get(), "notifications/notification_page_keyboard").size() > 0);
}

// The Login Devices page offscreen, through the fake server: its two layouts, the empty
// state, this machine's card, the logout confirmation and reloading by button and F5.

#include "app/api/device_info.h"
#include "app/controllers/multiple_logout_controller.h"
#include "app/pages/app_pages.h"
#include "app/screens/multiple_logout/multiple_logout_screen.h"
#include "app/screens/notification/icon_empty_state.h"
#include "app/widget/common/line_clamp_label.h"
#include "app/screens/notification/page_title_header.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/list/card_list_view.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/screenshot.h"

#include <nlohmann/json.hpp>

using namespace bx::test;
using namespace feature_test;
using nlohmann::ordered_json;

namespace {

// Shows the device page in an offscreen window, feeds it lists from the fake server and works it
// by mouse and keyboard. showScreen() opens the page and settle() waits for the list and this
// machine's id, after which the tests read the rows through the list's delegate. A reply has to be
// set before the action that asks for it. Logout tests clear the request log first, so that the
// logout is the first request and a reload can be told from the opening load.
const QSize kDesktop(1280, 760);
// The two widths lie on either side of the layout switch; the height is the same, so width alone
// decides.
const QSize kNarrow(420, 760);

// Teardown order matters: the window goes first, then its deferred deletes, then the registry with
// the controllers the page used. Emptying the registry can leave deletes of its own, hence the
// second flush. Routes are shared by the whole process and are cleared so that the next test does
// not inherit them.
class MultipleLogoutScreenTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        // Read from the running machine, so that a row can carry its real id and be recognised as
        // current.
        ownId = run(DeviceInfoHelper::getDeviceDetails()).value(QStringLiteral("device_id"));
    }
    void TearDown() override
    {
        host.reset();
        flushDeletes();
        bx::Registry::instance().reset();
        flushDeletes();
        bx::Navigation::clearRoutes();
        ApiTest::TearDown();
    }

    // This machine, a phone with a long name, and a second "Windows PC".
    std::string threeDevices() const
    {
        ordered_json data = ordered_json::array();
        data.push_back({{"id", 501}, {"user_id", 7}, {"device_name", "Windows PC"}, {"last_active", "2024-05-02 10:15:00"}, {"device_id", ownId.toStdString()}});
        data.push_back({{"id", 502}, {"user_id", 7}, {"device_name", "Samsung Galaxy A52s 5G with a rather long device name that will not fit"},
                        {"last_active", "2024-05-01 18:40:12"}, {"device_id", "android_77"}});
        data.push_back({{"id", 503}, {"user_id", 7}, {"device_name", "Windows PC"}, {"last_active", "2024-04-28 09:02:55"}, {"device_id", "desktop_1_1000"}});
        return ordered_json{{"status", 1}, {"message", "ok"}, {"data", data}}.dump();
    }

    // Opens the page in a new window and returns it once it has settled, or null if the pushed
    // page is of another type. The null check is an EXPECT because ASSERT returns without a value,
    // which a function with a result does not allow.
    MultipleLogoutScreen* showScreen(QSize size)
    {
        host = std::make_unique<ScreenHost>(size);
        auto* screen = qobject_cast<MultipleLogoutScreen*>(host->push([] { return new MultipleLogoutScreen; }, "/devices-test"));
        EXPECT_NE(screen, nullptr);
        if (screen)
            settle(screen);
        return screen;
    }
    // Waits until the list has loaded and this machine's id is known, since a card drawn earlier
    // could not be marked current. It can return at once if a new load has not started yet, so
    // after a key press wait for the request first. A failed ASSERT leaves this function, not the
    // calling test.
    void settle(MultipleLogoutScreen* screen)
    {
        ASSERT_NE(screen->controller(), nullptr);
        EXPECT_TRUE(waitUntil([&] { return !screen->controller()->isLoading.peek() && !screen->controller()->currentDeviceId.peek().isEmpty(); }));
        QCoreApplication::processEvents();
        flushDeletes();
    }
    // The list on screen; its rows are drawn through one card the delegate fills per row.
    CardListView* list() const { return host->visible<CardListView>(QStringLiteral("deviceList")); }
    // Gives 0 while the empty state stands in for the list, so a test can compare counts without a
    // null check.
    int rowCount() const { return list() ? list()->model()->rowCount() : 0; }
    // The card filled with `row` (one card serves every row: read it before asking for another).
    QWidget* cardAt(int row) const { return list()->cardDelegate()->cardFor(list()->model()->index(row, 0)); }
    // Tells whether the child would be seen if the card were shown. isVisible() would not do,
    // because the card serves for drawing and need not be on screen itself. A missing child counts
    // as not shown.
    static bool shown(QWidget* card, const char* child)
    {
        QWidget* w = card->findChild<QWidget*>(QString::fromLatin1(child));
        return w && w->isVisibleTo(card);
    }
    // Clicks the logout button drawn in the card of `row`.
    void clickLogout(int row)
    {
        CardListView* view = list();
        ASSERT_NE(view, nullptr);
        QWidget* button = cardAt(row)->findChild<QWidget*>(QStringLiteral("deviceLogoutButton"));
        ASSERT_NE(button, nullptr);
        // The button is only painted in the row, so the click goes to the list's viewport at the
        // matching spot. A card at (16, 120) with a button centred on (900, 40) inside it is
        // clicked at (916, 160).
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cardRect(row).topLeft() + button->geometry().center());
        QCoreApplication::processEvents();
    }
    void click(QWidget* widget)
    {
        // A widget that was not found fails the test here instead of being dereferenced.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QCoreApplication::processEvents();
    }

    QString ownId;
    // Owns the window and with it the page, so resetting it ends the page.
    std::unique_ptr<ScreenHost> host;
};

} // namespace

TEST_F(MultipleLogoutScreenTest, AnEmptyListShowsTheEmptyStateAndTheRefreshButtonAndF5AskAgain)
{
    server.reply("POST", "login_multiple_device_list", FakeReply::json(R"({"status":1,"message":"ok","data":[]})"));
    MultipleLogoutScreen* screen = showScreen(kNarrow);
    auto* empty = host->visible<IconEmptyState>(QStringLiteral("deviceEmptyState"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->title(), "No login devices found.");
    EXPECT_EQ(empty->subtitle(), "You are currently not logged in on other devices.");
    // The opening load is request one, which makes the button's request the second and F5's the
    // third.
    EXPECT_EQ(server.requestsTo("/api/login_multiple_device_list").size(), 1u);

    click(host->visible(QStringLiteral("refreshButton")));
    settle(screen);
    EXPECT_EQ(server.requestsTo("/api/login_multiple_device_list").size(), 2u);
    // The reply changes before F5, so the three rows prove that the answer to the key press was
    // shown.
    server.reply("POST", "login_multiple_device_list", FakeReply::json(threeDevices()));
    QTest::keyClick(host.get(), Qt::Key_F5);
    // Without this wait settle() could find the page idle before the new load began and return
    // with the old empty list.
    ASSERT_TRUE(server.waitForRequests(3));
    settle(screen);
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(host->visible(QStringLiteral("deviceEmptyState")), nullptr);
}

TEST_F(MultipleLogoutScreenTest, ThisMachinesCardIsMarkedCurrentAndHasNoLogoutButton)
{
    server.reply("POST", "login_multiple_device_list", FakeReply::json(threeDevices()));
    showScreen(kDesktop);
    ASSERT_EQ(rowCount(), 3);
    QList<qint64> order;
    for (int row = 0; row < 3; ++row)
        order << cardAt(row)->property("sessionId").toLongLong();
    EXPECT_EQ(order, (QList<qint64>{501, 502, 503}));
    // Only the entry with this machine's id is current, not the other "Windows PC".
    QWidget* own = cardAt(0);
    // The card in `own` is refilled by the next cardAt() call, so everything about row 0 is
    // checked before the loop below.
    EXPECT_TRUE(own->property("isCurrent").toBool());
    auto* badge = own->findChild<QLabel*>(QStringLiteral("currentBadge"));
    ASSERT_TRUE(shown(own, "currentBadge"));
    auto* ownName = own->findChild<LineClampLabel*>(QStringLiteral("deviceName"));
    // Measures the gap between the name's right edge and the badge. A name at x 60 that is 90 wide
    // ends at 150, so a badge at 158 leaves 8; a badge pushed to the far edge of the card would
    // fail.
    EXPECT_LT(badge->x() - (ownName->x() + ownName->width()), 20) << "the badge follows the name";
    EXPECT_FALSE(shown(own, "deviceLogoutButton"));
    // Row 2 matters most here: it has this machine's name but another id, and still gets the
    // logout button.
    for (int row : {1, 2}) {
        QWidget* other = cardAt(row);
        EXPECT_FALSE(other->property("isCurrent").toBool());
        EXPECT_FALSE(shown(other, "currentBadge"));
        EXPECT_TRUE(shown(other, "deviceLogoutButton"));
    }
    EXPECT_EQ(cardAt(2)->findChild<QLabel*>(QStringLiteral("deviceLastActive"))->text(), "Last Active: 2024-04-28 09:02:55");
    // At desktop width the long name fits uncut on one line; the narrow test shows the same name
    // shortened.
    EXPECT_EQ(cardAt(1)->findChild<LineClampLabel*>(QStringLiteral("deviceName"))->shownLines(),
              (QStringList{"Samsung Galaxy A52s 5G with a rather long device name that will not fit"}));
    auto* header = host->visible<PageTitleHeader>(QStringLiteral("pageTitleHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title(), "Login Devices");
    EXPECT_EQ(header->breadcrumbs(), (QStringList{"Home", "Settings", "Login Devices"}));
    EXPECT_TRUE(saveScreenshot(host.get(), "devices/login_devices_desktop").size() > 0);
}

TEST_F(MultipleLogoutScreenTest, TheNarrowPageHasTheAppBarAndSwitchesWithTheWindow)
{
    server.reply("POST", "login_multiple_device_list", FakeReply::json(threeDevices()));
    MultipleLogoutScreen* screen = showScreen(kNarrow);
    EXPECT_FALSE(screen->isDesktopLayout());
    const QList<CustomAppBar*> bars = host->allVisible<CustomAppBar>(QString());
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.first()->title(), "Login Devices");
    EXPECT_EQ(host->visible(QStringLiteral("pageTitleHeader")), nullptr);
    EXPECT_EQ(rowCount(), 3);
    auto* longName = cardAt(1)->findChild<LineClampLabel*>(QStringLiteral("deviceName"));
    // Asserted first because the next line takes the first of the shown lines.
    ASSERT_EQ(longName->shownLines().size(), 1);
    EXPECT_TRUE(longName->shownLines().first().endsWith(QChar(0x2026))) << "cut with an ellipsis on one line";
    EXPECT_TRUE(saveScreenshot(host.get(), "devices/login_devices_narrow").size() > 0);

    host->resize(kDesktop);
    QCoreApplication::processEvents();
    // Clears widgets the switch has dropped, so the lookups below meet the new layout alone.
    flushDeletes();
    EXPECT_TRUE(screen->isDesktopLayout());
    EXPECT_NE(host->visible(QStringLiteral("pageTitleHeader")), nullptr);
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(server.requestsTo("/api/login_multiple_device_list").size(), 1u) << "a layout switch does not reload";
}

TEST_F(MultipleLogoutScreenTest, LogoutAsksFirstThenSendsTheSessionIdAndReloads)
{
    server.reply("POST", "login_multiple_device_list", FakeReply::json(threeDevices()));
    MultipleLogoutScreen* screen = showScreen(kDesktop);
    // Forgets the opening load, so the cancelled dialog can be checked against a count of 0.
    server.clearRequests();

    clickLogout(1);
    auto* dialog = host->visible<CustomLogoutDialog>(QStringLiteral("customLogoutDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), "Logout Device");
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"))->text(),
              "Are you sure you want to logout from Samsung Galaxy A52s 5G with a rather long device name that will not fit?");
    EXPECT_EQ(dialog->confirmButton()->text(), "Logout");
    EXPECT_TRUE(saveScreenshot(host.get(), "devices/login_devices_logout_dialog").size() > 0);
    click(dialog->cancelButton());
    // A closed dialog may still wait for its deferred delete, so that is flushed before looking
    // for it.
    flushDeletes();
    EXPECT_EQ(host->visible(QStringLiteral("customLogoutDialog")), nullptr);
    EXPECT_EQ(server.requestCount(), 0u) << "cancel sends nothing";

    // Moves the test clock instead of waiting. Without it the second click would fall within the
    // lock and no dialog would open.
    clock.clock.advance(200); // the dialog launcher's lock
    server.reply("POST", "logout_device", FakeReply::json(R"({"status":1,"message":"Device logged out successfully"})"));
    clickLogout(2);
    dialog = host->visible<CustomLogoutDialog>(QStringLiteral("customLogoutDialog"));
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    flushDeletes();
    EXPECT_EQ(host->visible(QStringLiteral("customLogoutDialog")), nullptr) << "closed before the reply";
    // Two requests are due, the logout and the reload after it. Waiting for both keeps settle()
    // from returning between them.
    ASSERT_TRUE(server.waitForRequests(2));
    settle(screen);
    EXPECT_EQ(server.requests().front().path, "/api/logout_device");
    // 503 is the `id` of row 2, so the session is named by that number and not by the device_id
    // text.
    EXPECT_EQ(server.requests().front().json(), (ordered_json{{"session_id", 503}}));
    EXPECT_EQ(server.requestsTo("/api/login_multiple_device_list").size(), 1u);
    EXPECT_EQ(host->toast(), success("Success: Device logged out successfully"));
}

TEST_F(MultipleLogoutScreenTest, ALogoutTheServerRefusesShowsItsWordsAndKeepsTheList)
{
    server.reply("POST", "login_multiple_device_list", FakeReply::json(threeDevices()));
    MultipleLogoutScreen* screen = showScreen(kNarrow);
    server.clearRequests();
    server.reply("POST", "logout_device", FakeReply::json(R"({"status":0,"message":"Session already ended"})"));
    // Opens the dialog directly for the second entry, without a click on the card, as this test is
    // about what follows the confirmation.
    screen->_showLogoutDialog(screen->controller()->devices.peek().at(1));
    auto* dialog = host->visible<CustomLogoutDialog>(QStringLiteral("customLogoutDialog"));
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    ASSERT_TRUE(server.waitForRequests(1));
    // The flag falls once the reply has been handled; the events after it let the toast appear.
    ASSERT_TRUE(waitUntil([&] { return !screen->controller()->isLoggingOut.peek(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(host->toast(), error("Error: Session already ended"));
    // The logout is still the only request, so a refusal does not reload the list.
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(rowCount(), 3);
}

TEST_F(MultipleLogoutScreenTest, TheRouteRegistersTheControllerWhichTheFirstShownPageCreates)
{
    // Stored before the route is opened, so the page is reached as a signed-in user.
    run(store().setBool(StoreKeys::kIsLoggedIn, true));
    bx::Navigation::setRoutes(AppPages::routes());
    server.reply("POST", "login_multiple_device_list", FakeReply::json(threeDevices()));
    host = std::make_unique<ScreenHost>(kDesktop);
    // Opened by its path through the app's own route table, unlike showScreen(), which builds the
    // page itself. The cast shows that the path leads to this page and not to another.
    auto* screen = qobject_cast<MultipleLogoutScreen*>(host->open(QStringLiteral("/multipleLogout")));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), "/multipleLogout");
    EXPECT_TRUE(bx::Registry::instance().isCreated<MultipleLogoutController>()) << "the shown page looked it up";
    settle(screen);
    EXPECT_EQ(rowCount(), 3);
    // The page works with the registered controller and not with a second one of its own.
    EXPECT_EQ(screen->controller(), bx::findOrNull<MultipleLogoutController>());
}

TEST_F(MultipleLogoutScreenTest, ArrowKeysMoveThroughTheDevicesAndEnterAsksToEndAnotherDevicesSession)
{
    server.reply("POST", "login_multiple_device_list", FakeReply::json(threeDevices()));
    showScreen(kDesktop);
    CardListView* view = list();
    ASSERT_NE(view, nullptr);
    // The keys go to the list, so it needs the focus and a current row to start from; row 0 is
    // this machine.
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(host->visible(QStringLiteral("customLogoutDialog")), nullptr) << "this machine's session is not ended here";
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 1);
    // The same key that did nothing on row 0 now opens the dialog, so the row decides and not the
    // key.
    QTest::keyClick(view, Qt::Key_Return);
    QCoreApplication::processEvents();
    auto* dialog = host->visible<CustomLogoutDialog>(QStringLiteral("customLogoutDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dialogMessage"))->text(),
              "Are you sure you want to logout from Samsung Galaxy A52s 5G with a rather long device name that will not fit?");
    click(dialog->cancelButton());
}

// The desktop shell's header and sidebar callbacks that pop the nested navigator: the pop
// rebuilds the shell's props, and with them the callback that is running. Run under ASan, a
// callback that still reads its own captures after the pop fails here.

#include "tests/first_screens/first_screens_test_support.h"

#include "app/screens/garage/more/garage_more.h"
#include "app/screens/garage_employee/employe_more/employee_more.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/web_scaffold.h"
#include "app/widget/screen/more/generic_more_screen.h"

#include <QAbstractButton>

using namespace first_screens_test;

namespace {

struct Entry {
    QString title;
    std::function<void()> onTap;
};

// The menu's entries that open something, sub-entries included.
void collect(const QList<MoreMenuItem>& items, QList<Entry>& out)
{
    for (const MoreMenuItem& item : items) {
        if (!item.subItems.isEmpty())
            collect(item.subItems, out);
        else if (item.onTap && !item.isDisabled)
            out.append({item.title, item.onTap});
    }
}

} // namespace

class ShellCallbacksTest : public FirstScreensTest {
protected:
    bx::Navigator* nested() const { return bx::Navigation::navigator(bx::Navigation::NestedId); }
    QAbstractButton* shownButton(const char* name) const
    {
        for (auto* b : host->findChildren<QAbstractButton*>(QString::fromLatin1(name)))
            if (b->isVisible())
                return b;
        return nullptr;
    }
    // Back to the shell with nothing over it: overlays closed, root pages popped.
    void backToShell()
    {
        for (auto kind : {bx::OverlayKind::Dialog, bx::OverlayKind::BottomSheet, bx::OverlayKind::Toast})
            bx::OverlayTracker::instance().closeAll(kind);
        settle();
        while (host->navigator->canPop()) {
            host->navigator->back();
            settle();
        }
    }
    QList<Entry> dashboardEntries()
    {
        QList<Entry> entries;
        if (auto* more = host->findChild<GarageMore*>())
            collect(more->screen()->props().menuItems, entries);
        else if (auto* screen = host->findChild<GenericMoreScreen*>())
            collect(screen->props().menuItems, entries);
        return entries;
    }
    bool homeFormOpen() const
    {
        GarageHomeState* home = garageHome();
        return home && home->isWebFormOpen();
    }

    // Opens each Dashboard entry in turn and presses "New Job Card" over what it opened;
    // returns the titles of the entries that opened a page in the nested navigator.
    QStringList pressNewJobCardOverEveryDashboardPage(GarageFirstScreen* s, bool employee)
    {
        QStringList pressed;
        nav(4);
        const QList<Entry> entries = dashboardEntries();
        EXPECT_GT(entries.size(), 3);
        for (const Entry& entry : entries) {
            if (s->currentIndex() != 4)
                nav(4);
            entry.onTap();
            settle(20);
            if (!nested() || !nested()->canPop()) {
                backToShell();
                continue;
            }
            const QString opened = nested()->currentRoute();
            QAbstractButton* button = shownButton("newJobCardButton");
            if (!button) {
                ADD_FAILURE() << "no New Job Card over " << entry.title.toStdString();
                continue;
            }
            QTest::mouseClick(button, Qt::LeftButton);
            settle();
            later(100);
            EXPECT_FALSE(nested()->canPop()) << entry.title.toStdString() << " (" << opened.toStdString() << ") is still open";
            EXPECT_EQ(s->currentIndex(), 100) << entry.title.toStdString();
            if (!employee)
                EXPECT_TRUE(homeFormOpen()) << "the form opens over " << entry.title.toStdString();
            pressed << entry.title;
            backToShell();
        }
        return pressed;
    }
};

TEST_F(ShellCallbacksTest, NewJobCardOpensTheFormFromEveryPageTheOwnersDashboardOpens)
{
    GarageFirstScreen* s = open("/garage", 1280);
    ASSERT_NE(s, nullptr);
    const QStringList pressed = pressNewJobCardOverEveryDashboardPage(s, false);
    EXPECT_TRUE(pressed.contains(QStringLiteral("Contact Us"))) << pressed.join(", ").toStdString();
    EXPECT_TRUE(pressed.contains(QStringLiteral("Business Profile"))) << pressed.join(", ").toStdString();
    EXPECT_GT(pressed.size(), 20) << pressed.join(", ").toStdString();
}

TEST_F(ShellCallbacksTest, NewJobCardOpensTheFormFromEveryPageTheEmployeesDashboardOpens)
{
    employeeWith(allMenuRights());
    GarageFirstScreen* s = open("/employee", 1280);
    ASSERT_NE(s, nullptr);
    const QStringList pressed = pressNewJobCardOverEveryDashboardPage(s, true);
    EXPECT_TRUE(pressed.contains(QStringLiteral("Contact Us"))) << pressed.join(", ").toStdString();
}

// The other callbacks of the header and the sidebar that pop the nested navigator first.
TEST_F(ShellCallbacksTest, TheAvatarsPagesTheBellAndTheSidebarCloseWhatIsOpenWithoutAFault)
{
    GarageFirstScreen* s = open("/garage", 1280);
    ASSERT_NE(s, nullptr);
    WebScaffold* scaffold = s->scaffold();
    ASSERT_NE(scaffold, nullptr);

    // From the avatar menu: Business Profile, then New Job Card.
    scaffold->topBar()->openProfileMenu();
    settle();
    auto* business = host->findChild<QAbstractButton*>(QStringLiteral("profileMenu:business_profile"));
    ASSERT_NE(business, nullptr);
    QTest::mouseClick(business, Qt::LeftButton);
    settle(20);
    ASSERT_TRUE(nested()->canPop());
    EXPECT_EQ(nested()->currentRoute(), QStringLiteral("/businessprofile"));
    QTest::mouseClick(shownButton("newJobCardButton"), Qt::LeftButton);
    settle();
    later(100);
    EXPECT_FALSE(nested()->canPop());
    EXPECT_TRUE(homeFormOpen());

    // The bell opens the notifications in the nested navigator; a sidebar row closes them.
    QTest::mouseClick(shownButton("notificationBell"), Qt::LeftButton);
    settle(20);
    ASSERT_TRUE(nested()->canPop());
    EXPECT_EQ(nested()->currentRoute(), QStringLiteral("/notification"));
    auto* dashboardRow = shownButton("navRow:Dashboard");
    ASSERT_NE(dashboardRow, nullptr);
    QTest::mouseClick(dashboardRow, Qt::LeftButton);
    settle();
    EXPECT_FALSE(nested()->canPop());
    EXPECT_EQ(s->currentIndex(), 4);

    // Contact Us from the Dashboard, then another sidebar row.
    bx::startDetached(AppNavigation::toNamedFromDashboard(QStringLiteral("/contactus")), QStringLiteral("open /contactus"));
    settle(20);
    ASSERT_TRUE(nested()->canPop());
    scaffold->selectMenuTab(100);
    settle();
    later(100);
    EXPECT_FALSE(nested()->canPop());
    EXPECT_EQ(s->currentIndex(), 100);
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("first_screens/new_job_card_after_pages")).isEmpty());
}

// Profile opened from the avatar menu: its "Back to List" closes it and shows the tab again.
TEST_F(ShellCallbacksTest, ProfilesBackToListClosesItOverTheTab)
{
    GarageFirstScreen* s = open("/garage", 1280);
    ASSERT_NE(s, nullptr);
    nav(4);
    s->scaffold()->topBar()->openProfileMenu();
    settle();
    auto* profile = host->findChild<QAbstractButton*>(QStringLiteral("profileMenu:profile"));
    ASSERT_NE(profile, nullptr);
    QTest::mouseClick(profile, Qt::LeftButton);
    settle(20);
    ASSERT_TRUE(nested()->canPop());
    EXPECT_EQ(nested()->currentRoute(), QStringLiteral("/profile"));
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), QStringLiteral("/profile"));
    QAbstractButton* back = shownButton("backToListButton");
    ASSERT_NE(back, nullptr) << "the wide profile offers Back to List";
    QTest::mouseClick(back, Qt::LeftButton);
    settle();
    EXPECT_FALSE(nested()->canPop()) << "the profile closed";
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), QString());
    EXPECT_EQ(s->currentIndex(), 4) << "over the tab it was opened from";
    EXPECT_NE(host->findChild<GarageMore*>(), nullptr);
    EXPECT_TRUE(host->findChild<GarageMore*>()->isVisible());
}

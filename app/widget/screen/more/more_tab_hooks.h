#pragma once
// What a role's More tab shares with its shell and with the other roles' tabs: the one scroll
// controller of the role's tabs (created on first use, kept), the refresh indicator of the
// live tab, and the reload and App Share the tabs run alike.
//
//   static MoreTabHooks hooks;                     // one per role
//   hooks.hold(key);  ...  hooks.release(key);     // the live tab's indicator
//   co_await hooks.refresh();  hooks.scrollToTop();

#include "app/widget/screen/more/generic_more_screen.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <optional>

class LogoutController;
class ProfileDetailController;
class QWidget;
class ScrollController;

class MoreTabHooks {
public:
    ScrollController* scrollController();
    // The latest tab's key wins; a tab releases only its own.
    void hold(const RefreshIndicatorKey& key) { m_key = key; }
    void release(const RefreshIndicatorKey& key);
    // Shows the live tab's indicator, which runs its refresh; nothing without a live tab.
    QCoro::Task<void> refresh();
    // Eases the tab to the top in 500 ms; nothing while no tab is attached.
    void scrollToTop();

    static constexpr int kScrollToTopMs = 500;

private:
    ScrollController* m_scroll = nullptr;
    RefreshIndicatorKey m_key;
};

namespace more_menu {

// A tile of a role's menu.
MoreMenuItem entry(const QString& title, const QString& icon, std::function<void()> onTap);
// Opens `route` from the dashboard (the route's right is tested, the dashboard arguments added).
std::function<void()> toRoute(const QString& route, QVariantMap arguments = {});
// What every business role's tab hands the screen alike: the title "Dashboard", the logout
// dialog, the version, the reload of profile and login type, the indicator key and the scroll.
GenericMoreScreen::Props dashboardProps(ProfileDetailController* profile, LogoutController* logout, RefreshIndicatorKey key,
                                        ScrollController* scroll);
// Puts a More screen into `tab` and gives it new inputs whenever what `props` reads changes.
bx::Worker mountScreen(QWidget* tab, GenericMoreScreen** screen, std::function<GenericMoreScreen::Props()> props);

// The profile again (category lists skipped), then the login type of the home controller
// registered now.
QCoro::Task<void> reloadProfileAndLoginType(QPointer<ProfileDetailController> profile);
// The login type of the home controller registered now (a switch replaces the controller).
QCoro::Task<void> reloadLoginType();
// Shares the application; a failure is shown as "Share Error" while `context` lives.
QCoro::Task<void> shareApp(QPointer<QWidget> context, std::optional<QString> businessName, std::optional<QString> referralCode);

} // namespace more_menu

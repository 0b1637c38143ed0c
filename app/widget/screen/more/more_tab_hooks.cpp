/*
 * Connects a role's More tab to the shell and supplies the actions the tabs have in common. A tab
 * registers its indicator key with the hooks, and refresh and scrollToTop then act on whichever
 * tab is live. For the screen itself, dashboardProps fills in the common inputs and mountScreen
 * creates the screen once and updates it afterwards. The reload functions run the profile before
 * the login type.
 */
#include "app/widget/screen/more/more_tab_hooks.h"

#include "app/utils/helper/app_share_helper.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/screens/register/logout/logout_controller.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QVBoxLayout>

#include <exception>

ScrollController* MoreTabHooks::scrollController()
{
    if (!m_scroll)
        m_scroll = new ScrollController;
    return m_scroll;
}

// The comparison matters when tabs overlap: if tab A holds, then tab B holds, and A releases late,
// B's key stays in place.
void MoreTabHooks::release(const RefreshIndicatorKey& key)
{
    if (m_key == key)
        m_key.reset();
}

QCoro::Task<void> MoreTabHooks::refresh()
{
    // The local copy keeps the shared slot alive while this coroutine is suspended, even if the
    // tab releases its key meanwhile. The slot can exist while its indicator does not, so both are
    // tested.
    const RefreshIndicatorKey key = m_key;
    if (!key || !*key)
        co_return;
    co_await (*key)->show();
}

void MoreTabHooks::scrollToTop()
{
    ScrollController* scroll = scrollController();
    if (scroll->hasSingleClient())
        scroll->animateTo(0, kScrollToTopMs, QEasingCurve::InOutCubic);
}

namespace more_menu {

MoreMenuItem entry(const QString& title, const QString& icon, std::function<void()> onTap)
{
    return MoreMenuItem{.icon = icon, .title = title, .onTap = std::move(onTap)};
}

std::function<void()> toRoute(const QString& route, QVariantMap arguments)
{
    return [route, arguments] { bx::startDetached(AppNavigation::toNamedFromDashboard(route, arguments), QStringLiteral("open ") + route); };
}

GenericMoreScreen::Props dashboardProps(ProfileDetailController* profile, LogoutController* logout, RefreshIndicatorKey key,
                                        ScrollController* scroll)
{
    // Guarded pointers, because the screen may call these callbacks after a controller is gone.
    // `profile` itself must not be null here, since its version is read at once; `logout` may be.
    const QPointer<ProfileDetailController> holder(profile);
    return {.title = QStringLiteral("Dashboard"),
            .onLogout = [logout = QPointer<LogoutController>(logout)] {
                if (logout)
                    logout->showLogoutDialog();
            },
            .appVersion = profile->appVersion(),
            .onRefresh = [holder] { return reloadProfileAndLoginType(holder); },
            .refreshIndicatorKey = std::move(key),
            .scrollController = scroll};
}

bx::Worker mountScreen(QWidget* tab, GenericMoreScreen** screen, std::function<GenericMoreScreen::Props()> props)
{
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    // `props` is called inside the reaction so that its reads are the ones observed. `screen` is
    // captured as an address: the caller's pointer must start as null and outlive the reaction.
    // Later runs reuse the screen, which keeps its open sections, search and scroll position.
    return bx::obx(tab, [tab, screen, layout, props] {
        GenericMoreScreen::Props p = props();
        if (!*screen) {
            *screen = new GenericMoreScreen(std::move(p), tab);
            layout->addWidget(*screen);
        } else {
            (*screen)->setProps(std::move(p));
        }
    });
}

QCoro::Task<void> reloadProfileAndLoginType(QPointer<ProfileDetailController> profile)
{
    // A profile controller that is gone skips only this step; the login type is still reloaded.
    if (profile)
        co_await profile->fetchUserProfile(true, true);
    co_await reloadLoginType();
}

QCoro::Task<void> reloadLoginType()
{
    if (auto* home = bx::findOrNull<GarageEmpHomeController>())
        co_await home->fetchLoginType();
}

QCoro::Task<void> shareApp(QPointer<QWidget> context, std::optional<QString> businessName, std::optional<QString> referralCode)
{
    try {
        co_await AppShareHelper::shareApp(businessName, referralCode);
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        // Tested after the await, since the widget may have been destroyed while sharing ran. The
        // log entry is written either way.
        if (context)
            ModernToast::showError(QStringLiteral("Failed to share app. Please try again."), context, {.title = QStringLiteral("Share Error")});
        AppLogger::e(QStringLiteral("Error sharing app: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace more_menu

/*
 * Fills the shared More screen with the customer's header and rows. The constructor obtains the
 * controllers, starts the fetches without waiting and mounts the screen with props() as its
 * source; props() joins the shared dashboard settings with the header and menu built here.
 * Scrolling and refreshing from outside go through one static hooks object, with which each tab
 * registers its refresh key while it lives.
 */
#include "app/screens/user/user_more.h"

#include "app/screens/register/logout/logout_controller.h"
#include "app/utils/ids/roles.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/controller/user/generic_user_home_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/more/more_avatar.h"
#include "app/widget/screen/more/more_tab_hooks.h"
#include "app/widget/screen/profile/controllers/delete_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/core/constants.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoroTask>

namespace {

using more_menu::entry;

std::function<void()> to(const QString& route) { return more_menu::toRoute(route); }

// Takes guarded pointers by value because the task can outlive the tab that started it. The second
// pointer is checked only after the first fetch has ended, as its controller may be gone by then.
QCoro::Task<void> reloadCustomer(QPointer<ProfileDetailController> profile, QPointer<GenericUserHomeController> home)
{
    if (profile)
        co_await profile->fetchUserProfile(true, true);
    if (home)
        co_await home->fetchLoginType();
}

} // namespace

// One object for the whole program, created on first use, so the static methods can be called
// whether or not a tab exists.
MoreTabHooks& UserMore::hooks()
{
    static MoreTabHooks tab;
    return tab;
}

ScrollController* UserMore::scrollController() { return hooks().scrollController(); }
QCoro::Task<void> UserMore::refresh() { return hooks().refresh(); }
void UserMore::scrollToTop() { hooks().scrollToTop(); }

UserMore::UserMore(QWidget* parent)
    : QWidget(parent),
      _logoutController(bx::screenController<LogoutController>()),
      _profileController(bx::screenController<ProfileDetailController>()),
      _homeController(bx::screenController<GenericUserHomeController>()),
      _refreshIndicatorKey(std::make_shared<QPointer<RefreshIndicator>>())
{
    setObjectName(QStringLiteral("userMore"));
    // Requested for its presence alone; this class keeps no pointer to it.
    bx::screenController<DeleteController>();
    // Paired with release() in the destructor, which passes the same key.
    hooks().hold(_refreshIndicatorKey);
    // A constructor cannot await, so both loads run detached and the screen is mounted before they
    // finish.
    bx::startDetached(Constants::loadSwitchCustomer(), QStringLiteral("load switch flag"));
    bx::startDetached(reloadCustomer(_profileController, _homeController), QStringLiteral("customer profile"));
    // Comes last because props() uses the controllers and the key set up above.
    m_reaction = more_menu::mountScreen(this, &m_screen, [this] { return props(); });
}

UserMore::~UserMore()
{
    // Stopped first: the reaction calls props() through a plain this, which must not happen once
    // destruction goes on.
    m_reaction.dispose();
    hooks().release(_refreshIndicatorKey);
}

GenericMoreScreen::Props UserMore::props()
{
    const std::optional<LoginTypeEntity> record = _homeController->loginType();
    // Lower-cased for the exact role comparison in _buildMenuItems(); empty while no login type is
    // loaded.
    const QString type = record && record->loginType ? record->loginType->toLower() : QString();
    const QPointer<UserMore> self(this);
    GenericMoreScreen::Props p = more_menu::dashboardProps(_profileController, _logoutController, _refreshIndicatorKey, scrollController());
    p.title = QStringLiteral("My Account");
    // Holds the controllers rather than the tab, so a refresh that is already running does not
    // depend on this widget.
    p.onRefresh = [profile = QPointer(_profileController), home = QPointer(_homeController)] { return reloadCustomer(profile, home); };
    // The builder may be called after the tab has gone, and then yields no header.
    p.profileHeaderBuilder = [self] { return self ? self->_buildProfileHeader() : nullptr; };
    p.menuItems = _buildMenuItems(type);
    return p;
}

// The name comes from the loaded profile, or else from the text held in the profile controller's
// username field; if both are empty, the header gets no name. The login type is passed on in its
// original case.
QWidget* UserMore::_buildProfileHeader()
{
    const std::optional<GetAllProfileProfile> profile = _profileController->profile();
    std::optional<QString> name;
    if (profile && profile->username && !profile->username->isEmpty())
        name = profile->username;
    else if (const QString held = _profileController->username->text(); !held.isEmpty())
        name = held;
    const std::optional<LoginTypeEntity> record = _homeController->loginType();
    return new ProfileHeaderWidget({.name = name,
                                    .roleLabel = getLoginTypeDisplayName(record ? record->loginType : std::nullopt),
                                    .avatar = moreAvatarBuilder(_profileController),
                                    .onEdit = to(QStringLiteral("/profile"))});
}

QCoro::Task<void> UserMore::_handleAppShare()
{
    // peek() reads the profile once for this tap without subscribing to it.
    const std::optional<GetAllProfileProfile> profile = _profileController->profile.peek();
    std::optional<QString> businessName;
    if (profile && profile->bussinessProfileData)
        businessName = profile->bussinessProfileData->businessName;
    return more_menu::shareApp(this, businessName, std::nullopt);
}

// Expects the login type in lower case, as props() supplies it. My Reviews appears only for the
// two customer roles; the remaining rows do not depend on the type.
QList<MoreMenuItem> UserMore::_buildMenuItems(const QString& loginType)
{
    const QPointer<UserMore> self(this);
    const bool customer = loginType == Role::kCustomer || loginType == Role::kUser;
    QList<MoreMenuItem> rows;
    if (customer)
        rows << entry("My Reviews", "star", to("/garagereviews"));
    rows << entry("My Favourites", "favorite", to("/userFavourites")) << entry("My Cart", "shopping_cart_outlined", to("/cart"))
         << entry("My Wishlist", "favorite_border", to("/wishlist")) << entry("Draft Job Card", "description", to("/customerjoblist"))
         << entry("Vehicle", "directions_car", to("/customervechiclelist")) << entry("Notifications", "notifications", to("/notification"))
         << entry("Profile", "person", to("/profile")) << entry("Privacy & Security", "security", to("/privacy"))
         << entry("Terms & Conditions", "article", to("/terms")) << entry("Contact Us", "contact_support", to("/contactus"))
         << entry("App Share", "share",
                  [self] {
                      // Checked at the moment of the tap, since the row's callback holds only a
                      // guarded pointer to the tab.
                      if (self)
                          bx::startDetached(self->_handleAppShare(), QStringLiteral("app share"));
                  });
    // Until a login type is known, the notification settings page is opened with "user".
    const QString settingType = loginType.isEmpty() ? QStringLiteral("user") : loginType;
    // The expanded flag is a shared member, so the section stays open when the rows are built
    // anew.
    rows << MoreMenuItem{.icon = QStringLiteral("settings"),
                         .title = QStringLiteral("Settings"),
                         .subItems = {entry("Notification Setting", "notifications_active",
                                            [settingType] {
                                                bx::startDetached(bx::Navigation::toNamed(QStringLiteral("/notificationSetting"),
                                                                                          QVariantMap{{QStringLiteral("loginType"), settingType}}),
                                                                  QStringLiteral("open /notificationSetting"));
                                            })},
                         .isExpanded = _settingsExpanded};
    return rows;
}

/*
 * Builds the garage employee's More tab from the session's controllers and hands it to the shared
 * More screen as one props value. The constructor obtains the controllers, starts two detached
 * loads and mounts the screen with props() as its source; props() gathers the header, the menu and
 * the mode toggle from what the controllers hold at that moment. The static entry points go
 * through one hooks object, with which an instance registers its refresh key for as long as it
 * lives. Callbacks that need the widget hold a QPointer and do nothing once it is gone.
 */
#include "app/screens/garage_employee/employe_more/employee_more.h"

#include "app/screens/register/logout/logout_controller.h"
#include "app/core/constants.h"
#include "app/utils/helper/app_share_helper.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/screen/more/mode_switch_action.h"
#include "app/widget/screen/more/more_avatar.h"
#include "app/widget/screen/more/more_tab_hooks.h"
#include "app/widget/screen/profile/controllers/delete_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QVBoxLayout>

#include <exception>

namespace {


// Returns the action for a later tap and opens nothing itself, so a whole menu can be built
// without navigating.
std::function<void()> to(const QString& route, QVariantMap arguments = {}) { return more_menu::toRoute(route, std::move(arguments)); }

using more_menu::entry;

// Shared by the header's edit action and the Profile entry, so both open the profile page with the
// same arguments.
const QVariantMap kEmployeeProfile{{QStringLiteral("isEmployee"), true}};

} // namespace

// One object for all instances, created on the first call, so the static methods need no pointer
// to the live tab.
MoreTabHooks& EmployeeMore::hooks()
{
    static MoreTabHooks tab;
    return tab;
}

ScrollController* EmployeeMore::scrollController() { return hooks().scrollController(); }
QCoro::Task<void> EmployeeMore::refresh() { return hooks().refresh(); }
void EmployeeMore::scrollToTop() { hooks().scrollToTop(); }

EmployeeMore::EmployeeMore(QWidget* parent)
    : QWidget(parent),
      _profileController(bx::screenController<ProfileDetailController>()),
      _logoutController(bx::screenController<LogoutController>()),
      _homeController(bx::screenController<GarageEmpHomeController>()),
      _refreshIndicatorKey(std::make_shared<QPointer<RefreshIndicator>>())
{
    setObjectName(QStringLiteral("employeeMore"));
    bx::screenController<DeleteController>();
    // The same key goes to the screen in props() and is released in the destructor; these three
    // uses must stay in step.
    hooks().hold(_refreshIndicatorKey);
    const QPointer<EmployeeMore> self(this);
    // The pointer is passed as a parameter and not captured: parameters are copied into the
    // coroutine's frame, while captures stay in the lambda object, a temporary that is gone once
    // the coroutine has suspended and returned.
    bx::startDetached([](QPointer<EmployeeMore> more) -> QCoro::Task<> {
        co_await Constants::loadSwitchCustomer();
        // The flag is no observable: draw the card again with the loaded value.
        if (more && more->m_screen)
            more->m_screen->setProps(more->props());
    }(self), QStringLiteral("load switch flag"));
    bx::startDetached([](QPointer<ProfileDetailController> c) -> QCoro::Task<> {
        if (c)
            co_await c->fetchUserProfile(false, true);
    }(_profileController), QStringLiteral("fetch profile"));

    // Comes last because props() reads the controllers and the key set up above. If the flag load
    // has already finished, m_screen was still null and its redraw was skipped; props() then picks
    // up the loaded flag here.
    m_reaction = more_menu::mountScreen(this, &m_screen, [this] { return props(); });
}

EmployeeMore::~EmployeeMore()
{
    // The reaction's lambda captures a raw this, so it has to stop before the members it reads are
    // destroyed.
    m_reaction.dispose();
    hooks().release(_refreshIndicatorKey);
}

// Starts from the shared dashboard props and sets the parts that are the employee's own. The
// header is a builder that runs later, hence the QPointer, while the menu and the toggle are
// computed now.
GenericMoreScreen::Props EmployeeMore::props()
{
    const QPointer<EmployeeMore> self(this);
    GenericMoreScreen::Props p = more_menu::dashboardProps(_profileController, _logoutController, _refreshIndicatorKey, scrollController());
    p.profileHeaderBuilder = [self] { return self ? self->_buildProfileHeader() : nullptr; };
    p.menuItems = _buildMenuItems();
    p.customerModeToggle = customerModeToggle();
    return p;
}

// One matching side is enough: with previousType equal to the employee role and some other
// loginType the toggle still appears, so the employee can switch back. A missing type counts as
// empty text. Since the record's text is lower-cased before the comparison, Role::kGarageEmployee
// itself must be lower case to match.
std::optional<CustomerModeToggle> EmployeeMore::customerModeToggle()
{
    const std::optional<LoginTypeEntity> record = _homeController->loginType();
    const auto lower = [](const std::optional<QString>& v) { return v.value_or(QString()).toLower(); };
    if (!record || (lower(record->previousType) != Role::kGarageEmployee && lower(record->loginType) != Role::kGarageEmployee))
        return std::nullopt;
    const QPointer<EmployeeMore> self(this);
    // The value is a snapshot of the flag taken when props() runs, so a later change shows only
    // with new props. The handler ignores the requested state and starts the mode switch either
    // way.
    return CustomerModeToggle{.description = QStringLiteral("You are in customer experience"),
                              .onToggle = [self](bool) {
                                  if (!self)
                                      return;
                                  bx::startDetached(more_menu::runModeSwitch(self, QString(), &more_menu::reloadLoginType),
                                                    QStringLiteral("switch mode"));
                              },
                              .showToggle = true,
                              .value = Constants::isSwitchCustomer};
}

// An empty user name in the profile counts as missing, and the text held in the profile
// controller's field is tried next, which can give a name before the profile has loaded. With
// neither, the header gets no name.
QWidget* EmployeeMore::_buildProfileHeader()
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
                                    .onEdit = to(QStringLiteral("/profile"), kEmployeeProfile)});
}

QCoro::Task<void> EmployeeMore::_handleAppShare()
{
    const std::optional<GetAllProfileProfile> profile = _profileController->profile.peek();
    std::optional<QString> businessName;
    if (profile && profile->bussinessProfileData)
        businessName = profile->bussinessProfileData->businessName;
    // The employee shares no referral code.
    return more_menu::shareApp(this, businessName, std::nullopt);
}

// The list is made anew with each props() call, but m_settingsExpanded is a shared member, so an
// opened Settings group stays open. The Notification Setting action carries a copy of the login
// type as it was when the menu was built; a missing record or type sends empty text.
QList<MoreMenuItem> EmployeeMore::_buildMenuItems()
{
    const QPointer<EmployeeMore> self(this);
    const std::optional<LoginTypeEntity> record = _homeController->loginType();
    const QString loginType = record && record->loginType ? record->loginType->toLower() : QString();
    return {
        entry("Notifications", "notifications_outlined", to("/notification")),
        MoreMenuItem{.icon = QStringLiteral("settings_rounded"),
                     .title = QStringLiteral("Settings"),
                     .subItems = {entry("Notification Setting", "notifications_outlined",
                                        [loginType] {
                                            // The main navigator's own push: no right, no dashboard arguments.
                                            if (bx::Navigator* root = bx::Navigation::root())
                                                bx::startDetached(root->toNamed(QStringLiteral("/notificationSetting"),
                                                                                QVariantMap{{QStringLiteral("loginType"), loginType}}),
                                                                  QStringLiteral("open /notificationSetting"));
                                        })},
                     .isExpanded = m_settingsExpanded},
        entry("Bank Details", "account_balance", to("/storebankdetails")),
        entry("Profile", "person_rounded", to("/profile", kEmployeeProfile)),
        entry("Privacy & Security", "shield", to("/privacy")),
        entry("Terms & Conditions", "article_rounded", to("/terms")),
        entry("Contact Us", "contact_support_rounded", to("/contactus")),
        entry("App Share", "share_outlined",
              [self] {
                  if (self)
                      bx::startDetached(self->_handleAppShare(), QStringLiteral("app share"));
              }),
    };
}

WebSettingsOrEmployeeMore::WebSettingsOrEmployeeMore(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("webSettingsOrEmployeeMore"));
    auto* layout = new QVBoxLayout(this);
    // Layouts take default margins from the style; zero lets the tab reach the wrapper's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new EmployeeMore(this));
}

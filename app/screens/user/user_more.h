#pragma once
// The customer's More tab ("My Account"): the customer's own rows on the shared More screen,
// with the profile header, App Share, the refresh of profile and login type, "Login Devices"
// and Logout. One face at every width.
//
// The shell steers the live tab through the statics; both do nothing without a tab.

#include "app/widget/screen/more/generic_more_screen.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <memory>

class GenericUserHomeController;
class LogoutController;
class MoreTabHooks;
class ProfileDetailController;
class ScrollController;

class UserMore : public QWidget {
    Q_OBJECT
public:
    explicit UserMore(QWidget* parent = nullptr);
    ~UserMore() override;

    static ScrollController* scrollController();
    static QCoro::Task<void> refresh();
    static void scrollToTop();

    GenericMoreScreen* screen() const { return m_screen; }

private:
    QList<MoreMenuItem> _buildMenuItems(const QString& loginType);
    GenericMoreScreen::Props props();
    QWidget* _buildProfileHeader();
    QCoro::Task<void> _handleAppShare();

    LogoutController* _logoutController;
    ProfileDetailController* _profileController;
    GenericUserHomeController* _homeController;
    std::shared_ptr<bx::Rx<bool>> _settingsExpanded = std::make_shared<bx::Rx<bool>>(false);
    RefreshIndicatorKey _refreshIndicatorKey;
    GenericMoreScreen* m_screen = nullptr;
    bx::Worker m_reaction;

    static MoreTabHooks& hooks();
};

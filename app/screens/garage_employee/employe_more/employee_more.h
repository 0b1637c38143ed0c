#pragma once
// The garage employee's More tab ("Dashboard"): notifications, the employee's own settings,
// the information pages and App Share, for the shared More screen. Every entry is shown; a
// route the employee has no right to is refused with the navigation's "Permission Denied".
//
// The shell steers the live tab through EmployeeMore::scrollToTop() and EmployeeMore::refresh().

#include "app/widget/screen/more/generic_more_screen.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <memory>

class GarageEmpHomeController;
class LogoutController;
class MoreTabHooks;
class ProfileDetailController;
class ScrollController;

class EmployeeMore : public QWidget {
    Q_OBJECT
public:
    explicit EmployeeMore(QWidget* parent = nullptr);
    ~EmployeeMore() override;

    static ScrollController* scrollController();
    static QCoro::Task<void> refresh();
    static void scrollToTop();

    GenericMoreScreen* screen() const { return m_screen; }

private:
    GenericMoreScreen::Props props();
    QList<MoreMenuItem> _buildMenuItems();
    QWidget* _buildProfileHeader();
    std::optional<CustomerModeToggle> customerModeToggle();
    QCoro::Task<void> _handleAppShare();

    ProfileDetailController* _profileController;
    LogoutController* _logoutController;
    GarageEmpHomeController* _homeController;
    RefreshIndicatorKey _refreshIndicatorKey;
    std::shared_ptr<bx::Rx<bool>> m_settingsExpanded = std::make_shared<bx::Rx<bool>>(false);
    GenericMoreScreen* m_screen = nullptr;
    bx::Worker m_reaction;

    static MoreTabHooks& hooks();
};

// The employee's Dashboard tab as the shell shows it.
class WebSettingsOrEmployeeMore : public QWidget {
    Q_OBJECT
public:
    explicit WebSettingsOrEmployeeMore(QWidget* parent = nullptr);
};

#pragma once
// The garage owner's More tab ("Dashboard"): the owner's whole map of the application as a
// menu for the shared More screen, with the profile header, the customer-mode switch, App
// Share and the refresh of the profile and login type.
//
// The shell steers the live tab through the statics: GarageMore::scrollToTop() on a tap of the
// selected item, GarageMore::refresh() on a second tap; both do nothing without a tab.

#include "app/widget/screen/more/generic_more_screen.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <memory>

class AccountSettingController;
class GarageEmpHomeController;
class LogoutController;
class MoreTabHooks;
class ProfileDetailController;
class ReferralController;
class ScrollController;

class GarageMore : public QWidget {
    Q_OBJECT
public:
    // The shop owner's menu is the garage owner's without the Marketplace row, in its own order.
    enum class Flavour { Garage, Shop };

    explicit GarageMore(QWidget* parent = nullptr) : GarageMore(Flavour::Garage, parent) {}
    explicit GarageMore(Flavour flavour, QWidget* parent = nullptr);
    ~GarageMore() override;

    // One for every owner More tab, created on first use and kept.
    static ScrollController* scrollController();
    // Runs the live tab's refresh through its indicator; nothing without a live tab.
    static QCoro::Task<void> refresh();
    // Eases the tab to the top in 500 ms; nothing before the tab was shown.
    static void scrollToTop();

    // "Switch back to <role> mode" for the previous business role.
    static QString getSwitchBackDescription(const QString& previousRole);

    GenericMoreScreen* screen() const { return m_screen; }

private:
    // The owner's menu as it stands now (reads the observables it depends on).
    QList<MoreMenuItem> _buildMenuItems();
    // The customer-mode card for the login-type record, or none for a non-garage login.
    std::optional<CustomerModeToggle> customerModeToggle();
    GenericMoreScreen::Props props();
    QWidget* _buildProfileHeader();
    void _showSettingDialog(const QString& title, const QString& message);
    QCoro::Task<void> _handleAppShare();
    QCoro::Task<void> _openBusinessProfile();
    QString loginTypeLower() const;

    ProfileDetailController* _profileController;
    LogoutController* _logoutController;
    GarageEmpHomeController* _homeController;
    ReferralController* _referralController;
    AccountSettingController* _accountSettingController;
    RefreshIndicatorKey _refreshIndicatorKey;
    // The group entries' inline flags, by the group's title.
    QHash<QString, std::shared_ptr<bx::Rx<bool>>> m_expanded;
    Flavour m_flavour = Flavour::Garage;
    GenericMoreScreen* m_screen = nullptr;
    bx::Worker m_reaction;

    static MoreTabHooks& hooks();
};

// The owner's Dashboard tab as the shell shows it.
class WebSettingsOrGarageMore : public QWidget {
    Q_OBJECT
public:
    explicit WebSettingsOrGarageMore(QWidget* parent = nullptr);
};

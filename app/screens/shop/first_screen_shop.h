#pragma once
// The shop owner's first screen (route "/shop"), for product shops and laundries: the garage
// owner's shell with the shop's screens (Home, Marketplace, the embedded job card form, the
// work report, Dashboard) and the shop's sidebar. Leaving the job card form keeps the card as
// a draft; on wide windows Home is always a home sub-tab (100 + n).

#include "app/slots/feature_slots.h"
#include "app/screens/garage/first_screen_garage/controller/first_screen_garage_controller.h"
#include "app/screens/garage/first_screen_garage/first_screen_garage.h"
#include "platform/state/registry.h"

// The current tab of the shop owner's shell, kept for the session (registered permanently and
// removed by the one session clean-up).
class FirstScreenShopController : public GarageShellIndex, public RoleShellAccess<RoleShell::Shop> {
    Q_OBJECT
public:
    static constexpr bool kPermanent = true;
    static constexpr int kSessionEndStep = 50;

    explicit FirstScreenShopController(QObject* parent = nullptr) : GarageShellIndex(parent) {}
    void changeIndex(int index) override { currentIndex.set(index); }
    // The next user starts on Home.
    void onSessionEnd(bx::SessionEndReason) { bx::remove<FirstScreenShopController>({}, true); }

    // The registered instance, or a new permanent one.
    static FirstScreenShopController* findOrCreate();

private:
    FeatureSlot<RoleShellAccess<RoleShell::Shop>>::Registration m_slot{this};
};

class FirstScreenShop : public FirstScreenGarage {
    Q_OBJECT
public:
    explicit FirstScreenShop(QWidget* parent = nullptr);

    static const QStringList& bottomBarTextsShop();

protected:
    QWidget* buildScreen(int tab) override;
    void homeChangeSubTab(int index, bool showOverview) override;
    void homeScrollToTop() override;
    QCoro::Task<void> homeRefresh() override;
    QCoro::Task<bool> homeHandleBack() override;
    void homeOpenNewJobCardForm() override;
    void onLeavingTab(int current, int tab) override;
};

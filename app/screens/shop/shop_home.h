#pragma once
// The shop owner's home (tab 0 of the shop owner's first screen), for product shops and
// laundries: the garage owner's tabbed home without the Appointment tab, titled "Shop Reports",
// with the branch selector and the new job card form in the Job Card slot. The shell that built
// it steers it through its state.

#include "app/screens/garage/garage_home/garage_home_family.h"

class ShopHomeState;

class ShopHome : public QWidget {
    Q_OBJECT
public:
    explicit ShopHome(QWidget* parent = nullptr);
    ~ShopHome() override;

    ShopHomeState* state() const { return m_state; }

private:
    ShopHomeState* m_state;
};

class ShopHomeState : public GarageHomeFamilyState {
    Q_OBJECT
public:
    explicit ShopHomeState(ShopHome* home);
    ~ShopHomeState() override;


    void openNewJobCardForm(std::optional<QString> vehicleId = std::nullopt) override;

protected:
    std::function<void()> newJobCardAction() override;
    void adjustTabs(QList<HomeTabPtr>& tabs) override;
    bool showsShopCards() const override { return true; }

private:
    JobSheetForm* makeForm(std::optional<QString> vehicleId, bool inSlot);
    // The shown new card goes to the drafts (asked when changed) before the form empties.
    QCoro::Task<void> draftThenEmptyForm();
};

#pragma once
// The garage owner's first screen (route "/garage"): Home, Marketplace, the embedded job card
// form, the work report, Dashboard, customers, vehicles, employees and due payments. Leaving
// the job card form keeps the card as a draft; on wide windows Home is always a home sub-tab
// (100 + n) and another tab closes the home's open form.

#include "app/screens/garage/first_screen_garage/garage_first_screen.h"

class FirstScreenGarage : public GarageFirstScreen {
    Q_OBJECT
public:
    explicit FirstScreenGarage(QWidget* parent = nullptr);

    static const QStringList& bottomBarTextsGarage();
    static const QStringList& bottomBarIconsGarage();

protected:
    // A shell of another business role on the owner's machinery; its constructor calls
    // startUp() once its own screens can be built.
    FirstScreenGarage(Role role, GarageShellIndex* controller, QWidget* parent);

    QWidget* buildScreen(int tab) override;
    void homeChangeSubTab(int index, bool showOverview) override;
    void homeScrollToTop() override;
    QCoro::Task<void> homeRefresh() override;
    QCoro::Task<bool> homeHandleBack() override;
    void homeOpenNewJobCardForm() override;
    QCoro::Task<bool> mayLeaveTab(int current, int tab) override;
    void onLeavingTab(int current, int tab) override;
    int storedIndexFor(int index, bool wide) const override;
    QCoro::Task<void> _handleTabNavigation(int tab) override;
    void backFromTab() override;
    void loadHomeData() override;
    void applyInitialTab(std::optional<int> tab) override;
    GarageHomeFamilyState* homeFamily() const override;
};

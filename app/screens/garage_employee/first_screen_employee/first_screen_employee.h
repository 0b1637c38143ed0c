#pragma once
// The garage employee's first screen (route "/employee"): the owner's machinery with the
// employee's screens (attendance in place of the marketplace), a rights check on every switch,
// a pending initial tab that other screens set, a back key that returns to Home at once and
// no draft on leaving the job card form.
//
// Rights fail closed: whoever moves the shell (a tap, the initial tab, the pending tab or
// another screen's changeIndex), a tab whose right the employee lacks shows the
// "Permission Denied" toast and Home.

#include "app/screens/garage/first_screen_garage/garage_first_screen.h"

class EmployeePermissionController;

class FirstScreenEmployee : public GarageFirstScreen {
    Q_OBJECT
public:
    explicit FirstScreenEmployee(QWidget* parent = nullptr);
    ~FirstScreenEmployee() override;

    static const QStringList& bottomBarTextsGarageEmployee();
    static const QStringList& bottomBarIconsGarageEmployee();

    // Without a toast: whether the employee may open `tab` (tab 3: any of its three rights).
    bool mayOpen(int tab) const;
    // The denial toast of `tab`.
    void showDenial(int tab);

protected:
    QWidget* buildScreen(int tab) override;
    void homeChangeSubTab(int index, bool showOverview) override;
    void homeScrollToTop() override;
    QCoro::Task<void> homeRefresh() override;
    QCoro::Task<bool> homeHandleBack() override;
    void homeOpenNewJobCardForm() override;
    QCoro::Task<bool> checkTabPermission(int tab) override;
    void backFromTab() override;
    void loadHomeData() override;
    void applyInitialTab(std::optional<int> tab) override;
    GarageHomeFamilyState* homeFamily() const override;

private:
    EmployeePermissionController* rights();
};

#pragma once
// The garage owner's home (tab 0 of the owner's first screen): the tabbed home titled
// "Bronti Vex" with the branch selector, and the owner's new job card form in the Job Card
// slot. The shell that built it steers it through its state.

#include "app/screens/garage/garage_home/garage_home_family.h"

class GarageHomeState;

class GarageHome : public QWidget {
    Q_OBJECT
public:
    explicit GarageHome(QWidget* parent = nullptr);
    ~GarageHome() override;

    GarageHomeState* state() const { return m_state; }

private:
    GarageHomeState* m_state;
};

class GarageHomeState : public GarageHomeFamilyState {
    Q_OBJECT
public:
    explicit GarageHomeState(GarageHome* home);
    ~GarageHomeState() override;


    void openNewJobCardForm(std::optional<QString> vehicleId = std::nullopt) override;

protected:
    std::function<void()> newJobCardAction() override;

private:
    JobSheetForm* makeForm(std::optional<QString> vehicleId, bool inSlot);
    // The shown new card goes to the drafts (asked when changed) before the form empties.
    QCoro::Task<void> draftThenEmptyForm();
};

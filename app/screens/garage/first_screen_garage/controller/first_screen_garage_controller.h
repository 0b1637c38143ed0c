#pragma once
// The current tab of a garage first screen, kept for the session (registered permanently and
// removed by the one session clean-up). Other screens move the shell through changeIndex.

#include "app/slots/feature_slots.h"
#include "app/slots/role_shells.h"
#include "platform/state/rx.h"

#include <QObject>

#include <functional>
#include <optional>

// The registry tag of the vehicle controller that the homes' job card forms share.
inline const QString kHomeFormVehicleTag = QStringLiteral("home_job_card_form");

// What the garage owner's and employee's first screens share of their controllers.
class GarageShellIndex : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // 0 to 8 a tab, 100 and more Home with a home sub-tab (wide windows only).
    bx::Rx<int> currentIndex{0};
    virtual void changeIndex(int index) { currentIndex.set(index); }
};

class FirstScreenGarageController : public GarageShellIndex, public RoleShellAccess<RoleShell::Garage> {
    Q_OBJECT
public:
    // Kept for the session, whichever page made it first.
    static constexpr bool kPermanent = true;

    explicit FirstScreenGarageController(QObject* parent = nullptr) : GarageShellIndex(parent) {}
    void changeIndex(int index) override { currentIndex.set(index); }
    // The registry calls it: the session end is told to remove the shells.
    void onInit();

    // The registered instance, or a new one.
    static FirstScreenGarageController* findOrCreate();

private:
    FeatureSlot<RoleShellAccess<RoleShell::Garage>>::Registration m_slot{this};
};

class FirstScreenEmployeeController : public GarageShellIndex, public RoleShellAccess<RoleShell::GarageEmployee> {
    Q_OBJECT
public:
    static constexpr bool kPermanent = true;

    explicit FirstScreenEmployeeController(QObject* parent = nullptr) : GarageShellIndex(parent) {}

    // A tab to show when the shell next applies its initial tab.
    bx::Rx<std::optional<int>> pendingInitialTab;

    // The registry calls it: a pending tab is taken; without one the index starts at 0, on the
    // first call only. The session end is told to remove the shells.
    void onInit();
    void changeIndex(int index) override;
    void setPendingInitialTab(int tab) { pendingInitialTab.set(tab); }
    // The shown shell's rights check: an index it refuses becomes Home (0).
    std::function<bool(int index)> indexGuard;

private:
    bool _initialised = false;
    FeatureSlot<RoleShellAccess<RoleShell::GarageEmployee>>::Registration m_slot{this};
};

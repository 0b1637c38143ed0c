/*
 * Keeps the tab index of the garage owner's and employee's shells and ties both controllers to the
 * end of the session. Whichever onInit runs first registers the clean-up step that removes both
 * shells and the job card and vehicle controllers. The employee's onInit also settles the opening
 * tab.
 */
#include "app/screens/garage/first_screen_garage/controller/first_screen_garage_controller.h"

#include "app/utils/helper/session_cleanup.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

namespace {

// The next user starts on Home with freshly loaded rights and a new job card engine.
void addShellCleanupOnce()
{
    // The flag outlives the controllers, so controllers made for the next session do not add the
    // step a second time.
    static bool added = false;
    if (added)
        return;
    added = true;
    bx::Registry::instance().addSessionEndStep(60, QStringLiteral("FirstScreenGarageController"), [](bx::SessionEndReason) {
        bx::remove<FirstScreenGarageController>({}, true);
        bx::remove<FirstScreenEmployeeController>({}, true);
        bx::remove<GenericJobsheetController>({}, true);
        bx::remove<GenericVehicleController>({}, true);
        bx::remove<GenericVehicleController>(kHomeFormVehicleTag, true);
    });
}

} // namespace

void FirstScreenGarageController::onInit() { addShellCleanupOnce(); }

FirstScreenGarageController* FirstScreenGarageController::findOrCreate() { return bx::screenController<FirstScreenGarageController>(); }

void FirstScreenEmployeeController::onInit()
{
    addShellCleanupOnce();
    if (const std::optional<int> pending = pendingInitialTab.peek()) {
        currentIndex.set(*pending);
        pendingInitialTab.set(std::nullopt);
    } else if (!_initialised) {
        currentIndex.set(0);
    }
    _initialised = true;
}

void FirstScreenEmployeeController::changeIndex(int index)
{
    // Rights fail closed whoever moves the shell.
    if (indexGuard && index != 0 && !indexGuard(index))
        index = 0;
    currentIndex.set(index);
    // Compared after the rights check: with tab 3 pending and refused, the index is 0 here and the
    // request for 3 stays.
    if (pendingInitialTab.peek() == index)
        pendingInitialTab.set(std::nullopt);
}

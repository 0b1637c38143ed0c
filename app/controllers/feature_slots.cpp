#include "app/controllers/feature_slots.h"

#include "platform/state/registry.h"

#include <QCoroTask>

#include <stdexcept>

// Not coroutines: the failure reaches the caller at the call, before anything is awaited.
QCoro::Task<void> BusinessHomeAccess::fetchStep() { throw std::runtime_error("the home has no registration step"); }

QCoro::Task<void> SalesmanHomeAccess::fetchStep() { throw std::runtime_error("the home has no registration step"); }

namespace {

// The business home forgets the dashboard and goes at session end, after the profile.
const bool kBusinessHomeSessionEndAdded = [] {
    bx::Registry::instance().addSessionEndStep(40, QStringLiteral("GarageEmpHomeController"), [](bx::SessionEndReason) {
        if (BusinessHomeAccess* home = FeatureSlot<BusinessHomeAccess>::get()) {
            home->resetState();
            home->removeFromRegistry();
        }
    });
    return true;
}();

} // namespace

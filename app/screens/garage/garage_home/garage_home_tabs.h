#pragma once
// The six tab records of the garage owner's and employee's homes, in their fixed order: Job
// Card, Reminder, Appointment, Inquiry, Salesmen Access, Order. Each shows the business home
// controller's list in plain rows with its search, loading flags and empty texts; the slots
// and scroll positions belong to the home that asks for them.

#include "app/widget/screen/generic_home/garage_home_tab_config.h"

#include <array>
#include <functional>

class ScrollController;

struct GarageHomeTabInputs {
    // In the order of the tabs: Job Card, Reminder, Appointment, Inquiry, Salesmen Access, Order.
    std::array<ScrollController*, 6> scrollControllers{};
    // The job card form's slot (Job Card and Reminder) and the inquiry form's slot.
    HomeFormSlot jobsheetForm;
    HomeFormSlot customerForm;
    // The Job Card tab's "New Job Card"; none leaves the tab without one.
    std::function<void()> onNewJobCard;
};

namespace GarageHomeTabs {

constexpr int kCount = 6;
QList<HomeTabPtr> build(const GarageHomeTabInputs& inputs);

} // namespace GarageHomeTabs

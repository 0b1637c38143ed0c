#pragma once
// The six tab records of the garage owner's and employee's homes, in their fixed order: Job
// Card, Reminder, Appointment, Inquiry, Salesmen Access, Order. Each shows the business home
// controller's list in plain rows with its search, loading flags and empty texts; the slots
// and scroll positions belong to the home that asks for them.

#include "app/screens/garage/garage_home/garage_job_rows.h"
#include "app/widget/screen/generic_home/garage_home_tab_config.h"

#include "app/models/entity/garage_shop_dash_board_over_view_entity.h"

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
    // Who the rows are for (the employee's rights) and their open-for-editing.
    GarageJobRows::Context jobRows;
    // The tabbed home once it is built (the tiles follow its overview flag).
    std::function<class GenericHome*()> home;
    // The Job Card tile's work report.
    std::function<void()> openWorkReport;
    // The employee business's core business (its job status table).
    std::function<std::optional<QString>()> coreBusiness;
    // The Inquiry tab's "Add Customer"; none leaves the tab without one.
    std::function<void()> onAddInquiry;
};

namespace GarageHomeTabs {

constexpr int kCount = 6;
QList<HomeTabPtr> build(const GarageHomeTabInputs& inputs);
// "All" and the job status table: the garage table, for the employee the laundry table of a
// laundry business or the shop table of a shop login.
QStringList jobStatusOptions(bool employee, const std::optional<QString>& coreBusiness, const std::optional<QString>& loginType);
// The Due Payment tile: the count, " - " and the due amount (as money on the wide tile).
QString dueTileText(const std::optional<GarageShopDashBoardOverViewEntity>& overview, bool wide);
// The business deals in used vehicles: a dealer's login type or the business profile's
// category (follows both where observed).
bool isUsedVehicleDealer();

} // namespace GarageHomeTabs

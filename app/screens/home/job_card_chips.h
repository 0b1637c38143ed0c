#pragma once
// The two chips of a business job-card row: its status, changed through the home controller's
// status change, and its employees, assigned through the home controller (with the
// employees' commissions). Any card that shows a job card plugs them in:
//
//   layout->addWidget(JobCardChips::statusChip(job, /*shopFlow=*/false));
//   layout->addWidget(JobCardChips::employeeChip(job));

#include "app/models/entity/employee_list_entity.h"
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"

#include <QList>

class QWidget;

namespace JobCardChips {

using JobCard = GarageShopCustomerEmployeeReminderJobCardListData;

// The shop table (recall to "New Lead") when `shopFlow`, else the garage table (recall to
// "Created").
QWidget* statusChip(const JobCard& job, bool shopFlow, QWidget* parent = nullptr);
// The shared employee list of the business; the chip reloads it when its sheet opens.
QWidget* employeeChip(const JobCard& job, QWidget* parent = nullptr);

// The employees the job card names as assigned (id and name).
QList<EmployeeListData> assignedEmployees(const JobCard& job);

} // namespace JobCardChips

/*
 * Turns a job card into two ready widgets whose callbacks start coroutines on shared controllers.
 * Status changes and assignments go to GarageEmpHomeController, while the employees to choose from
 * come from CustomListController. Nothing here edits the job card passed in: the callbacks work on
 * copies taken when the chip is made.
 */
#include "app/screens/home/job_card_chips.h"

#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/chips/status_dropdown_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QStringList>

namespace JobCardChips {

namespace {

QString idOf(const JobCard& job) { return job.id ? QString::number(*job.id) : QString(); }

// Both strings are taken by value because a coroutine keeps its parameters in its own frame, so
// they outlive the callback that started it.
QCoro::Task<> changeStatus(QString jobCardId, QString status)
{
    co_await bx::screenController<GarageEmpHomeController>()->statusUpdateJobsheet(std::move(jobCardId), std::move(status));
}

QCoro::Task<> refreshEmployees() { co_await bx::screenController<CustomListController>()->fetchEmployeeList(); }

// The home sends the employees with their commissions on the card's lines.
QCoro::Task<> assign(QString jobCardId, QList<EmployeeListData> employees, JobCard job)
{
    // The ids travel as one comma-separated text in list order, for example "3,7", next to the
    // full employee entries.
    QStringList ids;
    for (const EmployeeListData& e : employees)
        ids << QString::number(e.id.value_or(0));
    co_await bx::screenController<GarageEmpHomeController>()->assignEmployee(std::move(jobCardId), ids.join(QLatin1Char(',')), employees, std::move(job));
}

} // namespace

QList<EmployeeListData> assignedEmployees(const JobCard& job)
{
    QList<EmployeeListData> out;
    for (const auto& assigned : job.assigneemployee.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataAssigneemployee>())) {
        // An assigned entry for which the helper gives no employee is skipped, so the result can
        // be shorter than the job card's own list.
        if (auto employee = CardActionHelper::getSelectedEmployee(assigned.employeeId, assigned.employeeName))
            out.append(*employee);
    }
    return out;
}

QWidget* statusChip(const JobCard& job, bool shopFlow, QWidget* parent)
{
    const QString status = job.status.value_or(QString());
    const QString id = idOf(job);
    QWidget* chip = nullptr;
    if (shopFlow) {
        chip = StatusDropdownHelper::buildShopJobCardStatusDropdown(
            status, id, [](QString jobCardId) { return changeStatus(std::move(jobCardId), QStringLiteral("New Lead")); },
            [](const QString&) {}, changeStatus);
    } else {
        chip = StatusDropdownHelper::buildJobCardStatusDropdown(
            status, id, [](QString jobCardId) { return changeStatus(std::move(jobCardId), QStringLiteral("Created")); }, changeStatus);
    }
    // With the default null parent the chip belongs to nobody until the caller puts it in a layout
    // or cell.
    chip->setParent(parent);
    return chip;
}

QWidget* employeeChip(const JobCard& job, QWidget* parent)
{
    EmployeeDropdownArgs<EmployeeListData> args;
    args.getEmployees = [] { return bx::screenController<CustomListController>()->employeeList(); };
    args.getEmployeeId = [](const EmployeeListData& e) { return e.id; };
    args.getEmployeeName = [](const EmployeeListData& e) { return e.username; };
    args.getEmployeeSubtitle = [](const EmployeeListData& e) { return e.phoneno; };
    args.jobCardId = idOf(job);
    args.onRefresh = refreshEmployees;
    args.onSelectionChanged = [](const QList<EmployeeListData>&) {};
    args.selectedEmployees = assignedEmployees(job);
    args.cardStatus = job.status;
    // The job card is captured by value, since the reference given to this function may be gone
    // when the user assigns.
    args.onAssignEmployees = [job](QString jobCardId, QList<EmployeeListData> employees) {
        return assign(std::move(jobCardId), std::move(employees), job);
    };
    return CardActionHelper::buildEmployeeDropdown<EmployeeListData>(std::move(args), parent);
}

} // namespace JobCardChips

/*
 * Turns one job of the garage home's list into the props of its card, and carries out what the
 * card's chips and buttons ask for. cardBuilder hands each row to propsFor, which starts from the
 * shared job card props, replaces the getters, wraps the actions with permission checks and
 * supplies the status and employee chips. Nearly every step depends on the Context: an owner
 * passes each check, while an employee needs the matching right. Picks on the chips go to
 * GarageEmpHomeController, whose job rows are also edited in place here so that the list can show
 * a new assignment. The employee choices come from the list CustomListController holds.
 */
#include "app/screens/garage/garage_home/garage_job_rows.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/models/json/number_text.h"
#include "app/screens/home/job_card_cards_tab.h"
#include "app/utils/ids/job_status.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/core/country/currency_helper.h"
#include "app/core/round2.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/chips/status_dropdown_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/employee/ui/employee_form.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QSet>

#include <cmath>

namespace GarageJobRows {

namespace {

using Rights = EmployeePermissionController;
using Check = bool (Rights::*)(QWidget*) const;
using Act = HomeJobsheetCard::Act;

// A job without an id gives an empty string, which equals that of any other job without one.
// Looking up a row by this text therefore singles out a job only when it has an id.
QString idOf(const Job& j) { return j.id ? QString::number(*j.id) : QString(); }
// Treats an empty text like a missing one, so that fallbacks can be chained. Text made of spaces
// still counts as present, since nothing is trimmed here.
std::optional<QString> nonEmpty(const std::optional<QString>& v) { return v && !v->isEmpty() ? v : std::nullopt; }
// A task that is already done, for lambdas that must return a task but are not coroutines
// themselves.
QCoro::Task<> nothing() { co_return; }

// The action runs only with the right; the refusal toast otherwise.
Act guarded(Act act, const Context& context, Check check)
{
    // An owner's action is returned unwrapped, and an action that was never set stays unset
    // instead of becoming a wrapper around nothing.
    if (!context.employee || !act)
        return act;
    // The check runs at each press, not when the card is filled, so a right that changes in
    // between is respected. The wrapper keeps its own copy of the context because it outlives this
    // call.
    return [act, context, check](const Job& job) -> QCoro::Task<> {
        if (!allowed(context, check))
            return nothing();
        return act(job);
    };
}

// Asks for a right by name to decide how a chip is drawn, while allowed() runs a check method when
// something is done. Both let the owner through and both refuse an employee whose permission
// controller is missing.
bool holds(const Context& context, const QString& name)
{
    return !context.employee || (context.rights && context.rights->hasPermissionName(name));
}

QList<EmployeeListData> sharedEmployees() { return bx::screenController<CustomListController>()->employeeList(); }

// The arguments are taken by value because a coroutine can outlive its caller's variables across
// the co_await. The right is checked again here, since the chip's lock was decided earlier, when
// the chip was built.
QCoro::Task<> changeStatus(Context context, QString id, QString status)
{
    if (!allowed(context, &Rights::checkChangeStatusPermission))
        co_return;
    co_await bx::screenController<GarageEmpHomeController>()->statusUpdateJobsheet(std::move(id), std::move(status));
}

// The ids above 0, once each unless `keepRepeats`.
QList<EmployeeListData> usable(const QList<EmployeeListData>& employees, bool keepRepeats)
{
    // The first occurrence wins and the order is kept: ids 5, 0, 5, 3 become 5, 3, or 5, 5, 3 with
    // keepRepeats. A missing id counts as 0 and is dropped in both cases.
    QList<EmployeeListData> out;
    QSet<qint64> seen;
    for (const EmployeeListData& e : employees) {
        const qint64 id = e.id.value_or(0);
        if (id <= 0 || (!keepRepeats && seen.contains(id)))
            continue;
        seen.insert(id);
        out.append(e);
    }
    return out;
}

// Gives a copy of the row, so the result stays valid when the list changes later. It is nullopt
// when the list holds no row with that id.
std::optional<Job> rowOf(const QString& jobsheetId)
{
    for (const Job& j : bx::screenController<GarageEmpHomeController>()->jobs.rows.peek()) {
        if (idOf(j) == jobsheetId)
            return j;
    }
    return std::nullopt;
}

QCoro::Task<> assign(Context context, QString jobsheetId, QList<EmployeeListData> chosen)
{
    auto* home = bx::screenController<GarageEmpHomeController>();
    if (context.employee) {
        // An employee's empty choice ends here and sends nothing, whereas the owner's empty choice
        // below goes on and clears the assignment.
        if (!allowed(context, &Rights::checkChangeAssignEmployeePermission) || chosen.isEmpty())
            co_return;
        QStringList ids;
        // The employee's picks are sent as they come, repeats included: 5, 5, 3 becomes "5,5,3".
        // The owner's path below sends "5,3" for the same picks.
        for (const EmployeeListData& e : chosen)
            ids << QString::number(e.id.value_or(0));
        co_await home->assignEmployee(std::move(jobsheetId), ids.join(QLatin1Char(',')), chosen);
        co_return;
    }
    const QList<EmployeeListData> kept = usable(chosen, false);
    QStringList ids;
    for (const EmployeeListData& e : kept)
        ids << QString::number(*e.id);
    // The row is read before the request starts, so the controller gets the job as the list holds
    // it at this moment.
    const std::optional<Job> record = rowOf(jobsheetId);
    // With no usable employee left, the id text is empty and the list is nullopt rather than an
    // empty list.
    co_await home->assignEmployee(jobsheetId, ids.join(QLatin1Char(',')), kept.isEmpty() ? std::nullopt : std::optional(kept), record);
}

// "Delivered" and "Rework" are not statuses to pick: a ready card is handed over from its form,
// whose "Delivered Job Card" press runs the bill's checks first; a delivered card is reopened
// for rework there too. The tap leads there, or says what is missing.
void leadToDelivery(const Job& job, const Context& context, const QString& picked)
{
    if (picked.compare(QLatin1String("Rework"), Qt::CaseInsensitive) == 0) {
        ModernToast::showError(kReworkWhenDelivered, nullptr);
        return;
    }
    if (picked.compare(QLatin1String("Delivered"), Qt::CaseInsensitive) != 0)
        return;
    // The status is trimmed and lower-cased first because the last comparison below is
    // case-sensitive, unlike the ones made on the picked text.
    const QString status = job.status.value_or(QString()).trimmed().toLower();
    const bool ready = JobStatus::is(status, JobStatus::kReady) || JobStatus::is(status, JobStatus::kJobDone) || status == QLatin1String("awaiting customer pickup");
    if (ready && context.openForEdit) {
        context.openForEdit(job);
        return;
    }
    ModernToast::showError(kDeliverWhenReady, nullptr);
}

QWidget* statusChip(const Job& job, const Context& context)
{
    const QString status = job.status.value_or(QString());
    // Two separate reasons lock the chip: the missing right and a card that is already delivered.
    // Picks on a locked chip go to leadToDelivery instead of changing the status.
    const bool locked = !holds(context, QStringLiteral("CHANGE STATUS")) || status.compare(QLatin1String("Delivered"), Qt::CaseInsensitive) == 0;
    // The first callback carries only an id and always sets "Created"; the second passes on the
    // status that was picked. Both go through changeStatus and so through its permission check.
    // The lambdas copy the job and the context, since the chip lives on after this function
    // returns.
    auto* chip = StatusDropdownHelper::buildJobCardStatusDropdown(
        status, idOf(job), [context](QString id) { return changeStatus(context, std::move(id), QStringLiteral("Created")); },
        [context](QString id, QString s) { return changeStatus(context, std::move(id), std::move(s)); },
        {.isDisabled = locked, .onDisabledTapped = [job, context](const QString&, const QString& picked) { leadToDelivery(job, context, picked); }});
    chip->setObjectName(QStringLiteral("jobCardStatusChip"));
    chip->setProperty(kCardChildTapProperty, true);
    // The refusal text is attached only for the missing right; a chip locked because its card is
    // delivered gets none.
    if (!holds(context, QStringLiteral("CHANGE STATUS")))
        chip->setProperty(generic_home_detail::kLockedChipMessage, EmployeePermissionController::deniedMessage(QStringLiteral("change status")));
    return chip;
}

// The new-employee page under the employee list's route (and its right). The owner's saved
// employee reloads the shared list; the employee's page is not awaited.
QCoro::Task<QVariant> openEmployeeForm()
{
    return AppNavigation::toFromDashboard([] { return new EmployeeForm; }, QStringLiteral("/employeelist"));
}

QCoro::Task<> addEmployee()
{
    const QVariant result = co_await openEmployeeForm();
    // Leaving the form without a true result gives false here, so the employee list is fetched
    // again only after the form reports success.
    if (result.toBool())
        co_await bx::screenController<CustomListController>()->fetchEmployeeList({.reset = true});
}

QCoro::Task<> reloadEmployees() { co_await bx::screenController<CustomListController>()->fetchEmployeeList({.listType = QStringLiteral("jobcard_list"), .reset = true}); }

QWidget* employeeChip(const Job& job, const Context& context, const std::optional<EmployeeListData>& selected,
                     std::function<void(const std::optional<EmployeeListData>&)> onSelected)
{
    EmployeeDropdownArgs<EmployeeListData> args;
    // The function itself is handed over, not its current result, so a later call reads the list
    // as it is after a reload.
    args.getEmployees = sharedEmployees;
    args.getEmployeeId = [](const EmployeeListData& e) { return std::optional<qint64>(e.id.value_or(0)); };
    args.getEmployeeName = [](const EmployeeListData& e) { return std::optional<QString>(e.username.value_or(QString())); };
    args.getEmployeeSubtitle = [](const EmployeeListData& e) { return e.phoneno; };
    args.jobCardId = idOf(job);
    const bool owner = !context.employee;
    // The owner's path waits for the form and then reloads the list; the employee's path only
    // opens the form. Both are started detached because this callback returns nothing that could
    // be awaited.
    args.onAddNew = [owner] {
        if (owner)
            bx::startDetached(addEmployee(), QStringLiteral("add employee"));
        else
            bx::startDetached(openEmployeeForm(), QStringLiteral("add employee"));
    };
    args.onRefresh = reloadEmployees;
    const QString id = idOf(job);
    // This callback changes the row on screen through localChange, while onAssignEmployees further
    // down sends the choice to the controller. The two are separate, and each checks the
    // employee's right for itself.
    args.onSelectionChanged = [id, context, onSelected = std::move(onSelected)](const QList<EmployeeListData>& chosen) {
        localChange(id, chosen, context, onSelected);
    };
    QList<EmployeeListData> chosen = chosenEmployees(job, sharedEmployees(), context.employee);
    // The card's own selection is used only when the job itself names no usable employee;
    // otherwise the job's data wins.
    if (chosen.isEmpty() && selected)
        chosen.append(*selected);
    args.selectedEmployees = chosen;
    args.cardStatus = job.status;
    args.onAssignEmployees = [context](QString jobCardId, QList<EmployeeListData> employees) {
        return assign(context, std::move(jobCardId), std::move(employees));
    };
    args.isDisabled = !holds(context, QStringLiteral("CHANGE ASSIGN EMPLOYEE"));
    auto* chip = CardActionHelper::buildEmployeeDropdown<EmployeeListData>(std::move(args));
    chip->setProperty(kCardChildTapProperty, true);
    return chip;
}

} // namespace

// The invoice number comes first, then the estimate number, then the job card number. Empty
// invoice and estimate numbers are passed over, but the job card number is returned as it is, even
// if empty or missing.
std::optional<QString> shownJobNumber(const Job& job)
{
    if (auto n = nonEmpty(job.invoiceNumber))
        return n;
    if (auto n = nonEmpty(job.estimateNumber))
        return n;
    return job.jobCardNumber;
}

QString billAmountText(const Job& job) { return job.billAmount ? bx::json::doubleText(*job.billAmount) : QStringLiteral("0"); }

// Only a missing status reads "Unknown"; an empty one stays empty.
QString statusText(const Job& job) { return job.status.value_or(QStringLiteral("Unknown")); }

// Joins the names in the job's order without removing repeats. When no entry has a name the result
// is nullopt, not an empty text, so the caller can tell that nobody is named.
std::optional<QString> assignedNames(const Job& job)
{
    QStringList names;
    for (const auto& a : job.assigneemployee.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataAssigneemployee>())) {
        if (a.employeeName && !a.employeeName->isEmpty())
            names << *a.employeeName;
    }
    return names.isEmpty() ? std::nullopt : std::optional(names.join(QStringLiteral(", ")));
}

// Follows the same id rule as usable(), but starts from the job's own entries. For entries 7, 0,
// 7, 9 the owner gets 7, 9 and the employee 7, 7, 9.
QList<EmployeeListData> chosenEmployees(const Job& job, const QList<EmployeeListData>& known, bool keepRepeats)
{
    QList<EmployeeListData> out;
    QSet<qint64> seen;
    for (const auto& a : job.assigneemployee.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataAssigneemployee>())) {
        const qint64 id = a.employeeId.value_or(0);
        if (id <= 0 || (!keepRepeats && seen.contains(id)))
            continue;
        seen.insert(id);
        const auto found = std::find_if(known.begin(), known.end(), [id](const EmployeeListData& e) { return e.id == id; });
        if (found != known.end()) {
            out.append(*found);
            continue;
        }
        // An assigned employee who is not in the known list is rebuilt from the job's entry, so
        // the chip still shows the assignment. Only id and name are filled in, which leaves the
        // phone number under the name unset.
        EmployeeListData rebuilt;
        rebuilt.id = id;
        rebuilt.username = a.employeeName;
        out.append(rebuilt);
    }
    return out;
}

bool allowed(const Context& context, Check check)
{
    if (!context.employee)
        return true;
    // Without the permission controller nothing is known to be allowed.
    if (!context.rights)
        return false;
    return (context.rights.data()->*check)(nullptr);
}

// Changes only the row held in memory and sends nothing. It returns false, with the list
// untouched, when no row has that id.
bool applyLocalAssignment(const QString& jobsheetId, const QList<EmployeeListData>& employees, bool keepRepeats)
{
    auto* home = bx::screenController<GarageEmpHomeController>();
    // The search runs on a local copy, so only the index is carried into the update; an iterator
    // of this copy would not belong to the list being edited there.
    const QList<Job> rows = home->jobs.rows.peek();
    const auto at = std::find_if(rows.begin(), rows.end(), [&jobsheetId](const Job& j) { return idOf(j) == jobsheetId; });
    if (at == rows.end())
        return false;
    const qsizetype index = at - rows.begin();
    const QList<EmployeeListData> kept = usable(employees, keepRepeats);
    home->jobs.rows.update([index, &kept, &employees, keepRepeats](QList<Job>& list) {
        Job& row = list[index];
        QList<GarageShopCustomerEmployeeReminderJobCardListDataAssigneemployee> entries;
        // The employee's own choice keeps its order and repeats, as it was picked.
        const QList<EmployeeListData>& shown = keepRepeats && !kept.isEmpty() ? employees : kept;
        for (const EmployeeListData& e : shown) {
            GarageShopCustomerEmployeeReminderJobCardListDataAssigneemployee entry;
            entry.employeeId = e.id;
            entry.employeeName = e.username;
            entries.append(entry);
        }
        // The leading employee's id and the list of entries must change together, because the card
        // reads its employee id from the first and the names from the second. Owner picks 5, 5, 3
        // give id 5 with entries 5, 3. With no usable pick the id is cleared and the entries are
        // empty.
        row.garageEmployeeId = kept.isEmpty() ? std::nullopt : kept.first().id;
        row.assigneemployee = entries;
    });
    return true;
}

void localChange(const QString& jobsheetId, const QList<EmployeeListData>& chosen, const Context& context,
                 const std::function<void(const std::optional<EmployeeListData>&)>& onSelected)
{
    // Without the right nothing changes on screen either, and the card is not told of a new
    // employee.
    if (context.employee && !allowed(context, &Rights::checkChangeAssignEmployeePermission))
        return;
    applyLocalAssignment(jobsheetId, chosen, context.employee);
    // The card is told who now heads the row: the owner's first usable choice, the
    // employee's first choice as picked.
    const QList<EmployeeListData> reported = context.employee ? chosen : usable(chosen, false);
    if (!reported.isEmpty() && onSelected)
        onSelected(reported.first());
}

// Picks the first source that fits: a product with a name, then garments, then the vehicle
// details. A product whose name is blank does not count, so such a job falls through to the next
// source.
ShopCardTexts shopCardTexts(const Job& job)
{
    ShopCardTexts t;
    const auto money = [](double value) {
        const double rounded = bx::round2(value);
        // The value is rounded before it is tested for being whole, so 250.001 is formatted from
        // "250" and 250.5 from "250.50".
        return CurrencyHelper::formatAmountWithCurrency(QString::number(rounded, 'f', rounded == std::floor(rounded) ? 0 : 2));
    };
    const QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetGarment> garments = job.jobsheetGarment.value_or(
        QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetGarment>());
    if (job.shopproduct && job.shopproduct->name && !job.shopproduct->name->trimmed().isEmpty()) {
        t.title = job.shopproduct->name->trimmed();
        if (job.shopproduct->brandManufacturer && !job.shopproduct->brandManufacturer->trimmed().isEmpty())
            t.second = job.shopproduct->brandManufacturer->trimmed();
    } else if (!garments.isEmpty()) {
        const auto& first = garments.first();
        QString title = first.name && !first.name->trimmed().isEmpty() ? first.name->trimmed() : QStringLiteral("Laundry Job");
        // The title names the first garment and counts the others. Three garments led by "Shirt"
        // with quantity 2 give "Shirt (+2)" and "Qty: 2 & more". The amount below is the first
        // garment's alone, its total or else its price, not the sum of all.
        if (garments.size() > 1)
            title += QStringLiteral(" (+%1)").arg(garments.size() - 1);
        t.title = title;
        t.second = QStringLiteral("Qty: %1").arg(first.quantity.value_or(1)) + (garments.size() > 1 ? QStringLiteral(" & more") : QString());
        t.variant = QStringLiteral("Amt: ") + money(first.totalAmount.value_or(first.price.value_or(0)));
    } else if (job.vehicleInfo) {
        // A shop's serviced item may carry only its name.
        const QString number = job.vehicleInfo->vehicleNumber.value_or(QString()).trimmed();
        const QString name = job.vehicleInfo->vehicleName.value_or(QString()).trimmed();
        // The number is the title and the name the second line; without a number the name moves up
        // to the title and the second line stays unset.
        if (!number.isEmpty()) {
            t.title = number;
            if (!name.isEmpty())
                t.second = name;
        } else if (!name.isEmpty()) {
            t.title = name;
        }
    }
    if (!t.title)
        t.title = QStringLiteral("No Product");
    // Payments without an amount are skipped, and if none remains the advance text stays unset.
    // Two payments read as one line: "Advance ", the first amount, a comma and the second, each
    // followed by " on " and its paymentBy text where there is one.
    QStringList advances;
    for (const auto& payment : job.jobsheetAdvancePayments.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListDataJobsheetAdvancePayments>())) {
        if (!payment.paymentAmount)
            continue;
        QString line = money(*payment.paymentAmount);
        if (payment.paymentBy && !payment.paymentBy->trimmed().isEmpty())
            line += QStringLiteral(" on ") + payment.paymentBy->trimmed();
        advances << line;
    }
    if (!advances.isEmpty())
        t.advance = QStringLiteral("Advance ") + advances.join(QStringLiteral(", "));
    return t;
}

// The order matters: the shared props come first, the garage getters replace some of them, and the
// shop getters replace some of those. The getters read the job they are called with, while the two
// chip builders keep a copy of this job, so the props must be built anew for every row.
HomeJobsheetCard::Props propsFor(const Job& job, int index, const Context& context)
{
    HomeJobsheetCard::Props p = JobCardCardsTab::propsFor(job, false);
    p.index = index;
    p.getStatus = [](const Job& j) { return std::optional(statusText(j)); };
    p.getCoreBusiness = [](const Job&) { return std::optional(QStringLiteral("Garage")); };
    p.getJobCardNumber = shownJobNumber;
    p.getBillAmount = [](const Job& j) { return std::optional(billAmountText(j)); };
    p.getAssignedEmployeeName = assignedNames;
    p.getAssignedEmployeeId = [](const Job& j) { return j.garageEmployeeId; };
    p.getMeterReading = [](const Job& j) { return j.meterReading; };
    p.getDraftTag = [](const Job& j) { return j.draftTag; };
    p.getVehicleVariant = [](const Job& j) { return j.vehicleInfo ? j.vehicleInfo->vehicleVariant : std::nullopt; };
    p.getCompanyBrand = [](const Job& j) { return j.vehicleInfo ? j.vehicleInfo->companyBrand : std::nullopt; };
    p.getVehicleId = [](const Job& j) { return j.vehicleId ? std::optional(QString::number(*j.vehicleId)) : std::nullopt; };
    p.getOwnerImage = [](const Job& j) -> std::optional<QString> {
        if (!j.shopcustomer || !j.shopcustomer->userImages || j.shopcustomer->userImages->isEmpty())
            return std::nullopt;
        return j.shopcustomer->userImages->first().imageUrl;
    };
    // Shop cards reuse the vehicle fields of the same card: the number shows the title, the name
    // the second line, the variant the garment amount and the company brand the advances. This
    // block must stay below the garage getters, or they would overwrite it.
    if (context.shopCards) {
        p.getVehicleNumber = [](const Job& j) { return shopCardTexts(j).title; };
        p.getVehicleName = [](const Job& j) { return shopCardTexts(j).second; };
        p.getVehicleVariant = [](const Job& j) { return shopCardTexts(j).variant; };
        p.getCompanyBrand = [](const Job& j) { return shopCardTexts(j).advance; };
        p.getCoreBusiness = [](const Job& j) {
            return std::optional(j.jobsheetGarment && !j.jobsheetGarment->isEmpty() ? QStringLiteral("Laundry") : QStringLiteral("Shop"));
        };
        p.isShopJobsheet = true;
    }
    p.hideMeterInfo = std::make_shared<bx::Rx<bool>>(true);
    // Each wrapper takes the action already in the props, so these lines must follow the shared
    // propsFor call that supplies them.
    p.onCall = guarded(p.onCall, context, &Rights::checkCallToCustomerPermission);
    p.onWhatsApp = guarded(p.onWhatsApp, context, &Rights::checkWhatsAppToCustomerPermission);
    p.onEmail = guarded(p.onEmail, context, &Rights::checkEmailPermission);
    p.onPdfView = guarded(p.onPdfView, context, &Rights::checkPdfViewPermission);
    p.onPdfShare = guarded(p.onPdfShare, context, &Rights::checkSharePdfToCustomerPermission);
    p.onHistory = guarded(p.onHistory, context, &Rights::checkViewHistoryPermission);
    p.onActivity = guarded(p.onActivity, context, &Rights::checkActivityPermission);
    p.onJobsheetPrint = guarded(p.onJobsheetPrint, context, &Rights::checkJobCardPdfViewPermission);
    p.buildStatusDropdown = [job, context](const QString&, const QString&) { return statusChip(job, context); };
    p.onStatusUpdate = [context](QString id, QString status) { return changeStatus(context, std::move(id), std::move(status)); };
    p.buildEmployeeDropdown = [job, context](const QString&, const std::optional<EmployeeListData>& selected,
                                             std::function<void(const std::optional<EmployeeListData>&)> onSelected, const QString&) {
        return employeeChip(job, context, selected, std::move(onSelected));
    };
    // The tap is replaced only when the home supplies a way to open the job; otherwise the one
    // from the shared props remains.
    if (context.openForEdit) {
        p.onTap = [open = context.openForEdit](const Job& j) {
            open(j);
            return nothing();
        };
    }
    return p;
}

HomeCardBuilder<Job> cardBuilder(Context context)
{
    // A card is first made for an empty job and gets its real row through fill, which replaces all
    // props, so its chips and actions belong to the new row. The cast in fill relies on being
    // given only widgets that came from the card function here.
    return {.card = [context] { return new HomeJobsheetCard(propsFor(Job{}, 0, context)); },
            .fill = [context](QWidget* card, int index, const Job& row, bool) { static_cast<HomeJobsheetCard*>(card)->setProps(propsFor(row, index, context)); }};
}

} // namespace GarageJobRows

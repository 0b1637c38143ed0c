#pragma once
// The Job Card tab's rows of the garage owner's and employee's homes: one JobsheetCard per job
// card, painted by the tabbed home's list, with the values read from the record, the card's
// actions, the status chip and the employee chip. In the employee home every action asks for
// the employee's right first and the chips are drawn locked without it.

#include "app/models/entity/employee_list_entity.h"
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/widget/cards/jobsheet/jobsheet_card_list.h"
#include "app/widget/screen/generic_home/garage_home_tab_config.h"

#include <QPointer>

#include <functional>
#include <optional>

class EmployeePermissionController;

namespace GarageJobRows {

using Job = GarageShopCustomerEmployeeReminderJobCardListData;

// `invoice_number` when not empty, else `estimate_number` when not empty, else `job_card_number`.
std::optional<QString> shownJobNumber(const Job& job);
// `bill_amount` as decimal text, "0" without one.
QString billAmountText(const Job& job);
// `status`, "Unknown" without one.
QString statusText(const Job& job);
// The assigned employees' names that are not empty, joined by ", "; none without any.
std::optional<QString> assignedNames(const Job& job);
// The employees the row names as assigned (ids above 0, in order): each one from `known` when
// it holds that id, else rebuilt from the entry's name. The owner's list names an id once.
QList<EmployeeListData> chosenEmployees(const Job& job, const QList<EmployeeListData>& known, bool keepRepeats);

// Said when "Delivered" is tapped on a card that is not ready yet, and when "Rework" is tapped
// (a delivered card's chip is locked; its form reopens it).
inline const QString kDeliverWhenReady = QStringLiteral("Only a Ready job card can be delivered. Set it to Ready, then open it and press \"Delivered Job Card\".");
inline const QString kReworkWhenDelivered = QStringLiteral("Rework is for a delivered job card: open it and tick \"Rework\".");

struct Context {
    // The employee's home: rights are checked (fail closed without a permission controller).
    bool employee = false;
    QPointer<EmployeePermissionController> rights{};
    // The card's edit action (the row's tap).
    std::function<void(const Job&)> openForEdit{};
    // A shop home's card: the product, or the garments and the advance, where a garage's
    // names the vehicle.
    bool shopCards = false;
};

// A shop card's texts in the vehicle's places: the title (the product, or the first garment
// with the count of the others), the second line ("Qty: " of the first garment, " & more"
// with others), the variant ("Amt: " of the first garment) and the advances ("Advance " and
// each amount with its means); none where the record has nothing for it.
struct ShopCardTexts {
    std::optional<QString> title, second, variant, advance;
};
ShopCardTexts shopCardTexts(const Job& job);

// True when the action may run: always in the owner's home; in the employee's when the right
// `name` is held, otherwise after the refusal toast.
bool allowed(const Context& context, bool (EmployeePermissionController::*check)(QWidget*) const);

HomeJobsheetCard::Props propsFor(const Job& job, int index, const Context& context);
HomeCardBuilder<Job> cardBuilder(Context context);

// The owner's local change: the row at once shows the chosen employees (ids above 0, once each),
// or none. False when the row is no longer in the list.
bool applyLocalAssignment(const QString& jobsheetId, const QList<EmployeeListData>& employees, bool keepRepeats);
// The employee chip's local change: the row shows the choice at once (the employee's only with
// the right), and `onSelected`, the card's, gets the first employee chosen (the owner's first
// with an id above 0) when there is one.
void localChange(const QString& jobsheetId, const QList<EmployeeListData>& chosen, const Context& context,
                 const std::function<void(const std::optional<EmployeeListData>&)>& onSelected);

} // namespace GarageJobRows

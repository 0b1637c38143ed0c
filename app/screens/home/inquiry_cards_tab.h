#pragma once
// The inquiry cards of the business homes: each lead as a customer card with its remark
// thread, its status, call, WhatsApp, e-mail and activity. The tabbed homes paint one card per
// row through their list; the other homes' inquiry tab lists the cards themselves.

#include "app/models/entity/lead_list_entity.h"
#include "app/widget/cards/customer/customer_card.h"

#include <functional>

class EmployeePermissionController;
class QVBoxLayout;
class QWidget;

namespace InquiryCards {

using LeadCard = CustomerCard<LeadListLeads>;
using Right = bool (EmployeePermissionController::*)(QWidget*) const;
// The employee's home: true when the right holds (after the refusal toast otherwise).
using RightCheck = std::function<bool(Right)>;

// The card of `lead` at `index`; with `employeeRight` the employee's card, whose actions ask
// for their right first. `painted`: the card is painted by a list.
LeadCard::Props propsFor(const LeadListLeads& lead, int index, const RightCheck& employeeRight = {}, bool painted = true);

} // namespace InquiryCards

// Adds the cards to `layout` of `page`; true when it did.
bool addInquiryCards(QVBoxLayout* layout, QWidget* page);

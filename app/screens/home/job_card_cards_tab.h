#pragma once
// The Job Card tab of the business homes (other than the garage owner's) as job-card cards:
// each card's call, WhatsApp, e-mail, PDF, share, print, history and activity buttons run the
// card actions, and its chips change the status and the employees.

#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/slots/role_shells.h"
#include "app/widget/cards/jobsheet/jobsheet_card_list.h"

class QWidget;

namespace JobCardCardsTab {

using Job = GarageShopCustomerEmployeeReminderJobCardListData;

// The cards for the tab `title` of `role`; nullptr when this tab is not one of them.
QWidget* buildFor(const QString& title, bool homeList, RoleShell role, QWidget* parent);

// The card's getters and actions for one job card; on wide windows a PDF opens in `inlineForm`
// when given, closed through `closeForm`.
HomeJobsheetCard::Props propsFor(const Job& job, bool shopFlow, WebDesktopForm inlineForm = {}, std::function<void()> closeForm = {});

// What the card actions read of a job card.
PdfRecord pdfRecordOf(const Job& job);
PdfRecord printRecordOf(const Job& job);

} // namespace JobCardCardsTab
